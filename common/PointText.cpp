#include "common/PointText.h"

void KeptNumberText::Keep(double v, uint64_t bits) {
  bits_ = bits;
  if (const DoubleParts parts = SplitDouble(v); IsCommonMagnitude(parts.log2x)) {
    const Decimal15 d = CommonDecimal15(parts.mantissa, parts.log2x);
    if (d.digits == decimal_.digits && d.point == decimal_.point && parts.negative == negative_) return;
    decimal_ = d;
    negative_ = parts.negative;
    size_ = static_cast<uint8_t>(WriteFloatText(text_, d, parts.negative) - text_);
    return;
  }
  decimal_ = {0, 0};
  size_ = static_cast<uint8_t>(WriteFloatText(text_, v) - text_);
}
