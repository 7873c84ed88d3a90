// The settings dialog of the real q729.exe, driven with real mouse and keyboard
// input (SendInput) from this process, the way a user drives it: click into a
// field and type, click a tab, press Enter, Escape, Alt+Y or Alt+N. The preset
// file beside the copied executable tells what the dialog stored.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TestSupport.h"
#include "tool/RunProgram.h"
#include "tool/Unit1.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;

// Polls until done() holds, up to a few seconds: the dialog runs in its own process.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool HasDisplay() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::wstring TextOf(HWND hwnd) {
  wchar_t text[256] = {};
  SendMessageW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

// Children of parent with that window class, top to bottom, then left to right.
std::vector<HWND> ChildrenOf(HWND parent, const wchar_t* cls) {
  std::vector<HWND> found;
  for (HWND child = FindWindowExW(parent, nullptr, cls, nullptr); child != nullptr;
       child = FindWindowExW(parent, child, cls, nullptr))
    found.push_back(child);
  std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return found;
}

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

void PressKey(WORD vk) { Send({Key(vk, false), Key(vk, true)}); }

// A key with modifiers held (VK_CONTROL, VK_SHIFT), as one chord.
void PressChord(std::vector<WORD> modifiers, WORD vk) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(Key(m, false));
  inputs.push_back(Key(vk, false));
  inputs.push_back(Key(vk, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(Key(*m, true));
  Send(inputs);
}

void PressAlt(WORD letter) { Send({Key(VK_MENU, false), Key(letter, false), Key(letter, true), Key(VK_MENU, true)}); }

void TypeText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t ch : text) {
    for (bool up : {false, true}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wScan = ch;
      in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(in);
    }
  }
  Send(inputs);
}

// A left click at a point of a window's client area. The button events carry
// the point themselves: on a busy machine a pointer warp alone may not have
// reached the window system when the press arrives, and the click lands on the
// old place.
void ClickAt(HWND hwnd, int x, int y) {
  POINT at{x, y};
  ClientToScreen(hwnd, &at);
  SetCursorPos(at.x, at.y);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT down{}, up{};
  down.type = up.type = INPUT_MOUSE;
  for (INPUT* in : {&down, &up}) {
    in->mi.dx = static_cast<LONG>((at.x * 65535LL + (width - 1) / 2) / std::max(1, width - 1));
    in->mi.dy = static_cast<LONG>((at.y * 65535LL + (height - 1) / 2) / std::max(1, height - 1));
  }
  down.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
  up.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
  Send({down, up});
}

