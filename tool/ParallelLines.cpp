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
// but the distance d is known in advance (see OffsetCorner):
// - kMitre: (ox, oy) = k m, k = 2d / |m|²;
// - kSharp: (ox, oy) = d n1 + t u, t = d spread / (u × w).
struct CornerForm {
  TRefPoint mitre;     // kMitre: m = n1 + n2, the sum of the two unit normals
  TRefPoint normal;    // kSharp: n1, the incoming segment's unit normal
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

namespace {

using Point = TChainShape::Point;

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
Measured MeasureSegment(Point& s, const TRefPoint& a, const TRefPoint& b) {
  const ExactVector exact = Difference(a, b);
  const double dx = exact.x.hi;
  const double dy = exact.y.hi;
  const double length = std::sqrt(dx * dx + dy * dy);
  const TRefPoint normal{-dy / length, dx / length};
  s.along = IsZeroAngle(dx, dy) ? TRefPoint{0.0, 1.0} : normal;
  return {exact, length, {dx, dy}, normal, std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14};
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
    form.normal = n1;
    form.incoming = in.direction;
    form.divisor = signedCross;
    form.spread = (n2.x - n1.x) * out.direction.y - (n2.y - n1.y) * out.direction.x;
  } else {
    at.turn = Turn::kMitre;
    form.mitre = {n1.x + n2.x, n1.y + n2.y};
    form.divisor = form.mitre.x * form.mitre.x + form.mitre.y * form.mitre.y;
  }
}

// The corner at v of the offset lines of the two segments that meet there (its
// shape `at`), both at distance d, computed relative to v: false when they do
// not meet. Two forms, each used where it is well-conditioned:
// - a turn of less than a quarter: v + 2d m / |m|², m the sum of the two unit
//   normals (the mitre along the bisector; |m|² >= 2, nothing cancels);
// - a sharper turn: v + d n1 + t u with t = d ((n2 - n1) × w) / (u × w), where
//   u × w is evaluated from the exact directions, so that a near reversal puts
//   its far corner where exact arithmetic does.
bool OffsetCorner(const TRefPoint& v, const Point& at, double d, TRefPoint& corner) {
  if (at.turn != Turn::kMitre && at.turn != Turn::kSharp) return false;
  const CornerForm& form = at.corner;
  double ox = 0.0;
  double oy = 0.0;
  if (at.turn == Turn::kMitre) {
    const double k = ScaledQuotient(2.0 * d, 2.0, d, form.divisor);
    ox = k * form.mitre.x;
    oy = k * form.mitre.y;
  } else {
    const double t = ScaledQuotient(d * form.spread, form.spread, d, form.divisor);
    ox = d * form.normal.x + t * form.incoming.x;
    oy = d * form.normal.y + t * form.incoming.y;
  }
  corner = {v.x + ox, v.y + oy};
  return std::isfinite(corner.x) && std::isfinite(corner.y);
}

// A segment's offset line at one distance, and its slope form.
struct OffsetSegment {
  TOffsetLine line;
  SlopeLine slopeLine;
};

void SetOffset(OffsetSegment& s, const Point& shape, const TRefPoint& a, const TRefPoint& b, double d) {
  const double ox = d * shape.along.x;
  const double oy = d * shape.along.y;
  s.line = {{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}};
  s.slopeLine = ToSlopeLine(s.line.start.x, s.line.start.y, s.line.end.x, s.line.end.y);
}

// The corner at v between the segments `in` and `out` at one distance, found
// once for the two ends that meet there.
class Vertex {
 public:
  Vertex() = default;
  Vertex(const TRefPoint& v, const Point& shape, double d) : v_(&v), shape_(&shape), d_(d) {}

  // A segment without a direction keeps the slope form's rule.
  bool IsUndirected() const { return shape_->turn == Turn::kUndirected; }
  // The corner, or nullptr where the offset lines do not meet.
  const TRefPoint* Corner() {
    if (!known_) {
      found_ = OffsetCorner(*v_, *shape_, d_, corner_);
      known_ = true;
    }
    return found_ ? &corner_ : nullptr;
  }
  // The size of the numbers around the vertex: the three points and the distance.
  double Magnitude() const { return std::max(shape_->largest, std::fabs(d_)); }

