// The Win32 backend's drawing: a form that moves to a monitor of another DPI
// (WM_DPICHANGED) lays out its controls and fonts again, scaled from the
// 96-DPI layout; drawing suspended while controls are loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/Widgets.h"

namespace {

bool HasDisplay() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

RECT InClient(HWND form, HWND child) {
  RECT area;
  GetWindowRect(child, &area);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&area), 2);
  return area;
}

TEST(WidgetsOnScreen, FormOnAMonitorOfTwiceTheDpiIsTwiceAsLarge) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  ui::Form form(u"Form1", 200, 100, u"t");
  ui::Panel panel(form, u"Panel1", {10, 10, 100, 50});
  ui::Label label(panel, u"Label1", {5, 5, 40, 16}, u"text");
  auto* hwnd = static_cast<HWND>(form.Handle());
  ASSERT_NE(hwnd, nullptr);
  RECT client;
  GetClientRect(hwnd, &client);
  const int before = client.right;  // 200 at the DPI the form started on
  ASSERT_GT(before, 0);
  const UINT dpi = static_cast<UINT>(MulDiv(96, 2 * before, 200));

  RECT suggested{40, 30, 40 + 2 * before, 30 + before};
  SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, MulDiv(200, static_cast<int>(dpi), 96));
  EXPECT_EQ(client.bottom, MulDiv(100, static_cast<int>(dpi), 96));
  const RECT shown = InClient(hwnd, static_cast<HWND>(label.Handle()));
  EXPECT_EQ(shown.left, MulDiv(15, static_cast<int>(dpi), 96));
  EXPECT_EQ(shown.right - shown.left, MulDiv(40, static_cast<int>(dpi), 96));
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(static_cast<HWND>(label.Handle()), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -MulDiv(13, static_cast<int>(dpi), 96));
  RECT window;
  GetWindowRect(hwnd, &window);
  EXPECT_EQ(window.left, 40);  // where the system suggested
  EXPECT_EQ(window.top, 30);
}

TEST(WidgetsOnScreen, SuspendedRedrawHidesNothingAndDrawsOnceAtTheEnd) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  ui::Form form(u"Form1", 200, 100, u"t");
  ui::Panel panel(form, u"Panel1", {0, 0, 200, 100});
  ui::Label label(panel, u"Label1", {5, 5, 40, 16}, u"old");
  auto* shown = static_cast<HWND>(label.Handle());
  {
    const ui::RedrawSuspended hidden(panel);  // a form not on screen has nothing to keep still
    EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(panel.Handle())) == FALSE);
  }
  ShowWindow(static_cast<HWND>(form.Handle()), SW_SHOWNA);
  ASSERT_TRUE(IsWindowVisible(shown));
  {
    const ui::RedrawSuspended still(panel);
    EXPECT_FALSE(IsWindowVisible(shown));  // nothing of the panel is drawn meanwhile
    label.SetText(u"new");
  }
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_EQ(label.Text(), u"new");
  ShowWindow(static_cast<HWND>(form.Handle()), SW_HIDE);
}

}  // namespace
