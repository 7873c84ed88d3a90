#include "common/NumberText.h"

#include "common/Decimal15.h"
#include "common/DecimalScan.h"
#include "common/DecimalDigits.h"
#include "common/Geometry.h"
#include "common/Platform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr std::u16string_view kTrueWords[] = {u"T",      u"TR",     u"TRU",    u"TRUE",   u"1",
                                              u"\uFF11", u"\u25CB", u"ON",     u"\u771F", u"\u6B63"};

char16_t UpperCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= u'\uFF41' && c <= u'\uFF5A') return static_cast<char16_t>(c - 0x20);  // full-width a-z
  return c;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

size_t SkipSpaces(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return i;
}

// The ASCII copy of a number, ended by a NUL, for ReadAsciiDecimal: on the
// stack for numbers of ordinary length, so that reading a number allocates
// nothing.
class AsciiCopy {
 public:
  explicit AsciiCopy(size_t capacity) {
    if (capacity >= sizeof shortText_) longText_.resize(capacity + 1);
    text_ = longText_.empty() ? shortText_ : longText_.data();
  }
  AsciiCopy(const AsciiCopy&) = delete;
  AsciiCopy& operator=(const AsciiCopy&) = delete;
  void push_back(char c) { text_[size_++] = c; }
  // The text, ended by a NUL (there is room for one past the capacity).
  const char* Terminated() {
    text_[size_] = '\0';
    return text_;
  }
  size_t size() const { return size_; }

 private:
  char shortText_[64];
  std::string longText_;
  char* text_;
  size_t size_ = 0;
};

// The number texts are written as UTF-16 units or as bytes (Unit char16_t
// or char), with the same code: every unit they hold is ASCII.

// "00" to "99" as pairs of units, for exponents.
template <class Unit>
constexpr auto kDigitPairs = [] {
  std::array<Unit, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<Unit>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<Unit>('0' + i % 10);
  }
  return pairs;
}();

template <class Unit>
void WritePair(uint32_t v, Unit* out) {
  std::memcpy(out, &kDigitPairs<Unit>[2 * v], 2 * sizeof(Unit));
}

// Sixteen digits with room after them for blocks of sixteen units copied
// from any of them: what follows the digits is zeros, never counted.
template <class Unit>
struct DigitText {
  Unit units[32];
  uint32_t zeros;  // bit k set where digit k is 0
};

template <class Unit>
[[gnu::always_inline]] inline DigitText<Unit> SixteenDigits(uint64_t n) {
  DigitText<Unit> text;
  text.zeros = decimaldigits::WriteSixteenDigits(n, text.units);
  std::memset(text.units + 16, 0, 16 * sizeof(Unit));
  return text;
}

// The exponent of the "E" form after the digits.
template <class Unit>
Unit* WriteExponent(Unit* p, int point) {
  *p++ = 'E';
  int exponent = point - 1;
  if (exponent < 0) {
    *p++ = '-';
    exponent = -exponent;
  }
  if (exponent >= 100) {
    *p++ = static_cast<Unit>('0' + exponent / 100);
    WritePair(static_cast<uint32_t>(exponent % 100), p);
    return p + 2;
  }
  if (exponent >= 10) {
    WritePair(static_cast<uint32_t>(exponent), p);
    return p + 2;
  }
  *p++ = static_cast<Unit>('0' + exponent);
  return p;
}