// The pixels of a window's client area (from (x, y), width x height) as the
// screen shows them.
std::vector<uint32_t> ScreenPixels(HWND hwnd, int width, int height, int x = 0, int y = 0) {
  POINT at{x, y};
  ClientToScreen(hwnd, &at);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, at.x, at.y, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> pixels(first, first + width * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// q729.exe with no argument in a folder of its own, and its dialog's windows.
class RunningDialog {
 public:
  explicit RunningDialog(const fs::path& folder) {
    const fs::path exe = folder / "q729.exe";
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(exe.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder.wstring().c_str(), &startup, &process_) != 0;
    if (started_) WaitFor([&] { return (form_ = FindForm()) != nullptr; }, 30000);
    if (form_ == nullptr) return;
    // Shown is not yet settled: until the dialog waits for input, its start-up
    // may still move the focus, after a click of the test has set it.
    WaitForInputIdle(process_.hProcess, 30000);
    for (HWND panel : ChildrenOf(form_, L"q729.Panel"))
      if ((tab_ = FindWindowExW(panel, nullptr, WC_TABCONTROLW, nullptr)) != nullptr) break;
    if (tab_ == nullptr) return;
    comment_ = FindWindowExW(tab_, nullptr, L"EDIT", nullptr);
    rows_ = ChildrenOf(tab_, L"q729.Panel");
    const auto panels = ChildrenOf(form_, L"q729.Panel");  // Panel1, then Panel2 below it
    picture_ = FindWindowExW(panels.front(), nullptr, L"q729.PaintBox", nullptr);
    const auto labels = ChildrenOf(panels.front(), L"STATIC");  // the picture's caption, then the status line
    status_ = labels.empty() ? nullptr : labels.back();
    buttons_ = ChildrenOf(panels.back(), L"BUTTON");
    SetForegroundWindow(form_);
    if (WaitFor([&] { return GetForegroundWindow() == form_ && FocusOf() != nullptr; })) SettledAfterActivation();
  }

  ~RunningDialog() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  bool Ready() const {
    return form_ != nullptr && tab_ != nullptr && comment_ != nullptr && rows_.size() == 10 && status_ != nullptr &&
           buttons_.size() == 2;
  }
  HWND Form() const { return form_; }
  HWND Comment() const { return comment_; }
  HWND Tab() const { return tab_; }
  HWND Status() const { return status_; }
  HWND Picture() const { return picture_; }
  HWND OkButton() const { return buttons_[0]; }
  HWND CancelButton() const { return buttons_[1]; }
  // The draw and paper-size tick boxes of a row (1 to 10).
  HWND DrawBox(int row) const { return ChildrenOf(rows_.at(static_cast<size_t>(row - 1)), L"BUTTON").at(0); }
  // The distance box of a row (1 to 10).
  HWND DistanceField(int row) const { return FindWindowExW(rows_.at(static_cast<size_t>(row - 1)), nullptr, L"EDIT", nullptr); }
  // The free-text width field of a row (1 to 10): its combo box's edit field.
  HWND WidthField(int row) const {
    auto combos = ChildrenOf(rows_.at(static_cast<size_t>(row - 1)), L"COMBOBOX");
    return combos.empty() ? nullptr : FindWindowExW(combos.back(), nullptr, L"EDIT", nullptr);
  }
  int TabIndex() const { return static_cast<int>(SendMessageW(tab_, TCM_GETCURSEL, 0, 0)); }

  // Clicks into a field and waits until it has the focus. A click that a busy
  // machine lost is given again, after the double-click time, so that two
  // clicks never select a word.
  bool ClickInto(HWND field) {
    RECT area;
    GetClientRect(field, &area);
    return Repeated([&] { ClickAt(field, area.right / 2, area.bottom / 2); }, [&] { return FocusOf() == field; }) &&
           Settled();
  }
  // Where the tab of that index (0 for ①) is, at 96 DPI: ten tabs of 33 pixels
  // a row from x = 2, two rows of 26 from y = 2, the row of the selected tab
  // next to the pane below.
  RECT TabArea(int index) const {
    const bool selectedRow = index / 10 == TabIndex() / 10;
    const int left = 2 + 33 * (index % 10), top = selectedRow ? 28 : 2;
    return {left, top, left + 33, top + 26};
  }
  // Clicks the tab of that index and waits until its preset is shown: while the
  // dialog loads it, its controls are not drawn (and take no clicks).
  bool ClickTab(int index) {
    const auto click = [&] {
      const RECT area = TabArea(index);
      ClickAt(tab_, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
    };
    return Repeated(click, [&] { return TabIndex() == index; }) && Settled() &&
           WaitFor([&] { return IsWindowVisible(tab_); });
  }
  bool FocusIs(HWND hwnd) { return WaitFor([&] { return FocusOf() == hwnd; }); }
  // Makes the dialog the window that takes the keys, as a click on it does
  // (on the empty part of the button panel, which takes no focus).
  bool Activate() {
    RECT client;
    GetClientRect(form_, &client);
    return Repeated([&] { ClickAt(form_, client.right - 20, client.bottom - 20); },
                    [&] { return GetForegroundWindow() == form_; }) &&
           SettledAfterActivation();
  }
  // Presses a button that closes the dialog (as a click does, also where the
  // button lies off the screen) until the process has ended. Not a key chord:
  // Wine may take a held Alt as released when the window system reports the
  // keyboard late after an activation, and the chord arrives as a plain letter.
  bool PressToClose(HWND button) {
    Repeated([&] { PostMessageW(button, BM_CLICK, 0, 0); },
             [&] { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; });
    return Exited();
  }
  // The process ended, and normally (a crash must not pass for a Cancel).
  bool Exited(int milliseconds = 15000) const {
    if (!started_ || WaitForSingleObject(process_.hProcess, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0)
      return false;
    DWORD status = 1;
    return GetExitCodeProcess(process_.hProcess, &status) && status == 0;
  }

 private:
  static constexpr int kClickAttempts = 5;
  static constexpr int kClickWait = 2000;  // milliseconds, well beyond the double-click time

  // Does action until done holds, waiting kClickWait after each, at most
  // kClickAttempts times: on a busy machine an input may be lost.
  static bool Repeated(const std::function<void()>& action, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < kClickAttempts; ++attempt) {
      action();
      if (WaitFor(done, kClickWait)) return true;
    }
    return false;
  }

  // The dialog has handled what it was sent and waits for input again.
  bool Settled() const { return WaitForInputIdle(process_.hProcess, 10000) != WAIT_TIMEOUT; }
  // After an activation the window system reports the keyboard's state to the
  // dialog a moment later, and Wine then takes the keys held by then as
  // released: a chord pressed before that report would lose its modifier.
  bool SettledAfterActivation() const {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Settled();
  }

  HWND FindForm() const {
    struct Search {
      DWORD pid;
      HWND found;
    } search{process_.dwProcessId, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
          auto* s = reinterpret_cast<Search*>(lp);
          DWORD pid = 0;
          GetWindowThreadProcessId(hwnd, &pid);
          if (pid != s->pid || !IsWindowVisible(hwnd) || ClassOf(hwnd) != L"q729.Form") return TRUE;
          s->found = hwnd;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  HWND FocusOf() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
  }

  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND form_ = nullptr;
  HWND tab_ = nullptr;
  HWND comment_ = nullptr;
  HWND status_ = nullptr;
  HWND picture_ = nullptr;
  std::vector<HWND> rows_;
  std::vector<HWND> buttons_;
};

class SettingsDialogInput : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display: the real dialog needs one (Xvfb)";
    fs::copy_file(testsupport::Q729Executable(), dir.path() / "q729.exe");
  }

  fs::path Presets() const { return dir.path() / "q729.dat"; }

  std::unique_ptr<TForm1> ReadPresets() const {
    auto form = std::make_unique<TForm1>(std::vector<std::u16string>{});
    form->DatFile = Presets().u16string();
    form->OpenDatFile();
    return form;
  }

  TempDir dir;
};

TEST_F(SettingsDialogInput, TypedCommentTabClickAndEnterSaveTheTabOnShow) {
  {
    RunningDialog dialog(dir.path());
    ASSERT_TRUE(dialog.Ready());
    EXPECT_EQ(dialog.TabIndex(), 0);
    ASSERT_TRUE(dialog.ClickInto(dialog.Comment()));
    TypeText(L"外壁 first");
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.Comment()) == L"外壁 first"; }));
    ASSERT_TRUE(dialog.ClickTab(1));  // ②: the comment box now shows ②'s empty comment
    EXPECT_TRUE(WaitFor([&] { return TextOf(dialog.Comment()).empty(); }));
    ASSERT_TRUE(dialog.ClickInto(dialog.WidthField(1)));
    PressKey(VK_END);
    TypeText(L"0000");  // "-1" becomes "-10000", outside the widths a row may have
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.WidthField(1)) == L"-10000"; }));
    PressKey(VK_RETURN);  // named, and the dialog stays open on the field
    EXPECT_TRUE(WaitFor([&] { return TextOf(dialog.Status()) == L"1行目の線幅は -1（現在の線幅）または 0～30000 で入力してください"; }))
        << "status: " << testing::PrintToString(TextOf(dialog.Status()));
    ASSERT_TRUE(dialog.FocusIs(dialog.WidthField(1)));
    PressKey(VK_END);
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    PressKey(VK_BACK);  // "-10"
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.WidthField(1)) == L"-10"; }));
    PressKey(VK_BACK);
    PressKey(VK_RETURN);
    ASSERT_TRUE(dialog.Exited());
  }
  ASSERT_TRUE(fs::exists(Presets()));
  const auto saved = ReadPresets();
  EXPECT_EQ(saved->LinN, 2);
  EXPECT_EQ(saved->Fmx, 50);
  EXPECT_EQ(saved->Fmy, 50);
  EXPECT_EQ(saved->LinTbl[1].Comment, u"外壁 first");
  EXPECT_EQ(saved->LinTbl[2].pa[1].WidNo, -1);
}

