#include "common/Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSnap = 1e-8;

bool Within(double v, double a, double b) { return std::min(a, b) - kSnap <= v && v <= std::max(a, b) + kSnap; }

}  // namespace

bool IsSmallAtanBelowHalfway(double ady, double dx) {
  // Far up the range both shrink by the same power of two (exactly), so that
  // the split below cannot overflow.
  if (dx > 0x1p+900) {
    ady *= 0x1p-200;
    dx *= 0x1p-200;
  }
  // t = ady / dx = q + r / dx with the remainder r = ady - q dx exact, from the
  // product q dx as two Doubles (Dekker's product: a fused multiply-add would
  // call the maths library where the processor has none).
  const double q = ady / dx;
  const auto split = [](double a, double& high, double& low) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    high = c - (c - a);
    low = a - high;
  };
  double qHigh, qLow, dxHigh, dxLow;
  split(q, qHigh, qLow);
  split(dx, dxHigh, dxLow);
  const double product = q * dx;
  const double productError = ((qHigh * dxHigh - product) + qHigh * dxLow + qLow * dxHigh) + qLow * dxLow;
  const double remainder = (ady - product) - productError;  // ady - product is exact: they are that close
  // atan(t) = t - t³/3 + t⁵/5 (1e-50 here) is below the midpoint q - u/2, u
  // the unit between 1e-10 and q, when (t - q) + u/2 < t³/3. The two sides
  // differ by far more than the rounding of either.
  constexpr double kHalfUnit = (1.0000000000000002e-10 - 1e-10) / 2;
  return remainder / dx + kHalfUnit < q * q * q / 3.0;
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

bool IsNearlyEqual(double a, double b) { return std::fabs(a - b) <= 1e-10; }

double RoundDecimal(double x, int32_t digits, int32_t mode) {
  // Exact powers of ten: std::pow is not exact for these on every runtime.
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
  const double factor = (digits >= 1 && digits <= 14) ? kPowers[digits] : 1.0;
  double v = std::fabs(x) * factor;
  if (mode == 0) {
    v = TruncToWhole(v);
  } else if (mode == 1) {
    v = TruncToWhole(v + 0.9);
  } else {
    v = TruncToWhole(v + 0.5);
  }
  v /= factor;
  return x < 0 ? -v : v;
}

int32_t SegmentIntersection(double& x, double& y, double ax1, double ay1, double ax2, double ay2, double bx1,
                            double by1, double bx2, double by2) {
  if (!IntersectSlopeLines(x, y, ToSlopeLine(ax1, ay1, ax2, ay2), ToSlopeLine(bx1, by1, bx2, by2))) return 0;
  const bool onBoth = Within(x, ax1, ax2) && Within(y, ay1, ay2) && Within(x, bx1, bx2) && Within(y, by1, by2);
  return onBoth ? 1 : 2;
}
