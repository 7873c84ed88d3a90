#pragma once
// Plain decimals: an optional sign, then digits with at most one point among
// them (one digit at least), nothing else: nearly every number of an exchange
// or preset file. ScanDecimal reads one from bytes or UTF-16 units into its
// parts; ExactDecimal answers its double where one division gives it exactly
// as TextToFloat reads it. Every fast reader of numbers goes through the two,
// and anything they refuse goes to TextToFloat.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

struct ScannedDecimal {
  uint64_t digits = 0;   // every digit, the point left out, as one integer
  int32_t exponent = 0;  // the value is digits * 10^exponent (minus the digits after the point)
  bool negative = false;
  bool exact = false;    // a plain decimal of at most kMostScannedDigits digits: `digits` holds them all
};

inline constexpr size_t kMostScannedDigits = 19;  // any 19 digits fit 64 bits

// 10^0 to 10^22, every one an exact double.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Digits above 2^53 (17 to 19 of them) with 5 to 19 after the point: the
// nearest double from a 128-bit product with a power of ten, or false where
// that product cannot tell (about one text in 2^70, or a value that is a double
// itself, such as 0.50000000000000000) and for any other digits or exponent.
// DecimalScan.cpp.
bool LongExactDecimal(uint64_t digits, int32_t exponent, bool negative, double& x);

// The one rule: digits of at most 2^53 and a power of at most 10^22 are both
// exact doubles, so their quotient is correctly rounded, as TextToFloat's own
// reading is; longer digits with a point at least five places from the end
// are rounded once from a product wide enough to show where the nearest double
// lies. False for any other scan.
[[gnu::always_inline]] inline bool ExactDecimal(const ScannedDecimal& d, double& x) {
  if (!d.exact) return false;
  if (d.digits > (uint64_t{1} << 53) || -d.exponent >= static_cast<int32_t>(std::size(kExactPowersOfTen))) {
    return LongExactDecimal(d.digits, d.exponent, d.negative, x);
  }
  x = static_cast<double>(d.digits) / kExactPowersOfTen[-d.exponent];
  if (d.negative) x = -x;
  return true;
}

namespace decimalscan {

inline constexpr uint64_t kTenToThe[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

inline constexpr uint64_t kLanes = 0x0101010101010101ull;

// Bit 7 of each of the eight bytes in x, first byte lowest, that is no
// decimal digit. A lane carries only into the lanes after it, so the lowest
// bit set is always right; lanes after it may be wrong.
[[gnu::always_inline]] inline uint64_t NonDigitBytes(uint64_t x) {
  const uint64_t above = x + 0x46 * kLanes;                   // bit 7 set above '9'
  const uint64_t from = (x | 0x80 * kLanes) - 0x30 * kLanes;  // bit 7 clear below '0'
  return (above | ~from | x) & (0x80 * kLanes);               // x: beyond ASCII
}

// How many of the eight bytes in x are digits before the first that is not.
[[gnu::always_inline]] inline size_t DigitBytes(uint64_t x) {
  const uint64_t stops = NonDigitBytes(x);
  return stops == 0 ? 8 : static_cast<size_t>(std::countr_zero(stops)) / 8;
}

// Eight lanes of digit values 0 to 9, the first lowest, as one number: lanes
// of one, two and four digits combined at once.
[[gnu::always_inline]] inline uint64_t EightDigitsValue(uint64_t x) {
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFull;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFull;
  return (x * 10000 + (x >> 32)) & 0xFFFFFFFFull;
}

// The first `count` (1 to 8) bytes of x, all digits, as one number.
[[gnu::always_inline]] inline uint64_t DigitBytesValue(uint64_t x, size_t count) {
  return EightDigitsValue((x - 0x30 * kLanes) << (8 * (8 - count)));  // zeros in the lanes before
}

// Bytes p[0, length), length 1 to 16, with 16 bytes readable from p, all
// digits but at most one point: read as two words at once, the point taken
// out and the digits moved to the end of the sixteen lanes. False for anything
// else.
[[gnu::always_inline]] inline bool ShortDigitBytes(const char* p, size_t length, ScannedDecimal& d) {
  uint64_t w0, w1;
  std::memcpy(&w0, p, sizeof w0);
  std::memcpy(&w1, p + 8, sizeof w1);
  // Lanes from length on are not the field's.
  const uint64_t k0 = length >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length)) - 1;
  const uint64_t k1 = length <= 8 ? 0 : length == 16 ? ~uint64_t{0} : (uint64_t{1} << (8 * (length - 8))) - 1;
  uint64_t s0 = NonDigitBytes(w0) & k0, s1 = NonDigitBytes(w1) & k1;
  size_t digits = length;
  if ((s0 | s1) != 0) {
    const size_t at = s0 != 0 ? static_cast<size_t>(std::countr_zero(s0)) / 8
                              : 8 + static_cast<size_t>(std::countr_zero(s1)) / 8;
    if (p[at] != '.') return false;
    // A point carries nothing into the lanes after it: the next stop, if
    // any, is right too.
    if (at < 8) {
      s0 &= s0 - 1;
    } else {
      s1 &= s1 - 1;
    }
    if ((s0 | s1) != 0) return false;
    // From the point on, each lane takes the one after it.
    const uint64_t before0 = at >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * at)) - 1;
    const uint64_t before1 = at <= 8 ? 0 : (uint64_t{1} << (8 * (at - 8))) - 1;
    const uint64_t next0 = (w0 >> 8) | (w1 << 56), next1 = w1 >> 8;
    w0 = (w0 & before0) | (next0 & ~before0);
    w1 = (w1 & before1) | (next1 & ~before1);
    digits = length - 1;
    d.exponent = -static_cast<int32_t>(digits - at);
  }
  if (digits == 0) return false;
  // Digit values; the lanes after the digits borrow only among themselves.
  uint64_t v0 = w0 - 0x30 * kLanes, v1 = w1 - 0x30 * kLanes;
  // The sixteen lanes shifted up by 16 - digits: zeros before, the lanes
  // after the digits gone.
  const unsigned shift = static_cast<unsigned>(8 * (16 - digits));
  if (shift >= 64) {
    v1 = v0 << (shift - 64);
    v0 = 0;
  } else if (shift != 0) {
    v1 = (v1 << shift) | (v0 >> (64 - shift));
    v0 <<= shift;
  }
  d.digits = EightDigitsValue(v0) * 100000000 + EightDigitsValue(v1);
  return true;
}

