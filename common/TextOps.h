#pragma once
// Text routines on UTF-16 texts. Positions are 0-based and count code units.
#include <cstdint>
#include <string>
#include <string_view>

int32_t TextLength(std::u16string_view s);
// The caller guarantees 0 <= i < TextLength(s).
std::u16string CharAt(std::u16string_view s, int32_t i);
// -1 when sub does not occur, or when sub or s is empty.
int32_t TextPos(std::u16string_view sub, std::u16string_view s);
std::u16string TextFrom(std::u16string_view s, int32_t i);
std::u16string TextMid(std::u16string_view s, int32_t i, int32_t n);
// Drops U+0020, U+3000 and every code unit below U+0020.
std::u16string RemoveSpaces(std::u16string_view s);
bool IsBlankText(std::u16string_view s);  // RemoveSpaces(s) would be empty

// Printable ASCII or half-width katakana and punctuation (U+FF61 to U+FF9F).
bool IsHalfWidthChar(std::u16string_view c);
bool IsHalfWidthUnit(char16_t c);
// 1 for a high surrogate, 2 for a low surrogate, 0 otherwise; c is not empty.
int32_t SurrogateKind(std::u16string_view c);
int32_t SurrogateKindOf(char16_t c);

int32_t RGBValue(int32_t r, int32_t g, int32_t b);
