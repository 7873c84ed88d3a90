/*
 * Sorts lines and arcs into straight and curved chains, and draws a curved chain's parallel copy
 * at a signed distance, positive to the left of travel. For chaining, each open arc is first
 * replaced by its chord, with its ends snapped onto the ends they meet; the segments that come
 * back are then matched to their arcs by exact end coordinates. For the copy, each piece is moved
 * on its own, neighbours are trimmed or extended to a common point, and only then are the results
 * written. Pieces that do not meet after the move keep their own ends.
 */
#include "tool/Curves.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tool/CurveAngles.h"
#include "tool/PlaneVectors.h"

namespace {

constexpr double kRadian = 3.14159265358979323846 / 180.0;

using planevec::Cross;
using planevec::Dot;
using planevec::Minus;
using planevec::Plus;
using planevec::Times;
// Exact comparison is enough because snapped ends are copies of one stored point, not recomputed
// ones.
bool Same(const TRefPoint& a, const TRefPoint& b) { return a.x == b.x && a.y == b.y; }

// The tolerance grows with the arc's largest coordinate or radius, as rounding does, and never
// falls below the value for size 1.
double MeetTolerance(const TChainArc& arc) {
  const double size = std::max({1.0, std::fabs(arc.centre.x), std::fabs(arc.centre.y), arc.radius});
  return kArcMeetAbsolute + kArcMeetRelative * size;
}

// Points sorted by x, searched for the first stored within a tolerance.
class PointIndex {
 public:
  // The index is the order of adding and survives Sort, so callers can tell from it which line or
  // arc end was found. Sort must run before Find.
  void Add(const TRefPoint& p) { points_.push_back({p.x, p.y, points_.size()}); }
  void Sort() { std::sort(points_.begin(), points_.end(), [](auto& a, auto& b) { return a.x < b.x; }); }

  // The index of the first stored point within `tol` of p (in x and y) and below
  // `limit`; -1 when there is none.
  int64_t Find(const TRefPoint& p, double tol, size_t limit) const {
    auto it = std::lower_bound(points_.begin(), points_.end(), p.x - tol, [](auto& e, double x) { return e.x < x; });
    int64_t best = -1;
    for (; it != points_.end() && it->x <= p.x + tol; ++it) {
      if (std::fabs(it->y - p.y) > tol || it->index >= limit) continue;
      // The lowest index wins, not the nearest point, so the answer does not depend on how the
      // sort leaves points of equal x.
      if (best < 0 || it->index < static_cast<size_t>(best)) best = static_cast<int64_t>(it->index);
    }
    return best;
  }

