// S_EntAllp against the plain walk over the store (tests/support/LiteralReemit.h):
// on many random stores both must write the same buffer and leave the same
// change tracking behind.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "common/Platform.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/JwwProbe.h"
#include "tests/support/LiteralReemit.h"

namespace {

enum class Numbering {
  Dense,   // curves 1..k as the reader numbers them, lines interleaved in any order
  Sparse,  // numbers far apart (the grouping falls back to sorting), negative ones too
};

class RandomStore {
 public:
  RandomStore(uint32_t seed, Numbering numbering) : rng_(seed), numbering_(numbering) {}

  void Build(TJGdata& g) {
    g.Zusun = Chance(0.3);
    g.CurLGrp = Int(0, 15);
    g.CurLay = Int(0, 15);
    g.CurWid = Int(0, 3);
    g.CurFont = u"<host>";
    for (int32_t j = 1; j <= 10; ++j) {
      g.Mojisyu[static_cast<size_t>(j)] = TJwwTextStyle{double(Int(1, 5)), double(Int(1, 5)), 0.5, Int(1, 9)};
    }
    const int32_t curves = Int(0, 8);
    const int32_t entities = Int(0, 400);
    for (int32_t i = 0; i < entities; ++i) AppendOne(g, curves);
    if (numbering_ == Numbering::Dense) Renumber(g);
    g.S_Init();
    g.WidF = Chance(0.7);
  }

  // -1 (keep the stored value) half of the time, else a value in or out of range.
  int32_t Arg(int32_t low, int32_t high) { return Chance(0.5) ? -1 : Int(low, high); }

