#pragma once
// Decimal digits eight at a time: a number below 10^8 becomes eight digit
// bytes in one 64-bit word by a few multiplications (each lane of the word
// divides its own part), and the word becomes eight UTF-16 units in one step.
// Digit k of the eight, counted from the most significant, is byte k of the
// word (bits 8k to 8k+7), so on a little-endian machine the bytes lie in
// reading order and the zeros at either end are counted by bit scans.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace decimaldigits {

// The digits of v < 10^8 as bytes of value 0 to 9, leading zeros included.
constexpr uint64_t EightDigitBytes(uint32_t v) {
  // Two lanes of 32 bits with four digits each, then four of 16 bits with
  // two, then eight bytes with one. x * 10486 >> 20 is x / 100 for x < 10^4,
  // x * 103 >> 10 is x / 10 for x < 100, and no product leaves its lane.
  uint64_t x = (v / 10000) | (uint64_t{v % 10000} << 32);
  const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Fu;
  x = hundreds | ((x - hundreds * 100) << 16);
  const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Fu;
  return tens | ((x - tens * 10) << 8);
}

// Zero digits at the end and at the start of a word of EightDigitBytes; 8
// for the word of 0.
inline int TrailingZeroDigits(uint64_t bytes) { return std::countl_zero(bytes) / 8; }
inline int LeadingZeroDigits(uint64_t bytes) { return std::countr_zero(bytes) / 8; }

// The eight digits of a word of EightDigitBytes as text at out.
inline void WriteEightDigits(uint64_t bytes, char16_t* out) {
  constexpr uint64_t kZeros = 0x3030303030303030u;  // '0' in every byte
#if defined(__SSE2__) && defined(__x86_64__)
  const __m128i ascii = _mm_cvtsi64_si128(static_cast<long long>(bytes | kZeros));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(ascii, _mm_setzero_si128()));
#else
  char16_t units[8];
  for (int k = 0; k < 8; ++k) units[k] = static_cast<char16_t>(((bytes | kZeros) >> (8 * k)) & 0xFF);
  std::memcpy(out, units, sizeof units);
#endif
}

}  // namespace decimaldigits
