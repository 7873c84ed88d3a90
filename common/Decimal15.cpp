#include "common/Decimal15.h"

#include <bit>
#include <charconv>
#include <cstring>

#include "common/Platform.h"
#include "common/PowersOfTen.h"

namespace {

__extension__ typedef unsigned __int128 UInt128;

using decimal15::kTenTo15;
using decimal15::kTenTo18;
constexpr uint64_t kHalf = uint64_t{1} << 63;
// The largest 15-digit text that still reads back as a Double.
constexpr uint64_t kLargestDigits = 179769313486231ull;
constexpr int32_t kLargestPoint = 309;
// An upper bound of the error of a truncated power of ten in the 64 fraction
// bits below the integer part (at most 4 units, see FastDecimal15).
constexpr uint64_t kFractionSlack = 16;

// x * 10^s as an integer part n and the 64 bits below it, from a 128-bit
// mantissa of 10^s. The product is exact when the mantissa is, that is for
// 0 <= s <= 55; otherwise the mantissa is truncated, so the true value lies
// above the computed one by fewer than 4 units of the fraction (the mantissa
// of x is below 2^53, the fraction starts 51 or more bits into the product).
// Answers false when those units could cross the point that decides the
// rounding, which happens for about one Double in 2^60.
bool FastDecimal15(double x, Decimal15& r) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>(bits >> 52);
  int e2;
  if (biased != 0) {
    m |= uint64_t{1} << 52;
    e2 = biased - 1075;
  } else {
    // Subnormal: normalised, so that every x has a 53-bit mantissa.
    const int lead = std::countl_zero(m) - 11;
    m <<= lead;
    e2 = -1074 - lead;
  }
  const int log2x = e2 + 52;
  // floor(log2x * log10(2)): the decimal exponent of x or one less, so x * 10^s
  // has 18 or 19 digits before the point.
  const int k = (log2x * 78913) >> 18;
  const int s = 17 - k;
  const numbertext::PowerOfTen& p = numbertext::kPowersOfTen[s - numbertext::kPowerOfTenMin];
  const int b = ((s * 1741647) >> 19) - 127;  // 10^s ~ mantissa * 2^b
  const int shift = -(e2 + b);                // x * 10^s = m * mantissa / 2^shift
  const UInt128 low = static_cast<UInt128>(m) * p.low;
  const UInt128 high = static_cast<UInt128>(m) * p.high;
  const UInt128 middle = (low >> 64) + static_cast<uint64_t>(high);
  const uint64_t p0 = static_cast<uint64_t>(low);
  const uint64_t p1 = static_cast<uint64_t>(middle);
  const uint64_t p2 = static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(middle >> 64);
  const int t = shift - 64;  // 51 to 61
  const uint64_t n = static_cast<uint64_t>(((static_cast<UInt128>(p2) << 64) | p1) >> t);
  const uint64_t fraction = static_cast<uint64_t>(((static_cast<UInt128>(p1) << 64) | p0) >> t);
  const bool exact = s >= 0 && s <= 55;

  // The 18-digit expansion E rounds up at 15 digits when E mod 1000 >= 500,
  // which is when x * 10^s mod 1000 >= 499.5 (a tie at 18 digits goes to the
  // even 500). With 19 digits the same point is 4995, an integer.
  bool up;
  if (n < kTenTo18) {
    r.digits = n / 1000;
    const uint64_t rest = n % 1000;
    up = rest > 499 || (rest == 499 && fraction >= kHalf);
    if (!exact && rest == 499 && !up && fraction >= kHalf - kFractionSlack) return false;
    r.point = k + 1;
  } else {
    r.digits = n / 10000;
    const uint64_t rest = n % 10000;
    up = rest >= 4995;
    if (!exact && rest == 4994 && fraction >= ~uint64_t{0} - kFractionSlack) return false;
    r.point = k + 2;
  }
  if (up && ++r.digits == kTenTo15) {
    r.digits = kTenTo15 / 10;
    ++r.point;
  }
  return true;
}

// The same from the runtime's correctly rounded 18-digit expansion: slow, and
// taken only where FastDecimal15 cannot decide.
Decimal15 ExactDecimal15(double x) {
  char text[32];  // d.ddddddddddddddddde+XXX
  const char* end = WriteScientific18(text, x);
  uint64_t e18 = static_cast<uint64_t>(text[0] - '0');
  for (int i = 2; i < 19; ++i) e18 = e18 * 10 + static_cast<uint64_t>(text[i] - '0');
  const char* exponent = text + 20;
  int value = 0;
  std::from_chars(exponent + (*exponent == '+' ? 1 : 0), end, value);
  Decimal15 r{e18 / 1000, value + 1};
  if (e18 % 1000 >= 500 && ++r.digits == kTenTo15) {
    r.digits = kTenTo15 / 10;
    ++r.point;
  }
  return r;
}

}  // namespace

Decimal15 ToDecimal15(double x) {
  if (const DoubleParts parts = SplitDouble(x); IsCommonMagnitude(parts.log2x)) {
    return CommonDecimal15(parts.mantissa, parts.log2x);
  }
  Decimal15 r{};
  if (!FastDecimal15(x, r)) r = ExactDecimal15(x);
  // Rounding up at the top of the range would give a text that reads as
  // overflow; toward zero it stays a number.
  if (r.point == kLargestPoint && r.digits > kLargestDigits) r.digits = kLargestDigits;
  return Decimal15{r.digits, r.point};
}
