#pragma once
// The backend of the widget layer: Native_win32.cpp makes every control a
// native window; Native_posix.cpp has no windows at all. The widget classes
// call these functions only for controls that have a native window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Widgets.h"

namespace ui::native {

// Creates the control's window (under its parent's) and attaches it; leaves the
// control without a window when the backend has none.
void Create(Control& control);
void Destroy(Control& control);
// Applies a changed font to the control and the children that inherit it.
void Restyle(Control& control);
// Repaints the control and its children (after a change of colour).
void Repaint(Control& control);
// Stops (false) or resumes (true) the drawing of the control and its
// children; resuming draws them at once. Answers whether it changed anything.
bool SetRedraw(Control& control, bool redraw);
// Marks a paint box for drawing.
void Invalidate(Control& control);

std::u16string GetText(const Control& control);
void SetText(Control& control, const std::u16string& text);
bool GetChecked(const Control& control);
void SetChecked(Control& control, bool checked);
// Selected item of a combo box or selected tab of a tab control.
int32_t GetIndex(const Control& control);
void SetIndex(Control& control, int32_t index);
void AddItem(Control& control, const std::u16string& item);
void ClearItems(Control& control);
void Focus(Control& control);
// Puts the control above its siblings (painting order only; the Tab key's
// order is the widget layer's).
void BringToFront(Control& control);

void Move(Form& form, int32_t left, int32_t top);
void GetPosition(const Form& form, int32_t& left, int32_t& top);
// The window's outer bounds and its title bar, in screen coordinates.
bool GetFrame(const Form& form, Rect& window, Rect& titleBar);
// The work area of every monitor (the screen less task bars); none headless.
std::vector<Rect> WorkAreas();
bool ShowModal(Form& form, const std::function<bool()>& finished);
void Hide(Form& form);

}  // namespace ui::native
