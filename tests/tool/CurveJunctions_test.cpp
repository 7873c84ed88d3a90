// The junction cleanup where curved chains take part: a straight wall across a
// round room, a line only touching a ring's edge, and piles of rings.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "tool/CurveAngles.h"
#include "tool/CurveJunctions.h"
#include "tool/PlaneVectors.h"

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
  TCurveJunctions junctions(plan.straight, plan.curved, -10, 10);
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
  TCurveJunctions junctions(plan.straight, plan.curved, -10, 10);
  std::vector<TOffsetCurve> out;
  junctions.CutStraight(0, {{-300, 210}, {300, 210}}, out);  // tangent to the outer face
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].start.x, -300.0);
  EXPECT_EQ(out[0].end.x, 300.0);
}

bool Same(const TOffsetCurve& a, const TOffsetCurve& b) {
  return a.kind == b.kind && a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.radius == b.radius &&
         a.startDeg == b.startDeg && a.endDeg == b.endDeg;
}

// Regression: 20,000 rings over one place took time growing with the square of
// the circles (concentric ones, every face inside its neighbours' rings) or
// with the cube (circles through one point, each crossing every other). The
// cleanup stops at its budget and draws the rest whole: of the concentric
// rings the first faces are cut, and a face crossing 20,000 rings is too dear
// for the budget from the first.
TEST(CurveJunctions, PileOfRingsStopsAtTheBudgetAndDrawsTheRestUncut) {
  constexpr int kCircles = 20000;
  using planevec::Times;
  const auto concentric = [](int k) { return TChainArc{{0, 0}, 1000 + k / 2.0, 0, 360, true}; };
  const auto throughOnePoint = [](int k) {
    return TChainArc{Times(1000, UnitAtDegrees(360.0 * k / kCircles)), 1000, 0, 360, true};
  };
  // Half circles from the origin: their ends all meet there, so that the chains
  // are built through one point of 20,000 ends.
  const auto halvesFromOnePoint = [](int k) {
    const double deg = 360.0 * k / kCircles;
    return TChainArc{Times(1000, UnitAtDegrees(deg)), 1000, deg + 180, deg + 360, false};
  };
  struct Case {
    const char* form;
    TChainArc (*arc)(int);
    bool someCut;
  };
  for (const auto& [form, arc, someCut] : std::initializer_list<Case>{{"concentric", concentric, true},
                                                                       {"through one point", throughOnePoint, false},
                                                                       {"halves", halvesFromOnePoint, false}}) {
    SCOPED_TRACE(form);
    std::vector<TChainArc> arcs;
    for (int k = 0; k < kCircles; ++k) arcs.push_back(arc(k));
    const Plan plan({}, arcs);
    TCurveJunctions junctions(plan.straight, plan.curved, -10, 10);
    size_t whole = 0, cut = 0;
    std::vector<TOffsetCurve> copy, out;
    for (size_t c = 0; c < plan.curved.size(); ++c) {
      copy.clear();
      OffsetCurveChain(plan.curved[c], 10, copy);
      for (const TOffsetCurve& piece : copy) {
        out.clear();
        junctions.CutCurved(c, piece, out);
        (out.size() == 1 && Same(out[0], piece) ? whole : cut) += 1;
      }
    }
    EXPECT_EQ(cut > 0, someCut) << cut;
    EXPECT_GT(whole, 10 * cut);
  }
}

}  // namespace
