// The Win32 backend: every control is a native window. The form and the panels
// are windows of our own classes; they route the notifications of their
// children (clicks, tab changes, colours) back to the widget objects. The
// modal loop gives Tab, Shift+Tab and the preset-switching keys to the form's
// own order first (HandleFormKey) and everything else to IsDialogMessage, so
// that Enter, Escape and the Alt accelerators behave as in any dialog box.
#include <windows.h>
#include <commctrl.h>
#include <imm.h>
#include <uxtheme.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/Canvas.h"
#include "ui/Dpi_win32.h"
#include "ui/LayoutReport_win32.h"
#include "ui/Native.h"

namespace ui::native {

namespace {

constexpr wchar_t kFormClass[] = L"q729.Form";
constexpr wchar_t kPanelClass[] = L"q729.Panel";
constexpr wchar_t kPaintBoxClass[] = L"q729.PaintBox";
constexpr UINT_PTR kTabSubclassId = 1;
constexpr UINT_PTR kCheckBoxSubclassId = 2;
constexpr wchar_t kFocusProperty[] = L"q729.Focus";
constexpr int kFirstControlId = 100;
// Pixels a list's field adds to the height of its font's text.
constexpr int kFieldPadding = 2;

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
HWND Hwnd(const Control& c) { return static_cast<HWND>(c.Handle()); }
Control* FromHwnd(HWND hwnd) {
  return hwnd != nullptr ? reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}
COLORREF Ref(Color c) { return RGB(c.r, c.g, c.b); }

template <class Visit>
void ForEachControl(Control& c, const Visit& visit) {
  visit(c);
  if (auto* container = dynamic_cast<Container*>(&c))
    for (Control* child : container->Children()) ForEachControl(*child, visit);
}

// GDI objects live as long as the process: a dialog run uses a handful.
HBRUSH BrushFor(Color color) {
  static std::map<COLORREF, HBRUSH> brushes;
  auto& brush = brushes[Ref(color)];
  if (brush == nullptr) brush = CreateSolidBrush(Ref(color));
  return brush;
}

HFONT CreateFontOf(const Font& font, UINT dpi) {
  return CreateFontW(-Px(font.height, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(font.name));
}

// A font asked for, and the font used in its place when it cannot show the
// form's texts (see ResolveFonts).
std::map<std::pair<std::u16string, int32_t>, Font>& Substitutes() {
  static std::map<std::pair<std::u16string, int32_t>, Font> substitutes;
  return substitutes;
}

HFONT FontFor(const Font& asked, UINT dpi) {
  static std::map<std::pair<std::u16string, int32_t>, HFONT> fonts;
  const auto substitute = Substitutes().find({asked.name, asked.height});
  const Font& font = substitute != Substitutes().end() ? substitute->second : asked;
  auto& handle = fonts[{font.name, Px(font.height, dpi)}];
  if (handle == nullptr) handle = CreateFontOf(font, dpi);
  return handle;
}

// The font a control shows its own text in: a tab control's tabs have theirs.
Font ShownFont(const Control& c) {
  return c.GetKind() == Kind::TabControl ? static_cast<const TabControl&>(c).TabFont() : c.EffectiveFont();
}

// The background of a static child (label, check box, read-only text): its own
// colour when it has one (the memo), else its container's. On the tab control
// the themed pane shows through, as the tab draws it.
LRESULT ChildColor(HDC dc, HWND child) {
  Control* control = FromHwnd(child);
  if (control == nullptr) return 0;
  if (control->OwnColor()) {
    SetBkColor(dc, Ref(*control->OwnColor()));
    return reinterpret_cast<LRESULT>(BrushFor(*control->OwnColor()));
  }
  Control* parent = control->Parent();
  if (parent != nullptr && parent->GetKind() == Kind::TabControl) {
    DrawThemeParentBackground(child, dc, nullptr);
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  const Color color = control->EffectiveColor();
  SetBkColor(dc, Ref(color));
  return reinterpret_cast<LRESULT>(BrushFor(color));
}

// The background of an edit box, or of a combo box's field (the combo box passes
// its field's message on): the control's own colour, when it has one; else the
// system's (0: the default handling).
LRESULT FieldColor(HDC dc, HWND field) {
  Control* control = FromHwnd(field);
  if (control == nullptr) control = FromHwnd(GetParent(field));
  if (control == nullptr || !control->OwnColor() ||
      (control->GetKind() != Kind::Edit && control->GetKind() != Kind::ComboBox))
    return 0;
  SetBkColor(dc, Ref(*control->OwnColor()));
  return reinterpret_cast<LRESULT>(BrushFor(*control->OwnColor()));
}

bool IsOwnerDrawn(const Control& c) { return (GetWindowLongW(Hwnd(c), GWL_STYLE) & CBS_OWNERDRAWFIXED) != 0; }

// An item of a list with kFitItems, as the list draws it, but with the
// characters closer together when the text is wider than the room it has.
void DrawFittedItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID != static_cast<UINT>(-1)) {
    const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
    if (length > 0) {
      std::wstring text(static_cast<size_t>(length) + 1, L'\0');
      text.resize(static_cast<size_t>(SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID,
                                                   reinterpret_cast<LPARAM>(text.data()))));
      HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
      RECT area = item.rcItem;
      area.left += 2;
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      const LONG room = area.right - area.left - 2;  // a pixel clear of the arrow
      const int gaps = static_cast<int>(text.size()) - 1;
      // At most 2 pixels closer per character: still legible; beyond that it is cut.
      const int closer = size.cx > room && gaps > 0 ? std::min<int>(2, (size.cx - room + gaps - 1) / gaps) : 0;
      SetTextCharacterExtra(dc, -closer);
      SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      SetBkMode(dc, TRANSPARENT);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
      SetTextCharacterExtra(dc, 0);
      SelectObject(dc, oldFont);
    }
  }
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &item.rcItem);
}

