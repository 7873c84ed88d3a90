/*
 * Stateless helpers that work on single code units, so a character stored as a surrogate pair
 * counts as two and a cut may fall inside it. TextFrom and TextMid bring positions outside the
 * text into range or answer with an empty text.
 */
#include "common/TextOps.h"

int32_t TextLength(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

std::u16string CharAt(std::u16string_view s, int32_t i) { return std::u16string(1, s[static_cast<size_t>(i)]); }

int32_t TextPos(std::u16string_view sub, std::u16string_view s) {
  // Without this test find would report an empty sub at 0.
  if (sub.empty() || s.empty()) return -1;
  const size_t at = s.find(sub);
  return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

std::u16string TextFrom(std::u16string_view s, int32_t i) {
  if (i <= 0) return std::u16string(s);
  if (static_cast<size_t>(i) >= s.size()) return {};
  return std::u16string(s.substr(static_cast<size_t>(i)));
}

std::u16string TextMid(std::u16string_view s, int32_t i, int32_t n) {
  // The start moves but n stays as it was: of "abcd", start -2 and length 3 give "abc".
  if (i < 0) i = 0;
  if (n <= 0 || static_cast<size_t>(i) >= s.size()) return {};
  return std::u16string(s.substr(static_cast<size_t>(i), static_cast<size_t>(n)));
}

static bool IsSpaceUnit(char16_t c) { return c < u' ' || c == u' ' || c == u'\u3000'; }

std::u16string RemoveSpaces(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (!IsSpaceUnit(c)) out.push_back(c);
  }
  return out;
}

bool IsBlankText(std::u16string_view s) {
  for (char16_t c : s) {
    if (!IsSpaceUnit(c)) return false;
  }
  return true;
}

bool IsHalfWidthUnit(char16_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F); }

bool IsHalfWidthChar(std::u16string_view c) { return c.size() == 1 && IsHalfWidthUnit(c[0]); }

int32_t SurrogateKindOf(char16_t c) {
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

int32_t SurrogateKind(std::u16string_view c) { return c.empty() ? 0 : SurrogateKindOf(c[0]); }

// Red has the lowest weight: parts 1, 2, 3 give 1 + 512 + 196608 = 197121. A red of 256 equals a
// green of 1.
int32_t RGBValue(int32_t r, int32_t g, int32_t b) {
  // Parts are not clamped; the arithmetic wraps like the 32-bit original would.
  return static_cast<int32_t>(static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                              static_cast<uint32_t>(b) * 65536u);
}
