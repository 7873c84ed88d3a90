// The junction cleanup against Boost.Geometry on the walls of a plan of N x N
// rooms (faces at +-75 along centre lines 3,000 apart, the lines of
// bench/gen_plan_tool.cpp): the same offset lines cut by the same bands, ours
// through TJunctions, Boost's as the difference of each line and the bands of
// other chains whose boxes an R-tree finds on the line. Prints each one's time, the
// pieces, how many cut ends meet the cut end of another line bit for bit, and
// how far Boost's ends lie from ours.
//
//   junctions_boost_tool [N [angle in radians]]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "tool/Junctions.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::d2::point_xy<double>;
using Line = bg::model::linestring<Point>;
using Lines = bg::model::multi_linestring<Line>;
using Polygon = bg::model::polygon<Point, false, true>;  // counter-clockwise, closed
using Box = bg::model::box<Point>;

namespace {

struct Drawn {
  size_t line;  // the offset line it is a piece of
  TOffsetLine piece;
};

// The plan's centre lines as the selection run chains them: each row of rooms
// one chain, each column one long line; turned by `angle` about the origin and
// moved far from it, so that no coordinate is whole.
std::vector<TChain> Plan(int n, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const auto at = [&](double x, double y) { return TRefPoint{12345.678 + c * x - s * y, 98765.4321 + s * x + c * y}; };
  std::vector<TChain> chains;
  for (int r = 0; r <= n; ++r) {
    TChain chain;
    for (int k = 0; k <= n; ++k) chain.points.push_back(at(k * 3000.0, r * 3000.0));
    chains.push_back(chain);
  }
  for (int k = 0; k <= n; ++k) {
    TChain chain;
    chain.points = {at(k * 3000.0, 0.0), at(k * 3000.0, n * 3000.0)};
    chains.push_back(chain);
  }
  return chains;
}

// Cut ends (ends that are not an end of the offset line itself) that are also
// a cut end of a piece of another line, exactly.
std::pair<size_t, size_t> SharedCutEnds(const std::vector<Drawn>& drawn, const std::vector<TOffsetLine>& lines) {
  std::map<std::pair<double, double>, std::vector<size_t>> at;
  std::vector<std::tuple<double, double, size_t>> cutEnds;
  for (const Drawn& d : drawn) {
    const TOffsetLine& line = lines[d.line];
    for (const TRefPoint& p : {d.piece.start, d.piece.end}) {
      const bool own = (p.x == line.start.x && p.y == line.start.y) || (p.x == line.end.x && p.y == line.end.y);
      if (own) continue;
      at[{p.x, p.y}].push_back(d.line);
      cutEnds.emplace_back(p.x, p.y, d.line);
    }
  }
  size_t shared = 0;
  for (const auto& [x, y, line] : cutEnds) {
    const std::vector<size_t>& owners = at[{x, y}];
    shared += std::any_of(owners.begin(), owners.end(), [&](size_t o) { return o != line; });
  }
  return {shared, cutEnds.size()};
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const double angle = argc > 2 ? std::atof(argv[2]) : 0.3;
  const std::vector<TChain> chains = Plan(n, angle);
  std::vector<TOffsetLine> lines;
  std::vector<size_t> chainOf;
  for (size_t c = 0; c < chains.size(); ++c) {
    for (const double d : {75.0, -75.0}) {
      OffsetChain(chains[c].points.data(), chains[c].points.size(), chains[c].closed, d, lines);
      chainOf.resize(lines.size(), c);
    }
  }
  using Clock = std::chrono::steady_clock;

  // Ours.
  const auto ours0 = Clock::now();
  TJunctions junctions(chains, -75.0, 75.0);
  std::vector<Drawn> ours;
  std::vector<TOffsetLine> pieces;
  for (size_t i = 0; i < lines.size(); ++i) {
    pieces.clear();
    junctions.Cut(chainOf[i], lines[i], pieces);
    for (const TOffsetLine& p : pieces) ours.push_back({i, p});
  }
  const double oursMs = std::chrono::duration<double, std::milli>(Clock::now() - ours0).count();

  // Boost: the same bands as polygons in an R-tree, each line differenced by
  // the bands of other chains near it, one by one.
  const auto boost0 = Clock::now();
  std::vector<Polygon> bands;
  std::vector<size_t> bandChain;
  std::vector<std::pair<Box, size_t>> boxes;
  {
    TChainShape shape;
    std::vector<TOffsetLine> low, high;
    for (size_t c = 0; c < chains.size(); ++c) {
      shape.Measure(chains[c].points.data(), chains[c].points.size(), chains[c].closed);
      low.clear();
      high.clear();
      shape.Offset(-75.0, low);
      shape.Offset(75.0, high);
      for (size_t k = 0; k < low.size(); ++k) {
        Polygon band;
        for (const TRefPoint& p : {low[k].start, low[k].end, high[k].end, high[k].start, low[k].start}) {
          bg::append(band.outer(), Point(p.x, p.y));
        }
        bg::correct(band);
        boxes.emplace_back(bg::return_envelope<Box>(band), bands.size());
        bands.push_back(band);
        bandChain.push_back(c);
      }
    }
  }
  const bgi::rtree<std::pair<Box, size_t>, bgi::rstar<16>> tree(boxes.begin(), boxes.end());
  std::vector<Drawn> theirs;
  std::vector<std::pair<Box, size_t>> near;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TOffsetLine& l = lines[i];
    Lines rest{Line{Point(l.start.x, l.start.y), Point(l.end.x, l.end.y)}};
    near.clear();
    tree.query(bgi::intersects(bg::model::segment<Point>(Point(l.start.x, l.start.y), Point(l.end.x, l.end.y))),
               std::back_inserter(near));
    for (const auto& [box, band] : near) {
      if (bandChain[band] == chainOf[i]) continue;
      Lines out;
      bg::difference(rest, bands[band], out);
      rest = std::move(out);
    }
    for (const Line& piece : rest) {
      const TRefPoint a{bg::get<0>(piece.front()), bg::get<1>(piece.front())};
      const TRefPoint b{bg::get<0>(piece.back()), bg::get<1>(piece.back())};
      if (std::fabs(a.x - b.x) <= 1e-10 && std::fabs(a.y - b.y) <= 1e-10) continue;
      theirs.push_back({i, {a, b}});
    }
  }
  const double boostMs = std::chrono::duration<double, std::milli>(Clock::now() - boost0).count();

