/*
 * Checks the state that TJGdata holds between commands: its defaults, the growth of its lists, the
 * colour table, the copying of attributes and the release of memory. Public fields are read
 * directly, while the tracked output state is reached through TJGdataProbe, whose accessors can
 * also be assigned to. One helper lists the whole initial state and serves both a new object and
 * one that was changed and then passed through DataInit. List lengths and counts are separate: a
 * list grows in blocks, and its count tells how many elements are in use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/TextOps.h"
#include "exchange/JwwGaibu.h"
#include "support/JwwProbe.h"

namespace {

// Failures are reported at the lines in here and not at the call, so the compared values have to
// tell which call went wrong.
void ExpectAttr(const TJwwEntAttr& at, int32_t ipNo, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                int32_t attr) {
  EXPECT_EQ(at.IPNo, ipNo);
  EXPECT_EQ(at.LGrp, lgrp);
  EXPECT_EQ(at.Lay, lay);
  EXPECT_EQ(at.Col, col);
  EXPECT_EQ(at.Ltp, ltp);
  EXPECT_EQ(at.Wid, wid);
  EXPECT_EQ(at.Attr, attr);
}

// Every field a fresh DataInit sets; used for a new object and for a re-initialised one.
void ExpectInitialState(TJGdata& g) {
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 0.0);
  EXPECT_TRUE(g.ZumenFile.empty());
  for (double scale : g.LGrpScale) EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.ZumenYsize, 841.0);
  // The loop starts at 1 and ends at 10, so element 0 is not covered by these defaults.
  for (int j = 1; j <= 10; ++j) {
    EXPECT_EQ(g.Mojisyu[j].W, 3.0);
    EXPECT_EQ(g.Mojisyu[j].H, 3.0);
    EXPECT_EQ(g.Mojisyu[j].D, 0.0);
    EXPECT_EQ(g.Mojisyu[j].C, 2);
  }
  EXPECT_FALSE(g.Zusun);
  EXPECT_EQ(g.AreaX1, 0.0);
  EXPECT_EQ(g.AreaY1, 0.0);
  EXPECT_EQ(g.AreaX2, 0.0);
  EXPECT_EQ(g.AreaY2, 0.0);

  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.CurLay, 0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurWid, 0);
  EXPECT_EQ(g.CurMjs, 1);
  // The current size is 2 although CurMjs is 1 and Mojisyu[1] holds 3: the starting size is not
  // taken from that table.
  EXPECT_EQ(g.CurMjsW, 2.0);
  EXPECT_EQ(g.CurMjsH, 2.0);
  EXPECT_EQ(g.CurMjsD, 0.0);
  EXPECT_EQ(g.CurMjsC, 1);
  EXPECT_TRUE(g.CurFont.empty());  // the reader recognises the first font record by it

  // ASSERT stops the helper before the loops below would index past a list that is too short. It
  // returns from this helper only; the calling test goes on.
  ASSERT_EQ(g.LGrpStat.size(), 16u);
  ASSERT_EQ(g.LGrpName.size(), 16u);
  ASSERT_EQ(g.LayStat.size(), 256u);
  ASSERT_EQ(g.LayName.size(), 256u);
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(g.LGrpStat[i] == 0 && g.LGrpName[i].empty()) << i;
  for (int i = 0; i < 256; ++i) EXPECT_TRUE(g.LayStat[i] == 0 && g.LayName[i].empty()) << i;
  ASSERT_EQ(g.IPoints.size(), 100u);
  for (const auto& p : g.IPoints) EXPECT_TRUE(!p.flg && p.x == 0.0 && p.y == 0.0 && p.sta == 0);
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_FALSE(g.WidF);

  TJGdataProbe w(g);
  // The flags start set and not cleared, so the tracked values below do not yet stand for anything
  // written to the output.
  EXPECT_TRUE(w.FlgLGrp() && w.FlgLay() && w.FlgCol() && w.FlgLtp() && w.FlgWid());
  EXPECT_TRUE(w.FlgMjs() && w.FlgMbs() && w.FlgFont() && w.FlgPCol() && w.FlgSCol());
  EXPECT_EQ(w.IPNo(), 0);
  EXPECT_EQ(w.LGrp(), 0);
  EXPECT_EQ(w.Lay(), 0);
  EXPECT_EQ(w.Col(), 1);
  EXPECT_EQ(w.Ltp(), 1);
  EXPECT_EQ(w.Wid(), 0);
  EXPECT_EQ(w.Mjs(), 1);
  EXPECT_EQ(w.MjsW(), 2.0);
  EXPECT_EQ(w.MjsH(), 2.0);
  EXPECT_EQ(w.MjsD(), 0.0);
  EXPECT_EQ(w.MjsC(), 1);
  EXPECT_EQ(w.Mbs(), 0);
  // The tracked font starts with a name while CurFont starts empty, so the two must not be
  // initialised from each other.
  EXPECT_EQ(w.Font(), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");  // <ＭＳ ゴシック>
  EXPECT_EQ(w.Attr(), 0);
  EXPECT_EQ(w.CrvNo(), 0);
  EXPECT_FALSE(w.CrvFl());
  EXPECT_FALSE(w.DimFl());
  EXPECT_EQ(w.PtCol(), 1);
  EXPECT_EQ(w.SlCol(), 0);

  // The default line runs from (0, 0) to (1, 0), so it has a length and a direction from the
  // start.
  ExpectAttr(g.EntSunLine.att, 0, 0, 0, 1, 1, 0, 0);
  EXPECT_EQ(g.EntSunLine.CrvNo, 0);
  EXPECT_EQ(g.EntSunLine.x1, 0.0);
  EXPECT_EQ(g.EntSunLine.y1, 0.0);
  EXPECT_EQ(g.EntSunLine.x2, 1.0);
  EXPECT_EQ(g.EntSunLine.y2, 0.0);

  // Counts and lengths are tested apart because either could be reset without the other. A new
  // list needs an entry in both arrays.
  const int32_t counts[] = {g.EntN,     g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                            g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N, g.EntSld4N,
                            g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN, g.t_MemN,   g.t_PLineN};
  for (int32_t count : counts) EXPECT_EQ(count, 0);
  const size_t lengths[] = {g.EntNo.size(),   g.EntLine.size(), g.EntCirc.size(), g.EntArc.size(), g.EntText.size(),
                            g.EntPnt.size(),  g.EntMark.size(), g.EntDim.size(),  g.EntBlk.size(), g.EntSld2.size(),
                            g.EntSld3.size(), g.EntSld4.size(), g.EntSldC.size(), g.EntSldE.size(), g.EntSldO.size(),
                            g.EntSldG.size(), g.t_Mem.size(),   g.t_PLine.size()};
  for (size_t length : lengths) EXPECT_EQ(length, 0u);
  EXPECT_EQ(g.aCol, 0);
  EXPECT_EQ(g.aSCol, 0);
}

TEST(JwwModel, NewObjectHoldsTheDefaults) {
  auto g = std::make_unique<TJGdata>();
  ExpectInitialState(*g);
  // RGB is checked here and not in the shared helper, because DataInit leaves it as it is and the
  // next test expects 77 to survive.
  for (int32_t value : g->RGB) EXPECT_EQ(value, 0);
}

TEST(JwwModel, DataInitRestoresTheDefaultsButKeepsRgb) {
  TJGdata g;
  TJGdataProbe w(g);
  g.MojiCode = true;
  g.ZumenFile = u"a.jww";
  g.LGrpScale[3] = 50.0;
  g.Mojisyu[10].C = 7;
  g.CurFont = u"x";
  g.LayName[255] = u"walls";
  g.IPoints[1] = TJwwIndPoint{true, 1.0, 2.0, 3};
  g.IPointN = 1;
  g.RGB[5] = 77;
  // Changes the tracked state through the references the probe returns, so DataInit has to restore
  // that as well as the public fields.
  w.FlgCol() = false;
  w.Font() = u"y";
  // This call and the next two give three lists one used element and a block of 1000 each;
  // DataInit must bring both count and length back to 0.
  g.SetEntNo(kKindLine, 0);
  AppendGrowing(g.EntLine, g.EntLineN);
  g.SendMem(u"hq");
  g.EntSunLine.x2 = 9.0;
  g.aCol = 5;

  g.DataInit();
  ExpectInitialState(g);
  EXPECT_EQ(g.RGB[5], 77);
}

TEST(JwwModel, ListsGrowInBlocksOfAThousand) {
  TJGdata g;
  g.SetEntNo(kKindLine, 0);
  EXPECT_EQ(g.EntNo.size(), 1000u);  // the first element brings a whole block
  // Starts at 1 because entry 0 is already there; the 999 further entries fill the first block
  // exactly, without a second one.
  for (int32_t i = 1; i < 1000; ++i) g.SetEntNo(kKindLine, i);
  EXPECT_EQ(g.EntN, 1000);
  EXPECT_EQ(g.EntNo.size(), 1000u);

  // The 1001st entry lands at index 1000, the first of the second block, and the earlier entries
  // must survive the growth.
  g.SetEntNo(kKindSolidG, 41);
  EXPECT_EQ(g.EntN, 1001);
  EXPECT_EQ(g.EntNo.size(), 2000u);
  EXPECT_EQ(g.EntNo[1000].yn, kKindSolidG);
  EXPECT_EQ(g.EntNo[1000].no, 41);
  EXPECT_EQ(g.EntNo[999].no, 999);
  EXPECT_EQ(g.EntNo[1001].yn, 0);  // new elements start zeroed

  // Adds 1000 entries at indexes 1001 to 2000. The last one is entry number 2001, which needs a
  // third block.
  for (int32_t i = 1001; i < 2001; ++i) g.SetEntNo(kKindCircle, i);
  EXPECT_EQ(g.EntNo.size(), 3000u);
  EXPECT_EQ(g.EntNo[2000].no, 2000);
}

// AppendGrowing raises the count and returns the new element for the caller to fill in, so the
// text set through the reference must show up at index 0.
TEST(JwwModel, AppendGrowingServesEveryList) {
  TJGdata g;
  TJwwEntText& text = AppendGrowing(g.EntText, g.EntTextN);
  text.st = u"\u56F3";
  EXPECT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText.size(), 1000u);
  EXPECT_EQ(g.EntText[0].st, u"\u56F3");
  EXPECT_TRUE(g.EntText[1].st.empty());
  for (int i = 0; i < 1500; ++i) g.SendMem(u"ch");
  EXPECT_EQ(g.t_MemN, 1500);
  EXPECT_EQ(g.t_Mem.size(), 2000u);
  // Lines() stops at the count of 1500 and leaves out the 500 unused elements of the second block.
  EXPECT_EQ(TJGdataProbe(g).Lines().size(), 1500u);
}

// Colours 1 to 9 and 101 to 116 have entries. Other numbers give 0, which is also the value of
// black, so a caller cannot tell an unknown colour from 2, 101 or 108.
TEST(JwwModel, GetColorDispKnowsTheHostPalette) {
  struct Case {
    int32_t col, r, g, b;
  } const cases[] = {
      {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},     {5, 192, 0, 192},
      {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},     {9, 255, 128, 255},   {101, 0, 0, 0},
      {102, 255, 0, 0},     {103, 0, 255, 0},     {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},
      {107, 0, 255, 255},   {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
      {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192}, {116, 128, 128, 128},
  };
  for (const auto& c : cases) EXPECT_EQ(TJGdata::GetColorDisp(c.col), RGBValue(c.r, c.g, c.b)) << c.col;
  // Spells out the packing without RGBValue: red in the low byte, green times 256, blue times
  // 65536. Colour 1 is (0, 192, 192), hence no red term.
  EXPECT_EQ(TJGdata::GetColorDisp(1), 192 * 256 + 192 * 65536);
  EXPECT_EQ(TJGdata::GetColorDisp(6), 255 * 65536);
  for (int32_t col : {0, 10, 11, 50, 100, 117, 255, -1, -101, 2147483647}) {
    EXPECT_EQ(TJGdata::GetColorDisp(col), 0) << col;
  }
}

TEST(JwwModel, SetEntAttrCopiesTheRunningAttributes) {
  TJGdata g;
  TJGdataProbe w(g);
  TJwwEntAttr at;
  g.SetEntAttr(at);
  ExpectAttr(at, 0, 0, 0, 1, 1, 0, 0);

  w.IPNo() = 3;
  w.LGrp() = 15;
  w.Lay() = 14;
  w.Col() = 109;
  w.Ltp() = 9;
  w.Wid() = 4;
  // The bits add up to 1 + 4 + 16 = 21, the value expected below.
  w.Attr() = 1 | 4 | 16;
  g.SetEntAttr(at);
  ExpectAttr(at, 3, 15, 14, 109, 9, 4, 21);

  // Filled with nines, none of which is expected, so a field that CopyEntAttr left out would show.
  TJwwEntAttr copy{9, 9, 9, 9, 9, 9, 9};
  TJGdata::CopyEntAttr(copy, at);
  ExpectAttr(copy, 3, 15, 14, 109, 9, 4, 21);
}

TEST(JwwModel, StopJwwGaibuEmptiesTheOutputBuffer) {
  TJGdata g;
  // Stopping with nothing sent is allowed and leaves the buffer empty.
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.t_Mem.empty());

  g.SendMem(u"lg0");
  g.SendMem(u"ly0");
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_TRUE(g.t_Mem.empty());
  EXPECT_TRUE(TJGdataProbe(g).Lines().empty());
  // The buffer grows again from nothing.
  g.SendMem(u"hq");
  EXPECT_EQ(TJGdataProbe(g).Lines(), std::vector<std::u16string>{u"hq"});
  EXPECT_EQ(g.t_Mem.size(), 1000u);
}

TEST(JwwModel, DataFreeReleasesEveryList) {
  TJGdata g;
  g.SetEntNo(kKindLine, 0);
  AppendGrowing(g.EntLine, g.EntLineN);
  g.SendMem(u"");
  g.DataFree();
  EXPECT_TRUE(g.LGrpStat.empty() && g.LGrpName.empty() && g.LayStat.empty() && g.LayName.empty());
  EXPECT_TRUE(g.IPoints.empty() && g.EntNo.empty() && g.EntLine.empty() && g.t_Mem.empty());
  // A capacity of 0 shows that the memory is given back; clearing a vector would only bring its
  // size to 0.
  EXPECT_EQ(g.EntLine.capacity(), 0u);
  EXPECT_EQ(g.EntN, 1);  // counts are left alone: DataFree runs only on destruction
}

}  // namespace