TEST_F(SettingsDialogInput, EscapeAndAltNDiscardTheEdits) {
  const struct {
    const char* name;
    std::function<void()> close;
  } ways[] = {{"Escape", [] { PressKey(VK_ESCAPE); }}, {"Alt+N", [] { PressAlt('N'); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    RunningDialog dialog(dir.path());
    ASSERT_TRUE(dialog.Ready());
    ASSERT_TRUE(dialog.ClickInto(dialog.Comment()));
    TypeText(L"discarded");
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.Comment()) == L"discarded"; }));
    ASSERT_TRUE(dialog.ClickTab(3));
    way.close();
    ASSERT_TRUE(dialog.Exited());
    EXPECT_FALSE(fs::exists(Presets()));
  }
}

TEST_F(SettingsDialogInput, AltYSavesAndTheNextStartOpensThere) {
  {
    RunningDialog dialog(dir.path());
    ASSERT_TRUE(dialog.Ready());
    ASSERT_TRUE(dialog.ClickTab(4));
    ASSERT_TRUE(dialog.ClickInto(dialog.Comment()));
    TypeText(L"five");
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.Comment()) == L"five"; }));
    PressAlt('Y');
    ASSERT_TRUE(dialog.Exited());
  }
  const std::string saved = ReadBytes(Presets());
  EXPECT_EQ(ReadPresets()->LinN, 5);
  EXPECT_EQ(ReadPresets()->LinTbl[5].Comment, u"five");
  {
    RunningDialog dialog(dir.path());
    ASSERT_TRUE(dialog.Ready());
    EXPECT_EQ(dialog.TabIndex(), 4);
    EXPECT_EQ(TextOf(dialog.Comment()), L"five");
    PostMessageW(GetAncestor(dialog.Tab(), GA_ROOT), WM_CLOSE, 0, 0);  // the close box
    ASSERT_TRUE(dialog.Exited());
  }
  EXPECT_EQ(ReadBytes(Presets()), saved);
}

