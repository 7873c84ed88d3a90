// Chaining alone on shuffled selections of 10,000 to 1,000,000 lines (chains of
// 1 to 40 lines in cells 20,000 apart, each line stored either way round, as
// bench/gen_selection_tool writes them): BuildChains against the hashed
// chaining it replaced (tests/support/ReferenceChains.h), on the same lines,
// and the graph of meeting points alone (BuildChainGraph, the part before the
// walk). The time per line is the benchmark's time over the lines ("per line").
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/ExchangeGenerator.h"
#include "tests/support/ReferenceChains.h"
#include "tool/ChainNodes.h"
#include "tool/Chains.h"

namespace {

std::vector<TChainLine> ShuffledSelection(int64_t total) {
  exchangegen::Random random(1);
  std::vector<TChainLine> lines;
  for (int64_t cell = 0; static_cast<int64_t>(lines.size()) < total; ++cell) {
    const TRefPoint origin{20000.0 * static_cast<double>(cell % 300), 20000.0 * static_cast<double>(cell / 300)};
    const int32_t segments = 1 + random.Below(40);
    const bool ring = segments >= 3 && random.Below(5) == 0;
    std::vector<TRefPoint> p;
    if (ring) {
      const double radius = random.Uniform(200.0, 1500.0), turn = 2.0 * std::numbers::pi / segments;
      for (int32_t k = 0; k < segments; ++k) {
        const double a = turn * (k + random.Uniform(0.1, 0.9));
        p.push_back({origin.x + radius * std::cos(a), origin.y + radius * std::sin(a)});
      }
      p.push_back(p.front());
    } else {
      double angle = random.Uniform(0.0, 2.0 * std::numbers::pi);
      p.push_back(origin);
      for (int32_t k = 0; k < segments; ++k) {
        const double step = random.Uniform(50.0, 400.0);
        p.push_back({p.back().x + step * std::cos(angle), p.back().y + step * std::sin(angle)});
        angle += (random.Below(2) == 0 ? 1 : -1) * random.Uniform(std::numbers::pi / 6, 5 * std::numbers::pi / 6);
      }
    }
    for (size_t k = 0; k + 1 < p.size() && static_cast<int64_t>(lines.size()) < total; ++k) {
      lines.push_back(random.Below(2) == 0 ? TChainLine{p[k], p[k + 1], 0} : TChainLine{p[k + 1], p[k], 0});
    }
  }
  exchangegen::Shuffle(lines, random);
  return lines;
}

template <auto kChaining>
void Chaining(benchmark::State& state) {
  const std::vector<TChainLine> lines = ShuffledSelection(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kChaining(lines));
  state.counters["per line"] =
      benchmark::Counter(static_cast<double>(lines.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_TEMPLATE(Chaining, BuildChains)->Name("BuildChains")->Apply(Sizes);
BENCHMARK_TEMPLATE(Chaining, testsupport::ReferenceBuildChains)->Name("HashedChains")->Apply(Sizes);
BENCHMARK_TEMPLATE(Chaining, BuildChainGraph)->Name("BuildChainGraph")->Apply(Sizes);

BENCHMARK_MAIN();
