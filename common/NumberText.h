#pragma once
// Conversions between numbers and text. They never fail: malformed text reads
// as 0, and the writers use "." as decimal point whatever the user's locale.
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
