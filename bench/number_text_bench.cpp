// Number text as the host data file uses it: every coordinate the tool writes
// goes through FloatToText, every number it reads through TextToFloat.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/NumberText.h"

namespace {

// A mix like a drawing's: computed points (offset and intersected lines carry all
// their digits), values typed with a few decimals, whole millimetres, angles.
const std::vector<double>& Coordinates() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(729);
    std::uniform_real_distribution<double> sheet(-50000.0, 50000.0);
    std::uniform_real_distribution<double> angle(0.0, 6.28318530717958);
    std::vector<double> v;
    for (int i = 0; i < 4096; ++i) {
      switch (i % 10) {
        case 0: case 1: case 2: case 3: v.push_back(sheet(random) + 1000.0 * std::cos(angle(random))); break;
        case 4: case 5: case 6: v.push_back(std::round(sheet(random) * 100.0) / 100.0); break;
        case 7: case 8: v.push_back(std::round(sheet(random))); break;
        default: v.push_back(angle(random)); break;
      }
    }
    return v;
  }();
  return values;
}

const std::vector<std::u16string>& CoordinateTexts() {
  static const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> t;
    for (double x : Coordinates()) t.push_back(FloatToText(x));
    return t;
  }();
  return texts;
}

// The same values with all 17 significant digits, as other programs write them.
const std::vector<std::u16string>& AllDigitTexts() {
  static const std::vector<std::u16string> texts = [] {
    std::vector<std::u16string> t;
    for (double x : Coordinates()) {
      char buffer[40];
      const char* end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17).ptr;
      t.emplace_back(static_cast<const char*>(buffer), end);
    }
    return t;
  }();
  return texts;
}

void BM_FloatToText(benchmark::State& state) {
  const auto& values = Coordinates();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToText(values[i]));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToText);

// The writer's form: appended to a command line that is reused.
void BM_AppendFloatText(benchmark::State& state) {
  const auto& values = Coordinates();
  std::u16string line;
  line.reserve(64);
  size_t i = 0;
  for (auto _ : state) {
    line.assign(u"ch ");
    AppendFloatText(line, values[i]);
    benchmark::DoNotOptimize(line.data());
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendFloatText);

// WriteFloatText into a line buffer of Unit (char16_t or char).
template <class Unit>
void WriteIntoLine(benchmark::State& state) {
  const auto& values = Coordinates();
  Unit line[kNumberTextRoom];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteFloatText(line, values[i]));
    benchmark::ClobberMemory();
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// The entity commands' form: written into a command line on the stack.
void BM_WriteFloatText(benchmark::State& state) { WriteIntoLine<char16_t>(state); }
BENCHMARK(BM_WriteFloatText);

// The drawn lines' form: bytes, straight into the result buffer.
void BM_WriteFloatBytes(benchmark::State& state) { WriteIntoLine<char>(state); }
BENCHMARK(BM_WriteFloatBytes);

// The coordinates as FloatToText writes them, or with all their digits.
void BM_TextToFloat(benchmark::State& state, const std::vector<std::u16string>& (*textsOf)()) {
  const auto& texts = textsOf();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextToFloat(texts[i]));
    i = (i + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_TextToFloat, written, CoordinateTexts);
BENCHMARK_CAPTURE(BM_TextToFloat, all_digits, AllDigitTexts);

// The floor: the library's shortest round-trip conversion, without our format.
void BM_ToCharsShortest(benchmark::State& state) {
  const auto& values = Coordinates();
  char buffer[32];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, values[i]).ptr);
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsShortest);

// What FloatToText replaced: the C library's 18-digit expansion into a buffer,
// before any rounding to 15 digits or formatting.
void BM_SnprintfE17(benchmark::State& state) {
  const auto& values = Coordinates();
  char buffer[40];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17e", values[i]));
    benchmark::ClobberMemory();
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfE17);

}  // namespace

BENCHMARK_MAIN();