 private:
  struct Entry {
    double x, y;
    size_t index;
  };
  std::vector<Entry> points_;
};

// The arcs' ends moved onto the line ends and arc ends they meet: 2 per arc.
std::vector<TRefPoint> SnappedArcEnds(const std::vector<TChainLine>& lines, const std::vector<TChainArc>& arcs) {
  PointIndex lineEnds;
  for (const TChainLine& line : lines) {
    lineEnds.Add(line.start);
    lineEnds.Add(line.end);
  }
  lineEnds.Sort();
  std::vector<TRefPoint> ends;
  PointIndex arcEnds;
  for (const TChainArc& arc : arcs) {
    for (const double deg : {arc.startDeg, arc.endDeg}) {
      const TRefPoint p = Plus(arc.centre, Times(arc.radius, UnitAtDegrees(deg)));
      ends.push_back(p);
      arcEnds.Add(p);
    }
  }
  arcEnds.Sort();
  std::vector<TRefPoint> snapped(ends.size());
  for (size_t e = 0; e < ends.size(); ++e) {
    const double tol = MeetTolerance(arcs[e / 2]);
    const int64_t line = lineEnds.Find(ends[e], tol, lines.size() * 2);
    if (line >= 0) {
      const TChainLine& l = lines[static_cast<size_t>(line) / 2];
      snapped[e] = line % 2 == 0 ? l.start : l.end;
      continue;
    }
    // The limit e admits only ends handled before this one, whose snapped places are already
    // known. Taking the snapped place, not the raw end, lets several arcs meeting at one spot
    // share one point bit for bit.
    const int64_t earlier = arcEnds.Find(ends[e], tol, e);
    snapped[e] = earlier >= 0 ? snapped[static_cast<size_t>(earlier)] : ends[e];
  }
  return snapped;
}

// A stored piece by its two ends, in either order.
struct PieceKey {
  double ax, ay, bx, by;
  size_t piece;
  // The piece number is left out on purpose: pieces with the same two ends compare equal and stand
  // together once sorted.
  bool operator<(const PieceKey& o) const { return std::tie(ax, ay, bx, by) < std::tie(o.ax, o.ay, o.bx, o.by); }
};

// The end with the smaller x, then y, goes first, so (3, 1) to (2, 5) and its reverse both give
// the key 2, 5, 3, 1.
PieceKey KeyOf(const TRefPoint& p, const TRefPoint& q, size_t piece) {
  const bool inOrder = std::tie(p.x, p.y) <= std::tie(q.x, q.y);
  const TRefPoint& a = inOrder ? p : q;
  const TRefPoint& b = inOrder ? q : p;
  return {a.x, a.y, b.x, b.y, piece};
}

// The sweep lies in (0, 360]: 350 to 10 gives -340, wrapped to 20, and equal angles mean a full
// turn.
double SweepOf(const TChainArc& arc) {
  const double s = Wrap360(arc.endDeg - arc.startDeg);
  return s == 0.0 ? 360.0 : s;
}

// Twice the signed area of a closed curved chain.
double TwiceArea(const TCurveChain& chain) {
  const TRefPoint o = chain.pieces.front().from;
  double area = 0.0;
  for (const TCurvePiece& p : chain.pieces) {
    area += Cross(Minus(p.from, o), Minus(p.to, o));
    if (p.arc) {
      // The cross products cover only the polygon of chords; this adds twice the area between
      // chord and arc, r²(sweep - sin sweep). A half circle of radius 1 adds pi, twice its area of
      // pi / 2.
      const double segment = p.radius * p.radius * (p.sweep * kRadian - UnitAtDegrees(p.sweep).y);
      area += p.ccw ? segment : -segment;
    }
  }
  return area;
}

// The flag is flipped on lines too, which is harmless since it is read for arcs only.
void Reverse(TCurveChain& chain) {
  std::reverse(chain.pieces.begin(), chain.pieces.end());
  for (TCurvePiece& p : chain.pieces) {
    std::swap(p.from, p.to);
    p.ccw = !p.ccw;
  }
}

}  // namespace

