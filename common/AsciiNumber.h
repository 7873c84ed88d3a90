#pragma once
// The plain forms in which the tool writes its numbers, read straight from
// ASCII bytes. Each reader answers false for any other text, which the
// general readers of NumberText.h then take; where it answers true its value
// is exactly theirs for the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/DecimalScan.h"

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

// A plain decimal (DecimalScan.h) that ExactDecimal takes.
inline bool ReadPlainDecimal(std::string_view s, double& value) { return ExactDecimal(ScanDecimal(s), value); }
