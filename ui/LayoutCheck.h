#pragma once
// Whether a form's layout shows everything it holds: no control covers a
// sibling or leaves the room its parent gives it, and no text needs more room
// than it has. The Win32 backend measures a shown form into a Layout (see
// LayoutReport_win32.h); the checks themselves know nothing of windows.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Widgets.h"

namespace ui {

struct PlacedControl {
  std::u16string name;
  int32_t parent = -1;  // index of the control it lies on; -1 for the form itself
  Rect bounds;          // in the form's client coordinates
  Rect room;            // where it must lie, in the same coordinates
};

struct PlacedText {
  std::u16string owner;  // the control that shows it
  std::u16string text;
  int32_t width = 0;  // what the text needs
  int32_t height = 0;
  int32_t roomWidth = 0;  // what the control gives it
  int32_t roomHeight = 0;
};

struct Layout {
  std::vector<PlacedControl> controls;
  std::vector<PlacedText> texts;
};

// One line per fault, empty when the layout shows everything.
std::vector<std::u16string> LayoutProblems(const Layout& layout);

}  // namespace ui
