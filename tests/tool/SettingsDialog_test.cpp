// The dialog run of TForm1, driven through the widget layer's show hook: tab
// changes, OK, Cancel, Escape and the close box, and what reaches the preset
// file. The preset file lies beside the running executable, as in the product.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/NumberText.h"
#include "common/Platform.h"
#include "support/TestSupport.h"
#include "tool/Unit1.h"
#include "tool/Unit1Dialog.h"
#include "tool/Unit2.h"
#include "ui/Widgets.h"

using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

namespace fs = std::filesystem;

// The shown dialog's controls, found by their component names.
struct Dialog {
  ui::Form& form;
  template <class T>
  T& Get(const std::u16string& name) {
    auto* control = dynamic_cast<T*>(form.FindComponent(name));
    if (control == nullptr) throw std::runtime_error("no such control");
    return *control;
  }
  ui::TabControl& Tabs() { return Get<ui::TabControl>(u"TabControl1"); }
  ui::Edit& Comment() { return Get<ui::Edit>(u"EditC"); }
  TFrame2& Row(int32_t row) { return Get<TFrame2>(u"Frame2" + IntToText(row)); }
};

// Runs one dialog run; drive gets the shown dialog. Whatever drive does, the
// dialog is closed afterwards (close box), so that no run waits for input.
void RunDialog(TForm1& form, const std::function<void(Dialog&)>& drive) {
  ui::SetShowHook([&](ui::Form& shown) {
    Dialog dialog{shown};
    drive(dialog);
    if (!form.IsClosed()) shown.RequestClose();
  });
  form.FormShow();
  ui::SetShowHook(nullptr);
}

class SettingsDialog : public testing::Test {
 protected:
  SettingsDialog() : presets_(fs::path(ExecutablePath()).replace_extension(".dat")) { fs::remove(presets_); }
  ~SettingsDialog() override { fs::remove(presets_); }

  const fs::path& Presets() const { return presets_; }

  // A preset file as a previous OK left it: tab ③ active at (200, 120), a comment on ③.
  void WritePresets() {
    TForm1 writer({});
    writer.DatFile = presets_.u16string();
    writer.OpenDatFile();
    writer.Fmx = 200;
    writer.Fmy = 120;
    writer.LinN = 3;
    writer.LinTbl[3].Comment = u"既存";
    writer.LinTbl[3].pa[2] = {true, 25.0, true, 4, 5, 70};
    writer.SaveDatFile();
  }

  std::unique_ptr<TForm1> ReadBack() const {
    auto reader = std::make_unique<TForm1>(std::vector<std::u16string>{});
    reader->DatFile = presets_.u16string();
    reader->OpenDatFile();
    return reader;
  }

 private:
  fs::path presets_;
};

