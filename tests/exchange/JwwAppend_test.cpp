/*
 * Checks the A_ methods of TJGdata, which put entities straight into the store instead of writing
 * command lines. The setters change running attributes; an append then copies those, or an
 * explicit TJwwEntAttr, into a record of its kind's list and adds an entry to EntNo, which keeps
 * the order across kinds. Setter order therefore matters, since a record takes the values in force
 * when it is appended. TJGdataProbe reads and writes the running state, while the lists and
 * counters are read from TJGdata directly. The tests cover limits and fallbacks, refused input,
 * adjusted input and list growth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/TextOps.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/JwwProbe.h"

namespace {

// Comparisons such as < and > are false for NaN, so a check that merely asks whether a radius is
// too small would let it through; the refusal table needs it turned away.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The store's bookkeeping in one comparable value.
struct Counts {
  int32_t ent, line, circ, arc, text, pnt, mark, dim, sld2, sld3, sld4, sldC, sldE, sldO, sldG;
  // The defaulted comparison covers each counter, so a refused append that raised the wrong one is
  // caught too.
  bool operator==(const Counts&) const = default;
};

// The braces fill Counts by position, so this order must follow its declaration. Two swapped
// int32_t fields would still compile.
Counts CountsOf(const TJGdata& g) {
  return Counts{g.EntN,     g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,  g.EntMarkN, g.EntDimN,
                g.EntSld2N, g.EntSld3N, g.EntSld4N, g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
}

// Arguments are in the field order of TJwwEntAttr; the tests pass mostly distinct numbers so that
// swapped fields show up.
TJwwEntAttr Attr(int32_t ipno, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid, int32_t attr) {
  return TJwwEntAttr{ipno, lgrp, lay, col, ltp, wid, attr};
}

// Compares field by field, so that a failure names the attribute that differs.
void ExpectAttr(const TJwwEntAttr& got, const TJwwEntAttr& want) {
  EXPECT_EQ(got.IPNo, want.IPNo);
  EXPECT_EQ(got.LGrp, want.LGrp);
  EXPECT_EQ(got.Lay, want.Lay);
  EXPECT_EQ(got.Col, want.Col);
  EXPECT_EQ(got.Ltp, want.Ltp);
  EXPECT_EQ(got.Wid, want.Wid);
  EXPECT_EQ(got.Attr, want.Attr);
}

// Entry i of EntNo holds the kind in yn and the index within that kind's own list in no. The
// assertion stops the helper before it indexes past the used entries, but it returns from the
// helper alone, and the calling test goes on.
void ExpectEntry(const TJGdata& g, int32_t i, int32_t yn, int32_t no) {
  ASSERT_LT(i, g.EntN);
  EXPECT_EQ(g.EntNo[static_cast<size_t>(i)].yn, yn) << "entry " << i;
  EXPECT_EQ(g.EntNo[static_cast<size_t>(i)].no, no) << "entry " << i;
}

TEST(AppendSetters, SetTheRunningAttributesWithTheCommandsLimits) {
  TJGdata g;
  TJGdataProbe p(g);
  g.CurWid = 5000;
  g.A_LGrp(2);
  g.A_Lay(99);  // unchecked
  EXPECT_EQ(p.LGrp(), 2);
  EXPECT_EQ(p.Lay(), 99);

  g.A_Col(3, 0);
  EXPECT_EQ(p.Col(), 3);
  EXPECT_EQ(g.aCol, TJGdata::GetColorDisp(3));
  // With mode 1 a tool colour from 10 on gets 91 added, so 12 becomes 103. The line type 19 below
  // becomes 31 in the same mode, and stays 19 with mode 0.
  g.A_Col(12, 1);
  EXPECT_EQ(p.Col(), 103);
  g.A_Ltp(19, 1);
  EXPECT_EQ(p.Ltp(), 31);
  g.A_Ltp(19, 0);
  EXPECT_EQ(p.Ltp(), 19);

  // -1 takes CurWid, here 5000; other values outside 0 to 30000 become 0. The rows run on one
  // object, so each expected value replaces that of the row before.
  const struct {
    int32_t in, out;
  } widths[] = {{-1, 5000}, {30000, 30000}, {30001, 0}, {-2, 0}, {7, 7}};
  for (const auto& w : widths) {
    g.A_Wid(w.in);
    EXPECT_EQ(p.Wid(), w.out) << "A_Wid(" << w.in << ")";
  }
  g.CurWid = 40000;  // the host's own width is held to the same limits
  g.A_Wid(-1);
  EXPECT_EQ(p.Wid(), 0);

  g.A_Mbs(8);
  EXPECT_EQ(p.Mbs(), 8);
  g.A_Mbs(9);
  EXPECT_EQ(p.Mbs(), 0);

  g.CurFont = u"<host>";
  g.A_Font(u"");
  EXPECT_EQ(p.Font(), u"<host>");
  // Another font is set first, so that the next check proves "<>" brings the host's font back
  // rather than leaving the old one.
  g.A_Font(u"x");
  g.A_Font(u"<>");
  EXPECT_EQ(p.Font(), u"<host>");
  g.A_Font(u"<明朝>");
  EXPECT_EQ(p.Font(), u"<明朝>");

  g.A_PCol(10, 1);
  EXPECT_EQ(p.PtCol(), 101);
  EXPECT_EQ(g.aCol, TJGdata::GetColorDisp(101));

  // The packed colour must lie in 0 to 16777215, which is 255 + 255 * 256 + 255 * 65536. One step
  // outside either end gives 0.
  g.A_SCol(-5);
  EXPECT_EQ(p.SlCol(), 0);
  EXPECT_EQ(g.aSCol, 0);
  g.A_SCol(16777215);
  EXPECT_EQ(p.SlCol(), 16777215);
  g.A_SCol(16777216);
  EXPECT_EQ(p.SlCol(), 0);
  g.A_SColRGB(1, 2, 3);
  EXPECT_EQ(p.SlCol(), RGBValue(1, 2, 3));
  EXPECT_EQ(g.aSCol, RGBValue(1, 2, 3));
  // Limits apply to each component by itself: 300 becomes 0 while the blue 7 is kept, giving 7 *
  // 65536.
  g.A_SColRGB(300, 0, 7);
  EXPECT_EQ(p.SlCol(), RGBValue(0, 0, 7));
  EXPECT_EQ(p.Col(), 103) << "solid colour setters leave the line colour alone";

  // Five bits count, and 16 displaces 8. So 31 = 16 + 8 + 4 + 2 + 1 is kept as 23, 24 as 16, and
  // 32 + 64 leaves 0. -1 has all bits set and ends like 31.
  const struct {
    int32_t in, out;
  } attrs[] = {{24, 16}, {31, 23}, {8, 8}, {15, 15}, {32 + 64, 0}, {-1, 23}};
  for (const auto& a : attrs) {
    g.A_Attr(a.in);
    EXPECT_EQ(p.Attr(), a.out) << "A_Attr(" << a.in << ")";
  }

  // None of them asks for a command or sends one.
  EXPECT_TRUE(p.FlgLGrp() && p.FlgCol() && p.FlgSCol() && p.FlgPCol());
  // t_MemN still being 0 shows that the setters put no command line into the buffer.
  EXPECT_EQ(g.t_MemN, 0);
}

TEST(AppendSetters, TextStyleFallsBackToTheHostsStyle) {
  TJGdata g;
  TJGdataProbe p(g);
  g.A_Mjs(3, 9.0, 8.0, 7.0, 12, 1);
  EXPECT_EQ(p.Mjs(), 3);
  EXPECT_EQ(p.MjsW(), 9.0);  // kept although style 3 does not use them
  EXPECT_EQ(p.MjsC(), 103);
  EXPECT_EQ(g.aCol, TJGdata::GetColorDisp(103));

  g.CurMjs = 0;
  g.CurMjsW = 4.5;
  g.CurMjsH = 5.5;
  g.CurMjsD = 0.5;
  g.CurMjsC = 6;
  // With CurMjs 0 the fallback replaces the whole free size, the colour included: the argument 12
  // with mode 1 would have given 103, but CurMjsC, 6, is stored.
  g.A_Mjs(11, 1.0, 1.0, 1.0, 12, 1);  // out of range: the host's current free size
  EXPECT_EQ(p.Mjs(), 0);
  EXPECT_EQ(p.MjsW(), 4.5);
  EXPECT_EQ(p.MjsH(), 5.5);
  EXPECT_EQ(p.MjsD(), 0.5);
  EXPECT_EQ(p.MjsC(), 6);

  // When the host's style is a numbered one, the fallback changes just the style number; the size
  // and colour arguments are still recorded.
  g.CurMjs = 4;
  g.A_Mjs(-1, 1.0, 2.0, 3.0, 5, 0);
  EXPECT_EQ(p.Mjs(), 4);
  EXPECT_EQ(p.MjsW(), 1.0);
  EXPECT_EQ(p.MjsC(), 5);
}

TEST(AppendSetters, AreWhatTheAttributeCommandsCompareAgainst) {
  TJGdata g;
  TJGdataProbe p(g);
  g.A_Col(7, 0);
  g.A_Attr(4);
  // Two appends follow one set of setters, to show that the first does not use the values up.
  g.A_Line(0, 0, 1, 0);
  g.A_Line(0, 1, 1, 1);
  // A bit set stays set for every following append.
  EXPECT_EQ(g.EntLine[0].att.Col, 7);
  EXPECT_EQ(g.EntLine[1].att.Attr, 4);
}

TEST(Append, RefusesWhatTheEntityCommandWouldDrop) {
  TJGdata g;
  const TJwwEntAttr at = Attr(1, 2, 3, 4, 5, 6, 1);
  // The baseline is taken from the empty store, before any append.
  const Counts empty = CountsOf(g);
  // The rows hold plain function pointers, which lambdas without captures convert to. kNaN needs
  // no capture because it has static storage.
  struct Case {
    const char* what;
    void (*append)(TJGdata&, const TJwwEntAttr&);
  };
  // The rows alternate between the overload that uses running attributes and the one that takes
  // explicit ones, as both must refuse. Lengths and radii up to 1e-10 count as zero, and in the
  // ring row ri = 2 - 5e-11 counts as equal to r = 2.
  const Case refused[] = {
      {"line shorter than 1e-10 both ways", [](TJGdata& j, const TJwwEntAttr&) { j.A_Line(0, 0, 1e-11, 1e-11); }},
      {"zero line, explicit attributes", [](TJGdata& j, const TJwwEntAttr& a) { j.A_Line(a, 5, 5, 5, 5); }},
      {"circle of radius 0", [](TJGdata& j, const TJwwEntAttr&) { j.A_Circle(0, 0, 0); }},
      {"circle of radius 1e-10", [](TJGdata& j, const TJwwEntAttr&) { j.A_Circle(0, 0, 1e-10); }},
      {"circle of negative radius", [](TJGdata& j, const TJwwEntAttr& a) { j.A_Circle(a, 0, 0, -1); }},
      {"circle of NaN radius", [](TJGdata& j, const TJwwEntAttr&) { j.A_Circle(0, 0, kNaN); }},
      {"arc of radius 0", [](TJGdata& j, const TJwwEntAttr&) { j.A_Arc(0, 0, 0, 0, 1, 1, 0); }},
      {"text without direction", [](TJGdata& j, const TJwwEntAttr&) { j.A_Text(0, 0, 0, 1e-10, -1e-10, u"a"); }},
      {"text of spaces", [](TJGdata& j, const TJwwEntAttr&) { j.A_Text(0, 0, 0, 1, 0, u" \u3000 "); }},
      {"empty text", [](TJGdata& j, const TJwwEntAttr& a) { j.A_Text(a, 0, 0, 0, 1, 0, u""); }},
      {"text with NaN direction", [](TJGdata& j, const TJwwEntAttr&) { j.A_Text(0, 0, 0, kNaN, 0, u"a"); }},
      {"dimension of zero length", [](TJGdata& j, const TJwwEntAttr&) { j.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"5"); }},
      {"dimension text without direction",
       [](TJGdata& j, const TJwwEntAttr& a) { j.A_Dim(a, 0, 0, 5, 0, 0, 0, 0, 0, u"5"); }},
      {"two-point solid of one point", [](TJGdata& j, const TJwwEntAttr&) { j.A_Solid2(1, 2, 1, 2); }},
      {"triangle with 1 = 2", [](TJGdata& j, const TJwwEntAttr&) { j.A_Solid3(0, 0, 0, 0, 1, 1); }},
      {"triangle with 2 = 3", [](TJGdata& j, const TJwwEntAttr&) { j.A_Solid3(0, 0, 1, 1, 1, 1); }},
      {"triangle with 3 = 1", [](TJGdata& j, const TJwwEntAttr& a) { j.A_Solid3(a, 0, 0, 1, 1, 0, 0); }},
      {"quadrilateral with 3 = 1", [](TJGdata& j, const TJwwEntAttr&) { j.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }},
      {"quadrilateral with 4 = 2", [](TJGdata& j, const TJwwEntAttr& a) { j.A_Solid4(a, 0, 0, 1, 0, 1, 1, 1, 0); }},
      {"quadrilateral of three equal corners",
       [](TJGdata& j, const TJwwEntAttr&) { j.A_Solid4(0, 0, 0, 0, 5, 5, 0, 0); }},
      {"sc with code 1", [](TJGdata& j, const TJwwEntAttr&) { j.A_SolidC(0, 0, 1, 1, 0, 0, 1, 1); }},
      {"sc with h = 0", [](TJGdata& j, const TJwwEntAttr&) { j.A_SolidC(0, 0, 1, 0, 0, 0, 1, 0); }},
      {"se with code 5", [](TJGdata& j, const TJwwEntAttr& a) { j.A_SolidD(a, 0, 0, 1, 1, 0, 0, 1, 5); }},
      {"se with code -1", [](TJGdata& j, const TJwwEntAttr&) { j.A_SolidD(0, 0, 1, 1, 0, 0, 1, -1); }},
      {"so with ri = r", [](TJGdata& j, const TJwwEntAttr&) { j.A_SolidO(0, 0, 2, 1, 0, 0, 1, 2); }},
      {"so with ri just below r", [](TJGdata& j, const TJwwEntAttr&) { j.A_SolidO(0, 0, 2, 1, 0, 0, 1, 2 - 5e-11); }},
      {"so with ri = 0", [](TJGdata& j, const TJwwEntAttr& a) { j.A_SolidO(a, 0, 0, 2, 1, 0, 0, 1, 0); }},
      {"sg with h = 0", [](TJGdata& j, const TJwwEntAttr&) { j.A_SolidG(0, 0, 2, 0, 0, 0, 1, 1); }},
      {"sg with r = 0", [](TJGdata& j, const TJwwEntAttr& a) { j.A_SolidG(a, 0, 0, 0, 1, 0, 0, 1, -1); }},
  };
  // All rows share one store. As nothing may be stored, the counts must equal the baseline after
  // each row; a record left by one row would also fail those after it.
  for (const Case& c : refused) {
    c.append(g, at);
    EXPECT_EQ(CountsOf(g), empty) << c.what;
  }
  // The order list must not even have been enlarged, since a refusal comes before any growth.
  EXPECT_EQ(g.EntNo.size(), 0u);
}

TEST(Append, StoresEachKindWithItsOrderEntryAndAdjustments) {
  TJGdata g;
  TJGdataProbe p(g);
  g.A_LGrp(1);
  g.A_Lay(2);
  g.A_Col(3, 0);
  g.A_Ltp(4, 0);
  g.A_Wid(5);
  g.A_Attr(2);
  g.A_PCol(6, 0);
  g.A_SCol(255);
  // Written through the reference the probe returns, so that the records below can be checked for
  // a non-zero IPNo.
  p.IPNo() = 9;

  // Ten times the 1e-10 limit, so this very short line is still stored.
  g.A_Line(0, 0, 1e-9, 1e-9);
  g.A_Ten(1, 2);
  // Adjustments of marks: a third argument of 0 or 1e-11 is stored as 1 while -3 is kept, and the
  // code 12 is stored as -3 while 11 and -7 stay as given.
  g.A_Mark(1, 2, 0, 45, 12);
  g.A_Mark(1, 2, -3, 45, -7);
  g.A_Mark(1, 2, 1e-11, 0, 11);
  g.A_Circle(1, 2, 3);
  // A he of 0 becomes 1, whereas the negative he of the next arc is kept.
  g.A_Arc(1, 2, 3, 0.5, 1.5, 0, 0.25);
  g.A_Arc(1, 2, 3, 0.5, 1.5, -0.5, 0.25);
  g.A_Solid2(0, 0, 1, 1);
  g.A_Solid3(0, 0, 1, 0, 1, 1);
  g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  // The last argument is a code here: -1 is accepted by A_SolidC and 100 by A_SolidD, while the
  // refusal table has 1 and 5 turned away.
  g.A_SolidC(0, 0, 1, 1, 0, 0, 6.28, -1);
  g.A_SolidD(0, 0, 1, 1, 0, 0, 6.28, 100);
  g.A_SolidO(0, 0, 2, 1, 0, 0, 6.28, 1);
  g.A_SolidG(0, 0, 2, -1, 0, 0, 6.28, 1.5);

  // Pairs of yn and no in the order of the appends. The second number restarts for each kind, so
  // the three marks, kind 6, have 0, 1 and 2.
  const int32_t kinds[][2] = {{1, 0}, {5, 0},  {6, 0},  {6, 1},  {6, 2},  {2, 0},  {3, 0}, {3, 1},
                              {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}};
  // Must be an assertion that ends the test, because the checks below index the lists without
  // looking at their counts.
  ASSERT_EQ(g.EntN, 15);
  for (int32_t i = 0; i < 15; ++i) ExpectEntry(g, i, kinds[i][0], kinds[i][1]);

  const TJwwEntAttr running = Attr(9, 1, 2, 3, 4, 5, 2);
  ExpectAttr(g.EntLine[0].att, running);
  EXPECT_EQ(g.EntLine[0].CrvNo, 0);
  EXPECT_EQ(g.EntLine[0].x2, 1e-9);

  // Points and marks take the point colour.
  ExpectAttr(g.EntPnt[0].att, Attr(9, 1, 2, 6, 4, 5, 2));
  EXPECT_EQ(g.EntPnt[0].py, 2.0);
  EXPECT_EQ(g.EntMark[0].att.Col, 6);
  EXPECT_EQ(g.EntMark[0].cod, -3);
  EXPECT_EQ(g.EntMark[0].bai, 1.0);
  EXPECT_EQ(g.EntMark[0].ang, 45.0);
  EXPECT_EQ(g.EntMark[1].cod, -7);
  EXPECT_EQ(g.EntMark[1].bai, -3.0);
  EXPECT_EQ(g.EntMark[2].cod, 11);
  EXPECT_EQ(g.EntMark[2].bai, 1.0);

  EXPECT_EQ(g.EntCirc[0].cr, 3.0);
  ExpectAttr(g.EntCirc[0].att, running);
  EXPECT_EQ(g.EntArc[0].he, 1.0) << "a flat arc is stored with he = 1";
  EXPECT_EQ(g.EntArc[0].ka, 0.25);
  EXPECT_EQ(g.EntArc[1].he, -0.5);

  EXPECT_EQ(g.EntSld2[0].Color, 255);
  EXPECT_EQ(g.EntSld2[0].att.Col, 3) << "the colour number stays the line colour";
  EXPECT_EQ(g.EntSld3[0].y3, 1.0);
  EXPECT_EQ(g.EntSld4[0].x4, 0.0);
  EXPECT_EQ(g.EntSld4[0].y4, 1.0);
  EXPECT_EQ(g.EntSldC[0].fl, -1);
  EXPECT_EQ(g.EntSldC[0].da, 6.28);
  EXPECT_EQ(g.EntSldE[0].fl, 100);
  EXPECT_EQ(g.EntSldO[0].ri, 1.0);
  EXPECT_EQ(g.EntSldG[0].he, -1.0);
  EXPECT_EQ(g.EntSldG[0].Color, 255);
  // Appending consumes nothing of the running attributes.
  EXPECT_EQ(p.Attr(), 2);
  EXPECT_EQ(p.IPNo(), 9);
}

TEST(Append, DegenerateQuadrilateralsBecomeTriangles) {
  // c holds x1, y1 to x4, y4, and want holds x1, y1 to x3, y3. An empty want is filled with zeros
  // and marks a row where nothing is stored.
  struct Case {
    double c[8];
    double want[6];  // the triangle stored
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 5, 0, 5, 5}, {0, 0, 5, 0, 5, 5}},  // 1 = 2: p1, p3, p4
      {{0, 0, 5, 0, 5, 5, 0, 0}, {0, 0, 5, 0, 5, 5}},  // 4 = 1: p1, p2, p3
      {{0, 0, 5, 0, 5, 0, 5, 5}, {0, 0, 5, 0, 5, 5}},  // 3 = 2: p1, p2, p4
      {{0, 0, 5, 0, 5, 5, 5, 5}, {0, 0, 5, 0, 5, 5}},  // 4 = 3: p1, p2, p3
      {{0, 0, 0, 0, 0, 0, 5, 5}, {}},                  // 1 = 2, then the triangle p1, p1, p4 is refused
  };
  for (const Case& c : cases) {
    for (bool explicitAttr : {false, true}) {
      // A new store for each run, so that the triangle is expected at index 0 every time.
      TJGdata g;
      const TJwwEntAttr at = Attr(7, 8, 9, 10, 11, 12, 16);
      if (explicitAttr) {
        g.A_Solid4(at, c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], c.c[6], c.c[7]);
      } else {
        g.A_Solid4(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], c.c[6], c.c[7]);
      }
      EXPECT_EQ(g.EntSld4N, 0);
      // want[2] is the x of the second corner. It is 5 in each row that stores a triangle and 0 in
      // the refused one, so it serves as the marker.
      const bool stored = c.want[2] != 0;
      ASSERT_EQ(g.EntSld3N, stored ? 1 : 0);
      if (!stored) continue;
      ExpectEntry(g, 0, kKindSolid3, 0);
      const TJwwEntSld3& t = g.EntSld3[0];
      const double got[6] = {t.x1, t.y1, t.x2, t.y2, t.x3, t.y3};
      for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], c.want[k]) << "coordinate " << k;
      // The triangle made from a quadrilateral must keep the caller's attributes and not fall back
      // to the running ones.
      if (explicitAttr) ExpectAttr(t.att, at);
    }
  }
}

TEST(Append, TextsTakeSizeAndColourFromTheirStyle) {
  TJGdata g;
  TJGdataProbe p(g);
  // Width, height, spacing and colour of style 3. The colour 4 differs from the line colour 2 set
  // below, so the test can tell which one a text took.
  g.Mojisyu[3] = TJwwTextStyle{5.0, 6.0, 0.5, 4};
  g.A_Col(2, 0);
  g.A_Mbs(7);
  g.A_Font(u"<明朝>");
  // The sizes 9.0 and the colour 8 must not appear in the record, because a numbered style takes
  // its values from Mojisyu.
  g.A_Mjs(3, 9.0, 9.0, 9.0, 8, 0);
  g.A_Text(10, 1, 2, 3, 4, u" a ");
  g.A_Mjs(0, 2.5, 3.5, 0.25, 6, 0);
  g.A_Text(9, 1, 2, 0, 1, u"b");

  ASSERT_EQ(g.EntTextN, 2);
  const TJwwEntText& styled = g.EntText[0];
  EXPECT_EQ(styled.no, 0) << "a kind outside 0 to 9 becomes 0";
  EXPECT_EQ(styled.cn, 3);
  EXPECT_EQ(styled.cc, 7);
  EXPECT_EQ(styled.mw, 5.0);
  EXPECT_EQ(styled.mh, 6.0);
  EXPECT_EQ(styled.md, 0.5);
  EXPECT_EQ(styled.att.Col, 4);
  EXPECT_EQ(styled.st, u" a ") << "the text keeps its spaces";
  EXPECT_EQ(styled.fo, u"<明朝>");
  // The direction is stored as passed, not scaled to length 1: 3, 4 has length 5 and x2 stays 3.
  EXPECT_EQ(styled.x2, 3.0);

  const TJwwEntText& free = g.EntText[1];
  EXPECT_EQ(free.no, 9);
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ(free.mw, 2.5);
  EXPECT_EQ(free.mh, 3.5);
  EXPECT_EQ(free.md, 0.25);
  EXPECT_EQ(free.att.Col, 6);

  // With explicit attributes the text's colour is at.Col whatever its style.
  g.A_Mjs(3, 0, 0, 0, 0, 0);
  g.A_Text(Attr(1, 2, 3, 11, 5, 6, 8), 2, 0, 0, 1, 0, u"c");
  ASSERT_EQ(g.EntTextN, 3);
  ExpectAttr(g.EntText[2].att, Attr(1, 2, 3, 11, 5, 6, 8));
  EXPECT_EQ(g.EntText[2].mw, 5.0);
  EXPECT_EQ(p.Col(), 2);
}

TEST(Append, DimensionsMeasureTheirLineWhenTheTextIsBlank) {
  TJGdata g;
  g.Mojisyu[3] = TJwwTextStyle{5.0, 6.0, 0.5, 4};
  g.A_Col(7, 0);
  g.A_Mjs(3, 0, 0, 0, 0, 0);
  // The length is sqrt(3 * 3 + 4 * 4) = 5, written without decimals.
  g.A_Dim(0, 0, 3, 4, 1, 1, 1, 0, u" ");
  g.A_Dim(0, 0, 1, 1, 1, 1, 1, 0, u"");
  g.A_Dim(0, 0, 10, 0, 1, 1, 0, 1, u" 10m ");
  g.A_Dim(0, 0, 1e12, 0, 1, 1, 0, 1, u"");  // long enough to overflow an integer rounding

  ASSERT_EQ(g.EntDimN, 4);
  ExpectEntry(g, 0, kKindDim, 0);
  const TJwwEntDim& d = g.EntDim[0];
  EXPECT_EQ(d.txt.st, u"5");
  // The text part of a dimension has the kind number 2.
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x2, 3.0);
  EXPECT_EQ(d.lin.y2, 4.0);
  EXPECT_EQ(d.att.Col, 7);
  EXPECT_EQ(d.lin.att.Col, 7);
  EXPECT_EQ(d.txt.att.Col, 4) << "text part coloured by its style";
  EXPECT_EQ(d.txt.mw, 5.0);
  EXPECT_EQ(d.txt.x1, 1.0);
  // sqrt(2) = 1.41421356237... is rounded to ten decimals, which turns the final 3 and 7 into 4.
  EXPECT_EQ(g.EntDim[1].txt.st, u"1.4142135624");
  EXPECT_EQ(g.EntDim[2].txt.st, u" 10m ");
  // Rounding to ten decimals through an integer would need 1e12 * 1e10 = 1e22, far above the
  // 64-bit maximum of about 9.2e18.
  EXPECT_EQ(g.EntDim[3].txt.st, u"1000000000000");

  // Explicit attributes: all three records take at, except a styled text's colour.
  const TJwwEntAttr at = Attr(3, 4, 5, 6, 7, 8, 1);
  // Style 3 is still in force, so the text part takes the colour 4 from Mojisyu while the line and
  // the dimension take 6 from at.
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"x");
  const TJwwEntDim& e = g.EntDim[4];
  ExpectAttr(e.att, at);
  ExpectAttr(e.lin.att, at);
  ExpectAttr(e.txt.att, Attr(3, 4, 5, 4, 7, 8, 1));
  // With the free size the text takes at.Col, 6, and not the style's own colour 9.
  g.A_Mjs(0, 1, 1, 0, 9, 0);
  g.A_Dim(at, 0, 0, 1, 0, 0, 0, 1, 0, u"x");
  ExpectAttr(g.EntDim[5].txt.att, at);
}

TEST(Append, ExplicitAttributesReplaceTheWholeRecordAttributes) {
  TJGdata g;
  TJGdataProbe p(g);
  g.A_PCol(6, 0);
  g.A_SCol(77);
  p.IPNo() = 5;
  // The values differ from the running colour 1, point colour 6 and IPNo 5, so that any field
  // taken from the wrong source is noticed.
  const TJwwEntAttr at = Attr(1, 2, 3, 4, 5, 6, 16);
  g.A_Line(at, 0, 0, 1, 0);
  g.A_Ten(at, 0, 0);
  g.A_Mark(at, 0, 0, 1, 0, 1);
  g.A_Circle(at, 0, 0, 1);
  g.A_Arc(at, 0, 0, 1, 0, 1, 1, 0);
  g.A_Solid2(at, 0, 0, 1, 0);
  g.A_Solid3(at, 0, 0, 1, 0, 1, 1);
  g.A_Solid4(at, 0, 0, 1, 0, 1, 1, 0, 1);
  g.A_SolidC(at, 0, 0, 1, 1, 0, 0, 1, 0);
  g.A_SolidD(at, 0, 0, 1, 1, 0, 0, 1, 0);
  g.A_SolidO(at, 0, 0, 2, 1, 0, 0, 1, 1);
  g.A_SolidG(at, 0, 0, 2, 1, 0, 0, 1, 1);
  ASSERT_EQ(g.EntN, 12);
  ExpectAttr(g.EntLine[0].att, at);
  ExpectAttr(g.EntPnt[0].att, at);  // colour at.Col, not the point colour
  ExpectAttr(g.EntMark[0].att, at);
  ExpectAttr(g.EntCirc[0].att, at);
  ExpectAttr(g.EntArc[0].att, at);
  ExpectAttr(g.EntSld2[0].att, at);
  ExpectAttr(g.EntSld3[0].att, at);
  ExpectAttr(g.EntSld4[0].att, at);
  ExpectAttr(g.EntSldC[0].att, at);
  ExpectAttr(g.EntSldE[0].att, at);
  ExpectAttr(g.EntSldO[0].att, at);
  ExpectAttr(g.EntSldG[0].att, at);
  EXPECT_EQ(g.EntSld2[0].Color, 77) << "the solid colour value is not part of att";
  EXPECT_EQ(g.EntSldG[0].Color, 77);
  // The running attributes are untouched.
  EXPECT_EQ(p.IPNo(), 5);
  EXPECT_EQ(p.Col(), 1);
}

TEST(Append, ExplicitAttributesMayComeFromTheListThatGrows) {
  TJGdata g;
  g.A_Col(4, 0);
  g.A_Line(0, 0, 1, 0);
  // Differs from the running attributes, so a wrong copy cannot pass as a right one. Each line
  // takes its attributes from the line before, which carries an error on to the last.
  g.EntLine[0].att = Attr(1, 2, 3, 5, 6, 7, 8);
  // Each append below reallocates the list while `at` refers into it.
  for (int32_t i = 1; i < 2500; ++i) g.A_Line(g.EntLine[static_cast<size_t>(i) - 1].att, 0, i, 1, i);
  // With blocks of 1000, 2500 lines need three blocks. The list grows at i = 1000 and i = 2000,
  // when the argument refers to elements 999 and 1999; moving a vector's storage invalidates such
  // references, so the values must be copied out first.
  ASSERT_EQ(g.EntLineN, 2500);
  EXPECT_EQ(g.EntLine.size(), 3000u);
  ExpectAttr(g.EntLine[2499].att, Attr(1, 2, 3, 5, 6, 7, 8));

  // The free size lets the text part take at.Col. Under a numbered style its colour would come
  // from Mojisyu and the 9 would be lost.
  g.A_Mjs(0, 1, 1, 0, 3, 0);
  g.A_Dim(Attr(0, 0, 0, 9, 1, 0, 0), 0, 0, 1, 0, 0, 0, 1, 0, u"1");
  // The reference points inside a nested record this time, and the growth at i = 1000 must not
  // disturb it either.
  for (int32_t i = 1; i < 1200; ++i) g.A_Dim(g.EntDim[static_cast<size_t>(i) - 1].txt.att, 0, 0, 1, 0, 0, 0, 1, 0, u"1");
  EXPECT_EQ(g.EntDim[1199].txt.att.Col, 9);
}

TEST(Append, ListsGrowInBlocksOfAThousand) {
  TJGdata g;
  for (int32_t i = 0; i < 1000; ++i) g.A_Line(0, 0, 1, i);
  EXPECT_EQ(g.EntLine.size(), 1000u);
  EXPECT_EQ(g.EntNo.size(), 1000u);
  // The 1001st line needs a second block in both lists, and earlier entries must keep their
  // places.
  g.A_Line(0, 0, 2, 0);
  EXPECT_EQ(g.EntLine.size(), 2000u);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  ExpectEntry(g, 1000, kKindLine, 1000);
  EXPECT_EQ(g.EntLine[1000].x2, 2.0);
  // The order list is shared, so the circle gets entry 1001 there, but it is number 0 in its own
  // list, which starts with its own block.
  g.A_Circle(0, 0, 1);
  ExpectEntry(g, 1001, kKindCircle, 0);
  EXPECT_EQ(g.EntCirc.size(), 1000u);
}

}  // namespace
