// The drawing runs' messages: which reason is given first, that a run with lines
// or one cut short says nothing, and the record that replaces the result. The
// golden drawing runs check the texts end to end.
#include <gtest/gtest.h>

#include <string>

#include "common/TextCodec.h"
#include "exchange/JwwGaibu.h"
#include "tool/RunMessages.h"

namespace {

// A polyline run along a reference with length, of a preset with a ticked row,
// that drew nothing.
TRunReport NothingDrawn() {
  TRunReport run;
  run.mode = TRunMode::kPolyline;
  run.preset = 3;
  run.anyRowTicked = true;
  run.drawingReached = true;
  run.referencePoints = 4;
  run.referenceHasLength = true;
  return run;
}

std::string Utf8Message(const TRunReport& run) { return Utf16ToUtf8(RunMessage(run)); }

TEST(RunMessages, GivesTheFirstReasonThatApplies) {
  struct Case {
    const char* name;
    void (*change)(TRunReport&);
    const char* starts;
  };
  const Case cases[] = {
      {"unreadable presets beat the rest",
       [](TRunReport& r) { r.presetFile = TPresetFileState::kUnreadable, r.anyRowTicked = false, r.referencePoints = 0; },
       "プリセットファイル q729.dat を読み込めなかったため、作図しませんでした。"},
      {"missing presets", [](TRunReport& r) { r.presetFile = TPresetFileState::kMissing; },
       "プリセットファイル q729.dat がまだないため"},
      {"no ticked row, named as its tab", [](TRunReport& r) { r.anyRowTicked = false, r.referenceHasLength = false; },
       "プリセット③にはチェックの付いた行がないため"},
      {"no point", [](TRunReport& r) { r.referencePoints = 0, r.referenceHasLength = false; },
       "指示点を受け取れなかったため"},
      {"one point", [](TRunReport& r) { r.referencePoints = 1, r.referenceHasLength = false; },
       "指示点が1点だけのため"},
      {"points on one place", [](TRunReport& r) { r.referenceHasLength = false; }, "指示点がすべて同じ位置にあるため"},
      {"a segment without its end", [](TRunReport& r) { r.mode = TRunMode::kSegment, r.referencePoints = 1, r.referenceHasLength = false; },
       "基準線の終点を受け取れなかったため"},
      {"a segment on one place", [](TRunReport& r) { r.mode = TRunMode::kSegment, r.referencePoints = 2, r.referenceHasLength = false; },
       "基準線の始点と終点が同じ位置にあるため"},
      {"a selection without lines", [](TRunReport& r) { r.mode = TRunMode::kSelection, r.referencePoints = 0, r.referenceHasLength = false; },
       "選択した範囲に線・円・円弧がないため"},
      {"distances too large", [](TRunReport&) {}, "プリセット③の間隔が大きすぎて"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRunReport run = NothingDrawn();
    c.change(run);
    const std::string message = Utf8Message(run);
    EXPECT_EQ(message.rfind(c.starts, 0), 0u) << message;
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);  // one line
  }
}

TEST(RunMessages, SaysNothingWhenLinesWereDrawnOrTheRunWasCutShort) {
  TRunReport drew = NothingDrawn();
  drew.drawnLines = 1;
  drew.presetFile = TPresetFileState::kUnreadable;  // the drawing tells enough
  EXPECT_EQ(RunMessage(drew), u"");
  TRunReport escaped = NothingDrawn();
  escaped.drawingReached = false;
  EXPECT_EQ(RunMessage(escaped), u"");
}

TEST(RunMessages, TheRecordReplacesTheWholeResult) {
  TJGdata jg;
  jg.S_Init();
  jg.SendMem(u"hd");
  jg.S_LGrp(0);
  SendRunMessage(jg, u"理由");
  ASSERT_EQ(jg.t_MemN, 1);
  EXPECT_EQ(jg.t_Mem[0], u"he理由");
  SendRunMessage(jg, u"");  // no message: the result stays
  EXPECT_EQ(jg.t_MemN, 1);
}

}  // namespace