TEST_F(SettingsDialogInput, KeyboardAloneReachesTheTabsAndSwitchesPresets) {
  {
    RunningDialog dialog(dir.path());
    ASSERT_TRUE(dialog.Ready());
    ASSERT_TRUE(dialog.Activate());
    ASSERT_TRUE(dialog.FocusIs(dialog.Tab()));  // the tab strip comes first
    PressKey(VK_TAB);
    ASSERT_TRUE(dialog.FocusIs(dialog.Comment()));
    TypeText(L"one");
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.Comment()) == L"one"; }));
    PressChord({VK_SHIFT}, VK_TAB);
    ASSERT_TRUE(dialog.FocusIs(dialog.Tab()));
    PressKey(VK_RIGHT);  // no click on the strip needed
    ASSERT_TRUE(WaitFor([&] { return dialog.TabIndex() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return TextOf(dialog.Comment()).empty(); }));

    const struct {
      std::vector<WORD> modifiers;
      WORD key;
      int tab;
    } switches[] = {{{VK_CONTROL}, VK_PRIOR, 0},           {{VK_CONTROL}, VK_PRIOR, 19},
                    {{VK_CONTROL}, VK_TAB, 0},             {{VK_CONTROL, VK_SHIFT}, VK_TAB, 19},
                    {{VK_CONTROL}, VK_NEXT, 0},            {{VK_CONTROL}, VK_NEXT, 1}};
    for (const auto& s : switches) {
      PressChord(s.modifiers, s.key);
      ASSERT_TRUE(WaitFor([&] { return dialog.TabIndex() == s.tab; })) << "expected tab " << s.tab;
    }
    // From a field too, and the preset left is stored as by a click.
    ASSERT_TRUE(dialog.ClickInto(dialog.DistanceField(3)));
    PressChord({VK_CONTROL, VK_SHIFT}, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return dialog.TabIndex() == 0; }));
    EXPECT_TRUE(WaitFor([&] { return TextOf(dialog.Comment()) == L"one"; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(dialog.Exited());
  }
  EXPECT_EQ(ReadPresets()->LinTbl[1].Comment, u"one");
  EXPECT_EQ(ReadPresets()->LinN, 1);

  // Tab skips the help text and wraps; Enter on the focused Cancel cancels.
  const std::string saved = ReadBytes(Presets());
  RunningDialog dialog(dir.path());
  ASSERT_TRUE(dialog.Ready());
  ASSERT_TRUE(dialog.ClickInto(dialog.WidthField(10)));
  {  // another window takes the keys for a while; back on the dialog, the field has them again
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 700, 600, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    SetForegroundWindow(other);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }));
    ASSERT_TRUE(dialog.Activate());
    DestroyWindow(other);
    ASSERT_TRUE(dialog.FocusIs(dialog.WidthField(10)));
  }
  PressKey(VK_TAB);
  ASSERT_TRUE(dialog.FocusIs(dialog.OkButton()));
  PressKey(VK_TAB);
  ASSERT_TRUE(dialog.FocusIs(dialog.CancelButton()));
  PressKey(VK_TAB);
  ASSERT_TRUE(dialog.FocusIs(dialog.Tab()));
  PressKey(VK_RIGHT);
  ASSERT_TRUE(WaitFor([&] { return dialog.TabIndex() == 1; }));
  PressChord({VK_SHIFT}, VK_TAB);
  ASSERT_TRUE(dialog.FocusIs(dialog.CancelButton()));
  PressKey(VK_RETURN);
  ASSERT_TRUE(dialog.Exited());
  EXPECT_EQ(ReadBytes(Presets()), saved);
}