// The text of d into out (after a minus sign when negative); answers its end.
// The digits are written where they stand in the text, as sixteen: the 15 and
// a 0 after them; the ones after a point are then moved one place on.
template <class Unit>
[[gnu::always_inline]] inline Unit* FormatDecimal15(Decimal15 d, bool negative, Unit* out) {
  using decimaldigits::TrailingZeroDigits;
  using decimaldigits::WriteSixteenDigits;
  static constexpr Unit kZeroPoint[] = {'0', '.', '0', '0', '0'};
  const uint64_t sixteen = d.digits * 10;
  const int point = d.point;
  *out = '-';
  Unit* p = out + (negative ? 1 : 0);
  if (point >= 1 && point <= 15) {
    // The first point digits, zeros included, then the rest after a point.
    const int count = 16 - TrailingZeroDigits(WriteSixteenDigits(sixteen, p));
    if (count <= point) return p + point;
    Unit fraction[16];
    std::memcpy(fraction, p + point, sizeof fraction);
    p[point] = '.';
    std::memcpy(p + point + 1, fraction, sizeof fraction);
    return p + 1 + count;
  }
  if (point <= 0 && point >= -3) {
    // "0.", up to three zeros, the digits.
    std::memcpy(p, kZeroPoint, sizeof kZeroPoint);
    p += 2 - point;
    return p + (16 - TrailingZeroDigits(WriteSixteenDigits(sixteen, p)));
  }
  // The first digit, then the others after a point unless there are none.
  const int count = 16 - TrailingZeroDigits(WriteSixteenDigits(sixteen, p + 1));
  p[0] = p[1];
  p[1] = '.';
  return WriteExponent(count > 1 ? p + 1 + count : p + 1, point);
}

// The text of the whole number n < 10^16 (after a minus sign when negative).
// Text is copied in blocks of eight or sixteen units, past the end of what
// counts: out always has kNumberTextRoom units of room.
template <class Unit>
Unit* FormatWhole(uint64_t n, bool negative, Unit* out) {
  *out = '-';
  Unit* p = out + (negative ? 1 : 0);
  // Every leading zero is dropped but the last digit, which 0 keeps.
  if (n < decimaldigits::kTenTo8) {
    Unit units[8 + 8];
    const uint32_t zeros = decimaldigits::WriteEightDigits(static_cast<uint32_t>(n), units);
    std::memset(units + 8, 0, 8 * sizeof(Unit));
    const int leading = std::min(decimaldigits::LeadingZeroDigitsOfEight(zeros), 7);
    std::memcpy(p, units + leading, 8 * sizeof(Unit));
    return p + (8 - leading);
  }
  const DigitText<Unit> text = SixteenDigits<Unit>(n);
  const int leading = decimaldigits::LeadingZeroDigits(text.zeros);
  std::memcpy(p, text.units + leading, 16 * sizeof(Unit));
  return p + (16 - leading);
}

template <class Unit>
Unit* CopyAscii(std::string_view text, Unit* out) {
  return std::copy(text.begin(), text.end(), out);
}

template <class Unit>
Unit* WriteFloatUnits(Unit* out, double x) {
  // The common magnitudes straight from the bits.
  if (const DoubleParts parts = SplitDouble(x); IsCommonMagnitude(parts.log2x)) {
    // A whole number below 10^15 is exact in 15 digits and written without a
    // point: its text is the integer's. Coordinates on a grid often are.
    // (The mantissa's bits below the point, shifted to the top of the word,
    // are all 0.)
    if (parts.log2x >= 0 && parts.mantissa << (12 + parts.log2x) == 0) {
      const uint64_t whole = parts.mantissa >> (52 - parts.log2x);
      if (whole < decimal15::kTenTo15) return FormatWhole(whole, parts.negative, out);
    }
    return FormatDecimal15(CommonDecimal15(parts.mantissa, parts.log2x), parts.negative, out);
  }
  if (!std::isfinite(x)) return CopyAscii(std::isnan(x) ? "NAN" : x < 0 ? "-INF" : "INF", out);
  // 0 and -0 alike: no sign.
  if (x == 0.0) return FormatWhole(uint64_t{0}, false, out);
  const double magnitude = std::fabs(x);
  if (magnitude < 1e15 && TruncToWhole(magnitude) == magnitude) {
    return FormatWhole(static_cast<uint64_t>(magnitude), x < 0, out);
  }
  return FormatDecimal15(ToDecimal15(magnitude), x < 0, out);
}

}  // namespace

