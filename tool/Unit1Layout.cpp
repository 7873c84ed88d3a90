// The settings dialog's controls and layout, and the copying of one preset
// between the controls and the table.
#include <stdexcept>

#include "common/NumberText.h"
#include "tool/Unit1Dialog.h"

const char16_t kFormCaption[] = u"q729－マルチライン";
const char16_t kPictureCaption[] = u"＋は進む向きの左、－は右";

namespace {

constexpr ui::Color kFormColor{192, 220, 192};
constexpr ui::Color kHelpColor{187, 235, 244};
constexpr ui::Color kPictureColor{255, 255, 255};

// Positions and sizes at 96 DPI; the widget layer scales them to the monitor.
constexpr int32_t kClientWidth = 574;
constexpr int32_t kButtonPanelHeight = 41;
constexpr int32_t kStatusHeight = 16;
// The circled numbers in a font of their own, large enough to tell ⑬ from ⑯
// and ⑱, ten tabs a row: all twenty show without scroll arrows.
constexpr int32_t kTabFontHeight = 18;
constexpr int32_t kTabWidth = 33;
// The top of the tab control's pane, below its two rows of tabs.
constexpr int32_t kPaneTop = 56;
constexpr int32_t kFirstRowTop = kPaneTop + 40;
constexpr int32_t kRowPitch = 24;
constexpr int32_t kTabHeight = kFirstRowTop + kRowsPerPreset * kRowPitch + 4;
constexpr int32_t kPanelHeight = 8 + kTabHeight + kStatusHeight + 1;
constexpr int32_t kClientHeight = kPanelHeight + kButtonPanelHeight;
// The right-hand column: the picture of the preset, its caption, the help text.
constexpr int32_t kColumnLeft = 359;
constexpr int32_t kColumnWidth = 212;
constexpr int32_t kPictureHeight = 150;
constexpr int32_t kCaptionTop = 8 + kPictureHeight + 2;
constexpr int32_t kMemoTop = kCaptionTop + kStatusHeight + 4;

std::vector<std::u16string> TabCaptions() {
  std::vector<std::u16string> tabs;
  for (int32_t i = 0; i < kPresetCount; ++i) tabs.push_back(std::u16string(1, static_cast<char16_t>(u'①' + i)));
  return tabs;
}

std::u16string FrameName(int32_t row) { return u"Frame2" + IntToText(row); }

std::array<std::unique_ptr<TFrame2>, kRowsPerPreset> MakeFrames(ui::TabControl& tab) {
  std::array<std::unique_ptr<TFrame2>, kRowsPerPreset> frames;
  for (int32_t i = 0; i < kRowsPerPreset; ++i)
    frames[static_cast<size_t>(i)] = std::make_unique<TFrame2>(tab, FrameName(i + 1), 6, kFirstRowTop + i * kRowPitch);
  return frames;
}

ui::Control& FieldOf(TForm1Controls& controls, int32_t row, RowField field) {
  TFrame2& frame = FrameOfRow(controls, row);
  if (field == RowField::Distance) return frame.Edit1;
  return frame.CB3;
}

std::u16string FieldText(TForm1Controls& controls, int32_t row, RowField field) {
  TFrame2& frame = FrameOfRow(controls, row);
  return field == RowField::Distance ? frame.Edit1.Text() : frame.CB3.Text();
}

bool IsMarked(const ui::Control& control) { return control.OwnColor() == kMarkedFieldColor; }

void Mark(ui::Control& control, bool marked) {
  if (marked == IsMarked(control)) return;
  if (marked) {
    control.SetColor(kMarkedFieldColor);
  } else {
    control.ClearColor();
  }
}

// The status line speaks of the first marked field, row by row; empty when none is.
void ShowFirstProblem(TForm1Controls& controls) {
  for (int32_t row = 1; row <= kRowsPerPreset; ++row)
    for (RowField field : {RowField::Distance, RowField::Width})
      if (IsMarked(FieldOf(controls, row, field))) {
        controls.LabelM.SetText(ProblemMessage(CheckField(controls, row, field)));
        return;
      }
  controls.LabelM.SetText(u"");
}

// A long text is cut for the status line.
std::u16string Quoted(const std::u16string& text) {
  constexpr size_t kShown = 12;
  const std::u16string shown = text.size() > kShown ? text.substr(0, kShown - 1) + u"…" : text;
  return u"「" + shown + u"」";
}

}  // namespace

