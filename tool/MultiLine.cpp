// Parallel lines along the indicated reference line or polyline: each ticked
// row of the active preset gives one offset copy, joined at every corner.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/Geometry.h"
#include "tool/Unit1.h"

namespace {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct Segment {
  Point start;
  Point end;
};

// The unit normal a quarter turn counter-clockwise of the direction a -> b:
// (cos(θ + π/2), sin(θ + π/2)) for θ = LineAngle of the segment. It is taken from
// the direction vector rather than from the cosine and sine of the angle: the two
// agree to a few units in the last place, but the vector form is free of the C
// library's rounding near quarter turns (which differs between the Windows and
// Linux builds), so both builds write the same digits and axis-parallel segments
// get exact offsets. A segment whose angle counts as 0 (zero length, or within
// 1e-10 of +x) gets exactly (0, 1), as its angle says.
Point LeftNormal(const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (LineAngle(dx, dy) == 0.0) return {0.0, 1.0};
  const double length = std::sqrt(dx * dx + dy * dy);
  return {-dy / length, dx / length};
}

// The reference segment a -> b moved by d along its left normal.
Segment OffsetSegment(const Point& a, const Point& b, double d) {
  const Point normal = LeftNormal(a, b);
  const double ox = d * normal.x;
  const double oy = d * normal.y;
  return {{a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}};
}

// Moves p to the intersection of the infinite lines through line and neighbour,
// unless they are parallel. Trims and extends alike: a sharp mitre, unclipped.
void JoinWith(Point& p, const Segment& line, const Segment& neighbour) {
  double x = 0.0;
  double y = 0.0;
  if (SegmentIntersection(x, y, line.start.x, line.start.y, line.end.x, line.end.y, neighbour.start.x,
                          neighbour.start.y, neighbour.end.x, neighbour.end.y) > 0) {
    p = {x, y};
  }
}

}  // namespace

void TForm1::MakeMultiLines(int32_t count) {
  if (LinN < 1 || LinN > 20) return;

  // P[1] .. P[n]; element 0 is unused. Points after the first missing number are ignored.
  std::vector<Point> p(1);
  const int32_t lastIndex = std::min<int32_t>(count + 1, static_cast<int32_t>(JG->IPoints.size()) - 1);
  for (int32_t i = 1; i <= lastIndex; ++i) {
    const TJwwIndPoint& ip = JG->IPoints[static_cast<size_t>(i)];
    if (!ip.flg) break;
    p.push_back({ip.x, ip.y});
  }
  const int32_t n = static_cast<int32_t>(p.size()) - 1;
  const bool closed = n >= 1 && std::fabs(p[n].x - p[1].x) <= 1e-10 && std::fabs(p[n].y - p[1].y) <= 1e-10;

  const bool knownGroup = JG->CurLGrp >= 0 && JG->CurLGrp < static_cast<int32_t>(JG->LGrpScale.size());
  const double scale = knownGroup ? JG->LGrpScale[static_cast<size_t>(JG->CurLGrp)] : 1.0;

  const TLineTable& preset = LinTbl[static_cast<size_t>(LinN)];
  for (int32_t j = 1; j <= 10; ++j) {
    const TLineRow& row = preset.pa[static_cast<size_t>(j)];
    if (!row.DrawF) continue;
    const double d = row.ZusunF ? row.Dist * scale : row.Dist;
    JG->S_Col(row.ColNo, 1);
    JG->S_Ltp(row.LtpNo, 1);
    JG->S_Wid(row.WidNo);
    if (n < 2) continue;

    for (int32_t k = 1; k <= n - 1; ++k) {
      const Segment own = OffsetSegment(p[k], p[k + 1], d);
      Segment line = own;
      // Neighbours are always recomputed from the reference points, never taken
      // from the joined lines already emitted.
      if (k > 1) {
        JoinWith(line.start, own, OffsetSegment(p[k - 1], p[k], d));
      } else if (closed) {
        JoinWith(line.start, own, OffsetSegment(p[n - 1], p[1], d));
      }
      // The end join starts from the start as the start join left it.
      if (k < n - 1) {
        JoinWith(line.end, line, OffsetSegment(p[k + 1], p[k + 2], d));
      } else if (closed) {
        JoinWith(line.end, line, OffsetSegment(p[1], p[2], d));
      }
      JG->S_Line(line.start.x, line.start.y, line.end.x, line.end.y);
    }
  }
}
