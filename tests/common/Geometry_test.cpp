#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

#include "common/Geometry.h"
#include "support/ReferenceOffsetChain.h"

namespace {

constexpr double kFullTurn = 6.28318530717958;
constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(LineAngle, MeasuresCounterClockwiseBelowTheShortFullTurn) {
  struct Case {
    double dx, dy, angle;
  } const cases[] = {
      {1, 0, 0},
      {0, 1, kPi / 2},
      {-1, 0, kPi},
      {0, -1, kFullTurn - kPi / 2},
      {1, 1, kPi / 4},
      {-1, -1, kFullTurn - 3 * kPi / 4},
      {0, 0, 0},
      {1e-15, -1e-15, 0},      // both below 1e-14: a zero vector
      {1e-14, 0, 0},           // not a zero vector, but at angle 0
      {0, 1e-15, 0},           // the zero-vector rule, not atan2's pi/2
      {0, 1e-13, kPi / 2},
      {1, -1e-11, 0},          // within 1e-10 of zero
      {1, -1e-9, kFullTurn - 1e-9},
      {-1, -0.0, kFullTurn - kPi},  // -pi: the short full turn gives 3.14159265358979
  };
  for (const auto& c : cases) EXPECT_EQ(LineAngle(c.dx, c.dy), c.angle) << c.dx << ", " << c.dy;
  EXPECT_NE(LineAngle(-1, -0.0), kPi);
}

// The fast decision must be LineAngle's own, at the edges of its shortcuts
// (the zero vector, the band of slopes around 1e-10, signs, non-finite input)
// and across slopes of every size.
TEST(IsZeroAngle, DecidesAsLineAngle) {
  const double inf = std::numeric_limits<double>::infinity();
  const double big = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double xs[] = {0.0, -0.0, tiny, 1e-300, 0.99e-14, 1e-14, 1.01e-14, 1e-13, 1, 3, 1e10, 1e300, big, inf, kNaN};
  const double slopes[] = {0, 1e-12, 0.49e-10, 0.5e-10, 0.99e-10, 1e-10, 1.0000000001e-10, 1.01e-10, 1.99e-10,
                           2e-10, 1e-9, 1, 1e20};
  const auto check = [](double dx, double dy) {
    EXPECT_EQ(IsZeroAngle(dx, dy), LineAngle(dx, dy) == 0.0) << dx << ", " << dy;
  };
  for (const double x : xs) {
    for (const double sx : {1.0, -1.0}) {
      for (const double y : xs) {
        for (const double sy : {1.0, -1.0}) check(sx * x, sy * y);
      }
      for (const double slope : slopes) {
        for (const double sy : {1.0, -1.0}) {
          check(sx * x, sy * slope * x);
          check(sx * x, std::nextafter(sy * slope * x, 0.0));
          check(sx * x, std::nextafter(sy * slope * x, sy * inf));
        }
      }
    }
  }
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> exponent(-14.0, 2.0);
  std::uniform_real_distribution<double> magnitude(-16.0, 16.0);
  for (int i = 0; i < 200000; ++i) {
    const double dx = std::pow(10.0, magnitude(random)) * (i % 7 == 0 ? -1 : 1);
    const double dy = dx * std::pow(10.0, exponent(random)) * (i % 2 == 0 ? -1 : 1);
    check(dx, dy);
  }
}

// atan(dy / dx) rounded to a Double, for 0 < dy / dx < 2e-10: the quotient q
// and its remainder make t = dy / dx in two Doubles, and atan(t) = t - t³/3
// to far below a unit in the last place. Exact where a runtime's atan2 can be
// a unit off (Windows' is, next to 1e-10).
double RoundedSmallAtan(double dy, double dx) {
  const auto split = [](double a, double& high, double& low) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    high = c - (c - a);
    low = a - high;
  };
  const double q = dy / dx;
  double qh, ql, xh, xl;
  split(q, qh, ql);
  split(dx, xh, xl);
  const double p = q * dx;
  const double e = ((qh * xh - p) + qh * xl + ql * xh) + ql * xl;  // q dx = p + e exactly
  const double remainder = (dy - p) - e;                            // dy - q dx
  return q + (remainder / dx - q * q * q / 3.0);
}