const std::vector<std::u16string>& HelpLines() {
  static const std::vector<std::u16string> lines{
      u"◆項目の最初のチェックは", u"　作図するか否かを指定",   u"　線10本まで同時作図可能",
      u"　チェックが１つもない場合", u"　作図されません",       u"◆間隔値は基準線からの",
      u"　距離で、通常実寸mm",     u"　図寸mmで入力する場合",   u"　にはその項目にチェック",
      u"　重複線にならないよう",   u"　注意して下さい",         u"◆現在のレイヤグループ",
      u"　・レイヤに作図します",   u"◆線幅に-1を指定すると",   u"　現在の線幅指示",
      u"　0～30000まで指示可能",   u"　但し外部変形では",       u"　最大5000の様子です",
      u"　",                       u"◆ブロック図形内のもの",   u"　は処理出来ませんので",
      u"　御注意下さい。",         u"　ブロック編集内で行う",   u"　場合には、本ソフトを",
      u"　Jw_cadのインストール・", u"　フォルダに配置して",     u"　実行を行う必要がある",
      u"　場合があります。"};
  return lines;
}

TForm1Controls::TForm1Controls()
    : Form1(u"Form1", kClientWidth, kClientHeight, kFormCaption),
      Panel1(Form1, u"Panel1", {0, 0, kClientWidth, kClientHeight - kButtonPanelHeight}),
      TabControl1(Panel1, u"TabControl1", {8, 8, 345, kTabHeight}, TabCaptions(), kTabWidth),
      Label1(TabControl1, u"Label1", {4, kPaneTop + 4, 58, 16}, u"コメント"),
      EditC(TabControl1, u"EditC", {64, kPaneTop, 273, 24}),
      Label2(TabControl1, u"Label2", {24, kPaneTop + 24, 170, 16}, u"間隔　図寸時ON　色"),
      Label3(TabControl1, u"Label3", {200, kPaneTop + 24, 60, 16}, u"線種"),
      Label4(TabControl1, u"Label4", {280, kPaneTop + 24, 56, 16}, u"線幅"),
      Frames(MakeFrames(TabControl1)),
      Picture(Panel1, u"Picture", {kColumnLeft, 8, kColumnWidth, kPictureHeight}),
      PictureCaption(Panel1, u"PictureCaption", {kColumnLeft, kCaptionTop, kColumnWidth, kStatusHeight},
                     kPictureCaption, ui::kCentred),
      Memo1(Panel1, u"Memo1", {kColumnLeft, kMemoTop, kColumnWidth, 8 + kTabHeight - kMemoTop}, ui::kNoTabStop),
      LabelM(Panel1, u"LabelM", {0, kClientHeight - kButtonPanelHeight - kStatusHeight, kClientWidth, kStatusHeight},
             u"", ui::kCentred),
      Panel2(Form1, u"Panel2", {0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight}),
      Button1(Panel2, u"Button1", {4, 4, 85, 35}, u"ＯＫ (&Y)", ui::kDefaultButton),
      Button2(Panel2, u"Button2", {100, 4, 130, 35}, u"キャンセル (&N)", ui::kCancelButton) {
  Form1.SetColor(kFormColor);
  Form1.SetFont({kDialogFontName, kDialogFontHeight});
  TabControl1.SetTabFont({kDialogFontName, kTabFontHeight});
  Picture.SetColor(kPictureColor);
  Panel1.SetColor(kFormColor);
  Panel2.SetColor(kFormColor);
  Memo1.SetColor(kHelpColor);
  Memo1.SetLines(HelpLines());
}

TFrame2& FrameOfRow(TForm1Controls& controls, int32_t row) {
  auto* frame = dynamic_cast<TFrame2*>(controls.Form1.FindComponent(FrameName(row)));
  if (frame == nullptr) throw std::logic_error("the dialog has no line row " + std::to_string(row));
  return *frame;
}

void StorePreset(TForm1Controls& controls, TLineTable& preset) {
  preset.Comment = controls.EditC.Text();
  for (int32_t i = 1; i <= kRowsPerPreset; ++i) {
    TFrame2& frame = FrameOfRow(controls, i);
    TLineRow& row = preset.pa[static_cast<size_t>(i)];
    row.DrawF = frame.CH1.Checked();
    if (const TypedDistance dist = ReadTypedDistance(frame.Edit1.Text()); dist.problem == TypedProblem::None)
      row.Dist = dist.value;
    row.ZusunF = frame.CH2.Checked();
    row.ColNo = frame.CB1.ItemIndex();
    row.LtpNo = frame.CB2.ItemIndex();
    if (const TypedWidth width = ReadTypedWidth(frame.CB3.Text()); width.problem == TypedProblem::None)
      row.WidNo = width.value;
  }
}

