/*
 * Pins the exact text lines that the drawing commands of TJGdata put into its output buffer, and
 * the inputs for which they put nothing there. A table row holds a lambda that calls the commands;
 * the row gets its own TJGdata, and the lines are read back through TJGdataProbe and compared as a
 * whole. Many rows sit around a tolerance of 1e-10, which decides whether a length, radius, scale
 * or direction counts as zero. Pending segments, the four-corner solid and the attribute tracking
 * are also tested on objects built outside that table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/JwwProbe.h"

namespace {

using Lines = std::vector<std::u16string>;

// An empty expected list is a real expectation: the commands must refuse the input and write no
// line at all.
struct EntityCase {
  const char* name;
  std::function<void(TJGdata&)> commands;
  Lines expected;
};

// Calls S_Init before the commands and compares the whole buffer, so S_Init itself must add no
// line or the rows expecting {} would fail. The trace adds the row's name to a failure, which is
// otherwise reported at the same place for all rows.
void ExpectEntities(const std::vector<EntityCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    jg.S_Init();
    c.commands(jg);
    EXPECT_EQ(TJGdataProbe(jg).Lines(), c.expected);
  }
}

// A line is dropped when both axes differ by less than 1e-10: (5e-11, 5e-11) goes, while (5e-11,
// 1) and a difference of exactly 1e-10 stay. Numbers have at most 15 significant digits and an
// unpadded exponent, as in 1E-5.
TEST(EntityCommands, LinesAndTheirDegenerateCases) {
  ExpectEntities({
      {"plain numbers, no keyword", [](TJGdata& g) { g.S_Line(1.5, 2, 3, -4); }, {u"1.5 2 3 -4"}},
      {"15 significant digits", [](TJGdata& g) { g.S_Line(1.0 / 3.0, 0, 1e-5, 1234567890123456.0); },
       {u"0.333333333333333 0 1E-5 1.23456789012346E15"}},
      {"zero length", [](TJGdata& g) { g.S_Line(0, 0, 0, 0); }, {}},
      {"just above the tolerance", [](TJGdata& g) { g.S_Line(0, 0, 0, 1e-9); }, {u"0 0 0 1E-9"}},
      {"within the tolerance on both axes", [](TJGdata& g) { g.S_Line(0, 0, 5e-11, 5e-11); }, {}},
      {"within on one axis only", [](TJGdata& g) { g.S_Line(0, 0, 5e-11, 1); }, {u"0 0 5E-11 1"}},
      {"exactly the tolerance apart is not a point", [](TJGdata& g) { g.S_Line(0, 0, -1e-10, 0); },
       {u"0 0 -1E-10 0"}},
      {"a polyline built line by line",
       [](TJGdata& g) { g.S_PLineStart(); g.S_Line(0, 0, 1, 0); g.S_Line(1, 0, 1, 1); g.S_PLineEnd(); },
       {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"}},
      {"a chain: each line starts where the last ended, or a bit off, or elsewhere",
       [](TJGdata& g) {
         g.S_Line(0, 0, 1.0 / 3.0, 2.0 / 3.0);
         // 0.1 + 0.2 is 0.30000000000000004 as a double but becomes 0.3 at 15 digits. The next
         // line starts at the double 0.3, so the two print alike although they are not equal.
         g.S_Line(1.0 / 3.0, 2.0 / 3.0, 0.1 + 0.2, -1);
         g.S_Line(0.3, -1, -0.0, 5);
         // 0.0 compares equal to the -0.0 that ended the line before, though their sign bits
         // differ; both have to print as 0.
         g.S_Line(0.0, 5, 5, 5);
         // Zero length writes nothing, and the line after it must still start with 5 5.
         g.S_Line(5, 5, 5, 5);
         g.S_Line(5, 5, 6, 6);
         // Starts at the first line's end instead of the last one's, so 6 6 must not be carried
         // over as its start.
         g.S_Line(1.0 / 3.0, 2.0 / 3.0, 6, 6);
       },
       {u"0 0 0.333333333333333 0.666666666666667", u"0.333333333333333 0.666666666666667 0.3 -1",
        u"0.3 -1 0 5", u"0 5 5 5", u"5 5 6 6", u"0.333333333333333 0.666666666666667 6 6"}},
  });
}

// S_PLineSet collects segments and S_PLine writes them. The brackets pl and # depend on the number
// pending, counted before zero-length segments are dropped: one segment gives a bare line or
// nothing, two give both brackets even when no line is left between them.
TEST(EntityCommands, PendingPolyline) {
  ExpectEntities({
      {"nothing pending", [](TJGdata& g) { g.S_PLine(); }, {}},
      {"one segment is a plain line", [](TJGdata& g) { g.S_PLineSet(0, 0, 10, 0); g.S_PLine(); }, {u"0 0 10 0"}},
      {"one zero-length segment is nothing", [](TJGdata& g) { g.S_PLineSet(3, 3, 3, 3); g.S_PLine(); }, {}},
      {"two segments, in order",
       [](TJGdata& g) { g.S_PLineSet(0, 0, 10, 0); g.S_PLineSet(10, 0, 10, 5); g.S_PLine(); },
       {u"pl", u"0 0 10 0", u"10 0 10 5", u"#"}},
      {"two zero-length segments keep the brackets",
       [](TJGdata& g) { g.S_PLineSet(1, 1, 1, 1); g.S_PLineSet(2, 2, 2, 2); g.S_PLine(); },
       {u"pl", u"#"}},
      {"written twice without a reset",
       [](TJGdata& g) { g.S_PLineSet(0, 0, 1, 1); g.S_PLine(); g.S_PLine(); },
       {u"0 0 1 1", u"0 0 1 1"}},
      {"a reset forgets the segments",
       [](TJGdata& g) {
         g.S_PLineSet(0, 0, 1, 1);
         g.S_PLineSet(1, 1, 2, 2);
         g.S_PLineReset();
         g.S_PLine();
         // After the reset this is the only pending segment, so it comes out without brackets; had
         // the earlier two been kept, three lines would stand between pl and #.
         g.S_PLineSet(5, 5, 6, 6);
         g.S_PLine();
       },
       {u"5 5 6 6"}},
  });

  // No S_Init here: a newly built object can already collect and write segments.
  TJGdata jg;
  for (int32_t i = 1; i <= 3; ++i) {
    jg.S_PLineSet(i, 0, i + 1, 0);
    EXPECT_EQ(jg.t_PLineN, i);
    EXPECT_EQ(jg.t_PLine.size(), static_cast<size_t>(i)) << "grows by exactly one element";
  }
  // The list counts from zero, so index 2 is the third segment, set with i = 3.
  EXPECT_EQ(jg.t_PLine[2].x1, 3.0);
  jg.S_PLine();
  EXPECT_EQ(jg.t_PLineN, 3) << "writing keeps the pending segments";
  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
}

// The kept codes -7 and 11 are the ends of the accepted range; their neighbours -8 and 12 turn
// into -3. A scale of -1e-10 counts as zero, so here the limit itself is inside the tolerance,
// unlike for the ends of a line.
TEST(EntityCommands, PointsAndMarks) {
  ExpectEntities({
      {"point", [](TJGdata& g) { g.S_Ten(1.25, -3); }, {u"pt 1.25 -3"}},
      {"point at the origin", [](TJGdata& g) { g.S_Ten(0, 0); }, {u"pt 0 0"}},
      {"mark", [](TJGdata& g) { g.S_Mark(1, 2, 0.5, 45, 3); }, {u"pt 1 2 0.5 45 3"}},
      {"codes at both ends stay", [](TJGdata& g) { g.S_Mark(0, 0, 1, 0, -7); g.S_Mark(0, 0, 1, 0, 11); },
       {u"pt 0 0 1 0 -7", u"pt 0 0 1 0 11"}},
      {"unknown codes become -3", [](TJGdata& g) { g.S_Mark(0, 0, 1, 0, 12); g.S_Mark(0, 0, 1, 0, -8); },
       {u"pt 0 0 1 0 -3", u"pt 0 0 1 0 -3"}},
      {"a zero scale becomes 1", [](TJGdata& g) { g.S_Mark(0, 0, 0, 90, 1); g.S_Mark(0, 0, -1e-10, 90, 1); },
       {u"pt 0 0 1 90 1", u"pt 0 0 1 90 1"}},
      {"a negative scale stays", [](TJGdata& g) { g.S_Mark(0, 0, -2, 90, 1); }, {u"pt 0 0 -2 90 1"}},
  });
}

// A radius has to be above 1e-10. Comparisons with NaN are false, so the check must ask whether
// the radius is large enough; asking whether it is too small would let NaN through. The flat ratio
// goes by magnitude: -1 is accepted, 1e-11 is not.
TEST(EntityCommands, CirclesAndArcs) {
  ExpectEntities({
      {"circle", [](TJGdata& g) { g.S_Circle(1, 2, 3.5); }, {u"ci 1 2 3.5"}},
      {"zero, tiny and negative radius", [](TJGdata& g) { g.S_Circle(1, 2, 0); g.S_Circle(1, 2, 1e-10); g.S_Circle(1, 2, -1); },
       {}},
      {"not-a-number radius", [](TJGdata& g) { g.S_Circle(1, 2, std::numeric_limits<double>::quiet_NaN()); }, {}},
      {"arc, angles as passed", [](TJGdata& g) { g.S_Arc(0, 0, 1, 0.5, 3.14159265358979, -1, 0); },
       {u"ci 0 0 1 0.5 3.14159265358979 -1 0"}},
      {"arc with a flat ratio of 0", [](TJGdata& g) { g.S_Arc(0, 0, 1, 0, 90, 0, 0); g.S_Arc(0, 0, 1, 0, 90, 1e-11, 0); }, {}},
      {"arc with no radius", [](TJGdata& g) { g.S_Arc(0, 0, 0, 0, 90, 1, 0); }, {}},
  });
}

TEST(EntityCommands, Texts) {
  ExpectEntities({
      {"keywords by kind",
       [](TJGdata& g) {
         // Runs past both ends of the keyword table: 1 to 9 have keywords of their own, from cv to
         // c2, and the other five numbers fall back to ch, which makes 14 lines.
         for (int32_t no = -1; no <= 12; ++no) g.S_Text(no, 0, 0, 1, 0, u"a");
       },
       {u"ch 0 0 1 0 \"a", u"ch 0 0 1 0 \"a", u"cv 0 0 1 0 \"a", u"cs 0 0 1 0 \"a", u"cr 0 0 1 0 \"a",
        u"co 0 0 1 0 \"a", u"cp 0 0 1 0 \"a", u"ct 0 0 1 0 \"a", u"ck 0 0 1 0 \"a", u"cz 0 0 1 0 \"a",
        u"c2 0 0 1 0 \"a", u"ch 0 0 1 0 \"a", u"ch 0 0 1 0 \"a", u"ch 0 0 1 0 \"a"}},
      {"the text as given: spaces, quotes, no closing quote",
       [](TJGdata& g) { g.S_Text(0, 10.5, -2, 0, 1, u" 壁 \"A\"  "); },
       {u"ch 10.5 -2 0 1 \" 壁 \"A\"  "}},
      {"blank texts: half-width, full-width and control spaces",
       [](TJGdata& g) { g.S_Text(0, 0, 0, 1, 0, u""); g.S_Text(0, 0, 0, 1, 0, u" \u3000 \t"); },
       {}},
      {"no direction", [](TJGdata& g) { g.S_Text(0, 5, 5, 0, 0, u"a"); g.S_Text(0, 5, 5, 1e-10, -1e-10, u"a"); }, {}},
      {"direction on one axis is enough", [](TJGdata& g) { g.S_Text(0, 5, 5, 0, 1, u"a"); g.S_Text(0, 5, 5, 2e-10, 0, u"b"); },
       {u"ch 5 5 0 1 \"a", u"ch 5 5 2E-10 0 \"b"}},
  });
}

// A dimension is written as three lines or not at all. For the 3-4 line a blank text becomes
// sqrt(9 + 16) = 5; for (1, 1) the length 1.41421356237... is rounded up to 1.4142135624, not cut
// off.
TEST(EntityCommands, Dimensions) {
  ExpectEntities({
      {"the given text", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 0, 1, 3, 4, u"5.00"); },
       {u"msg", u"0 0 3 4", u"cs 0 1 3 4 \"5.00"}},
      {"a blank text becomes the measured length", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 0, 1, 3, 4, u" \u3000"); },
       {u"msg", u"0 0 3 4", u"cs 0 1 3 4 \"5"}},
      {"the length is brought to a multiple of 1e-10",
       [](TJGdata& g) { g.S_Dim(0, 0, 0.1, 0.2, 0, 0, 1, 0, u""); g.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, u""); },
       {u"msg", u"0 0 0.1 0.2", u"cs 0 0 1 0 \"0.2236067977", u"msg", u"0 0 1 1", u"cs 0 0 1 0 \"1.4142135624"}},
      {"a zero measure line", [](TJGdata& g) { g.S_Dim(2, 2, 2, 2 + 5e-11, 0, 0, 1, 0, u"x"); }, {}},
      {"a text without direction", [](TJGdata& g) { g.S_Dim(0, 0, 3, 4, 0, 0, 0, 1e-11, u"x"); }, {}},
  });
}

TEST(EntityCommands, Solids) {
  ExpectEntities({
      {"two corners", [](TJGdata& g) { g.S_Solid2(0, 0, 1, 1); g.S_Solid2(1, 1, 1, 1); }, {u"sl 0 0 1 1"}},
      {"three corners", [](TJGdata& g) { g.S_Solid3(0, 0, 1, 0, 0, 1); }, {u"sl 0 0 1 0 0 1"}},
      {"three corners, any pair coinciding",
       [](TJGdata& g) { g.S_Solid3(0, 0, 0, 0, 0, 1); g.S_Solid3(0, 0, 1, 0, 1, 0); g.S_Solid3(0, 1, 1, 0, 0, 1); },
       {}},
      {"circular solid codes",
       [](TJGdata& g) {
         // The accepted codes form no range: 1 and 99 lie between accepted ones and write nothing,
         // so six calls give four lines.
         for (int32_t cod : {0, 5, 100, -1, 1, 99}) g.S_SolidC(1, 2, 3, 1, 0, 0, 360, cod);
       },
       {u"sc 1 2 3 1 0 0 360 0", u"sc 1 2 3 1 0 0 360 5", u"sc 1 2 3 1 0 0 360 100", u"sc 1 2 3 1 0 0 360 -1"}},
      {"circular solid without radius or flat ratio",
       [](TJGdata& g) { g.S_SolidC(1, 2, 0, 1, 0, 0, 360, 0); g.S_SolidC(1, 2, 3, 0, 0, 0, 360, 0); },
       {}},
      {"circle-edge solid codes",
       [](TJGdata& g) {
         // Codes 5 and -1, which S_SolidC accepts, write nothing here.
         for (int32_t cod : {0, 100, 5, -1}) g.S_SolidD(1, 2, 3, 0.5, 10, 20, 30, cod);
       },
       {u"se 1 2 3 0.5 10 20 30 0", u"se 1 2 3 0.5 10 20 30 100"}},
      {"circle-edge solid without radius", [](TJGdata& g) { g.S_SolidD(1, 2, -3, 0.5, 10, 20, 30, 0); }, {}},
      {"rings",
       [](TJGdata& g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 2); g.S_SolidG(0, 0, 5, -1, 0, 0, 360, 4.5); },
       {u"so 0 0 5 1 0 0 360 2", u"sg 0 0 5 -1 0 0 360 4.5"}},
      {"rings without width, inner radius or flat ratio",
       [](TJGdata& g) {
         // The inner radius, the last argument, must be above 0 and below the outer radius 5. 5 -
         // 5e-11 is within the tolerance of 5 and leaves no ring.
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 5e-11);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 0);
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 6);
         g.S_SolidO(0, 0, 5, 0, 0, 0, 360, 2);
         g.S_SolidG(0, 0, 5, 1, 0, 0, 360, 5);
         g.S_SolidG(0, 0, 5, 1, 0, 0, 360, -1);
         g.S_SolidG(0, 0, 0, 1, 0, 0, 360, 0);
       },
       {}},
  });
}

// Two neighbouring corners that coincide reduce the solid to a triangle; two opposite ones leave
// nothing.
TEST(EntityCommands, QuadrilateralSolidDecisionTable) {
  // Corners: 1 (0,0), 2 (4,0), 3 (4,3), 4 (0,3); a case moves one corner onto another.
  struct Case {
    const char* name;
    // Index 0 holds corner 1, so the corner numbers in the row names are one higher than the
    // indexes.
    double x[4], y[4];
    Lines expected;
  };
  // In the last row 1 equals 2, which leaves corners 1, 3 and 4; as 3 also equals 4, no triangle
  // remains.
  const Case cases[] = {
      {"none coincide", {0, 4, 4, 0}, {0, 0, 3, 3}, {u"sl 0 0 4 0 4 3 0 3"}},
      {"1 and 2: corners 1, 3, 4", {0, 0, 4, 0}, {0, 0, 3, 3}, {u"sl 0 0 4 3 0 3"}},
      {"1 and 3: nothing", {0, 4, 0, 0}, {0, 0, 0, 3}, {}},
      {"1 and 4: corners 1, 2, 3", {0, 4, 4, 0}, {0, 0, 3, 0}, {u"sl 0 0 4 0 4 3"}},
      {"2 and 3: corners 1, 2, 4", {0, 4, 4, 0}, {0, 0, 0, 3}, {u"sl 0 0 4 0 0 3"}},
      {"2 and 4: nothing", {0, 4, 4, 4}, {0, 0, 3, 0}, {}},
      {"3 and 4: corners 1, 2, 3", {0, 4, 4, 4}, {0, 0, 3, 3}, {u"sl 0 0 4 0 4 3"}},
      {"three coinciding corners", {0, 0, 0, 4}, {0, 0, 0, 3}, {}},
      {"1 and 2 win over 3 and 4", {0, 0, 4, 4}, {0, 0, 3, 3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    jg.S_Solid4(c.x[0], c.y[0], c.x[1], c.y[1], c.x[2], c.y[2], c.x[3], c.y[3]);
    EXPECT_EQ(TJGdataProbe(jg).Lines(), c.expected);
  }
}

TEST(EntityCommands, SendNoAttributesAndLeaveTheTrackingAlone) {
  TJGdata jg;
  jg.S_Init();
  TJGdataProbe p(jg);
  jg.S_Line(0, 0, 1, 1);
  jg.S_Text(1, 0, 0, 1, 0, u"x");
  jg.S_SolidC(0, 0, 1, 1, 0, 0, 360, 0);
  EXPECT_TRUE(p.FlgCol());
  EXPECT_TRUE(p.FlgSCol());
  EXPECT_EQ(p.Col(), 1);
  // Col() is already 1, yet lc1 must be written: while the flag is set, an equal colour does not
  // hold S_Col back.
  jg.S_Col(1, 0);
  EXPECT_EQ(p.Lines().back(), u"lc1");
}

}  // namespace
