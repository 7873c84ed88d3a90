#include "tool/ChainNodes.h"

#include "common/Geometry.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <optional>
#include <stdexcept>

namespace {

constexpr double kMeet = kChainMeet;
// The end-point cell: any size of at least 2 * kMeet keeps two meeting ends in
// the same or in neighbouring cells.
constexpr double kCell = 4 * kMeet;

// Far-out coordinates share the outermost cells; their ends are still compared
// one by one, so only the speed suffers, never the result.
int64_t CellOf(double v) {
  constexpr double kLimit = 4.0e18;
  const double c = FloorToWhole(v / kCell);
  if (c >= kLimit) return static_cast<int64_t>(kLimit);
  if (c <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(c);
}

uint64_t CellKey(int64_t x, int64_t y) {
  uint64_t k = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
  k ^= k >> 31;
  k *= 0xBF58476D1CE4E5B9ull;
  return k ^ (k >> 29);
}

// The cells an end looks at for a node it meets: those within kMeet of it.
struct CellRange {
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;

  static CellRange Of(const TRefPoint& p) {
    return {CellOf(p.x - kMeet), CellOf(p.x + kMeet), CellOf(p.y - kMeet), CellOf(p.y + kMeet)};
  }
  bool Holds(int64_t x, int64_t y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};

// The meeting points of line ends. An end joins a node whose point it meets,
// or founds a new node at its own point. Cells live in one open-addressing
// table sized for every end at once, so it never grows and never allocates per
// cell; two cells sharing a key only share a list, whose points are compared
// one by one anyway.
class NodeIndex {
 public:
  explicit NodeIndex(size_t ends) {
    size_t size = 16;
    while (size < 2 * ends) size *= 2;
    slots_.assign(size, Slot{});
    points_.reserve(ends);
    next_.reserve(ends);
  }

  int32_t NodeOf(const TRefPoint& p) {
    // A neighbouring cell can hold a meeting point only when p lies within
    // kMeet of its border; usually only p's own cell is looked at.
    const int64_t x0 = CellOf(p.x - kMeet), x1 = CellOf(p.x + kMeet);
    const int64_t y0 = CellOf(p.y - kMeet), y1 = CellOf(p.y + kMeet);
    for (int64_t x = x0; x <= x1; ++x) {
      for (int64_t y = y0; y <= y1; ++y) {
        for (int32_t n = SlotOf(CellKey(x, y)).head; n >= 0; n = next_[static_cast<size_t>(n)]) {
          if (ChainEndsMeet(points_[static_cast<size_t>(n)], p)) return n;
        }
      }
    }
    const auto node = static_cast<int32_t>(points_.size());
    Slot& slot = SlotOf(CellKey(CellOf(p.x), CellOf(p.y)));
    points_.push_back(p);
    next_.push_back(slot.head);
    slot.head = node;
    return node;
  }

  int32_t Count() const { return static_cast<int32_t>(points_.size()); }

 private:
  // A slot keeps the high half of its cell's key: the low half chose the
  // slot, and cells that agree in both only share a list. Eight bytes a slot.
  struct Slot {
    uint32_t key = 0;
    int32_t head = -1;  // newest node of the cell; -1 for a free slot
  };

  // The slot of `key`, or the free slot where it belongs (then claimed for it).
  Slot& SlotOf(uint64_t key) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = static_cast<size_t>(key) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      const auto high = static_cast<uint32_t>(key >> 32);
      if (slot.head < 0) {
        slot.key = high;
        return slot;
      }
      if (slot.key == high) return slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<TRefPoint> points_;
  std::vector<int32_t> next_;  // node -> next older node of the same cell
};


// Squares of 2^shift by 2^shift cells over the ends' bounds, at most twice as
// many as there are ends whatever the bounds' shape, numbered column by
// column: squares near each other in the plane mostly get numbers near each other.
class SquareGrid {
 public:
  SquareGrid(int64_t lowX, int64_t lowY, uint64_t spanX, uint64_t spanY, size_t ends) : lowX_(lowX), lowY_(lowY) {
    const uint64_t most = std::max<uint64_t>(2 * ends, 1);
    for (;; ++shift_) {
      columns_ = (spanX >> shift_) + 1;
      rows_ = (spanY >> shift_) + 1;
      if (columns_ <= most && rows_ <= most / columns_) break;
    }
  }

  // A cell's column or row of squares; outside the grid for cells beyond the bounds.
  int64_t SquareX(int64_t cellX) const { return (cellX - lowX_) >> shift_; }
  int64_t SquareY(int64_t cellY) const { return (cellY - lowY_) >> shift_; }

  bool Inside(int64_t sx, int64_t sy) const {
    return sx >= 0 && static_cast<uint64_t>(sx) < columns_ && sy >= 0 && static_cast<uint64_t>(sy) < rows_;
  }

  uint32_t Key(int64_t sx, int64_t sy) const { return static_cast<uint32_t>(static_cast<uint64_t>(sx) * rows_ + static_cast<uint64_t>(sy)); }
  int KeyBits() const { return static_cast<int>(std::bit_width(columns_ * rows_ - 1)); }

 private:
  int64_t lowX_, lowY_;
  int shift_ = 0;
  uint64_t columns_ = 1, rows_ = 1;
};

// An end to be placed: its square's key in the high half, then whether it
// looks beyond its square, then its number.
constexpr uint64_t kLooksOut = uint64_t{1} << 31;
constexpr uint64_t kEndMask = kLooksOut - 1;

uint32_t KeyOf(uint64_t record) { return static_cast<uint32_t>(record >> 32); }
int32_t EndOf(uint64_t record) { return static_cast<int32_t>(record & kEndMask); }

// Records in the order of their keys, stable (so ends of one square stay in
// stored order): a radix sort, 11 bits a pass.
void SortByKey(std::vector<uint64_t>& records, int keyBits) {
  constexpr int kDigit = 11;
  constexpr size_t kBuckets = size_t{1} << kDigit;
  std::vector<uint64_t> sorted(records.size());
  std::vector<size_t> count(kBuckets + 1);
  for (int shift = 32; shift < 32 + keyBits; shift += kDigit) {
    std::fill(count.begin(), count.end(), 0);
    for (const uint64_t r : records) ++count[((r >> shift) & (kBuckets - 1)) + 1];
    for (size_t k = 1; k <= kBuckets; ++k) count[k] += count[k - 1];
    for (const uint64_t r : records) sorted[count[(r >> shift) & (kBuckets - 1)]++] = r;
    records.swap(sorted);
  }
}

// Builds the graph square by square. The ends of a square whose ends all look
// only inside it, and that no end of another square looks into, meet nothing
// outside it: its nodes are found among its own ends, in stored order, as if
// all ends were taken in stored order. The ends of the other squares (those
// that look beyond their square, and the squares they look into) are taken
// together, in stored order, through one index of cells.
class GraphBuilder {
 public:
  explicit GraphBuilder(const std::vector<TChainLine>& lines) : lines_(lines) {}

  TChainGraph Build() {
    const size_t n = lines_.size();
    // Ends are numbered in 31 bits.
    if (n > (size_t{1} << 29)) throw std::length_error("too many lines to chain");
    graph_.endAt.assign(2 * n, -1);
    std::vector<uint64_t> records = SortedRecords();
    graph_.ends.resize(records.size());
    graph_.first.reserve(records.size() + 1);
    std::vector<uint32_t> shared = SharedSquares(records);
    std::vector<int32_t> sharedEnds;
    auto sharedAt = shared.begin();
    constexpr size_t kAhead = 16;
    for (size_t k = 0; k < records.size();) {
      const uint32_t key = KeyOf(records[k]);
      size_t last = k;
      while (last < records.size() && KeyOf(records[last]) == key) ++last;
      while (sharedAt != shared.end() && *sharedAt < key) ++sharedAt;
      if (sharedAt != shared.end() && *sharedAt == key) {
        for (; k < last; ++k) sharedEnds.push_back(EndOf(records[k]));
        continue;
      }
      group_.clear();
      group_.reserve(last - k);
      for (; k < last; ++k) {
        if (k + kAhead < records.size()) __builtin_prefetch(&lines_[static_cast<size_t>(EndOf(records[k + kAhead])) / 2]);
        AddToGroup(EndOf(records[k]));
      }
      AddGroup(FindSmallGroupNodes());
    }
    // Their memory goes back before the shared ends are gathered.
    std::vector<uint64_t>().swap(records);
    std::vector<uint32_t>().swap(shared);
    std::sort(sharedEnds.begin(), sharedEnds.end());
    group_.clear();
    group_.reserve(sharedEnds.size());
    for (const int32_t end : sharedEnds) AddToGroup(end);
    AddGroup(FindIndexedNodes());
    graph_.ends.resize(placed_);
    graph_.first.push_back(static_cast<int32_t>(placed_));
    for (TNodeEnd& e : graph_.ends) e.twin = graph_.endAt[static_cast<size_t>(e.end ^ 1)];
    return std::move(graph_);
  }

 private:
  struct GroupEnd {
    int32_t end;
    int32_t node;  // within the group; -1 once dropped
  };

  struct LocalNode {
    TRefPoint point;
    int64_t cellX, cellY;
  };

  bool IsFree(const TChainLine& line) const { return line.curve <= 0 && IsChainable(line); }

  // One record per end of a free line, sorted by square.
  std::vector<uint64_t> SortedRecords() {
    size_t ends = 0;
    TRefPoint low{0.0, 0.0}, high{0.0, 0.0};
    for (const TChainLine& line : lines_) {
      if (!IsFree(line)) continue;
      for (const TRefPoint& p : {line.start, line.end}) {
        if (ends++ == 0) low = high = p;
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
      }
    }
    const int64_t lowX = CellOf(low.x), lowY = CellOf(low.y);
    grid_.emplace(lowX, lowY, static_cast<uint64_t>(CellOf(high.x) - lowX), static_cast<uint64_t>(CellOf(high.y) - lowY), ends);
    std::vector<uint64_t> records;
    records.reserve(ends);
    for (size_t i = 0; i < lines_.size(); ++i) {
      const TChainLine& line = lines_[i];
      if (!IsFree(line)) continue;
      for (size_t side = 0; side < 2; ++side) {
        const TRefPoint& p = side == 0 ? line.start : line.end;
        const CellRange r = CellRange::Of(p);
        int64_t sx = grid_->SquareX(r.x0), sy = grid_->SquareY(r.y0);
        const bool looksOut = sx != grid_->SquareX(r.x1) || sy != grid_->SquareY(r.y1);
        if (looksOut) {
          sx = grid_->SquareX(CellOf(p.x));
          sy = grid_->SquareY(CellOf(p.y));
        }
        records.push_back(uint64_t{grid_->Key(sx, sy)} << 32 | (looksOut ? kLooksOut : 0) | (2 * i + side));
      }
    }
    SortByKey(records, grid_->KeyBits());
    return records;
  }

  // The keys of the squares that an end looks into from outside or beyond, sorted.
  std::vector<uint32_t> SharedSquares(const std::vector<uint64_t>& records) const {
    std::vector<uint32_t> keys;
    for (const uint64_t record : records) {
      if ((record & kLooksOut) == 0) continue;
      const CellRange r = CellRange::Of(PointOf(EndOf(record)));
      for (int64_t sx = grid_->SquareX(r.x0); sx <= grid_->SquareX(r.x1); ++sx) {
        for (int64_t sy = grid_->SquareY(r.y0); sy <= grid_->SquareY(r.y1); ++sy) {
          if (grid_->Inside(sx, sy)) keys.push_back(grid_->Key(sx, sy));
        }
      }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
  }

  const TRefPoint& PointOf(int32_t end) const {
    const TChainLine& line = lines_[static_cast<size_t>(end) / 2];
    return end % 2 == 0 ? line.start : line.end;
  }

  void AddToGroup(int32_t end) {
    group_.push_back({end, -1});
  }

  // Each end's node among those of the group so far, as the index of cells
  // would find it: the lowest cell, the newest node in it. Returns the number
  // of nodes. Cells are worked out only where an end meets a node other than
  // at exactly its point, or meets more than one.
  int32_t FindSmallGroupNodes() {
    constexpr size_t kSmallGroup = 64;
    if (group_.size() > kSmallGroup) return FindIndexedNodes();
    nodes_.clear();
    for (GroupEnd& g : group_) {
      const TRefPoint& p = PointOf(g.end);
      int32_t met = -1, meetings = 0;
      for (auto k = static_cast<int32_t>(nodes_.size()) - 1; k >= 0; --k) {
        if (ChainEndsMeet(nodes_[static_cast<size_t>(k)].point, p)) met = k, ++meetings;
      }
      const bool exact = meetings == 1 && nodes_[static_cast<size_t>(met)].point.x == p.x &&
                         nodes_[static_cast<size_t>(met)].point.y == p.y;
      g.node = exact ? met : meetings == 0 ? -1 : LowestMeetingNode(p);
      if (g.node < 0) {
        g.node = static_cast<int32_t>(nodes_.size());
        nodes_.push_back({p, CellOf(p.x), CellOf(p.y)});
      }
    }
    return static_cast<int32_t>(nodes_.size());
  }

  // Of the nodes that meet p in the cells p looks at, the one in the lowest
  // cell (x first), the newest in it; -1 for none.
  int32_t LowestMeetingNode(const TRefPoint& p) const {
    const CellRange range = CellRange::Of(p);
    int32_t best = -1;
    for (auto k = static_cast<int32_t>(nodes_.size()) - 1; k >= 0; --k) {
      const LocalNode& node = nodes_[static_cast<size_t>(k)];
      if (!ChainEndsMeet(node.point, p) || !range.Holds(node.cellX, node.cellY)) continue;
      const LocalNode* b = best < 0 ? nullptr : &nodes_[static_cast<size_t>(best)];
      if (!b || node.cellX < b->cellX || (node.cellX == b->cellX && node.cellY < b->cellY)) best = k;
    }
    return best;
  }

  int32_t FindIndexedNodes() {
    NodeIndex index(group_.size());
    for (GroupEnd& g : group_) g.node = index.NodeOf(PointOf(g.end));
    return index.Count();
  }

  // The group's nodes and their ends into the graph. A line whose two ends
  // joined one node (shorter than twice the tolerance) is left out; its ends
  // are neighbours in the group, which is in stored order.
  void AddGroup(int32_t nodeCount) {
    for (size_t k = 0; k + 1 < group_.size(); ++k) {
      GroupEnd& a = group_[k];
      GroupEnd& b = group_[k + 1];
      if (a.end % 2 == 0 && b.end == a.end + 1 && a.node == b.node) a.node = b.node = -1;
    }
    fill_.assign(static_cast<size_t>(nodeCount) + 1, 0);
    for (const GroupEnd& g : group_) {
      if (g.node >= 0) ++fill_[static_cast<size_t>(g.node) + 1];
    }
    const auto nodeBase = static_cast<int32_t>(graph_.first.size());
    for (int32_t node = 0; node < nodeCount; ++node) {
      fill_[static_cast<size_t>(node) + 1] += fill_[static_cast<size_t>(node)];
      graph_.first.push_back(static_cast<int32_t>(placed_) + fill_[static_cast<size_t>(node)]);
    }
    for (const GroupEnd& g : group_) {
      if (g.node < 0) continue;
      const auto at = static_cast<int32_t>(placed_) + fill_[static_cast<size_t>(g.node)]++;
      TNodeEnd& e = graph_.ends[static_cast<size_t>(at)];
      e.end = g.end;
      e.node = nodeBase + g.node;
      graph_.endAt[static_cast<size_t>(g.end)] = at;
    }
    placed_ += static_cast<size_t>(fill_[static_cast<size_t>(nodeCount)]);
  }

  const std::vector<TChainLine>& lines_;
  std::optional<SquareGrid> grid_;
  TChainGraph graph_;
  size_t placed_ = 0;  // ends placed in graph_.ends so far
  std::vector<GroupEnd> group_;
  std::vector<LocalNode> nodes_;
  std::vector<int32_t> fill_;
};

}  // namespace

TChainGraph BuildChainGraph(const std::vector<TChainLine>& lines) { return GraphBuilder(lines).Build(); }
