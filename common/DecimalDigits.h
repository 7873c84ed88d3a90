#pragma once
// The sixteen decimal digits of a number below 10^16 as text, UTF-16 units or
// bytes, without a loop and without a table: each group of four digits is
// divided by 1000, 100 and 10 at once, in lanes of a vector register (SSE2) or
// of a 64-bit word (anywhere else), and the digits come out in reading order.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#define Q729_DECIMAL_DIGITS_SSE2 1
#include <emmintrin.h>
#endif

namespace decimaldigits {

inline constexpr uint64_t kTenTo8 = 100000000;

// Word form: the digits of v < 10^8 as bytes of value 0 to 9, the most
// significant in the lowest byte. Two lanes of 32 bits with four digits each,
// then four of 16 bits with two, then eight bytes with one: x * 10486 >> 20
// is x / 100 for x < 10^4, x * 103 >> 10 is x / 10 for x < 100, and no
// product leaves its lane.
constexpr uint64_t EightDigitBytes(uint32_t v) {
  uint64_t x = (v / 10000) | (uint64_t{v % 10000} << 32);
  const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Fu;
  x = hundreds | ((x - hundreds * 100) << 16);
  const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Fu;
  return tens | ((x - tens * 10) << 8);
}

// The sixteen digits of n < 10^16 at out[0] to out[15], leading zeros
// included; answers a mask with bit k set where digit k is 0. The word form,
// for any machine. Unit is char16_t or char.
template <class Unit>
uint32_t WriteSixteenDigitsPortable(uint64_t n, Unit* out) {
  const uint64_t words[2] = {EightDigitBytes(static_cast<uint32_t>(n / kTenTo8)),
                             EightDigitBytes(static_cast<uint32_t>(n % kTenTo8))};
  Unit units[16];
  uint32_t zeros = 0;
  for (int k = 0; k < 16; ++k) {
    const auto digit = static_cast<uint32_t>((words[k / 8] >> (8 * (k % 8))) & 0xFF);
    units[k] = static_cast<Unit>('0' + digit);
    zeros |= static_cast<uint32_t>(digit == 0) << k;
  }
  std::memcpy(out, units, sizeof units);
  return zeros;
}

// The eight digits of v < 10^8 at out[0] to out[7]; the mask as above.
template <class Unit>
uint32_t WriteEightDigitsPortable(uint32_t v, Unit* out) {
  const uint64_t word = EightDigitBytes(v);
  Unit units[8];
  uint32_t zeros = 0;
  for (int k = 0; k < 8; ++k) {
    const auto digit = static_cast<uint32_t>((word >> (8 * k)) & 0xFF);
    units[k] = static_cast<Unit>('0' + digit);
    zeros |= static_cast<uint32_t>(digit == 0) << k;
  }
  std::memcpy(out, units, sizeof units);
  return zeros;
}

#if defined(Q729_DECIMAL_DIGITS_SSE2)
// The vector form. Numbers below 10^8 in the 64-bit lanes of halves become
// groups of four digits in its 16-bit lanes 0 to 3, in reading order, times 4
// (one 32-bit multiplication splits each number).
inline __m128i GroupsOfFourTimesFour(__m128i halves) {
  const __m128i high4 = _mm_srli_epi64(_mm_mul_epu32(halves, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
  const __m128i low4 = _mm_sub_epi32(halves, _mm_mul_epu32(high4, _mm_set1_epi32(10000)));
  const __m128i groups = _mm_shuffle_epi32(_mm_or_si128(high4, _mm_slli_epi32(low4, 16)), _MM_SHUFFLE(3, 1, 2, 0));
  return _mm_slli_epi16(groups, 2);
}

// Two groups (times 4), each in four 16-bit lanes, as eight digit units: each
// lane divided by 1000, 100, 10 or 1 (two high-half multiplications; 4x * c
// >> 16 >> s is exact for x < 10^4 with these constants), then less ten times
// its left neighbour.
inline __m128i DigitUnits(__m128i spread) {
  const __m128i divisors = _mm_setr_epi16(8389, 5243, 13108, static_cast<short>(32768), 8389, 5243, 13108,
                                          static_cast<short>(32768));
  const __m128i shifts = _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, static_cast<short>(1 << 15), 1 << 7, 1 << 11,
                                        1 << 13, static_cast<short>(1 << 15));
  const __m128i leading = _mm_mulhi_epu16(_mm_mulhi_epu16(spread, divisors), shifts);
  const __m128i digits = _mm_sub_epi16(leading, _mm_slli_epi64(_mm_mullo_epi16(leading, _mm_set1_epi16(10)), 16));
  return _mm_add_epi16(digits, _mm_set1_epi16(u'0'));
}

// Bytes need one store of the sixteen digits packed, and the mask comes
// straight from them.
template <class Unit>
[[gnu::always_inline]] inline uint32_t WriteSixteenDigitsSse2(uint64_t n, Unit* out) {
  const __m128i halves = _mm_set_epi64x(static_cast<long long>(n % kTenTo8), static_cast<long long>(n / kTenTo8));
  const __m128i times4 = GroupsOfFourTimesFour(halves);
  const __m128i pairs = _mm_unpacklo_epi16(times4, times4);
  const __m128i high = DigitUnits(_mm_unpacklo_epi32(pairs, pairs));
  const __m128i low = DigitUnits(_mm_unpackhi_epi32(pairs, pairs));
  if constexpr (sizeof(Unit) == 1) {
    const __m128i bytes = _mm_packus_epi16(high, low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('0'))));
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), high);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), low);
    const __m128i zero = _mm_set1_epi16(u'0');
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(high, zero), _mm_cmpeq_epi16(low, zero))));
  }
}

template <class Unit>
uint32_t WriteEightDigitsSse2(uint32_t v, Unit* out) {
  const __m128i times4 = GroupsOfFourTimesFour(_mm_cvtsi32_si128(static_cast<int>(v)));
  const __m128i pairs = _mm_unpacklo_epi16(times4, times4);
  const __m128i units = DigitUnits(_mm_unpacklo_epi32(pairs, pairs));
  const __m128i zero = _mm_set1_epi16(u'0');
  const auto zeros = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(units, zero), _mm_setzero_si128())));
  if constexpr (sizeof(Unit) == 1) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
  }
  return zeros;
}
#endif

template <class Unit>
[[gnu::always_inline]] inline uint32_t WriteSixteenDigits(uint64_t n, Unit* out) {
#if defined(Q729_DECIMAL_DIGITS_SSE2)
  return WriteSixteenDigitsSse2(n, out);
#else
  return WriteSixteenDigitsPortable(n, out);
#endif
}

template <class Unit>
uint32_t WriteEightDigits(uint32_t v, Unit* out) {
#if defined(Q729_DECIMAL_DIGITS_SSE2)
  return WriteEightDigitsSse2(v, out);
#else
  return WriteEightDigitsPortable(v, out);
#endif
}

// Zero digits at the end and at the start of sixteen, from the mask.
inline int TrailingZeroDigits(uint32_t zeros) { return std::countl_one(static_cast<uint16_t>(zeros)); }
inline int LeadingZeroDigits(uint32_t zeros) { return std::countr_one(static_cast<uint16_t>(zeros)); }
// The same of eight.
inline int LeadingZeroDigitsOfEight(uint32_t zeros) { return std::countr_one(static_cast<uint8_t>(zeros)); }

}  // namespace decimaldigits
