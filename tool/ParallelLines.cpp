#include "tool/ParallelLines.h"

#include <algorithm>
#include <cmath>

#include "common/Geometry.h"

namespace {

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

TwoDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split and Dekker's product: exact in plain double arithmetic, so
// both builds give the same digits whether or not the machine has fused
// multiply-add.
TwoDouble Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

TwoDouble TwoProduct(double a, double b) {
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

ExactVector Difference(const TRefPoint& a, const TRefPoint& b) { return {TwoSum(b.x, -a.x), TwoSum(b.y, -a.y)}; }

// u × v with a relative error of a few units in the last place, even when u and
// v are nearly parallel: the leading products and their difference are exact,
// and what is added to them is below their last place.
double AccurateCross(const ExactVector& u, const ExactVector& v) {
  const TwoDouble p = TwoProduct(u.x.hi, v.y.hi);
  const TwoDouble q = TwoProduct(u.y.hi, v.x.hi);
  const TwoDouble s = TwoSum(p.hi, -q.hi);
  const double small = (u.x.hi * v.y.lo + u.x.lo * v.y.hi) - (u.y.hi * v.x.lo + u.y.lo * v.x.hi);
  return s.hi + (s.lo + (p.lo - q.lo) + small);
}

// product / divisor, where product = factor * scale was computed first: the
// digits the corners have always had. When the product overflows for
// distances near the top of the range while the quotient itself is a number,
// the division goes first instead.
double ScaledQuotient(double product, double factor, double scale, double divisor) {
  return std::isfinite(product) ? product / divisor : scale * (factor / divisor);
}

// The largest |coordinate| of the three points, as std::max over them in this
// order (the first of equals wins, and so does a NaN that comes first).
double LargestMagnitude(const TRefPoint& a, const TRefPoint& v, const TRefPoint& b) {
  double m = std::fabs(a.x);
  m = std::max(m, std::fabs(a.y));
  m = std::max(m, std::fabs(v.x));
  m = std::max(m, std::fabs(v.y));
  m = std::max(m, std::fabs(b.x));
  return std::max(m, std::fabs(b.y));
}

// How the offset lines of the two segments at a corner meet, whatever the
// distance:
enum class Turn : unsigned char {
  kUndirected,  // a segment without a direction: the slope form's rule alone
  kUnjoined,    // parallel within the rounding of the coordinates, or a near reversal
  kMitre,       // a turn of less than a quarter
  kSharp,       // a sharper turn
};

// The corner of the offset lines at a vertex, v + (ox, oy), where everything
// but the distance d is known in advance (see MitreOffset and SharpOffset):
// - kMitre: (ox, oy) = k m, k = 2d / |m|²;
// - kSharp: (ox, oy) = d n1 + t u, t = d spread / (u × w).
// The two forms share their first vector, which keeps a chain's shape at 80
// bytes a point.
struct CornerForm {
  TRefPoint axis;      // kMitre: m = n1 + n2, the sum of the two unit normals; kSharp: n1, the incoming normal
  TRefPoint incoming;  // kSharp: u, the incoming direction
  double divisor = 0.0;  // kMitre: |m|²; kSharp: u × w, from the exact directions
  double spread = 0.0;   // kSharp: (n2 - n1) × w
};

}  // namespace

// The segment p[i] -> p[i + 1] (the closing segment p[count - 2] -> p[0] last)
// and the corner at p[i] that it leaves, between the segment before and itself
// (at p[0] the closing corner): what every distance shares.
struct TChainShape::Point {
  TRefPoint along;  // the unit direction the segment is offset along (see MeasureSegment)
  Turn turn = Turn::kUndirected;
  double largest = 0.0;  // the largest |coordinate| of the corner's three points
  CornerForm corner;
};
static_assert(sizeof(TChainShape::Point) <= 80);

namespace {

using Point = TChainShape::Point;

constexpr double kSmallestNormal = 0x1p-1022;
constexpr double kLargestFinite = 0x1.fffffffffffffp+1023;

// sqrt(dx² + dy²) for parts whose squares leave the range of doubles: the parts
// scaled by a power of two first, exactly.
double ScaledLength(double dx, double dy) {
  const double larger = std::max(std::fabs(dx), std::fabs(dy));
  if (!(larger > 0.0) || !(larger <= kLargestFinite)) return larger;  // zero, infinite or not a number
  const double scale = larger > 1.0 ? 0x1p-600 : 0x1p+600;
  const double x = dx * scale;
  const double y = dy * scale;
  return std::sqrt(x * x + y * y) / scale;
}

// A segment's direction, needed only while the corners are measured.
struct Measured {
  ExactVector exact;
  double length;
  TRefPoint direction;  // b - a
  TRefPoint normal;     // the unit normal a quarter turn counter-clockwise of it
  bool noDirection;     // shorter than 1e-14 in x and y: treated as vertical
};

// The offset is along (cos(θ + π/2), sin(θ + π/2)) for θ = LineAngle of the
// segment. It is taken from the direction vector rather than from the cosine and
// sine of the angle: the two agree to a few units in the last place, but the
// vector form is free of the C library's rounding near quarter turns (which
// differs between the Windows and Linux builds), so both builds write the same
// digits and axis-parallel segments get exact offsets. A segment whose angle
// counts as 0 (zero length, or within 1e-10 of +x) is offset along exactly
// (0, 1), as its angle says.
// The segment's length is sqrt(dx² + dy²) wherever the squares stay within the
// range of doubles (beyond about 1e154 they would not).
Measured MeasureSegment(Point& s, const TRefPoint& a, const TRefPoint& b) {
  const ExactVector exact = Difference(a, b);
  const double dx = exact.x.hi;
  const double dy = exact.y.hi;
  const double squares = dx * dx + dy * dy;
  const bool inRange = squares >= kSmallestNormal && squares <= kLargestFinite;
  const double length = inRange ? std::sqrt(squares) : ScaledLength(dx, dy);
  const TRefPoint normal{-dy / length, dx / length};
  s.along = IsZeroAngle(dx, dy) ? TRefPoint{0.0, 1.0} : normal;
  return {exact, length, {dx, dy}, normal, std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14};
}

// Coordinates beyond this are scaled by kCornerScale while a corner is measured.
constexpr double kScaledCornerFrom = 0x1p+500;
constexpr double kCornerScale = 0x1p-600;

TRefPoint ScaledDown(const TRefPoint& p) { return {p.x * kCornerScale, p.y * kCornerScale}; }

Measured ScaledDown(const Measured& m) {
  const auto scaled = [](const TwoDouble& t) { return TwoDouble{t.hi * kCornerScale, t.lo * kCornerScale}; };
  return {{scaled(m.exact.x), scaled(m.exact.y)}, m.length * kCornerScale, ScaledDown(m.direction), m.normal,
          m.noDirection};
}

// The corner at v between the segments a -> v (`in`) and v -> b (`out`), kept
// in `at`. Two directions are parallel when their cross product is no larger
// than the rounding of the three points can make of it; a reversal within 1e-8
// (as a sine) of turning straight back is not joined either.
void MeasureCorner(Point& at, const Measured& in, const Measured& out, const TRefPoint& a, const TRefPoint& v,
                   const TRefPoint& b) {
  if (in.noDirection || out.noDirection) {
    at.turn = Turn::kUndirected;
    return;
  }
  at.largest = LargestMagnitude(a, v, b);
  if (at.largest > kScaledCornerFrom && at.largest <= kLargestFinite) {
    // The products below would leave the range of doubles: the corner is
    // measured on its points and segments scaled down by a power of two, which
    // is exact and leaves every form it keeps the same (the cross product and
    // the divisor scale together, and so do the spread and the direction).
    const double largest = at.largest;
    MeasureCorner(at, ScaledDown(in), ScaledDown(out), ScaledDown(a), ScaledDown(v), ScaledDown(b));
    at.largest = largest;
    return;
  }
  const double signedCross = AccurateCross(in.exact, out.exact);
  const double cross = std::fabs(signedCross);
  if (!(cross > kParallelRounding * at.largest * (in.length + out.length))) {
    at.turn = Turn::kUnjoined;
    return;
  }
  const bool reversing = in.direction.x * out.direction.x + in.direction.y * out.direction.y <= 0.0;
  if (reversing && cross <= kReversalSine * in.length * out.length) {
    at.turn = Turn::kUnjoined;
    return;
  }
  const TRefPoint& n1 = in.normal;
  const TRefPoint& n2 = out.normal;
  CornerForm& form = at.corner;
  if (reversing) {
    at.turn = Turn::kSharp;
    form.axis = n1;
    form.incoming = in.direction;
    form.divisor = signedCross;
    form.spread = (n2.x - n1.x) * out.direction.y - (n2.y - n1.y) * out.direction.x;
  } else {
    at.turn = Turn::kMitre;
    form.axis = {n1.x + n2.x, n1.y + n2.y};
    form.divisor = form.axis.x * form.axis.x + form.axis.y * form.axis.y;
  }
}

// The helpers from here on are declared inline: most are called from two
// places, and as calls (which -O2 keeps them) they pass their results through
// memory for more instructions than their arithmetic takes.

// A distance, and what every corner takes from it alone.
struct Distance {
  explicit Distance(double value)
      : d(value), twice(2.0 * value), twiceIsFinite(std::isfinite(twice)), size(std::fabs(value)) {}
  double d;
  double twice;  // 2d, the mitre's numerator
  bool twiceIsFinite;
  double size;  // |d|, its part in the size of the numbers around a vertex
};

// The corner at a vertex relative to the vertex, at one distance. Two forms, each
// used where it is well-conditioned:
// - a turn of less than a quarter: 2d m / |m|², m the sum of the two unit
//   normals (the mitre along the bisector; |m|² >= 2, nothing cancels);
// - a sharper turn: d n1 + t u with t = d ((n2 - n1) × w) / (u × w), where
//   u × w is evaluated from the exact directions, so that a near reversal puts
//   its far corner where exact arithmetic does.
inline TRefPoint MitreOffset(const CornerForm& form, const Distance& distance) {
  // ScaledQuotient(2d, 2, d, |m|²), its test made once for all corners.
  const double k = distance.twiceIsFinite ? distance.twice / form.divisor : distance.d * (2.0 / form.divisor);
  return {k * form.axis.x, k * form.axis.y};
}

inline TRefPoint SharpOffset(const CornerForm& form, double d) {
  const double t = ScaledQuotient(d * form.spread, form.spread, d, form.divisor);
  return {d * form.axis.x + t * form.incoming.x, d * form.axis.y + t * form.incoming.y};
}

// The offset line of the segment a -> b at distance d, written to `line`, and
// its slope form.
inline SlopeLine OffsetLine(TOffsetLine& line, const Point& shape, const TRefPoint& a, const TRefPoint& b, double d) {
  const double ox = d * shape.along.x;
  const double oy = d * shape.along.y;
  line = {{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}};
  return ToSlopeLine(line.start.x, line.start.y, line.end.x, line.end.y);
}

// How an end that meets a vertex is written, at one distance.
enum class EndRule : unsigned char {
  kSlopeForm,   // a segment without a direction: where the slope form puts it
  kUnjoined,    // where the segment's offset line leaves it
  kNearCorner,  // the slope form's point where it holds, else the corner
};

// The corner at a vertex at one distance, found once for the two ends that meet
// there.
struct OffsetVertex {
  EndRule rule = EndRule::kUnjoined;
  TRefPoint corner;
  double tolerance = 0.0;  // kKeepRelative times the size of the numbers around the vertex
};

// The corner at v, whose shape is `shape`: none where the offset lines do not
// meet.
inline OffsetVertex OffsetVertexAt(const TRefPoint& v, const Point& shape, const Distance& distance) {
  TRefPoint offset;
  switch (shape.turn) {
    case Turn::kMitre:
      offset = MitreOffset(shape.corner, distance);
      break;
    case Turn::kSharp:
      offset = SharpOffset(shape.corner, distance.d);
      break;
    case Turn::kUndirected:
      return {EndRule::kSlopeForm, {}, 0.0};
    default:  // kUnjoined
      return {EndRule::kUnjoined, {}, 0.0};
  }
  const TRefPoint corner{v.x + offset.x, v.y + offset.y};
  if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) return {EndRule::kUnjoined, {}, 0.0};
  // The size of the numbers around the vertex: the three points and the distance.
  return {EndRule::kNearCorner, corner, kKeepRelative * std::max(shape.largest, distance.size)};
}

// One end's join at the vertex `at`, where the slope-form intersection (x, y)
// of the segment's line with its neighbour's offset line, as it has always been
// computed, lies (`joins`: the slope form joined at all): `written` gets that
// same point wherever it agrees with the well-conditioned corner, and the
// corner where the slope form lost its digits (near-vertical lines, nearly
// equal slopes) or misjudged "parallel" (the snapped x extents, the snapped
// slopes). Trims and extends alike: a sharp mitre, unclipped.
inline void WriteEnd(TRefPoint& written, bool joins, double x, double y, const OffsetVertex& at) {
  if (at.rule == EndRule::kNearCorner) {
    const bool slopeFormHolds =
        joins && std::fabs(x - at.corner.x) <= at.tolerance && std::fabs(y - at.corner.y) <= at.tolerance;
    written = slopeFormHolds ? TRefPoint{x, y} : at.corner;
  } else if (at.rule == EndRule::kSlopeForm && joins) {
    written = {x, y};
  }
}

// The start of `line` (in slope form `own`) joined with the offset line of the
// segment before it at the vertex `at`. Returns the slope form of the line that
// its end join starts from: the slope form's end join starts from the start as
// its start join left it.
inline SlopeLine JoinStart(TOffsetLine& line, const SlopeLine& own, const SlopeLine& before, const OffsetVertex& at) {
  double x = 0.0;
  double y = 0.0;
  const bool joins = IntersectSlopeLines(x, y, own, before);
  WriteEnd(line.start, joins, x, y, at);
  return joins ? ToSlopeLine(x, y, line.end.x, line.end.y) : own;
}

// The end `end` of a line (in the slope form `line` that JoinStart gave) joined
// with the offset line of the segment after it at the vertex `at`.
inline void JoinEnd(TRefPoint& end, const SlopeLine& line, const SlopeLine& next, const OffsetVertex& at) {
  double x = 0.0;
  double y = 0.0;
  const bool joins = IntersectSlopeLines(x, y, line, next);
  WriteEnd(end, joins, x, y, at);
}

}  // namespace

