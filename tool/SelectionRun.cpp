// The selection run: parallel lines along the lines, circles and circular arcs
// the user selected in the host. The host writes the selected entities into the exchange file;
// the result holds the layer commands and the new lines only, so the host
// keeps the selection exactly as it was (the host erases a selection only for
// a result that asks for it, and writing entities back would lose whatever the
// exchange file does not carry).
#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "tool/Chains.h"
#include "tool/Curves.h"
#include "tool/Unit1.h"

namespace {

// The stored straight lines, in stored order.
std::vector<TChainLine> StoredLines(const TJGdata& jg) {
  std::vector<TChainLine> lines;
  lines.reserve(static_cast<size_t>(std::max(0, jg.EntLineN)));
  const size_t entries = std::min(jg.EntNo.size(), static_cast<size_t>(std::max(0, jg.EntN)));
  const size_t stored = std::min(jg.EntLine.size(), static_cast<size_t>(std::max(0, jg.EntLineN)));
  for (size_t i = 0; i < entries; ++i) {
    const TJwwEntNo& entry = jg.EntNo[i];
    if (entry.yn != kKindLine || entry.no < 0 || static_cast<size_t>(entry.no) >= stored) continue;
    const TJwwEntLine& line = jg.EntLine[static_cast<size_t>(entry.no)];
    lines.push_back({{line.x1, line.y1}, {line.x2, line.y2}, line.CrvNo});
  }
  return lines;
}

// The stored circles and circular arcs (flatness 1), in stored order. An
// arc's angles are in degrees, counter-clockwise from its start to its end,
// and turned by its tilt.
std::vector<TChainArc> StoredArcs(const TJGdata& jg) {
  std::vector<TChainArc> arcs;
  const size_t entries = std::min(jg.EntNo.size(), static_cast<size_t>(std::max(0, jg.EntN)));
  const size_t circles = std::min(jg.EntCirc.size(), static_cast<size_t>(std::max(0, jg.EntCircN)));
  const size_t stored = std::min(jg.EntArc.size(), static_cast<size_t>(std::max(0, jg.EntArcN)));
  for (size_t i = 0; i < entries; ++i) {
    const TJwwEntNo& entry = jg.EntNo[i];
    if (entry.no < 0) continue;
    const auto no = static_cast<size_t>(entry.no);
    if (entry.yn == kKindCircle && no < circles) {
      const TJwwEntCircle& c = jg.EntCirc[no];
      arcs.push_back({{c.cx, c.cy}, c.cr, 0.0, 360.0, true});
    } else if (entry.yn == kKindArc && no < stored) {
      const TJwwEntArc& a = jg.EntArc[no];
      if (a.he != 1.0) continue;  // an elliptic arc is no reference
      arcs.push_back({{a.cx, a.cy}, a.cr, a.sa + a.ka, a.ea + a.ka, false});
    }
  }
  return arcs;
}

// The stored lines and the order list are not needed once the references are
// taken: their memory goes back before the chains and the result grow.
void ReleaseStoredLines(TJGdata& jg) {
  std::vector<TJwwEntLine>().swap(jg.EntLine);  // assigning {} would keep the storage
  jg.EntLineN = 0;
  std::vector<TJwwEntNo>().swap(jg.EntNo);
  jg.EntN = 0;
}

}  // namespace

void TForm1::RunSelection() {
  // A run that runs out of memory writes nothing: the exchange file stays as
  // the host wrote it, and the host then draws nothing.
  try {
    JG->S_LGrp(JG->CurLGrp);
    JG->S_Lay(JG->CurLay);
    MakeSelectionLines();
    ReportNothingDrawn(TRunMode::kSelection);
    if (!ExeDir.empty()) JG->SaveTempFile(ExeDir + kExchangeFileName);
  } catch (const std::bad_alloc&) {
    JG->DropTempFile();
  } catch (const std::length_error&) {
    JG->DropTempFile();
  }
}

void TForm1::MakeSelectionLines() {
  std::vector<TChain> chains;
  std::vector<TCurveChain> curves;
  {
    const std::vector<TChainLine> lines = StoredLines(*JG);
    const std::vector<TChainArc> arcs = StoredArcs(*JG);
    ReleaseStoredLines(*JG);
    BuildCurveChains(lines, arcs, chains, curves);
  }
  DrawParallelLines(chains, true, &curves);
}
