// Reads one host data file through TJGdata::OpenTempFile and prints how many
// entities it holds: the process whose time and peak memory the reader's
// figures quote.
//
//   read_exchange_tool <host data file>
#include <iostream>

#include "common/TextCodec.h"
#include "exchange/JwwGaibu.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: read_exchange_tool <host data file>\n";
    return 2;
  }
  TJGdata jg;
  if (!jg.OpenTempFile(Utf8ToUtf16(argv[1]))) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::cout << jg.EntN << " entities\n";
  return 0;
}