void ShowPreset(TForm1Controls& controls, const TLineTable& preset) {
  controls.EditC.SetText(preset.Comment);
  for (int32_t i = 1; i <= kRowsPerPreset; ++i) {
    TFrame2& frame = FrameOfRow(controls, i);
    const TLineRow& row = preset.pa[static_cast<size_t>(i)];
    frame.CH1.SetChecked(row.DrawF);
    frame.Edit1.SetText(FloatToText(row.Dist));
    frame.CH2.SetChecked(row.ZusunF);
    frame.CB1.SetItemIndex(row.ColNo);
    frame.CB2.SetItemIndex(row.LtpNo);
    frame.CB3.SetText(IntToText(row.WidNo));
  }
}

FieldProblem CheckField(TForm1Controls& controls, int32_t row, RowField field) {
  FieldProblem result{row, field, TypedProblem::None, FieldText(controls, row, field)};
  result.problem = field == RowField::Distance ? ReadTypedDistance(result.text).problem
                                               : ReadTypedWidth(result.text).problem;
  return result;
}

std::u16string ProblemMessage(const FieldProblem& p) {
  const bool distance = p.field == RowField::Distance;
  const std::u16string what = IntToText(p.row) + u"行目の" + (distance ? u"間隔" : u"線幅");
  const std::u16string quoted = Quoted(NormalizedNumberText(p.text));
  switch (p.problem) {
    case TypedProblem::None:
      return u"";
    case TypedProblem::Empty:
      return what + u"が空です";
    case TypedProblem::NotANumber:
      return what + quoted + u"は数値ではありません";
    case TypedProblem::CommaAsPoint:
      return distance ? what + quoted + u"の小数点は「.」で入力してください"
                      : what + quoted + u"は区切りのない整数で入力してください";
    case TypedProblem::NotWhole:
      return what + quoted + u"は整数で入力してください";
    case TypedProblem::TooLarge:
      return what + quoted + u"は大きすぎます";
    case TypedProblem::OutOfRange:
      return IntToText(p.row) + u"行目の線幅は -1（現在の線幅）または 0～30000 で入力してください";
  }
  return u"";
}

std::vector<TPictureRow> PictureRows(TForm1Controls& controls) {
  std::vector<TPictureRow> rows;
  for (int32_t i = 1; i <= kRowsPerPreset; ++i) {
    TFrame2& frame = FrameOfRow(controls, i);
    if (!frame.CH1.Checked()) continue;
    const TypedDistance dist = ReadTypedDistance(frame.Edit1.Text());
    const TypedWidth width = ReadTypedWidth(frame.CB3.Text());
    if (dist.problem != TypedProblem::None || width.problem != TypedProblem::None) continue;
    rows.push_back({dist.value, frame.CB1.ItemIndex(), frame.CB2.ItemIndex(), width.value});
  }
  return rows;
}

void CheckLeftField(TForm1Controls& controls, int32_t row, RowField field) {
  Mark(FieldOf(controls, row, field), CheckField(controls, row, field).problem != TypedProblem::None);
  ShowFirstProblem(controls);
}

bool CheckFields(TForm1Controls& controls) {
  ui::Control* first = nullptr;
  for (int32_t row = 1; row <= kRowsPerPreset; ++row)
    for (RowField field : {RowField::Distance, RowField::Width}) {
      ui::Control& control = FieldOf(controls, row, field);
      const bool bad = CheckField(controls, row, field).problem != TypedProblem::None;
      Mark(control, bad);
      if (bad && first == nullptr) first = &control;
    }
  ShowFirstProblem(controls);
  if (first != nullptr) first->Focus();
  return first == nullptr;
}

void ClearMarks(TForm1Controls& controls) {
  for (int32_t row = 1; row <= kRowsPerPreset; ++row)
    for (RowField field : {RowField::Distance, RowField::Width}) Mark(FieldOf(controls, row, field), false);
  controls.LabelM.SetText(u"");
}
