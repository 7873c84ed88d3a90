#pragma once
// Transformations that need no operating system: UTF-8 and UTF-16 byte
// streams to and from UTF-16 texts, and CP932 to UTF-16. Invalid input becomes U+FFFD; nothing fails.
#include <string>
#include <string_view>

void AppendUtf8AsUtf16(std::u16string& out, std::string_view bytes);
void AppendUtf16BytesAsUtf16(std::u16string& out, std::string_view bytes, bool bigEndian);
void AppendUtf16AsUtf8(std::string& out, std::u16string_view text);
// CP932 by table, as the C library's iconv decodes it: a byte or a pair that
// decodes to nothing gives one U+FFFD for its first byte, and decoding goes on
// at the next byte.
void AppendCp932AsUtf16(std::u16string& out, std::string_view bytes);

inline std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  AppendUtf8AsUtf16(out, bytes);
  return out;
}

inline std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf16AsUtf8(out, text);
  return out;
}
