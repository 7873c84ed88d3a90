// Numbers at the edge of their range in the writer: each once overflowed.
#include <gtest/gtest.h>

#include <limits>

#include "support/JwwProbe.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Tool numbers have no upper bound; adding the host's offset to the largest
// ones overflowed. They now wrap as 32-bit arithmetic does.
TEST(WriterOverflow, ToolNumbersNearTheTopWrap) {
  TJGdata jg;
  jg.CurCol = 7;
  jg.CurLtp = 4;
  TJGdataProbe p(jg);
  EXPECT_EQ(p.ConvColNo(kMax), kMin + 90);
  EXPECT_EQ(p.ConvColNo(kMax - 91), kMax);
  EXPECT_EQ(p.ConvColNo(kMin), 7);
  EXPECT_EQ(p.ConvLtpNo(kMax), kMin + 11);
  EXPECT_EQ(p.ConvLtpNo(kMin), 4);
  jg.S_Init();
  jg.S_Col(kMax, 1);
  jg.S_Ltp(kMax, 1);
  EXPECT_EQ(p.Lines(), (std::vector<std::u16string>{u"lc-2147483558", u"lt-2147483637"}));
}

// A dimension's measured length is rounded to a multiple of 1e-10; counting
// those multiples in a 64-bit integer overflowed beyond about 9.2e8.
TEST(WriterOverflow, MeasuredLengthOfAVeryLongDimension) {
  TJGdata jg;
  jg.S_Dim(0, 0, 3e12, 4e12, 0, 0, 1, 0, u"");
  jg.S_Dim(0, 0, 1e100, 0, 0, 0, 1, 0, u" ");
  EXPECT_EQ(TJGdataProbe(jg).Lines(),
            (std::vector<std::u16string>{u"msg", u"0 0 3000000000000 4000000000000", u"cs 0 0 1 0 \"5000000000000",
                                         u"msg", u"0 0 1E100 0", u"cs 0 0 1 0 \"1E100"}));
}

}  // namespace
