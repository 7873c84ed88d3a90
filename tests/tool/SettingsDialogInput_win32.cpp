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

// A left click at a point of a window's client area.
void ClickAt(HWND hwnd, int x, int y) {
  POINT at{x, y};
  ClientToScreen(hwnd, &at);
  SetCursorPos(at.x, at.y);
  INPUT down{}, up{};
  down.type = up.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  Send({down, up});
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
    for (HWND panel : ChildrenOf(form_, L"q729.Panel"))
      if ((tab_ = FindWindowExW(panel, nullptr, WC_TABCONTROLW, nullptr)) != nullptr) break;
    if (tab_ == nullptr) return;
    comment_ = FindWindowExW(tab_, nullptr, L"EDIT", nullptr);
    rows_ = ChildrenOf(tab_, L"q729.Panel");
    SetForegroundWindow(form_);
  }

  ~RunningDialog() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  bool Ready() const { return form_ != nullptr && tab_ != nullptr && comment_ != nullptr && rows_.size() == 10; }
  HWND Comment() const { return comment_; }
  HWND Tab() const { return tab_; }
  // The free-text width field of a row (1 to 10): its combo box's edit field.
  HWND WidthField(int row) const {
    auto combos = ChildrenOf(rows_.at(static_cast<size_t>(row - 1)), L"COMBOBOX");
    return combos.empty() ? nullptr : FindWindowExW(combos.back(), nullptr, L"EDIT", nullptr);
  }
  int TabIndex() const { return static_cast<int>(SendMessageW(tab_, TCM_GETCURSEL, 0, 0)); }

  // Clicks into a field and waits until it has the focus.
  bool ClickInto(HWND field) {
    RECT area;
    GetClientRect(field, &area);
    ClickAt(field, area.right / 2, area.bottom / 2);
    return WaitFor([&] { return FocusOf() == field; });
  }
  // Clicks the tab of that index (0 for ①): the tabs are 26 pixels wide from the left.
  bool ClickTab(int index) {
    ClickAt(tab_, 2 + 26 * index + 13, 10);
    return WaitFor([&] { return TabIndex() == index; });
  }
  // The process ended, and normally (a crash must not pass for a Cancel).
  bool Exited(int milliseconds = 15000) const {
    if (!started_ || WaitForSingleObject(process_.hProcess, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0)
      return false;
    DWORD status = 1;
    return GetExitCodeProcess(process_.hProcess, &status) && status == 0;
  }

 private:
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
  std::vector<HWND> rows_;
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

}  // namespace
