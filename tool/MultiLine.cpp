// Parallel lines along reference chains: each ticked row of the active preset
// gives one offset copy of every chain, joined at every corner. The indicated
// points make one chain; a selection run makes one chain per run of lines and
// cleans the junctions between them.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "tool/Chains.h"
#include "tool/CurveJunctions.h"
#include "tool/Curves.h"
#include "tool/Junctions.h"
#include "tool/ParallelLines.h"
#include "tool/Unit1.h"

namespace {

// Up to this many reference points in all, the chains' measurements (80 bytes
// a point) are kept for all the rows.
constexpr size_t kKeptShapePoints = 4096;

// Rows that look the same are one kind of line, whose junctions are cleaned together.
bool SameKind(const TLineRow& a, const TLineRow& b) {
  return a.ColNo == b.ColNo && a.LtpNo == b.LtpNo && a.WidNo == b.WidNo;
}

// The band a kind of line bounds along a chain: from the smallest to the
// largest distance of the kind's ticked rows, the reference (0) included.
template <typename Distance>
std::pair<double, double> KindBand(const TLineTable& preset, const TLineRow& kind, const Distance& distance) {
  double low = 0.0, high = 0.0;
  for (int32_t k = 1; k <= kRowsPerPreset; ++k) {
    const TLineRow& other = preset.pa[static_cast<size_t>(k)];
    if (!other.DrawF || !SameKind(other, kind)) continue;
    low = std::min(low, distance(other));
    high = std::max(high, distance(other));
  }
  return {low, high};
}

void DrawCurves(TJGdata& jg, const std::vector<TOffsetCurve>& copy) {
  for (const TOffsetCurve& c : copy) {
    switch (c.kind) {
      case TOffsetCurve::Kind::kLine:
        jg.S_Line(c.start.x, c.start.y, c.end.x, c.end.y);
        break;
      case TOffsetCurve::Kind::kArc:
        jg.S_Arc(c.centre.x, c.centre.y, c.radius, c.startDeg, c.endDeg, 1.0, 0.0);
        break;
      case TOffsetCurve::Kind::kCircle:
        jg.S_Circle(c.centre.x, c.centre.y, c.radius);
        break;
    }
  }
}

}  // namespace

void TForm1::DrawParallelLines(const std::vector<TChain>& chains, bool cleanJunctions,
                               const std::vector<TCurveChain>* curves) {
  if (LinN < 1 || LinN > kPresetCount) return;

  const bool knownGroup = JG->CurLGrp >= 0 && JG->CurLGrp < static_cast<int32_t>(JG->LGrpScale.size());
  const double scale = knownGroup ? JG->LGrpScale[static_cast<size_t>(JG->CurLGrp)] : 1.0;

  const TLineTable& preset = LinTbl[static_cast<size_t>(LinN)];
  const auto distance = [&](const TLineRow& row) { return row.ZusunF ? row.Dist * scale : row.Dist; };
  // Each chain is measured once for all the rows drawn along it while the
  // measurements stay small, as for the indicated points; a large selection is
  // measured again for every row in one buffer, so that its peak memory does
  // not grow by the measurements of all its chains.
  size_t points = 0;
  for (const TChain& chain : chains) points += chain.points.size();
  const bool keepShapes = points <= kKeptShapePoints;
  std::vector<TChainShape> shapes;
  TChainShape shape;
  std::vector<TOffsetLine> lines, pieces;
  std::vector<TOffsetCurve> curveCopy, curvePieces;
  size_t drawn = 0;
  // The bands of the kind of line being drawn, kept while the rows after it
  // are of the same kind.
  std::unique_ptr<TJunctions> junctions;
  std::unique_ptr<TCurveJunctions> curveJunctions;  // only where curved chains take part
  const TLineRow* junctionsKind = nullptr;
  const bool anyCurves = curves != nullptr && !curves->empty();
  const bool clean = cleanJunctions && chains.size() > 1;
  const bool cleanCurves = cleanJunctions && anyCurves && chains.size() + curves->size() > 1;
  for (int32_t j = 1; j <= kRowsPerPreset; ++j) {
    const TLineRow& row = preset.pa[static_cast<size_t>(j)];
    if (!row.DrawF) continue;
    const double d = distance(row);
    JG->S_Col(row.ColNo, 1);
    JG->S_Ltp(row.LtpNo, 1);
    JG->S_Wid(row.WidNo);
    const int32_t rowStart = JG->t_MemN;
    if ((clean || cleanCurves) && (junctionsKind == nullptr || !SameKind(*junctionsKind, row))) {
      const auto [low, high] = KindBand(preset, row, distance);
      junctions.reset();
      if (clean) junctions = std::make_unique<TJunctions>(chains, low, high);
      curveJunctions.reset();
      if (cleanCurves) curveJunctions = std::make_unique<TCurveJunctions>(chains, *curves, low, high);
      junctionsKind = &row;
    }
    if (keepShapes && shapes.empty()) {
      shapes.reserve(chains.size());
      for (const TChain& chain : chains) shapes.emplace_back(chain.points.data(), chain.points.size(), chain.closed);
    }
    for (size_t i = 0; i < chains.size(); ++i) {
      if (!keepShapes) shape.Measure(chains[i].points.data(), chains[i].points.size(), chains[i].closed);
      lines.clear();
      (keepShapes ? shapes[i] : shape).Offset(d, lines);
      if (clean) {
        pieces.clear();
        for (const TOffsetLine& line : lines) junctions->Cut(i, line, pieces);
        lines.swap(pieces);
      }
      if (curveJunctions) {
        curveCopy.clear();
        for (const TOffsetLine& line : lines) curveJunctions->CutStraight(i, line, curveCopy);
        DrawCurves(*JG, curveCopy);
        continue;
      }
      for (const TOffsetLine& line : lines) JG->S_Line(line.start.x, line.start.y, line.end.x, line.end.y);
    }
    for (size_t i = 0; anyCurves && i < curves->size(); ++i) {
      curveCopy.clear();
      OffsetCurveChain((*curves)[i], d, curveCopy);
      if (curveJunctions) {
        curvePieces.clear();
        for (const TOffsetCurve& piece : curveCopy) curveJunctions->CutCurved(i, piece, curvePieces);
        curveCopy.swap(curvePieces);
      }
      DrawCurves(*JG, curveCopy);
    }
    drawn += static_cast<size_t>(JG->t_MemN - rowStart);  // the lines the row's commands kept
  }
  NoteDrawing(chains, drawn, anyCurves);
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
