#pragma once
// The junction cleanup where curved chains take part: the bands of every chain
// of a selection with arcs, and the cuts the straight cleanup (Junctions.h)
// leaves to it. As there, a piece is not drawn where it runs strictly inside
// another chain's band of its kind, and one that only touches a band's edge is
// kept. An arc's band is the ring sector between its copies at the kind's two
// distances, ending on the radii through the arc's ends; a line's band in a
// curved chain is the rectangle between its copies; a straight chain's bands
// are those of the straight cleanup. A cut arc gives arcs, a cut circle arcs.
//
// Each piece is split where it crosses a band's edges; each stretch between
// two crossings with one band is kept or dropped by its middle point. A cut
// point comes from the two entities that meet, each taken in one order, so a
// line and the arc it meets get the same point (the line ends on it, the arc
// takes its angle). The bands near a piece are found through a grid of their
// boxes; the cells, bands and crossings looked at are bounded as in the
// straight cleanup (WorkBudget.h): beyond the budget, pieces are drawn uncut.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tool/Chains.h"
#include "tool/Curves.h"
#include "tool/WorkBudget.h"

class TCurveJunctions {
 public:
  // The bands of `straight` and `curved` between low <= 0 <= high; both must
  // outlive this object. `budgetBase` is the budget's allowance beyond its
  // share per band.
  TCurveJunctions(const std::vector<TChain>& straight, const std::vector<TCurveChain>& curved, double low,
                  double high, uint64_t budgetBase = TWorkBudget::kBase);
  ~TCurveJunctions();

  // The parts of a piece of straight chain `chain` (already cut by the straight
  // chains' bands) outside every curved chain's band.
  void CutStraight(size_t chain, const TOffsetLine& line, std::vector<TOffsetCurve>& out);
  // The parts of a piece of curved chain `chain` outside every other chain's band.
  void CutCurved(size_t chain, const TOffsetCurve& piece, std::vector<TOffsetCurve>& out);

  struct Band;
  class Grid;

 private:
  void Cut(const TOffsetCurve& piece, size_t ownBand, size_t ownEnd, size_t from, std::vector<TOffsetCurve>& out);

  std::vector<Band> bands_;
  std::vector<size_t> straightBands_;  // chain -> its first band; one more for the end
  std::vector<size_t> curvedBands_;    // after the straight chains' bands
  std::unique_ptr<Grid> straightGrid_, curvedGrid_;
  double touch_ = 1e-10;
  TWorkBudget budget_;
};
