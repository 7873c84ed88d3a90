// The messages of the drawing runs. Each says first why nothing was drawn, then
// what the user can do about it; the first reason that applies is given, in the
// order the user would mend them (the presets before the points).
#include "tool/RunMessages.h"

#include <cmath>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tool/Chains.h"
#include "tool/Unit1.h"

namespace {

constexpr double kPointTolerance = 1e-10;
constexpr std::u16string_view kNotDrawn = u"ため、作図しませんでした。";
constexpr std::u16string_view kSettings = u"q729_settings.bat の設定画面で";

// The preset's name as the dialog's tabs show it: ① to ⑳.
std::u16string PresetName(int32_t preset) {
  const int32_t n = preset >= 1 && preset <= kPresetCount ? preset : 1;
  return u"プリセット" + std::u16string(1, static_cast<char16_t>(u'①' + n - 1));
}

std::u16string Message(std::u16string_view why, std::u16string_view whatToDo) {
  return std::u16string(why) + std::u16string(kNotDrawn) + std::u16string(whatToDo);
}

std::u16string ReferenceMessage(const TRunReport& run) {
  if (run.mode != TRunMode::kSegment && run.mode != TRunMode::kPolyline) {
    return Message(u"選択した範囲に線・円・円弧がない",
                   u"平行線の基準にする線・円・円弧を含めて範囲選択してください（楕円弧・文字などは基準になりません）。");
  }
  if (run.referencePoints == 0) return Message(u"指示点を受け取れなかった", u"もう一度、始点から指示してください。");
  if (run.mode == TRunMode::kSegment) {
    if (run.referencePoints == 1) return Message(u"基準線の終点を受け取れなかった", u"始点と終点を指示してください。");
    return Message(u"基準線の始点と終点が同じ位置にある", u"始点と終点を離れた位置に指示してください。");
  }
  if (run.referencePoints == 1) return Message(u"指示点が1点だけの", u"連続線の点を2点以上指示してください。");
  return Message(u"指示点がすべて同じ位置にある", u"連続線の点を離れた位置に2点以上指示してください。");
}

}  // namespace

std::u16string RunMessage(const TRunReport& run) {
  if (!run.drawingReached || run.drawnLines > 0) return {};
  switch (run.presetFile) {
    case TPresetFileState::kMissing:
      return Message(u"プリセットファイル q729.dat がまだない",
                     std::u16string(kSettings) + u"作図する線を設定し、ＯＫで保存してください。");
    case TPresetFileState::kUnreadable:
      return Message(u"プリセットファイル q729.dat を読み込めなかった",
                     std::u16string(kSettings) + u"線を設定し直し、ＯＫで保存してください。");
    case TPresetFileState::kRead:
      break;
  }
  if (!run.anyRowTicked) {
    return Message(PresetName(run.preset) + u"にはチェックの付いた行がない",
                   std::u16string(kSettings) + u"作図する行にチェックを付け、ＯＫで保存してください。");
  }
  if (!run.referenceHasLength) return ReferenceMessage(run);
  // The construction keeps every line of a reference with length but one whose
  // coordinates overflow: only a distance too large leaves none.
  return Message(PresetName(run.preset) + u"の間隔が大きすぎて線の位置を求められない",
                 std::u16string(kSettings) + u"間隔を確かめてください。");
}

void SendRunMessage(TJGdata& jg, std::u16string_view message) {
  if (message.empty()) return;
  // The record stands alone: nothing of the result (the layer commands
  // among it) is carried out beside an error.
  jg.StopJwwGaibu();
  jg.SendMem(u"he" + std::u16string(message));
}

void TForm1::NoteDrawing(const std::vector<TChain>& chains, size_t drawnLines, bool curvedReferences) {
  run_.drawingReached = true;
  run_.drawnLines = drawnLines;
  run_.referencePoints = 0;
  run_.referenceHasLength = curvedReferences;  // a circle or an arc always has length
  for (const TChain& chain : chains) {
    run_.referencePoints += chain.points.size();
    // Points apart by more than the tolerance of a line's ends; only a run
    // without lines asks.
    for (size_t i = 1; drawnLines == 0 && i < chain.points.size() && !run_.referenceHasLength; ++i) {
      const TRefPoint& a = chain.points[i - 1];
      const TRefPoint& b = chain.points[i];
      run_.referenceHasLength = std::abs(a.x - b.x) > kPointTolerance || std::abs(a.y - b.y) > kPointTolerance;
    }
  }
}

void TForm1::ReportNothingDrawn(TRunMode pa) {
  run_.mode = pa;
  run_.preset = LinN;
  run_.anyRowTicked = false;
  for (int32_t j = 1; j <= kRowsPerPreset; ++j) run_.anyRowTicked |= LinTbl[static_cast<size_t>(LinN)].pa[static_cast<size_t>(j)].DrawF;
  SendRunMessage(*JG, RunMessage(run_));
}
