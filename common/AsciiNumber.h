#pragma once
// The plain forms in which the tool writes its numbers, read straight from
// ASCII bytes. Each reader answers false for any other text, which the
// general readers of NumberText.h then take; where it answers true its value
// is exactly theirs for the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

// An optional sign and one to nine digits.
inline bool ReadPlainInt(std::string_view s, int32_t& value) {
  if (s.size() == 1) {  // the most common by far
    const auto digit = static_cast<unsigned char>(s[0] - '0');
    value = digit;
    return digit <= 9;
  }
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
  if (i == s.size() || s.size() - i > 9) return false;
  int32_t v = 0;
  for (; i < s.size(); ++i) {
    const auto digit = static_cast<unsigned char>(s[i] - '0');
    if (digit > 9) return false;
    v = v * 10 + digit;
  }
  value = negative ? -v : v;
  return true;
}

// An optional sign, then at most fifteen digits with at most one point among
// them: the digits and the power of ten are exact doubles, so the one
// division rounds correctly, as TextToFloat's own reading does.
inline bool ReadPlainDecimal(std::string_view s, double& value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
  int64_t digits = 0;
  int32_t count = 0, fraction = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const auto digit = static_cast<unsigned char>(s[i] - '0');
    if (digit <= 9) {
      if (++count > 15) return false;
      digits = digits * 10 + digit;
      fraction += point;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  value = static_cast<double>(digits) / kPowersOfTen[fraction];
  if (negative) value = -value;
  return true;
}
