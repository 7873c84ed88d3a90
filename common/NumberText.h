#pragma once
// Conversions between numbers and text. They never fail: malformed text reads
// as 0, and the writers use "." as decimal point whatever the user's locale.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

bool TextToBool(std::u16string_view s);
std::u16string BoolToText(bool b);
int32_t TextToInt(std::u16string_view s);
std::u16string IntToText(int32_t n);
double TextToFloat(std::u16string_view s);
// Up to 15 significant digits, trailing zeros dropped; "E" form outside the
// plain range; "INF", "-INF" and "NAN" for the special values.
std::u16string FloatToText(double x);

// Appends the text of FloatToText / IntToText to out, without a temporary.
void AppendFloatText(std::u16string& out, double x);
void AppendIntText(std::u16string& out, int32_t n);

// The same texts written into a buffer with room for kNumberTextRoom units from
// out on (more than any text needs: digits are copied in blocks of a fixed
// size); answer the end of the text.
inline constexpr size_t kNumberTextRoom = 48;
char16_t* WriteFloatText(char16_t* out, double x);
char16_t* WriteIntText(char16_t* out, int32_t n);
// FloatToText's text as bytes (it is ASCII), with the same room.
char* WriteFloatText(char* out, double x);
// The same bytes for a number of common magnitude (IsCommonMagnitude), from
// its 15 digits: every number with these digits and sign reads so.
struct Decimal15;
char* WriteFloatText(char* out, Decimal15 d, bool negative);