  int32_t Int(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

 private:
  TJwwEntAttr Attributes() {
    // Few distinct values, so that the change tracking both sends and skips.
    const int32_t colours[] = {1, 2, 3, 10, 10, 0};
    return TJwwEntAttr{Int(0, 3), Int(0, 2), Int(0, 2), colours[Int(0, 5)], Int(1, 3), Int(0, 2), Int(0, 31)};
  }

  // Closes the gaps: the curve numbers in use become 1, 2, ... in their order.
  static void Renumber(TJGdata& g) {
    std::map<int32_t, int32_t> rank;
    for (int32_t i = 0; i < g.EntLineN; ++i) {
      if (g.EntLine[static_cast<size_t>(i)].CrvNo > 0) rank[g.EntLine[static_cast<size_t>(i)].CrvNo] = 0;
    }
    int32_t next = 0;
    for (auto& entry : rank) entry.second = ++next;
    for (int32_t i = 0; i < g.EntLineN; ++i) {
      int32_t& crv = g.EntLine[static_cast<size_t>(i)].CrvNo;
      if (crv > 0) crv = rank[crv];
    }
  }

  int32_t CurveNumber(int32_t curves) {
    if (numbering_ == Numbering::Dense) return curves == 0 ? 0 : Int(1, curves);
    const int32_t sparse[] = {-2, 0, 1, 5, 40, 700, 2999, 3000};
    return sparse[Int(0, 7)];
  }

  void AppendOne(TJGdata& g, int32_t curves) {
    const TJwwEntAttr at = Attributes();
    const double x = Int(-5, 5);
    const double y = Int(-5, 5);
    g.A_SCol(Int(0, 3) * 1000);
    g.A_Mjs(Int(0, 3), Int(1, 4), Int(1, 4), 0, Int(1, 9), 0);
    g.A_Mbs(Int(0, 8));
    g.A_Font(Chance(0.5) ? u"<a>" : u"<b>");
    switch (Int(0, 15)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        // Lines weigh most: they make the curves.
        g.A_Line(at, x, y, x + Int(0, 2), y + 1);
        g.EntLine[static_cast<size_t>(g.EntLineN) - 1].CrvNo = Chance(0.75) ? CurveNumber(curves) : 0;
        break;
      case 5: g.A_Circle(at, x, y, Int(0, 2)); break;
      case 6: g.A_Arc(at, x, y, 1, 0, 1, Int(-1, 1), 0); break;
      case 7: g.A_Text(at, Int(0, 12), x, y, Int(0, 1), 1, Chance(0.9) ? u"t x" : u" "); break;
      case 8: g.A_Ten(at, x, y); break;
      case 9: g.A_Mark(at, x, y, Int(0, 2), 45, Int(-9, 13)); break;
      case 10: g.A_Dim(at, x, y, x + 3, y + 4, x, y, 1, Int(0, 1), Chance(0.5) ? u"" : u"d"); break;
      case 11: g.A_Solid2(at, x, y, x + 1, y); break;
      case 12: g.A_Solid4(at, x, y, x + 1, y, x + 1, y + Int(0, 1), x, y + 1); break;
      case 13: g.A_SolidC(at, x, y, 1, 1, 0, 0, 1, Int(0, 1) * 100); break;
      case 14: g.A_SolidO(at, x, y, 2, 1, 0, 0, 1, 1); break;
      default:
        // Kinds that write nothing: a block reference, an unknown kind.
        if (Chance(0.5)) {
          g.SetEntNo(kKindBlock, g.EntBlkN);
          AppendGrowing(g.EntBlk, g.EntBlkN).nam.push_back(u'B');
        } else {
          g.SetEntNo(Chance(0.5) ? 0 : 16, 0);
        }
        break;
    }
  }

  std::mt19937 rng_;
  Numbering numbering_;
};

struct Outcome {
  std::vector<std::u16string> lines;
  int polls = 0;
  // The tracking left behind: what the next command would compare against.
  int32_t lgrp, lay, col, ltp, wid, mjs, mbs, ptcol, slcol;
  bool flgLay, flgCol, flgSCol;
};

Outcome Run(uint32_t seed, Numbering numbering, bool literal, int heldFromPoll) {
  TJGdata g;
  RandomStore store(seed, numbering);
  store.Build(g);
  const int32_t a1 = store.Arg(0, 16), a2 = store.Arg(-1, 16), a3 = store.Arg(0, 11), a4 = store.Arg(0, 5);
  const int32_t a5 = store.Arg(0, 40000), a6 = store.Arg(0, 9), a7 = store.Arg(0, 9), a8 = store.Int(0, 2) * 255;
  g.SendMem(u"h#before");

  Outcome out;
  SetEscapeProbe([&out, heldFromPoll] { return ++out.polls >= heldFromPoll && heldFromPoll > 0; });
  if (literal) {
    testsupport::LiteralEntAllp(g, a1, a2, a3, a4, a5, a6, a7, a8);
  } else {
    g.S_EntAllp(a1, a2, a3, a4, a5, a6, a7, a8);
  }
  SetEscapeProbe(nullptr);

  TJGdataProbe p(g);
  out.lines = p.Lines();
  out.lgrp = p.LGrp();
  out.lay = p.Lay();
  out.col = p.Col();
  out.ltp = p.Ltp();
  out.wid = p.Wid();
  out.mjs = p.Mjs();
  out.mbs = p.Mbs();
  out.ptcol = p.PtCol();
  out.slcol = p.SlCol();
  out.flgLay = p.FlgLay();
  out.flgCol = p.FlgCol();
  out.flgSCol = p.FlgSCol();
  return out;
}

void ExpectSame(uint32_t seed, Numbering numbering, int heldFromPoll, bool comparePolls) {
  const Outcome ours = Run(seed, numbering, false, heldFromPoll);
  const Outcome plain = Run(seed, numbering, true, heldFromPoll);
  ASSERT_EQ(ours.lines, plain.lines) << "seed " << seed << ", Escape from poll " << heldFromPoll;
  if (comparePolls) {
    EXPECT_EQ(ours.polls, plain.polls) << "seed " << seed;
  }
  EXPECT_EQ(ours.lgrp, plain.lgrp);
  EXPECT_EQ(ours.lay, plain.lay);
  EXPECT_EQ(ours.col, plain.col);
  EXPECT_EQ(ours.ltp, plain.ltp);
  EXPECT_EQ(ours.wid, plain.wid);
  EXPECT_EQ(ours.mjs, plain.mjs);
  EXPECT_EQ(ours.mbs, plain.mbs);
  EXPECT_EQ(ours.ptcol, plain.ptcol);
  EXPECT_EQ(ours.slcol, plain.slcol);
  EXPECT_EQ(ours.flgLay, plain.flgLay);
  EXPECT_EQ(ours.flgCol, plain.flgCol);
  EXPECT_EQ(ours.flgSCol, plain.flgSCol);
}

TEST(ReemitEquivalence, GroupedWalkWritesWhatThePlainWalkWrites) {
  for (uint32_t seed = 1; seed <= 400; ++seed) ExpectSame(seed, Numbering::Dense, 0, true);
}

TEST(ReemitEquivalence, HoldsForCurveNumbersFarApart) {
  // Numbers without lines are not polled for, so only the buffers compare.
  for (uint32_t seed = 1; seed <= 150; ++seed) ExpectSame(seed, Numbering::Sparse, 0, false);
}

TEST(ReemitEquivalence, HoldsWhenEscapeStopsEitherPass) {
  // Dense curve numbers: every number has lines, so both walks poll alike.
  for (uint32_t seed = 1; seed <= 300; ++seed) ExpectSame(seed, Numbering::Dense, 1 + static_cast<int>(seed % 9), true);
}

}  // namespace
