// Chaining of selected lines: which lines form a chain, where it starts, which
// way it runs and whether it closes. Each case is a handful of lines written
// as "x1 y1 x2 y2" (a trailing "cN" puts the line on continuous line N) and the
// expected chains, one per line of text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tool/Chains.h"

namespace {

std::vector<TChainLine> ParseLines(const std::string& text) {
  std::vector<TChainLine> lines;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row, ';');) {
    std::istringstream fields(row);
    std::vector<double> numbers;
    TChainLine line;
    for (std::string word; fields >> word;) {
      if (word[0] == 'c') {
        line.curve = std::stoi(word.substr(1));
      } else {
        numbers.push_back(std::strtod(word.c_str(), nullptr));  // takes "inf" too
      }
    }
    if (numbers.size() != 4) continue;
    line.start = {numbers[0], numbers[1]};
    line.end = {numbers[2], numbers[3]};
    lines.push_back(line);
  }
  return lines;
}

std::string Describe(const std::vector<TChain>& chains) {
  std::string text;
  for (const TChain& chain : chains) {
    if (!text.empty()) text += " | ";
    for (const TRefPoint& p : chain.points) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "(%g,%g)", p.x, p.y);
      text += buffer;
    }
    if (chain.closed) text += " closed";
  }
  return text;
}

struct ChainCase {
  const char* name;
  const char* lines;
  const char* chains;
};

const ChainCase kCases[] = {
    {"open chain in any order and direction runs from its left end",
     "20 10 20 0; 0 0 10 0; 20 0 10 0", "(0,0)(10,0)(20,0)(20,10)"},
    {"an upright open chain runs upwards", "0 10 0 0; 0 20 0 10", "(0,0)(0,10)(0,20)"},
    {"four walls in any order close counter-clockwise from where the walk began",
     "0 100 0 0; 100 0 100 100; 100 100 0 100; 0 0 100 0", "(0,100)(0,0)(100,0)(100,100)(0,100) closed"},
    {"a clockwise ring is turned round", "0 0 0 10; 0 10 10 10; 10 10 10 0; 10 0 0 0",
     "(0,0)(10,0)(10,10)(0,10)(0,0) closed"},
    {"a T-junction goes straight on; the stem is a chain of its own", "0 0 50 0; 50 0 50 -50; 50 0 100 0",
     "(0,0)(50,0)(100,0) | (50,-50)(50,0)"},
    {"a crossing gives two straight chains", "0 0 10 0; 10 0 10 10; 10 0 20 0; 10 0 10 -10",
     "(0,0)(10,0)(20,0) | (10,-10)(10,0)(10,10)"},
    {"separate runs are separate chains", "0 0 10 0; 50 50 60 50; 10 0 10 10",
     "(0,0)(10,0)(10,10) | (50,50)(60,50)"},
    {"zero-length and non-finite lines are passed over", "5 5 5 5; 0 0 10 0; 10 0 inf 3; 10 0 10 10",
     "(0,0)(10,0)(10,10)"},
    {"ends within 1e-10 meet, farther ends do not",
     "0 0 10 0; 10.00000000001 0 10 10; 20 0 30 0; 30.000000001 0 30 10",
     "(0,0)(10,0)(10,10) | (20,0)(30,0) | (30,0)(30,10)"},
    {"a continuous line keeps its own order, its first line may run backwards",
     "10 0 0 0 c1; 10 0 10 10 c1; 0 10 10 10 c1", "(0,0)(10,0)(10,10)(0,10)"},
    {"a continuous line is not joined to free lines, and breaks where it jumps",
     "0 0 10 0 c1; 10 0 20 0; 30 0 40 0 c1", "(10,0)(20,0) | (0,0)(10,0) | (30,0)(40,0)"},
    {"a closed continuous line", "0 0 10 0 c2; 10 0 10 10 c2; 10 10 0 0 c2",
     "(0,0)(10,0)(10,10)(0,0) closed"},
    {"coordinates at the ends of the double range and NaN",
     "1e300 0 -1e300 0; nan 0 1 1; 0 0 1e-300 1; 1e300 0 1e300 1",
     "(-1e+300,0)(1e+300,0)(1e+300,1) | (0,0)(1e-300,1)"},
    {"two rooms sharing a wall: the ring closes where it comes back, the shared wall is a chain of its own",
     "0 0 10 0; 10 0 20 0; 20 0 20 10; 20 10 10 10; 10 10 0 10; 0 10 0 0; 10 0 10 10",
     "(10,0)(20,0)(20,10)(10,10)(0,10)(0,0)(10,0) closed | (10,0)(10,10)"},
    {"nothing selected", "", ""},
};

class Chaining : public testing::TestWithParam<ChainCase> {};

TEST_P(Chaining, BuildsTheExpectedChains) {
  EXPECT_EQ(Describe(BuildChains(ParseLines(GetParam().lines))), GetParam().chains);
}

// The case's description as a test name: letters and digits, words joined by "_".
std::string CaseName(const testing::TestParamInfo<ChainCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    const bool alnum = std::isalnum(static_cast<unsigned char>(*c)) != 0;
    if (alnum) {
      name += *c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Chaining, testing::ValuesIn(kCases), CaseName);

// Whole numbers 0 .. n - 1 as doubles, the same for a seed on every platform.
struct SmallRandom {
  uint64_t state;
  double operator()(int n) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state % static_cast<uint64_t>(n));
  }
};