TEST_F(SettingsDialog, FirstStartShowsTabOneWithDefaultRowsAndFullLists) {
  TForm1 form({});
  bool shown = false;
  RunDialog(form, [&](Dialog& d) {
    shown = true;
    EXPECT_EQ(d.Tabs().TabIndex(), 0);
    EXPECT_EQ(d.form.Left(), 50);
    EXPECT_EQ(d.form.Top(), 50);
    EXPECT_EQ(d.Get<ui::Label>(u"LabelM").Text(), u"");
    EXPECT_EQ(d.Comment().Text(), u"");
    for (int32_t row = 1; row <= 10; ++row) {
      TFrame2& f = d.Row(row);
      EXPECT_FALSE(f.CH1.Checked());
      EXPECT_EQ(f.Edit1.Text(), u"0");
      EXPECT_EQ(f.CB1.ItemCount(), 266);
      EXPECT_EQ(f.CB1.Item(265), u"SXF-256");
      EXPECT_EQ(f.CB2.Item(50), u"SXF-32");
      EXPECT_EQ(f.CB3.ItemCount(), 26);
      EXPECT_EQ(f.CB3.Text(), u"-1");
    }
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(form.IsClosed());
  EXPECT_FALSE(fs::exists(Presets()));  // closed with the close box: nothing written
}

TEST_F(SettingsDialog, TabChangeStoresTheTabLeftAndShowsTheTabReached) {
  TForm1 form({});
  RunDialog(form, [&](Dialog& d) {
    d.Comment().SetText(u"外壁");
    d.Row(1).CH1.SetChecked(true);
    d.Row(1).Edit1.SetText(u"12.5");
    d.Row(1).CB1.SetItemIndex(3);
    d.Row(2).CB3.SetText(u"30000");
    d.Row(3).Edit1.SetText(u"１２ ");  // pasted from Japanese text, with a space

    d.Tabs().SelectTab(1);  // to ②
    EXPECT_EQ(form.LinTbl[1].Comment, u"外壁");
    EXPECT_TRUE(form.LinTbl[1].pa[1].DrawF);
    EXPECT_EQ(form.LinTbl[1].pa[1].Dist, 12.5);
    EXPECT_EQ(form.LinTbl[1].pa[1].ColNo, 3);
    EXPECT_EQ(form.LinTbl[1].pa[2].WidNo, 30000);
    EXPECT_EQ(form.LinTbl[1].pa[3].Dist, 12.0);
    EXPECT_EQ(d.Comment().Text(), u"");  // ② is still empty
    EXPECT_FALSE(d.Row(1).CH1.Checked());
    EXPECT_EQ(d.Row(1).CB1.ItemIndex(), 0);
    d.Row(4).CH2.SetChecked(true);

    d.Tabs().SelectTab(0);  // back to ①: the edits are there again
    EXPECT_TRUE(form.LinTbl[2].pa[4].ZusunF);
    EXPECT_EQ(d.Comment().Text(), u"外壁");
    EXPECT_TRUE(d.Row(1).CH1.Checked());
    EXPECT_EQ(d.Row(1).Edit1.Text(), u"12.5");
    EXPECT_EQ(d.Row(1).CB1.Text(), u"線色3");
    EXPECT_EQ(d.Row(2).CB3.Text(), u"30000");
    EXPECT_EQ(d.Row(3).Edit1.Text(), u"12");
    EXPECT_FALSE(d.Row(4).CH2.Checked());
  });
}

TEST_F(SettingsDialog, OkWritesEveryTabTheActivePresetAndThePosition) {
  WritePresets();
  {
    TForm1 form({});
    RunDialog(form, [&](Dialog& d) {
      EXPECT_EQ(d.Tabs().TabIndex(), 2);  // opens on the active preset ③
      EXPECT_EQ(d.form.Left(), 200);
      EXPECT_EQ(d.Comment().Text(), u"既存");
      EXPECT_EQ(d.Row(2).CB3.Text(), u"70");
      d.Row(2).CB3.SetText(u"0");
      d.Tabs().SelectTab(4);  // ⑤
      d.Comment().SetText(u"五");
      d.Row(10).CH1.SetChecked(true);
      d.Row(10).Edit1.SetText(u"-3.75");
      d.Row(10).CB2.SetItemIndex(50);
      d.Row(10).CB3.SetText(u"-1");
      d.form.MoveTo(-200, 300);  // moved partly off the screen by the user
      d.form.PressEnter();
    });
    EXPECT_TRUE(form.OKflag);
  }
  const auto reader = ReadBack();
  const TForm1& saved = *reader;
  EXPECT_EQ(saved.Fmx, -200);
  EXPECT_EQ(saved.Fmy, 300);
  EXPECT_EQ(saved.LinN, 5);
  EXPECT_EQ(saved.LinTbl[3].Comment, u"既存");
  EXPECT_EQ(saved.LinTbl[3].pa[2].WidNo, 0);
  EXPECT_EQ(saved.LinTbl[5].Comment, u"五");
  EXPECT_TRUE(saved.LinTbl[5].pa[10].DrawF);
  EXPECT_EQ(saved.LinTbl[5].pa[10].Dist, -3.75);
  EXPECT_EQ(saved.LinTbl[5].pa[10].LtpNo, 50);
  EXPECT_EQ(saved.LinTbl[5].pa[10].WidNo, -1);

  // The next start opens on ⑤, at the stored position: its title bar shows.
  TForm1 next({});
  RunDialog(next, [&](Dialog& d) {
    EXPECT_EQ(d.Tabs().TabIndex(), 4);
    EXPECT_EQ(d.form.Left(), -200);
    EXPECT_EQ(d.form.Top(), 300);
    EXPECT_EQ(d.Row(10).Edit1.Text(), u"-3.75");
  });
}

TEST_F(SettingsDialog, KeyboardTabSwitchWrapsAndStoresLikeAClick) {
  TForm1 form({});
  RunDialog(form, [&](Dialog& d) {
    ASSERT_EQ(d.form.KeyboardTabs(), &d.Tabs());
    d.Comment().SetText(u"一");
    d.Row(1).Edit1.SetText(u"7");
    d.form.KeyboardTabs()->SelectNeighbour(-1);  // Ctrl+Shift+Tab on ①: to ⑳
    EXPECT_EQ(d.Tabs().TabIndex(), 19);
    EXPECT_EQ(form.LinTbl[1].Comment, u"一");
    EXPECT_EQ(form.LinTbl[1].pa[1].Dist, 7.0);
    EXPECT_EQ(d.Comment().Text(), u"");
    d.Comment().SetText(u"二十");
    d.form.KeyboardTabs()->SelectNeighbour(1);  // Ctrl+Tab on ⑳: back to ①
    EXPECT_EQ(d.Tabs().TabIndex(), 0);
    EXPECT_EQ(form.LinTbl[20].Comment, u"二十");
    EXPECT_EQ(d.Comment().Text(), u"一");
    EXPECT_EQ(d.Row(1).Edit1.Text(), u"7");
  });
}

TEST_F(SettingsDialog, FieldWithoutANumberIsMarkedNamedAndNeverStored) {
  WritePresets();
  const std::string before = ReadBytes(Presets());
  TForm1 form({});
  RunDialog(form, [&](Dialog& d) {
    ui::Label& status = d.Get<ui::Label>(u"LabelM");
    d.Row(2).Edit1.SetText(u"1,5");
    d.Row(2).Edit1.Exit();
    EXPECT_EQ(d.Row(2).Edit1.OwnColor(), kMarkedFieldColor);
    EXPECT_EQ(status.Text(), u"2行目の間隔「1,5」の小数点は「.」で入力してください");
    d.Row(4).CB3.SetText(u"abc");
    d.Row(4).CB3.Exit();
    EXPECT_EQ(d.Row(4).CB3.OwnColor(), kMarkedFieldColor);
    EXPECT_EQ(status.Text(), u"2行目の間隔「1,5」の小数点は「.」で入力してください");  // the first one
    d.Row(2).Edit1.SetText(u"1.5");
    d.Row(2).Edit1.Exit();
    EXPECT_FALSE(d.Row(2).Edit1.OwnColor().has_value());
    EXPECT_EQ(status.Text(), u"4行目の線幅「abc」は数値ではありません");

    // Neither a tab change nor OK takes the text as 0: both keep the dialog on it.
    d.Row(6).Edit1.SetText(u"");
    d.Tabs().SelectTab(0);
    d.form.KeyboardTabs()->SelectNeighbour(1);
    EXPECT_EQ(d.Tabs().TabIndex(), 2);
    EXPECT_EQ(form.LinTbl[3].pa[2].Dist, 25.0);
    EXPECT_EQ(d.Row(6).Edit1.OwnColor(), kMarkedFieldColor);
    d.form.PressEnter();
    EXPECT_FALSE(form.IsClosed());
    EXPECT_EQ(ReadBytes(Presets()), before);
    EXPECT_EQ(status.Text(), u"4行目の線幅「abc」は数値ではありません");

    // A width out of range is named as well, and never stored as -1 unnoticed.
    for (const char16_t* width : {u"50000", u"30001", u"-75"}) {
      d.Row(4).CB3.SetText(width);
      d.Row(4).CB3.Exit();
      EXPECT_EQ(d.Row(4).CB3.OwnColor(), kMarkedFieldColor);
      EXPECT_EQ(status.Text(), u"4行目の線幅は -1（現在の線幅）または 0～30000 で入力してください");
    }
    d.form.PressEnter();
    EXPECT_FALSE(form.IsClosed());

    d.Row(4).CB3.SetText(u" ２５ ");
    d.Row(6).Edit1.SetText(u"－０．５");
    d.form.PressEnter();
    EXPECT_TRUE(form.IsClosed());
    EXPECT_EQ(status.Text(), u"");
  });
  const auto saved = ReadBack();
  EXPECT_EQ(saved->LinTbl[3].pa[2].Dist, 1.5);
  EXPECT_EQ(saved->LinTbl[3].pa[4].WidNo, 25);
  EXPECT_EQ(saved->LinTbl[3].pa[6].Dist, -0.5);
}

TEST_F(SettingsDialog, CancelEscapeAndCloseBoxWriteNothing) {
  const std::pair<const char*, std::function<void(Dialog&)>> ways[] = {
      {"Cancel", [](Dialog& d) { d.Get<ui::Button>(u"Button2").Click(); }},
      {"Escape", [](Dialog& d) { d.form.PressEscape(); }},
      {"close box", [](Dialog& d) { d.form.RequestClose(); }},
  };
  WritePresets();
  const std::string before = ReadBytes(Presets());
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    TForm1 form({});
    RunDialog(form, [&](Dialog& d) {
      d.Comment().SetText(u"changed");
      d.Tabs().SelectTab(0);
      d.Row(1).CH1.SetChecked(true);
      d.form.MoveTo(10, 10);
      close(d);
    });
    EXPECT_TRUE(form.IsClosed());
    EXPECT_FALSE(form.OKflag);
    EXPECT_EQ(ReadBytes(Presets()), before);
  }
}

}  // namespace
