// Arbitrary bytes as the host data file, read and then re-emitted: both walks
// must never crash, and the grouped walk must write exactly what the plain
// walk over the store writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "tests/support/JwwProbe.h"
#include "tests/support/LiteralReemit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TJGdata grouped;
  TJGdata plain;
  TJGdataProbe(grouped).ReadTempBytes(bytes);
  TJGdataProbe(plain).ReadTempBytes(bytes);
  grouped.S_Init();
  plain.S_Init();
  // The first byte picks the arguments: all kept, or some replaced.
  const int32_t a = size > 0 ? data[0] % 4 : 0;
  const int32_t a1 = a == 1 ? 3 : -1, a3 = a == 2 ? 10 : (a == 3 ? 0 : -1), a6 = a == 3 ? 5 : -1;
  grouped.S_EntAllp(a1, -1, a3, -1, -1, a6, -1, 255);
  testsupport::LiteralEntAllp(plain, a1, -1, a3, -1, -1, a6, -1, 255);
  if (TJGdataProbe(grouped).Lines() != TJGdataProbe(plain).Lines()) std::abort();
  grouped.S_EntAll(a1, -1, a3, -1, -1, a6, -1, 255);
  return 0;
}
