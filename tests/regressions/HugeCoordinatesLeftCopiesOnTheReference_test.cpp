// Beyond about 1e154 the squares of a segment's length once overflowed: the
// offset copies of a square at ±1e159 lay on the reference and its corners were
// not joined, and beyond about 1e250 the corners' products overflowed too. A
// chain scaled by a power of two must give its copies scaled by the same power,
// up to coordinates whose differences are still finite.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tool/ParallelLines.h"

namespace {

struct ScaledCase {
  const char* name;
  std::vector<TRefPoint> points;  // within [-1, 1]
  bool closed;
  double d;
};

TEST(HugeCoordinates, CopiesScaleWithTheChain) {
  const ScaledCase cases[] = {
      {"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, true, 0.25},
      {"triangle", {{-0.9, -0.5}, {0.8, -0.4}, {0.1, 0.9}, {-0.9, -0.5}}, true, -0.125},
      {"sharp turns", {{-1, 0}, {1, 0.05}, {-0.5, 0.2}, {0.75, 0.5}}, false, 0.0625},
      {"zigzag", {{-1, -1}, {-0.5, 0.5}, {0, -0.75}, {0.5, 1}, {1, -0.5}}, false, -0.1},
  };
  for (const ScaledCase& c : cases) {
    std::vector<TOffsetLine> unit;
    OffsetChain(c.points.data(), c.points.size(), c.closed, c.d, unit);
    ASSERT_EQ(unit.size(), c.points.size() - 1);
    for (const int exponent : {531, 997, 1022}) {  // about 1e160, 1e300 and the largest
      SCOPED_TRACE(testing::Message() << c.name << " times 2^" << exponent);
      const double scale = std::ldexp(1.0, exponent);
      std::vector<TRefPoint> scaled;
      for (const TRefPoint& p : c.points) scaled.push_back({p.x * scale, p.y * scale});
      std::vector<TOffsetLine> huge;
      OffsetChain(scaled.data(), scaled.size(), c.closed, c.d * scale, huge);
      ASSERT_EQ(huge.size(), unit.size());
      for (size_t k = 0; k < unit.size(); ++k) {
        for (const auto& [big, small] : {std::pair{huge[k].start, unit[k].start}, std::pair{huge[k].end, unit[k].end}}) {
          EXPECT_NEAR(big.x / scale, small.x, 1e-12) << "line " << k;
          EXPECT_NEAR(big.y / scale, small.y, 1e-12) << "line " << k;
        }
      }
    }
  }
}

TEST(HugeCoordinates, SquareCopyIsTheInnerSquare) {
  for (const double s : {1e159, 1e300}) {
    const std::vector<TRefPoint> p = {{-s, -s}, {s, -s}, {s, s}, {-s, s}, {-s, -s}};
    std::vector<TOffsetLine> lines;
    OffsetChain(p.data(), p.size(), true, s / 4, lines);
    ASSERT_EQ(lines.size(), 4u);
    const double i = 0.75 * s;
    const TRefPoint inner[] = {{-i, -i}, {i, -i}, {i, i}, {-i, i}};
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_DOUBLE_EQ(lines[k].start.x, inner[k].x) << s << " line " << k;
      EXPECT_DOUBLE_EQ(lines[k].start.y, inner[k].y) << s << " line " << k;
      EXPECT_DOUBLE_EQ(lines[k].end.x, inner[(k + 1) % 4].x) << s << " line " << k;
      EXPECT_DOUBLE_EQ(lines[k].end.y, inner[(k + 1) % 4].y) << s << " line " << k;
    }
  }
}

}  // namespace
