#pragma once
// TFrame2: one line row of the settings dialog, a strip of 335 x 24 pixels (at 96 DPI) with
// the draw flag, the distance, the paper-size flag and the colour, line-type and
// width lists of one TLineRow.
#include <string>
#include <vector>

#include "ui/Widgets.h"

// The dialog's font, the form's and every row's.
inline constexpr char16_t kDialogFontName[] = u"Tahoma";
inline constexpr int32_t kDialogFontHeight = 13;

class TFrame2 : public ui::Frame {
 public:
  static constexpr int32_t kWidth = 335;
  static constexpr int32_t kHeight = 24;

  TFrame2(ui::Container& parent, std::u16string name, int32_t left, int32_t top);

  ui::CheckBox CH1;  // draw this row
  ui::Edit Edit1;    // the distance, as text
  ui::CheckBox CH2;  // the distance is a paper-size length
  ui::ComboBox CB1;  // colour: the item index is the tool's colour number
  ui::ComboBox CB2;  // line type: the item index is the tool's line-type number
  ui::ComboBox CB3;  // width: the text counts, items are suggestions

  // Resets the row and fills the three lists.
  void DataInit();
};

// The items of the three lists, in index order.
const std::vector<std::u16string>& ColorItems();     // 266 items
const std::vector<std::u16string>& LineTypeItems();  // 51 items
const std::vector<std::u16string>& WidthItems();     // 26 items