// Messages that every container (form, panel, tab control) handles alike.
bool HandleContainerMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      Form* form = nullptr;
      if (Control* self = FromHwnd(hwnd)) form = &self->OwnerForm();
      const int id = LOWORD(wp);
      // IsDialogMessage sends Enter and Escape to the form as IDOK / IDCANCEL.
      if (form != nullptr && lp == 0 && id == IDOK) {
        form->PressEnter();
      } else if (form != nullptr && lp == 0 && id == IDCANCEL) {
        form->PressEscape();
      } else if (Control* child = FromHwnd(reinterpret_cast<HWND>(lp));
                 child != nullptr && child->GetKind() == Kind::Button && HIWORD(wp) == BN_CLICKED) {
        static_cast<Button*>(child)->Click();
      } else if (child != nullptr && ((child->GetKind() == Kind::CheckBox && HIWORD(wp) == BN_CLICKED) ||
                                      (child->GetKind() == Kind::Edit && HIWORD(wp) == EN_CHANGE) ||
                                      (child->GetKind() == Kind::ComboBox &&
                                       (HIWORD(wp) == CBN_SELCHANGE || HIWORD(wp) == CBN_EDITCHANGE)))) {
        child->Changed();
      } else if (child != nullptr && ((child->GetKind() == Kind::Edit && HIWORD(wp) == EN_KILLFOCUS) ||
                                      (child->GetKind() == Kind::ComboBox && HIWORD(wp) == CBN_KILLFOCUS))) {
        child->Exit();
      } else {
        return false;
      }
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      Control* child = FromHwnd(header->hwndFrom);
      if (child == nullptr || child->GetKind() != Kind::TabControl) return false;
      auto& tab = static_cast<TabControl&>(*child);
      if (header->code == TCN_SELCHANGING) {
        bool allow = true;
        if (tab.OnChanging) tab.OnChanging(allow);
        result = allow ? FALSE : TRUE;
        return true;
      }
      if (header->code == TCN_SELCHANGE) {
        if (tab.OnChange) tab.OnChange();
        result = 0;
        return true;
      }
      return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      result = ChildColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
      return result != 0;
    case WM_MEASUREITEM: {
      // The heights are set with the font (ApplyFont); this only answers.
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (measure->CtlType != ODT_COMBOBOX) return false;
      const Control* self = FromHwnd(hwnd);
      measure->itemHeight = static_cast<UINT>(Px(16, self != nullptr ? FormDpi(*self) : kLayoutDpi));
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item->CtlType != ODT_COMBOBOX) return false;
      DrawFittedItem(*item);
      result = TRUE;
      return true;
    }
    case WM_CTLCOLOREDIT:
      result = FieldColor(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
      return result != 0;
    default:
      return false;
  }
}