void BuildCurveChains(const std::vector<TChainLine>& lines, const std::vector<TChainArc>& arcs,
                      std::vector<TChain>& straight, std::vector<TCurveChain>& curved) {
  std::vector<TChainArc> open;
  for (const TChainArc& arc : arcs) {
    // Written as a negated test so that a NaN radius is dropped as well.
    if (!(arc.radius > 0.0) || !std::isfinite(arc.radius) || !std::isfinite(arc.centre.x) ||
        !std::isfinite(arc.centre.y) || !std::isfinite(arc.startDeg) || !std::isfinite(arc.endDeg)) {
      continue;
    }
    if (arc.circle || SweepOf(arc) >= 360.0) {
      TCurvePiece p;
      p.arc = true;
      p.centre = arc.centre;
      p.radius = arc.radius;
      p.sweep = 360.0;
      p.from = p.to = Plus(arc.centre, TRefPoint{arc.radius, 0.0});
      curved.push_back({{p}, true});
      continue;
    }
    open.push_back(arc);
  }
  if (open.empty()) {
    straight = BuildChains(lines);
    return;
  }
  const std::vector<TRefPoint> ends = SnappedArcEnds(lines, open);
  // Lines keep their indices and the chord of open[k] gets lines.size() + k; the matching below
  // tells arcs from lines by this.
  std::vector<TChainLine> all = lines;
  all.reserve(lines.size() + open.size());
  std::vector<PieceKey> keys;
  keys.reserve(all.size() + open.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // A line without a key can't be claimed below; a segment that finds no free key stays a plain
    // line.
    if (lines[i].curve == 0) keys.push_back(KeyOf(lines[i].start, lines[i].end, i));
  }
  for (size_t k = 0; k < open.size(); ++k) {
    all.push_back({ends[2 * k], ends[2 * k + 1], 0});
    keys.push_back(KeyOf(ends[2 * k], ends[2 * k + 1], lines.size() + k));
  }
  std::sort(keys.begin(), keys.end());
  std::vector<bool> used(all.size(), false);
  for (TChain& chain : BuildChains(all)) {
    TCurveChain c;
    c.closed = chain.closed;
    bool anyArc = false;
    for (size_t i = 0; i + 1 < chain.points.size(); ++i) {
      const TRefPoint& p = chain.points[i];
      const TRefPoint& q = chain.points[i + 1];
      TCurvePiece piece;
      piece.from = p;
      piece.to = q;
      const PieceKey key = KeyOf(p, q, 0);
      auto it = std::lower_bound(keys.begin(), keys.end(), key);
      // Each stored piece is used once. A half disc has a line and an arc with the same key: its
      // first segment takes one of them and its second the other, and either way round gives the
      // same outline.
      for (; it != keys.end() && !(key < *it); ++it) {
        if (!used[it->piece]) break;
      }
      if (it != keys.end() && !(key < *it)) {
        used[it->piece] = true;
        if (it->piece >= lines.size()) {
          const size_t k = it->piece - lines.size();
          const TChainArc& arc = open[k];
          piece.arc = true;
          piece.centre = arc.centre;
          piece.radius = arc.radius;
          piece.sweep = SweepOf(arc);
          // Stored arcs run counter-clockwise from start to end, so a segment walking from end to
          // start is clockwise.
          piece.ccw = Same(p, ends[2 * k]) && Same(q, ends[2 * k + 1]);
          anyArc = true;
        }
      }
      c.pieces.push_back(piece);
    }
    if (!anyArc) {
      straight.push_back(std::move(chain));
      continue;
    }
    // Closed curved chains run counter-clockwise, which puts the inside on the left: a positive
    // distance moves inwards.
    if (c.closed && TwiceArea(c) < 0.0) Reverse(c);
    if (c.closed) {
      // Start at an arc, so that every run of lines lies within the list.
      const auto firstArc = std::find_if(c.pieces.begin(), c.pieces.end(), [](auto& p) { return p.arc; });
      std::rotate(c.pieces.begin(), firstArc, c.pieces.end());
    }
    curved.push_back(std::move(c));
  }
}