  // Where both cut a line into as many pieces, how far apart their ends lie.
  double farthest = 0.0;
  size_t compared = 0;
  {
    std::map<size_t, std::vector<TOffsetLine>> a, b;
    for (const Drawn& d : ours) a[d.line].push_back(d.piece);
    for (const Drawn& d : theirs) b[d.line].push_back(d.piece);
    for (const auto& [line, ps] : a) {
      const std::vector<TOffsetLine>& qs = b[line];
      if (qs.size() != ps.size()) continue;
      ++compared;
      for (size_t k = 0; k < ps.size(); ++k) {
        farthest = std::max({farthest, std::fabs(ps[k].start.x - qs[k].start.x), std::fabs(ps[k].start.y - qs[k].start.y),
                             std::fabs(ps[k].end.x - qs[k].end.x), std::fabs(ps[k].end.y - qs[k].end.y)});
      }
    }
  }
  const auto [oursShared, oursCut] = SharedCutEnds(ours, lines);
  const auto [boostShared, boostCut] = SharedCutEnds(theirs, lines);
  std::printf("%d x %d rooms turned by %g, %zu offset lines\n", n, n, angle, lines.size());
  std::printf("ours:  %9.1f ms, %zu pieces, %zu of %zu cut ends meet another line's cut end exactly\n", oursMs,
              ours.size(), oursShared, oursCut);
  std::printf("Boost: %9.1f ms, %zu pieces, %zu of %zu cut ends meet another line's cut end exactly\n", boostMs,
              theirs.size(), boostShared, boostCut);
  std::printf("lines cut into as many pieces by both: %zu; their ends differ by at most %.3g\n", compared, farthest);
  return 0;
}