// Within the band the decision is the rounded arc tangent's: quotients a few
// units in the last place either side of 1e-10.
TEST(IsZeroAngle, DecidesAsTheRoundedArcTangentNextTo1e10) {
  std::mt19937_64 random(10);
  std::uniform_real_distribution<double> magnitude(-13.0, 16.0);  // above the zero vector's 1e-14
  // dy / dx rounds up to the Double next to 1e-10, but lies less than 3e-30
  // above the midpoint: atan rounds down to 1e-10.
  EXPECT_TRUE(IsZeroAngle(0.0033203200535655377, 3.3203200535655381e-13));
  EXPECT_TRUE(IsZeroAngle(0x1p+1000 * 0.0033203200535655377, 0x1p+1000 * 3.3203200535655381e-13));
  for (int i = 0; i < 200000; ++i) {
    const double dx = std::pow(10.0, magnitude(random));
    double dy = dx * 1e-10;
    for (int k = i % 9 - 4; k != 0; k += k < 0 ? 1 : -1) dy = std::nextafter(dy, k < 0 ? 0.0 : 1.0);
    const bool zero = RoundedSmallAtan(dy, dx) <= 1e-10;
    EXPECT_EQ(IsZeroAngle(dx, dy), zero) << dx << ", " << dy;
    EXPECT_EQ(IsZeroAngle(dx, -dy), zero) << dx << ", " << -dy;
  }
}

TEST(Geometry, PointDistanceAndIsNearlyEqual) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(3, 4, 0, 0), 5.0);
  EXPECT_EQ(PointDistance(-1, -1, -1, -1), 0.0);

  EXPECT_TRUE(IsNearlyEqual(0, 5e-11));
  EXPECT_TRUE(IsNearlyEqual(3, 3));
  EXPECT_TRUE(IsNearlyEqual(-1e-10, 0));
  EXPECT_FALSE(IsNearlyEqual(0, 2e-10));
  EXPECT_FALSE(IsNearlyEqual(kNaN, kNaN));
  EXPECT_FALSE(IsNearlyEqual(kNaN, 0));
  EXPECT_FALSE(IsNearlyEqual(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()));
}

// Bit for bit, so that the signs of zeros count too; any NaN stands for any
// other (the library may quiet a signalling one).
uint64_t BitsOf(double v) {
  return std::isnan(v) ? ~uint64_t{0} : std::bit_cast<uint64_t>(v);
}

TEST(TruncToWholeAndFloorToWhole, GiveTheMathsLibrarysBitsForEveryDouble) {
  const double edges[] = {0.0,     -0.0,    0.5,      -0.5,          1.0,    -1.0,   std::nextafter(1.0, 0.0),
                          -std::nextafter(1.0, 0.0), 1.5, -1.5, 2.5, -2.5, 0x1p52 - 0.5, -(0x1p52 - 0.5),
                          0x1p52,  -0x1p52, 0x1p52 + 1, 0x1p53, -0x1p63, 0x1p63, 1e300, -1e300,
                          std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), kNaN,
                          -kNaN};
  for (const double v : edges) {
    EXPECT_EQ(BitsOf(TruncToWhole(v)), BitsOf(std::trunc(v))) << v;
    EXPECT_EQ(BitsOf(FloorToWhole(v)), BitsOf(std::floor(v))) << v;
  }
  // Random bit patterns cover every exponent; most of the finite ones lie far
  // from 1, so a third are drawn around the integers where the two differ.
  std::mt19937_64 random(729);
  std::uniform_real_distribution<double> nearWhole(-1e6, 1e6);
  for (int i = 0; i < 300000; ++i) {
    const double v = i % 3 == 0 ? nearWhole(random) : std::bit_cast<double>(random());
    ASSERT_EQ(BitsOf(TruncToWhole(v)), BitsOf(std::trunc(v))) << v;
    ASSERT_EQ(BitsOf(FloorToWhole(v)), BitsOf(std::floor(v))) << v;
  }
}

