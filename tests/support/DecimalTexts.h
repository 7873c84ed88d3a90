#pragma once
// Decimal texts for the tests of the number readers: correct rounding by the
// C++ library, which shares nothing with the code under test, and random
// digit strings with a sign and a point now and then, every short text of
// an alphabet.
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// The correctly rounded double of a decimal text with an optional sign.
inline double CorrectlyRounded(const std::string& text) {
  double value = 0.0;
  const char* first = text.data();
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++first;
  std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
  return negative ? -value : value;
}

// One to maxDigits digits, a sign before them one time in three and a point
// among or after them now and then.
template <class Random>
std::string RandomDigitString(Random& random, size_t maxDigits) {
  std::string s;
  if (random() % 3 == 0) s += random() % 2 ? '-' : '+';
  const size_t digits = 1 + random() % maxDigits;
  const size_t point = random() % (digits + 2);
  for (size_t k = 0; k < digits; ++k) {
    if (k == point) s += '.';
    s += static_cast<char>('0' + random() % 10);
  }
  return s;
}

// Every text of 0 to `longest` characters of alphabet, in turn, while onText
// answers true.
template <class OnText>
void ForEachShortText(std::string_view alphabet, size_t longest, OnText&& onText) {
  std::string s;
  for (size_t length = 0; length <= longest; ++length) {
    size_t count = 1;
    for (size_t k = 0; k < length; ++k) count *= alphabet.size();
    for (size_t code = 0; code < count; ++code) {
      s.clear();
      for (size_t k = 0, c = code; k < length; ++k, c /= alphabet.size()) s += alphabet[c % alphabet.size()];
      if (!onText(s)) return;
    }
  }
}

}  // namespace testsupport
