#include <cmath>

#include "common/Geometry.h"

namespace {

constexpr double kFullTurn = 6.28318530717958;  // 15 digits, a shade below 2 pi, as the host expects

}  // namespace

double LineAngle(double dx, double dy) {
  if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return 0.0;
  const double r = std::atan2(dy, dx);
  if (IsNearlyEqual(r, 0.0)) return 0.0;
  return r < 0 ? r + kFullTurn : r;
}
