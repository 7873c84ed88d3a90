#pragma once
// A pinned older form of the parallel-line construction, not a second product:
// every end joined from scratch, before each segment's direction, normal and
// slope form were shared by its two corners, with the slope-form intersection
// of that time. Its constants are copies on purpose, frozen with it: a change
// of the product's shows as a difference in OffsetChainReference_test, whose
// bit-for-bit match, with the exact-arithmetic test and the golden runs, pins
// the construction. Change it only together with a deliberate change there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/Geometry.h"
#include "tool/ParallelLines.h"

namespace testsupport::reference {

namespace detail {

constexpr double kSnap = 1e-8;

inline double Snap(double v) { return std::trunc(v / kSnap + 0.5) * kSnap; }

inline bool Within(double v, double a, double b) { return std::min(a, b) - kSnap <= v && v <= std::max(a, b) + kSnap; }

}  // namespace detail

inline int32_t SegmentIntersection(double& x, double& y, double ax1, double ay1, double ax2, double ay2, double bx1,
                                   double by1, double bx2, double by2) {
  const bool aVertical = detail::Snap(ax1 - ax2) == 0.0;
  const bool bVertical = detail::Snap(bx1 - bx2) == 0.0;
  if (aVertical && bVertical) return 0;
  if (aVertical) {
    const double sB = (by2 - by1) / (bx2 - bx1);
    x = ax1;
    y = (ax1 - bx1) * sB + by1;
  } else if (bVertical) {
    const double sA = (ay2 - ay1) / (ax2 - ax1);
    x = bx1;
    y = (bx1 - ax1) * sA + ay1;
  } else {
    const double sA = (ay2 - ay1) / (ax2 - ax1);
    const double cA = ay1 - sA * ax1;
    const double sB = (by2 - by1) / (bx2 - bx1);
    const double cB = by1 - sB * bx1;
    if (detail::Snap(sA - sB) == 0.0) return 0;
    x = (cB - cA) / (sA - sB);
    y = sA * x + cA;
  }
  const bool onBoth = detail::Within(x, ax1, ax2) && detail::Within(y, ay1, ay2) && detail::Within(x, bx1, bx2) &&
                      detail::Within(y, by1, by2);
  return onBoth ? 1 : 2;
}

namespace detail {

// Two directions are parallel when their cross product is no larger than what
// rounding the three reference points to doubles can make of it: 8 half units in
// the last place of the largest coordinate, times the two lengths. So a polyline
// whose decimal points lie exactly on a line (or turn back exactly on it) is not
// joined there, while a kink that the coordinates can tell is.
constexpr double kParallelRounding = 8 * 0x1p-53;

// A reversal within this angle (as a sine) of turning straight back is not
// joined either: its corner would lie more than 2e8 |d| out. The slope form drew
// the same line for nearly horizontal reversals (its slope snap of 1e-8).
constexpr double kReversalSine = 1e-8;

// The slope-form intersection, which the construction has always written, is
// kept digit for digit wherever it lies this close to the well-conditioned
// corner, relative to the size of the numbers around the vertex (the three
// reference points and the distance). Where it is well-conditioned it lies
// within a few units in the last place of it; beyond 1e-11 it has lost digits.
constexpr double kKeepRelative = 1e-11;

// A number held exactly as the unevaluated sum hi + lo.
struct TwoDouble {
  double hi;
  double lo;
};

inline TwoDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split and Dekker's product: exact in plain double arithmetic, so
// both builds give the same digits whether or not the machine has fused
// multiply-add.
inline TwoDouble Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

inline TwoDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const TwoDouble sa = Split(a);
  const TwoDouble sb = Split(b);
  return {p, sa.lo * sb.lo - (((p - sa.hi * sb.hi) - sa.lo * sb.hi) - sa.hi * sb.lo)};
}

// The exact difference b - a of two points.
struct ExactVector {
  TwoDouble x;
  TwoDouble y;
};

inline ExactVector Difference(const TRefPoint& a, const TRefPoint& b) { return {TwoSum(b.x, -a.x), TwoSum(b.y, -a.y)}; }

// u × v with a relative error of a few units in the last place, even when u and
// v are nearly parallel: the leading products and their difference are exact,
// and what is added to them is below their last place.
inline double AccurateCross(const ExactVector& u, const ExactVector& v) {
  const TwoDouble p = TwoProduct(u.x.hi, v.y.hi);
  const TwoDouble q = TwoProduct(u.y.hi, v.x.hi);
  const TwoDouble s = TwoSum(p.hi, -q.hi);
  const double small = (u.x.hi * v.y.lo + u.x.lo * v.y.hi) - (u.y.hi * v.x.lo + u.y.lo * v.x.hi);
  return s.hi + (s.lo + (p.lo - q.lo) + small);
}

inline bool HasNoDirection(const TRefPoint& a, const TRefPoint& b) {
  return std::fabs(b.x - a.x) < 1e-14 && std::fabs(b.y - a.y) < 1e-14;
}

// sqrt(dx² + dy²); where the squares leave the range of doubles, from the
// parts scaled by a power of two first.
inline double Length(double dx, double dy) {
  const double squares = dx * dx + dy * dy;
  if (squares >= 0x1p-1022 && squares <= std::numeric_limits<double>::max()) return std::sqrt(squares);
  const double larger = std::max(std::fabs(dx), std::fabs(dy));
  if (!(larger > 0.0) || !(larger <= std::numeric_limits<double>::max())) return larger;
  const double scale = larger > 1.0 ? 0x1p-600 : 0x1p+600;
  return std::sqrt((dx * scale) * (dx * scale) + (dy * scale) * (dy * scale)) / scale;
}

// The unit normal a quarter turn counter-clockwise of the direction (dx, dy).
inline TRefPoint TrueLeftNormal(double dx, double dy) {
  const double length = Length(dx, dy);
  return {-dy / length, dx / length};
}

// The normal along which a -> b is offset: (cos(θ + π/2), sin(θ + π/2)) for
// θ = LineAngle of the segment. It is taken from the direction vector rather
// than from the cosine and sine of the angle: the two agree to a few units in
// the last place, but the vector form is free of the C library's rounding near
// quarter turns (which differs between the Windows and Linux builds), so both
// builds write the same digits and axis-parallel segments get exact offsets. A segment whose angle counts as 0 (zero
// length, or within 1e-10 of +x) gets exactly (0, 1), as its angle says.
inline TRefPoint LeftNormal(const TRefPoint& a, const TRefPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (IsZeroAngle(dx, dy)) return {0.0, 1.0};
  return TrueLeftNormal(dx, dy);
}

// The reference segment a -> b moved by d along its left normal.
inline TOffsetLine OffsetSegment(const TRefPoint& a, const TRefPoint& b, double d) {
  const TRefPoint normal = LeftNormal(a, b);
  const double ox = d * normal.x;
  const double oy = d * normal.y;
  return {{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}};
}

// product / divisor, where product = factor * scale was computed first: the
// digits the corners have always had. When the product overflows for
// distances near the top of the range while the quotient itself is a number,
// the division goes first instead.
inline double ScaledQuotient(double product, double factor, double scale, double divisor) {
  return std::isfinite(product) ? product / divisor : scale * (factor / divisor);
}

// The largest |coordinate| of the three points, as std::max over them in this
// order (the first of equals wins), unrolled: it runs at every corner.
inline double LargestMagnitude(const TRefPoint& a, const TRefPoint& v, const TRefPoint& b) {
  double m = std::fabs(a.x);
  m = std::max(m, std::fabs(a.y));
  m = std::max(m, std::fabs(v.x));
  m = std::max(m, std::fabs(v.y));
  m = std::max(m, std::fabs(b.x));
  return std::max(m, std::fabs(b.y));
}

// The corner at v of the offset lines of a -> v and v -> b, both at distance d,
// computed relative to v: false when the two directions are parallel. Two forms,
// each used where it is well-conditioned:
// - a turn of less than a quarter: v + 2d m / |m|², m the sum of the two unit
//   normals (the mitre along the bisector; |m|² >= 2, nothing cancels);
// - a sharper turn: v + d n1 + t u with t = d ((n2 - n1) × w) / (u × w), where
//   u × w is evaluated from the exact directions, so that a near reversal puts
//   its far corner where exact arithmetic does.
// Around points beyond 2^500 the directions, lengths and the largest coordinate
// are scaled down by 2^-600 (exactly), so that their products stay in range.
inline bool OffsetCorner(const TRefPoint& a, const TRefPoint& v, const TRefPoint& b, double d, TRefPoint& corner) {
  const double largestUnscaled = LargestMagnitude(a, v, b);
  const bool scaled = largestUnscaled > 0x1p+500 && largestUnscaled <= std::numeric_limits<double>::max();
  const double scale = scaled ? 0x1p-600 : 1.0;
  const auto scaledVector = [scale](const ExactVector& e) {
    return ExactVector{{e.x.hi * scale, e.x.lo * scale}, {e.y.hi * scale, e.y.lo * scale}};
  };
  const ExactVector exactU = Difference(a, v);
  const ExactVector exactW = Difference(v, b);
  const ExactVector u = scaledVector(exactU);
  const ExactVector w = scaledVector(exactW);
  const double ux = u.x.hi, uy = u.y.hi, wx = w.x.hi, wy = w.y.hi;
  const double cross = AccurateCross(u, w);
  const double largest = largestUnscaled * scale;
  const double lengthU = Length(exactU.x.hi, exactU.y.hi) * scale;
  const double lengthW = Length(exactW.x.hi, exactW.y.hi) * scale;
  if (!(std::fabs(cross) > kParallelRounding * largest * (lengthU + lengthW))) return false;
  const bool reversing = ux * wx + uy * wy <= 0.0;
  if (reversing && std::fabs(cross) <= kReversalSine * lengthU * lengthW) return false;

  const TRefPoint n1 = TrueLeftNormal(exactU.x.hi, exactU.y.hi);
  const TRefPoint n2 = TrueLeftNormal(exactW.x.hi, exactW.y.hi);
  double ox = 0.0;
  double oy = 0.0;
  if (!reversing) {
    const double mx = n1.x + n2.x;
    const double my = n1.y + n2.y;
    const double k = ScaledQuotient(2.0 * d, 2.0, d, mx * mx + my * my);
    ox = k * mx;
    oy = k * my;
  } else {
    const double turn = (n2.x - n1.x) * wy - (n2.y - n1.y) * wx;
    const double t = ScaledQuotient(d * turn, turn, d, cross);
    ox = d * n1.x + t * ux;
    oy = d * n1.y + t * uy;
  }
  corner = {v.x + ox, v.y + oy};
  return std::isfinite(corner.x) && std::isfinite(corner.y);
}

// The three reference points around one corner: the segments a -> v and v -> b.
// Its well-conditioned corner is computed once, for the two ends that meet there.
class Vertex {
 public:
  Vertex(const TRefPoint& a, const TRefPoint& v, const TRefPoint& b, double d) : a(&a), v(&v), b(&b), d_(d) {}