// A tick box has no caption to draw the system's focus mark around: it shows
// the focus by a frame of its own, also when reached by the Tab key.
TEST_F(SettingsDialogInput, FocusedTickBoxLooksFocused) {
  RunningDialog dialog(dir.path());
  ASSERT_TRUE(dialog.Ready());
  ASSERT_TRUE(dialog.ClickInto(dialog.Comment()));
  PressKey(VK_TAB);
  ASSERT_TRUE(dialog.FocusIs(dialog.DrawBox(1)));
  RECT box;
  GetClientRect(dialog.DrawBox(1), &box);
  std::vector<uint32_t> focused;
  EXPECT_TRUE(WaitFor([&] {
    focused = ScreenPixels(dialog.DrawBox(1), box.right, box.bottom);
    return focused != ScreenPixels(dialog.DrawBox(2), box.right, box.bottom);
  })) << "the focused tick box looks like the others";
  PressKey(VK_TAB);  // on to the distance box: the frame goes
  ASSERT_TRUE(dialog.FocusIs(dialog.DistanceField(1)));
  EXPECT_TRUE(WaitFor([&] {
    return ScreenPixels(dialog.DrawBox(1), box.right, box.bottom) == ScreenPixels(dialog.DrawBox(2), box.right, box.bottom);
  }));
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(dialog.Exited());
}

