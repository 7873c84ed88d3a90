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

// One reference segment a -> b with what its offset line and the corners at its
// two ends need of it, computed once for all three.
struct Segment {
  ExactVector direction{};  // b - a, exactly
  double length = 0.0;      // of the direction's rounded part
  TRefPoint normal;         // the unit normal a quarter turn counter-clockwise of it
  bool noDirection = true;  // shorter than 1e-14 in x and y: treated as vertical
  TOffsetLine offset;       // a -> b moved by d
  SlopeLine slopeLine;      // of the offset line
};

// The offset is along (cos(θ + π/2), sin(θ + π/2)) for θ = LineAngle of the
// segment. It is taken from the direction vector rather than from the cosine and
// sine of the angle: the two agree to a few units in the last place, but the
// vector form is free of the C library's rounding near quarter turns (which
// differs between the Windows and Linux builds), so both builds write the same
// digits and axis-parallel segments get exact offsets. A segment whose angle
// counts as 0 (zero length, or within 1e-10 of +x) is offset along exactly
// (0, 1), as its angle says.
void SetSegment(Segment& s, const TRefPoint& a, const TRefPoint& b, double d) {
  s.direction = Difference(a, b);
  const double dx = s.direction.x.hi;
  const double dy = s.direction.y.hi;
  s.noDirection = std::fabs(dx) < 1e-14 && std::fabs(dy) < 1e-14;
  s.length = std::sqrt(dx * dx + dy * dy);
  s.normal = {-dy / s.length, dx / s.length};
  const TRefPoint along = IsZeroAngle(dx, dy) ? TRefPoint{0.0, 1.0} : s.normal;
  const double ox = d * along.x;
  const double oy = d * along.y;
  s.offset = {{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}};
  s.slopeLine = ToSlopeLine(s.offset.start.x, s.offset.start.y, s.offset.end.x, s.offset.end.y);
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

// The corner at v of the offset lines of the segments `in` (a -> v) and `out`
// (v -> b), both at distance d, computed relative to v: false when the two
// directions are parallel. `largest` is the largest |coordinate| of a, v and b.
// Two forms, each used where it is well-conditioned:
// - a turn of less than a quarter: v + 2d m / |m|², m the sum of the two unit
//   normals (the mitre along the bisector; |m|² >= 2, nothing cancels);
// - a sharper turn: v + d n1 + t u with t = d ((n2 - n1) × w) / (u × w), where
//   u × w is evaluated from the exact directions, so that a near reversal puts
//   its far corner where exact arithmetic does.
bool OffsetCorner(const TRefPoint& v, const Segment& in, const Segment& out, double largest, double d,
                  TRefPoint& corner) {
  const ExactVector& u = in.direction;
  const ExactVector& w = out.direction;
  const double ux = u.x.hi, uy = u.y.hi, wx = w.x.hi, wy = w.y.hi;
  const double cross = AccurateCross(u, w);
  if (!(std::fabs(cross) > kParallelRounding * largest * (in.length + out.length))) return false;
  const bool reversing = ux * wx + uy * wy <= 0.0;
  if (reversing && std::fabs(cross) <= kReversalSine * in.length * out.length) return false;

  const TRefPoint& n1 = in.normal;
  const TRefPoint& n2 = out.normal;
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

// The corner at v between the segments `in` (a -> v) and `out` (v -> b), found
// once for the two ends that meet there.
class Vertex {
 public:
  Vertex() = default;
  Vertex(const TRefPoint& a, const TRefPoint& v, const TRefPoint& b, const Segment& in, const Segment& out,
         double d)
      : a_(&a), v_(&v), b_(&b), in_(&in), out_(&out), d_(d) {}

  // A segment without a direction keeps the slope form's rule.
  bool HasNoDirection() const { return in_->noDirection || out_->noDirection; }
  // The corner, or nullptr where the offset lines do not meet.
  const TRefPoint* Corner() {
    if (!known_) {
      largest_ = LargestMagnitude(*a_, *v_, *b_);
      found_ = OffsetCorner(*v_, *in_, *out_, largest_, d_, corner_);
      known_ = true;
    }
    return found_ ? &corner_ : nullptr;
  }
  // The size of the numbers around the vertex (the three points and the
  // distance), once Corner() has been asked.
  double Magnitude() const { return std::max(largest_, std::fabs(d_)); }

 private:
  const TRefPoint* a_ = nullptr;
  const TRefPoint* v_ = nullptr;
  const TRefPoint* b_ = nullptr;
  const Segment* in_ = nullptr;
  const Segment* out_ = nullptr;
  double d_ = 0.0;
  double largest_ = 0.0;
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
bool JoinWith(TRefPoint& written, TRefPoint& slopeForm, const SlopeLine& line, const SlopeLine& neighbour,
              Vertex& at) {
  double x = 0.0;
  double y = 0.0;
  const bool slopeFormJoins = IntersectSlopeLines(x, y, line, neighbour);
  if (slopeFormJoins) slopeForm = {x, y};
  if (at.HasNoDirection()) {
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

void OffsetChain(const TRefPoint* p, size_t count, bool closed, double d, std::vector<TOffsetLine>& lines) {
  if (count < 2) return;
  const size_t segments = count - 1;
  lines.reserve(lines.size() + segments);
  // Each segment is offset once and serves both of its corners and its
  // neighbours: neighbours always come from the reference points, never from
  // the joined lines already emitted. Likewise each corner serves both its ends.
  // The closing corner is the corner at p[0] from both of its sides, also when
  // the last point misses the first by a hair.
  Segment first;
  SetSegment(first, p[0], p[1], d);
  Segment closingIn;
  if (closed) SetSegment(closingIn, p[count - 2], p[0], d);
  Vertex closing(p[count - 2], p[0], p[1], closingIn, first, d);
  // The segments before, at and after k take turns in three slots; the corners
  // at either end of k in two.
  Segment segmentSlots[3];
  size_t freeSlot = 0;
  Vertex vertexSlots[2];
  const Segment* previous = nullptr;
  const Segment* own = &first;
  Vertex* atStart = &closing;
  for (size_t k = 0; k < segments; ++k) {
    const bool inner = k + 1 < segments;
    const Segment* next = &first;
    Vertex* atEnd = &closing;
    if (inner) {
      Segment& slot = segmentSlots[freeSlot];
      freeSlot = freeSlot == 2 ? 0 : freeSlot + 1;
      SetSegment(slot, p[k + 1], p[k + 2], d);
      next = &slot;
      atEnd = &vertexSlots[(k + 1) % 2];
      *atEnd = Vertex(p[k], p[k + 1], p[k + 2], *own, *next, d);
    }
    TOffsetLine line = own->offset;       // written
    TOffsetLine slopeForm = own->offset;  // as the slope form alone joins it
    bool startMoved = false;
    if (k > 0) {
      startMoved = JoinWith(line.start, slopeForm.start, own->slopeLine, previous->slopeLine, *atStart);
    } else if (closed) {
      startMoved = JoinWith(line.start, slopeForm.start, own->slopeLine, closingIn.slopeLine, closing);
    }
    // The slope form's end join starts from the start as its start join left it.
    if (inner || closed) {
      const SlopeLine endLine = startMoved ? ToSlopeLine(slopeForm.start.x, slopeForm.start.y, slopeForm.end.x,
                                                         slopeForm.end.y)
                                           : own->slopeLine;
      JoinWith(line.end, slopeForm.end, endLine, next->slopeLine, *atEnd);
    }
    lines.push_back(line);
    previous = own;
    own = next;
    atStart = atEnd;
  }
}
