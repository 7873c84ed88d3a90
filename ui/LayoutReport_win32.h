#pragma once
// The layout of a shown form as the screen has it, for tests of the product
// itself: with Q729_LAYOUT_REPORT naming a file in the environment, a form
// writes that file once it shows (UTF-8 lines: "dpi N", "form W H", "control
// NAME x y w h in x y w h" in client pixels with the room it must lie in,
// "text OWNER WxH in WxH TEXT", then "problem ..." for each fault that
// LayoutProblems finds, and "end"). Without the variable nothing happens.
#include "ui/LayoutCheck.h"
#include "ui/Widgets.h"

namespace ui::native {

Layout MeasureLayout(Form& form);
void ReportLayoutIfAsked(Form& form);

}  // namespace ui::native