bool TextToBool(std::u16string_view s) {
  // "0" and "1" first: the preset file stores its flags so.
  if (s.size() == 1 && (s[0] == u'0' || s[0] == u'1')) return s[0] == u'1';
  if (s.empty() || s.size() > 4) return false;
  char16_t upper[4];
  for (size_t i = 0; i < s.size(); ++i) upper[i] = UpperCase(s[i]);
  const std::u16string_view word(upper, s.size());
  return std::find(std::begin(kTrueWords), std::end(kTrueWords), word) != std::end(kTrueWords);
}

std::u16string BoolToText(bool b) { return b ? u"1" : u"0"; }

int32_t TextToInt(std::u16string_view s) {
  size_t i = SkipSpaces(s);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  if (i >= s.size()) return 0;

  size_t hexStart = 0;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
    hexStart = i + 1;
  } else if (s[i] == u'0' && i + 1 < s.size() && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hexStart = i + 2;
  }
  if (hexStart != 0) {
    const size_t digits = s.size() - hexStart;
    if (digits < 1 || digits > 8) return 0;
    uint32_t value = 0;
    for (size_t k = hexStart; k < s.size(); ++k) {
      const int v = HexValue(s[k]);
      if (v < 0) return 0;
      value = value * 16 + static_cast<uint32_t>(v);
    }
    // The digits are a 32-bit two's-complement pattern; the sign negates it.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
  }

  int64_t value = 0;
  for (size_t k = i; k < s.size(); ++k) {
    if (!IsDigit(s[k])) return 0;
    value = value * 10 + (s[k] - u'0');
    if (value > 2147483648LL) return 0;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

std::u16string IntToText(int32_t n) {
  std::u16string out;
  AppendIntText(out, n);
  return out;
}

void AppendIntText(std::u16string& out, int32_t n) {
  char16_t text[kNumberTextRoom];
  out.append(text, WriteIntText(text, n));
}

char16_t* WriteIntText(char16_t* out, int32_t n) {
  const uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  return FormatWhole(uint64_t{magnitude}, n < 0, out);
}

double TextToFloat(std::u16string_view s) {
  // Checks the grammar first, then hands a plain ASCII copy to
  // ReadAsciiDecimal, which rounds correctly and knows nothing of locales.
  size_t i = SkipSpaces(s);
  // The common case in one pass: a plain decimal that one division rounds.
  if (double value = 0.0; ExactDecimal(ScanDecimal(s.substr(i)), value)) return value;
  AsciiCopy ascii(s.size() - i);
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  size_t mantissaDigits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      ++mantissaDigits;
    } else if (s[i] == u'.' && !point) {
      point = true;
    } else {
      break;
    }
    ascii.push_back(static_cast<char>(s[i]));
  }
  if (mantissaDigits == 0) return 0.0;
  if (i < s.size() && (s[i] == u'E' || s[i] == u'e')) {
    ascii.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii.push_back(static_cast<char>(s[i++]));
    size_t exponentDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++exponentDigits) ascii.push_back(static_cast<char>(s[i]));
    if (exponentDigits == 0) return 0.0;
  }
  if (i != s.size()) return 0.0;

  // Out of range gives 0: an underflow is 0 anyway, and an overflow is no
  // coordinate, so it reads like malformed text rather than as infinity.
  double value = 0.0;
  if (!ReadAsciiDecimal(ascii.Terminated(), ascii.size(), value)) return 0.0;
  return negative ? -value : value;
}

std::u16string FloatToText(double x) {
  std::u16string out;
  AppendFloatText(out, x);
  return out;
}

void AppendFloatText(std::u16string& out, double x) {
  char16_t text[kNumberTextRoom];
  out.append(text, WriteFloatText(text, x));
}

char16_t* WriteFloatText(char16_t* out, double x) { return WriteFloatUnits(out, x); }

char* WriteFloatText(char* out, double x) { return WriteFloatUnits(out, x); }

char* WriteFloatText(char* out, Decimal15 d, bool negative) { return FormatDecimal15(d, negative, out); }