TEST(RoundDecimal, CutsTheMagnitudeByMode) {
  struct Case {
    double x;
    int32_t digits, mode;
    double result;
  } const cases[] = {
      {0.125, 1, 0, 0.1},
      {0.125, 1, 1, 0.2},
      {0.125, 1, 2, 0.1},
      {-0.125, 1, 1, -0.2},
      {-0.125, 1, 0, -0.1},
      {-0.15, 1, 7, -0.2},
      {2.25, 0, 1, 3},
      {2.6, 15, 2, 3},   // above 14 places the factor stays 1
      {2.6, -2, 0, 2},   // likewise below 1
      {1.23456789, 3, 2, 1.235},
      {1.23456789, 3, 0, 1.234},
      {1.2301, 2, 1, 1.23},  // a fraction below 0.1 of the last place stays down
      {1.231, 2, 1, 1.24},
      {0.12345678901234567, 14, 0, 0.12345678901234},
      {0.0, 3, 1, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundDecimal(c.x, c.digits, c.mode), c.result) << c.x << " " << c.digits << " " << c.mode;
  }
}

TEST(SegmentIntersection, IntersectsTheLinesAndTellsWhetherBothSegmentsHoldThePoint) {
  struct Case {
    const char* name;
    double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
    int32_t result;
    double x, y;  // for results 1 and 2
  } const cases[] = {
      {"crossing diagonals", 0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},
      {"B vertical inside A", 0, 10, 100, 10, 90, 0, 90, 100, 1, 90, 10},
      {"B vertical beyond A's end", 0, 10, 100, 10, 110, 0, 110, -100, 2, 110, 10},
      {"A vertical, y outside A", 3, -5, 3, 5, 0, 0, 10, 20, 2, 3, 6},
      {"A vertical inside B", 3, -5, 3, 50, 0, 0, 10, 20, 1, 3, 6},
      {"meeting at A's end, outside B", 0, 0, 10, 10, 20, 0, 30, -10, 2, 10, 10},
      {"A a point counts as vertical", 5, 5, 5, 5, 0, 0, 10, 10, 1, 5, 5},
      {"B a point counts as vertical", 0, 0, 10, 10, 7, 2, 7, 2, 2, 7, 7},
      {"tolerance of 1e-8 past A's end", 0, 0, 10, 0, 10.000000005, -1, 10.000000005, 1, 1, 10.000000005, 0},
      {"beyond the tolerance", 0, 0, 10, 0, 10.00000002, -1, 10.00000002, 1, 2, 10.00000002, 0},
      // x extents snap to zero in (-1.5e-8, 0.5e-8): the band is not symmetric.
      {"A's extent -1e-8 snaps to vertical", 0, 0, 1e-8, 10, -1, 5, 1, 5, 1, 0, 5},
      {"A's extent +1e-8 stays steep", 0, 0, -1e-8, 10, -1, 5, 1, 5, 1, -5e-9, 5},
  };
  for (const auto& c : cases) {
    double x = -7, y = -7;
    const int32_t result = SegmentIntersection(x, y, c.ax1, c.ay1, c.ax2, c.ay2, c.bx1, c.by1, c.bx2, c.by2);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_NEAR(x, c.x, 1e-12) << c.name;
    EXPECT_NEAR(y, c.y, 1e-9) << c.name;
  }
}

