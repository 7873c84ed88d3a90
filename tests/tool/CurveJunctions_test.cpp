// The junction cleanup where curved chains take part: a straight wall across a
// round room, a line only touching a ring's edge, curved T's sharing their cut
// points, and piles of rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Random T's of a straight wall and a curved one, walls of ±75: a line stem
// ending on an arc wall (from outside, 30 degrees either side of the radius),
// and an arc stem ending on a line wall. Each cut end of a line is a point
// whose angle is, bit for bit, that of a cut end of the other wall's arc, as
// both come from one crossing of the line and the circle.
TEST(CurveJunctions, CurvedTsShareTheirCutPointsExactly) {
  uint64_t state = 27;
  auto uniform = [&state](double lo, double hi) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  using planevec::Plus;
  using planevec::Times;
  for (int round = 0; round < 200; ++round) {
    const bool lineStem = round % 2 == 0;
    const TRefPoint centre{uniform(-1e5, 1e5), uniform(-1e5, 1e5)};
    const double radius = uniform(500, 2000), foot = uniform(0, 360), turn = uniform(-30, 30);
    const TRefPoint end = Plus(centre, Times(radius, UnitAtDegrees(foot)));
    const TRefPoint along = UnitAtDegrees(foot + turn);
    std::vector<TChainLine> lines;
    std::vector<TChainArc> arcs;
    if (lineStem) {
      lines.push_back({Plus(end, Times(1000, along)), end, 0});
      arcs.push_back({centre, radius, foot - 45, foot + 45, false});
    } else {
      lines.push_back({Plus(end, Times(-1500, along)), Plus(end, Times(1500, along)), 0});
      arcs.push_back({centre, radius, foot - 45, foot, false});
    }
    const Plan plan(lines, arcs);
    ASSERT_EQ(plan.straight.size(), 1u);
    ASSERT_EQ(plan.curved.size(), 1u);
    TCurveJunctions junctions(plan.straight, plan.curved, -75, 75);
    std::vector<TRefPoint> lineCuts;
    std::vector<double> arcAngles;
    for (const double d : {-75.0, 75.0}) {
      std::vector<TOffsetLine> faces;
      OffsetChain(plan.straight[0].points.data(), 2, false, d, faces);
      ASSERT_EQ(faces.size(), 1u);
      std::vector<TOffsetCurve> pieces;
      junctions.CutStraight(0, faces[0], pieces);
      for (const TOffsetCurve& piece : pieces) {
        for (const TRefPoint& p : {piece.start, piece.end}) {
          const bool uncut = (p.x == faces[0].start.x && p.y == faces[0].start.y) ||
                             (p.x == faces[0].end.x && p.y == faces[0].end.y);
          if (!uncut) lineCuts.push_back(p);
        }
      }
      std::vector<TOffsetCurve> copy;
      pieces.clear();
      OffsetCurveChain(plan.curved[0], d, copy);
      for (const TOffsetCurve& c : copy) junctions.CutCurved(0, c, pieces);
      for (const TOffsetCurve& piece : pieces) arcAngles.insert(arcAngles.end(), {piece.startDeg, piece.endDeg});
    }
    // The stem's two faces end on the wall's near face, which opens between them.
    ASSERT_EQ(lineCuts.size(), 2u) << round;
    for (const TRefPoint& p : lineCuts) {
      const double deg = DegreesOf(p.x - centre.x, p.y - centre.y);
      const bool shared = std::find(arcAngles.begin(), arcAngles.end(), deg) != arcAngles.end();
      EXPECT_TRUE(shared) << "round " << round << ": no arc ends at " << deg << " degrees";
    }
  }
}

bool Same(const TOffsetCurve& a, const TOffsetCurve& b) {
  return a.kind == b.kind && a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.radius == b.radius &&
         a.startDeg == b.startDeg && a.endDeg == b.endDeg;
}

// Regression: 20,000 rings over one place took time growing with the square of
// the circles (concentric ones, every face inside its neighbours' rings) or
// with the cube (circles through one point, each crossing every other). The
// cleanup stops at its budget: the first faces are cut, the rest drawn whole.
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
  };
  for (const auto& [form, arc] : std::initializer_list<Case>{
           {"concentric", concentric}, {"through one point", throughOnePoint}, {"halves", halvesFromOnePoint}}) {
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
    EXPECT_GT(cut, 0u);
    EXPECT_GT(whole, 10 * cut);
  }
}

}  // namespace
