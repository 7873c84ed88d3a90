// Writes a large, realistic host data file (see ExchangeGenerator.h):
//
//   gen_exchange_tool <output file> <entities> [utf8|cp932] [seed]
//
// "utf8" (the default) writes UTF-8 with a byte-order mark, "cp932" the
// Japanese code page without one.
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/ExchangeGenerator.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: gen_exchange_tool <output file> <entities> [utf8|cp932] [seed]\n";
    return 2;
  }
  const long long entities = std::atoll(argv[2]);
  const std::string encoding = argc > 3 ? argv[3] : "utf8";
  if (entities < 0 || (encoding != "utf8" && encoding != "cp932")) {
    std::cerr << "entities must be 0 or more; the encoding utf8 or cp932\n";
    return 2;
  }
  const uint64_t seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
  if (!exchangegen::WriteExchangeFile(argv[1], entities, encoding == "utf8", seed)) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
