// Random selected lines into chains, and each chain into offset lines written
// as commands: every usable line must be followed once (but for loops shorter
// than the meeting tolerance allows), every chain
// must give one offset line per segment, a chain of finite coordinates and
// distance within 1e150 must give finite offset lines, and no line written may
// carry a number that is not finite.
//
// Coordinates are mostly small whole numbers, so that ends meet and chains
// branch, scaled by one factor per input (tiny to near the largest double);
// some are moved by less than the meeting tolerance, some are arbitrary doubles.
// The chains must also be those of the hashed chaining (tests/support), bit for bit.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/ReferenceChains.h"
#include "tool/Chains.h"
#include "tool/ParallelLines.h"

namespace {

constexpr double kMeet = 1e-10;

bool Meet(const TRefPoint& a, const TRefPoint& b) {
  return std::fabs(a.x - b.x) <= kMeet && std::fabs(a.y - b.y) <= kMeet;
}

bool IsFinite(const TRefPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Passed over by the chaining: a non-finite coordinate or ends that meet.
bool IsUsable(const TChainLine& line) {
  return IsFinite(line.start) && IsFinite(line.end) && !Meet(line.start, line.end);
}

// A usable line whose ends lie within twice the tolerance of each other may
// have both ends at one meeting point, a loop that the chaining drops; any
// other usable line must be followed.
bool MustBeFollowed(const TChainLine& line) {
  return IsUsable(line) &&
         (std::fabs(line.start.x - line.end.x) > 2 * kMeet || std::fabs(line.start.y - line.end.y) > 2 * kMeet);
}

// Whether the segment p -> q (either way) follows the line: each of its ends
// lies within twice the tolerance of one end of the line (a chain passes from
// one line to the next at a point that both their ends meet).
bool Follows(const TChainLine& line, const TRefPoint& p, const TRefPoint& q) {
  const auto near = [](const TRefPoint& a, const TRefPoint& b) {
    return std::fabs(a.x - b.x) <= 2 * kMeet && std::fabs(a.y - b.y) <= 2 * kMeet;
  };
  return (near(line.start, p) && near(line.end, q)) || (near(line.start, q) && near(line.end, p));
}

double Coordinate(FuzzedDataProvider& in, double scale) {
  static constexpr double kNudges[] = {0.0, 0.0, 0.0, 3e-11, -5e-11, 1e-10, 2e-10};
  const auto form = in.ConsumeIntegral<uint8_t>();
  if (form < 16) return std::bit_cast<double>(in.ConsumeIntegral<uint64_t>());
  const double whole = in.ConsumeIntegralInRange<int>(-6, 6);
  return whole * scale + kNudges[form % std::size(kNudges)];
}

bool WithinBound(const TRefPoint& p, double bound) { return std::fabs(p.x) <= bound && std::fabs(p.y) <= bound; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  static constexpr double kScales[] = {1.0, 0.5, 1e-9, 3e-10, 1e5, 1e150, 1e300, 4e307};
  const double scale = kScales[in.ConsumeIntegralInRange<size_t>(0, std::size(kScales) - 1)];
  static constexpr double kDistances[] = {1.0, -2.5, 1e-3, 0.0, 1e12, -1e150, 1e300};
  const double d = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                    : kDistances[in.ConsumeIntegralInRange<size_t>(0, std::size(kDistances) - 1)];
  std::vector<TChainLine> lines;
  while (in.remaining_bytes() > 0 && lines.size() < 512) {
    TChainLine line;
    line.start = {Coordinate(in, scale), Coordinate(in, scale)};
    line.end = {Coordinate(in, scale), Coordinate(in, scale)};
    line.curve = in.ConsumeIntegralInRange<int>(0, 7) < 6 ? 0 : in.ConsumeIntegralInRange<int32_t>(1, 3);
    lines.push_back(line);
  }

  const std::vector<TChain> chains = BuildChains(lines);
  const std::vector<TChain> reference = testsupport::ReferenceBuildChains(lines);
  if (chains.size() != reference.size()) std::abort();
  for (size_t c = 0; c < chains.size(); ++c) {
    const std::vector<TRefPoint>& p = chains[c].points;
    const std::vector<TRefPoint>& q = reference[c].points;
    if (chains[c].closed != reference[c].closed || p.size() != q.size()) std::abort();
    for (size_t k = 0; k < p.size(); ++k) {
      if (std::bit_cast<uint64_t>(p[k].x) != std::bit_cast<uint64_t>(q[k].x) ||
          std::bit_cast<uint64_t>(p[k].y) != std::bit_cast<uint64_t>(q[k].y)) {
        std::abort();
      }
    }
  }
  size_t usable = 0, mustBeFollowed = 0;
  for (const TChainLine& line : lines) {
    usable += IsUsable(line);
    mustBeFollowed += MustBeFollowed(line);
  }
  size_t segments = 0;
  TJGdata jg;
  for (const TChain& chain : chains) {
    const std::vector<TRefPoint>& p = chain.points;
    if (p.size() < 2) std::abort();
    segments += p.size() - 1;
    // Each segment is one of the lines, as the chaining saw its ends.
    for (size_t k = 0; k + 1 < p.size(); ++k) {
      bool found = false;
      for (const TChainLine& line : lines) found = found || (IsUsable(line) && Follows(line, p[k], p[k + 1]));
      if (!found) std::abort();
    }
    std::vector<TOffsetLine> offset;
    OffsetChain(p.data(), p.size(), chain.closed, d, offset);
    if (offset.size() != p.size() - 1) std::abort();
    bool bounded = std::isfinite(d) && std::fabs(d) <= 1e150;
    for (const TRefPoint& q : p) bounded = bounded && WithinBound(q, 1e150);
    for (const TOffsetLine& line : offset) {
      if (bounded && !(IsFinite(line.start) && IsFinite(line.end))) std::abort();
      jg.S_Line(line.start.x, line.start.y, line.end.x, line.end.y);
    }
  }
  if (segments > usable || segments < mustBeFollowed) std::abort();
  // And every line that must be followed is among the segments.
  for (const TChainLine& line : lines) {
    if (!MustBeFollowed(line)) continue;
    bool found = false;
    for (const TChain& chain : chains) {
      for (size_t k = 0; !found && k + 1 < chain.points.size(); ++k) {
        found = Follows(line, chain.points[k], chain.points[k + 1]);
      }
    }
    if (!found) std::abort();
  }
  for (int32_t k = 0; k < jg.t_MemN; ++k) {
    const std::u16string& text = jg.t_Mem[static_cast<size_t>(k)];
    for (const std::u16string_view bad : {u"inf", u"INF", u"nan", u"NAN", u"Inf", u"NaN"}) {
      if (text.find(bad) != std::u16string::npos) std::abort();
    }
  }
  return 0;
}