// Lays the form out again at a new DPI (the window moved to another monitor).
void Relayout(Form& form, UINT dpi, const RECT* suggested);

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (HandleContainerMessage(hwnd, msg, wp, lp, result)) return result;
  Control* self = FromHwnd(hwnd);
  switch (msg) {
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
      if (self == nullptr) break;
      {
        RECT area;
        GetClientRect(hwnd, &area);
        FillRect(reinterpret_cast<HDC>(wp), &area, BrushFor(self->EffectiveColor()));
      }
      return msg == WM_ERASEBKGND ? 1 : 0;
    case WM_CLOSE:
      if (self != nullptr && self->GetKind() == Kind::Form) {
        static_cast<Form*>(self)->RequestClose();
        return 0;  // the form decides; closing never destroys the window here
      }
      break;
    case WM_ACTIVATE:
      // As a dialog box does: the control that had the focus when the user
      // switched away has it again on return (not the form itself).
      if (self != nullptr && self->GetKind() == Kind::Form) {
        if (LOWORD(wp) == WA_INACTIVE) {
          HWND focus = GetFocus();
          SetPropW(hwnd, kFocusProperty, IsChild(hwnd, focus) ? focus : nullptr);
        } else if (HWND focus = static_cast<HWND>(GetPropW(hwnd, kFocusProperty)); focus != nullptr && IsChild(hwnd, focus)) {
          SetFocus(focus);
          return 0;
        }
      }
      break;
    case WM_DPICHANGED:
      if (self != nullptr && self->GetKind() == Kind::Form) {
        Relayout(static_cast<Form&>(*self), HIWORD(wp), reinterpret_cast<const RECT*>(lp));
        return 0;
      }
      break;
    case WM_DESTROY:
      RemovePropW(hwnd, kFocusProperty);
      if (self != nullptr && self->GetKind() == Kind::Form) ForgetFormDpi(hwnd);
      break;
    case DM_GETDEFID:
      if (self != nullptr && self->GetKind() == Kind::Form && static_cast<Form*>(self)->DefaultButton() != nullptr)
        return MAKELRESULT(IDOK, DC_HASDEFID);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK TabProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  LRESULT result = 0;
  if (HandleContainerMessage(hwnd, msg, wp, lp, result)) return result;
  return DefSubclassProc(hwnd, msg, wp, lp);
}

// A check box without a caption has nowhere to draw the system's focus mark:
// a focused one gets a frame of the selection colour around its box.
void DrawCheckBoxFocus(HWND hwnd) {
  if (GetFocus() != hwnd) return;
  RECT area;
  GetClientRect(hwnd, &area);
  HDC dc = GetDC(hwnd);
  const int thickness = std::max(1, Px(1, WindowDpi(hwnd)));
  HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
  for (int i = 0; i < thickness; ++i) {
    FrameRect(dc, &area, brush);
    InflateRect(&area, -1, -1);
  }
  ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK CheckBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
  const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_LBUTTONUP:
    case WM_KEYUP:
    case WM_UPDATEUISTATE:
      DrawCheckBoxFocus(hwnd);
      break;
    default:
      break;
  }
  return result;
}

LONG Rounded(double v) { return static_cast<LONG>(v < 0 ? v - 0.5 : v + 0.5); }

// GDI drawing of a paint box's picture, scaled from 96 DPI.
class GdiCanvas : public Canvas {
 public:
  GdiCanvas(HDC dc, UINT dpi, double width, double height) : dc_(dc), dpi_(dpi), width_(width), height_(height) {}
  double Width() const override { return width_; }
  double Height() const override { return height_; }

  void Polyline(const std::vector<PointF>& points, const Pen& pen) override {
    if (points.size() < 2) return;
    LOGBRUSH brush{BS_SOLID, Ref(pen.color), 0};
    std::vector<DWORD> styles;
    for (double dash : pen.dashes) styles.push_back(static_cast<DWORD>(std::max(1L, Rounded(dash * dpi_ / kLayoutDpi))));
    const DWORD width = static_cast<DWORD>(std::max(1L, Rounded(pen.width * dpi_ / kLayoutDpi)));
    const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | (styles.empty() ? PS_SOLID : PS_USERSTYLE);
    HPEN gdiPen = ExtCreatePen(style, width, &brush, static_cast<DWORD>(styles.size()), styles.empty() ? nullptr : styles.data());
    HGDIOBJ old = SelectObject(dc_, gdiPen);
    const std::vector<POINT> device = Device(points);
    ::Polyline(dc_, device.data(), static_cast<int>(device.size()));
    SelectObject(dc_, old);
    DeleteObject(gdiPen);
  }

