#include "tool/Junctions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>
#include <utility>

#include "common/Geometry.h"

namespace {

constexpr double kShortest = 1e-10;  // pieces no longer than this in x and y are dropped

bool IsFinite(const TRefPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool IsFinite(const TOffsetLine& l) { return IsFinite(l.start) && IsFinite(l.end); }

double Dot(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

// The crossing of the lines through a and through b, computed from the two in
// one order whichever is asked first, so that both lines get the same point.
TRefPoint CrossingPoint(TOffsetLine a, TOffsetLine b, const TRefPoint& fallback) {
  if (std::tie(b.start.x, b.start.y, b.end.x, b.end.y) < std::tie(a.start.x, a.start.y, a.end.x, a.end.y)) {
    std::swap(a, b);
  }
  const double ux = a.end.x - a.start.x, uy = a.end.y - a.start.y;
  const double vx = b.end.x - b.start.x, vy = b.end.y - b.start.y;
  const double t = ((b.start.x - a.start.x) * vy - (b.start.y - a.start.y) * vx) / (ux * vy - uy * vx);
  const TRefPoint p{a.start.x + t * ux, a.start.y + t * uy};
  return IsFinite(p) ? p : fallback;
}

struct Box {
  double x0, y0, x1, y1;
};

Box BoxOf(const TJunctions::Quad& q) {
  Box box{q.low.start.x, q.low.start.y, q.low.start.x, q.low.start.y};
  for (const TRefPoint& p : {q.low.end, q.high.start, q.high.end}) {
    box.x0 = std::min(box.x0, p.x), box.x1 = std::max(box.x1, p.x);
    box.y0 = std::min(box.y0, p.y), box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

bool IsShort(const TRefPoint& a, const TRefPoint& b) {
  return std::fabs(a.x - b.x) <= kShortest && std::fabs(a.y - b.y) <= kShortest;
}

// Which chains' bands may reach another chain's band: their boxes share a cell
// of a coarse grid. The others neither cut nor are cut, and keep no bands,
// which in a large selection of separate drawings is most of them. All, when
// the boxes cannot be placed cheaply (coordinates beyond the double range,
// boxes over many cells).
std::vector<bool> ChainsNearOthers(const std::vector<TChain>& chains, double low, double high) {
  constexpr double kFar = std::numeric_limits<double>::infinity();
  std::vector<Box> boxes(chains.size(), Box{kFar, kFar, -kFar, -kFar});
  Box all = boxes.empty() ? Box{} : boxes[0];
  std::vector<float> sizes;
  {
    TChainShape shape;
    std::vector<TOffsetLine> lines;
    for (size_t c = 0; c < chains.size(); ++c) {
      shape.Measure(chains[c].points.data(), chains[c].points.size(), chains[c].closed);
      lines.clear();
      shape.Offset(low, lines);
      shape.Offset(high, lines);
      Box& box = boxes[c];
      for (const TOffsetLine& line : lines) {
        for (const TRefPoint& p : {line.start, line.end}) {
          if (!IsFinite(p)) continue;
          box.x0 = std::min(box.x0, p.x), box.x1 = std::max(box.x1, p.x);
          box.y0 = std::min(box.y0, p.y), box.y1 = std::max(box.y1, p.y);
        }
      }
      if (box.x0 > box.x1) continue;  // no band anywhere
      all.x0 = std::min(all.x0, box.x0), all.x1 = std::max(all.x1, box.x1);
      all.y0 = std::min(all.y0, box.y0), all.y1 = std::max(all.y1, box.y1);
      sizes.push_back(static_cast<float>(std::max(box.x1 - box.x0, box.y1 - box.y0)));
    }
  }
  std::vector<bool> near(chains.size(), true);
  const double width = all.x1 - all.x0, height = all.y1 - all.y0;
  if (sizes.size() < 2 || !std::isfinite(width) || !std::isfinite(height)) return near;
  std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
  double cell = std::max({static_cast<double>(sizes[sizes.size() / 2]), width * 1e-9, height * 1e-9, kShortest});
  sizes = {};
  const double count = static_cast<double>(chains.size());
  double columns = 0.0, rows = 0.0;
  for (;; cell *= 2.0) {
    columns = FloorToWhole(width / cell) + 1.0, rows = FloorToWhole(height / cell) + 1.0;
    if (columns * rows <= 16.0 * count + 16.0) break;  // a byte a cell: cells fine enough to part neighbours
  }
  const auto index = [cell](double v, double origin, double cells) {
    return static_cast<size_t>(std::clamp(FloorToWhole((v - origin) / cell), 0.0, cells - 1.0));
  };
  const auto forCells = [&](const Box& box, const auto& visit) {
    for (size_t y = index(box.y0, all.y0, rows); y <= index(box.y1, all.y0, rows); ++y) {
      for (size_t x = index(box.x0, all.x0, columns); x <= index(box.x1, all.x0, columns); ++x) {
        visit(y * static_cast<size_t>(columns) + x);
      }
    }
  };
  // How many chains each cell holds: a cell's second one marks every chain there.
  uint64_t entries = 0;
  for (const Box& box : boxes) {
    if (box.x0 > box.x1) continue;
    entries += (index(box.x1, all.x0, columns) - index(box.x0, all.x0, columns) + 1) *
               (index(box.y1, all.y0, rows) - index(box.y0, all.y0, rows) + 1);
  }
  if (entries > 64 * chains.size() + (uint64_t{1} << 16)) return near;
  std::vector<uint8_t> held(static_cast<size_t>(columns * rows), 0);
  for (const Box& box : boxes) {
    if (box.x0 <= box.x1) forCells(box, [&](size_t cell) { held[cell] = static_cast<uint8_t>(std::min(held[cell] + 1, 2)); });
  }
  for (size_t c = 0; c < chains.size(); ++c) {
    bool shared = false;
    if (boxes[c].x0 <= boxes[c].x1) forCells(boxes[c], [&](size_t cell) { shared = shared || held[cell] > 1; });
    near[c] = shared;
  }
  return near;
}

}  // namespace

TJunctions::TJunctions(const std::vector<TChain>& chains, double low, double high) : chains_(chains) {
  if (!(low < high) || chains.size() < 2) return;
  const std::vector<bool> near = ChainsNearOthers(chains, low, high);
  TChainShape shape;
  std::vector<TOffsetLine> lows, highs;
  double extent = 0.0;
  size_t segments = 0;
  for (size_t c = 0; c < chains.size(); ++c) segments += near[c] ? chains[c].points.size() - 1 : 0;
  quads_.reserve(segments);
  chainQuads_.reserve(chains.size() + 1);
  for (size_t c = 0; c < chains.size(); ++c) {
    chainQuads_.push_back(static_cast<uint32_t>(quads_.size()));
    if (!near[c]) continue;
    const std::vector<TRefPoint>& p = chains[c].points;
    shape.Measure(p.data(), p.size(), chains[c].closed);
    lows.clear();
    highs.clear();
    shape.Offset(low, lows);
    shape.Offset(high, highs);
    for (size_t k = 0; k < lows.size(); ++k) {
      // One quadrilateral per segment, so that its number tells its chain and
      // segment; a segment without a band has one that lies nowhere.
      if (IsShort(p[k], p[k + 1]) || !IsFinite(lows[k]) || !IsFinite(highs[k])) {
        constexpr double kNowhere = std::numeric_limits<double>::quiet_NaN();
        quads_.push_back({{{kNowhere, kNowhere}, {kNowhere, kNowhere}}, {{kNowhere, kNowhere}, {kNowhere, kNowhere}}});
        continue;
      }
      quads_.push_back({lows[k], highs[k]});
      for (const TRefPoint& q : {lows[k].start, lows[k].end, highs[k].start, highs[k].end}) {
        extent = std::max({extent, std::fabs(q.x), std::fabs(q.y)});
      }
    }
  }
  chainQuads_.push_back(static_cast<uint32_t>(quads_.size()));
  // Offset lines carry the rounding of their coordinates: a point closer to a
  // band's edge than a few units in their last place only touches it.
  touch_ = std::max(kShortest, extent * 1e-13);
  BuildGrid();
}

// Cells twice as large as the median quadrilateral, and no more cells than
// quadrilaterals, so that each is entered in a few cells, a line meets the few
// bands near it, and the grid takes a few bytes a band.
void TJunctions::BuildGrid() {
  if (quads_.empty()) return;
  double right = -std::numeric_limits<double>::infinity(), top = right;
  left_ = bottom_ = std::numeric_limits<double>::infinity();
  // The median size: a few walls across the whole plan leave the cells the
  // size of the many short ones.
  std::vector<float> sizes;
  sizes.reserve(quads_.size());
  for (const Quad& q : quads_) {
    if (!IsFinite(q.low)) continue;
    const Box box = BoxOf(q);
    left_ = std::min(left_, box.x0), right = std::max(right, box.x1);
    bottom_ = std::min(bottom_, box.y0), top = std::max(top, box.y1);
    sizes.push_back(static_cast<float>(std::max(box.x1 - box.x0, box.y1 - box.y0)));
  }
  if (sizes.empty()) {
    quads_.clear();  // no band anywhere
    return;
  }
  std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
  const double count = static_cast<double>(quads_.size());
  cell_ = std::max(2.0 * static_cast<double>(sizes[sizes.size() / 2]), touch_);
  sizes = {};
  const double width = right - left_, height = top - bottom_;
  if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(cell_)) {
    cell_ = std::numeric_limits<double>::infinity();
  }
  for (;;) {
    const double columns = std::isfinite(cell_) ? FloorToWhole(width / cell_) + 1.0 : 1.0;
    const double rows = std::isfinite(cell_) ? FloorToWhole(height / cell_) + 1.0 : 1.0;
    if (columns * rows <= 1.0 * count + 16.0) {
      columns_ = static_cast<int64_t>(columns);
      rows_ = static_cast<int64_t>(rows);
      break;
    }
    cell_ *= 2.0;
  }
  // Two passes over the cells each quadrilateral covers: count, then fill.
  cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
  for (const Quad& q : quads_) {
    if (!IsFinite(q.low)) continue;
    const TRefPoint corners[4] = {q.low.start, q.low.end, q.high.end, q.high.start};
    ForCells(corners, 4, [&](size_t cell) { ++cellStart_[cell + 1]; });
  }
  for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
  cellQuads_.resize(cellStart_.back());
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < quads_.size(); ++i) {
    const Quad& q = quads_[i];
    if (!IsFinite(q.low)) continue;
    const TRefPoint corners[4] = {q.low.start, q.low.end, q.high.end, q.high.start};
    ForCells(corners, 4, [&](size_t cell) { cellQuads_[fill[cell]++] = static_cast<uint32_t>(i); });
  }
  budget_ = TWorkBudget(quads_.size());
}

// Visits every cell that the convex hull of the points may touch, once, row
// by row: in each row of cells, from the smallest to the largest x of the
// hull's edges within the row.
template <class Visit>
void TJunctions::ForCells(const TRefPoint* points, size_t count, const Visit& visit) const {
  const auto index = [this](double v, double origin, int64_t cells) {
    if (!std::isfinite(cell_)) return int64_t{0};
    const double i = FloorToWhole((v - origin) / cell_);
    return static_cast<int64_t>(std::clamp(i, 0.0, static_cast<double>(cells - 1)));
  };
  double y0 = points[0].y, y1 = y0;
  for (size_t k = 1; k < count; ++k) y0 = std::min(y0, points[k].y), y1 = std::max(y1, points[k].y);
  const int64_t row0 = index(y0 - touch_, bottom_, rows_), row1 = index(y1 + touch_, bottom_, rows_);
  if (row0 == row1) {
    // Within one row, as most are: the box's columns.
    double x0 = points[0].x, x1 = x0;
    for (size_t k = 1; k < count; ++k) x0 = std::min(x0, points[k].x), x1 = std::max(x1, points[k].x);
    const int64_t column0 = index(x0 - touch_, left_, columns_), column1 = index(x1 + touch_, left_, columns_);
    for (int64_t column = column0; column <= column1; ++column) visit(static_cast<size_t>(row0 * columns_ + column));
    return;
  }
  for (int64_t row = row0; row <= row1; ++row) {
    // The outermost rows reach out for ever, as their indices do.
    constexpr double kFar = std::numeric_limits<double>::infinity();
    const double slab0 = row == 0 ? -kFar : bottom_ + static_cast<double>(row) * cell_;
    const double slab1 = row == rows_ - 1 ? kFar : bottom_ + static_cast<double>(row + 1) * cell_;
    double x0 = std::numeric_limits<double>::infinity(), x1 = -x0;
    for (size_t k = 0; k < count; ++k) {
      const TRefPoint& a = points[k];
      const TRefPoint& b = points[(k + 1) % count];
      const double lo = std::max(std::min(a.y, b.y), slab0 - touch_), hi = std::min(std::max(a.y, b.y), slab1 + touch_);
      if (lo > hi) continue;
      for (const double y : {lo, hi}) {
        const double x = a.y == b.y ? a.x : a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y));
        x0 = std::min({x0, x, a.y == b.y ? b.x : x}), x1 = std::max({x1, x, a.y == b.y ? b.x : x});
      }
    }
    if (x0 > x1) continue;
    const int64_t column0 = index(x0 - touch_, left_, columns_), column1 = index(x1 + touch_, left_, columns_);
    for (int64_t column = column0; column <= column1; ++column) visit(static_cast<size_t>(row * columns_ + column));
  }
}