 private:
  const TRefPoint* v_ = nullptr;
  const Point* shape_ = nullptr;
  double d_ = 0.0;
  TRefPoint corner_{};
  bool known_ = false;
  bool found_ = false;
};

// One end's join at the vertex `at`: the slope-form intersection of `line` with
// the neighbour's offset line, as it has always been computed, moves
// `slopeForm`; `written` gets that same point wherever it agrees with the
// well-conditioned corner, and the corner where the slope form lost its digits
// (near-vertical lines, nearly equal slopes) or misjudged "parallel" (the
// snapped x extents, the snapped slopes). Trims and extends alike: a sharp
// mitre, unclipped. True when the slope form joined.
bool JoinWith(TRefPoint& written, TRefPoint& slopeForm, const SlopeLine& line, const SlopeLine& neighbour, Vertex& at) {
  double x = 0.0;
  double y = 0.0;
  const bool slopeFormJoins = IntersectSlopeLines(x, y, line, neighbour);
  if (slopeFormJoins) slopeForm = {x, y};
  if (at.IsUndirected()) {
    written = slopeForm;
    return slopeFormJoins;
  }
  const TRefPoint* corner = at.Corner();
  if (corner == nullptr) return slopeFormJoins;
  const double tolerance = kKeepRelative * at.Magnitude();
  const bool slopeFormHolds =
      slopeFormJoins && std::fabs(x - corner->x) <= tolerance && std::fabs(y - corner->y) <= tolerance;
  written = slopeFormHolds ? TRefPoint{x, y} : *corner;
  return slopeFormJoins;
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
  lines.reserve(lines.size() + segments);
  // Each segment is offset once and serves as its neighbours' neighbour too:
  // neighbours always come from the reference points, never from the joined
  // lines already emitted. Likewise each corner serves both its ends.
  OffsetSegment first;
  SetOffset(first, shape[0], p[0], p[1], d);
  OffsetSegment closingIn;
  if (closed_) SetOffset(closingIn, shape[count_ - 1], p[count_ - 2], p[0], d);
  Vertex closing = closed_ ? Vertex(p[0], shape[0], d) : Vertex();
  // The segments before, at and after k take turns in three slots; the corners
  // at either end of k in two.
  OffsetSegment segmentSlots[3];
  size_t freeSlot = 0;
  Vertex vertexSlots[2];
  const OffsetSegment* previous = nullptr;
  const OffsetSegment* own = &first;
  Vertex* atStart = &closing;
  for (size_t k = 0; k < segments; ++k) {
    const bool inner = k + 1 < segments;
    const OffsetSegment* next = &first;
    Vertex* atEnd = &closing;
    if (inner) {
      OffsetSegment& slot = segmentSlots[freeSlot];
      freeSlot = freeSlot == 2 ? 0 : freeSlot + 1;
      SetOffset(slot, shape[k + 1], p[k + 1], p[k + 2], d);
      next = &slot;
      atEnd = &vertexSlots[(k + 1) % 2];
      *atEnd = Vertex(p[k + 1], shape[k + 1], d);
    }
    TOffsetLine line = own->line;       // written
    TOffsetLine slopeForm = own->line;  // as the slope form alone joins it
    bool startMoved = false;
    if (k > 0) {
      startMoved = JoinWith(line.start, slopeForm.start, own->slopeLine, previous->slopeLine, *atStart);
    } else if (closed_) {
      startMoved = JoinWith(line.start, slopeForm.start, own->slopeLine, closingIn.slopeLine, closing);
    }
    // The slope form's end join starts from the start as its start join left it.
    if (inner || closed_) {
      const SlopeLine endLine =
          startMoved ? ToSlopeLine(slopeForm.start.x, slopeForm.start.y, slopeForm.end.x, slopeForm.end.y)
                     : own->slopeLine;
      JoinWith(line.end, slopeForm.end, endLine, next->slopeLine, *atEnd);
    }
    lines.push_back(line);
    previous = own;
    own = next;
    atStart = atEnd;
  }
}

void OffsetChain(const TRefPoint* p, size_t count, bool closed, double d, std::vector<TOffsetLine>& lines) {
  TChainShape(p, count, closed).Offset(d, lines);
}
