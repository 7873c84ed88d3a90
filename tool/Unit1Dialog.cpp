// The dialog run of TForm1: the settings dialog on the presets, its tab events
// and its OK and Cancel buttons. Nothing here runs in a drawing run.
#include <cstdio>
#include <initializer_list>

#include "tool/Unit1.h"
#include "tool/Unit1Dialog.h"

void TForm1::ShowDialog() {
  DestroyDialog();
  controls_ = new TForm1Controls;
  TForm1Controls& c = *controls_;
  c.Form1.MoveOnScreen(Fmx, Fmy);
  c.LabelM.SetText(u"");
  c.TabControl1.OnChanging = [this](bool& allowChange) { TabControl1Changing(allowChange); };
  c.TabControl1.OnChange = [this] { TabControl1Change(); };
  c.Button1.OnClick = [this] { Button1Click(); };
  c.Button2.OnClick = [this] { Button2Click(); };
  c.Form1.OnCloseRequest = [this] { Button2Click(); };  // the close box discards like Cancel

  c.Picture.OnPaint = [&c](ui::Canvas& canvas) { DrawPresetPicture(canvas, PictureRows(c)); };
  for (int32_t i = 1; i <= kRowsPerPreset; ++i) {
    TFrame2& frame = FrameOfRow(c, i);
    frame.DataInit();
    frame.Edit1.OnExit = [&c, i] { CheckLeftField(c, i, RowField::Distance); };
    frame.CB3.OnExit = [&c, i] { CheckLeftField(c, i, RowField::Width); };
    for (ui::Control* field : std::initializer_list<ui::Control*>{&frame.CH1, &frame.Edit1, &frame.CB1, &frame.CB2, &frame.CB3})
      field->OnChange = [&c] { c.Picture.Invalidate(); };
  }
  // From the program, so no event stores the controls' initial values anywhere.
  c.TabControl1.SetTabIndex(LinN - 1);
  LoadTabFromTable(LinN);

  if (!c.Form1.ShowModal([this] { return IsClosed(); })) {
    std::fputs("q729: the settings dialog needs the Windows build (q729.exe)\n", stderr);
    Close();
  }
  if (IsClosed()) DestroyDialog();
}

void TForm1::StoreWindowPosition() {
  if (controls_ == nullptr) return;
  Fmx = controls_->Form1.Left();
  Fmy = controls_->Form1.Top();
}

void TForm1::DestroyDialog() {
  // Windows lose the focus while they go: no field checks a dialog that is half gone.
  if (controls_ != nullptr)
    for (int32_t i = 1; i <= kRowsPerPreset; ++i) {
      FrameOfRow(*controls_, i).Edit1.OnExit = nullptr;
      FrameOfRow(*controls_, i).CB3.OnExit = nullptr;
    }
  delete controls_;
  controls_ = nullptr;
}

void TForm1::SaveTabToTable(int32_t n) {
  if (controls_ == nullptr || n < 1 || n > kPresetCount) return;
  StorePreset(*controls_, LinTbl[static_cast<size_t>(n)]);
}

void TForm1::LoadTabFromTable(int32_t n) {
  if (controls_ == nullptr || n < 1 || n > kPresetCount) return;
  ShowPreset(*controls_, LinTbl[static_cast<size_t>(n)]);
  controls_->Picture.Invalidate();
}

// A field that holds no number keeps the tab: it is marked and named in the
// status line, and stays as the user typed it.
void TForm1::TabControl1Changing(bool& AllowChange) {
  if (!CheckFields(*controls_)) {
    AllowChange = false;
    return;
  }
  SaveTabToTable(controls_->TabControl1.TabIndex() + 1);
}

// The preset reached shows at once, whole: never the rows of two presets mixed.
void TForm1::TabControl1Change() {
  const ui::RedrawSuspended still(controls_->Panel1);
  LoadTabFromTable(controls_->TabControl1.TabIndex() + 1);
  ClearMarks(*controls_);
}

// OK stores only numbers the user can see: with a field that holds none the
// dialog stays open on it.
void TForm1::Button1Click() {
  if (!CheckFields(*controls_)) return;
  LinN = controls_->TabControl1.TabIndex() + 1;
  SaveTabToTable(LinN);
  OKflag = true;
  Close();
}

void TForm1::Button2Click() {
  OKflag = false;
  Close();
}
