#pragma once
// The cleanup of junctions between chains, for the lines of one kind (rows of
// the same colour, line type and width): the offset lines of every chain in,
// the pieces to draw out.
//
// Each chain's lines of the kind bound a band, from the smallest to the largest
// distance of the kind's rows, the reference included (rows at +75 and -75
// bound -75 .. +75; one row at +120 bounds 0 .. +120; rows at 0 bound nothing).
// A line is not drawn where it runs strictly inside the band of another chain;
// its own chain's band never cuts it, and a line that only touches a band's
// edge is kept. So at a T the stem's lines end on the through wall's near line,
// which opens between them, and at a crossing each wall opens across the other.
//
// A band is one quadrilateral per segment, between the segment's offset lines
// at the band's two distances, which are exactly the drawn lines at those
// distances. A cut point is the intersection of the two lines involved,
// computed from them in one order whichever of them is cut, so that both
// pieces of a junction end at the same point, bit for bit. Bands are found
// through a grid over the plan: the cost grows with the number of lines and the
// cells they cross, not with the pairs of lines (a cell's bands of the line's
// own chain are passed over at once, and the tests are bounded in all, as
// WorkBudget.h says).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tool/Chains.h"
#include "tool/ParallelLines.h"
#include "tool/WorkBudget.h"

class TJunctions {
 public:
  // The bands of `chains` between the distances low <= 0 <= high. The chains
  // must outlive this object and stay unchanged.
  TJunctions(const std::vector<TChain>& chains, double low, double high);

  // Appends to `pieces` the parts of `line`, an offset line of chain `chain`,
  // that run inside no other chain's band, in the line's direction; parts
  // shorter than 1e-10 are dropped.
  void Cut(size_t chain, const TOffsetLine& line, std::vector<TOffsetLine>& pieces);

  // One segment's band: its offset lines at the low and the high distance.
  struct Quad {
    TOffsetLine low;
    TOffsetLine high;
  };

 private:
  // A line's interval inside one band: from t0 to t1 along it, ending at p0 and p1.
  struct Cut1 {
    double t0, t1;
    TRefPoint p0, p1;
  };

  void BuildGrid();
  template <class Visit>
  void ForCells(const TRefPoint* points, size_t count, const Visit& visit) const;
  bool Inside(uint32_t quad, const TOffsetLine& line, Cut1& cut) const;

  const std::vector<TChain>& chains_;
  std::vector<Quad> quads_;          // chain by chain, one per segment
  std::vector<uint32_t> chainQuads_;  // chain -> its first quadrilateral; one more for the end
  double left_ = 0.0, bottom_ = 0.0, cell_ = 1.0;
  int64_t columns_ = 0, rows_ = 0;
  std::vector<uint32_t> cellStart_;  // cell -> its first entry in cellQuads_
  std::vector<uint32_t> cellQuads_;  // each cell's in ascending order
  double touch_ = 1e-10;  // how far inside a band a point must lie to be inside it
  TWorkBudget budget_;  // one unit a band looked at for a line
  std::vector<uint32_t> near_;  // the bands in the cells of the line being cut
  std::vector<Cut1> cuts_;
};
