// Chaining in memory order against the chaining it replaced (tests/support/
// ReferenceChains.h), on many random selections: the same chains in the same
// order, each point bit for bit, the same way round. The selections mix what
// decides how ends join nodes and which line a walk takes: shared ends, ends
// moved by about the meeting tolerance (alone and in runs that meet one by one),
// busy points, dense clusters of ends, overlapping and zero-length lines,
// continuous lines, scales from tiny to huge, arbitrary and non-finite coordinates.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ReferenceChains.h"
#include "tool/Chains.h"

namespace {

// The first difference between two lists of chains, or "" when they agree.
std::string FirstDifference(const std::vector<TChain>& got, const std::vector<TChain>& want) {
  const auto same = [](double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  for (size_t c = 0; c < got.size() && c < want.size(); ++c) {
    const TChain& g = got[c];
    const TChain& w = want[c];
    if (g.closed != w.closed) return "chain " + std::to_string(c) + ": closed differs";
    if (g.points.size() != w.points.size()) return "chain " + std::to_string(c) + ": point count differs";
    for (size_t k = 0; k < g.points.size(); ++k) {
      if (!same(g.points[k].x, w.points[k].x) || !same(g.points[k].y, w.points[k].y)) {
        return "chain " + std::to_string(c) + ": point " + std::to_string(k) + " differs";
      }
    }
  }
  if (got.size() != want.size()) return "chain count " + std::to_string(got.size()) + " for " + std::to_string(want.size());
  return "";
}

class RandomSelection {
 public:
  explicit RandomSelection(uint64_t seed) : rng_(seed) {}

  std::vector<TChainLine> Next(int round) {
    static constexpr double kScales[] = {1.0, 0.5, 1e-9, 3e-10, 1e5, 1e150, 1e300};
    scale_ = kScales[round % 7];
    grid_ = Int(2, round % 3 == 0 ? 40 : 7);
    std::vector<TChainLine> lines;
    const int count = Int(1, round % 5 == 0 ? 2000 : 200);
    for (int k = 0; k < count; ++k) {
      TChainLine line{Point(), Point(), 0};
      if (Int(0, 9) == 0) line.curve = Int(1, 3);
      if (Int(0, 19) == 0) line.end = line.start;                   // zero length
      if (Int(0, 9) == 0 && !lines.empty()) line = lines[static_cast<size_t>(Int(0, k - 1))];  // overlap
      if (Int(0, 9) == 0) std::swap(line.start, line.end);
      lines.push_back(line);
    }
    if (Int(0, 3) == 0) AddRun(lines);
    if (Int(0, 3) == 0) AddStar(lines);
    if (Int(0, 3) == 0) AddCluster(lines);
    std::shuffle(lines.begin(), lines.end(), rng_);
    return lines;
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  double Coordinate() {
    static constexpr double kNudges[] = {0.0, 0.0, 0.0, 0.0, 3e-11, -5e-11, 1e-10, -1e-10, 2e-10, 1.5e-10, 2.5e-10};
    const int form = Int(0, 199);
    if (form == 0) return std::numeric_limits<double>::infinity();
    if (form == 1) return std::numeric_limits<double>::quiet_NaN();
    if (form < 6) return std::bit_cast<double>(std::uniform_int_distribution<uint64_t>()(rng_));
    return Int(-grid_, grid_) * scale_ + kNudges[static_cast<size_t>(form) % std::size(kNudges)];
  }

  TRefPoint Point() { return {Coordinate(), Coordinate()}; }

  // Ends 0.9e-10 apart in a row: each meets its neighbours only, so which node
  // an end joins depends on the ends taken before it.
  void AddRun(std::vector<TChainLine>& lines) {
    const TRefPoint at = Point();
    const double dx = Int(0, 1) * 0.9e-10, dy = Int(0, 1) * 0.9e-10;
    for (int k = 0; k < 30; ++k) {
      const TRefPoint p{at.x + k * dx, at.y + k * dy};
      lines.push_back({p, Point(), 0});
    }
  }

  // Twenty or more lines at one point, some moved within the tolerance.
  void AddStar(std::vector<TChainLine>& lines) {
    const TRefPoint at = Point();
    const int spokes = Int(9, 40);
    for (int k = 0; k < spokes; ++k) {
      const double nudge = Int(0, 3) == 0 ? 5e-11 : 0.0;
      lines.push_back({{at.x + nudge, at.y}, Point(), 0});
    }
  }

  // Two hundred lines whose ends lie on a lattice 1.3e-10 apart around one
  // point: hundreds of ends close together, each meeting some of the others.
  void AddCluster(std::vector<TChainLine>& lines) {
    const TRefPoint at = Point();
    const auto near = [&] { return TRefPoint{at.x + Int(-6, 6) * 1.3e-10, at.y + Int(-6, 6) * 1.3e-10}; };
    for (int k = 0; k < 200; ++k) lines.push_back({near(), Int(0, 1) == 0 ? near() : Point(), 0});
  }

  std::mt19937_64 rng_;
  double scale_ = 1.0;
  int grid_ = 6;
};

TEST(ChainsDifferential, AgreesWithTheHashedChainingOnRandomSelections) {
  RandomSelection selections(2027);
  for (int round = 0; round < 600; ++round) {
    const std::vector<TChainLine> lines = selections.Next(round);
    const std::string difference =
        FirstDifference(BuildChains(lines), testsupport::ReferenceBuildChains(lines));
    ASSERT_EQ(difference, "") << "round " << round << ", " << lines.size() << " lines";
  }
}

}  // namespace