// The picture of the preset follows what the user types and ticks; a row whose
// distance is no number is left out.
TEST_F(SettingsDialogInput, PictureFollowsTheRowsAsTheyAreTypedAndTicked) {
  RunningDialog dialog(dir.path());
  ASSERT_TRUE(dialog.Ready());
  ASSERT_NE(dialog.Picture(), nullptr);
  RECT area;
  GetClientRect(dialog.Picture(), &area);
  auto picture = [&] { return ScreenPixels(dialog.Picture(), area.right, area.bottom); };
  std::vector<uint32_t> referenceAlone;  // no row of the empty preset is ticked
  ASSERT_TRUE(WaitFor([&] {
    referenceAlone = picture();
    return std::set<uint32_t>(referenceAlone.begin(), referenceAlone.end()).size() > 1;
  })) << "no picture drawn";
  ASSERT_TRUE(dialog.ClickInto(dialog.DistanceField(1)));
  PressKey(VK_END);
  PressChord({VK_SHIFT}, VK_HOME);
  TypeText(L"20");
  PressChord({VK_SHIFT}, VK_TAB);  // back to the row's tick box
  ASSERT_TRUE(dialog.FocusIs(dialog.DrawBox(1)));
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitFor([&] { return picture() != referenceAlone; })) << "the ticked row is not drawn";
  PressKey(VK_TAB);  // on to the distance, its text selected
  ASSERT_TRUE(dialog.FocusIs(dialog.DistanceField(1))) << "exited: " << dialog.Exited(0);
  TypeText(L"abc");
  EXPECT_TRUE(WaitFor([&] { return picture() == referenceAlone; })) << "a row that holds no number is drawn";
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(dialog.Exited());
}

TEST_F(SettingsDialogInput, StoredPositionOffEveryScreenOpensOnTheNearestOne) {
  const struct {
    int left, top;
    bool kept;
  } positions[] = {{5000, 4000, false}, {-3000, 300, false}, {-300, 700, true}};
  for (const auto& p : positions) {
    SCOPED_TRACE(std::to_string(p.left) + ", " + std::to_string(p.top));
    {
      auto presets = ReadPresets();
      presets->Fmx = p.left;
      presets->Fmy = p.top;
      presets->SaveDatFile();
    }
    RECT shown{};
    {
      RunningDialog dialog(dir.path());
      ASSERT_TRUE(dialog.Ready());
      GetWindowRect(dialog.Form(), &shown);
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      GetMonitorInfoW(MonitorFromWindow(dialog.Form(), MONITOR_DEFAULTTONEAREST), &monitor);
      const RECT& work = monitor.rcWork;
      if (p.kept) {
        EXPECT_EQ(shown.left, p.left);
        EXPECT_EQ(shown.top, p.top);
      } else {
        EXPECT_TRUE(shown.left >= work.left && shown.top >= work.top && shown.right <= work.right &&
                    shown.bottom <= work.bottom)
            << shown.left << ", " << shown.top;
      }
      ASSERT_TRUE(dialog.PressToClose(dialog.OkButton()));
    }
    EXPECT_EQ(ReadPresets()->Fmx, shown.left);  // where the window was
    EXPECT_EQ(ReadPresets()->Fmy, shown.top);
  }
}