// Whether `line` runs strictly inside the band `quad` (more than touch_ inside
// each of its four sides), and if so from where to where: the band is the
// intersection of four half-planes, its two offset lines' and its two ends'.
bool TJunctions::Inside(uint32_t number, const TOffsetLine& line, Cut1& cut) const {
  const Quad& quad = quads_[number];
  // Most bands near a line are beside it: their boxes tell at once.
  const Box box = BoxOf(quad);
  if (std::max(line.start.x, line.end.x) <= box.x0 + touch_ || std::min(line.start.x, line.end.x) >= box.x1 - touch_ ||
      std::max(line.start.y, line.end.y) <= box.y0 + touch_ || std::min(line.start.y, line.end.y) >= box.y1 - touch_) {
    return false;
  }
  const auto chain = static_cast<size_t>(std::upper_bound(chainQuads_.begin(), chainQuads_.end(), number) - chainQuads_.begin() - 1);
  const TRefPoint& r0 = chains_[chain].points[number - chainQuads_[chain]];
  const TRefPoint& r1 = chains_[chain].points[number - chainQuads_[chain] + 1];
  const double rl = std::sqrt(Dot(r1.x - r0.x, r1.y - r0.y, r1.x - r0.x, r1.y - r0.y));
  const double wx = (r1.x - r0.x) / rl, wy = (r1.y - r0.y) / rl;
  // Each side: a point on it, its inward unit normal, and the line it lies on.
  struct Side {
    TRefPoint at;
    double nx, ny;
    TOffsetLine edge;
  };
  const auto end = [&](const TRefPoint& a, const TRefPoint& b, double towards) {
    double nx = a.y - b.y, ny = b.x - a.x;
    const double length = std::sqrt(nx * nx + ny * ny);
    if (Dot(nx, ny, wx, wy) * towards < 0.0) nx = -nx, ny = -ny;
    return Side{a, nx / length, ny / length, {a, b}};
  };
  const Side sides[4] = {{quad.low.start, -wy, wx, quad.low},
                         {quad.high.start, wy, -wx, quad.high},
                         end(quad.low.start, quad.high.start, 1.0),
                         end(quad.low.end, quad.high.end, -1.0)};
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  double enter = 0.0, leave = 1.0;  // with touch_: whether the line is inside at all
  double t0 = 0.0, t1 = 1.0;        // on the sides themselves: where it is cut
  int enterSide = -1, leaveSide = -1;
  for (int s = 0; s < 4; ++s) {
    const Side& side = sides[s];
    if (!std::isfinite(side.nx) || !std::isfinite(side.ny)) return false;
    const double from = Dot(side.nx, side.ny, line.start.x - side.at.x, line.start.y - side.at.y);
    const double rate = Dot(side.nx, side.ny, dx, dy);
    if (rate == 0.0) {
      if (from <= touch_) return false;
      continue;
    }
    const double limit = (touch_ - from) / rate, on = -from / rate;
    if (rate > 0.0) {
      enter = std::max(enter, limit);
      if (on > t0) t0 = on, enterSide = s;
    } else {
      leave = std::min(leave, limit);
      if (on < t1) t1 = on, leaveSide = s;
    }
    if (!(enter < leave)) return false;
  }
  cut.t0 = t0;
  cut.t1 = t1;
  cut.p0 = enterSide < 0 ? line.start : CrossingPoint(line, sides[enterSide].edge, line.start);
  cut.p1 = leaveSide < 0 ? line.end : CrossingPoint(line, sides[leaveSide].edge, line.end);
  return true;
}

