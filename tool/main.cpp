// The program entry. Both builds take the same path: the arguments become
// UTF-16 texts, the main form runs its show event and the process ends with 0
// (at the close event: the model is not freed piece by piece).
// The Windows build is a GUI-subsystem program (wWinMain), so a drawing run
// never opens a console or a window the host's user would see flash.
#include <string>
#include <utility>
#include <vector>

#include "tool/Unit1.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#else
#include "common/TextCodec.h"
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

int RunQ729(std::vector<std::u16string> args) {
  TForm1 form(std::move(args));
  form.EndProcessAtClose = true;
  form.FormShow();  // returns when the form has closed without ending the process
  return 0;
}

}  // namespace

#ifdef _WIN32
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  std::vector<std::u16string> args;
  for (int i = 1; i < __argc; ++i) {
    const wchar_t* arg = __wargv[i];
    args.emplace_back(reinterpret_cast<const char16_t*>(arg), std::wcslen(arg));
  }
  return RunQ729(std::move(args));
}
#else
int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Large blocks stay mapped on their own and go back when freed. Left to
  // itself, glibc raises this threshold to the size of the first such block
  // freed and keeps later freed ones, which a large selection run's peak then
  // carries (a million lines: 279 MB instead of 225). Windows' heap gives
  // large blocks back by itself.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));
  return RunQ729(std::move(args));
}
#endif
