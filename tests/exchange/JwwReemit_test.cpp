#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/JwwProbe.h"

namespace {

using Lines = std::vector<std::u16string>;

// Replaces the keyboard for one test; the keyboard comes back afterwards.
class EscapeKey {
 public:
  // Held from the n-th poll on (1-based); 0 never.
  explicit EscapeKey(int heldFromPoll) {
    SetEscapeProbe([this, heldFromPoll] { return ++polls_ >= heldFromPoll && heldFromPoll > 0; });
  }
  ~EscapeKey() { SetEscapeProbe(nullptr); }
  EscapeKey(const EscapeKey&) = delete;
  EscapeKey& operator=(const EscapeKey&) = delete;
  int polls() const { return polls_; }

 private:
  int polls_ = 0;
};

struct Args {
  int32_t a1 = -1, a2 = -1, a3 = -1, a4 = -1, a5 = -1, a6 = -1, a7 = -1, a8 = -1;
};

Lines EmitAll(TJGdata& g, const Args& a = {}) {
  g.S_EntAll(a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8);
  return TJGdataProbe(g).Lines();
}

Lines EmitGrouped(TJGdata& g, const Args& a = {}) {
  g.S_EntAllp(a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8);
  return TJGdataProbe(g).Lines();
}

// Layer group 1, layer 2, colour 3, line type 4, width 5, attribute bit z1; point
// colour 6, solid colour value 255.
void SetRunningAttributes(TJGdata& g) {
  g.A_LGrp(1);
  g.A_Lay(2);
  g.A_Col(3, 0);
  g.A_Ltp(4, 0);
  g.A_Wid(5);
  g.A_Attr(1);
  g.A_PCol(6, 0);
  g.A_SCol(255);
}

// A store built by `build`, then the write state armed as after reading, with
// a line-width record seen so that widths are written.
void Prepare(TJGdata& g, const std::function<void(TJGdata&)>& build) {
  build(g);
  g.S_Init();
  g.WidF = true;
}

struct EmitterCase {
  const char* kind;
  std::function<void(TJGdata&)> build;
  Lines expected;  // S_EntAll with every argument -1, closing layer commands included
};

TEST(Reemit, EachEmitterSendsItsAttributesInOrderThenItsEntity) {
  const auto withAttributes = [](std::function<void(TJGdata&)> append) {
    return [append](TJGdata& g) {
      SetRunningAttributes(g);
      append(g);
    };
  };
  const EmitterCase cases[] = {
      {"line", withAttributes([](TJGdata& g) { g.A_Line(0, 0, 10, 0.5); }),
       {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"z1", u"0 0 10 0.5", u"lg0", u"ly0"}},
      {"circle", withAttributes([](TJGdata& g) { g.A_Circle(1, 2, 3); }),
       {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"z1", u"ci 1 2 3", u"lg0", u"ly0"}},
      {"arc", withAttributes([](TJGdata& g) { g.A_Arc(1, 2, 3, 0.5, 1.5, -1, 0.25); }),
       {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"z1", u"ci 1 2 3 0.5 1.5 -1 0.25", u"lg0", u"ly0"}},
      {"point", withAttributes([](TJGdata& g) { g.A_Ten(1, 2); }),
       {u"lg1", u"ly2", u"pn6", u"lw5", u"z1", u"pt 1 2", u"lg0", u"ly0"}},
      {"mark", withAttributes([](TJGdata& g) { g.A_Mark(1, 2, 2, 45, 3); }),
       {u"lg1", u"ly2", u"pn6", u"lw5", u"z1", u"pt 1 2 2 45 3", u"lg0", u"ly0"}},
      {"text of a style", withAttributes([](TJGdata& g) {
         g.A_Mjs(3, 0, 0, 0, 0, 0);
         g.A_Mbs(4);
         g.A_Font(u"<明朝 体>");
         g.A_Text(1, 1, 2, 1, 0, u" a b");
       }),
       {u"lg1", u"ly2", u"cn3", u"cc4", u"cn\"$<明朝 体>", u"z1", u"cv 1 2 1 0 \" a b", u"lg0", u"ly0"}},
      {"text of free size", withAttributes([](TJGdata& g) {
         g.A_Mjs(0, 2.5, 3.5, 0.25, 7, 0);
         g.A_Text(0, 1, 2, 0, 1, u"x");
       }),
       {u"lg1", u"ly2", u"cn0 2.5 3.5 0.25 7", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"z1", u"ch 1 2 0 1 \"x", u"lg0",
        u"ly0"}},
      {"two-point solid", withAttributes([](TJGdata& g) { g.A_Solid2(0, 0, 1, 1); }),
       {u"lg1", u"ly2", u"lc3", u"lw5", u"z1", u"sl 0 0 1 1", u"lg0", u"ly0"}},
      {"three-point solid", withAttributes([](TJGdata& g) { g.A_Solid3(0, 0, 1, 0, 1, 1); }),
       {u"lg1", u"ly2", u"lc3", u"z1", u"sl 0 0 1 0 1 1", u"lg0", u"ly0"}},
      {"four-point solid", withAttributes([](TJGdata& g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }),
       {u"lg1", u"ly2", u"lc3", u"z1", u"sl 0 0 1 0 1 1 0 1", u"lg0", u"ly0"}},
      {"sc solid", withAttributes([](TJGdata& g) { g.A_SolidC(0, 0, 1, 2, 0.5, 0, 6.25, -1); }),
       {u"lg1", u"ly2", u"lc3", u"z1", u"sc 0 0 1 2 0.5 0 6.25 -1", u"lg0", u"ly0"}},
      {"se solid", withAttributes([](TJGdata& g) { g.A_SolidD(0, 0, 1, 2, 0.5, 0, 6.25, 100); }),
       {u"lg1", u"ly2", u"lc3", u"lw5", u"z1", u"se 0 0 1 2 0.5 0 6.25 100", u"lg0", u"ly0"}},
      {"so solid", withAttributes([](TJGdata& g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 6.25, 1); }),
       {u"lg1", u"ly2", u"lc3", u"z1", u"so 0 0 2 1 0 0 6.25 1", u"lg0", u"ly0"}},
      {"sg solid in solid colour", withAttributes([](TJGdata& g) {
         g.A_Col(10, 0);
         g.A_SolidG(0, 0, 2, 1, 0, 0, 6.25, 1.5);
       }),
       {u"lg1", u"ly2", u"lc10 255", u"z1", u"sg 0 0 2 1 0 0 6.25 1.5", u"lg0", u"ly0"}},
      {"block reference and unknown kinds",
       [](TJGdata& g) {
         g.SetEntNo(kKindBlock, 0);
         AppendGrowing(g.EntBlk, g.EntBlkN).nam.push_back(u'B');
         g.SetEntNo(0, 0);
         g.SetEntNo(16, 0);
         g.SetEntNo(kKindCircle, 5);  // points past its list: passed over
       },
       {u"lg0", u"ly0"}},
  };
  for (const EmitterCase& c : cases) {
    TJGdata g;
    Prepare(g, c.build);
    EXPECT_EQ(EmitAll(g), c.expected) << c.kind;
  }
}