bool IsClosedChain(const TRefPoint* p, size_t count) {
  if (count == 0) return false;
  const TRefPoint& first = p[0];
  const TRefPoint& last = p[count - 1];
  return std::fabs(last.x - first.x) <= 1e-10 && std::fabs(last.y - first.y) <= 1e-10;
}

TChainShape::TChainShape() = default;

TChainShape::TChainShape(const TRefPoint* p, size_t count, bool closed) { Measure(p, count, closed); }

void TChainShape::Measure(const TRefPoint* p, size_t count, bool closed) {
  p_ = p;
  count_ = count;
  closed_ = closed;
  points_.clear();
  if (count < 2) return;
  points_.resize(closed ? count : count - 1);
  const Measured first = MeasureSegment(points_[0], p[0], p[1]);
  Measured previous = first;
  for (size_t i = 1; i + 1 < count; ++i) {
    const Measured own = MeasureSegment(points_[i], p[i], p[i + 1]);
    MeasureCorner(points_[i], previous, own, p[i - 1], p[i], p[i + 1]);
    previous = own;
  }
  // The closing corner is the corner at p[0] from both of its sides, also when
  // the last point misses the first by a hair.
  if (closed) {
    const Measured in = MeasureSegment(points_[count - 1], p[count - 2], p[0]);
    MeasureCorner(points_[0], in, first, p[count - 2], p[0], p[1]);
  }
}

