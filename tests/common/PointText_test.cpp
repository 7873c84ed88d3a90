#include "common/PointText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

std::u16string Expected(double x, double y) { return FloatToText(x) + u" " + FloatToText(y); }

// The text written, and that nothing was written past the block Write may fill.
std::u16string Written(PointText& kept, double x, double y) {
  constexpr char kGuard = '#';
  char out[PointText::kBlock + 4];
  std::fill(std::begin(out), std::end(out), kGuard);
  const char* end = kept.Write(out, x, y);
  for (size_t i = PointText::kBlock; i < std::size(out); ++i) EXPECT_EQ(out[i], kGuard) << "written past the block";
  return std::u16string(static_cast<const char*>(out), end);
}

TEST(PointText, KeptTextServesOnlyTheSamePoint) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double longest = -1.2345678901234567e-300;
  // Pairs in the order written: repeats, points that differ in one number
  // or in the last bit only, the same digits with another point or sign,
  // signed zeros, the longest texts, NaN twice.
  const double points[][2] = {{1.5, 2},
                              {1.5, 2},
                              {1.5, 3},
                              {0.1 + 0.2, 3},
                              {0.3, 3},
                              {3, 0.3},
                              {-3, 0.03},
                              {-0.3, -0.03},
                              {0.0, -0.0},
                              {-0.0, 0.0},
                              {longest, longest},
                              {longest, longest},
                              {longest, std::nextafter(longest, 0.0)},
                              {nan, -inf},
                              {nan, -inf},
                              {1.5, 2}};
  PointText kept;
  for (const auto& p : points) EXPECT_EQ(Written(kept, p[0], p[1]), Expected(p[0], p[1])) << p[0] << " " << p[1];
}

TEST(PointText, NumbersWhoseLastDigitIsOneOffReadAsWrittenAlone) {
  // Each pair in turn through one kept text: the last of the 15 digits one up
  // or down, across a carry, to and from a dropped 0, in every form of text.
  const double pairs[][2] = {{123.456789012341, 123.456789012342}, {123.456789012342, 123.456789012341},
                             {123.456789012349, 123.45678901235},  {123.45678901235, 123.456789012349},
                             {123.456789012341, 123.45678901234},  {123.45678901234, 123.456789012341},
                             {123456789012341.0, 123456789012342.0}, {999999999999999.0, 999999999999998.0},
                             {0.123456789012341, 0.123456789012342}, {0.000123456789012342, 0.000123456789012341},
                             {1.23456789012345e-5, 1.23456789012346e-5}, {-4.56789012345671, -4.56789012345672},
                             {-4.56789012345672, 4.56789012345671},  {1.00000000000001, 1.0},
                             {1.0, 1.00000000000001},                {9.99999999999998, 9.99999999999999}};
  for (const auto& p : pairs) {
    PointText kept;
    for (const double v : {p[0], p[1], p[0]}) EXPECT_EQ(Written(kept, v, -v), Expected(v, -v)) << v;
  }
}

TEST(PointText, TheFirstPointIsWrittenWhateverItsBits) {
  // Every bit set: a NaN, and what nothing has been kept as yet.
  const double allOnes = std::bit_cast<double>(~uint64_t{0});
  for (const double x : {allOnes, 0.0, 1.5}) {
    PointText kept;
    EXPECT_EQ(Written(kept, x, allOnes), Expected(x, allOnes));
  }
}

TEST(PointText, ChainsOfRandomPointsReadAsWrittenAlone) {
  // A chain names each point twice in a row; every so often a point comes
  // back that is one bit off, as a corner computed from its other side.
  std::mt19937_64 random(729);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  // Numbers whose neighbours round to another 15-digit text, and whole
  // numbers (written without a point) with their neighbours.
  for (const double v : {0.1, 99999.99999999995, 999999999999999.0, 1e15, 100.0, -3.0, 0.015625, 4503599627370495.0}) {
    PointText kept;
    for (const double w : {v, std::nextafter(v, 0.0), v, std::nextafter(v, 1e300), std::nextafter(v, 1e300), v}) {
      ASSERT_EQ(Written(kept, w, -w), Expected(w, -w)) << w;
    }
  }
  PointText kept;
  double x = 0, y = 0;
  for (int i = 0; i < 20000; ++i) {
    if (i % 2 == 0) {
      x = coordinate(random);
      y = i % 6 == 0 ? std::round(coordinate(random)) : coordinate(random);
    } else if (i % 5 == 0) {
      x = std::nextafter(x, 1e300);
    } else if (i % 3 == 0) {
      // A last bit either way, across the 15 digits' rounding now and then.
      y = std::nextafter(y, i % 4 == 1 ? -1e300 : 1e300);
    }
    ASSERT_EQ(Written(kept, x, y), Expected(x, y)) << x << " " << y;
  }
}

}  // namespace