  const TRefPoint* a;
  const TRefPoint* v;
  const TRefPoint* b;

  // The corner, or nullptr where the offset lines do not meet.
  const TRefPoint* Corner() {
    if (!known_) {
      found_ = OffsetCorner(*a, *v, *b, d_, corner_);
      known_ = true;
    }
    return found_ ? &corner_ : nullptr;
  }
  // The size of the numbers around the vertex: the three points and the distance.
  double Magnitude() const { return std::max(LargestMagnitude(*a, *v, *b), std::fabs(d_)); }

 private:
  double d_;
  TRefPoint corner_{};
  bool known_ = false;
  bool found_ = false;
};

// One end's join at the reference vertex `at`: the slope-form intersection of
// the slope-form line with the neighbour's offset segment, as it has always been
// computed, moves `slopeForm`; `written` gets that same point wherever it agrees
// with the well-conditioned corner, and the corner where the slope form lost its
// digits (near-vertical lines, nearly equal slopes) or misjudged "parallel" (the
// snapped x extents, the snapped slopes). Trims and extends alike: a sharp
// mitre, unclipped. A segment without a direction counts as vertical, and keeps
// the slope form's rule.
inline void JoinWith(TRefPoint& written, TRefPoint& slopeForm, const TOffsetLine& line, const TOffsetLine& neighbour,
                     Vertex& at) {
  double x = 0.0;
  double y = 0.0;
  const bool slopeFormJoins =
      reference::SegmentIntersection(x, y, line.start.x, line.start.y, line.end.x, line.end.y, neighbour.start.x,
                                     neighbour.start.y, neighbour.end.x, neighbour.end.y) > 0;
  if (slopeFormJoins) slopeForm = {x, y};
  if (HasNoDirection(*at.a, *at.v) || HasNoDirection(*at.v, *at.b)) {
    written = slopeForm;
    return;
  }
  const TRefPoint* corner = at.Corner();
  if (corner == nullptr) return;
  const double tolerance = kKeepRelative * at.Magnitude();
  const bool slopeFormHolds =
      slopeFormJoins && std::fabs(x - corner->x) <= tolerance && std::fabs(y - corner->y) <= tolerance;
  written = slopeFormHolds ? TRefPoint{x, y} : *corner;
}

}  // namespace detail

