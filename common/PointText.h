#pragma once
// The text "x y" of a point as WriteFloatText writes it, kept number by number:
// a chain names each shared point twice, and a number written the time before,
// or one with the same 15 digits, is copied instead of converted again.
// Behaviour: tests/common/PointText_test.cpp.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/Decimal15.h"
#include "common/NumberText.h"

// The text of the last number written through it.
class KeptNumberText {
 public:
  // The longest text of a number: "-1.23456789012345E-308".
  static constexpr size_t kLongestText = 22;
  // Write copies a whole block of this many bytes to out.
  static constexpr size_t kBlock = 24;
  static_assert(kLongestText <= kBlock);

  char* Write(char* out, double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    if (bits != bits_) Keep(v, bits);
    std::memcpy(out, text_, kBlock);
    return out + size_;
  }

 private:
  // Inline where the line is composed: a call there would save and restore
  // the line's four numbers around each of its four texts.
  [[gnu::always_inline]] void Keep(double v, uint64_t bits) {
    bits_ = bits;
    if (const DoubleParts parts = SplitDouble(v); IsCommonMagnitude(parts.log2x)) {
      const Decimal15 d = CommonDecimal15(parts.mantissa, parts.log2x);
      if (d.digits == decimal_.digits && d.point == decimal_.point && parts.negative == negative_) return;
      decimal_ = d;
      negative_ = parts.negative;
      size_ = static_cast<uint8_t>(WriteFloatText(text_, d, parts.negative) - text_);
      return;
    }
    KeepRare(v);
  }
  void KeepRare(double v);

  // The number's bits, which serve the very same number at once, then its
  // digits and sign when it has common magnitude (digits 0 otherwise: no such
  // number has them). At first the text is that of a NaN, kept with its bits.
  uint64_t bits_ = ~uint64_t{0};
  Decimal15 decimal_{0, 0};
  bool negative_ = false;
  uint8_t size_ = 3;
  char text_[kNumberTextRoom] = {'N', 'A', 'N'};
};

class PointText {
 public:
  // Write copies a block of this many bytes to out, past the end of the text:
  // the first number, its space and the second number's whole block.
  static constexpr size_t kBlock = 48;

  // Writes the text of (x, y) at out, which has room for kBlock bytes, and
  // answers its end; keeps the numbers' texts for the next call.
  char* Write(char* out, double x, double y) {
    out = x_.Write(out, x);
    *out++ = ' ';
    return y_.Write(out, y);
  }

 private:
  static_assert(KeptNumberText::kLongestText + 1 + KeptNumberText::kBlock <= kBlock);
  KeptNumberText x_;
  KeptNumberText y_;
};
