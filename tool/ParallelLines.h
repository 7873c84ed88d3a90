#pragma once
// The parallel-line construction: a chain of reference points in, one offset
// line per segment out, consecutive lines extended or trimmed to meet at the
// corners. The indicated-point modes and any other source of reference chains
// share this one routine.
#include <cstddef>
#include <vector>

struct TRefPoint {
  double x = 0.0;
  double y = 0.0;
};

struct TOffsetLine {
  TRefPoint start;
  TRefPoint end;
};

// Appends to `lines` the offset copy at distance d (positive to the left of the
// direction of travel) of the chain p[0] .. p[count - 1], one line per segment
// in segment order. A closed chain repeats its first point as its last; its
// first and last lines are joined too, with p[0] standing in for the last point.
// Fewer than two points give no line. Corners are where exact arithmetic puts
// them, as far as doubles can say; directions that are parallel within the
// rounding of the coordinates are not joined, nor reversals within 1e-8 of
// turning straight back.
void OffsetChain(const TRefPoint* p, size_t count, bool closed, double d, std::vector<TOffsetLine>& lines);

// A chain measured once for offset copies at any number of distances: what the
// copies share (each segment's offset direction, each corner's turn, whether it
// is joined at all and its form up to the distance) is kept, so that each copy
// computes only what its distance changes. Offset(d, lines) appends exactly
// what OffsetChain(p, count, closed, d, lines) does. The points are not copied:
// they must outlive the measurement and stay unchanged. Measuring another chain
// reuses the storage.
class TChainShape {
 public:
  TChainShape();
  TChainShape(const TRefPoint* p, size_t count, bool closed);
  TChainShape(TChainShape&&) noexcept;
  TChainShape& operator=(TChainShape&&) noexcept;
  ~TChainShape();

  void Measure(const TRefPoint* p, size_t count, bool closed);
  void Offset(double d, std::vector<TOffsetLine>& lines) const;

  struct Point;  // the segment that leaves a point and the corner there; the construction's own

 private:
  const TRefPoint* p_ = nullptr;
  size_t count_ = 0;
  bool closed_ = false;
  std::vector<Point> points_;
};

// True when the chain's last point meets its first (within 1e-10 in x and y).
bool IsClosedChain(const TRefPoint* p, size_t count);