inline void OffsetChain(const TRefPoint* p, size_t count, bool closed, double d, std::vector<TOffsetLine>& lines) {
  if (count < 2) return;
  const size_t segments = count - 1;
  lines.reserve(lines.size() + segments);
  // Each segment is offset once and serves as its neighbours' neighbour too:
  // neighbours always come from the reference points, never from the joined
  // lines already emitted. Likewise each vertex's corner serves both its ends.
  const TOffsetLine first = detail::OffsetSegment(p[0], p[1], d);
  TOffsetLine previous{};
  TOffsetLine own = first;
  // The closing corner is the corner at p[0] from both of its sides, also when
  // the last point misses the first by a hair.
  detail::Vertex closing(p[count - 2], p[0], p[1], d);
  detail::Vertex atStart = closing;
  for (size_t k = 0; k < segments; ++k) {
    const bool inner = k + 1 < segments;
    const TOffsetLine next = inner ? detail::OffsetSegment(p[k + 1], p[k + 2], d) : first;
    detail::Vertex atEnd = inner ? detail::Vertex(p[k], p[k + 1], p[k + 2], d) : closing;
    TOffsetLine line = own;       // written
    TOffsetLine slopeForm = own;  // as the slope form alone joins it
    if (k > 0) {
      detail::JoinWith(line.start, slopeForm.start, own, previous, atStart);
    } else if (closed) {
      detail::JoinWith(line.start, slopeForm.start, own, detail::OffsetSegment(p[count - 2], p[0], d), closing);
    }
    // The slope form's end join starts from the start as its start join left it.
    if (inner) {
      detail::JoinWith(line.end, slopeForm.end, slopeForm, next, atEnd);
    } else if (closed) {
      detail::JoinWith(line.end, slopeForm.end, slopeForm, first, closing);
    }
    lines.push_back(line);
    previous = own;
    own = next;
    atStart = atEnd;
  }
}

}  // namespace testsupport::reference
