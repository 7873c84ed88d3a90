#pragma once
// The chaining as it was first written (a hash of end cells, lines walked in
// stored order), kept as the reference that the chaining in memory order must
// agree with exactly: the same chains, in the same order, the same way round.
// One fault is mended here as there: a direction that overflows to infinity
// has a pseudo-angle (it had none, which left a busy point's ends unsorted).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Geometry.h"
#include "tool/Chains.h"

namespace testsupport {
namespace referencechains {


inline constexpr double kMeet = 1e-10;
// The end-point hash cell: any size of at least 2 * kMeet keeps two meeting
// ends in the same or in neighbouring cells.
inline constexpr double kCell = 4 * kMeet;

inline bool Meet(const TRefPoint& a, const TRefPoint& b) {
  return std::fabs(a.x - b.x) <= kMeet && std::fabs(a.y - b.y) <= kMeet;
}

// The length of (x, y) within two units in the last place, scaled by the
// larger component so that the squares neither overflow nor vanish: hypot's
// care, without bringing in the maths library for this one use.
inline double Length(double x, double y) {
  const double scale = std::max(std::fabs(x), std::fabs(y));
  if (scale == 0.0 || !std::isfinite(scale)) return scale;
  x /= scale;
  y /= scale;
  return scale * std::sqrt(x * x + y * y);
}

inline bool IsFinite(const TRefPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

inline bool IsUsable(const TChainLine& line) {
  return IsFinite(line.start) && IsFinite(line.end) && !Meet(line.start, line.end);
}

// A stand-in for the angle of (x, y), from just above -2 to 2 as the angle
// goes from just above -pi to pi, without the maths library.
inline double PseudoAngle(double x, double y) {
  double scale = std::max(std::fabs(x), std::fabs(y));
  if (std::isinf(scale)) {
    // A direction that overflowed between finite ends: it points where its
    // infinite parts point (never not a number, so that the ends sort).
    x = std::isinf(x) ? std::copysign(1.0, x) : 0.0;
    y = std::isinf(y) ? std::copysign(1.0, y) : 0.0;
    scale = 1.0;
  }
  x /= scale;
  y /= scale;
  const double p = x / (std::fabs(x) + std::fabs(y));
  return y >= 0.0 ? 1.0 - p : p - 1.0;
}
inline double PseudoAngle(const TRefPoint& v) { return PseudoAngle(v.x, v.y); }

// Far-out coordinates share the outermost cells; their ends are still compared
// one by one, so only the speed suffers, never the result.
inline int64_t CellOf(double v) {
  constexpr double kLimit = 4.0e18;
  const double c = FloorToWhole(v / kCell);
  if (c >= kLimit) return static_cast<int64_t>(kLimit);
  if (c <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(c);
}

inline uint64_t CellKey(int64_t x, int64_t y) {
  uint64_t k = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
  k ^= k >> 31;
  k *= 0xBF58476D1CE4E5B9ull;
  return k ^ (k >> 29);
}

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
          if (Meet(points_[static_cast<size_t>(n)], p)) return n;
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

  // Fetches the slots of a and b, or with `nodes` the newest node of each
  // (whose slot was fetched earlier).
  void Prefetch(const TRefPoint& a, const TRefPoint& b, bool nodes) const {
    const size_t mask = slots_.size() - 1;
    for (const TRefPoint* p : {&a, &b}) {
      if (!IsFinite(*p)) continue;
      const Slot& slot = slots_[static_cast<size_t>(CellKey(CellOf(p->x), CellOf(p->y))) & mask];
      if (!nodes) {
        __builtin_prefetch(&slot);
      } else if (slot.head >= 0) {
        __builtin_prefetch(&points_[static_cast<size_t>(slot.head)]);
      }
    }
  }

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

// Counter-clockwise for a closed chain, left to right (or upwards) for an open one.
inline void Orient(TChain& chain) {
  std::vector<TRefPoint>& p = chain.points;
  bool reverse = false;
  if (chain.closed) {
    // Twice the signed area, taken about the first point to keep the digits.
    double area = 0.0;
    for (size_t k = 1; k + 1 < p.size(); ++k) {
      area += (p[k].x - p[0].x) * (p[k + 1].y - p[0].y) - (p[k + 1].x - p[0].x) * (p[k].y - p[0].y);
    }
    reverse = area < 0.0;
  } else {
    // Upright when the line from end to end leans less than 1e-9 radians, far
    // below what the eye can see, so that a drawn vertical runs upwards.
    const double dx = p.back().x - p.front().x;
    const double dy = p.back().y - p.front().y;
    reverse = std::fabs(dx) <= 1e-9 * std::fabs(dy) ? dy < 0.0 : dx < 0.0;
  }
  if (reverse) std::reverse(p.begin(), p.end());
}

inline void Finish(TChain&& chain, std::vector<TChain>& chains) {
  if (chain.points.size() < 2) return;
  chain.closed = chain.points.size() > 2 && Meet(chain.points.front(), chain.points.back());
  Orient(chain);
  chains.push_back(std::move(chain));
}

// The free lines as a graph: line ends (2 * line + side, side 0 the start) are
// grouped by the node they meet at, in stored order.
class FreeLineWalker {
 public:
  explicit FreeLineWalker(const std::vector<TChainLine>& lines) : lines_(lines) {
    const size_t n = lines.size();
    endNode_.assign(2 * n, -1);
    used_.assign(n, true);
    NodeIndex index(2 * n);
    // The slots of the ends a few lines ahead are fetched while this line's
    // are looked up: stored lines lie anywhere, and so do their slots.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) index.Prefetch(lines[i + kAhead].start, lines[i + kAhead].end, false);
      if (i + kAhead / 4 < n) index.Prefetch(lines[i + kAhead / 4].start, lines[i + kAhead / 4].end, true);
      const TChainLine& line = lines[i];
      if (line.curve > 0 || !IsUsable(line)) continue;
      const int32_t a = index.NodeOf(line.start);
      const int32_t b = index.NodeOf(line.end);
      if (a == b) continue;  // both ends at one node: shorter than twice the tolerance
      endNode_[2 * i] = a;
      endNode_[2 * i + 1] = b;
      used_[i] = false;
    }
    first_.assign(static_cast<size_t>(index.Count()) + 1, 0);
    visitedBy_.assign(static_cast<size_t>(index.Count()), 0);
    for (const int32_t node : endNode_) {
      if (node >= 0) ++first_[static_cast<size_t>(node) + 1];
    }
    for (size_t k = 1; k < first_.size(); ++k) first_[k] += first_[k - 1];
    incident_.resize(static_cast<size_t>(first_.back()));
    std::vector<int32_t> fill(first_.begin(), first_.end() - 1);
    for (size_t e = 0; e < endNode_.size(); ++e) {
      const int32_t node = endNode_[e];
      if (node >= 0) incident_[static_cast<size_t>(fill[static_cast<size_t>(node)]++)] = static_cast<int32_t>(e);
    }
    OrderBusyNodes();
  }

  void AddChains(std::vector<TChain>& chains) {
    const size_t n = lines_.size();
    // Free ends first, so that an open run is never cut in two; then junctions;
    // what is left are rings.
    for (const bool junctions : {false, true}) {
      for (size_t i = 0; i < n; ++i) {
        for (size_t side = 0; side < 2; ++side) {
          if (used_[i]) break;
          const int32_t degree = Degree(endNode_[2 * i + side]);
          if (junctions ? degree >= 3 : degree == 1) Walk(2 * i + side, chains);
        }
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (!used_[i]) Walk(2 * i, chains);
    }
  }

 private:
  int32_t Degree(int32_t node) const {
    return first_[static_cast<size_t>(node) + 1] - first_[static_cast<size_t>(node)];
  }

  const TRefPoint& PointOf(size_t end) const {
    const TChainLine& line = lines_[end / 2];
    return end % 2 == 0 ? line.start : line.end;
  }

  static size_t OtherEnd(size_t end) { return end ^ 1u; }

  // From the line end `from`, along its line and on through every node.
  // The walk ends where it comes back to a point it passed, so that a ring
  // met at a junction closes there and the lines beyond it start chains of
  // their own, whose junctions with it are then cleaned like any other.
  void Walk(size_t from, std::vector<TChain>& chains) {
    // The walk grows in one reused buffer; the chain gets its points in one
    // allocation of the right size, which leaves no freed pieces behind.
    walked_.clear();
    walked_.push_back(PointOf(from));
    ++walks_;
    visitedBy_[static_cast<size_t>(endNode_[from])] = walks_;
    for (size_t end = from;;) {
      used_[end / 2] = true;
      const size_t far = OtherEnd(end);
      walked_.push_back(PointOf(far));
      int32_t& visited = visitedBy_[static_cast<size_t>(endNode_[far])];
      if (visited == walks_) break;
      visited = walks_;
      const int64_t next = Straightest(far);
      if (next < 0) break;
      end = static_cast<size_t>(next);
    }
    TChain chain;
    chain.points.assign(walked_.begin(), walked_.end());
    Finish(std::move(chain), chains);
  }

  // The unused line end at the node of `arrival` whose line turns least from
  // the line just walked; the first stored on a tie; -1 when there is none.
  int64_t Straightest(size_t arrival) {
    const int32_t node = endNode_[arrival];
    const int32_t first = first_[static_cast<size_t>(node)], last = first_[static_cast<size_t>(node) + 1];
    const TRefPoint u = Direction(OtherEnd(arrival));
    Candidate best;
    if (last - first <= kBusyDegree) {
      for (int32_t k = first; k < last; ++k) {
        if (!UsedAt(k)) best.Consider(u, Direction(EndAt(k)), EndAt(k));
      }
      return best.end;
    }
    // A busy node's ends are in the order of their directions: the straightest
    // is the nearest unused one on either side of the arrival's direction.
    const auto begin = angle_.begin() + first, end = angle_.begin() + last;
    const auto at = static_cast<int32_t>(std::lower_bound(begin, end, PseudoAngle(u)) - angle_.begin());
    int32_t after = NextUnused(at, last);
    if (after == last) after = NextUnused(first, last);
    if (after == last) return -1;
    int32_t before = PreviousUnused(at - 1, first);
    if (before < first) before = PreviousUnused(last - 1, first);
    // Of ends in the same direction, the first stored.
    const auto group = std::lower_bound(begin, end, angle_[static_cast<size_t>(before)]) - angle_.begin();
    before = NextUnused(static_cast<int32_t>(group), last);
    best.Consider(u, Direction(EndAt(after)), EndAt(after));
    best.Consider(u, Direction(EndAt(before)), EndAt(before));
    return best.end;
  }

  // The straightest continuation so far: the largest cosine of the turn, the
  // first stored end on a tie.
  struct Candidate {
    int64_t end = -1;
    double cosTurn = 0.0;

    void Consider(const TRefPoint& u, const TRefPoint& v, size_t e) {
      const double c = (u.x * v.x + u.y * v.y) / (Length(u.x, u.y) * Length(v.x, v.y));
      if (end < 0 || c > cosTurn || (c == cosTurn && static_cast<int64_t>(e) < end)) {
        end = static_cast<int64_t>(e);
        cosTurn = c;
      }
    }
  };

  size_t EndAt(int32_t k) const { return static_cast<size_t>(incident_[static_cast<size_t>(k)]); }

  // The direction of the line of `end`, leaving it.
  TRefPoint Direction(size_t end) const {
    const TRefPoint& from = PointOf(end);
    const TRefPoint& to = PointOf(OtherEnd(end));
    return {to.x - from.x, to.y - from.y};
  }

  bool UsedAt(int32_t k) const { return used_[EndAt(k) / 2]; }

  // The first unused position from k on, or last; used runs are skipped once
  // (the pointers of a run walked over are bent to its end).
  int32_t NextUnused(int32_t k, int32_t last) {
    int32_t at = k;
    while (at < last && UsedAt(at)) at = skipNext_[static_cast<size_t>(at)];
    for (int32_t j = k; j < at;) {
      const int32_t next = skipNext_[static_cast<size_t>(j)];
      skipNext_[static_cast<size_t>(j)] = at;
      j = next;
    }
    return at;
  }

  // The last unused position from k back, or first - 1.
  int32_t PreviousUnused(int32_t k, int32_t first) {
    int32_t at = k;
    while (at >= first && UsedAt(at)) at = skipPrevious_[static_cast<size_t>(at)];
    for (int32_t j = k; j > at;) {
      const int32_t next = skipPrevious_[static_cast<size_t>(j)];
      skipPrevious_[static_cast<size_t>(j)] = at;
      j = next;
    }
    return at;
  }

  // Busy nodes' ends sorted by direction (the first stored first among equal
  // ones), with the skip pointers over used ends; nothing when no node is busy.
  void OrderBusyNodes() {
    const size_t nodes = first_.size() - 1;
    bool busy = false;
    for (size_t node = 0; node < nodes && !busy; ++node) busy = Degree(static_cast<int32_t>(node)) > kBusyDegree;
    if (!busy) return;
    const size_t count = incident_.size();
    angle_.assign(count, 0.0);
    skipNext_.resize(count);
    skipPrevious_.resize(count);
    std::vector<std::pair<double, int32_t>> order;
    for (size_t node = 0; node < nodes; ++node) {
      const auto first = static_cast<size_t>(first_[node]), last = static_cast<size_t>(first_[node + 1]);
      if (last - first <= static_cast<size_t>(kBusyDegree)) continue;
      order.clear();
      for (size_t k = first; k < last; ++k) {
        order.emplace_back(PseudoAngle(Direction(static_cast<size_t>(incident_[k]))), incident_[k]);
      }
      std::sort(order.begin(), order.end());
      for (size_t k = first; k < last; ++k) {
        angle_[k] = order[k - first].first;
        incident_[k] = order[k - first].second;
      }
    }
    for (size_t k = 0; k < count; ++k) {
      skipNext_[k] = static_cast<int32_t>(k + 1);
      skipPrevious_[k] = static_cast<int32_t>(k) - 1;
    }
  }

  // Up to this many ends, a node is searched end by end.
  static constexpr int32_t kBusyDegree = 8;

  const std::vector<TChainLine>& lines_;
  std::vector<int32_t> endNode_;   // line end -> node; -1 for lines passed over
  std::vector<int32_t> first_;     // node -> its first entry in incident_
  std::vector<int32_t> incident_;  // line ends grouped by node
  std::vector<bool> used_;
  std::vector<int32_t> visitedBy_;  // node -> the last walk that passed it
  std::vector<TRefPoint> walked_;
  int32_t walks_ = 0;
  std::vector<double> angle_;          // busy nodes only: each end's PseudoAngle
  std::vector<int32_t> skipNext_;      // busy nodes only: towards the next unused end
  std::vector<int32_t> skipPrevious_;  // busy nodes only: towards the previous unused end
};

// Each continuous line in its stored order, cut where a line does not meet the
// one before it. The first line may be stored the other way round.
inline void AddCurveChains(const std::vector<TChainLine>& lines, std::vector<TChain>& chains) {
  std::unordered_map<int32_t, size_t> groupOf;
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].curve <= 0 || !IsUsable(lines[i])) continue;
    const auto [it, inserted] = groupOf.try_emplace(lines[i].curve, groups.size());
    if (inserted) groups.emplace_back();
    groups[it->second].push_back(i);
  }
  for (const std::vector<size_t>& group : groups) {
    TChain chain;
    for (const size_t i : group) {
      const TRefPoint& s = lines[i].start;
      const TRefPoint& e = lines[i].end;
      std::vector<TRefPoint>& p = chain.points;
      if (p.size() == 2 && !Meet(p.back(), s) && !Meet(p.back(), e) && (Meet(p.front(), s) || Meet(p.front(), e))) {
        std::swap(p[0], p[1]);
      }
      if (p.empty()) {
        p = {s, e};
      } else if (Meet(p.back(), s)) {
        p.push_back(e);
      } else if (Meet(p.back(), e)) {
        p.push_back(s);
      } else {
        Finish(std::move(chain), chains);
        chain = TChain{};
        chain.points = {s, e};
      }
    }
    Finish(std::move(chain), chains);
  }
}

inline std::vector<TChain> ReferenceBuildChains(const std::vector<TChainLine>& lines) {
  std::vector<TChain> chains;
  FreeLineWalker(lines).AddChains(chains);
  AddCurveChains(lines, chains);
  return chains;
}

}  // namespace referencechains

using referencechains::ReferenceBuildChains;

}  // namespace testsupport
