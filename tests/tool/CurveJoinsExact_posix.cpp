// The joins of the curved construction against exact arithmetic: random
// line–arc, arc–line and arc–arc corners, the intersection of the offset
// curves nearest the vertex worked out in 320-bit floats. Native build only
// (the system's GMP); the construction is the same plain double arithmetic in
// both builds.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tool/CurveAngles.h"
#include "tool/Curves.h"

namespace {

constexpr mp_bitcnt_t kBits = 320;

struct ExactPoint {
  mpf_class x{0, kBits}, y{0, kBits};
};

ExactPoint Exact(const TRefPoint& p) { return {mpf_class(p.x, kBits), mpf_class(p.y, kBits)}; }

// Of the two roots m ± h n, the nearer to v.
TRefPoint Nearer(const ExactPoint& m, const ExactPoint& step, const TRefPoint& v) {
  const ExactPoint ev = Exact(v);
  ExactPoint a{m.x + step.x, m.y + step.y}, b{m.x - step.x, m.y - step.y};
  const mpf_class da = (a.x - ev.x) * (a.x - ev.x) + (a.y - ev.y) * (a.y - ev.y);
  const mpf_class db = (b.x - ev.x) * (b.x - ev.x) + (b.y - ev.y) * (b.y - ev.y);
  const ExactPoint& n = da <= db ? a : b;
  return {n.x.get_d(), n.y.get_d()};
}

// The offset line of a -> b at d meets the circle (c, r) nearest v.
bool ExactLineCircle(TRefPoint& out, const TRefPoint& a, const TRefPoint& b, double d, const TRefPoint& c,
                     const mpf_class& r, const TRefPoint& v) {
  const ExactPoint ea = Exact(a), eb = Exact(b), ec = Exact(c);
  mpf_class dx = eb.x - ea.x, dy = eb.y - ea.y;
  const mpf_class len = sqrt(mpf_class(dx * dx + dy * dy, kBits));
  dx /= len, dy /= len;
  const mpf_class dd(d, kBits);
  // Foot of the centre on the offset line, then along it.
  const mpf_class px = ea.x - dd * dy, py = ea.y + dd * dx;
  const mpf_class s = (ec.x - px) * dx + (ec.y - py) * dy;
  const ExactPoint foot{px + s * dx, py + s * dy};
  const mpf_class gap2 = (foot.x - ec.x) * (foot.x - ec.x) + (foot.y - ec.y) * (foot.y - ec.y);
  const mpf_class h2 = r * r - gap2;
  if (h2 < 0) return false;
  const mpf_class h = sqrt(h2);
  out = Nearer(foot, {h * dx, h * dy}, v);
  return true;
}

bool ExactCircleCircle(TRefPoint& out, const TRefPoint& c1, const mpf_class& r1, const TRefPoint& c2,
                       const mpf_class& r2, const TRefPoint& v) {
  const ExactPoint e1 = Exact(c1), e2 = Exact(c2);
  const mpf_class dx = e2.x - e1.x, dy = e2.y - e1.y;
  const mpf_class dist = sqrt(mpf_class(dx * dx + dy * dy, kBits));
  const mpf_class a = (r1 * r1 - r2 * r2 + dist * dist) / (2 * dist);
  const mpf_class h2 = r1 * r1 - a * a;
  if (h2 < 0) return false;
  const mpf_class h = sqrt(h2);
  const mpf_class ux = dx / dist, uy = dy / dist;
  out = Nearer({e1.x + a * ux, e1.y + a * uy}, {-h * uy, h * ux}, v);
  return true;
}

TCurvePiece Arc(const TRefPoint& c, double r, double fromDeg, double sweep, bool ccw) {
  TCurvePiece p;
  p.arc = true;
  p.centre = c;
  p.radius = r;
  p.sweep = sweep;
  p.ccw = ccw;
  const TRefPoint u = UnitAtDegrees(fromDeg), w = UnitAtDegrees(fromDeg + (ccw ? sweep : -sweep));
  p.from = {c.x + r * u.x, c.y + r * u.y};
  p.to = {c.x + r * w.x, c.y + r * w.y};
  return p;
}

TCurvePiece Line(const TRefPoint& a, const TRefPoint& b) {
  TCurvePiece p;
  p.from = a;
  p.to = b;
  return p;
}

// The written point where the two pieces meet: the line's end or start, or
// an arc's end angle on its radius.
TRefPoint ArcEnd(const TOffsetCurve& arc, bool atEnd) {
  const TRefPoint u = UnitAtDegrees(atEnd ? arc.endDeg : arc.startDeg);
  return {arc.centre.x + arc.radius * u.x, arc.centre.y + arc.radius * u.y};
}

TEST(CurveJoinsExact, CornersLieWhereExactArithmeticPutsThem) {
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0;
  for (int i = 0; i < 3000; ++i) {
    const double scale = std::pow(10.0, std::floor(unit(random) * 7));  // 1 to 1e6
    const TRefPoint origin{(unit(random) - 0.5) * scale * 10, (unit(random) - 0.5) * scale * 10};
    const double r = scale * (0.2 + unit(random));
    const double d = (unit(random) - 0.5) * r;
    const double from = unit(random) * 360.0;
    const double sweep = 20.0 + unit(random) * 100.0;
    const bool ccw = unit(random) < 0.5;
    const TCurvePiece arc = Arc(origin, r, from, sweep, ccw);
    // A line leaving the arc's end at a turn of 5 to 150 degrees either way.
    const double turn = (5.0 + unit(random) * 145.0) * (unit(random) < 0.5 ? -1 : 1);
    const TRefPoint u = UnitAtDegrees(from + (ccw ? sweep : -sweep));
    const double tangentDeg = DegreesOf(ccw ? -u.y : u.y, ccw ? u.x : -u.x);
    const TRefPoint t = UnitAtDegrees(tangentDeg + turn);
    const TCurvePiece line = Line(arc.to, {arc.to.x + r * t.x, arc.to.y + r * t.y});
    const int kind = i % 3;
    TCurveChain chain;
    if (kind == 0) {
      chain.pieces = {arc, line};
    } else if (kind == 1) {
      // Travelled the other way: the line first, then the arc.
      TCurvePiece back = arc;
      std::swap(back.from, back.to);
      back.ccw = !back.ccw;
      chain.pieces = {Line(line.to, line.from), back};
    } else {
      // A second arc leaving at the turn, its centre a quarter turn left of it.
      const double r2 = scale * (0.2 + unit(random));
      const TRefPoint c2{arc.to.x - r2 * t.y, arc.to.y + r2 * t.x};
      const double start2 = DegreesOf(arc.to.x - c2.x, arc.to.y - c2.y);
      TCurvePiece second = Arc(c2, r2, start2, 60.0, true);
      second.from = arc.to;
      chain.pieces = {arc, second};
    }
    std::vector<TOffsetCurve> copy;
    OffsetCurveChain(chain, d, copy);
    const TCurvePiece& first = chain.pieces[0];
    const TCurvePiece& second = chain.pieces[1];
    const TRefPoint v = first.to;
    TRefPoint exact;
    bool meets = false;
    if (kind == 0) {
      meets = ExactLineCircle(exact, second.from, second.to, d, first.centre, mpf_class(first.ccw ? r - d : r + d, kBits), v);
    } else if (kind == 1) {
      meets = ExactLineCircle(exact, first.from, first.to, d, second.centre, mpf_class(second.ccw ? r - d : r + d, kBits), v);
    } else {
      const double r1 = first.ccw ? first.radius - d : first.radius + d;
      const double r2 = second.radius - d;
      if (r1 <= 0 || r2 <= 0) continue;
      meets = ExactCircleCircle(exact, first.centre, mpf_class(r1, kBits), second.centre, mpf_class(r2, kBits), v);
    }
    if (!meets || copy.size() != 2) continue;
    // The joined end as written: a line's end exactly, an arc's through its angle.
    TRefPoint written;
    if (kind == 0) {
      written = copy[1].start;
    } else if (kind == 1) {
      written = copy[0].end;
    } else {
      written = ArcEnd(copy[0], !first.ccw ? false : true);
    }
    const double size = std::max({std::fabs(origin.x), std::fabs(origin.y), r, 1.0});
    EXPECT_NEAR(written.x, exact.x, 1e-12 * size) << i;
    EXPECT_NEAR(written.y, exact.y, 1e-12 * size) << i;
    ++checked;
  }
  EXPECT_GT(checked, 1500);
}

}  // namespace
