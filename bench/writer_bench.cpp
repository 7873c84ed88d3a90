// Writing host commands: a million line commands into the output buffer, and
// the result file written from such a buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace {

constexpr int32_t kLines = 1'000'000;

struct Segment {
  double x1, y1, x2, y2;
};

// Offset lines as the parallel-line construction makes them: corners of a plan
// in millimetres (a few thousand, mostly whole or half), moved by offsets along
// rotated directions, so most coordinates carry all fifteen digits.
std::vector<Segment> RealisticSegments() {
  std::mt19937_64 random(729);
  std::uniform_int_distribution<int> corner(-40000, 40000);
  std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
  const double offsets[] = {0.0, 50.0, -50.0, 75.0, 100.0, -120.5};
  std::vector<Segment> segments;
  segments.reserve(kLines);
  for (int32_t i = 0; i < kLines; ++i) {
    const double x = corner(random) * 0.5;
    const double y = corner(random) * 0.5;
    const double a = angle(random);
    const double length = 500.0 + corner(random) * 0.05;
    const double d = offsets[i % 6];
    const double nx = -std::sin(a) * d;
    const double ny = std::cos(a) * d;
    segments.push_back({x + nx, y + ny, x + std::cos(a) * length + nx, y + std::sin(a) * length + ny});
  }
  return segments;
}

const std::vector<Segment>& Segments() {
  static const std::vector<Segment> segments = RealisticSegments();
  return segments;
}

void FillBuffer(TJGdata& jg) {
  for (const auto& s : Segments()) jg.S_Line(s.x1, s.y1, s.x2, s.y2);
}

int64_t BufferUnits(const TJGdata& jg) {
  int64_t units = 0;
  for (int32_t i = 0; i < jg.t_MemN; ++i) units += static_cast<int64_t>(jg.t_Mem[static_cast<size_t>(i)].size()) + 2;
  return units;
}

void BM_SLineMillion(benchmark::State& state) {
  Segments();
  int64_t units = 0;
  for (auto _ : state) {
    TJGdata jg;
    FillBuffer(jg);
    benchmark::DoNotOptimize(jg.t_MemN);
    state.PauseTiming();
    units = BufferUnits(jg);
    jg.StopJwwGaibu();  // releasing a million lines is not the commands' cost
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  // Bytes of the file these lines make (ASCII: one byte per code unit, CR LF included).
  state.SetBytesProcessed(state.iterations() * units);
}
BENCHMARK(BM_SLineMillion)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveTempFile(benchmark::State& state) {
  TJGdata jg;
  FillBuffer(jg);
  jg.MojiCode = state.range(0) != 0;
  const auto folder = std::filesystem::temp_directory_path() / ("q729-writer-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directory(folder);
  const std::u16string path = (folder / "JWC_TEMP.TXT").u16string();
  for (auto _ : state) {
    if (!jg.SaveTempFile(path)) state.SkipWithError("SaveTempFile failed");
  }
  const auto size = static_cast<int64_t>(std::filesystem::file_size(folder / "JWC_TEMP.TXT"));
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * kLines);
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(BM_SaveTempFile)->Arg(0)->Arg(1)->ArgName("utf8")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
