#include "tool/CurveAngles.h"

#include <cmath>

#include "common/Geometry.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = kPi / 180.0;

constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }

// Taylor series on |x| <= pi / 4, by Horner's rule: the first term left out
// is below 1e-17 of the result.
double SinSeries(double x) {
  const double x2 = x * x;
  double s = 0.0;
  for (int n = 17; n >= 3; n -= 2) s = s * x2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / Factorial(n);
  return x + x * x2 * s;
}

double CosSeries(double x) {
  const double x2 = x * x;
  double c = 0.0;
  for (int n = 18; n >= 2; n -= 2) c = c * x2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / Factorial(n);
  return 1.0 + x2 * c;
}

// atan(t) for 0 <= t <= 1: t halved twice by atan t = 2 atan(t / (1 + sqrt(1 + t²))),
// then the series to t^17.
double AtanUnit(double t) {
  for (int k = 0; k < 2; ++k) t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double t2 = t * t;
  double s = 0.0;
  for (int n = 17; n >= 3; n -= 2) s = s * t2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / n;
  return 4.0 * (t + t * t2 * s);
}

}  // namespace

double Wrap360(double deg) {
  const double w = deg - 360.0 * FloorToWhole(deg / 360.0);
  return w >= 360.0 || w < 0.0 ? 0.0 : w;
}

double Wrap180(double deg) {
  const double w = Wrap360(deg);
  return w > 180.0 ? w - 360.0 : w;
}

TRefPoint UnitAtDegrees(double deg) {
  const double d = Wrap360(deg);
  // The nearest quarter turn q and the rest within 45 degrees of it.
  const double q = FloorToWhole((d + 45.0) / 90.0);
  const double x = (d - 90.0 * q) * kRadian;
  const double s = x == 0.0 ? 0.0 : SinSeries(x);
  const double c = x == 0.0 ? 1.0 : CosSeries(x);
  switch (static_cast<int>(q) % 4) {
    case 0:
      return {c, s};
    case 1:
      return {-s, c};
    case 2:
      return {-c, -s};
    default:
      return {s, -c};
  }
}

double DegreesOf(double x, double y) {
  if (y == 0.0) return x < 0.0 ? 180.0 : 0.0;
  if (x == 0.0) return y > 0.0 ? 90.0 : 270.0;
  const double ax = std::fabs(x), ay = std::fabs(y);
  // The angle in the first quadrant, then moved to (x, y)'s.
  double a = ay <= ax ? AtanUnit(ay / ax) / kRadian : 90.0 - AtanUnit(ax / ay) / kRadian;
  if (x < 0.0) a = 180.0 - a;
  if (y < 0.0) a = 360.0 - a;
  return a >= 360.0 ? 0.0 : a;
}
