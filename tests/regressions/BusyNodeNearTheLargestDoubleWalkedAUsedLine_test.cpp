// Nine lines meeting at (1.6e308, 1.6e308), some reaching -1.6e308: the
// directions of those overflowed, their angles were NaN, and the walk through
// that busy node took a line already walked, from a node it was not at, giving
// a chain segment that is no line.
#include <gtest/gtest.h>

#include <vector>

#include "tool/Chains.h"

namespace {

TEST(BusyNodeNearTheLargestDouble, EachLineIsWalkedOnceAlongItsOwnEnds) {
  const double s = 4e307;
  const std::vector<TChainLine> lines = {
      {{4 * s, 4 * s}, {2 * s, 4 * s}},  {{2 * s, 4 * s}, {4 * s, -4 * s}}, {{3 * s, 3 * s}, {4 * s, 4 * s}},
      {{2 * s, 4 * s}, {4 * s, 4 * s}},  {{2 * s, -4 * s}, {4 * s, 4 * s}}, {{4 * s, 2 * s}, {4 * s, 4 * s}},
      {{4 * s, 4 * s}, {4 * s, -4 * s}}, {{4 * s, 4 * s}, {4 * s, 3 * s}},  {{3 * s, 4 * s}, {4 * s, 4 * s}},
      {{4 * s, 4 * s}, {-4 * s, 0}},
  };
  std::vector<int> walked(lines.size(), 0);
  for (const TChain& chain : BuildChains(lines)) {
    for (size_t k = 0; k + 1 < chain.points.size(); ++k) {
      const TRefPoint& p = chain.points[k];
      const TRefPoint& q = chain.points[k + 1];
      bool found = false;
      for (size_t i = 0; i < lines.size() && !found; ++i) {
        const TChainLine& l = lines[i];
        const bool same = l.start.x == p.x && l.start.y == p.y && l.end.x == q.x && l.end.y == q.y;
        const bool reversed = l.start.x == q.x && l.start.y == q.y && l.end.x == p.x && l.end.y == p.y;
        if ((same || reversed) && walked[i] == 0) {
          walked[i] = 1;
          found = true;
        }
      }
      EXPECT_TRUE(found) << "segment " << k << " (" << p.x << ", " << p.y << ") -> (" << q.x << ", " << q.y << ")";
    }
  }
  EXPECT_EQ(std::vector<int>(lines.size(), 1), walked);
}

}  // namespace