TChainShape::TChainShape(TChainShape&&) noexcept = default;
TChainShape& TChainShape::operator=(TChainShape&&) noexcept = default;
TChainShape::~TChainShape() = default;

void TChainShape::Offset(double d, std::vector<TOffsetLine>& lines) const {
  if (count_ < 2) return;
  const TRefPoint* p = p_;
  const Point* shape = points_.data();
  const size_t segments = count_ - 1;
  const size_t appended = lines.size();
  lines.resize(appended + segments);
  TOffsetLine* out = lines.data() + appended;
  const Distance distance(d);
  // Vertex by vertex, each segment's offset line is written where it belongs and
  // its ends are then moved by the joins. Each segment is offset once and serves
  // as its neighbours' neighbour too (neighbours always come from the reference
  // points, never from the joined lines), and each corner serves both its ends.
  const SlopeLine first = OffsetLine(out[0], shape[0], p[0], p[1], d);
  SlopeLine before = first;     // the offset line of the segment before p[j]
  SlopeLine beforeEnd = first;  // the line its end join starts from
  OffsetVertex closing;
  if (closed_) {
    TOffsetLine closingIn;
    const SlopeLine in = OffsetLine(closingIn, shape[count_ - 1], p[count_ - 2], p[0], d);
    closing = OffsetVertexAt(p[0], shape[0], distance);
    beforeEnd = JoinStart(out[0], first, in, closing);
  }
  for (size_t j = 1; j < segments; ++j) {
    const SlopeLine own = OffsetLine(out[j], shape[j], p[j], p[j + 1], d);
    const OffsetVertex at = OffsetVertexAt(p[j], shape[j], distance);
    JoinEnd(out[j - 1].end, beforeEnd, own, at);
    beforeEnd = JoinStart(out[j], own, before, at);
    before = own;
  }
  if (closed_) JoinEnd(out[segments - 1].end, beforeEnd, first, closing);
}

void OffsetChain(const TRefPoint* p, size_t count, bool closed, double d, std::vector<TOffsetLine>& lines) {
  TChainShape(p, count, closed).Offset(d, lines);
}
