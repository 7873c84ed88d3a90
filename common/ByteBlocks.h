#pragma once
// Sixteen bytes at a time: the scans of the line and field splitters. Each
// answers a bit mask, bit k for byte k of the block at p, all sixteen of
// which must be readable. The vector forms are the one place of the SSE2
// switch; the scalar forms beside them are the fallback and what the tests
// hold the vector forms to.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byteblocks {

inline constexpr size_t kBlock = 16;

namespace scalar {

// The bytes at or below `limit`.
inline uint32_t AtMost(const char* p, unsigned char limit) {
  uint32_t mask = 0;
  for (uint32_t b = 0; b < kBlock; ++b) mask |= static_cast<uint32_t>(static_cast<unsigned char>(p[b]) <= limit) << b;
  return mask;
}

// The bytes that the field splitter stops at: space, tab, quote, equals sign.
inline uint32_t FieldStops(const char* p) {
  uint32_t mask = 0;
  for (uint32_t b = 0; b < kBlock; ++b) {
    const char c = p[b];
    mask |= static_cast<uint32_t>(c == ' ' || c == '\t' || c == '"' || c == '=') << b;
  }
  return mask;
}

// The bytes beyond ASCII.
inline uint32_t High(const char* p) {
  uint32_t mask = 0;
  for (uint32_t b = 0; b < kBlock; ++b) mask |= static_cast<uint32_t>(static_cast<unsigned char>(p[b]) >> 7) << b;
  return mask;
}

// The sixteen bytes as UTF-16 units, each byte's value one unit's.
inline void Widen(const char* p, char16_t* out) {
  for (size_t b = 0; b < kBlock; ++b) out[b] = static_cast<unsigned char>(p[b]);
}

}  // namespace scalar

#if defined(__SSE2__)

inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline uint32_t Mask(__m128i bytes) { return static_cast<uint32_t>(_mm_movemask_epi8(bytes)); }

inline uint32_t AtMost(const char* p, unsigned char limit) {
  const __m128i bytes = Load(p);
  return Mask(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(limit))), bytes));
}

inline uint32_t FieldStops(const char* p) {
  const __m128i bytes = Load(p);
  return Mask(_mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))),
      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('=')))));
}

inline uint32_t High(const char* p) { return Mask(Load(p)); }

inline void Widen(const char* p, char16_t* out) {
  const __m128i bytes = Load(p);
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
}

#else

using scalar::AtMost;
using scalar::FieldStops;
using scalar::High;
using scalar::Widen;

#endif

}  // namespace byteblocks
