#include "tool/TypedNumber.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"

namespace {

constexpr int32_t kMaxWidth = 30000;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t AsciiCounterpart(char16_t c) {
  if (c >= u'\uFF10' && c <= u'\uFF19') return static_cast<char16_t>(u'0' + (c - u'\uFF10'));
  switch (c) {
    case u'\uFF0B': return u'+';  // full-width plus
    case u'\uFF0D':               // full-width hyphen-minus
    case u'\u2212': return u'-';  // minus sign
    case u'\uFF0E': return u'.';  // full-width full stop
    case u'\uFF0C': return u',';  // full-width comma, so that "１，５" is told apart too
    case u'\uFF45': return u'e';
    case u'\uFF25': return u'E';
    default: return c;
  }
}

// Length of the run of ASCII digits from i.
size_t DigitsFrom(std::u16string_view s, size_t i) {
  size_t n = 0;
  while (i + n < s.size() && IsDigit(s[i + n])) ++n;
  return n;
}

struct NumberShape {
  bool number = false;    // the whole text is one decimal number
  bool whole = false;     // ... without point and exponent
};

// An optional sign, digits with at most one point (at least one digit), then an
// optional exponent: the texts TextToFloat reads, less its malformed ones.
NumberShape ShapeOf(std::u16string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  const size_t intDigits = DigitsFrom(s, i);
  i += intDigits;
  size_t fracDigits = 0;
  bool point = false;
  if (i < s.size() && s[i] == u'.') {
    point = true;
    fracDigits = DigitsFrom(s, ++i);
    i += fracDigits;
  }
  if (intDigits + fracDigits == 0) return {};
  bool exponent = false;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    exponent = true;
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    const size_t expDigits = DigitsFrom(s, i);
    if (expDigits == 0) return {};
    i += expDigits;
  }
  if (i != s.size()) return {};
  return {true, !point && !exponent};
}

// Whether a well-formed number lies beyond the range of a double: the power of
// ten of its first significant digit plus its exponent says so.
bool Overflows(std::u16string_view s) {
  size_t i = (!s.empty() && (s[0] == u'+' || s[0] == u'-')) ? 1 : 0;
  int64_t order = 0;
  bool significant = false, point = false;
  for (; i < s.size() && (IsDigit(s[i]) || s[i] == u'.'); ++i) {
    if (s[i] == u'.') {
      point = true;
    } else if (!significant && s[i] != u'0') {
      significant = true;
      if (!point) order = 1;
    } else if (significant && !point) {
      ++order;
    } else if (!significant && point) {
      --order;
    }
  }
  if (!significant) return false;
  int64_t exponent = 0;
  bool negativeExponent = false;
  if (i < s.size()) {  // "e" or "E"
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negativeExponent = s[i++] == u'-';
    for (; i < s.size(); ++i) exponent = std::min<int64_t>(exponent * 10 + (s[i] - u'0'), 1000000);
  }
  return order + (negativeExponent ? -exponent : exponent) > 308;
}

TypedProblem ProblemOfNoNumber(std::u16string_view s) {
  if (s.empty()) return TypedProblem::Empty;
  const size_t comma = s.find(u',');
  if (comma != std::u16string_view::npos) {
    std::u16string withPoint(s);
    withPoint[comma] = u'.';
    if (ShapeOf(withPoint).number) return TypedProblem::CommaAsPoint;
  }
  return TypedProblem::NotANumber;
}

}  // namespace

std::u16string NormalizedNumberText(std::u16string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  std::u16string out;
  out.reserve(last - first);
  for (size_t i = first; i < last; ++i) out.push_back(AsciiCounterpart(text[i]));
  return out;
}

TypedDistance ReadTypedDistance(std::u16string_view text) {
  const std::u16string s = NormalizedNumberText(text);
  if (!ShapeOf(s).number) return {0.0, ProblemOfNoNumber(s)};
  const double value = TextToFloat(s);
  if (!std::isfinite(value) || (value == 0.0 && Overflows(s))) return {0.0, TypedProblem::TooLarge};
  return {value, TypedProblem::None};
}

TypedWidth ReadTypedWidth(std::u16string_view text) {
  const std::u16string s = NormalizedNumberText(text);
  const NumberShape shape = ShapeOf(s);
  if (!shape.number) return {0, ProblemOfNoNumber(s)};
  if (!shape.whole) return {0, TypedProblem::NotWhole};
  // Any count of digits: a value beyond int32 is as far out of range as 30001.
  const bool negative = s[0] == u'-';
  int64_t magnitude = 0;
  for (char16_t c : s) {
    if (!IsDigit(c)) continue;
    magnitude = magnitude * 10 + (c - u'0');
    if (magnitude > kMaxWidth) return {-1, TypedProblem::OutOfRange};
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < -1) return {-1, TypedProblem::OutOfRange};
  return {static_cast<int32_t>(value), TypedProblem::None};
}