void TJunctions::Cut(size_t chain, const TOffsetLine& line, std::vector<TOffsetLine>& pieces) {
  // A chain far from all others has no bands, and no band reaches its lines.
  if (quads_.empty() || !IsFinite(line) || chainQuads_[chain] == chainQuads_[chain + 1]) {
    pieces.push_back(line);
    return;
  }
  near_.clear();
  cuts_.clear();
  const TRefPoint ends[2] = {line.start, line.end};
  ForCells(ends, 2, [&](size_t cell) {
    // A cell lists its bands chain by chain: the line's own chain is passed
    // over at once, however many of its bands lie there.
    const auto begin = cellQuads_.begin() + cellStart_[cell], end = cellQuads_.begin() + cellStart_[cell + 1];
    const auto ownFirst = std::lower_bound(begin, end, chainQuads_[chain]);
    const auto ownEnd = std::lower_bound(ownFirst, end, chainQuads_[chain + 1]);
    for (const auto& [from, to] : {std::pair(begin, ownFirst), std::pair(ownEnd, end)}) {
      for (auto k = from; k != to && budget_.Take(); ++k) near_.push_back(*k);
    }
  });
  // A band entered in several of the line's cells is tested once.
  std::sort(near_.begin(), near_.end());
  near_.erase(std::unique(near_.begin(), near_.end()), near_.end());
  for (const uint32_t q : near_) {
    Cut1 cut;
    if (Inside(q, line, cut)) cuts_.push_back(cut);
  }
  std::sort(cuts_.begin(), cuts_.end(), [](const Cut1& a, const Cut1& b) { return a.t0 < b.t0; });
  // What no band covers, from the start: pieces between the covered runs.
  const double length = std::max(std::fabs(line.end.x - line.start.x), std::fabs(line.end.y - line.start.y));
  const double gap = length > 0.0 ? touch_ / length : 0.0;
  double covered = 0.0;
  TRefPoint from = line.start;
  const auto keep = [&](const TRefPoint& to) {
    if (!IsShort(from, to)) pieces.push_back({from, to});
  };
  for (const Cut1& cut : cuts_) {
    if (cut.t0 > covered + gap) keep(cut.p0);
    if (cut.t0 > covered + gap || cut.t1 > covered) {
      covered = cut.t1;
      from = cut.p1;
    }
  }
  if (covered < 1.0 - gap) keep(line.end);
}
