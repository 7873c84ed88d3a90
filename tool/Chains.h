#pragma once
// Chains of straight lines whose ends meet, the reference of the selection run:
// selected lines in, chains of reference points out, each ready for OffsetChain.
//
// Rules, each chosen so that the user can predict the result:
// - Ends meet when they differ by at most 1e-10 in x and in y, the closing
//   tolerance of the indicated points. Zero-length lines and lines with a
//   non-finite coordinate are passed over.
// - Free lines are followed from end to end. Where three or more lines meet, the
//   chain goes on along the straightest continuation (the smallest turn; on a
//   tie the line stored first) and the lines left over form chains of their
//   own. A chain ends where it comes back to a point it passed (a room met at
//   a junction closes there). Chains are started at free ends first, then at
//   junctions, and what is left then are closed rings. Every line is followed
//   exactly once.
// - The lines of one continuous line of the host (one curve number) form a
//   chain of their own in their stored order; a line that does not meet its
//   predecessor starts a new chain.
// - Direction: a closed chain runs counter-clockwise, so a positive distance
//   lies inside it; an open chain runs from its left end to its right end (from
//   its lower end when one end lies straight above the other), so a positive
//   distance lies above it (left of it when it runs upwards).
// Chaining takes time linear in the number of lines: the ends are sorted into
// squares of the plane by a radix sort and each meeting point's ends are stored
// side by side (ChainNodes.h), so that a walk reads memory mostly in order; where
// many lines meet their ends are sorted by direction once, so that each arrival
// finds the straightest unused one next to its own direction.
#include <cstdint>
#include <vector>

#include "tool/ParallelLines.h"

// One selected straight line as stored, with its curve number (0: a free line).
struct TChainLine {
  TRefPoint start;
  TRefPoint end;
  int32_t curve = 0;
};

// A chain of reference points in walking order; a closed chain repeats its
// first point as its last.
struct TChain {
  std::vector<TRefPoint> points;
  bool closed = false;
};

// The chains of `lines`: those of the free lines in the order they are found
// (lines taken in their stored order), then those of the continuous lines in
// the order of their first line.
std::vector<TChain> BuildChains(const std::vector<TChainLine>& lines);
