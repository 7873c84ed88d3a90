// The line-row frame and its three lists.
#include "tool/Unit2.h"

#include <gtest/gtest.h>

namespace {

TEST(TFrame2, DataInitFillsTheListsAndResetsTheRow) {
  ui::Form form(u"Form1", 400, 100, u"t");
  TFrame2 frame(form, u"Frame21", 6, 64);
  frame.CH1.SetChecked(true);
  frame.Edit1.SetText(u"12");
  frame.CB1.AddItem(u"left over");

  frame.DataInit();
  EXPECT_FALSE(frame.CH1.Checked());
  EXPECT_EQ(frame.Edit1.Text(), u"0.0");
  EXPECT_FALSE(frame.CH2.Checked());
  EXPECT_EQ(frame.CB1.ItemCount(), 266);
  EXPECT_EQ(frame.CB2.ItemCount(), 51);
  EXPECT_EQ(frame.CB3.ItemCount(), 26);
  EXPECT_EQ(frame.CB1.ItemIndex(), 0);
  EXPECT_EQ(frame.CB1.Text(), u"現在線色");
  EXPECT_EQ(frame.CB2.ItemIndex(), 0);
  EXPECT_EQ(frame.CB3.Text(), u"-1");

  frame.DataInit();  // a second time does not add the items again
  EXPECT_EQ(frame.CB1.ItemCount(), 266);
}

TEST(TFrame2, ListItemsAtTheirIndices) {
  struct Case {
    const std::vector<std::u16string>& items;
    size_t index;
    std::u16string text;
  };
  const Case cases[] = {
      {ColorItems(), 0, u"現在線色"},       {ColorItems(), 1, u"線色1"},       {ColorItems(), 8, u"線色8"},
      {ColorItems(), 9, u"補助線色"},       {ColorItems(), 10, u"SXF/黒色"},   {ColorItems(), 18, u"S/濃紫色"},
      {ColorItems(), 20, u"SXF/橙色"},      {ColorItems(), 25, u"S/暗灰色"},   {ColorItems(), 26, u"SXF-17"},
      {ColorItems(), 265, u"SXF-256"},      {LineTypeItems(), 0, u"現在線種"}, {LineTypeItems(), 9, u"補助線種"},
      {LineTypeItems(), 10, u"ランダム線1"}, {LineTypeItems(), 14, u"ランダム線5"}, {LineTypeItems(), 15, u"倍長線種1"},
      {LineTypeItems(), 18, u"倍長線種4"},  {LineTypeItems(), 19, u"SXF/実線"}, {LineTypeItems(), 34, u"(予約)"},
      {LineTypeItems(), 35, u"SXF-17"},     {LineTypeItems(), 50, u"SXF-32"},  {WidthItems(), 0, u"-1"},
      {WidthItems(), 16, u"300"},           {WidthItems(), 17, u"13"},         {WidthItems(), 25, u"200"},
  };
  for (const auto& c : cases) {
    ASSERT_LT(c.index, c.items.size());
    EXPECT_EQ(c.items[c.index], c.text) << "index " << c.index;
  }
  EXPECT_EQ(ColorItems().size(), 266u);
  EXPECT_EQ(LineTypeItems().size(), 51u);
  EXPECT_EQ(WidthItems().size(), 26u);
}

}  // namespace
