// Copying one preset between the dialog's controls and the table.
#include <gtest/gtest.h>

#include "tool/Unit1Dialog.h"

namespace {

class DialogPreset : public ::testing::Test {
 protected:
  DialogPreset() {
    for (int32_t row = 1; row <= 10; ++row) FrameOfRow(controls, row).DataInit();
  }
  TForm1Controls controls;
};

TEST_F(DialogPreset, OnlyNumbersThePresetCanTakeAreStored) {
  struct Case {
    std::u16string width;
    int32_t stored;
    std::u16string distance;
    double storedDistance;
  };
  const Case cases[] = {
      {u"50000", 7, u"12.5", 12.5}, {u"-5", 7, u"abc", 9.0},    {u"word", 7, u"", 9.0},
      {u"30000", 30000, u"-7", -7.0}, {u"-1", -1, u"1e3", 1000.0}, {u"0", 0, u"0.0", 0.0},
  };
  for (const auto& c : cases) {
    TFrame2& frame = FrameOfRow(controls, 3);
    frame.CB3.SetText(c.width);
    frame.Edit1.SetText(c.distance);
    TLineTable preset;
    preset.pa[3].Dist = 9.0;  // what a field without a number leaves as it is
    preset.pa[3].WidNo = 7;
    StorePreset(controls, preset);
    EXPECT_EQ(preset.pa[3].WidNo, c.stored) << "width text " << testing::PrintToString(c.width);
    EXPECT_EQ(preset.pa[3].Dist, c.storedDistance);
  }
}

TEST_F(DialogPreset, PresetSurvivesShowAndStore) {
  TLineTable preset;
  preset.Comment = u"外壁 ①";
  preset.pa[1] = {true, 150.0, false, 5, 2, 13};
  preset.pa[10] = {true, -0.25, true, 265, 50, 30000};
  ShowPreset(controls, preset);

  EXPECT_EQ(controls.EditC.Text(), u"外壁 ①");
  EXPECT_EQ(FrameOfRow(controls, 1).Edit1.Text(), u"150");
  EXPECT_EQ(FrameOfRow(controls, 10).CB1.Text(), u"SXF-256");
  EXPECT_EQ(FrameOfRow(controls, 10).CB2.Text(), u"SXF-32");
  EXPECT_EQ(FrameOfRow(controls, 10).CB3.Text(), u"30000");

  TLineTable back;
  StorePreset(controls, back);
  EXPECT_EQ(back.Comment, preset.Comment);
  for (size_t row = 1; row <= 10; ++row) {
    const TLineRow& a = preset.pa[row];
    const TLineRow& b = back.pa[row];
    EXPECT_EQ(std::tie(a.DrawF, a.Dist, a.ZusunF, a.ColNo, a.LtpNo, a.WidNo),
              std::tie(b.DrawF, b.Dist, b.ZusunF, b.ColNo, b.LtpNo, b.WidNo))
        << "row " << row;
  }
}

TEST_F(DialogPreset, LayoutOfTheForm) {
  EXPECT_EQ(controls.Form1.Caption(), u"q729－マルチライン");
  EXPECT_EQ(controls.Form1.Bounds().width, 574);
  EXPECT_EQ(controls.Form1.Bounds().height, 406);
  EXPECT_EQ(controls.Form1.EffectiveColor(), (ui::Color{192, 220, 192}));
  EXPECT_EQ(controls.Memo1.EffectiveColor(), (ui::Color{187, 235, 244}));
  EXPECT_EQ(controls.Form1.DefaultButton(), &controls.Button1);
  EXPECT_EQ(controls.Form1.CancelButton(), &controls.Button2);
  ASSERT_EQ(controls.TabControl1.TabCount(), 20);
  EXPECT_EQ(controls.TabControl1.TabText(0), u"①");
  EXPECT_EQ(controls.TabControl1.TabText(19), u"⑳");
  EXPECT_EQ(controls.Memo1.Lines().size(), 28u);
  EXPECT_EQ(controls.Memo1.Lines()[18], u"　");
  for (int32_t row = 1; row <= 10; ++row) {
    const ui::Rect bounds = FrameOfRow(controls, row).Bounds();
    EXPECT_EQ(bounds.left, 6);
    EXPECT_EQ(bounds.top, 96 + 24 * (row - 1));
    EXPECT_EQ(FrameOfRow(controls, row).Parent(), &controls.TabControl1);
  }
}

TEST_F(DialogPreset, PictureShowsTickedRowsWhoseNumbersRead) {
  const struct {
    bool ticked;
    const char16_t* distance;
    const char16_t* width;
  } rows[] = {{true, u"75", u"-1"}, {false, u"10", u"-1"}, {true, u"1,5", u"-1"}, {true, u"-20", u"50000"},
              {true, u"－３０", u"２５"}};
  for (int32_t i = 0; i < 5; ++i) {
    TFrame2& frame = FrameOfRow(controls, i + 1);
    frame.CH1.SetChecked(rows[i].ticked);
    frame.Edit1.SetText(rows[i].distance);
    frame.CB3.SetText(rows[i].width);
  }
  FrameOfRow(controls, 5).CB1.SetItemIndex(8);
  const std::vector<TPictureRow> shown = PictureRows(controls);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Dist, 75.0);
  EXPECT_EQ(shown[1].Dist, -30.0);
  EXPECT_EQ(shown[1].ColNo, 8);
  EXPECT_EQ(shown[1].WidNo, 25);
}

}  // namespace