TEST(Reemit, DimensionTakesEachAttributeFromItsOwnPart) {
  TJGdata g;
  Prepare(g, [](TJGdata& j) {
    j.Mojisyu[3] = TJwwTextStyle{5, 6, 0.5, 8};
    SetRunningAttributes(j);
    j.A_Mjs(3, 0, 0, 0, 0, 0);
    j.A_Mbs(2);
    j.A_Dim(0, 0, 3, 4, 1, 1, 1, 0, u"");
    TJwwEntDim& d = j.EntDim[0];
    d.att = TJwwEntAttr{0, 7, 8, 99, 99, 99, 4};  // layer and bits from here
    d.lin.att = TJwwEntAttr{0, 15, 15, 5, 6, 7, 1};  // colour, type and width from here
    d.txt.att.Attr = 2;
  });
  EXPECT_EQ(EmitAll(g), (Lines{u"lg7", u"ly8", u"lc5", u"lt6", u"lw7", u"cn3", u"cc2", u"cn\"$<ＭＳ ゴシック>", u"z3",
                               u"msg", u"0 0 3 4", u"cs 1 1 1 0 \"5", u"lg0", u"ly0"}));
  // a6 forces the free size with the stored sizes of the text part.
  TJGdata h;
  Prepare(h, [](TJGdata& j) {
    j.Mojisyu[3] = TJwwTextStyle{5, 6, 0.5, 8};
    j.A_Mjs(3, 0, 0, 0, 0, 0);
    j.A_Dim(0, 0, 3, 4, 1, 1, 1, 0, u"d");
  });
  Args a;
  a.a3 = 9;
  a.a4 = 2;
  a.a5 = 40000;
  a.a6 = 5;
  a.a7 = 6;
  EXPECT_EQ(EmitAll(h, a), (Lines{u"lg0", u"ly0", u"lc9", u"lt2", u"lw0", u"cn0 5 6 0.5 5", u"cc6",
                                  u"cn\"$<ＭＳ ゴシック>", u"msg", u"0 0 3 4", u"cs 1 1 1 0 \"d"}));
}

