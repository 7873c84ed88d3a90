#pragma once
// The controls of the settings dialog, laid out in fixed pixels, and the
// copying of one preset between them and the preset table.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tool/LineTable.h"
#include "tool/PresetPicture.h"
#include "tool/TypedNumber.h"
#include "tool/Unit2.h"
#include "ui/Widgets.h"

struct TForm1Controls {
  TForm1Controls();

  // Declaration order is creation order, and so the order of the Tab key.
  ui::Form Form1;
  ui::Panel Panel1;
  ui::TabControl TabControl1;
  ui::Label Label1;
  ui::Edit EditC;
  ui::Label Label2;
  ui::Label Label3;
  ui::Label Label4;
  std::array<std::unique_ptr<TFrame2>, kRowsPerPreset> Frames;  // Frame21 ... Frame210
  ui::PaintBox Picture;      // the preset on show, drawn along a sample reference
  ui::Label PictureCaption;  // which side a positive distance lies on
  ui::Memo Memo1;
  ui::Label LabelM;
  ui::Panel Panel2;
  ui::Button Button1;
  ui::Button Button2;
};

// The frame of row 1 to 10, found by its component name "Frame2" + row.
TFrame2& FrameOfRow(TForm1Controls& controls, int32_t row);

// The controls into one preset. A field that holds no number the preset can
// take (see CheckFields) leaves the preset's value as it is.
void StorePreset(TForm1Controls& controls, TLineTable& preset);
// One preset into the controls.
void ShowPreset(TForm1Controls& controls, const TLineTable& preset);

// The two typed fields of a row.
enum class RowField { Distance, Width };

// A field whose text is no number the preset can take.
struct FieldProblem {
  int32_t row = 0;
  RowField field = RowField::Distance;
  TypedProblem problem = TypedProblem::None;
  std::u16string text;
};

// The background of a field that holds no number.
constexpr ui::Color kMarkedFieldColor{255, 199, 199};

// The problem of one field; problem None when it holds a number.
FieldProblem CheckField(TForm1Controls& controls, int32_t row, RowField field);
// What the status line says about it.
std::u16string ProblemMessage(const FieldProblem& problem);
// The user left a field: mark it when it holds no number (else clear its
// mark) and let the status line speak of the first marked field.
void CheckLeftField(TForm1Controls& controls, int32_t row, RowField field);
// Before the preset on show is stored: marks every field that holds no
// number, says so and focuses the first; true when there is none.
bool CheckFields(TForm1Controls& controls);
// No field marked, the status line empty (a preset was just shown).
void ClearMarks(TForm1Controls& controls);

// The rows the picture shows: the ticked ones whose distance and width read.
std::vector<TPictureRow> PictureRows(TForm1Controls& controls);

// The texts of the dialog.
extern const char16_t kFormCaption[];
extern const char16_t kPictureCaption[];
const std::vector<std::u16string>& HelpLines();  // the 28 lines of Memo1
