#pragma once
// ASCII is the same in UTF-8 and in every ANSI code page: the commands the
// tool writes are almost all ASCII and need no code-page conversion at all.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ascii_text_detail {

#if defined(__SSE2__)
// Units p[0, 8 * blocks) narrowed to bytes at out, sixteen (or eight) at a
// time; false as soon as a unit is no ASCII, with out partly written.
inline bool NarrowBlock16(const char16_t* p, char* out) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16(static_cast<int16_t>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
  return true;
}

inline bool NarrowBlock8(const char16_t* p, char* out) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_and_si128(a, _mm_set1_epi16(static_cast<int16_t>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, a));
  return true;
}
#endif

}  // namespace ascii_text_detail

// Writes text as bytes to out[0, text.size()) when every unit of it is ASCII
// and answers true; otherwise answers false, with out partly written.
inline bool NarrowAscii(std::u16string_view text, char* out) {
  const char16_t* p = text.data();
  const size_t n = text.size();
#if defined(__SSE2__)
  using namespace ascii_text_detail;
  // Whole blocks, then one more block that ends with the text and overlaps
  // the one before, so that no unit is read beyond the text.
  if (n >= 16) {
    for (size_t i = 0; i + 16 <= n; i += 16) {
      if (!NarrowBlock16(p + i, out + i)) return false;
    }
    return n % 16 == 0 || NarrowBlock16(p + n - 16, out + n - 16);
  }
  if (n >= 8) return NarrowBlock8(p, out) && NarrowBlock8(p + n - 8, out + n - 8);
#endif
  char16_t seen = 0;
  for (size_t i = 0; i < n; ++i) {
    seen |= p[i];
    out[i] = static_cast<char>(p[i]);
  }
  return seen < 0x80;
}

// Appends text to out as bytes when every unit of it is ASCII and answers
// true; otherwise leaves out as it was and answers false.
inline bool AppendIfAscii(std::string& out, std::u16string_view text) {
  const size_t at = out.size();
  out.resize(at + text.size());
  if (NarrowAscii(text, out.data() + at)) return true;
  out.resize(at);
  return false;
}