  void FillPolygon(const std::vector<PointF>& points, Color fill) override {
    if (points.size() < 3) return;
    HBRUSH brush = CreateSolidBrush(Ref(fill));
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    const std::vector<POINT> device = Device(points);
    Polygon(dc_, device.data(), static_cast<int>(device.size()));
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(brush);
  }

 private:
  std::vector<POINT> Device(const std::vector<PointF>& points) const {
    std::vector<POINT> device;
    const double scale = static_cast<double>(dpi_) / kLayoutDpi;
    for (const PointF& p : points) device.push_back({Rounded(p.x * scale), Rounded(p.y * scale)});
    return device;
  }

  HDC dc_;
  UINT dpi_;
  double width_, height_;
};

// Drawn off screen and copied whole, so that a change never shows half drawn.
void PaintPicture(HWND hwnd, PaintBox& box) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT area;
  GetClientRect(hwnd, &area);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, area.right), std::max(1L, area.bottom));
  HGDIOBJ old = SelectObject(memory, bitmap);
  FillRect(memory, &area, BrushFor(box.EffectiveColor()));
  if (box.OnPaint) {
    GdiCanvas canvas(memory, FormDpi(box), box.Bounds().width, box.Bounds().height);
    box.OnPaint(canvas);
  }
  BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(hwnd, &paint);
}

LRESULT CALLBACK PaintBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Control* self = FromHwnd(hwnd);
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT && self != nullptr && self->GetKind() == Kind::PaintBox) {
    PaintPicture(hwnd, static_cast<PaintBox&>(*self));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW form{};
  form.cbSize = sizeof(form);
  form.lpfnWndProc = ContainerProc;
  form.hInstance = instance;
  // Resource 1 is the application's icon, when the executable has one.
  form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);
  WNDCLASSEXW panel = form;
  panel.hIcon = nullptr;
  panel.hIconSm = nullptr;
  panel.lpszClassName = kPanelClass;
  RegisterClassExW(&panel);
  WNDCLASSEXW picture = panel;
  picture.lpfnWndProc = PaintBoxProc;
  picture.lpszClassName = kPaintBoxClass;
  RegisterClassExW(&picture);
}

void ApplyFont(Control& c, bool redraw) {
  const Font font = ShownFont(c);
  const UINT dpi = FormDpi(c);
  SendMessageW(Hwnd(c), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(font, dpi)), redraw);
  if (c.GetKind() == Kind::TabControl) {
    auto& tab = static_cast<TabControl&>(c);
    SendMessageW(Hwnd(c), TCM_SETITEMSIZE, 0, MAKELPARAM(Px(tab.TabWidth(), dpi), Px(font.height + 8, dpi)));
  }
  if (c.GetKind() == Kind::ComboBox && IsOwnerDrawn(c)) {
    // As high as the lists that draw themselves: the field and the items.
    HDC dc = GetDC(Hwnd(c));
    HGDIOBJ old = SelectObject(dc, FontFor(font, dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Hwnd(c), dc);
    SendMessageW(Hwnd(c), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), metrics.tmHeight + kFieldPadding);
    SendMessageW(Hwnd(c), CB_SETITEMHEIGHT, 0, metrics.tmHeight);
  }
}

// Sizes a window so that its client area is width x height, moved to `at`
// unless null. Measured rather than computed: the title bar and frame need not
// follow the DPI the layout does (they do not under Wine).
void SetClientSize(HWND hwnd, int width, int height, const POINT* at) {
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (at == nullptr ? SWP_NOMOVE : 0);
  for (int attempt = 0; attempt < 2; ++attempt) {
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    if (client.right == width && client.bottom == height && at == nullptr) return;
    SetWindowPos(hwnd, nullptr, at != nullptr ? at->x : 0, at != nullptr ? at->y : 0,
                 window.right - window.left + width - client.right, window.bottom - window.top + height - client.bottom,
                 flags);
  }
}

int NextControlId() {
  static int id = kFirstControlId;
  return id++;
}

struct WindowKind {
  const wchar_t* cls = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int extraHeight = 0;
};

