// Arbitrary bytes as the host data file: reading must give a consistent model
// within its memory budget, and never crash, hang or touch memory it does not
// own. Inputs grow to 1 MiB, so that texts inheriting a long font name, long
// lines and long runs of records are reached.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/JwwProbe.h"

namespace {

// The store's invariants: every order-list entry points at a stored element of
// its kind, and every stored element has exactly one entry.
bool StoreIsConsistent(const TJGdata& jg) {
  const int32_t counts[] = {jg.EntLineN, jg.EntCircN, jg.EntArcN,  jg.EntTextN, jg.EntPntN,
                            jg.EntMarkN, jg.EntDimN,  jg.EntBlkN,  jg.EntSld2N, jg.EntSld3N,
                            jg.EntSld4N, jg.EntSldCN, jg.EntSldEN, jg.EntSldON, jg.EntSldGN};
  int32_t seen[15] = {};
  int64_t total = 0;
  for (const int32_t c : counts) total += c;
  if (total != jg.EntN || static_cast<size_t>(jg.EntN) > jg.EntNo.size()) return false;
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& e = jg.EntNo[static_cast<size_t>(k)];
    if (e.yn < kKindLine || e.yn > kKindSolidG) return false;
    if (e.no != seen[e.yn - 1]++) return false;  // stored in order, one entry each
  }
  for (int32_t kind = 0; kind < 15; ++kind) {
    if (seen[kind] != counts[kind]) return false;
  }
  return jg.IPointN >= 0 && !jg.IPoints[0].flg;
}

// Reading in small pieces must give the lines of decoding the whole text.
bool PiecesMatchWholeText(std::string_view bytes) {
  std::u16string text;
  const TextEncoding whole = DecodeText(bytes, text);
  const std::vector<std::u16string> expected = SplitLines(text);
  size_t k = 0;
  bool same = true;
  const TextEncoding pieces = ForEachDecodedLine(
      bytes, [&](std::u16string_view line) { same = same && k < expected.size() && expected[k++] == line; }, 7);
  return same && k == expected.size() && pieces == whole;
}

// A file of ASCII has its plain indicated points read before its lines are
// split: they must come out as the general reading of its lines gives them.
bool PointsMatchGeneralReading(std::string_view bytes, const TJGdata& read) {
  if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    return true;
  }
  std::u16string text;
  DecodeText(bytes, text);
  TJGdata general;
  TJGdataProbe probe(general);
  for (const std::u16string& line : SplitLines(text)) probe.ReadTempLine(line);
  if (general.IPointN != read.IPointN) return false;
  for (size_t k = 0; k < general.IPoints.size(); ++k) {
    const TJwwIndPoint &a = general.IPoints[k], &b = read.IPoints[k];
    if (a.flg != b.flg || a.sta != b.sta || std::bit_cast<uint64_t>(a.x) != std::bit_cast<uint64_t>(b.x) ||
        std::bit_cast<uint64_t>(a.y) != std::bit_cast<uint64_t>(b.y)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // A larger default input size, unless the command line names one.
  static std::vector<char*> args(*argv, *argv + *argc);
  static char maxLen[] = "-max_len=1048576";
  for (char* arg : args) {
    if (std::string_view(arg).starts_with("-max_len=")) return 0;
  }
  args.push_back(maxLen);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size()) - 1;
  *argv = args.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TJGdata jg;
  TJGdataProbe probe(jg);
  const bool held = probe.ReadTempBytes(bytes);
  // The memory the input made the store take; a store over budget is given up
  // within one piece of input, the most that a piece can add before the check.
  constexpr uint64_t kPieceOvershoot = 64u << 20;
  if (probe.StoreBytes() > TJGdataProbe::StoreBudget(size) + (held ? 0 : kPieceOvershoot)) std::abort();
  if (!StoreIsConsistent(jg)) std::abort();
  if (!PiecesMatchWholeText(bytes)) std::abort();
  if (held && !PointsMatchGeneralReading(bytes, jg)) std::abort();
  return 0;
}
