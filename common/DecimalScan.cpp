#include "common/DecimalScan.h"

#include <bit>

#include "common/PowersOfTen.h"

namespace {

__extension__ typedef unsigned __int128 UInt128;

}  // namespace

// The value is w * 10^q for w = digits shifted to a top bit of 2^63 (times
// 2^-lead). 10^q lies in [P, P + 1) * 2^b for the table's mantissa P, so the
// 192-bit product w * P falls short of the true one by less than w < 2^64: a
// carry into the upper 128 bits can only come through a middle word of all
// ones. The upper 64 bits keep 54 bits, the double's and the one below it,
// which rounds half up; a true tie would need 5^-q to divide the digits with
// room to spare, 5^-q < 2^11, which q <= -5 rules out.
bool LongExactDecimal(uint64_t digits, int32_t exponent, bool negative, double& x) {
  if (digits <= (uint64_t{1} << 53) || exponent > -5 || exponent < -static_cast<int32_t>(kMostScannedDigits)) {
    return false;
  }
  const int lead = std::countl_zero(digits);
  const uint64_t w = digits << lead;
  const numbertext::PowerOfTen& p = numbertext::kPowersOfTen[exponent - numbertext::kPowerOfTenMin];
  const int b = ((exponent * 1741647) >> 19) - 127;  // 10^q ~ P * 2^b
  const UInt128 top = static_cast<UInt128>(w) * p.high + static_cast<uint64_t>((static_cast<UInt128>(w) * p.low) >> 64);
  const auto high = static_cast<uint64_t>(top >> 64);
  const auto middle = static_cast<uint64_t>(top);
  const int shift = 9 + static_cast<int>(high >> 63);  // the product's top bit is bit 127 or 126
  const uint64_t below = (uint64_t{1} << shift) - 1;   // the bits under the rounding bit
  if ((high & below) == below && middle == ~uint64_t{0}) return false;
  uint64_t mantissa = ((high >> shift) + 1) >> 1;
  int e2 = shift + 129 + b - lead;  // the value is mantissa * 2^e2
  if (mantissa == uint64_t{1} << 53) {
    mantissa >>= 1;
    ++e2;
  }
  constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
  x = std::bit_cast<double>((uint64_t{negative} << 63) | (static_cast<uint64_t>(e2 + 52 + 1023) << 52) |
                            (mantissa & kFraction));
  return true;
}
