// Curved references: arcs chained with lines through the rounding of the host's
// numbers, their offset copies and the joins between them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tool/CurveAngles.h"
#include "tool/Curves.h"

namespace {

// A number as the host writes it: 15 significant digits.
double Host15(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return std::strtod(text, nullptr);
}

TEST(CurveAngles, AgreeWithTheMathsLibraryAndAreExactAtQuarterTurns) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> angle(-720.0, 720.0);
  for (int i = 0; i < 20000; ++i) {
    const double deg = angle(random);
    const TRefPoint u = UnitAtDegrees(deg);
    // The reference reduced in degrees first, as the function does, and in long double.
    const long double radians = static_cast<long double>(Wrap180(deg)) * std::numbers::pi_v<long double> / 180;
    EXPECT_NEAR(u.x, static_cast<double>(std::cos(radians)), 3e-16) << deg;
    EXPECT_NEAR(u.y, static_cast<double>(std::sin(radians)), 3e-16) << deg;
    const double back = DegreesOf(u.x * 3.5, u.y * 3.5);
    EXPECT_NEAR(Wrap180(back - deg), 0.0, 1e-12) << deg;
  }
  for (const double deg : {0.0, 90.0, 180.0, 270.0, 360.0, -90.0, 450.0}) {
    const TRefPoint u = UnitAtDegrees(deg);
    EXPECT_EQ(std::fabs(u.x) + std::fabs(u.y), 1.0) << deg;
    EXPECT_EQ(DegreesOf(u.x, u.y), Wrap360(deg)) << deg;
  }
}

// A room of four lines and four quarter arcs at the corners, far from the
// origin, every number rounded to the host's 15 digits, the arcs' angles
// turned by a tilt: one closed chain of eight pieces, counter-clockwise.
TEST(CurveChains, RoundedRoomFarFromTheOriginClosesThroughTheRounding) {
  for (const double at : {0.0, 123456.789, 98765432.1}) {
    SCOPED_TRACE(at);
    const double x0 = at, y0 = at / 3, w = 4000.3, h = 3000.7, r = 600.11;
    const auto p = [&](double x, double y) { return TRefPoint{Host15(x), Host15(y)}; };
    std::vector<TChainLine> lines = {{p(x0 + r, y0), p(x0 + w - r, y0), 0},
                                     {p(x0 + w, y0 + h - r), p(x0 + w, y0 + r), 0},  // reversed
                                     {p(x0 + w - r, y0 + h), p(x0 + r, y0 + h), 0},
                                     {p(x0, y0 + r), p(x0, y0 + h - r), 0}};
    std::vector<TChainArc> arcs;
    const TRefPoint centres[4] = {{x0 + w - r, y0 + r}, {x0 + w - r, y0 + h - r}, {x0 + r, y0 + h - r}, {x0 + r, y0 + r}};
    for (int k = 0; k < 4; ++k) {
      const double tilt = 17.25 * (k + 1);
      const TRefPoint c = p(centres[k].x, centres[k].y);
      arcs.push_back({c, r, Host15(270.0 + 90.0 * k - tilt) + tilt, Host15(360.0 + 90.0 * k - tilt) + tilt, false});
    }
    std::vector<TChain> straight;
    std::vector<TCurveChain> curved;
    BuildCurveChains(lines, {arcs[2], arcs[0], arcs[3], arcs[1]}, straight, curved);
    EXPECT_TRUE(straight.empty());
    ASSERT_EQ(curved.size(), 1u);
    EXPECT_TRUE(curved[0].closed);
    ASSERT_EQ(curved[0].pieces.size(), 8u);
    for (const TCurvePiece& piece : curved[0].pieces) EXPECT_TRUE(!piece.arc || piece.ccw);
    // Inside at +10: arcs of r - 10, each joined tangentially with its lines.
    std::vector<TOffsetCurve> copy;
    OffsetCurveChain(curved[0], 10.0, copy);
    ASSERT_EQ(copy.size(), 8u);
    for (size_t i = 0; i < copy.size(); ++i) {
      if (copy[i].kind != TOffsetCurve::Kind::kArc) continue;
      EXPECT_EQ(copy[i].radius, r - 10.0);
      const TOffsetCurve& after = copy[(i + 1) % copy.size()];
      const TRefPoint end = UnitAtDegrees(copy[i].endDeg);
      EXPECT_NEAR(copy[i].centre.x + copy[i].radius * end.x, after.start.x, 1e-12 * std::max(1.0, at));
      EXPECT_NEAR(copy[i].centre.y + copy[i].radius * end.y, after.start.y, 1e-12 * std::max(1.0, at));
    }
  }
}

