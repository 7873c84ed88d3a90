#pragma once
// The small widget layer of the settings dialog: a form with panels, buttons,
// labels, a tab control, edit boxes, check boxes, drop-down lists and a memo.
//
// Every control keeps its state here. With a native backend (Windows) each
// control is also a native window, created with the control, and the state is
// read from and written to that window, since the user changes it there. The
// headless backend (Linux) has no windows: the state stays in memory and tests
// raise the events themselves.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

struct Font {
  std::u16string name;
  int32_t height = 0;  // character height in pixels
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Kind { Form, Panel, TabControl, Button, Label, Edit, Memo, CheckBox, ComboBox, PaintBox };

// Creation options; which ones apply depends on the kind.
enum Style : uint32_t {
  kNone = 0,
  kDefaultButton = 1u << 0,  // Button: pressed by Enter
  kCancelButton = 1u << 1,   // Button: pressed by Escape
  kFreeText = 1u << 2,       // ComboBox: a free-text field above the list
  kImeOff = 1u << 3,         // Edit, ComboBox: no input-method editor
  kCentred = 1u << 4,        // Label: text centred
  kNoTabStop = 1u << 5,      // skipped by the Tab key
  kFitItems = 1u << 6,       // ComboBox without kFreeText: an item wider than the field
                             // is drawn with its characters closer, not under the arrow
};

class Canvas;
class Container;
class Form;
class TabControl;

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Kind GetKind() const { return kind_; }
  const std::u16string& Name() const { return name_; }
  uint32_t GetStyle() const { return style_; }
  Container* Parent() const { return parent_; }
  Form& OwnerForm();
  // Position in the parent's client area and size, in pixels of a 96-DPI
  // screen; the native backend scales them, and the fonts, by the DPI of the
  // monitor the form is on.
  const Rect& Bounds() const { return bounds_; }

  // Background colour and font; a control without its own takes its parent's.
  // An edit box or a combo box's field has the system's background unless it
  // has a colour of its own (the dialog marks a field that way).
  void SetColor(Color color);
  void ClearColor();
  std::optional<Color> OwnColor() const { return color_; }
  Color EffectiveColor() const;
  void SetFont(Font font);
  Font EffectiveFont() const;

  // The native window (HWND on Windows); null in the headless backend.
  void* Handle() const { return handle_; }
  void AttachHandle(void* handle) { handle_ = handle; }

  // Gives the keyboard focus to this control (Windows only; no-op headless).
  void Focus();
  // Puts the control above the siblings it overlaps, so that it paints over
  // them; the Tab key's order stays the creation order.
  void BringToFront();
  // Whether the Tab key stops here: edit boxes, check boxes, buttons, lists and
  // the tab control itself, unless created with kNoTabStop.
  bool IsTabStop() const;

  // Raised when the keyboard focus leaves an edit box or a combo box (for a
  // combo box with a field: leaves the box and its field).
  std::function<void()> OnExit;
  // Raises OnExit, as the focus leaving does.
  void Exit();
  // Raised when the user changes the control's value: types into an edit box
  // or a combo box's field, picks an item, ticks a check box. Setting a value
  // from the program raises it only with the native backend.
  std::function<void()> OnChange;
  void Changed();

  // The text, check mark, items and index as last set through this class; the
  // native backend creates its windows from them.
  const std::u16string& StoredText() const { return text_; }
  const std::vector<std::u16string>& StoredItems() const { return items_; }

 protected:
  Control(Kind kind, Container* parent, std::u16string name, Rect bounds, uint32_t style,
          std::u16string text = {});

  std::u16string ReadText() const;
  void WriteText(std::u16string text);

 private:
  friend class Container;
  Kind kind_;
  Container* parent_;
  std::u16string name_;
  Rect bounds_;
  uint32_t style_;
  std::optional<Color> color_;
  std::optional<Font> font_;
  void* handle_ = nullptr;

