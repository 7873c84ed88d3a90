// The junction cleanup on its own: cut points shared bit for bit by the two
// lines of a junction, whatever the angle, and no sliver pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tool/Junctions.h"

namespace {

std::vector<TOffsetLine> Drawn(TJunctions& junctions, const std::vector<TChain>& chains, double d) {
  std::vector<TOffsetLine> pieces, lines;
  for (size_t c = 0; c < chains.size(); ++c) {
    lines.clear();
    OffsetChain(chains[c].points.data(), chains[c].points.size(), chains[c].closed, d, lines);
    for (const TOffsetLine& line : lines) junctions.Cut(c, line, pieces);
  }
  return pieces;
}

// A stem meeting a through wall at an awkward angle, at an awkward place: each
// end of a cut piece is an end of a piece of the other chain, exactly.
TEST(Junctions, BothLinesOfAJunctionEndAtTheSamePoint) {
  uint64_t state = 99;
  auto uniform = [&state](double lo, double hi) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int round = 0; round < 200; ++round) {
    // The stem leaves the wall at 0.5 to 2.6 radians, on either side.
    const double x = uniform(-1e5, 1e5), y = uniform(-1e5, 1e5);
    const double angle = std::atan2(2700.0, 9000.0) + uniform(0.5, 2.6) * (round % 2 == 0 ? 1.0 : -1.0);
    const double along = uniform(1000.0, 5000.0);
    const TRefPoint foot{x + along, y + along * 0.3};
    std::vector<TChain> chains(2);
    chains[0].points = {{x, y}, {x + 9000.0, y + 2700.0}};
    chains[1].points = {{foot.x + 3000.0 * std::cos(angle), foot.y + 3000.0 * std::sin(angle)}, foot};
    TJunctions junctions(chains, -75.0, 75.0);
    std::vector<TOffsetLine> all = Drawn(junctions, chains, 75.0);
    for (const TOffsetLine& line : Drawn(junctions, chains, -75.0)) all.push_back(line);
    ASSERT_EQ(all.size(), 5u) << round;  // the stem's two faces, the wall's near face in two, its far face
    int shared = 0;
    for (const TOffsetLine& a : all) {
      ASSERT_GT(std::fabs(a.end.x - a.start.x) + std::fabs(a.end.y - a.start.y), 1e-10);
      for (const TOffsetLine& b : all) {
        if (&a == &b) continue;
        for (const TRefPoint& p : {a.start, a.end}) {
          for (const TRefPoint& q : {b.start, b.end}) shared += p.x == q.x && p.y == q.y;
        }
      }
    }
    EXPECT_EQ(shared, 4) << round;  // two cut points, each the end of two pieces (counted both ways)
  }
}

// A line that runs along another chain's band edge only touches it: kept.
TEST(Junctions, ALineOnABandsEdgeIsKept) {
  std::vector<TChain> chains(2);
  chains[0].points = {{0, 0}, {1000, 0}};
  chains[1].points = {{0, 150}, {1000, 150}};
  TJunctions junctions(chains, -75.0, 75.0);
  std::vector<TOffsetLine> pieces;
  junctions.Cut(0, {{0, 75}, {1000, 75}}, pieces);
  junctions.Cut(1, {{0, 75}, {1000, 75}}, pieces);
  ASSERT_EQ(pieces.size(), 2u);
}

}  // namespace
