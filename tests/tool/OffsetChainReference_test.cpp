// The construction against its reference (each end joined from scratch), bit for
// bit, on random chains of every hard kind, roughened further with zero-length
// and nearly zero-length segments, exact verticals, horizontals and reversals,
// closing points that miss by a hair, chains of two points and fewer, huge and tiny
// coordinates, huge distances and non-finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/RandomChains.h"
#include "support/ReferenceOffsetChain.h"
#include "tool/ParallelLines.h"

namespace {

using testsupport::ChainGenerator;
using testsupport::ChainKind;
using testsupport::RandomChain;

class Roughener {
 public:
  explicit Roughener(uint64_t seed) : rng_(seed) {}

  void Roughen(RandomChain& chain) {
    std::vector<TRefPoint>& p = chain.points;
    const int edits = Int(0, 3);
    for (int e = 0; e < edits && p.size() >= 2; ++e) {
      const size_t i = static_cast<size_t>(Int(1, static_cast<int>(p.size()) - 1));
      TRefPoint& at = p[i];
      const TRefPoint& before = p[i - 1];
      switch (Int(0, 9)) {
        case 0: at = before; break;                                      // zero length
        case 1: at = {before.x + Hair(), before.y + Hair()}; break;      // nearly zero length
        case 2: at.x = before.x; break;                                  // vertical
        case 3: at.y = before.y; break;                                  // horizontal
        case 4: if (i >= 2) at = p[i - 2]; break;                        // straight back
        case 5: p.back() = {p.front().x + 5e-11 * Sign(), p.front().y - 5e-11 * Sign()}; break;
        case 6: p.resize(static_cast<size_t>(Int(0, 2))); break;
        case 7: for (TRefPoint& q : p) q = {q.x * 1e9, q.y * 1e9}; break;
        case 8: for (TRefPoint& q : p) q = {q.x * 1e-9, q.y * 1e-9}; break;
        default: at.x = NonFinite(); break;
      }
    }
    if (Int(0, 9) == 0) chain.closed = !chain.closed;
    switch (Int(0, 19)) {
      case 0: chain.d *= 1e300; break;
      case 1: chain.d = -0.0; break;
      case 2: chain.d = NonFinite(); break;
      default: break;
    }
  }

 private:
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
  double Sign() { return Int(0, 1) ? 1.0 : -1.0; }
  double Hair() { return Sign() * std::pow(10.0, std::uniform_real_distribution<double>(-16.0, -12.0)(rng_)); }
  double NonFinite() {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e308};
    return values[Int(0, 3)];
  }

  std::mt19937_64 rng_;
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

bool SameBits(const TOffsetLine& a, const TOffsetLine& b) {
  return SameBits(a.start.x, b.start.x) && SameBits(a.start.y, b.start.y) && SameBits(a.end.x, b.end.x) &&
         SameBits(a.end.y, b.end.y);
}

std::string Describe(const RandomChain& chain, size_t line, const TOffsetLine& got, const TOffsetLine& want) {
  char buffer[320];
  std::snprintf(buffer, sizeof buffer,
                "%s, %s, d = %.17g, line %zu: (%.17g, %.17g) - (%.17g, %.17g), reference (%.17g, %.17g) - "
                "(%.17g, %.17g)\n",
                ChainKindName(chain.kind), chain.closed ? "closed" : "open", chain.d, line, got.start.x,
                got.start.y, got.end.x, got.end.y, want.start.x, want.start.y, want.end.x, want.end.y);
  std::string text = buffer;
  for (const TRefPoint& p : chain.points) {
    std::snprintf(buffer, sizeof buffer, "  (%.17g, %.17g)\n", p.x, p.y);
    text += buffer;
  }
  return text;
}

// Every distance of a row goes through one shape of the chain, one through a
// shape measured again in the storage of the chain before, one through
// OffsetChain.
TEST(OffsetChainReference, EveryEndHasTheReferenceBits) {
  ChainGenerator generator(14);
  Roughener roughener(1414);
  TChainShape reused;
  int failures = 0;
  for (int k = 0; k < static_cast<int>(ChainKind::kCount); ++k) {
    for (int i = 0; i < 6000; ++i) {
      RandomChain chain = generator.Next(static_cast<ChainKind>(k));
      roughener.Roughen(chain);
      const TRefPoint* p = chain.points.data();
      const size_t n = chain.points.size();
      const TChainShape shape(p, n, chain.closed);
      reused.Measure(p, n, chain.closed);
      const double distances[] = {chain.d, -2.5 * chain.d, 1e-3, 1e5 * chain.d};
      for (size_t m = 0; m < std::size(distances); ++m) {
        const double d = distances[m];
        std::vector<TOffsetLine> got{{{1, 2}, {3, 4}}};  // appended to, never cleared
        std::vector<TOffsetLine> want{{{1, 2}, {3, 4}}};
        if (m == 0) {
          OffsetChain(p, n, chain.closed, d, got);
        } else if (m == 1) {
          reused.Offset(d, got);
        } else {
          shape.Offset(d, got);
        }
        testsupport::reference::OffsetChain(p, n, chain.closed, d, want);
        ASSERT_EQ(got.size(), want.size());
        for (size_t j = 0; j < got.size(); ++j) {
          if (SameBits(got[j], want[j])) continue;
          RandomChain shown = chain;
          shown.d = d;
          if (++failures <= 3) ADD_FAILURE() << Describe(shown, j - 1, got[j], want[j]);
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
