#include "tool/CurveJunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "common/Geometry.h"
#include "tool/CurveAngles.h"
#include "tool/PlaneVectors.h"

namespace {

constexpr double kRadian = 3.14159265358979323846 / 180.0;
constexpr double kShortest = 1e-10;

using planevec::Cross;
using planevec::Dot;
using planevec::Minus;
using planevec::Plus;
using planevec::Times;
bool Finite(const TRefPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

struct Box {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void Add(const TRefPoint& p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// Cut points are computed from the two entities that meet, each taken in one
// order whichever of them is being cut: a line by its two points in ascending
// order, two circles or two lines in ascending order. So a line ending on a
// ring and the arc opened there get the same point, bit for bit: the line ends
// on it, and the arc's angle is that point's angle.
struct Line {
  TRefPoint a, b;
};

bool Before(const TRefPoint& p, const TRefPoint& q) { return std::tie(p.x, p.y) < std::tie(q.x, q.y); }
Line LineThrough(const TRefPoint& p, const TRefPoint& q) { return Before(q, p) ? Line{q, p} : Line{p, q}; }

// The crossing of two lines, if they are not parallel.
bool LineLine(Line l, Line m, TRefPoint& at) {
  if (std::tie(m.a.x, m.a.y, m.b.x, m.b.y) < std::tie(l.a.x, l.a.y, l.b.x, l.b.y)) std::swap(l, m);
  const TRefPoint u = Minus(l.b, l.a), v = Minus(m.b, m.a);
  const double denom = Cross(u, v);
  if (!(denom != 0.0)) return false;
  at = Plus(l.a, Times(Cross(Minus(m.a, l.a), v) / denom, u));
  return true;
}

// The crossings of a line and the circle (c, r), in the line's order.
int LineCircle(const Line& l, const TRefPoint& c, double r, TRefPoint at[2]) {
  const TRefPoint e = Minus(l.b, l.a);
  const double len = std::sqrt(Dot(e, e));
  if (!(len > 0.0) || !(r > 0.0)) return 0;
  const TRefPoint u = Times(1.0 / len, e);
  const TRefPoint w = Minus(l.a, c);
  const double b = Dot(w, u);
  const double disc = b * b - (Dot(w, w) - r * r);
  if (!(disc >= 0.0)) return 0;
  const double root = std::sqrt(disc);
  at[0] = Plus(l.a, Times(-b - root, u));
  at[1] = Plus(l.a, Times(-b + root, u));
  return 2;
}

// The crossings of two circles that are not concentric.
int CircleCircle(TRefPoint c1, double r1, TRefPoint c2, double r2, TRefPoint at[2]) {
  if (std::tie(c2.x, c2.y, r2) < std::tie(c1.x, c1.y, r1)) std::swap(c1, c2), std::swap(r1, r2);
  if (!(r1 > 0.0) || !(r2 > 0.0)) return 0;
  const TRefPoint dv = Minus(c2, c1);
  const double dist = std::sqrt(Dot(dv, dv));
  if (!(dist > 0.0)) return 0;
  const double a = ((r1 - r2) * (r1 + r2) + dist * dist) / (2 * dist);
  const double h2 = (r1 - a) * (r1 + a);
  if (!(h2 >= 0.0)) return 0;
  const double h = std::sqrt(h2);
  const TRefPoint u = Times(1.0 / dist, dv);
  const TRefPoint m = Plus(c1, Times(a, u));
  at[0] = Plus(m, Times(h, TRefPoint{-u.y, u.x}));
  at[1] = Plus(m, Times(-h, TRefPoint{-u.y, u.x}));
  return 2;
}

// A point where a piece is cut: its parameter along the piece, and the point.
struct Crossing {
  double s;
  TRefPoint p;
};

// A piece to be cut, by its parameter: t in [0, 1] along a line, degrees
// from the start along an arc.
struct Path {
  const TOffsetCurve& piece;
  bool arc;
  double sweep;  // degrees; 1 for a line

  explicit Path(const TOffsetCurve& p)
      : piece(p), arc(p.kind != TOffsetCurve::Kind::kLine),
        sweep(p.kind == TOffsetCurve::Kind::kCircle ? 360.0
              : arc ? (Wrap360(p.endDeg - p.startDeg) == 0.0 ? 360.0 : Wrap360(p.endDeg - p.startDeg))
                    : 1.0) {}

  TRefPoint At(double s) const {
    if (!arc) return Plus(piece.start, Times(s, Minus(piece.end, piece.start)));
    return Plus(piece.centre, Times(piece.radius, UnitAtDegrees(Start() + s)));
  }
  double Start() const { return piece.kind == TOffsetCurve::Kind::kCircle ? 0.0 : piece.startDeg; }
  // The parameter of a point on the piece's line or circle.
  double ParameterOf(const TRefPoint& p) const {
    if (arc) return Wrap360(DegreesOf(p.x - piece.centre.x, p.y - piece.centre.y) - Start());
    const TRefPoint v = Minus(piece.end, piece.start);
    return Dot(Minus(p, piece.start), v) / Dot(v, v);
  }
  Box BoxOf() const {
    Box box;
    if (arc) {
      box.Add(Plus(piece.centre, {-piece.radius, -piece.radius}));
      box.Add(Plus(piece.centre, {piece.radius, piece.radius}));
    } else {
      box.Add(piece.start);
      box.Add(piece.end);
    }
    return box;
  }
  // Where the piece crosses the line through p and q.
  void CrossLine(const TRefPoint& p, const TRefPoint& q, std::vector<Crossing>& at) const {
    const Line edge = LineThrough(p, q);
    if (!arc) {
      TRefPoint point;
      if (LineLine(LineThrough(piece.start, piece.end), edge, point)) at.push_back({ParameterOf(point), point});
      return;
    }
    TRefPoint points[2];
    for (int k = 0, n = LineCircle(edge, piece.centre, piece.radius, points); k < n; ++k) {
      at.push_back({ParameterOf(points[k]), points[k]});
    }
  }
  // Where the piece crosses the circle (c, r).
  void CrossCircle(const TRefPoint& c, double r, std::vector<Crossing>& at) const {
    TRefPoint points[2];
    const int n = arc ? CircleCircle(piece.centre, piece.radius, c, r, points)
                      : LineCircle(LineThrough(piece.start, piece.end), c, r, points);
    for (int k = 0; k < n; ++k) at.push_back({ParameterOf(points[k]), points[k]});
  }
};

}  // namespace

struct TCurveJunctions::Band {
  bool ring = false;
  TRefPoint corner[4];  // a quadrilateral: the low copy's start and end, the high copy's end and start
  double orientation = 1.0;
  TRefPoint centre;  // a ring sector
  double r0 = 0.0, r1 = 0.0, startDeg = 0.0, sweepDeg = 360.0;
  Box box;

  bool Inside(const TRefPoint& p, double touch) const {
    if (!ring) {
      for (int k = 0; k < 4; ++k) {
        const TRefPoint& a = corner[k];
        const TRefPoint e = Minus(corner[(k + 1) % 4], a);
        const double len = std::sqrt(Dot(e, e));
        if (!(orientation * Cross(e, Minus(p, a)) > touch * len)) return false;
      }
      return true;
    }
    const TRefPoint w = Minus(p, centre);
    const double d = std::sqrt(Dot(w, w));
    if (!(d > r0 + touch && d < r1 - touch)) return false;
    if (sweepDeg >= 360.0) return true;
    const double rel = Wrap360(DegreesOf(w.x, w.y) - startDeg);
    return rel * kRadian * d > touch && (sweepDeg - rel) * kRadian * d > touch;
  }

  void Crossings(const Path& path, std::vector<Crossing>& at) const {
    if (!ring) {
      for (int k = 0; k < 4; ++k) path.CrossLine(corner[k], corner[(k + 1) % 4], at);
      return;
    }
    path.CrossCircle(centre, r0, at);
    path.CrossCircle(centre, r1, at);
    if (sweepDeg >= 360.0) return;
    for (const double deg : {startDeg, startDeg + sweepDeg}) path.CrossLine(centre, Plus(centre, UnitAtDegrees(deg)), at);
  }
};

// The bands of a range through a uniform grid of cells twice the median band's
// size, no more cells than bands: a piece looks at the bands entered in the
// cells its box covers. A band covering more than kSpread cells is looked at
// by every piece instead. Each cell and each band looked at takes a unit of
// the budget.
class TCurveJunctions::Grid {
 public:
  static constexpr double kSpread = 64;

  Grid(const std::vector<Band>& bands, size_t first, size_t end) {
    std::vector<double> sizes;
    for (size_t b = first; b < end; ++b) {
      const Box& box = bands[b].box;
      if (!Finite({box.x0, box.y0}) || !Finite({box.x1, box.y1})) continue;
      all_.Add({box.x0, box.y0}), all_.Add({box.x1, box.y1});
      sizes.push_back(std::max(box.x1 - box.x0, box.y1 - box.y0));
    }
    if (sizes.empty()) return;
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    cell_ = std::max(2.0 * sizes[sizes.size() / 2], 1e-300);
    const double width = all_.x1 - all_.x0, height = all_.y1 - all_.y0;
    for (;; cell_ *= 2.0) {
      columns_ = std::isfinite(width / cell_) ? FloorToWhole(width / cell_) + 1.0 : 1.0;
      rows_ = std::isfinite(height / cell_) ? FloorToWhole(height / cell_) + 1.0 : 1.0;
      if (columns_ * rows_ <= static_cast<double>(sizes.size()) + 16.0) break;
    }
    std::vector<std::vector<uint32_t>> lists(static_cast<size_t>(columns_ * rows_));
    for (size_t b = first; b < end; ++b) {
      const Box& box = bands[b].box;
      if (!Finite({box.x0, box.y0}) || !Finite({box.x1, box.y1})) continue;
      const Cells c = CellsOf(box);
      if ((c.c1 - c.c0 + 1) * (c.r1 - c.r0 + 1) > kSpread) {
        everywhere_.push_back(static_cast<uint32_t>(b));
        continue;
      }
      for (double r = c.r0; r <= c.r1; ++r) {
        for (double col = c.c0; col <= c.c1; ++col) lists[static_cast<size_t>(r * columns_ + col)].push_back(static_cast<uint32_t>(b));
      }
    }
    start_.push_back(0);
    for (const auto& list : lists) {
      cells_.insert(cells_.end(), list.begin(), list.end());
      start_.push_back(static_cast<uint32_t>(cells_.size()));
    }
  }

  // Appends the bands whose cells the box covers (with repeats); false when
  // the budget ran out first.
  bool Near(const Box& box, TWorkBudget& budget, std::vector<uint32_t>& out) const {
    if (!budget.Take(everywhere_.size())) return false;
    out.insert(out.end(), everywhere_.begin(), everywhere_.end());
    if (start_.empty() || !all_.Meets(box)) return true;
    const Cells c = CellsOf(box);
    if (!budget.Take(static_cast<uint64_t>((c.c1 - c.c0 + 1) * (c.r1 - c.r0 + 1)))) return false;
    for (double r = c.r0; r <= c.r1; ++r) {
      for (double col = c.c0; col <= c.c1; ++col) {
        const auto k = static_cast<size_t>(r * columns_ + col);
        if (!budget.Take(start_[k + 1] - start_[k])) return false;
        out.insert(out.end(), cells_.begin() + start_[k], cells_.begin() + start_[k + 1]);
      }
    }
    return true;
  }

 private:
  struct Cells {
    double c0, c1, r0, r1;
  };
  Cells CellsOf(const Box& box) const {
    const auto index = [this](double v, double origin, double count) {
      const double i = FloorToWhole((v - origin) / cell_);
      return std::isfinite(i) ? std::clamp(i, 0.0, count - 1.0) : (v > origin ? count - 1.0 : 0.0);
    };
    return {index(box.x0, all_.x0, columns_), index(box.x1, all_.x0, columns_), index(box.y0, all_.y0, rows_),
            index(box.y1, all_.y0, rows_)};
  }

  Box all_;
  double cell_ = 1.0, columns_ = 1.0, rows_ = 1.0;
  std::vector<uint32_t> start_, cells_, everywhere_;
};

namespace {

using Band = TCurveJunctions::Band;

bool Quad(Band& band, const TOffsetLine& low, const TOffsetLine& high) {
  band.corner[0] = low.start, band.corner[1] = low.end, band.corner[2] = high.end, band.corner[3] = high.start;
  double area = 0.0;
  for (int k = 0; k < 4; ++k) {
    if (!Finite(band.corner[k])) return false;
    area += Cross(band.corner[k], band.corner[(k + 1) % 4]);
    band.box.Add(band.corner[k]);
  }
  if (!(area != 0.0)) return false;
  band.orientation = area > 0.0 ? 1.0 : -1.0;
  return true;
}

}  // namespace

TCurveJunctions::TCurveJunctions(const std::vector<TChain>& straight, const std::vector<TCurveChain>& curved,
                                 double low, double high, uint64_t budgetBase) {
  double extent = 0.0;
  const auto grow = [&](const Box& b) { extent = std::max({extent, std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)}); };
  std::vector<TOffsetLine> lows, highs;
  for (const TChain& chain : straight) {
    straightBands_.push_back(bands_.size());
    if (!(low < high)) continue;
    const TChainShape shape(chain.points.data(), chain.points.size(), chain.closed);
    lows.clear(), highs.clear();
    shape.Offset(low, lows);
    shape.Offset(high, highs);
    for (size_t k = 0; k < lows.size(); ++k) {
      Band band;
      if (Quad(band, lows[k], highs[k])) bands_.push_back(band), grow(band.box);
    }
  }
  straightBands_.push_back(bands_.size());
  for (const TCurveChain& chain : curved) {
    curvedBands_.push_back(bands_.size());
    if (!(low < high)) continue;
    for (const TCurvePiece& p : chain.pieces) {
      Band band;
      if (!p.arc) {
        const TRefPoint v = Minus(p.to, p.from);
        const double len = std::sqrt(Dot(v, v));
        const TRefPoint n{-v.y / len, v.x / len};
        const TRefPoint lo = Times(low, n), hi = Times(high, n);
        if (Quad(band, {Plus(p.from, lo), Plus(p.to, lo)}, {Plus(p.from, hi), Plus(p.to, hi)})) {
          bands_.push_back(band), grow(band.box);
        }
        continue;
      }
      const double ra = p.ccw ? p.radius - low : p.radius + low;
      const double rb = p.ccw ? p.radius - high : p.radius + high;
      band.ring = true;
      band.centre = p.centre;
      band.r0 = std::max(0.0, std::min(ra, rb));
      band.r1 = std::max(ra, rb);
      if (!(band.r1 > 0.0) || !std::isfinite(band.r1)) continue;
      band.sweepDeg = p.sweep;
      const TRefPoint& first = p.ccw ? p.from : p.to;
      band.startDeg = DegreesOf(first.x - p.centre.x, first.y - p.centre.y);
      band.box.Add(Plus(p.centre, {-band.r1, -band.r1}));
      band.box.Add(Plus(p.centre, {band.r1, band.r1}));
      bands_.push_back(band);
      grow(band.box);
    }
  }
  curvedBands_.push_back(bands_.size());
  touch_ = std::max(kShortest, extent * 1e-13);
  straightGrid_ = std::make_unique<Grid>(bands_, 0, curvedBands_.front());
  curvedGrid_ = std::make_unique<Grid>(bands_, curvedBands_.front(), bands_.size());
  budget_ = TWorkBudget(bands_.size(), budgetBase);
}

TCurveJunctions::~TCurveJunctions() = default;

void TCurveJunctions::CutStraight(size_t chain, const TOffsetLine& line, std::vector<TOffsetCurve>& out) {
  TOffsetCurve piece;
  piece.start = line.start;
  piece.end = line.end;
  Cut(piece, straightBands_[chain], straightBands_[chain + 1], curvedBands_.front(), out);
}

void TCurveJunctions::CutCurved(size_t chain, const TOffsetCurve& piece, std::vector<TOffsetCurve>& out) {
  Cut(piece, curvedBands_[chain], curvedBands_[chain + 1], 0, out);
}

void TCurveJunctions::Cut(const TOffsetCurve& piece, size_t ownBand, size_t ownEnd, size_t from,
                          std::vector<TOffsetCurve>& out) {
  const Path path(piece);
  const Box box = path.BoxOf();
  std::vector<uint32_t> candidates;
  if (!curvedGrid_->Near(box, budget_, candidates) || (from == 0 && !straightGrid_->Near(box, budget_, candidates))) {
    out.push_back(piece);  // beyond the budget: drawn uncut
    return;
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<const Band*> near;
  for (const uint32_t b : candidates) {
    if ((b < ownBand || b >= ownEnd) && bands_[b].box.Meets(box)) near.push_back(&bands_[b]);
  }
  if (near.empty() || !Finite({box.x0, box.y0}) || !Finite({box.x1, box.y1})) {
    out.push_back(piece);
    return;
  }
  // Between two of a band's own crossings the piece is inside the band or
  // outside it all along: each such stretch is tested by its middle, and a part
  // between any two crossings is dropped when a stretch inside a band holds it.
  // A band's crossings and stretches come out of the budget; a piece too dear
  // for it is drawn uncut.
  std::vector<Crossing> at, own;
  std::vector<std::pair<double, double>> covered;
  const auto bySpot = [](const Crossing& a, const Crossing& b) {
    return std::tie(a.s, a.p.x, a.p.y) < std::tie(b.s, b.p.x, b.p.y);
  };
  for (const Band* band : near) {
    own.clear();
    band->Crossings(path, own);
    own.erase(std::remove_if(own.begin(), own.end(), [&](const Crossing& c) { return !(c.s > 0.0 && c.s < path.sweep); }),
              own.end());
    if (!budget_.Take(2 * own.size() + 1)) {
      out.push_back(piece);
      return;
    }
    std::sort(own.begin(), own.end(), bySpot);
    double from = 0.0;
    for (size_t k = 0; k <= own.size(); ++k) {
      const double to = k < own.size() ? own[k].s : path.sweep;
      if (to > from && band->Inside(path.At((from + to) / 2), touch_)) covered.emplace_back(from, to);
      from = to;
    }
    at.insert(at.end(), own.begin(), own.end());
  }
  at.push_back({0.0, piece.start});
  at.push_back({path.sweep, piece.end});
  std::sort(at.begin(), at.end(), bySpot);
  at.erase(std::unique(at.begin(), at.end(), [](const Crossing& a, const Crossing& b) { return a.s == b.s; }),
           at.end());
  std::sort(covered.begin(), covered.end());
  // The parts outside every stretch inside a band, joined where they meet. The
  // stretches end on crossings, so a part lies wholly inside one or outside.
  std::vector<std::pair<Crossing, Crossing>> kept;
  size_t next = 0;
  double reach = -1.0;  // the furthest end of the stretches starting at or before this part
  for (size_t k = 0; k + 1 < at.size(); ++k) {
    for (; next < covered.size() && covered[next].first <= at[k].s; ++next) reach = std::max(reach, covered[next].second);
    if (reach >= at[k + 1].s) continue;
    if (!kept.empty() && kept.back().second.s == at[k].s) {
      kept.back().second = at[k + 1];
    } else {
      kept.emplace_back(at[k], at[k + 1]);
    }
  }
  if (kept.size() == 1 && kept[0].first.s == 0.0 && kept[0].second.s == path.sweep) {
    out.push_back(piece);  // nothing cut: the piece as it was, digit for digit
    return;
  }
  // An arc's uncut ends keep their angles; a cut end takes its point's.
  const auto angle = [&](const Crossing& c) {
    if (c.s == 0.0) return path.Start();
    if (c.s == path.sweep) return piece.kind == TOffsetCurve::Kind::kArc ? piece.endDeg : 0.0;
    return DegreesOf(c.p.x - piece.centre.x, c.p.y - piece.centre.y);
  };
  for (const auto& [c0, c1] : kept) {
    TOffsetCurve part = piece;
    if (!path.arc) {
      part.start = c0.p;
      part.end = c1.p;
      if (std::max(std::fabs(part.end.x - part.start.x), std::fabs(part.end.y - part.start.y)) <= kShortest) continue;
    } else {
      if ((c1.s - c0.s) * kRadian * piece.radius <= kShortest) continue;
      part.kind = TOffsetCurve::Kind::kArc;
      part.startDeg = angle(c0);
      part.endDeg = angle(c1);
    }
    out.push_back(part);
  }
}
