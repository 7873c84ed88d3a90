// The parallel-line construction on a 98-segment polyline, one row: the corners
// relative to the vertex (with the slope form run alongside to keep its digits)
// against the slope form alone and against the reference construction that
// joins every end from scratch, on ordinary and on nearly vertical polylines.
// Then ten rows along one polyline, as a drawing run with ten ticked rows draws
// them: OffsetChain ten times against one shape offset at ten distances.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/SlopeFormOffsetChain.h"
#include "tests/support/ReferenceOffsetChain.h"
#include "tool/ParallelLines.h"

namespace {

std::vector<TRefPoint> Polyline(bool nearlyVertical) {
  std::mt19937_64 random(98);
  std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
  std::uniform_real_distribution<double> tiny(-1e-7, 1e-7);
  std::vector<TRefPoint> points;
  for (int i = 0; i < 99; ++i) {
    points.push_back(nearlyVertical ? TRefPoint{1000.0 + tiny(random), 100.0 * i} : TRefPoint{coordinate(random),
                                                                                             coordinate(random)});
  }
  return points;
}

enum class Construction { kSlopeForm, kReference, kOffsetChain };

template <Construction kConstruction>
void Construct(benchmark::State& state) {
  const std::vector<TRefPoint> points = Polyline(state.range(0) != 0);
  std::vector<TOffsetLine> lines;
  lines.reserve(points.size());
  for (auto _ : state) {
    lines.clear();
    if constexpr (kConstruction == Construction::kSlopeForm) {
      slopeform::OffsetChain(points.data(), points.size(), false, 50.0, lines);
    } else if constexpr (kConstruction == Construction::kReference) {
      testsupport::reference::OffsetChain(points.data(), points.size(), false, 50.0, lines);
    } else {
      OffsetChain(points.data(), points.size(), false, 50.0, lines);
    }
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size() - 1));
}

template <bool kOneShape>
void TenRows(benchmark::State& state) {
  const std::vector<TRefPoint> points = Polyline(state.range(0) != 0);
  std::vector<TOffsetLine> lines;
  lines.reserve(points.size());
  for (auto _ : state) {
    if constexpr (kOneShape) {
      const TChainShape shape(points.data(), points.size(), false);
      for (int row = 1; row <= 10; ++row) {
        lines.clear();
        shape.Offset(12.5 * row, lines);
        benchmark::DoNotOptimize(lines.data());
      }
    } else {
      for (int row = 1; row <= 10; ++row) {
        lines.clear();
        OffsetChain(points.data(), points.size(), false, 12.5 * row, lines);
        benchmark::DoNotOptimize(lines.data());
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 10 * static_cast<int64_t>(points.size() - 1));
}

}  // namespace

BENCHMARK(Construct<Construction::kSlopeForm>)->Name("SlopeForm")->Arg(0)->Arg(1);
BENCHMARK(Construct<Construction::kReference>)->Name("Reference")->Arg(0)->Arg(1);
BENCHMARK(Construct<Construction::kOffsetChain>)->Name("OffsetChain")->Arg(0)->Arg(1);
BENCHMARK(TenRows<false>)->Name("TenRows/OffsetChain")->Arg(0)->Arg(1);
BENCHMARK(TenRows<true>)->Name("TenRows/OneShape")->Arg(0)->Arg(1);

BENCHMARK_MAIN();