WindowKind WindowKindOf(const Control& c) {
  const uint32_t s = c.GetStyle();
  // Overlapping siblings paint in z-order, not in the order they happen to paint.
  const DWORD tab = ((s & kNoTabStop) ? 0 : WS_TABSTOP) | WS_CLIPSIBLINGS;
  switch (c.GetKind()) {
    case Kind::Form:
      return {kFormClass, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
              WS_EX_CONTROLPARENT, 0};
    case Kind::Panel:
      return {kPanelClass, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0};
    case Kind::TabControl:
      return {WC_TABCONTROLW,
              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | tab | TCS_FIXEDWIDTH | TCS_MULTILINE,
              WS_EX_CONTROLPARENT, 0};
    case Kind::Button:
      return {L"BUTTON", WS_CHILD | WS_VISIBLE | tab | ((s & kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, 0};
    case Kind::Label:
      return {L"STATIC", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOPREFIX | static_cast<DWORD>((s & kCentred) ? SS_CENTER : SS_LEFT), 0, 0};
    case Kind::Edit:
      return {L"EDIT", WS_CHILD | WS_VISIBLE | tab | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 0};
    case Kind::Memo:
      return {L"EDIT", WS_CHILD | WS_VISIBLE | tab | ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_EX_CLIENTEDGE, 0};
    case Kind::CheckBox:
      return {L"BUTTON", WS_CHILD | WS_VISIBLE | tab | BS_AUTOCHECKBOX, 0, 0};
    case Kind::ComboBox:
      // The height of a combo box's window includes its drop-down list.
      return {L"COMBOBOX",
              WS_CHILD | WS_VISIBLE | tab | WS_VSCROLL | ((s & kFreeText) ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) |
                  ((s & kFitItems) && !(s & kFreeText) ? CBS_OWNERDRAWFIXED | CBS_HASSTRINGS : 0),
              0, 300};
    case Kind::PaintBox:
      return {kPaintBoxClass, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0};
  }
  return {};
}

}  // namespace

void Create(Control& c) {
  BecomeDpiAware();
  RegisterClasses();
  const WindowKind kind = WindowKindOf(c);
  const Rect& r = c.Bounds();
  HWND parent = c.Parent() != nullptr ? Hwnd(*c.Parent()) : nullptr;
  // A form is made at 96 DPI and then sized for the DPI of the monitor it is on.
  const RECT scaled = ScaledBoundsOf(c, kind.extraHeight, FormDpi(c));
  int x = scaled.left, y = scaled.top, width = scaled.right - scaled.left, height = scaled.bottom - scaled.top;
  if (c.GetKind() == Kind::Form) {
    const RECT outer = OuterRect({0, 0, r.width, r.height}, kind.style, kind.exStyle, kLayoutDpi);
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
    x = 0;
    y = 0;
  }
  const auto id = parent != nullptr ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(
                                          (c.GetStyle() & kDefaultButton)  ? IDOK
                                          : (c.GetStyle() & kCancelButton) ? IDCANCEL
                                                                           : NextControlId()))
                                    : nullptr;
  const std::u16string& text = c.StoredText();
  HWND hwnd = CreateWindowExW(kind.exStyle, kind.cls, Wide(text), kind.style, x, y, width, height, parent, id,
                              GetModuleHandleW(nullptr), nullptr);
  if (hwnd == nullptr) return;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
  c.AttachHandle(hwnd);
  if (c.GetKind() == Kind::Form) {
    const UINT dpi = WindowDpi(hwnd);
    SetFormDpi(static_cast<Form&>(c), dpi);
    SetClientSize(hwnd, Px(r.width, dpi), Px(r.height, dpi), nullptr);
  }
  if (c.GetKind() == Kind::TabControl) SetWindowSubclass(hwnd, TabProc, kTabSubclassId, 0);
  if (c.GetKind() == Kind::CheckBox) SetWindowSubclass(hwnd, CheckBoxProc, kCheckBoxSubclassId, 0);
  // A tab control's own members (its tabs' width and font) are not there yet
  // while the base class creates the window: it applies its font itself.
  if (c.GetKind() != Kind::TabControl) ApplyFont(c, false);
  if (c.GetStyle() & kImeOff) ImmAssociateContextEx(hwnd, nullptr, IACE_CHILDREN);
}

void Destroy(Control& c) {
  HWND hwnd = Hwnd(c);
  c.AttachHandle(nullptr);
  if (!IsWindow(hwnd)) return;
  if (c.GetKind() == Kind::TabControl) RemoveWindowSubclass(hwnd, TabProc, kTabSubclassId);
  if (c.GetKind() == Kind::CheckBox) RemoveWindowSubclass(hwnd, CheckBoxProc, kCheckBoxSubclassId);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
}

