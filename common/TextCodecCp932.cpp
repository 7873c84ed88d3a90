// CP932 decoded by table. A file of its own: only the Linux build, whose ANSI
// code page it is, links the table.
#include <cstddef>

#include "common/TextCodec.h"
#include "common/TextCodecCp932Table.h"

void AppendCp932AsUtf16(std::u16string& out, std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  const size_t old = out.size();
  out.resize(old + n);  // never more units than bytes
  char16_t* const to = out.data() + old;
  size_t length = 0;
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      to[length++] = b;
      ++i;
      continue;
    }
    const int row = b >= 0x81 && b <= 0x9F ? b - 0x81 : b >= 0xE0 && b <= 0xFC ? b - 0xE0 + 31 : -1;
    char16_t unit = 0;
    if (row < 0) {
      unit = cp932::kCp932Single[b];
      i += 1;
    } else if (i + 1 < n && p[i + 1] >= 0x40 && (unit = cp932::kCp932Double[row][p[i + 1] - 0x40]) != 0) {
      i += 2;
    } else {
      i += 1;
    }
    to[length++] = unit != 0 ? unit : u'\uFFFD';
  }
  out.resize(old + length);
}