TEST_F(SettingsDialogInput, TypedNumbersAreTakenAsShownAndANonNumberIsNamed) {
  {
    RunningDialog dialog(dir.path());
    ASSERT_TRUE(dialog.Ready());
    const struct {
      HWND field;
      const wchar_t* text;
    } typed[] = {{dialog.DistanceField(1), L"10 "},
                 {dialog.DistanceField(2), L"\uFF11\uFF10"},  // full-width 10
                 {dialog.DistanceField(3), L"1,5"},
                 {dialog.WidthField(1), L"30000"},
                 {dialog.WidthField(4), L"abc"},
                 {dialog.DistanceField(5), L" \uFF0D\uFF12\uFF0E\uFF15"}};  // full-width -2.5
    for (const auto& t : typed) {
      ASSERT_TRUE(dialog.ClickInto(t.field));
      PressKey(VK_END);
      PressChord({VK_SHIFT}, VK_HOME);
      TypeText(t.text);
      ASSERT_TRUE(WaitFor([&] { return TextOf(t.field) == t.text; }));
    }
    // Leaving row 3's field named it, and OK keeps the dialog open on it.
    EXPECT_TRUE(WaitFor([&] { return TextOf(dialog.Status()) == L"3行目の間隔「1,5」の小数点は「.」で入力してください"; }))
        << "status: " << testing::PrintToString(TextOf(dialog.Status()));
    for (HWND field : {dialog.DistanceField(3), dialog.WidthField(4)}) {
      const auto marked = ScreenPixels(field, 30, 14);
      EXPECT_NE(std::find(marked.begin(), marked.end(), 0xFFC7C7u), marked.end()) << "a field is not marked";
    }
    PressKey(VK_RETURN);
    ASSERT_TRUE(dialog.FocusIs(dialog.DistanceField(3)));
    EXPECT_FALSE(dialog.Exited(500));
    PressKey(VK_END);
    PressChord({VK_SHIFT}, VK_HOME);
    TypeText(L"1.5");
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.DistanceField(3)) == L"1.5"; }));
    PressKey(VK_RETURN);  // the next one
    ASSERT_TRUE(dialog.FocusIs(dialog.WidthField(4)));
    EXPECT_TRUE(WaitFor([&] { return TextOf(dialog.Status()) == L"4行目の線幅「abc」は数値ではありません"; }));
    PressKey(VK_END);
    PressChord({VK_SHIFT}, VK_HOME);
    TypeText(L"25");
    ASSERT_TRUE(WaitFor([&] { return TextOf(dialog.WidthField(4)) == L"25"; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(dialog.Exited());
  }
  const auto saved = ReadPresets();
  EXPECT_EQ(saved->LinTbl[1].pa[1].Dist, 10.0);
  EXPECT_EQ(saved->LinTbl[1].pa[2].Dist, 10.0);
  EXPECT_EQ(saved->LinTbl[1].pa[3].Dist, 1.5);
  EXPECT_EQ(saved->LinTbl[1].pa[1].WidNo, 30000);
  EXPECT_EQ(saved->LinTbl[1].pa[4].WidNo, 25);
  EXPECT_EQ(saved->LinTbl[1].pa[5].Dist, -2.5);
}

// With a font that lacks Japanese glyphs every character is the same box, and
// "線種" and "線幅" look alike; with glyphs they differ. So do tabs ② and ③.
// The distance box's left border stands on the tick box's last column.
TEST_F(SettingsDialogInput, CaptionsShowGlyphsAndFieldsTheirWholeBorder) {
  RunningDialog dialog(dir.path());
  ASSERT_TRUE(dialog.Ready());
  const auto labels = ChildrenOf(dialog.Tab(), L"STATIC");  // コメント, the column heads, 線種, 線幅
  ASSERT_EQ(labels.size(), 4u);
  std::vector<uint32_t> lineType;
  ASSERT_TRUE(WaitFor([&] {  // painted
    lineType = ScreenPixels(labels[2], 40, 16);
    return std::set<uint32_t>(lineType.begin(), lineType.end()).size() > 1;
  })) << "nothing drawn";
  Sleep(300);
  lineType = ScreenPixels(labels[2], 40, 16);
  EXPECT_NE(lineType, ScreenPixels(labels[3], 40, 16));
  // Inside the tabs, clear of their borders; ① is selected. ⑬, ⑯ and ⑱ are
  // told apart as well as ② and ③.
  auto inside = [&](int tab) {
    const RECT area = dialog.TabArea(tab);
    return ScreenPixels(dialog.Tab(), area.right - area.left - 10, area.bottom - area.top - 8, area.left + 5, area.top + 4);
  };
  EXPECT_NE(inside(1), inside(2));
  EXPECT_NE(inside(12), inside(15));
  EXPECT_NE(inside(12), inside(17));
  EXPECT_NE(inside(15), inside(17));

  RECT field;
  GetWindowRect(dialog.DistanceField(1), &field);
  HDC screen = GetDC(nullptr);
  const COLORREF border = GetPixel(screen, field.left, (field.top + field.bottom) / 2);
  ReleaseDC(nullptr, screen);
  EXPECT_NE(border, RGB(255, 255, 255)) << "the tick box covers the distance box's border";
  ASSERT_TRUE(dialog.Activate());
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(dialog.Exited());
}

}  // namespace