TEST(SegmentIntersection, ParallelLinesLeaveTheOutputsAlone) {
  struct Case {
    const char* name;
    double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
  } const cases[] = {
      {"two horizontals", 0, 0, 10, 0, 0, 5, 10, 5},
      {"two verticals", 1, 0, 1, 10, 4, 0, 4, 10},
      {"the same line", 0, 0, 10, 10, 2, 2, 8, 8},
      {"two points", 1, 1, 1, 1, 2, 2, 2, 2},
      // Slopes 0 and d: sA - sB = -d snaps to zero for -d in (-1.5e-8, 0.5e-8).
      {"slope difference -1e-8", 0, 0, 1, 0, 0, 5, 100, 5 + 100 * 1e-8},
      {"slope difference -1.4e-8", 0, 0, 1, 0, 0, 5, 100, 5 + 100 * 1.4e-8},
      {"slope difference +0.4e-8", 0, 0, 1, 0, 0, 5, 100, 5 - 100 * 0.4e-8},
  };
  for (const auto& c : cases) {
    double x = -7, y = 13;
    EXPECT_EQ(SegmentIntersection(x, y, c.ax1, c.ay1, c.ax2, c.ay2, c.bx1, c.by1, c.bx2, c.by2), 0) << c.name;
    EXPECT_EQ(x, -7) << c.name;
    EXPECT_EQ(y, 13) << c.name;
  }
  // Just outside the band the lines are not parallel any more.
  double x = 0, y = 0;
  EXPECT_EQ(SegmentIntersection(x, y, 0, 0, 1, 0, 0, 5, 100, 5 - 100 * 0.6e-8), 2);
  EXPECT_EQ(SegmentIntersection(x, y, 0, 0, 1, 0, 0, 5, 100, 5 + 100 * 1.6e-8), 2);
}

TEST(SegmentIntersection, NotANumberGivesOutside) {
  double x = 0, y = 0;
  EXPECT_EQ(SegmentIntersection(x, y, kNaN, 0, 10, 10, 0, 10, 10, 0), 2);
  EXPECT_EQ(SegmentIntersection(x, y, 0, 0, 10, 10, 0, kNaN, 10, 0), 2);
}

// The snap decided by comparison is the snap computed with trunc, ulp by ulp
// across both edges of the band, around zero and around ±2e-8 (from where it is
// decided without dividing), and at the ends of the range.
TEST(SnapsToZero, DecidesAsTheTruncatingSnap) {
  const auto snapped = [](double v) { return std::trunc(v / 1e-8 + 0.5) * 1e-8 == 0.0; };
  const double inf = std::numeric_limits<double>::infinity();
  for (double edge : {0.5e-8, -1.5e-8, 0.0, 2e-8, -2e-8}) {
    double up = edge;
    double down = edge;
    for (int i = 0; i < 20000; ++i, up = std::nextafter(up, inf), down = std::nextafter(down, -inf)) {
      ASSERT_EQ(SnapsToZero(up), snapped(up)) << up;
      ASSERT_EQ(SnapsToZero(down), snapped(down)) << down;
    }
  }
  for (double v : {kNaN, inf, -inf, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::denorm_min(), 1.0, -1.0}) {
    EXPECT_EQ(SnapsToZero(v), snapped(v)) << v;
  }
}

// The intersection of lines made once in slope form gives the digits that the
// intersection from the four points always gave, on random lines that are
// nearly vertical, nearly parallel or neither, with the odd point repeated.
TEST(SegmentIntersection, SlopeFormGivesTheReferenceDigits) {
  std::mt19937_64 random(2026);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  const auto tiny = [&] { return (uniform(0, 1) < 0.5 ? -1 : 1) * std::pow(10.0, uniform(-12, -6)); };
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (int i = 0; i < 200000; ++i) {
    double c[8];
    for (double& v : c) v = uniform(-1000, 1000);
    switch (i % 5) {
      case 0: c[2] = c[0] + tiny(); break;                                     // A nearly vertical
      case 1: c[6] = c[4] + tiny(); break;                                     // B nearly vertical
      case 2: c[7] = c[5] + (c[3] - c[1]) / (c[2] - c[0]) * (c[6] - c[4]) * (1 + tiny()); break;  // parallel
      case 3: c[6] = c[4], c[7] = c[5]; break;                                 // B a point
      default: break;
    }
    double x = -7, y = 13, rx = -7, ry = 13;
    const int32_t result = SegmentIntersection(x, y, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    const int32_t reference =
        testsupport::reference::SegmentIntersection(rx, ry, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    ASSERT_EQ(result, reference) << i;
    ASSERT_TRUE(same(x, rx) && same(y, ry)) << i << ": " << x << ", " << y << " against " << rx << ", " << ry;
  }
}

}  // namespace