// One line, circle, point, text (style 3) and two solids (stored colour 3 and
// stored solid colour 10), each on layer group 1, layer 2.
void MixedStore(TJGdata& g) {
  SetRunningAttributes(g);
  g.A_Line(0, 0, 1, 0);
  g.A_Circle(0, 0, 1);
  g.A_Ten(0, 0);
  g.A_Mjs(3, 0, 0, 0, 0, 0);
  g.A_Text(0, 0, 0, 1, 0, u"t");
  g.A_Solid2(0, 0, 1, 1);
  g.A_Col(10, 0);
  g.A_Solid3(0, 0, 1, 0, 1, 1);
}

// Only the lines of `lines` that start with one of the prefixes.
Lines Only(const Lines& lines, std::initializer_list<std::u16string_view> prefixes) {
  Lines kept;
  for (const auto& l : lines) {
    for (auto p : prefixes) {
      if (l.starts_with(p)) {
        kept.push_back(l);
        break;
      }
    }
  }
  return kept;
}

TEST(Reemit, LayerArgumentsReplaceOnlyWithinZeroToFifteen) {
  struct Case {
    int32_t a1, a2;
    Lines layers;
  };
  const Case cases[] = {
      {-1, -1, {u"lg1", u"ly2", u"lg0", u"ly0"}},
      {16, 16, {u"lg1", u"ly2", u"lg0", u"ly0"}},
      {-5, 200, {u"lg1", u"ly2", u"lg0", u"ly0"}},
      {0, 0, {u"lg0", u"ly0"}},
      {15, 10, {u"lgF", u"lyA", u"lg0", u"ly0"}},
      {0, -1, {u"lg0", u"ly2", u"ly0"}},
  };
  for (const Case& c : cases) {
    for (bool grouped : {false, true}) {
      TJGdata g;
      Prepare(g, MixedStore);
      Args a;
      a.a1 = c.a1;
      a.a2 = c.a2;
      const Lines out = grouped ? EmitGrouped(g, a) : EmitAll(g, a);
      EXPECT_EQ(Only(out, {u"lg", u"ly"}), c.layers) << "a1 " << c.a1 << ", a2 " << c.a2;
    }
  }
}

TEST(Reemit, ColourArgumentZeroIsAColourAndMinusOneKeepsTheStoredOne) {
  TJGdata g;
  Prepare(g, MixedStore);
  Args zero;
  zero.a3 = 0;
  // Text colour comes through its style, never through a3.
  EXPECT_EQ(Only(EmitAll(g, zero), {u"lc", u"pn", u"cn"}),
            (Lines{u"lc0", u"pn0", u"cn3", u"cn\"$<ＭＳ ゴシック>"}));

  TJGdata h;
  Prepare(h, MixedStore);
  // The two-point solid's lc3 is already the recorded colour; the solid colour
  // value is sent because colour 10 is not.
  EXPECT_EQ(Only(EmitAll(h), {u"lc", u"pn"}), (Lines{u"lc3", u"pn6", u"lc10 255"}));
}

TEST(Reemit, ColourTenTakesTheSolidColourFromA8) {
  TJGdata g;
  Prepare(g, MixedStore);
  Args a;
  a.a3 = 10;
  a.a8 = 65280;
  EXPECT_EQ(Only(EmitAll(g, a), {u"lc", u"pn"}), (Lines{u"lc10", u"pn10", u"lc10 65280"}));

  // a8 means nothing unless a3 is 10.
  TJGdata h;
  Prepare(h, MixedStore);
  a.a3 = 4;
  EXPECT_EQ(Only(EmitAll(h, a), {u"lc", u"pn"}), (Lines{u"lc4", u"pn4"}));
}