// Four digits at p as one number, when all four units are digits: read as one
// 64-bit word, checked and combined lane-wise.
[[gnu::always_inline]] inline bool FourDigitUnits(const char16_t* p, uint64_t& value) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  constexpr uint64_t kLanes = 0x0001000100010001ull;
  if ((x & (0xFF80 * kLanes)) != 0) return false;  // a lane beyond ASCII
  const uint64_t above = x + 0x46 * kLanes;                   // bit 7 set above '9'
  const uint64_t from = (x | 0x80 * kLanes) - 0x30 * kLanes;  // bit 7 clear below '0'
  if (((above | ~from) & (0x80 * kLanes)) != 0) return false;
  const uint64_t d = x - 0x30 * kLanes;  // first digit in the lowest lane
  const uint64_t pairs = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFull;
  value = (pairs * 100 + (pairs >> 32)) & 0xFFFF;
  return true;
}

template <class Unit>
[[gnu::always_inline]] inline bool IsDigit(Unit c) {
  return static_cast<std::make_unsigned_t<Unit>>(c - '0') < 10;
}

// The digits from p on, up to end, appended to value and counted in count;
// answers where they end. May stop early once count passes
// kMostScannedDigits, which no exact scan does. Bytes go eight to a word:
// when kReadsPast, the word may reach up to seven bytes beyond end.
template <bool kReadsPast>
[[gnu::always_inline]] inline const char* ReadDigits(const char* p, const char* end, uint64_t& value,
                                                     size_t& count) {
  if constexpr (std::endian::native == std::endian::little) {
    while (kReadsPast ? p != end : end - p >= 8) {
      uint64_t x;
      std::memcpy(&x, p, sizeof x);
      const size_t run = kReadsPast ? std::min(DigitBytes(x), static_cast<size_t>(end - p)) : DigitBytes(x);
      if (run == 0) return p;
      count += run;
      if (count > kMostScannedDigits) return p;
      value = value * kTenToThe[run] + DigitBytesValue(x, run);
      p += run;
      if (run < 8) return p;
    }
  }
  for (; p != end && IsDigit(*p); ++p, ++count) value = value * 10 + static_cast<uint64_t>(*p - '0');
  return p;
}

template <bool kReadsPast>
[[gnu::always_inline]] inline const char16_t* ReadDigits(const char16_t* p, const char16_t* end, uint64_t& value,
                                                         size_t& count) {
  const char16_t* const start = p;
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t four = 0;
    while (end - p >= 4 && value < 100000000000000ull && FourDigitUnits(p, four)) {
      value = value * 10000 + four;
      p += 4;
    }
  }
  while (p != end && IsDigit(*p)) value = value * 10 + static_cast<uint64_t>(*p++ - u'0');
  count += static_cast<size_t>(p - start);
  return p;
}

}  // namespace decimalscan

// The plain decimal in [p, end), of bytes (char) or UTF-16 units (char16_t).
// With kReadsPast, sixteen bytes beyond end may be read (their values do not
// matter): a line of TTextLineSplitter or a field of TJwwLineFields has them.
template <bool kReadsPast = false, class Unit>
[[gnu::always_inline]] inline ScannedDecimal ScanDecimal(const Unit* p, const Unit* end) {
  using decimalscan::ReadDigits;
  ScannedDecimal d;
  d.negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  if constexpr (kReadsPast && sizeof(Unit) == 1) {
    // Nearly every number: sixteen bytes or fewer after the sign.
    if (end - p <= 16) {
      d.exact = p != end && decimalscan::ShortDigitBytes(p, static_cast<size_t>(end - p), d);
      return d;
    }
  }
  size_t count = 0;
  p = ReadDigits<kReadsPast>(p, end, d.digits, count);
  if (p != end && *p == '.' && count <= kMostScannedDigits) {
    const size_t whole = count;
    p = ReadDigits<kReadsPast>(p + 1, end, d.digits, count);
    d.exponent = -static_cast<int32_t>(count - whole);
  }
  d.exact = p == end && count != 0 && count <= kMostScannedDigits;
  return d;
}

template <bool kReadsPast = false, class Unit>
[[gnu::always_inline]] inline ScannedDecimal ScanDecimal(std::basic_string_view<Unit> s) {
  return ScanDecimal<kReadsPast>(s.data(), s.data() + s.size());
}
