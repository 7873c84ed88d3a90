// The junction cleanup where curved chains take part: a straight wall across a
// round room, and a line only touching a ring's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tool/CurveAngles.h"
#include "tool/CurveJunctions.h"

namespace {

struct Plan {
  std::vector<TChain> straight;
  std::vector<TCurveChain> curved;
  Plan(const std::vector<TChainLine>& lines, const std::vector<TChainArc>& arcs) {
    BuildCurveChains(lines, arcs, straight, curved);
  }
};

double RadiusAt(const TOffsetCurve& c, const TRefPoint& p) { return std::hypot(p.x - c.centre.x, p.y - c.centre.y); }

// A wall of ±10 straight across a round room of radius 200, walls of ±10: the
// wall's faces open where they run inside the room's ring, the ring's faces
// open where they run inside the wall's band, and each cut end of a face lies
// on the face it meets.
TEST(CurveJunctions, StraightWallAcrossARoundRoom) {
  const Plan plan({{{-300, 0}, {300, 0}, 0}}, {{{0, 0}, 200, 0, 360, true}});
  ASSERT_EQ(plan.straight.size(), 1u);
  ASSERT_EQ(plan.curved.size(), 1u);
  const TCurveJunctions junctions(plan.straight, plan.curved, -10, 10);
  std::vector<TOffsetCurve> face;
  junctions.CutStraight(0, {{-300, 10}, {300, 10}}, face);
  ASSERT_EQ(face.size(), 3u);  // outside, inside the room, outside
  std::vector<TOffsetCurve> ring;
  std::vector<TOffsetCurve> copy;
  OffsetCurveChain(plan.curved[0], -10, copy);  // the outer face, radius 210
  ASSERT_EQ(copy.size(), 1u);
  junctions.CutCurved(0, copy[0], ring);
  ASSERT_EQ(ring.size(), 2u);  // the circle opened on both sides
  for (const TOffsetCurve& arc : ring) EXPECT_EQ(arc.kind, TOffsetCurve::Kind::kArc);
  // The outer face's openings end on the wall's faces y = ±10.
  for (const TOffsetCurve& arc : ring) {
    for (const double deg : {arc.startDeg, arc.endDeg}) {
      EXPECT_NEAR(std::fabs(210 * UnitAtDegrees(deg).y), 10.0, 1e-12);
    }
  }
  // The wall's face stops on the outer face and starts again on the inner.
  EXPECT_NEAR(RadiusAt(copy[0], face[0].end), 210.0, 1e-12);
  EXPECT_NEAR(RadiusAt(copy[0], face[1].start), 190.0, 1e-12);
}

TEST(CurveJunctions, ALineTouchingTheRingIsKept) {
  const Plan plan({{{-300, 500}, {300, 500}, 0}}, {{{0, 0}, 200, 0, 360, true}});
  const TCurveJunctions junctions(plan.straight, plan.curved, -10, 10);
  std::vector<TOffsetCurve> out;
  junctions.CutStraight(0, {{-300, 210}, {300, 210}}, out);  // tangent to the outer face
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].start.x, -300.0);
  EXPECT_EQ(out[0].end.x, 300.0);
}

}  // namespace
