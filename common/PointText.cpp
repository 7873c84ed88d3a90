#include "common/PointText.h"

void KeptNumberText::KeepRare(double v) {
  decimal_ = {0, 0};
  size_ = static_cast<uint8_t>(WriteFloatText(text_, v) - text_);
}