namespace {

// A piece's offset at one distance: where it starts and ends, and for an arc
// its radius; `present` false for an arc whose radius would be zero or less.
struct OffsetPiece {
  bool present = true;
  TRefPoint start;
  TRefPoint end;
  double radius = 0.0;
};

// The unit direction of travel of `piece` at its point p.
TRefPoint TangentAt(const TCurvePiece& piece, const TRefPoint& p) {
  if (!piece.arc) {
    const TRefPoint v = Minus(piece.to, piece.from);
    return Times(1.0 / std::sqrt(Dot(v, v)), v);
  }
  const TRefPoint u = Times(1.0 / piece.radius, Minus(p, piece.centre));
  return piece.ccw ? TRefPoint{-u.y, u.x} : TRefPoint{u.y, -u.x};
}

// Of the two candidates a and b (either may be missing), the nearer to v.
bool Nearest(TRefPoint& out, const TRefPoint& v, const TRefPoint& a, const TRefPoint& b) {
  const TRefPoint da = Minus(a, v), db = Minus(b, v);
  out = Dot(da, da) <= Dot(db, db) ? a : b;
  return std::isfinite(out.x) && std::isfinite(out.y);
}

// The line through l0 along the unit t meets the circle (c, r) nearest v.
bool LineCircle(TRefPoint& out, const TRefPoint& l0, const TRefPoint& t, const TRefPoint& c, double r,
                const TRefPoint& v) {
  // With t of unit length, the distance s along the line solves s² + 2bs + w·w - r² = 0. For l0 =
  // (0, 3), t = (1, 0), centre (0, 0) and r = 5: b = 0, disc = 16, and the points are (4, 3) and
  // (-4, 3).
  const TRefPoint w = Minus(l0, c);
  const double b = Dot(w, t);
  const double disc = b * b - (Dot(w, w) - r * r);
  if (!(disc >= 0.0)) return false;
  const double root = std::sqrt(disc);
  return Nearest(out, v, Plus(l0, Times(-b + root, t)), Plus(l0, Times(-b - root, t)));
}

// The circles (c1, r1) and (c2, r2) meet nearest v.
bool CircleCircle(TRefPoint& out, const TRefPoint& c1, double r1, const TRefPoint& c2, double r2,
                  const TRefPoint& v) {
  const TRefPoint dv = Minus(c2, c1);
  const double dist = std::sqrt(Dot(dv, dv));
  if (!(dist > 0.0)) return false;
  // The distance from c1 to the chord the circles share, with h half that chord. Radii 5 and 5 at
  // distance 6 give a = 3, h2 = 2 * 8 = 16 and h = 4. A negative h2 means the circles lie apart or
  // one inside the other.
  const double a = ((r1 - r2) * (r1 + r2) + dist * dist) / (2 * dist);
  const double h2 = (r1 - a) * (r1 + a);
  if (!(h2 >= 0.0)) return false;
  const double h = std::sqrt(h2);
  const TRefPoint u = Times(1.0 / dist, dv);
  const TRefPoint m = Plus(c1, Times(a, u));
  const TRefPoint n{-u.y, u.x};
  return Nearest(out, v, Plus(m, Times(h, n)), Plus(m, Times(-h, n)));
}

// Joins the end of `in` with the start of `out` at the reference vertex v.
void Join(const TCurvePiece& pin, OffsetPiece& in, const TCurvePiece& pout, OffsetPiece& out, double d) {
  if (!in.present || !out.present) return;
  const TRefPoint& v = pin.to;
  const TRefPoint tin = TangentAt(pin, v);
  const TRefPoint tout = TangentAt(pout, v);
  TRefPoint j;
  const double turn = std::fabs(Cross(tin, tout));
  // Turning back within 1e-8 (as a sine), as the straight corners: not joined.
  if (Dot(tin, tout) <= 0.0 && turn <= kReversalSine) return;
  // On a nearly smooth joint the offsets almost touch, and their crossing would be badly
  // determined or lost to rounding. The vertex moved by d along the left normal is used instead.
  if (turn <= kTangentSine) {
    j = Plus(v, Times(d, TRefPoint{-tin.y, tin.x}));
  } else if (pin.arc && pout.arc) {
    if (!CircleCircle(j, pin.centre, in.radius, pout.centre, out.radius, v)) return;
  } else if (pin.arc) {
    if (!LineCircle(j, out.start, tout, pin.centre, in.radius, v)) return;
  } else {
    if (!LineCircle(j, in.end, tin, pout.centre, out.radius, v)) return;
  }
  in.end = j;
  out.start = j;
}

void WriteArc(const TCurvePiece& piece, const OffsetPiece& off, std::vector<TOffsetCurve>& out) {
  if (!off.present) return;
  TOffsetCurve c;
  c.centre = piece.centre;
  c.radius = off.radius;
  if (piece.sweep >= 360.0) {
    c.kind = TOffsetCurve::Kind::kCircle;
    out.push_back(c);
    return;
  }
  const auto angle = [&](const TRefPoint& p) { return DegreesOf(p.x - piece.centre.x, p.y - piece.centre.y); };
  const double ds = Wrap180(angle(off.start) - angle(piece.from));
  const double de = Wrap180(angle(off.end) - angle(piece.to));
  // The sweep is worked out from how far each end moved, since the new angles alone can't show
  // that the ends have passed each other. A counter-clockwise sweep of 30 whose start moves by 20
  // and end by -15 leaves -5, while the angles would read as 355.
  const double sweep = piece.ccw ? piece.sweep - ds + de : piece.sweep + ds - de;
  if (!(sweep > 0.0)) return;  // trimmed away by its neighbours
  // The written arc runs counter-clockwise, so a clockwise piece swaps its ends.
  const TRefPoint& first = piece.ccw ? off.start : off.end;
  const double startDeg = DegreesOf(first.x - piece.centre.x, first.y - piece.centre.y);
  const TRefPoint& last = piece.ccw ? off.end : off.start;
  c.kind = TOffsetCurve::Kind::kArc;
  c.startDeg = startDeg;
  // Equal angles stand for a full turn, as in SweepOf.
  c.endDeg = sweep >= 360.0 ? startDeg : DegreesOf(last.x - piece.centre.x, last.y - piece.centre.y);
  out.push_back(c);
}

}  // namespace

