#pragma once
// Pixels of the monitor a window is on, for the Win32 backend's files. The
// layout is given for 96 DPI; everything on screen is scaled from it. The
// functions of newer Windows versions are looked up at run time, so that the
// program still starts where they are missing (the system DPI stands in).
#include <windows.h>

#include <cstdint>

#include "ui/Widgets.h"

namespace ui::native {

constexpr UINT kLayoutDpi = 96;

// Declares the process aware of each monitor's DPI (before its first window).
void BecomeDpiAware();
UINT WindowDpi(HWND hwnd);
// The DPI the form's controls are laid out at (its window's, when last laid out).
UINT FormDpi(const Control& control);
void SetFormDpi(Form& form, UINT dpi);
void ForgetFormDpi(HWND form);
inline int Px(int32_t length, UINT dpi) { return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kLayoutDpi)); }
// Bounds scaled edge by edge, so that controls that meet at 96 DPI meet at every DPI.
RECT ScaledBounds(const Rect& bounds, UINT dpi);
// A control's bounds in its parent at that DPI, taller by extraHeight (at 96
// DPI). Scaled where they lie on the form, so that a child that ends where its
// parent ends still does after rounding.
RECT ScaledBoundsOf(const Control& control, int32_t extraHeight, UINT dpi);
// The outer size of a window whose client area is client, at that DPI.
RECT OuterRect(RECT client, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace ui::native
