#pragma once
// The text of a point, "x y", as WriteFloatText writes its numbers, kept with
// the point: a chain of lines names every shared point twice, as the end of
// one line and the start of the next, and the second time it is copied
// rather than converted again. Bytes: the text is ASCII, and goes straight
// into the result file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/NumberText.h"

class PointText {
 public:
  // The longest text of a point: two numbers of at most 22 bytes
  // ("-1.23456789012345E-308") and a space. Write copies a block of this many
  // bytes to out, past the end of the text.
  static constexpr size_t kBlock = 48;

  // Writes the text of (x, y) at out, which has room for kBlock bytes, and
  // answers its end; keeps the text for the next call.
  char* Write(char* out, double x, double y) {
    const auto xBits = std::bit_cast<uint64_t>(x);
    const auto yBits = std::bit_cast<uint64_t>(y);
    if (!kept_ || xBits != x_ || yBits != y_) Keep(x, y);
    std::memcpy(out, text_, kBlock);
    return out + size_;
  }

 private:
  void Keep(double x, double y);

  // The numbers' bits: the copy serves only the very same numbers, so it is
  // the text they would be written as.
  uint64_t x_ = 0;
  uint64_t y_ = 0;
  bool kept_ = false;
  uint8_t size_ = 0;
  // Written in place: room for the second number's kNumberTextRoom after the
  // first number and the space.
  char text_[kBlock + kNumberTextRoom] = {};
};
