#pragma once
// The encodings of text files: named by a byte-order mark, or the ANSI code
// page without one.
#include <string_view>

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

inline bool IsWide(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

// The encoding that the byte-order mark at the start of bytes names (the ANSI
// code page without one); the mark is taken off the bytes.
inline TextEncoding TakeByteOrderMark(std::string_view& bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return TextEncoding::Utf8;
  }
  if (bytes.starts_with("\xFF\xFE")) {
    bytes.remove_prefix(2);
    return TextEncoding::Utf16LE;
  }
  if (bytes.starts_with("\xFE\xFF")) {
    bytes.remove_prefix(2);
    return TextEncoding::Utf16BE;
  }
  return TextEncoding::Ansi;
}