namespace {

void ApplyFontToTree(Control& c) {
  ApplyFont(c, false);
  if (auto* container = dynamic_cast<Container*>(&c))
    for (Control* child : container->Children())
      if (child->Handle() != nullptr) ApplyFontToTree(*child);
}

void Relayout(Form& form, UINT dpi, const RECT* suggested) {
  SetFormDpi(form, dpi);
  const POINT at = suggested != nullptr ? POINT{suggested->left, suggested->top} : POINT{};
  SetClientSize(Hwnd(form), Px(form.Bounds().width, dpi), Px(form.Bounds().height, dpi),
                suggested != nullptr ? &at : nullptr);
  ForEachControl(form, [&](Control& c) {
    if (&c == &form || c.Handle() == nullptr) return;
    const RECT scaled = ScaledBoundsOf(c, WindowKindOf(c).extraHeight, dpi);
    SetWindowPos(Hwnd(c), nullptr, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  });
  Restyle(form);
}

}  // namespace

void Restyle(Control& c) {
  ApplyFontToTree(c);
  Repaint(c);
}

void Repaint(Control& c) {
  // One repaint for the whole tree, and only when it is on screen.
  if (IsWindowVisible(Hwnd(c))) RedrawWindow(Hwnd(c), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool SetRedraw(Control& c, bool redraw) {
  HWND hwnd = Hwnd(c);
  if (!redraw) {
    if (!IsWindowVisible(hwnd)) return false;  // nothing on screen to keep still
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    return true;
  }
  SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return true;
}

void Invalidate(Control& c) { InvalidateRect(Hwnd(c), nullptr, FALSE); }

std::u16string GetText(const Control& c) {
  const int length = GetWindowTextLengthW(Hwnd(c));
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(Hwnd(c), reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

void SetText(Control& c, const std::u16string& text) { SetWindowTextW(Hwnd(c), Wide(text)); }

bool GetChecked(const Control& c) { return SendMessageW(Hwnd(c), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetChecked(Control& c, bool checked) {
  SendMessageW(Hwnd(c), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int32_t GetIndex(const Control& c) {
  const UINT msg = c.GetKind() == Kind::TabControl ? TCM_GETCURSEL : CB_GETCURSEL;
  return static_cast<int32_t>(SendMessageW(Hwnd(c), msg, 0, 0));
}

void SetIndex(Control& c, int32_t index) {
  // Neither message sends a notification: a selection from the program raises no event.
  const UINT msg = c.GetKind() == Kind::TabControl ? TCM_SETCURSEL : CB_SETCURSEL;
  SendMessageW(Hwnd(c), msg, static_cast<WPARAM>(index), 0);
}

void AddItem(Control& c, const std::u16string& item) {
  if (c.GetKind() == Kind::TabControl) {
    std::u16string text = item;
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = reinterpret_cast<wchar_t*>(text.data());
    const auto count = SendMessageW(Hwnd(c), TCM_GETITEMCOUNT, 0, 0);
    SendMessageW(Hwnd(c), TCM_INSERTITEMW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&tab));
    return;
  }
  SendMessageW(Hwnd(c), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
}

void ClearItems(Control& c) {
  SendMessageW(Hwnd(c), c.GetKind() == Kind::TabControl ? TCM_DELETEALLITEMS : CB_RESETCONTENT, 0, 0);
}

void Focus(Control& c) { SetFocus(Hwnd(c)); }

void BringToFront(Control& c) {
  SetWindowPos(Hwnd(c), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Move(Form& form, int32_t left, int32_t top) {
  SetWindowPos(Hwnd(form), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void GetPosition(const Form& form, int32_t& left, int32_t& top) {
  RECT area;
  if (IsIconic(Hwnd(form))) {
    // A minimised window sits far off screen; where it will be restored counts.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(Hwnd(form), &placement)) return;
    area = placement.rcNormalPosition;
  } else if (!GetWindowRect(Hwnd(form), &area)) {
    return;
  }
  left = area.left;
  top = area.top;
}

namespace {

// ---- Keyboard

// Our control of a window: the window itself, or the control it belongs to
// (the field of a combo box).
Control* ControlOf(HWND hwnd) {
  for (; hwnd != nullptr; hwnd = GetParent(hwnd))
    if (Control* control = FromHwnd(hwnd)) return control;
  return nullptr;
}

// A focused push button is the one Enter presses, and looks so; elsewhere the
// form's default button is.
void ShowDefaultButton(Form& form, Control& focused) {
  Control* pressed = focused.GetKind() == Kind::Button ? &focused : form.DefaultButton();
  ForEachControl(form, [&](Control& c) {
    if (c.GetKind() != Kind::Button || c.Handle() == nullptr) return;
    SendMessageW(Hwnd(c), BM_SETSTYLE, &c == pressed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  });
}

// Focus as the Tab key gives it: a field's text is selected whole.
void FocusByKey(Form& form, Control& c) {
  HWND hwnd = Hwnd(c);
  SetFocus(hwnd);
  if (c.GetKind() == Kind::Edit) SendMessageW(hwnd, EM_SETSEL, 0, -1);
  if (c.GetKind() == Kind::ComboBox && (c.GetStyle() & kFreeText)) SendMessageW(hwnd, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  ShowDefaultButton(form, c);
}

// Tab and Shift+Tab follow the widget layer's order: the dialog manager never
// stops on a control that holds others (the tab control) but descends into
// it. Ctrl+Tab, Ctrl+PageDown, Ctrl+Shift+Tab and Ctrl+PageUp switch the
// form's tabs from anywhere, as a click on a tab does.
bool HandleFormKey(Form& form, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || GetKeyState(VK_MENU) < 0) return false;
  if (msg.hwnd != Hwnd(form) && !IsChild(Hwnd(form), msg.hwnd)) return false;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
  if (ctrl) {
    int32_t step = 0;
    if (msg.wParam == VK_TAB) step = shift ? -1 : 1;
    if (msg.wParam == VK_NEXT && !shift) step = 1;
    if (msg.wParam == VK_PRIOR && !shift) step = -1;
    TabControl* tabs = form.KeyboardTabs();
    if (step == 0 || tabs == nullptr || tabs->Handle() == nullptr) return false;
    if (Control* focused = ControlOf(GetFocus()); focused != nullptr && focused->GetKind() == Kind::ComboBox)
      SendMessageW(Hwnd(*focused), CB_SHOWDROPDOWN, FALSE, 0);
    tabs->SelectNeighbour(step);
    return true;
  }
  if (msg.wParam != VK_TAB) return false;
  Control* next = form.NextTabStop(ControlOf(GetFocus()), shift);
  if (next == nullptr || next->Handle() == nullptr) return false;
  FocusByKey(form, *next);
  return true;
}

// ---- Fonts

// The characters of the form's own texts (captions, tabs, list items, the
// help text), not what the user types.
std::u16string CharactersShownBy(Form& form, const Font& font) {
  std::set<char16_t> seen;
  auto add = [&](const std::u16string& text) {
    for (char16_t ch : text)
      if (ch > u' ' && !(ch >= 0xD800 && ch <= 0xDFFF)) seen.insert(ch);
  };
  ForEachControl(form, [&](Control& c) {
    if (c.GetKind() == Kind::Form || c.GetKind() == Kind::Edit || !(ShownFont(c) == font)) return;
    add(c.StoredText());
    for (const auto& item : c.StoredItems()) add(item);
  });
  return {seen.begin(), seen.end()};
}

// A small picture of one text, or of the font's glyph 0, to compare drawings by.
std::vector<uint32_t> Drawing(HDC dc, const wchar_t* text, UINT options) {
  constexpr int kSide = 48;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return {};
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT area{0, 0, kSide, kSide};
  ExtTextOutW(dc, 2, 2, ETO_OPAQUE | options, &area, text, 1, nullptr);
  GdiFlush();
  std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + kSide * kSide);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  return pixels;
}

// How many of the characters the font cannot show. A character missing from
// the font itself may still be shown through font linking (Windows links
// Japanese glyphs into Tahoma; a Wine prefix with Wine's own Tahoma does not):
// such a character counts as shown when its drawing differs from glyph 0,
// the box that stands for a missing glyph.
size_t MissingGlyphs(HFONT font, const std::u16string& chars) {
  if (chars.empty()) return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  std::vector<WORD> glyphs(chars.size());
  const auto* text = reinterpret_cast<const wchar_t*>(chars.data());
  size_t missing = 0;
  if (GetGlyphIndicesW(dc, text, static_cast<int>(chars.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
      GDI_ERROR) {
    missing = chars.size();
  } else {
    const WORD box = 0;
    const std::vector<uint32_t> boxDrawing = Drawing(dc, reinterpret_cast<const wchar_t*>(&box), ETO_GLYPH_INDEX);
    for (size_t i = 0; i < chars.size(); ++i)
      if (glyphs[i] == 0xFFFF && Drawing(dc, text + i, 0) == boxDrawing) ++missing;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return missing;
}

// Japanese fonts that are installed, proportional ones first; vertical
// ("@") variants are left out.
std::vector<std::u16string> InstalledJapaneseFonts() {
  std::vector<std::pair<bool, std::u16string>> found;
  LOGFONTW query{};
  query.lfCharSet = SHIFTJIS_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(
      dc, &query,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM lp) -> int {
        std::u16string name(reinterpret_cast<const char16_t*>(font->lfFaceName));
        if (name.empty() || name[0] == u'@') return 1;
        auto& list = *reinterpret_cast<std::vector<std::pair<bool, std::u16string>>*>(lp);
        const bool fixed = (font->lfPitchAndFamily & 3) == FIXED_PITCH;
        if (std::find(list.begin(), list.end(), std::make_pair(fixed, name)) == list.end()) list.push_back({fixed, name});
        return 1;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::u16string> names;
  for (auto& entry : found) names.push_back(std::move(entry.second));
  return names;
}

// The font, or, when it cannot show all of chars, the first of the system's
// message font and the installed Japanese fonts that can (at the same
// height); failing that, the one that misses the fewest.
Font FontShowing(const Font& asked, const std::u16string& chars) {
  size_t fewest = MissingGlyphs(FontFor(asked, kLayoutDpi), chars);
  if (fewest == 0) return asked;
  std::vector<std::u16string> candidates;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    candidates.push_back(reinterpret_cast<const char16_t*>(metrics.lfMessageFont.lfFaceName));
  for (const auto& name : {u"Meiryo UI", u"Yu Gothic UI", u"MS UI Gothic"}) candidates.push_back(name);
  for (auto& name : InstalledJapaneseFonts()) candidates.push_back(std::move(name));
  Font best = asked;
  for (const auto& name : candidates) {
    if (name.empty() || name == asked.name) continue;
    const Font candidate{name, asked.height};
    HFONT handle = CreateFontOf(candidate, kLayoutDpi);
    const size_t missing = MissingGlyphs(handle, chars);
    DeleteObject(handle);
    if (missing < fewest) {
      fewest = missing;
      best = candidate;
    }
    if (missing == 0) break;
  }
  return best;
}

// Before the form first shows: every font of the form that cannot show the
// texts of its controls is replaced by one that can.
void ResolveFonts(Form& form) {
  std::vector<Font> fonts;
  ForEachControl(form, [&](Control& c) {
    if (std::find(fonts.begin(), fonts.end(), ShownFont(c)) == fonts.end()) fonts.push_back(ShownFont(c));
  });
  bool changed = false;
  for (const Font& font : fonts) {
    const std::pair<std::u16string, int32_t> key{font.name, font.height};
    if (Substitutes().count(key) != 0) continue;
    const Font shown = FontShowing(font, CharactersShownBy(form, font));
    Substitutes()[key] = shown;
    changed = changed || !(shown == font);
  }
  if (changed) Restyle(form);
}

}  // namespace

bool GetFrame(const Form& form, Rect& window, Rect& titleBar) {
  HWND hwnd = Hwnd(form);
  RECT outer;
  POINT client{0, 0};
  if (!GetWindowRect(hwnd, &outer) || !ClientToScreen(hwnd, &client)) return false;
  window = {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
  // Between the frame's top edge and the client area, across the window.
  const LONG frame = client.x - outer.left;
  titleBar = {outer.left + frame, outer.top + frame, window.width - 2 * frame, client.y - outer.top - frame};
  return true;
}

std::vector<Rect> WorkAreas() {
  std::vector<Rect> areas;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM lp) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
          const RECT& w = info.rcWork;
          reinterpret_cast<std::vector<Rect>*>(lp)->push_back({w.left, w.top, w.right - w.left, w.bottom - w.top});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&areas));
  return areas;
}

bool ShowModal(Form& form, const std::function<bool()>& finished) {
  HWND hwnd = Hwnd(form);
  ResolveFonts(form);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  // Focus marks from the start, not only once the keyboard was used: the
  // form's own Tab key handling never tells the controls that it was.
  SendMessageW(hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  if (GetFocus() == nullptr || !IsChild(hwnd, GetFocus()))
    if (Control* first = form.NextTabStop(nullptr, false); first != nullptr && first->Handle() != nullptr)
      FocusByKey(form, *first);
  if (GetShowHook()) GetShowHook()(form);
  ReportLayoutIfAsked(form);
  MSG msg;
  while (!finished()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // leave WM_QUIT for the outer loop
      break;
    }
    if (HandleFormKey(form, msg)) continue;
    if (!IsDialogMessageW(hwnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}

void Hide(Form& form) { ShowWindow(Hwnd(form), SW_HIDE); }

}  // namespace ui::native
