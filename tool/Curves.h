#pragma once
// Curved references of the selection run: circles and circular arcs chained
// with the straight lines whose ends meet them, and their offset copies as
// concentric arcs and circles joined to their neighbours.
//
// Rules:
// - An arc's ends are computed from its centre, radius, angles and tilt, so
//   they carry the rounding of the host's 15-digit numbers (a few units in the
//   15th digit of the largest of |centre| and the radius). An arc end meets a
//   line end, or another arc end, when they differ by at most
//   kArcMeetAbsolute + kArcMeetRelative * max(1, |cx|, |cy|, r) in x and in y;
//   it is then moved onto that end (a line's end first, else the arc end met
//   first), so that chaining treats them as one point.
// - A chain is walked as for straight lines (an arc counts by its chord there);
//   a chain with no arc stays a straight chain, exactly as before.
// - A circle is a closed chain of its own, running counter-clockwise.
// - The lines of a continuous line of the host (a curve number) stay a chain
//   of their own; arcs do not join them.
// - Offsets: the copy of an arc at distance d (left of travel) is the arc of
//   radius r - d about the same centre when it is travelled counter-clockwise,
//   r + d otherwise; a radius of zero or less gives no copy, and the neighbours
//   keep their unjoined ends there.
// - Joins: where the two pieces continue each other's direction (within
//   kTangentSine), both ends are the one point v + d n; elsewhere the offset
//   line and circle, or the two circles, meet at their intersection nearest the
//   reference vertex; where they do not meet, or where the pieces turn back
//   within kReversalSine of straight back, the ends stay unjoined. Corners
//   between two lines are those of the straight construction.
#include <cstdint>
#include <vector>

#include "tool/Chains.h"
#include "tool/ParallelLines.h"

inline constexpr double kArcMeetAbsolute = 1e-10;
inline constexpr double kArcMeetRelative = 1e-12;
inline constexpr double kTangentSine = 1e-12;
inline constexpr double kReversalSine = 1e-8;

// A selected circle (sweep of 360) or circular arc: centre, radius, and the
// counter-clockwise run from startDeg to endDeg, both with the tilt added.
struct TChainArc {
  TRefPoint centre;
  double radius = 0.0;
  double startDeg = 0.0;
  double endDeg = 0.0;
  bool circle = false;
};

// One piece of a curved chain, in travel order from `from` to `to`.
struct TCurvePiece {
  bool arc = false;
  TRefPoint from;
  TRefPoint to;
  // Arcs only:
  TRefPoint centre;
  double radius = 0.0;
  double sweep = 0.0;  // degrees travelled, > 0; 360 for a circle
  bool ccw = true;     // travelled counter-clockwise
};

struct TCurveChain {
  std::vector<TCurvePiece> pieces;
  bool closed = false;
};

// The chains of the selection: those without an arc in `straight` (what
// BuildChains gives for the lines alone when there are no arcs), those with an
// arc or circle in `curved`.
void BuildCurveChains(const std::vector<TChainLine>& lines, const std::vector<TChainArc>& arcs,
                      std::vector<TChain>& straight, std::vector<TCurveChain>& curved);

// One entity of an offset copy.
struct TOffsetCurve {
  enum class Kind : unsigned char { kLine, kArc, kCircle } kind = Kind::kLine;
  TRefPoint start;  // lines
  TRefPoint end;
  TRefPoint centre;  // arcs and circles
  double radius = 0.0;
  double startDeg = 0.0;  // arcs: counter-clockwise from startDeg to endDeg, in [0, 360)
  double endDeg = 0.0;
};

// Appends the offset copy of `chain` at distance d.
void OffsetCurveChain(const TCurveChain& chain, double d, std::vector<TOffsetCurve>& out);
