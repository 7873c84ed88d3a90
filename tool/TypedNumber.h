#pragma once
// The numbers of the dialog's distance and width fields, read as the user sees
// them: spaces around the number do not count, and full-width digits, signs and
// points (as pasted from Japanese text) read as their ASCII counterparts. Text
// that still is no number is reported as such instead of reading as 0.
#include <cstdint>
#include <string>
#include <string_view>

enum class TypedProblem {
  None,
  Empty,         // nothing but spaces
  NotANumber,    // letters, a second point, ...
  CommaAsPoint,  // "1,5": a decimal comma, or a thousands separator
  NotWhole,      // a width with a fraction or an exponent
  TooLarge,      // a distance beyond the range of a double
  OutOfRange,    // a width other than -1 and 0 ... 30000
};

struct TypedDistance {
  double value = 0.0;
  TypedProblem problem = TypedProblem::None;
};

struct TypedWidth {
  int32_t value = 0;  // problem OutOfRange: -1, the host's current width
  TypedProblem problem = TypedProblem::None;
};

// The text with its surrounding spaces (ASCII and ideographic) and tabs cut off
// and full-width digits, "+", "-", "." and "e" replaced by their ASCII forms.
std::u16string NormalizedNumberText(std::u16string_view text);

TypedDistance ReadTypedDistance(std::u16string_view text);
TypedWidth ReadTypedWidth(std::u16string_view text);