 protected:
  // State of the headless backend, and the creation values of the native one.
  std::u16string text_;
  bool checked_ = false;
  int32_t index_ = -1;
  std::vector<std::u16string> items_;
};

// A control that holds other controls.
class Container : public Control {
 public:
  const std::vector<Control*>& Children() const { return children_; }

 protected:
  using Control::Control;

 private:
  friend class Control;
  std::vector<Control*> children_;
};

class Panel : public Container {
 public:
  Panel(Container& parent, std::u16string name, Rect bounds)
      : Container(Kind::Panel, &parent, std::move(name), bounds, kNone) {}
};

// A composite control used as a building block (a frame); a panel by another name.
using Frame = Panel;

class Button : public Control {
 public:
  Button(Container& parent, std::u16string name, Rect bounds, std::u16string caption, uint32_t style = kNone);
  std::function<void()> OnClick;
  // Raises OnClick, as a click of the user does.
  void Click();
};

class Label : public Control {
 public:
  Label(Container& parent, std::u16string name, Rect bounds, std::u16string caption, uint32_t style = kNone)
      : Control(Kind::Label, &parent, std::move(name), bounds, style, std::move(caption)) {}
  std::u16string Text() const { return ReadText(); }
  void SetText(std::u16string text) { WriteText(std::move(text)); }
};

class Edit : public Control {
 public:
  Edit(Container& parent, std::u16string name, Rect bounds, uint32_t style = kNone)
      : Control(Kind::Edit, &parent, std::move(name), bounds, style) {}
  std::u16string Text() const { return ReadText(); }
  void SetText(std::u16string text) { WriteText(std::move(text)); }
};

// A read-only multi-line text with a vertical scroll bar; a line longer than
// the memo is wide wraps onto the next.
class Memo : public Control {
 public:
  Memo(Container& parent, std::u16string name, Rect bounds, uint32_t style = kNone)
      : Control(Kind::Memo, &parent, std::move(name), bounds, style) {}
  void SetLines(const std::vector<std::u16string>& lines);
  std::vector<std::u16string> Lines() const;
};

class CheckBox : public Control {
 public:
  CheckBox(Container& parent, std::u16string name, Rect bounds, uint32_t style = kNone)
      : Control(Kind::CheckBox, &parent, std::move(name), bounds, style) {}
  bool Checked() const;
  void SetChecked(bool checked);
};

// A drop-down list; with kFreeText its field also takes any typed text.
class ComboBox : public Control {
 public:
  ComboBox(Container& parent, std::u16string name, Rect bounds, uint32_t style = kNone)
      : Control(Kind::ComboBox, &parent, std::move(name), bounds, style) {}
  void ClearItems();
  void AddItem(std::u16string item);
  int32_t ItemCount() const;
  std::u16string Item(int32_t index) const;
  // The selected item, -1 for none. Setting an index outside the list selects none.
  int32_t ItemIndex() const;
  void SetItemIndex(int32_t index);
  // The text of the field: the selected item's, or what the user typed (kFreeText).
  std::u16string Text() const;
  void SetText(std::u16string text);
};