// A line as an unordered pair of ends, for counting how often it is followed.
using Segment = std::tuple<double, double, double, double>;
Segment Unordered(TRefPoint a, TRefPoint b) {
  if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) std::swap(a, b);
  return {a.x, a.y, b.x, b.y};
}

// Random lines on a small grid meet in every way at once: junctions of up to
// eight lines, rings sharing walls, duplicates. Whatever the shape, every line
// is followed exactly once and a chain never jumps.
TEST(Chaining, FollowsEveryLineExactlyOnce) {
  SmallRandom next{12345};
  for (int round = 0; round < 20; ++round) {
    std::vector<TChainLine> lines;
    std::map<Segment, int> expected;
    for (int k = 0; k < 300; ++k) {
      TChainLine line{{next(6), next(6)}, {next(6), next(6)}, 0};
      lines.push_back(line);
      if (line.start.x != line.end.x || line.start.y != line.end.y) ++expected[Unordered(line.start, line.end)];
    }
    std::map<Segment, int> followed;
    for (const TChain& chain : BuildChains(lines)) {
      ASSERT_GE(chain.points.size(), 2u);
      for (size_t k = 0; k + 1 < chain.points.size(); ++k) {
        ++followed[Unordered(chain.points[k], chain.points[k + 1])];
      }
    }
    EXPECT_EQ(followed, expected) << "round " << round;
  }
}

}  // namespace

namespace {

// Regression: a point where thousands of lines meet was searched end by end at
// every arrival, used ends too, so that chaining took quadratic time. Spokes
// of a star in opposite pairs go straight through the centre, pair by pair;
// exactly overlapping lines are all followed, once each.
TEST(Chaining, BusyPointsGoStraightOnAndFollowEveryLineOnce) {
  std::vector<TChainLine> star;
  const int spokes = 20000;
  for (int k = 0; k < spokes / 2; ++k) {
    const double x = 1000.0 + k, y = 7.0 * k - 30000.0;
    star.push_back({{0, 0}, {x, y}, 0});
    star.push_back({{-x, -y}, {0, 0}, 0});
  }
  const std::vector<TChain> pairs = BuildChains(star);
  ASSERT_EQ(pairs.size(), static_cast<size_t>(spokes / 2));
  for (const TChain& chain : pairs) {
    ASSERT_EQ(chain.points.size(), 3u);
    EXPECT_EQ(chain.points[0].x, -chain.points[2].x);
    EXPECT_EQ(chain.points[0].y, -chain.points[2].y);
  }

  const std::vector<TChainLine> overlapping(spokes, TChainLine{{0, 0}, {100, 0}, 0});
  size_t segments = 0;
  for (const TChain& chain : BuildChains(overlapping)) segments += chain.points.size() - 1;
  EXPECT_EQ(segments, static_cast<size_t>(spokes));
}

}  // namespace

namespace {

// At a busy point the walk takes the straightest unused line, as at any other:
// replaying the chains in the order they were walked, no line still unused at
// an arrival at the centre turns less than the one taken (a chain may have been
// turned round afterwards, so either of its directions may be the walk's).
TEST(Chaining, BusyPointTakesTheStraightestUnusedLine) {
  SmallRandom next{7};
  for (int round = 0; round < 20; ++round) {
    std::vector<TChainLine> spokes;
    for (int k = 0; k < 60; ++k) spokes.push_back({{0, 0}, {next(41) - 20, next(41) - 20}, 0});
    std::map<Segment, int> unused;
    for (const TChainLine& s : spokes) {
      if (s.end.x != 0 || s.end.y != 0) ++unused[Unordered(s.start, s.end)];
    }
    // Whether, arriving from `from` at the centre, no unused line turns less than towards `to`.
    const auto straightest = [&unused](const TRefPoint& from, const TRefPoint& to) {
      const auto turn = [&](const TRefPoint& v) {
        return (-from.x * v.x - from.y * v.y) / (std::hypot(from.x, from.y) * std::hypot(v.x, v.y));
      };
      for (const auto& [segment, count] : unused) {
        const bool atStart = std::get<0>(segment) == 0 && std::get<1>(segment) == 0;
        const TRefPoint far = atStart ? TRefPoint{std::get<2>(segment), std::get<3>(segment)}
                                      : TRefPoint{std::get<0>(segment), std::get<1>(segment)};
        if (count > 0 && turn(far) > turn(to) + 1e-12) return false;
      }
      return true;
    };
    for (const TChain& chain : BuildChains(spokes)) {
      const std::vector<TRefPoint>& p = chain.points;
      for (size_t k = 1; k + 1 < p.size(); ++k) {
        if (p[k].x != 0 || p[k].y != 0) continue;
        --unused[Unordered(p[k - 1], p[k])];
        --unused[Unordered(p[k], p[k + 1])];
        ++unused[Unordered(p[k], p[k + 1])];
        const bool forward = straightest(p[k - 1], p[k + 1]);
        ++unused[Unordered(p[k - 1], p[k])];
        --unused[Unordered(p[k], p[k + 1])];
        const bool backward = straightest(p[k + 1], p[k - 1]);
        ++unused[Unordered(p[k], p[k + 1])];
        EXPECT_TRUE(forward || backward) << "round " << round;
      }
      for (size_t k = 0; k + 1 < p.size(); ++k) --unused[Unordered(p[k], p[k + 1])];
    }
  }
}

}  // namespace
