#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char16_t kTrueWords[][5] = {u"T", u"TR", u"TRU", u"TRUE", u"1", u"\uFF11", u"\u25CB", u"ON", u"\u771F", u"\u6B63"};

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

// The ASCII copy of a number for from_chars: on the stack for numbers of
// ordinary length, so that reading a number allocates nothing.
class AsciiCopy {
 public:
  explicit AsciiCopy(size_t capacity) {
    if (capacity > sizeof shortText_) longText_.resize(capacity);
    text_ = longText_.empty() ? shortText_ : longText_.data();
  }
  AsciiCopy(const AsciiCopy&) = delete;
  AsciiCopy& operator=(const AsciiCopy&) = delete;
  void push_back(char c) { text_[size_++] = c; }
  const char* data() const { return text_; }
  size_t size() const { return size_; }

 private:
  char shortText_[64];
  std::string longText_;
  char* text_;
  size_t size_ = 0;
};

// The common case of TextToFloat in one pass: an optional sign, at most 15
// digits with an optional point, nothing else. Such a number's digits and the
// power of ten it is divided by are both exact doubles, so one division
// rounds correctly. False for anything else, which the full path then reads.
bool ShortDecimal(std::u16string_view s, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  const bool negative = i < s.size() && s[i] == u'-';
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  int64_t digits = 0;
  int32_t count = 0, fraction = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (IsDigit(c)) {
      if (++count > 15) return false;
      digits = digits * 10 + (c - u'0');
      if (point) ++fraction;
    } else if (c == u'.' && !point) {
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

void AppendAscii(std::u16string& out, const char* first, const char* last) {
  for (; first != last; ++first) out.push_back(static_cast<char16_t>(*first));
}

}  // namespace

bool TextToBool(std::u16string_view s) {
  if (s.empty() || s.size() > 4) return false;
  char16_t upper[4];
  for (size_t i = 0; i < s.size(); ++i) upper[i] = UpperCase(s[i]);
  const std::u16string_view word(upper, s.size());
  for (const auto* trueWord : kTrueWords) {
    if (word == trueWord) return true;
  }
  return false;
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
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
  AppendAscii(out, buffer, result.ptr);
}

double TextToFloat(std::u16string_view s) {
  // Checks the grammar first, then hands a plain ASCII copy to from_chars,
  // which rounds correctly and knows nothing of locales.
  size_t i = SkipSpaces(s);
  if (double value = 0.0; ShortDecimal(s.substr(i), value)) return value;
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

  double value = 0.0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) return 0.0;
  return negative ? -value : value;
}

std::u16string FloatToText(double x) {
  std::u16string out;
  AppendFloatText(out, x);
  return out;
}

void AppendFloatText(std::u16string& out, double x) {
  if (std::isnan(x)) {
    out += u"NAN";
    return;
  }
  if (std::isinf(x)) {
    out += x < 0 ? u"-INF" : u"INF";
    return;
  }
  if (x == 0.0) {
    out.push_back(u'0');
    return;
  }

  // 18 significant digits of |x| ("d.ddddddddddddddddde+XX"), then rounded to 15
  // by the sixteenth digit alone.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, 17);
  char digits[18];
  digits[0] = buffer[0];
  std::memcpy(digits + 1, buffer + 2, 17);
  const char* exponentText = buffer + 20;  // after "d." + 17 digits + "e"
  int exponent = 0;
  std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), result.ptr, exponent);
  int point = exponent + 1;  // |x| = 0.d1d2... * 10^point

  int count = 15;
  if (digits[15] >= '5') {
    int k = 14;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits[0] = '1';
      ++point;
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  if (x < 0) out.push_back(u'-');
  if (point > 15 || point < -3) {
    out.push_back(static_cast<char16_t>(digits[0]));
    if (count > 1) {
      out.push_back(u'.');
      AppendAscii(out, digits + 1, digits + count);
    }
    out.push_back(u'E');
    AppendIntText(out, point - 1);
  } else if (point <= 0) {
    out += u"0.";
    out.append(static_cast<size_t>(-point), u'0');
    AppendAscii(out, digits, digits + count);
  } else {
    for (int k = 0; k < point; ++k) out.push_back(k < count ? static_cast<char16_t>(digits[k]) : u'0');
    if (count > point) {
      out.push_back(u'.');
      AppendAscii(out, digits + point, digits + count);
    }
  }
}
