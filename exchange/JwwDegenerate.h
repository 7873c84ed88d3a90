#pragma once
// What the host cannot draw, decided in one place: the entity commands drop such
// geometry and the appenders refuse it, so that nothing enters the store that
// re-emission would silently lose. All tolerances are absolute, in drawing
// units. Written as acceptance tests, so that a NaN is never accepted.
#include <cmath>
#include <cstdint>

#include "common/Geometry.h"

namespace jww {

inline constexpr double kEpsilon = 1e-10;

// |v| <= 1e-10.
inline bool IsZero(double v) { return std::fabs(v) <= kEpsilon; }

// Both coordinates differ by less than 1e-10.
inline bool Coincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) < kEpsilon && std::fabs(y2 - y1) < kEpsilon;
}

// Every number is finite: the host reads no infinity and no NaN.
template <class... Double>
bool AreFinite(Double... values) {
  return (std::isfinite(values) && ...);
}

inline bool IsRadius(double r) { return r > kEpsilon; }
inline bool IsDirection(double x, double y) { return std::fabs(x) > kEpsilon || std::fabs(y) > kEpsilon; }
inline bool IsRing(double r, double ri, double h) {
  return r > kEpsilon && ri > kEpsilon && ri < r - kEpsilon && std::fabs(h) > kEpsilon;
}

// The codes the host knows for "sc" and "se" solids, and for marks.
inline bool IsCircularSolidCode(int32_t cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }
inline bool IsCircleEdgeSolidCode(int32_t cod) { return cod == 0 || cod == 100; }
inline bool IsKnownMarkCode(int32_t cod) { return cod >= -7 && cod <= 11; }
inline constexpr int32_t kFallbackMarkCode = -3;

// The length of a dimension's measure line brought to the nearest multiple of
// 1e-10, halves up, so that 5 does not come out as 4.99999999999999. Rounded in
// doubles: a long line must not overflow an integer count.
inline double MeasuredLength(double x1, double y1, double x2, double y2) {
  return TruncToWhole(PointDistance(x1, y1, x2, y2) / kEpsilon + 0.5) * kEpsilon;
}

}  // namespace jww
