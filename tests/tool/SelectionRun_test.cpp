// The selection run stopped with Escape while it writes the selection back:
// the erase command goes with the emptied buffer, so the host keeps the
// selection, and no parallel line is drawn for a run the user stopped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "support/JwwProbe.h"
#include "tool/Unit1.h"

namespace {

TEST(SelectionRun, EscapeDuringTheWriteBackLeavesTheSelectionAndDrawsNothing) {
  const std::u16string exeDir = TForm1::ExeDir;
  TForm1::ExeDir.clear();  // no result file: the buffer is examined instead
  TForm1 form{{u"select"}};
  form.LinTbl[1].pa[1].DrawF = true;
  form.LinTbl[1].pa[1].Dist = 10.0;
  form.JG = std::make_unique<TJGdata>();
  for (int32_t i = 0; i < 150; ++i) form.JG->A_Line(i, 0, i + 1, 0);  // one chain of 150 lines
  form.JG->S_Init();

  int polls = 0;
  SetEscapeProbe([&polls] { return ++polls == 2; });  // held before the 100th entity
  form.RunGaibuProc(TRunMode::kSelection);
  SetEscapeProbe(nullptr);
  TForm1::ExeDir = exeDir;

  EXPECT_EQ(TJGdataProbe(*form.JG).Lines(), (std::vector<std::u16string>{u"lg0", u"ly0"}));
}

}  // namespace
