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

// The one rule: digits of at most 2^53 and a power of at most 10^22 are both
// exact doubles, so their quotient is correctly rounded, as TextToFloat's own
// reading is. False for any other scan.
[[gnu::always_inline]] inline bool ExactDecimal(const ScannedDecimal& d, double& x) {
  if (!d.exact || d.digits > (uint64_t{1} << 53) || -d.exponent >= static_cast<int32_t>(std::size(kExactPowersOfTen))) {
    return false;
  }
  x = static_cast<double>(d.digits) / kExactPowersOfTen[-d.exponent];
  if (d.negative) x = -x;
  return true;
}

namespace decimalscan {

inline constexpr uint64_t kTenToThe[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// How many of the eight bytes in x, first byte lowest, are decimal digits
// before the first that is not. A lane carries only into the lanes after it,
// and the digits before the first other byte carry nothing; a byte beyond
// ASCII may be missed after the first such, which ends the run anyway.
[[gnu::always_inline]] inline size_t DigitBytes(uint64_t x) {
  constexpr uint64_t kLanes = 0x0101010101010101ull;
  const uint64_t above = x + 0x46 * kLanes;                   // bit 7 set above '9'
  const uint64_t from = (x | 0x80 * kLanes) - 0x30 * kLanes;  // bit 7 clear below '0'
  const uint64_t stops = (above | ~from) & (0x80 * kLanes);
  return stops == 0 ? 8 : static_cast<size_t>(std::countr_zero(stops)) / 8;
}

// The first `count` (1 to 8) bytes of x, all digits, as one number: lanes of
// one, two and four digits combined at once.
[[gnu::always_inline]] inline uint64_t DigitBytesValue(uint64_t x, size_t count) {
  constexpr uint64_t kLanes = 0x0101010101010101ull;
  x = (x - 0x30 * kLanes) << (8 * (8 - count));  // leading zeros in the lanes before
  x = (x * 10 + (x >> 8)) & 0x00FF00FF00FF00FFull;
  x = (x * 100 + (x >> 16)) & 0x0000FFFF0000FFFFull;
  return (x * 10000 + (x >> 32)) & 0xFFFFFFFFull;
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
// With kReadsPast, bytes up to seven beyond end may be read (their values do
// not matter): a line of TTextLineSplitter or a field of TJwwLineFields has
// them.
template <bool kReadsPast = false, class Unit>
[[gnu::always_inline]] inline ScannedDecimal ScanDecimal(const Unit* p, const Unit* end) {
  using decimalscan::ReadDigits;
  ScannedDecimal d;
  d.negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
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
