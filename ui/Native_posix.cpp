// The headless backend: no display, so no control ever gets a native window and
// the widget classes keep their state in memory. Only Create is ever called.
#include "ui/Native.h"

namespace ui::native {

void Create(Control&) {}
void Destroy(Control&) {}
void Restyle(Control&) {}
void Repaint(Control&) {}
bool SetRedraw(Control&, bool) { return false; }
void Invalidate(Control&) {}
std::u16string GetText(const Control&) { return {}; }
void SetText(Control&, const std::u16string&) {}
bool GetChecked(const Control&) { return false; }
void SetChecked(Control&, bool) {}
int32_t GetIndex(const Control&) { return -1; }
void SetIndex(Control&, int32_t) {}
void AddItem(Control&, const std::u16string&) {}
void ClearItems(Control&) {}
void Focus(Control&) {}
void BringToFront(Control&) {}
void Move(Form&, int32_t, int32_t) {}
void GetPosition(const Form&, int32_t&, int32_t&) {}
bool GetFrame(const Form&, Rect&, Rect&) { return false; }
std::vector<Rect> WorkAreas() { return {}; }
bool ShowModal(Form&, const std::function<bool()>&) { return false; }
void Hide(Form&) {}

}  // namespace ui::native
