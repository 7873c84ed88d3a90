#pragma once
// The polyline re-emission walked the plain way: the whole order list once per
// curve number, with a forward search for each line's successor in its curve.
// Its cost is curves x entries. It is the reference that S_EntAllp must match
// byte for byte, and the baseline of the re-emission benchmark.
#include <algorithm>
#include <cstdint>

#include "common/Platform.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/JwwProbe.h"

namespace testsupport {

inline void LiteralEntAllp(TJGdata& g, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                           int32_t a7, int32_t a8) {
  TJGdataProbe probe(g);
  // The curve number of entry i when it is a line; 0 for any other kind.
  auto lineCurve = [&g](int32_t i) -> int32_t {
    const TJwwEntNo& e = g.EntNo[static_cast<size_t>(i)];
    return e.yn == kKindLine ? g.EntLine[static_cast<size_t>(e.no)].CrvNo : 0;
  };
  auto isLine = [&g](int32_t i) { return g.EntNo[static_cast<size_t>(i)].yn == kKindLine; };

  if (g.Zusun) g.SendMem(u"bz");
  int32_t c = 0;
  int32_t m = 0;
  bool aborted = false;
  for (int32_t i = 0; i < g.EntN; ++i) {
    if (i % 100 == 0 && EscapePressed()) {
      aborted = true;
      break;
    }
    if (isLine(i) && lineCurve(i) > 0) {
      m = std::max(m, lineCurve(i));
    } else if (isLine(i)) {
      probe.EmitPLine(g.EntNo[static_cast<size_t>(i)].no, i, c, a1, a2, a3, a4, a5);
    } else {
      probe.EmitEntry(i, a1, a2, a3, a4, a5, a6, a7, a8);
    }
  }
  if (!aborted && m > 0) {
    for (int32_t j = 1; j <= m; ++j) {
      if (EscapePressed()) {
        aborted = true;
        break;
      }
      c = 0;
      for (int32_t i = 0; i < g.EntN; ++i) {
        if (!isLine(i) || lineCurve(i) != j) continue;
        int32_t k = i + 1;
        while (k < g.EntN && !(isLine(k) && lineCurve(k) == j)) ++k;
        const int32_t p = k < g.EntN ? k - 1 : g.EntN + 1;
        probe.EmitPLine(g.EntNo[static_cast<size_t>(i)].no, p, c, a1, a2, a3, a4, a5);
      }
    }
  }
  if (aborted) probe.AbortEmission();
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
}

}  // namespace testsupport