// Tabs of one width without pages, in as many rows as they need: the controls
// placed on it stay the same whichever tab is selected.
class TabControl : public Container {
 public:
  TabControl(Container& parent, std::u16string name, Rect bounds, std::vector<std::u16string> tabs, int32_t tabWidth);
  int32_t TabCount() const { return static_cast<int32_t>(items_.size()); }
  const std::u16string& TabText(int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  int32_t TabWidth() const { return tab_width_; }
  // The font of the tabs themselves; the controls on the tab control do not
  // inherit it. Unset: the tab control's effective font.
  void SetTabFont(Font font);
  Font TabFont() const { return tab_font_ ? *tab_font_ : EffectiveFont(); }
  int32_t TabIndex() const;
  // Selects a tab from the program: raises neither event.
  void SetTabIndex(int32_t index);
  // Selects a tab as the user does: OnChanging, then (when allowed) OnChange.
  void SelectTab(int32_t index);
  // Selects the tab step places on (negative: back), wrapping around, as the
  // user does; Ctrl+Tab, Ctrl+PageDown (+1), Ctrl+Shift+Tab and Ctrl+PageUp (-1).
  void SelectNeighbour(int32_t step);

  std::function<void(bool& allowChange)> OnChanging;
  std::function<void()> OnChange;

 private:
  int32_t tab_width_;
  std::optional<Font> tab_font_;
};

// A picture drawn by the program: OnPaint draws it whenever it must be shown.
class PaintBox : public Control {
 public:
  PaintBox(Container& parent, std::u16string name, Rect bounds)
      : Control(Kind::PaintBox, &parent, std::move(name), bounds, kNone) {}
  std::function<void(Canvas&)> OnPaint;
  // The picture changed: it is drawn again (once, however often this is called
  // before the next paint). Headless, nothing is drawn.
  void Invalidate();
};

// While one lives, the control and its children are not drawn; at its end
// they are drawn once, whole. For loading many controls at once without
// showing them half-loaded.
class RedrawSuspended {
 public:
  explicit RedrawSuspended(Control& control);
  ~RedrawSuspended();
  RedrawSuspended(const RedrawSuspended&) = delete;
  RedrawSuspended& operator=(const RedrawSuspended&) = delete;

 private:
  Control& control_;
  bool suspended_;
};

class Form : public Container {
 public:
  // clientWidth x clientHeight is the client area; the border and caption come
  // on top. The form is fixed in size and offers only the system menu and the
  // minimise button. It is created hidden.
  Form(std::u16string name, int32_t clientWidth, int32_t clientHeight, std::u16string caption);
  ~Form() override;

  std::u16string Caption() const { return ReadText(); }

  // Left and top edge of the window on the screen, in pixels. Applied as given,
  // also off the visible screen.
  void MoveTo(int32_t left, int32_t top);
  // The same where the title bar then shows on one of the monitors' work areas;
  // elsewhere the window goes fully inside the nearest work area instead.
  void MoveOnScreen(int32_t left, int32_t top);
  int32_t Left() const;
  int32_t Top() const;

  // The control of this form with that component name, or null.
  Control* FindComponent(const std::u16string& name) const;

  // The control the Tab key moves to from `from` (null: from outside), in
  // creation order or backwards, wrapping around; null when there is none.
  Control* NextTabStop(const Control* from, bool backwards) const;
  // The tab control that Ctrl+Tab and its kin switch: the form's first one.
  TabControl* KeyboardTabs() const { return keyboard_tabs_; }

  Button* DefaultButton() const { return default_button_; }
  Button* CancelButton() const { return cancel_button_; }
  // Enter and Escape: click the default or the cancel button, if there is one.
  void PressEnter();
  void PressEscape();

  // The close box of the title bar: raises OnCloseRequest.
  std::function<void()> OnCloseRequest;
  void RequestClose();

  // Shows the form and handles input until finished() answers true. Answers
  // false, without showing anything, when there is no display to show it on.
  bool ShowModal(const std::function<bool()>& finished);
  // Hides the form; ShowModal returns once finished() says so.
  void Hide();
  bool Visible() const { return visible_; }

 private:
  friend class Control;
  friend class Button;
  friend class TabControl;
  void Register(Control& control);
  void Unregister(Control& control);

  std::map<std::u16string, Control*> components_;
  Button* default_button_ = nullptr;
  Button* cancel_button_ = nullptr;
  TabControl* keyboard_tabs_ = nullptr;
  int32_t left_ = 0;
  int32_t top_ = 0;
  bool visible_ = false;
};

// Called with the form each time ShowModal has shown it, before input is
// handled. Tests use it to drive a dialog; without a hook the headless backend
// has no display, so ShowModal answers false there.
using ShowHook = std::function<void(Form&)>;
void SetShowHook(ShowHook hook);
const ShowHook& GetShowHook();

}  // namespace ui
