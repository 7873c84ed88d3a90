#include "ui/Widgets.h"

#include <algorithm>
#include <utility>

#include "ui/Native.h"
#include "ui/ScreenPlacement.h"

namespace ui {

namespace {

// What a form shows when nothing sets a colour or a font.
constexpr Color kDefaultColor{240, 240, 240};
const Font& DefaultFont() {
  static const Font font{u"Tahoma", 13};
  return font;
}

ShowHook& Hook() {
  static ShowHook hook;
  return hook;
}

}  // namespace

void SetShowHook(ShowHook hook) { Hook() = std::move(hook); }
const ShowHook& GetShowHook() { return Hook(); }

// ---- Control

Control::Control(Kind kind, Container* parent, std::u16string name, Rect bounds, uint32_t style, std::u16string text)
    : kind_(kind), parent_(parent), name_(std::move(name)), bounds_(bounds), style_(style), text_(std::move(text)) {
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    OwnerForm().Register(*this);
  }
  // A form creates its window at once; every other control under a parent that has one.
  if (kind_ == Kind::Form || (parent_ != nullptr && parent_->Handle() != nullptr)) native::Create(*this);
}

Control::~Control() {
  if (handle_ != nullptr) native::Destroy(*this);
  if (parent_ != nullptr) {
    OwnerForm().Unregister(*this);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

Form& Control::OwnerForm() {
  Control* control = this;
  while (control->parent_ != nullptr) control = control->parent_;
  return static_cast<Form&>(*control);
}

void Control::SetColor(Color color) {
  color_ = color;
  if (handle_ != nullptr) native::Repaint(*this);
}

void Control::ClearColor() {
  color_.reset();
  if (handle_ != nullptr) native::Repaint(*this);
}

Color Control::EffectiveColor() const {
  for (const Control* c = this; c != nullptr; c = c->parent_)
    if (c->color_) return *c->color_;
  return kDefaultColor;
}

void Control::SetFont(Font font) {
  font_ = std::move(font);
  if (handle_ != nullptr) native::Restyle(*this);
}

Font Control::EffectiveFont() const {
  for (const Control* c = this; c != nullptr; c = c->parent_)
    if (c->font_) return *c->font_;
  return DefaultFont();
}

void Control::Focus() {
  if (handle_ != nullptr) native::Focus(*this);
}

void Control::BringToFront() {
  if (handle_ != nullptr) native::BringToFront(*this);
}

bool Control::IsTabStop() const {
  if (style_ & kNoTabStop) return false;
  switch (kind_) {
    case Kind::TabControl:
    case Kind::Button:
    case Kind::Edit:
    case Kind::Memo:
    case Kind::CheckBox:
    case Kind::ComboBox:
      return true;
    case Kind::Form:
    case Kind::Panel:
    case Kind::Label:
    case Kind::PaintBox:
      return false;
  }
  return false;
}

void Control::Exit() {
  if (OnExit) OnExit();
}

void Control::Changed() {
  if (OnChange) OnChange();
}

std::u16string Control::ReadText() const { return handle_ != nullptr ? native::GetText(*this) : text_; }

void Control::WriteText(std::u16string text) {
  if (handle_ != nullptr) native::SetText(*this, text);
  text_ = std::move(text);
}

// ---- Button

Button::Button(Container& parent, std::u16string name, Rect bounds, std::u16string caption, uint32_t style)
    : Control(Kind::Button, &parent, std::move(name), bounds, style, std::move(caption)) {
  Form& form = OwnerForm();
  if (style & kDefaultButton) form.default_button_ = this;
  if (style & kCancelButton) form.cancel_button_ = this;
}

void Button::Click() {
  if (OnClick) OnClick();
}

// ---- Memo

void Memo::SetLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u"\r\n";
    text += lines[i];
  }
  WriteText(std::move(text));
}

std::vector<std::u16string> Memo::Lines() const {
  const std::u16string text = ReadText();
  std::vector<std::u16string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(u"\r\n", start);
    lines.push_back(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
    if (end == std::u16string::npos) break;
    start = end + 2;
  }
  return lines;
}

// ---- CheckBox

bool CheckBox::Checked() const { return Handle() != nullptr ? native::GetChecked(*this) : checked_; }

void CheckBox::SetChecked(bool checked) {
  if (Handle() != nullptr) native::SetChecked(*this, checked);
  checked_ = checked;
}

// ---- ComboBox

void ComboBox::ClearItems() {
  if (Handle() != nullptr) native::ClearItems(*this);
  items_.clear();
  index_ = -1;
  text_.clear();
}

void ComboBox::AddItem(std::u16string item) {
  if (Handle() != nullptr) native::AddItem(*this, item);
  items_.push_back(std::move(item));
}

int32_t ComboBox::ItemCount() const { return static_cast<int32_t>(items_.size()); }

std::u16string ComboBox::Item(int32_t index) const {
  return index >= 0 && index < ItemCount() ? items_[static_cast<size_t>(index)] : std::u16string();
}

int32_t ComboBox::ItemIndex() const { return Handle() != nullptr ? native::GetIndex(*this) : index_; }

void ComboBox::SetItemIndex(int32_t index) {
  if (index < 0 || index >= ItemCount()) index = -1;
  if (Handle() != nullptr) native::SetIndex(*this, index);
  index_ = index;
  text_ = Item(index);
}

std::u16string ComboBox::Text() const { return ReadText(); }

void ComboBox::SetText(std::u16string text) {
  const auto found = std::find(items_.begin(), items_.end(), text);
  const int32_t match = found == items_.end() ? -1 : static_cast<int32_t>(found - items_.begin());
  if (!(GetStyle() & kFreeText)) {
    SetItemIndex(match);  // a list without a field can only show one of its items
    return;
  }
  index_ = match;
  WriteText(std::move(text));
}

