/*
 * Measures a form's live windows into a Layout and, when an environment variable names a file,
 * writes the measurements there together with what LayoutProblems makes of them. MeasureLayout
 * walks the control tree from the form down, recording each control's bounds, its room and the
 * texts it shows. Positions are mapped to the form's client coordinates so that they can be
 * compared directly, while text sizes are in plain pixels. The form's windows must exist by then,
 * and ShowModal calls the report after showing the form and before its message loop.
 */
#include "ui/LayoutReport_win32.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "ui/Dpi_win32.h"

namespace ui::native {

namespace {

HWND Hwnd(const Control& c) { return static_cast<HWND>(c.Handle()); }

Rect InForm(HWND form, HWND hwnd, RECT area) {
  // A RECT is two POINTs in a row, so a count of 2 maps both corners in place.
  MapWindowPoints(hwnd, form, reinterpret_cast<POINT*>(&area), 2);
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// Takes the whole window with its frame. GetWindowRect answers in screen coordinates, which the
// null source window stands for in MapWindowPoints.
Rect WindowInForm(HWND form, HWND hwnd) {
  RECT area;
  GetWindowRect(hwnd, &area);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&area), 2);
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// Where a container lets its children lie: a tab control's pane below its tabs.
Rect RoomOf(HWND form, const Control& parent) {
  RECT area;
  GetClientRect(Hwnd(parent), &area);
  // With FALSE, TCM_ADJUSTRECT turns the tab control's client rectangle into its display area in
  // place. Other parents offer their full client area.
  if (parent.GetKind() == Kind::TabControl) SendMessageW(Hwnd(parent), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  return InForm(form, Hwnd(parent), area);
}

std::u16string WindowText(HWND hwnd) {
  // The extra character is for the terminator that GetWindowTextW writes; the resize to the copied
  // length drops it again.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(std::max(0, GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size())))));
  return {text.begin(), text.end()};
}

// Measures texts in a control's own font.
class Measure {
 public:
  // The control's font stays selected in the device context for the object's whole life, so Of and
  // LineHeight agree with each other.
  explicit Measure(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc_, &metrics_);
  }
  ~Measure() {
    // The previous font goes back in before the context is released, since the control's font is
    // not this object's to keep or delete.
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  SIZE Of(const std::u16string& text) const {
    // An empty text keeps this preset size: no width, but one line high.
    SIZE size{0, metrics_.tmHeight};
    if (!text.empty())
      GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()), &size);
    return size;
  }
  int LineHeight() const { return metrics_.tmHeight; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
  TEXTMETRICW metrics_{};
};

void AddText(Layout& layout, const Control& c, const std::u16string& text, SIZE need, int roomWidth, int roomHeight) {
  layout.texts.push_back({c.Name(), text, need.cx, need.cy, roomWidth, roomHeight});
}

std::u16string WithoutAccelerator(std::u16string text) {
  text.erase(std::remove(text.begin(), text.end(), u'&'), text.end());
  return text;
}

// Adds one entry per text that must fit, pairing what it needs with what the control's kind leaves
// for it. GetClientRect puts the left and top at 0, so right and bottom serve as width and height.
void MeasureTexts(Layout& layout, const Control& c, UINT dpi) {
  HWND hwnd = Hwnd(c);
  RECT client;
  GetClientRect(hwnd, &client);
  const Measure measure(hwnd);
  switch (c.GetKind()) {
    case Kind::Label: {
      const std::u16string text = WindowText(hwnd);
      if (!text.empty()) AddText(layout, c, text, measure.Of(text), client.right, client.bottom);
      break;
    }
    case Kind::Button: {
      // The frame and the focus mark take some pixels on each side.
      const std::u16string text = WithoutAccelerator(WindowText(hwnd));
      AddText(layout, c, text, measure.Of(text), client.right - Px(8, dpi), client.bottom - Px(4, dpi));
      break;
    }
    case Kind::CheckBox: {
      // The box, and a pixel all round for the focus frame.
      const int box = Px(13, dpi) + 2 * std::max(1, Px(1, dpi));
      AddText(layout, c, u"\u2610", SIZE{box, box}, client.right, client.bottom);
      break;
    }
    case Kind::Edit: {
      RECT text;
      SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
      // The field scrolls sideways (ES_AUTOHSCROLL), so a needed width of 0 leaves only the line
      // height to be checked.
      AddText(layout, c, WindowText(hwnd), SIZE{0, measure.LineHeight()}, text.right - text.left, text.bottom - text.top);
      break;
    }
    case Kind::Memo: {
      RECT text;
      SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
      const std::u16string all = WindowText(hwnd);
      // Counts lines as the memo wraps them. Each is checked alone against the text area, as the
      // memo scrolls vertically and need not show all lines at once.
      const auto lines = SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0);
      for (LRESULT line = 0; line < lines; ++line) {
        const auto start = SendMessageW(hwnd, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        // EM_LINELENGTH takes the index of a character in the line, not the line's number, hence
        // the start found just before.
        const auto length = SendMessageW(hwnd, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
        // EM_LINEINDEX answers -1 for a line that does not exist, and substr throws when the start
        // lies past the end.
        if (start < 0 || static_cast<size_t>(start + length) > all.size()) continue;
        const std::u16string shown = all.substr(static_cast<size_t>(start), static_cast<size_t>(length));
        AddText(layout, c, shown, measure.Of(shown), text.right - text.left, text.bottom - text.top);
      }
      break;
    }
    case Kind::ComboBox: {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      if (!GetComboBoxInfo(hwnd, &info)) break;
      const int roomWidth = info.rcItem.right - info.rcItem.left - Px(2, dpi);
      // An owner-drawn list may set the characters of a long item up to 2 pixels closer.
      const bool fitted = (GetWindowLongW(hwnd, GWL_STYLE) & CBS_OWNERDRAWFIXED) != 0;
      for (const std::u16string& item : c.StoredItems()) {
        SIZE need = measure.Of(item);
        // Mirrors the limit in DrawFittedItem: 10 characters have 9 gaps, so an item 120 pixels
        // wide needs only 102. A single character has no gap to close.
        if (fitted && item.size() > 1) need.cx -= 2 * static_cast<LONG>(item.size() - 1);
        AddText(layout, c, item, need, roomWidth, info.rcItem.bottom - info.rcItem.top);
      }
      break;
    }
    case Kind::TabControl: {
      const auto count = SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0);
      // Bounded by both the native tabs and the stored items, because the rectangle comes from one
      // and the text from the other.
      for (LRESULT i = 0; i < count && static_cast<size_t>(i) < c.StoredItems().size(); ++i) {
        RECT tab;
        SendMessageW(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
        const std::u16string& text = c.StoredItems()[static_cast<size_t>(i)];
        AddText(layout, c, text, measure.Of(text), tab.right - tab.left - Px(4, dpi), tab.bottom - tab.top);
      }
      break;
    }
    case Kind::Form:
    case Kind::Panel:
    case Kind::PaintBox:
      break;
  }
}

// Visits a control before its children; MeasureLayout relies on this to find a parent's index
// already recorded.
template <class Visit>
void ForEach(const Control& c, const Visit& visit) {
  visit(c);
  if (const auto* container = dynamic_cast<const Container*>(&c))
    for (const Control* child : container->Children()) ForEach(*child, visit);
}

std::string Utf8(const std::u16string& text) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  // The first call only asks for the byte count, the second fills the buffer. Lengths are passed
  // explicitly, so no terminator is counted, and an empty text gives an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(std::max(0, size)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

std::string RectText(const Rect& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
         std::to_string(r.height);
}

}  // namespace

Layout MeasureLayout(Form& form) {
  Layout layout;
  HWND formHwnd = Hwnd(form);
  const UINT dpi = FormDpi(form);
  // Runs in step with layout.controls: a control's position here is its index there, which is how
  // parents are looked up.
  std::vector<const Control*> order;
  ForEach(form, [&](const Control& c) {
    if (&c == &form || c.Handle() == nullptr) return;
    const auto found = std::find(order.begin(), order.end(), c.Parent());
    // The form is never entered in the list, so controls lying directly on it get -1.
    const auto parent = found == order.end() ? -1 : static_cast<int32_t>(found - order.begin());
    order.push_back(&c);
    layout.controls.push_back({c.Name(), parent, WindowInForm(formHwnd, Hwnd(c)), RoomOf(formHwnd, *c.Parent())});
    MeasureTexts(layout, c, dpi);
    if (c.GetKind() != Kind::TabControl) return;
    // Its tabs: within the control, side by side (each a sibling of the controls on it).
    const auto self = static_cast<int32_t>(layout.controls.size() - 1);
    const auto count = SendMessageW(Hwnd(c), TCM_GETITEMCOUNT, 0, 0);
    RECT client;
    GetClientRect(Hwnd(c), &client);
    for (LRESULT i = 0; i < count; ++i) {
      RECT tab;
      SendMessageW(Hwnd(c), TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
      // A tab is no Control, but it needs a placeholder to keep the indexes aligned: a tab control
      // at 4 with two tabs fills 5 and 6, and the next control gets 7.
      order.push_back(nullptr);
      layout.controls.push_back({c.Name() + u"/" + IntToText(static_cast<int32_t>(i + 1)), self,
                                 InForm(formHwnd, Hwnd(c), tab), InForm(formHwnd, Hwnd(c), client)});
    }
  });
  return layout;
}

void ReportLayoutIfAsked(Form& form) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"Q729_LAYOUT_REPORT", path, MAX_PATH);
  // 0 means the variable is unset or empty. When the path does not fit, the call returns the size
  // it needs, and the buffer holds no usable path.
  if (length == 0 || length >= MAX_PATH) return;
  // Once the form has painted: the tabs' rows and the lists' fields are final then.
  UpdateWindow(Hwnd(form));
  const Layout layout = MeasureLayout(form);
  std::string out = "dpi " + std::to_string(FormDpi(form)) + "\n";
  RECT client;
  GetClientRect(Hwnd(form), &client);
  out += "form " + std::to_string(client.right) + " " + std::to_string(client.bottom) + "\n";
  for (const PlacedControl& c : layout.controls)
    out += "control " + Utf8(c.name) + " " + RectText(c.bounds) + " in " + RectText(c.room) + "\n";
  for (const PlacedText& t : layout.texts)
    out += "text " + Utf8(t.owner) + " " + std::to_string(t.width) + "x" + std::to_string(t.height) + " in " +
           std::to_string(t.roomWidth) + "x" + std::to_string(t.roomHeight) + " " + Utf8(t.text) + "\n";
  for (const std::u16string& problem : LayoutProblems(layout)) out += "problem " + Utf8(problem) + "\n";
  out += "end\n";
  // Binary mode keeps the line ends as single \n characters. If the file cannot be opened, the
  // report is dropped silently and the form carries on.
  if (FILE* file = _wfopen(path, L"wb")) {
    std::fwrite(out.data(), 1, out.size(), file);
    std::fclose(file);
  }
}

}  // namespace ui::native
