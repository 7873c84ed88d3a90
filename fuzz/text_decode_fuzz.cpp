// Any bytes decode without failing: no NUL survives, and decoding what was
// written again in UTF-8 gives the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string text;
  DecodeText(bytes, text);
  if (text.find(u'\0') != std::u16string::npos) std::abort();
  const auto lines = SplitLines(text);

  std::u16string again;
  if (DecodeText(EncodeTextLines(lines, TextEncoding::Utf8), again) != TextEncoding::Utf8) std::abort();
  if (SplitLines(again) != lines) std::abort();
  EncodeTextLines(lines, TextEncoding::Ansi);
  return 0;
}