TEST(Reemit, TextColourArgumentForcesTheFreeSize) {
  TJGdata g;
  Prepare(g, [](TJGdata& j) {
    j.Mojisyu[3] = TJwwTextStyle{5, 6, 0.5, 8};
    j.A_Mjs(3, 0, 0, 0, 0, 0);
    j.A_Mbs(4);
    j.A_Text(0, 0, 0, 1, 0, u"t");
  });
  Args a;
  a.a6 = 5;
  a.a7 = 9;  // passed on: S_Mbs applies its own limit
  EXPECT_EQ(Only(EmitAll(g, a), {u"cn", u"cc"}), (Lines{u"cn0 5 6 0.5 5", u"cc0", u"cn\"$<ＭＳ ゴシック>"}));
}

TEST(Reemit, TypeAndWidthArgumentsReachOnlyTheirKinds) {
  TJGdata g;
  Prepare(g, MixedStore);
  Args a;
  a.a4 = 7;
  a.a5 = 9;
  // Line and circle send type and width, the point and the two-point solid a
  // width; the triangle and the text neither.
  EXPECT_EQ(Only(EmitAll(g, a), {u"lt", u"lw"}), (Lines{u"lt7", u"lw9"}));

  TJGdata h;
  Prepare(h, MixedStore);
  h.WidF = false;  // no width record read: widths are never written
  EXPECT_EQ(Only(EmitAll(h, a), {u"lw"}), Lines{});
}

// Lines of the given curve numbers (0 or below: free) at x = their position,
// among circles at the positions marked with kCircle.
constexpr int32_t kCircle = -1;

void CurveStore(TJGdata& g, std::initializer_list<int32_t> order) {
  int32_t x = 0;
  for (int32_t crv : order) {
    if (crv == kCircle) {
      g.A_Circle(x, 0, 1);
    } else {
      g.A_Line(x, 0, x, 1);
      g.EntLine[static_cast<size_t>(g.EntLineN) - 1].CrvNo = crv;
    }
    ++x;
  }
}

TEST(ReemitPolylines, ACurveInterruptedByOtherEntitiesStaysOneBlock) {
  TJGdata g;
  Prepare(g, [](TJGdata& j) { CurveStore(j, {1, kCircle, 1, 0}); });
  EXPECT_EQ(EmitGrouped(g), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"lw0", u"ci 1 0 1", u"3 0 3 1", u"pl", u"0 0 0 1",
                                   u"2 0 2 1", u"#"}));

  // S_EntAll keeps the store's order and writes no blocks.
  TJGdata h;
  Prepare(h, [](TJGdata& j) { CurveStore(j, {1, kCircle, 1, 0}); });
  EXPECT_EQ(EmitAll(h), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"lw0", u"0 0 0 1", u"ci 1 0 1", u"2 0 2 1",
                               u"3 0 3 1"}));
}

TEST(ReemitPolylines, CurvesComeInCurveNumberOrder) {
  struct Case {
    std::initializer_list<int32_t> order;
    Lines entities;  // without the attribute lines
  };
  const Case cases[] = {
      {{2, 2, 1, 1}, {u"pl", u"2 0 2 1", u"3 0 3 1", u"#", u"pl", u"0 0 0 1", u"1 0 1 1", u"#"}},
      {{1, 2, 1, kCircle, 2}, {u"ci 3 0 1", u"pl", u"0 0 0 1", u"2 0 2 1", u"#", u"pl", u"1 0 1 1", u"4 0 4 1", u"#"}},
      // Gaps in the numbering, a one-line curve, and a negative number as a free line.
      {{7, -3, 3, 7}, {u"1 0 1 1", u"pl", u"2 0 2 1", u"#", u"pl", u"0 0 0 1", u"3 0 3 1", u"#"}},
  };
  for (const Case& c : cases) {
    TJGdata g;
    Prepare(g, [&c](TJGdata& j) { CurveStore(j, c.order); });
    EXPECT_EQ(Only(EmitGrouped(g), {u"pl", u"#", u"ci", u"0", u"1", u"2", u"3", u"4"}), c.entities);
  }
}

TEST(ReemitPolylines, AttributeChangesInsideACurveAreSentInsideItsBlock) {
  TJGdata g;
  Prepare(g, [](TJGdata& j) {
    CurveStore(j, {1, 1, 1});
    j.EntLine[1].att.Col = 5;
    j.EntLine[1].att.Attr = 16;
  });
  // The first line's attributes come before "pl".
  EXPECT_EQ(EmitGrouped(g), (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"lw0", u"pl", u"0 0 0 1", u"lc5", u"z5",
                                   u"1 0 1 1", u"lc1", u"2 0 2 1", u"#"}));
}