void OffsetCurveChain(const TCurveChain& chain, double d, std::vector<TOffsetCurve>& out) {
  const std::vector<TCurvePiece>& pieces = chain.pieces;
  const size_t n = pieces.size();
  if (n == 0) return;
  std::vector<OffsetPiece> offs(n);
  std::vector<TRefPoint> run;
  std::vector<TOffsetLine> runLines;
  for (size_t i = 0; i < n;) {
    const TCurvePiece& p = pieces[i];
    if (p.arc) {
      OffsetPiece& o = offs[i];
      // The centre is on the left of a counter-clockwise arc, so with radius 5 and d = 2 the copy
      // has radius 3, or 7 if clockwise.
      o.radius = p.ccw ? p.radius - d : p.radius + d;
      o.present = o.radius > 0.0 && std::isfinite(o.radius);
      // Scaling from the centre keeps each end's angle, so an end that is not joined does not
      // change the sweep in WriteArc.
      const double k = o.radius / p.radius;
      o.start = Plus(p.centre, Times(k, Minus(p.from, p.centre)));
      o.end = Plus(p.centre, Times(k, Minus(p.to, p.centre)));
      ++i;
      continue;
    }
    // A run of lines: the straight construction joins its inner corners.
    size_t j = i;
    run.assign(1, p.from);
    while (j < n && !pieces[j].arc) run.push_back(pieces[j++].to);
    runLines.clear();
    // The run is passed as open, leaving its outer ends for Join. The loop after it relies on one
    // line coming back for each segment, in order.
    OffsetChain(run.data(), run.size(), false, d, runLines);
    for (size_t k = i; k < j; ++k) offs[k] = {true, runLines[k - i].start, runLines[k - i].end, 0.0};
    i = j;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Corners between two lines were already joined within their run.
    if (pieces[i].arc || pieces[i + 1].arc) Join(pieces[i], offs[i], pieces[i + 1], offs[i + 1], d);
  }
  // BuildCurveChains starts a closed chain at an arc, so this joint has one on at least one side.
  // It moves the first piece's start, so nothing may be written before it.
  if (chain.closed && n > 1) Join(pieces[n - 1], offs[n - 1], pieces[0], offs[0], d);
  for (size_t i = 0; i < n; ++i) {
    if (pieces[i].arc) {
      WriteArc(pieces[i], offs[i], out);
    } else {
      TOffsetCurve line;
      line.start = offs[i].start;
      line.end = offs[i].end;
      out.push_back(line);
    }
  }
}
