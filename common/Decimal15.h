#pragma once
// The digits the host number format writes for a Double: its decimal expansion
// to 18 significant digits, rounded to 15 by the sixteenth digit alone (5 or
// more rounds up in magnitude).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

struct Decimal15 {
  uint64_t digits;  // exactly 15 digits, trailing zeros included
  int32_t point;    // the value is 0.d1d2...d15 times 10 to the power point
};

// For a positive finite x. The largest Doubles round toward zero instead of up
// to a text beyond the range of Double: 1.79769313486231E308 at most.
Decimal15 ToDecimal15(double x);

// A normal Double's magnitude as mantissa * 2^(log2x - 52), the mantissa's
// leading 1 included (garbage for zeros, subnormals, infinities and NaNs).
struct DoubleParts {
  uint64_t mantissa;
  int log2x;  // floor(log2(|x|))
  bool negative;
};

inline DoubleParts SplitDouble(double x) {
  const auto bits = std::bit_cast<uint64_t>(x);
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  return {(bits & kFraction) | (kFraction + 1), static_cast<int>((bits >> 52) & 0x7FF) - 1023, (bits >> 63) != 0};
}

// 2^-6 <= |x| < 2^52: where drawings' numbers lie, and where CommonDecimal15 works.
inline bool IsCommonMagnitude(int log2x) { return static_cast<unsigned>(log2x + 6) <= 57u; }

namespace decimal15 {

inline constexpr uint64_t kTenTo15 = 1000000000000000ull;
inline constexpr uint64_t kTenTo18 = 1000000000000000000ull;

// The powers of ten that fit in 64 bits.
inline constexpr auto kIntPowersOfTen = [] {
  std::array<uint64_t, 20> powers{};
  uint64_t p = 1;
  for (uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

}  // namespace decimal15

// ToDecimal15 for a Double of common magnitude, given by its parts. There
// x * 10^s has 18 or 19 digits before the point for an s from 2 to 19, so
// 10^s fits in 64 bits and x * 10^s = mantissa * 10^s / 2^t is exact in 128
// bits. The rounding is decided exactly on w = floor(2 x 10^s): with 18
// digits the expansion E has E mod 1000 >= 500 when x 10^s mod 1000 >= 499.5
// (a tie at 18 digits goes to the even 500), that is w mod 2000 >= 999; with
// 19 digits when x 10^s mod 10^4 >= 4995, that is w mod 20000 >= 9990.
inline Decimal15 CommonDecimal15(uint64_t mantissa, int log2x) {
  using namespace decimal15;
  __extension__ typedef unsigned __int128 UInt128;
  const int k = (log2x * 78913) >> 18;  // floor(log10(2^log2x))
  const int t = 52 - log2x;             // 1 to 58
  const UInt128 product = static_cast<UInt128>(mantissa) * kIntPowersOfTen[static_cast<size_t>(17 - k)];
  const auto twice = static_cast<uint64_t>(product >> (t - 1));
  Decimal15 r;
  if (twice < 2 * kTenTo18) {
    r.digits = twice / 2000 + (twice % 2000 >= 999 ? 1 : 0);
    r.point = k + 1;
  } else {
    r.digits = twice / 20000 + (twice % 20000 >= 9990 ? 1 : 0);
    r.point = k + 2;
  }
  if (r.digits == kTenTo15) {
    r.digits = kTenTo15 / 10;
    ++r.point;
  }
  return r;
}
