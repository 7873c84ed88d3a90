// The demo's exchange file, host/JWC_TEMP.TXT, written as the host writes it:
// the point names padded with spaces, the font name in angle brackets, the area
// line "hn" and the padded text colours. It reads as a plain file would.
#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "support/TestSupport.h"

namespace {

TEST(HostSample, ReadsAsTheHostWroteIt) {
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(testsupport::FixturePath("../host/JWC_TEMP.TXT").u16string()));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.CurLGrp, 0);
  EXPECT_EQ(jg.CurLay, 2);
  EXPECT_EQ(jg.CurFont, u"<ＭＳ ゴシック>");
  EXPECT_EQ(jg.LGrpScale[0], 50.0);
  EXPECT_EQ(jg.AreaX1, -10500.0);
  EXPECT_EQ(jg.AreaY2, 7425.0);
  const double points[][2] = {{0, 0}, {3640, 0}, {3640, 2730}, {0, 2730}, {0, 0}};
  ASSERT_GE(jg.IPoints.size(), 7u);
  for (size_t i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(jg.IPoints[i].flg);
    EXPECT_EQ(jg.IPoints[i].x, points[i - 1][0]);
    EXPECT_EQ(jg.IPoints[i].y, points[i - 1][1]);
  }
  EXPECT_FALSE(jg.IPoints[6].flg);
}

}  // namespace