TEST(ReemitPolylines, ZeroLengthLineInACurveKeepsTheBlock) {
  TJGdata g;
  Prepare(g, [](TJGdata& j) {
    CurveStore(j, {1, 1});
    j.EntLine[1].y2 = 0;  // degenerate: dropped by S_Line, the block still closes
  });
  EXPECT_EQ(Only(EmitGrouped(g), {u"pl", u"#", u"0", u"1"}), (Lines{u"pl", u"0 0 0 1", u"#"}));
}

TEST(Reemit, PaperSizeModeAndEmptyStore) {
  for (bool grouped : {false, true}) {
    TJGdata g;
    g.Zusun = true;
    g.CurLGrp = 10;
    g.CurLay = 11;
    g.S_Init();
    EXPECT_EQ(grouped ? EmitGrouped(g) : EmitAll(g), (Lines{u"bz", u"lgA", u"lyB"}));
    // Called again, the tracking sends nothing more for the layers.
    EXPECT_EQ(grouped ? EmitGrouped(g) : EmitAll(g), (Lines{u"bz", u"lgA", u"lyB", u"bz"}));
  }
}

TEST(ReemitEscape, HeldAtTheStartEmptiesTheBufferBeforeTheFirstEntity) {
  for (bool grouped : {false, true}) {
    TJGdata g;
    Prepare(g, [](TJGdata& j) { CurveStore(j, {1, 1, 0, kCircle}); });
    g.Zusun = true;
    g.SendMem(u"h#earlier");
    EscapeKey key(1);
    EXPECT_EQ(grouped ? EmitGrouped(g) : EmitAll(g), (Lines{u"lg0", u"ly0"}));
    EXPECT_EQ(key.polls(), 1);
  }
}

// 250 points on layer group 2; the key is polled before entries 0, 100 and 200.
void Points(TJGdata& g) {
  g.A_LGrp(2);
  for (int32_t i = 0; i < 250; ++i) g.A_Ten(i, 0);
}

TEST(ReemitEscape, HeldMidwayDiscardsEverythingAndRestoresTheLayers) {
  for (bool grouped : {false, true}) {
    TJGdata g;
    Prepare(g, Points);
    EscapeKey key(3);
    EXPECT_EQ(grouped ? EmitGrouped(g) : EmitAll(g), (Lines{u"lg0", u"ly0"}));
    EXPECT_EQ(key.polls(), 3);
  }
  // Not held: three polls, and every point written.
  TJGdata g;
  Prepare(g, Points);
  EscapeKey key(0);
  EXPECT_EQ(EmitAll(g).size(), 2u + 2 + 250 + 2);
  EXPECT_EQ(key.polls(), 3);
}

// The caller learns of the abort from the model, and the next walk that runs
// to its end clears it.
TEST(ReemitEscape, TheAbortIsToldUntilTheNextWalk) {
  for (bool grouped : {false, true}) {
    TJGdata g;
    Prepare(g, Points);
    {
      EscapeKey key(2);
      grouped ? EmitGrouped(g) : EmitAll(g);
    }
    EXPECT_TRUE(g.EntAllAborted());
    EscapeKey key(0);
    grouped ? EmitGrouped(g) : EmitAll(g);
    EXPECT_FALSE(g.EntAllAborted());
  }
}

TEST(ReemitEscape, IsPolledOncePerCurveInTheSecondPass) {
  // 150 entries, curves 1 to 3: polls before entries 0 and 100, then one per curve.
  const auto build = [](TJGdata& j) {
    for (int32_t i = 0; i < 147; ++i) j.A_Circle(i, 0, 1);
    CurveStore(j, {3, 1, 2});
  };
  {
    TJGdata g;
    Prepare(g, build);
    EscapeKey key(0);
    EXPECT_EQ(Only(EmitGrouped(g), {u"pl"}).size(), 3u);
    EXPECT_EQ(key.polls(), 5);
  }
  {
    TJGdata g;
    Prepare(g, build);
    EscapeKey key(4);  // before curve 2
    EXPECT_EQ(EmitGrouped(g), (Lines{u"lg0", u"ly0"}));
    EXPECT_EQ(key.polls(), 4);
  }
}

}  // namespace
