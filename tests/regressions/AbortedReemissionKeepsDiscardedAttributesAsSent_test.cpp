// Escape during a re-emission empties the buffer. The attribute commands it
// discarded never reach the host, yet the change tracking used to keep them as
// sent: the closing layer commands, and any command a caller sent afterwards
// with one of the discarded values, were skipped, so the host drew with
// attributes it was never given.
#include <gtest/gtest.h>

#include "common/Platform.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/JwwProbe.h"

namespace {

TEST(AbortedReemissionKeepsDiscardedAttributesAsSent, EverythingIsSentAgainAfterTheAbort) {
  for (bool grouped : {false, true}) {
    TJGdata g;
    g.A_Col(3, 0);
    for (int32_t i = 0; i < 150; ++i) g.A_Line(0, i, 1, i);  // layer group 0, layer 0, colour 3
    g.S_Init();
    int polls = 0;
    SetEscapeProbe([&polls] { return ++polls == 2; });  // held before entry 100
    if (grouped) {
      g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    SetEscapeProbe(nullptr);
    // The host's layer group and layer are restored although the discarded
    // commands had already named them.
    ASSERT_EQ(TJGdataProbe(g).Lines(), (std::vector<std::u16string>{u"lg0", u"ly0"}));
    g.S_Col(3, 0);
    g.S_Ltp(1, 0);
    g.S_Line(0, 0, 1, 1);
    EXPECT_EQ(TJGdataProbe(g).Lines(),
              (std::vector<std::u16string>{u"lg0", u"ly0", u"lc3", u"lt1", u"0 0 1 1"}));
  }
}

}  // namespace
