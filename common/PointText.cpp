#include "common/PointText.h"

void PointText::Keep(double x, double y) {
  char* end = WriteFloatText(text_, x);
  *end++ = ' ';
  end = WriteFloatText(end, y);
  size_ = static_cast<uint8_t>(end - text_);
  x_ = std::bit_cast<uint64_t>(x);
  y_ = std::bit_cast<uint64_t>(y);
  kept_ = true;
}
