#pragma once
// Small numeric routines of plane geometry. Angles are radians, counter-clockwise
// from the positive x axis.
#include <cmath>
#include <cstdint>

// Angle of (dx, dy) in [0, 6.28318530717958); 0 for a (near) zero vector.
// Defined in a file of its own: the tool decides angles by IsZeroAngle, which
// needs no arc tangent, and so does not link the maths library for it.
double LineAngle(double dx, double dy);
// Whether atan(ady / dx) lies below the midpoint between 1e-10 and the next
// Double, for a quotient that rounds to that next Double.
bool IsSmallAtanBelowHalfway(double ady, double dx);
// LineAngle(dx, dy) == 0, decided without atan2. Inline: every offset segment
// asks it.
inline bool IsZeroAngle(double dx, double dy) {
  // atan2(y, +inf) is 0 for every finite y; any other non-finite input has an
  // angle or none.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return std::isinf(dx) && dx > 0.0 && std::isfinite(dy);
  if (std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14) return true;  // the zero vector
  if (dx <= 0.0) return false;
  // Outside the band |dy| / dx in [0.5e-10, 2e-10] the angle is either plainly
  // within 1e-10 of +x or plainly not (atan(t) lies between t (1 - t²/3) and t).
  const double ady = std::fabs(dy);
  if (ady <= 0.5e-10 * dx) return true;
  if (ady >= 2e-10 * dx) return false;
  // Within the band atan(t) < t: a quotient that rounds to 1e-10 or below
  // decides at once. So does one beyond the Double next to 1e-10, as atan(t)
  // and t differ by t³/3 < 3e-30, far below half a unit in the last place
  // (6e-27). Only the quotient that rounds to that next Double is left.
  const double q = ady / dx;
  if (q <= 1e-10) return true;
  if (q > 1.0000000000000002e-10) return false;
  return IsSmallAtanBelowHalfway(ady, dx);
}

// std::trunc and std::floor, the same for every double (-0 and NaN included),
// as code of their own. Where the compiler optimises for size, as in a cold
// branch of a Release build, it calls the maths library for those two, and a
// program that needs that library maps and relocates it at every start, which
// costs a drawing run about a sixth of starting a process.
inline double TruncToWhole(double v) {
  // From 2^52 on every double is whole; NaN and the infinities fail the test.
  if (!(std::fabs(v) < 0x1p52)) return v;
  return std::copysign(static_cast<double>(static_cast<int64_t>(v)), v);
}
inline double FloorToWhole(double v) {
  const double t = TruncToWhole(v);
  return t > v ? t - 1.0 : t;
}

double PointDistance(double x1, double y1, double x2, double y2);
// |a - b| <= 1e-10; false when either is not a number.
bool IsNearlyEqual(double a, double b);
// x cut to `digits` decimal places: mode 0 truncates, 1 rounds any fraction of
// at least 0.1 of the last place up, any other mode rounds half up.
double RoundDecimal(double x, int32_t digits, int32_t mode);
// Intersection of the infinite lines through A1A2 and B1B2: 0 when parallel
// (x, y untouched), 1 when the point lies on both segments, 2 otherwise.
int32_t SegmentIntersection(double& x, double& y, double ax1, double ay1, double ax2, double ay2, double bx1,
                            double by1, double bx2, double by2);

// The line through (x1, y1) and (x2, y2) as SegmentIntersection sees it: a line
// that meets several others is put in this form once. Inline: the construction
// of parallel lines intersects two per corner.
struct SlopeLine {
  double x1 = 0.0;
  double y1 = 0.0;
  double slope = 0.0;      // (y2 - y1) / (x2 - x1)
  double intercept = 0.0;  // y1 - slope x1
  bool vertical = false;   // x1 - x2 rounds to 0 on the 1e-8 grid; slope and intercept unused
};

// From this far out no number snaps to 0 on the 1e-8 grid: from 2e-8 = 2 x 1e-8
// outwards the quotient by 1e-8 is at least 2 in magnitude (the rounded division
// is monotonic).
constexpr double kBeyondSnap = 2e-8;

// Whether v snaps to 0 on the 1e-8 grid, rounding half up and truncating: the
// band (-1.5e-8, 0.5e-8). trunc(q) is 0 exactly when -1 < q < 1, NaN never.
// The division, slow and nearly always needless, is left to the numbers near
// the band.
inline bool SnapsToZero(double v) {
  if (std::fabs(v) >= kBeyondSnap) return false;
  const double q = v / 1e-8 + 0.5;
  return q > -1.0 && q < 1.0;
}

inline SlopeLine ToSlopeLine(double x1, double y1, double x2, double y2) {
  SlopeLine line;
  line.x1 = x1;
  line.y1 = y1;
  line.vertical = SnapsToZero(x1 - x2);
  line.slope = (y2 - y1) / (x2 - x1);
  line.intercept = y1 - line.slope * x1;
  return line;
}

// SegmentIntersection's point of the two lines, with the same digits: false when
// they are parallel (x, y untouched).
inline bool IntersectSlopeLines(double& x, double& y, const SlopeLine& a, const SlopeLine& b) {
  if (a.vertical && b.vertical) return false;
  if (a.vertical) {
    x = a.x1;
    y = (a.x1 - b.x1) * b.slope + b.y1;
  } else if (b.vertical) {
    x = b.x1;
    y = (b.x1 - a.x1) * a.slope + a.y1;
  } else {
    if (SnapsToZero(a.slope - b.slope)) return false;
    x = (b.intercept - a.intercept) / (a.slope - b.slope);
    y = a.slope * x + a.intercept;
  }
  return true;
}
