#include "tool/Chains.h"

#include "tool/ChainNodes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace {

bool Meet(const TRefPoint& a, const TRefPoint& b) { return ChainEndsMeet(a, b); }

// The length of (x, y) within two units in the last place, scaled by the
// larger component so that the squares neither overflow nor vanish: hypot's
// care, without bringing in the maths library for this one use.
double Length(double x, double y) {
  const double scale = std::max(std::fabs(x), std::fabs(y));
  if (scale == 0.0 || !std::isfinite(scale)) return scale;
  x /= scale;
  y /= scale;
  return scale * std::sqrt(x * x + y * y);
}

// A stand-in for the angle of (x, y), from just above -2 to 2 as the angle
// goes from just above -pi to pi, without the maths library.
double PseudoAngle(double x, double y) {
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
double PseudoAngle(const TRefPoint& v) { return PseudoAngle(v.x, v.y); }

// Counter-clockwise for a closed chain, left to right (or upwards) for an open one.
void Orient(TChain& chain) {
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

void Finish(TChain&& chain, std::vector<TChain>& chains) {
  if (chain.points.size() < 2) return;
  chain.closed = chain.points.size() > 2 && Meet(chain.points.front(), chain.points.back());
  Orient(chain);
  chains.push_back(std::move(chain));
}

// Walks the free lines through their graph: each step reads the ends of one
// node, which lie side by side (ChainNodes.h), and the point it reaches.
class FreeLineWalker {
 public:
  explicit FreeLineWalker(const std::vector<TChainLine>& lines) : lines_(lines), graph_(BuildChainGraph(lines)) {
    const size_t n = lines.size();
    line_.assign(n, kUsed);
    for (const TNodeEnd& e : graph_.ends) {
      const int32_t degree = graph_.Degree(e.node);
      uint8_t& state = line_[static_cast<size_t>(e.end) / 2];
      state &= static_cast<uint8_t>(~kUsed);
      const int side = e.end % 2;
      if (degree == 1) state |= static_cast<uint8_t>(kFreeEnd << side);
      if (degree >= 3) state |= static_cast<uint8_t>(kJunction << side);
    }
    visitedBy_.assign(graph_.first.size() - 1, 0);
    used_.assign(graph_.ends.size(), 0);
    OrderBusyNodes();
  }

  void AddChains(std::vector<TChain>& chains) {
    const size_t n = line_.size();
    // Free ends first, so that an open run is never cut in two; then junctions;
    // what is left are rings.
    for (const uint8_t kind : {kFreeEnd, kJunction}) {
      for (size_t i = 0; i < n; ++i) {
        for (int side = 0; side < 2; ++side) {
          if (line_[i] & kUsed) break;
          if (line_[i] & (kind << side)) Walk(graph_.endAt[2 * i + static_cast<size_t>(side)], chains);
        }
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (!(line_[i] & kUsed)) Walk(graph_.endAt[2 * i], chains);
    }
  }

 private:
  // A line's state: walked (or passed over), and which of its ends are free
  // ends or at junctions (bit 0 the start, bit 1 the end).
  static constexpr uint8_t kUsed = 1;
  static constexpr uint8_t kFreeEnd = 2;
  static constexpr uint8_t kJunction = 8;

  TNodeEnd& EndAt(int32_t at) { return graph_.ends[static_cast<size_t>(at)]; }

  const TRefPoint& PointOf(int32_t end) const {
    const TChainLine& line = lines_[static_cast<size_t>(end) / 2];
    return end % 2 == 0 ? line.start : line.end;
  }

  // The direction of the line of `end`, leaving it.
  TRefPoint Direction(int32_t end) const {
    const TRefPoint& from = PointOf(end);
    const TRefPoint& to = PointOf(end ^ 1);
    return {to.x - from.x, to.y - from.y};
  }

  // From the end at `from`, along its line and on through every node.
  // The walk ends where it comes back to a point it passed, so that a ring
  // met at a junction closes there and the lines beyond it start chains of
  // their own, whose junctions with it are then cleaned like any other.
  void Walk(int32_t from, std::vector<TChain>& chains) {
    // The walk grows in one reused buffer; the chain gets its points in one
    // allocation of the right size, which leaves no freed pieces behind.
    walked_.clear();
    walked_.push_back(PointOf(EndAt(from).end));
    ++walks_;
    visitedBy_[static_cast<size_t>(EndAt(from).node)] = walks_;
    for (int32_t at = from;;) {
      const TNodeEnd& leaving = EndAt(at);
      const TNodeEnd& arriving = EndAt(leaving.twin);
      used_[static_cast<size_t>(at)] = used_[static_cast<size_t>(leaving.twin)] = true;
      line_[static_cast<size_t>(leaving.end) / 2] |= kUsed;
      walked_.push_back(PointOf(leaving.end ^ 1));  // read beside the twin, not after it
      int32_t& visited = visitedBy_[static_cast<size_t>(arriving.node)];
      if (visited == walks_) break;
      visited = walks_;
      const int32_t next = Straightest(arriving.node, leaving.end);
      if (next < 0) break;
      at = next;
    }
    TChain chain;
    chain.points.assign(walked_.begin(), walked_.end());
    Finish(std::move(chain), chains);
  }

  // The position of the unused end at `node` whose line turns least from the
  // line of `walked`, just walked; the first stored on a tie; -1 when there is
  // none. Directions are looked up only where there is a choice.
  int32_t Straightest(int32_t node, int32_t walked) {
    const int32_t first = graph_.first[static_cast<size_t>(node)], last = graph_.first[static_cast<size_t>(node) + 1];
    Candidate best;
    if (last - first <= kBusyDegree) {
      int32_t only = -1, unused = 0;
      for (int32_t k = first; k < last; ++k) {
        if (!UsedAt(k)) only = k, ++unused;
      }
      if (unused <= 1) return only;
      const TRefPoint u = Direction(walked);
      for (int32_t k = first; k < last; ++k) {
        if (!UsedAt(k)) best.Consider(u, Direction(EndAt(k).end), EndAt(k).end, k);
      }
      return best.at;
    }
    const TRefPoint u = Direction(walked);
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
    best.Consider(u, Direction(EndAt(after).end), EndAt(after).end, after);
    best.Consider(u, Direction(EndAt(before).end), EndAt(before).end, before);
    return best.at;
  }

  // The straightest continuation so far: the largest cosine of the turn, the
  // first stored end on a tie.
  struct Candidate {
    int32_t at = -1;
    int32_t end = -1;
    double cosTurn = 0.0;

    void Consider(const TRefPoint& u, const TRefPoint& v, int32_t e, int32_t position) {
      const double c = (u.x * v.x + u.y * v.y) / (Length(u.x, u.y) * Length(v.x, v.y));
      if (at < 0 || c > cosTurn || (c == cosTurn && e < end)) {
        at = position;
        end = e;
        cosTurn = c;
      }
    }
  };

  bool UsedAt(int32_t k) const { return used_[static_cast<size_t>(k)] != 0; }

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
    const size_t nodes = graph_.first.size() - 1;
    bool busy = false;
    for (size_t node = 0; node < nodes && !busy; ++node) busy = graph_.Degree(static_cast<int32_t>(node)) > kBusyDegree;
    if (!busy) return;
    const size_t count = graph_.ends.size();
    angle_.assign(count, 0.0);
    skipNext_.resize(count);
    skipPrevious_.resize(count);
    std::vector<std::pair<double, int32_t>> order;  // (direction, end)
    for (size_t node = 0; node < nodes; ++node) {
      const auto first = static_cast<size_t>(graph_.first[node]), last = static_cast<size_t>(graph_.first[node + 1]);
      if (last - first <= static_cast<size_t>(kBusyDegree)) continue;
      order.clear();
      for (size_t k = first; k < last; ++k) {
        order.emplace_back(PseudoAngle(Direction(graph_.ends[k].end)), graph_.ends[k].end);
      }
      std::sort(order.begin(), order.end());
      // Every end's twin lies at another node, so it stays where endAt says.
      for (size_t k = first; k < last; ++k) {
        angle_[k] = order[k - first].first;
        const int32_t end = order[k - first].second;
        const int32_t twin = graph_.endAt[static_cast<size_t>(end ^ 1)];
        graph_.ends[k] = {end, twin, static_cast<int32_t>(node)};
        graph_.endAt[static_cast<size_t>(end)] = static_cast<int32_t>(k);
        graph_.ends[static_cast<size_t>(twin)].twin = static_cast<int32_t>(k);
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
  TChainGraph graph_;
  std::vector<uint8_t> line_;       // line -> kUsed, kFreeEnd and kJunction bits
  std::vector<uint8_t> used_;       // position in graph_.ends -> its line has been walked
  std::vector<int32_t> visitedBy_;  // node -> the last walk that passed it
  std::vector<TRefPoint> walked_;
  int32_t walks_ = 0;
  std::vector<double> angle_;          // busy nodes only: each end's PseudoAngle
  std::vector<int32_t> skipNext_;      // busy nodes only: towards the next unused end
  std::vector<int32_t> skipPrevious_;  // busy nodes only: towards the previous unused end
};

// Each continuous line in its stored order, cut where a line does not meet the
// one before it. The first line may be stored the other way round.
void AddCurveChains(const std::vector<TChainLine>& lines, std::vector<TChain>& chains) {
  std::unordered_map<int32_t, size_t> groupOf;
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].curve <= 0 || !IsChainable(lines[i])) continue;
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

}  // namespace

std::vector<TChain> BuildChains(const std::vector<TChainLine>& lines) {
  std::vector<TChain> chains;
  FreeLineWalker(lines).AddChains(chains);
  AddCurveChains(lines, chains);
  return chains;
}
