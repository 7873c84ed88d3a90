#pragma once
// The meeting points (nodes) of the free selected lines' ends, laid out for the
// chain walk: every end of a node is stored beside the others of that node, and
// nodes near each other in the plane lie near each other in memory, so that a
// walk along a chain reads memory mostly in order.
//
// An end joins the node of the first end it meets (1e-10 in x and in y) among
// the nodes founded before it, the ends taken in stored order, or founds a new
// node at its own point; of several such nodes the one in the lowest cell of
// 4e-10 (x first, then y) wins, and within a cell the newest.
#include <cmath>
#include <cstdint>
#include <vector>

#include "tool/Chains.h"

inline constexpr double kChainMeet = 1e-10;

inline bool ChainEndsMeet(const TRefPoint& a, const TRefPoint& b) {
  return std::fabs(a.x - b.x) <= kChainMeet && std::fabs(a.y - b.y) <= kChainMeet;
}

inline bool IsFinitePoint(const TRefPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Zero-length lines and lines with a non-finite coordinate are passed over.
inline bool IsChainable(const TChainLine& line) {
  return IsFinitePoint(line.start) && IsFinitePoint(line.end) && !ChainEndsMeet(line.start, line.end);
}

// One end of a free line at its node. The coordinates stay in the lines: a
// walk reads them for the points it passes and, only where it has a choice,
// for the directions.
struct TNodeEnd {
  int32_t end = 0;   // 2 * line + side, side 0 the start
  int32_t twin = 0;  // position of the line's other end
  int32_t node = 0;
};

struct TChainGraph {
  std::vector<TNodeEnd> ends;  // grouped by node; a node's ends in stored order
  std::vector<int32_t> first;  // node -> position of its first end; one entry more than nodes
  std::vector<int32_t> endAt;  // 2 * line + side -> position in ends; -1 for lines passed over

  int32_t Degree(int32_t node) const {
    return first[static_cast<size_t>(node) + 1] - first[static_cast<size_t>(node)];
  }
};

// The graph of the free lines (curve number 0). Lines passed over, and lines
// whose two ends join one node, have no ends in it.
TChainGraph BuildChainGraph(const std::vector<TChainLine>& lines);