TEST(CurveChains, EndsApartBeyondTheToleranceStayApart) {
  const std::vector<TChainLine> lines = {{{0, 0}, {100, 0}, 0}};
  std::vector<TChain> straight;
  std::vector<TCurveChain> curved;
  // The arc starts 1e-8 beyond the line's end: two chains.
  BuildCurveChains(lines, {{{100, 100.00000001}, 100, 270, 360, false}}, straight, curved);
  EXPECT_EQ(straight.size(), 1u);
  EXPECT_EQ(curved.size(), 1u);
}

// Line, arc turning back (radius 6) and line: a row 10 to its inside has no
// copy of the arc, and the lines keep their unjoined ends; 5 to its outside,
// the arc of radius 11 joins both tangentially, end on end.
TEST(CurveOffsets, ArcSmallerThanTheDistanceHasNoCopy) {
  const std::vector<TChainLine> lines = {{{0, 0}, {100, 0}, 0}, {{100, 12}, {0, 12}, 0}};
  std::vector<TChain> straight;
  std::vector<TCurveChain> curved;
  BuildCurveChains(lines, {{{100, 6}, 6, 270, 90, false}}, straight, curved);
  ASSERT_EQ(curved.size(), 1u);
  std::vector<TOffsetCurve> inside, outside;
  OffsetCurveChain(curved[0], 10.0, inside);
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside[0].end.x, 100.0);
  EXPECT_EQ(inside[1].start.x, 100.0);
  OffsetCurveChain(curved[0], -5.0, outside);
  ASSERT_EQ(outside.size(), 3u);
  EXPECT_EQ(outside[1].radius, 11.0);
  EXPECT_EQ(outside[0].end.x, 100.0);
  EXPECT_EQ(outside[0].end.y, -5.0);
  EXPECT_EQ(outside[1].startDeg, 270.0);
  EXPECT_EQ(outside[1].endDeg, 90.0);
}

// Offset curves that do not meet leave both ends where their pieces left them.
TEST(CurveOffsets, CurvesThatDoNotMeetStayUnjoined) {
  // A quarter arc of radius 10, then a line turning right: 9 to the left the
  // arc's copy has radius 1 and the line's offset, 9 above the centre, misses it.
  TCurveChain chain;
  TCurvePiece arc;
  arc.arc = true;
  arc.centre = {0, 0};
  arc.radius = 10;
  arc.sweep = 90;
  arc.ccw = true;
  arc.from = {0, -10};
  arc.to = {10, 0};
  TCurvePiece line;
  line.from = {10, 0};
  line.to = {30, 0};
  chain.pieces = {arc, line};
  std::vector<TOffsetCurve> copy;
  OffsetCurveChain(chain, 9.0, copy);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].radius, 1.0);
  EXPECT_EQ(copy[1].start.x, 10.0);  // unjoined: where the line's offset starts
  EXPECT_EQ(copy[1].start.y, 9.0);
}

}  // namespace

namespace {

// An arc leaving the end of a line within 1e-10 (as a sine) of straight back
// along it: beyond the tangent tolerance, within the reversal's, so the ends
// stay where each piece's offset leaves them (joined, the line's copy would
// run on 31 units past the vertex to meet the arc's).
TEST(CurveOffsets, NearReversalIsNotJoined) {
  TCurvePiece line;
  line.from = {0, 0};
  line.to = {100, 0};
  const double e = 1e-10;
  const TRefPoint u{std::sin(e), std::cos(e)};  // the arc leaves along (-u.y, u.x)
  TCurvePiece arc;
  arc.arc = true;
  arc.radius = 50;
  arc.centre = {100 - 50 * u.x, -50 * u.y};
  arc.ccw = true;
  arc.sweep = 30;
  arc.from = line.to;
  const TRefPoint w = UnitAtDegrees(DegreesOf(u.x, u.y) + 30);
  arc.to = {arc.centre.x + 50 * w.x, arc.centre.y + 50 * w.y};
  TCurveChain chain;
  chain.pieces = {line, arc};
  std::vector<TOffsetCurve> copy;
  OffsetCurveChain(chain, -5.0, copy);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].end.x, 100.0);
  EXPECT_EQ(copy[0].end.y, -5.0);
  EXPECT_EQ(copy[1].radius, 55.0);
}

}  // namespace
