// Parallel lines along reference chains: each ticked row of the active preset
// gives one offset copy of every chain, joined at every corner. The indicated
// points make one chain; a selection run makes one chain per run of lines.
#include <algorithm>
#include <utility>
#include <vector>

#include "tool/Chains.h"
#include "tool/ParallelLines.h"
#include "tool/Unit1.h"

namespace {

// Up to this many reference points in all, the chains' measurements (80 bytes
// a point) are kept for all the rows.
constexpr size_t kKeptShapePoints = 4096;

}  // namespace

void TForm1::DrawParallelLines(const std::vector<TChain>& chains) {
  if (LinN < 1 || LinN > kPresetCount) return;

  const bool knownGroup = JG->CurLGrp >= 0 && JG->CurLGrp < static_cast<int32_t>(JG->LGrpScale.size());
  const double scale = knownGroup ? JG->LGrpScale[static_cast<size_t>(JG->CurLGrp)] : 1.0;

  const TLineTable& preset = LinTbl[static_cast<size_t>(LinN)];
  // Each chain is measured once for all the rows drawn along it while the
  // measurements stay small, as for the indicated points; a large selection is
  // measured again for every row in one buffer, so that its peak memory does
  // not grow by the measurements of all its chains.
  size_t points = 0;
  for (const TChain& chain : chains) points += chain.points.size();
  const bool keepShapes = points <= kKeptShapePoints;
  std::vector<TChainShape> shapes;
  TChainShape shape;
  std::vector<TOffsetLine> lines;
  size_t drawn = 0;
  for (int32_t j = 1; j <= kRowsPerPreset; ++j) {
    const TLineRow& row = preset.pa[static_cast<size_t>(j)];
    if (!row.DrawF) continue;
    const double d = row.ZusunF ? row.Dist * scale : row.Dist;
    JG->S_Col(row.ColNo, 1);
    JG->S_Ltp(row.LtpNo, 1);
    JG->S_Wid(row.WidNo);
    const int32_t rowStart = JG->t_MemN;
    if (keepShapes && shapes.empty()) {
      shapes.reserve(chains.size());
      for (const TChain& chain : chains) shapes.emplace_back(chain.points.data(), chain.points.size(), chain.closed);
    }
    for (size_t i = 0; i < chains.size(); ++i) {
      if (!keepShapes) shape.Measure(chains[i].points.data(), chains[i].points.size(), chains[i].closed);
      lines.clear();
      (keepShapes ? shapes[i] : shape).Offset(d, lines);
      for (const TOffsetLine& line : lines) JG->S_Line(line.start.x, line.start.y, line.end.x, line.end.y);
    }
    drawn += static_cast<size_t>(JG->t_MemN - rowStart);  // the lines the row's commands kept
  }
  NoteDrawing(chains, drawn);
}

void TForm1::MakeMultiLines(int32_t maxSegments) {
  // P[1] .. P[n] of the indicated points, kept from 0. Points after the first
  // missing number are ignored.
  TChain reference;
  const int32_t lastIndex = std::min<int32_t>(maxSegments + 1, static_cast<int32_t>(JG->IPoints.size()) - 1);
  reference.points.reserve(static_cast<size_t>(std::max(lastIndex, 0)));
  for (int32_t i = 1; i <= lastIndex; ++i) {
    const TJwwIndPoint& ip = JG->IPoints[static_cast<size_t>(i)];
    if (!ip.flg) break;
    reference.points.push_back({ip.x, ip.y});
  }
  reference.closed = IsClosedChain(reference.points.data(), reference.points.size());
  std::vector<TChain> chains;
  chains.push_back(std::move(reference));
  DrawParallelLines(chains);
}
