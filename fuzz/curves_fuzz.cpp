// Random selected lines, circles and arcs into chains, and each curved chain
// into its offset copy written as commands: every arc is used at most once,
// the chains hold no more pieces than there were usable lines and arcs, an
// arc's copy has a positive radius and angles in [0, 360), and inputs within
// 1e150 give finite copies, also once the junction cleanup has cut them, whether
// or not its work budget runs out.
//
// Coordinates are mostly small whole numbers and angles mostly quarter turns,
// so that ends meet and chains branch; some are moved by a little, some are
// arbitrary doubles.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tool/CurveJunctions.h"
#include "tool/Curves.h"

namespace {

double Number(FuzzedDataProvider& in, double scale) {
  static constexpr double kNudges[] = {0.0, 0.0, 0.0, 3e-13, -5e-11, 1e-10, 1e-6};
  const auto form = in.ConsumeIntegral<uint8_t>();
  if (form < 12) return std::bit_cast<double>(in.ConsumeIntegral<uint64_t>());
  return in.ConsumeIntegralInRange<int>(-6, 6) * scale + kNudges[form % std::size(kNudges)];
}

double Angle(FuzzedDataProvider& in) {
  const auto form = in.ConsumeIntegral<uint8_t>();
  if (form < 8) return std::bit_cast<double>(in.ConsumeIntegral<uint64_t>());
  if (form < 64) return in.ConsumeFloatingPointInRange<double>(-720.0, 720.0);
  return 45.0 * in.ConsumeIntegralInRange<int>(-8, 8);
}

bool Finite(const TRefPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Within(const TRefPoint& p, double bound) { return std::fabs(p.x) <= bound && std::fabs(p.y) <= bound; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  static constexpr double kScales[] = {1.0, 0.5, 1e-9, 1e5, 1e150, 1e300};
  const double scale = kScales[in.ConsumeIntegralInRange<size_t>(0, std::size(kScales) - 1)];
  static constexpr double kDistances[] = {1.0, -2.5, 1e-3, 0.0, 3.0, -1e150};
  const double d = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                    : kDistances[in.ConsumeIntegralInRange<size_t>(0, std::size(kDistances) - 1)];
  // Mostly the program's budget; sometimes a small one, so that piles of a few
  // hundred rings run out of it.
  const uint64_t budgetBase = in.ConsumeBool() ? TWorkBudget::kBase : in.ConsumeIntegralInRange<uint64_t>(0, 4096);
  std::vector<TChainLine> lines;
  std::vector<TChainArc> arcs;
  while (in.remaining_bytes() > 0 && lines.size() + arcs.size() < 256) {
    if (in.ConsumeBool()) {
      lines.push_back({{Number(in, scale), Number(in, scale)}, {Number(in, scale), Number(in, scale)}, 0});
    } else {
      const TRefPoint c{Number(in, scale), Number(in, scale)};
      const double r = std::fabs(Number(in, scale));
      const double start = Angle(in);
      arcs.push_back({c, r, start, in.ConsumeBool() ? start + 90.0 : Angle(in), in.ConsumeIntegral<uint8_t>() < 32});
    }
  }
  std::vector<TChain> straight;
  std::vector<TCurveChain> curved;
  BuildCurveChains(lines, arcs, straight, curved);
  size_t pieces = 0, arcPieces = 0;
  for (const TChain& chain : straight) pieces += chain.points.size() - 1;
  TJGdata jg;
  std::vector<TOffsetCurve> copy, cut;
  TCurveJunctions junctions(straight, curved, std::min(0.0, d), std::max(0.0, d), budgetBase);
  for (size_t i = 0; i < curved.size(); ++i) {
    const TCurveChain& chain = curved[i];
    if (chain.pieces.empty()) std::abort();
    pieces += chain.pieces.size();
    bool bounded = std::isfinite(d) && std::fabs(d) <= 1e150;
    for (const TCurvePiece& p : chain.pieces) {
      arcPieces += p.arc;
      bounded = bounded && Within(p.from, 1e150) && Within(p.to, 1e150) &&
                (!p.arc || (Within(p.centre, 1e150) && p.radius <= 1e150));
    }
    copy.clear();
    OffsetCurveChain(chain, d, copy);
    if (copy.size() > chain.pieces.size()) std::abort();
    cut.clear();
    for (const TOffsetCurve& c : copy) junctions.CutCurved(i, c, cut);
    for (const TOffsetCurve& c : cut) {
      if (c.kind == TOffsetCurve::Kind::kLine) {
        if (bounded && !(Finite(c.start) && Finite(c.end))) std::abort();
        jg.S_Line(c.start.x, c.start.y, c.end.x, c.end.y);
        continue;
      }
      if (!(c.radius > 0.0)) std::abort();
      if (c.kind == TOffsetCurve::Kind::kArc) {
        if (bounded && !(c.startDeg >= 0.0 && c.startDeg < 360.0 && c.endDeg >= 0.0 && c.endDeg < 360.0)) std::abort();
        jg.S_Arc(c.centre.x, c.centre.y, c.radius, c.startDeg, c.endDeg, 1.0, 0.0);
      } else {
        jg.S_Circle(c.centre.x, c.centre.y, c.radius);
      }
    }
  }
  if (arcPieces > arcs.size() || pieces > lines.size() + arcs.size()) std::abort();
  return 0;
}
