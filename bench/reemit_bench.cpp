// Re-emitting a large entity store with its polylines regrouped (S_EntAllp),
// against the plain walk that scans the whole store once per curve number.
//
// The stores look like a host drawing: mixed kinds, attributes that change now
// and then, and 2% as many polylines as entities, three lines each, mostly
// contiguous as the host writes them, some interrupted by other entities.
//
//   build/native/bench/reemit_bench --benchmark_filter=Grouped    (S_EntAllp)
//   build/native/bench/reemit_bench --benchmark_filter=Ungrouped  (S_EntAll, the floor)
//   build/native/bench/reemit_bench --benchmark_filter=Plain      (the plain walk)
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

#include "exchange/JwwGaibu.h"
#include "tests/support/LiteralReemit.h"

namespace {

std::unique_ptr<TJGdata> MakeStore(int32_t entities) {
  auto g = std::make_unique<TJGdata>();
  std::mt19937 rng(7);
  auto pick = [&rng](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); };
  const int32_t curves = entities / 50;  // 2% polylines
  int32_t curve = 0;
  int32_t stored = 0;
  while (stored < entities) {
    if (stored % 40 == 0) {
      g->A_Col(1 + pick(9), 0);
      g->A_LGrp(pick(4));
      g->A_Lay(pick(16));
    }
    const double x = pick(10000) * 0.5;
    const double y = pick(10000) * 0.25;
    // One polyline in every stretch of 50 entities, spread over the whole store.
    const bool polyline = curve < curves && stored + 4 <= entities && stored >= curve * 50 + 25;
    if (polyline) {
      ++curve;
      for (int32_t k = 0; k < 3; ++k) {
        g->A_Line(x + k, y, x + k + 1, y + 1);
        g->EntLine[static_cast<size_t>(g->EntLineN) - 1].CrvNo = curve;
        ++stored;
        // One curve in ten is interrupted by another entity.
        if (k == 0 && curve % 10 == 0 && stored < entities) {
          g->A_Circle(x, y, 2);
          ++stored;
        }
      }
      continue;
    }
    switch (pick(6)) {
      case 0: g->A_Circle(x, y, 1 + pick(5)); break;
      case 1: g->A_Text(0, x, y, 1, 0, u"W1 window"); break;
      case 2: g->A_Ten(x, y); break;
      case 3: g->A_Solid4(x, y, x + 1, y, x + 1, y + 1, x, y + 1); break;
      default: g->A_Line(x, y, x + 10, y); break;
    }
    ++stored;
  }
  g->WidF = true;
  return g;
}

// Built once per size, kept for all the runs.
TJGdata& Store(int32_t entities) {
  static std::map<int32_t, std::unique_ptr<TJGdata>> stores;
  auto& slot = stores[entities];
  if (!slot) slot = MakeStore(entities);
  return *slot;
}

template <class Emit>
void Run(benchmark::State& state, Emit emit) {
  TJGdata& g = Store(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    g.StopJwwGaibu();
    g.S_Init();
    state.ResumeTiming();
    emit(g);
    benchmark::DoNotOptimize(g.t_MemN);
  }
  state.counters["lines"] = g.t_MemN;
  state.counters["curves"] = static_cast<double>(state.range(0) / 50);
  state.SetComplexityN(state.range(0));
}

void Grouped(benchmark::State& state) {
  Run(state, [](TJGdata& g) { g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); });
}

// The store in its own order, no regrouping: the floor set by the emitters.
void Ungrouped(benchmark::State& state) {
  Run(state, [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); });
}

void Plain(benchmark::State& state) {
  Run(state, [](TJGdata& g) { testsupport::LiteralEntAllp(g, -1, -1, -1, -1, -1, -1, -1, -1); });
}

// The linear walks over stores of 100,000 to 1,000,000 entities.
void LinearSizes(benchmark::internal::Benchmark* b) {
  for (const int64_t entities : {100000, 200000, 400000, 1000000}) b->Arg(entities);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
BENCHMARK(Grouped)->Apply(LinearSizes);
BENCHMARK(Ungrouped)->Apply(LinearSizes);
// The plain walk costs curves x entries: about 20 s at 400,000 entities and
// two minutes at a million, so only the sizes where it ends within a minute
// are measured.
BENCHMARK(Plain)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNSquared);

}  // namespace

BENCHMARK_MAIN();
