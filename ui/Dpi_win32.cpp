/*
 * Finds the DPI of windows and scales the 96-DPI layout to it. A form's layout DPI is kept as a
 * property on its window: SetFormDpi stores it, FormDpi reads it for any control on the form, and
 * ForgetFormDpi removes it. Functions that older Windows versions lack are looked up in user32 at
 * run time, each with a fallback.
 */
#include "ui/Dpi_win32.h"

namespace ui::native {

namespace {

constexpr wchar_t kDpiProperty[] = L"q729.Dpi";

// Gives null when user32 has no such function, so callers test the pointer before the call.
// Function must match the real signature and calling convention, as the cast checks nothing.
template <class Function>
Function User32Function(const char* name) {
  // Through a plain function pointer: FARPROC's own type differs from every real one.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kLayoutDpi;
}

}  // namespace

void BecomeDpiAware() {
  static bool done = false;
  if (done) return;
  done = true;
  // The manifest declares the same; a copy of the program without it still scales itself.
  using SetContext = BOOL(WINAPI*)(HANDLE);
  // The value Windows defines for per-monitor awareness, version 2; it is a marker and not a
  // handle to close. If the call is missing or refused, the process becomes aware of the system
  // DPI only.
  const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  if (auto set = User32Function<SetContext>("SetProcessDpiAwarenessContext"); set != nullptr && set(perMonitorV2)) return;
  SetProcessDPIAware();
}

UINT WindowDpi(HWND hwnd) {
  using GetForWindow = UINT(WINAPI*)(HWND);
  static const auto get = User32Function<GetForWindow>("GetDpiForWindow");
  if (get != nullptr && hwnd != nullptr)
    if (const UINT dpi = get(hwnd); dpi != 0) return dpi;
  return SystemDpi();
}

UINT FormDpi(const Control& control) {
  const Control* top = &control;
  while (top->Parent() != nullptr) top = top->Parent();
  // The number itself is stored in the handle's place, so nothing has to be freed. A form without
  // the property reads as 0 and counts as 96.
  const auto stored = reinterpret_cast<UINT_PTR>(GetPropW(static_cast<HWND>(top->Handle()), kDpiProperty));
  return stored != 0 ? static_cast<UINT>(stored) : kLayoutDpi;
}

void SetFormDpi(Form& form, UINT dpi) {
  SetPropW(static_cast<HWND>(form.Handle()), kDpiProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

void ForgetFormDpi(HWND form) { RemovePropW(form, kDpiProperty); }

// At 120 DPI, neighbours 0 to 5 and 5 to 10 become 0 to 6 and 6 to 13; scaling the widths alone
// would give 6 twice.
RECT ScaledBounds(const Rect& r, UINT dpi) {
  return {Px(r.left, dpi), Px(r.top, dpi), Px(r.left + r.width, dpi), Px(r.top + r.height, dpi)};
}

RECT ScaledBoundsOf(const Control& c, int32_t extraHeight, UINT dpi) {
  int32_t x = 0, y = 0;  // the parent's origin on the form
  // Stops before the form, whose own bounds are no offset inside its client area.
  for (const Control* p = c.Parent(); p != nullptr && p->GetKind() != Kind::Form; p = p->Parent()) {
    x += p->Bounds().left;
    y += p->Bounds().top;
  }
  const Rect& r = c.Bounds();
  RECT scaled = ScaledBounds({x + r.left, y + r.top, r.width, r.height + extraHeight}, dpi);
  // Back to the parent's coordinates: at 120 DPI, a child at 5 in a parent at 5 gets 13 - 6 = 7,
  // not the 6 that scaling its own 5 would give.
  OffsetRect(&scaled, -Px(x, dpi), -Px(y, dpi));
  return scaled;
}

RECT OuterRect(RECT client, DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = User32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  // Without the DPI version, or when it fails, the borders are those of the system DPI. FALSE
  // means the window has no menu.
  if (adjust == nullptr || !adjust(&client, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&client, style, FALSE, exStyle);
  return client;
}

}  // namespace ui::native