// ---- TabControl

TabControl::TabControl(Container& parent, std::u16string name, Rect bounds, std::vector<std::u16string> tabs,
                       int32_t tabWidth)
    : Container(Kind::TabControl, &parent, std::move(name), bounds, kNone), tab_width_(tabWidth) {
  Form& form = OwnerForm();
  if (form.keyboard_tabs_ == nullptr) form.keyboard_tabs_ = this;
  if (Handle() != nullptr) native::Restyle(*this);  // the tabs' size and font, now that they are known
  for (auto& tab : tabs) {
    if (Handle() != nullptr) native::AddItem(*this, tab);
    items_.push_back(std::move(tab));
  }
  SetTabIndex(items_.empty() ? -1 : 0);
}

void TabControl::SetTabFont(Font font) {
  tab_font_ = std::move(font);
  if (Handle() != nullptr) native::Restyle(*this);
}

int32_t TabControl::TabIndex() const { return Handle() != nullptr ? native::GetIndex(*this) : index_; }

void TabControl::SetTabIndex(int32_t index) {
  if (index < -1 || index >= TabCount()) return;
  if (Handle() != nullptr) native::SetIndex(*this, index);
  index_ = index;
}

void TabControl::SelectTab(int32_t index) {
  if (index < 0 || index >= TabCount() || index == TabIndex()) return;
  bool allow = true;
  if (OnChanging) OnChanging(allow);
  if (!allow) return;
  SetTabIndex(index);
  if (OnChange) OnChange();
}

void TabControl::SelectNeighbour(int32_t step) {
  const int32_t count = TabCount();
  if (count == 0) return;
  const int32_t next = ((TabIndex() + step) % count + count) % count;
  SelectTab(next);
}

// ---- PaintBox

void PaintBox::Invalidate() {
  if (Handle() != nullptr) native::Invalidate(*this);
}

// ---- RedrawSuspended

RedrawSuspended::RedrawSuspended(Control& control)
    : control_(control), suspended_(control.Handle() != nullptr && native::SetRedraw(control, false)) {}

RedrawSuspended::~RedrawSuspended() {
  if (suspended_) native::SetRedraw(control_, true);
}

// ---- Form

Form::Form(std::u16string name, int32_t clientWidth, int32_t clientHeight, std::u16string caption)
    : Container(Kind::Form, nullptr, std::move(name), Rect{0, 0, clientWidth, clientHeight}, kNone,
                std::move(caption)) {
  components_[Name()] = this;
}

Form::~Form() = default;

void Form::Register(Control& control) {
  if (!control.Name().empty()) components_[control.Name()] = &control;
}

void Form::Unregister(Control& control) {
  const auto found = components_.find(control.Name());
  if (found != components_.end() && found->second == &control) components_.erase(found);
  if (default_button_ == &control) default_button_ = nullptr;
  if (cancel_button_ == &control) cancel_button_ = nullptr;
  if (keyboard_tabs_ == &control) keyboard_tabs_ = nullptr;
}

namespace {

void AppendTree(const Control& control, std::vector<const Control*>& out) {
  out.push_back(&control);
  if (const auto* container = dynamic_cast<const Container*>(&control))
    for (const Control* child : container->Children()) AppendTree(*child, out);
}

}  // namespace

Control* Form::NextTabStop(const Control* from, bool backwards) const {
  std::vector<const Control*> all;
  AppendTree(*this, all);
  const auto count = static_cast<int64_t>(all.size());
  const auto found = std::find(all.begin(), all.end(), from);
  // From outside, start just before the first control (or after the last one).
  int64_t at = found != all.end() ? found - all.begin() : (backwards ? count : -1);
  for (int64_t n = 0; n < count; ++n) {
    at = ((backwards ? at - 1 : at + 1) % count + count) % count;
    if (all[static_cast<size_t>(at)]->IsTabStop()) return const_cast<Control*>(all[static_cast<size_t>(at)]);
  }
  return nullptr;
}

Control* Form::FindComponent(const std::u16string& name) const {
  const auto found = components_.find(name);
  return found == components_.end() ? nullptr : found->second;
}

void Form::MoveTo(int32_t left, int32_t top) {
  left_ = left;
  top_ = top;
  if (Handle() != nullptr) native::Move(*this, left, top);
}

void Form::MoveOnScreen(int32_t left, int32_t top) {
  MoveTo(left, top);
  if (Handle() == nullptr) return;
  Rect window, titleBar;
  if (!native::GetFrame(*this, window, titleBar)) return;
  const Rect placed = ReachablePlacement(window, titleBar, native::WorkAreas());
  if (placed.left != window.left || placed.top != window.top) MoveTo(placed.left, placed.top);
}

int32_t Form::Left() const {
  int32_t left = left_, top = top_;
  if (Handle() != nullptr) native::GetPosition(*this, left, top);
  return left;
}

int32_t Form::Top() const {
  int32_t left = left_, top = top_;
  if (Handle() != nullptr) native::GetPosition(*this, left, top);
  return top;
}

void Form::PressEnter() {
  if (default_button_ != nullptr) default_button_->Click();
}

void Form::PressEscape() {
  if (cancel_button_ != nullptr) cancel_button_->Click();
}

void Form::RequestClose() {
  if (OnCloseRequest) OnCloseRequest();
}

bool Form::ShowModal(const std::function<bool()>& finished) {
  if (Handle() != nullptr) {
    visible_ = true;
    return native::ShowModal(*this, finished);
  }
  if (!GetShowHook()) return false;  // headless and nobody to drive the form
  visible_ = true;
  GetShowHook()(*this);
  return true;
}

void Form::Hide() {
  if (Handle() != nullptr) native::Hide(*this);
  visible_ = false;
}

}  // namespace ui
