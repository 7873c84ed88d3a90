#pragma once
// Starts the built q729 executable as its own process, the way the host does,
// and waits for it. Tests copy the executable into a folder of their own first.
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testsupport {

// The executable under test. Under Wine the build tree's Unix path is reached
// through drive Z:.
inline std::filesystem::path Q729Executable() {
  std::string path = Q729_EXE_PATH;
#ifdef _WIN32
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
#endif
  return std::filesystem::u8path(path);
}

inline std::string Q729FileName() {
#ifdef _WIN32
  return "q729.exe";
#else
  return "q729";
#endif
}

// Runs exe with args from the current directory cwd; the exit status, or -1
// when the program could not be started or did not end normally.
inline int RunProgram(const std::filesystem::path& exe, const std::vector<std::string>& args,
                      const std::filesystem::path& cwd) {
#ifdef _WIN32
  std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
  for (const auto& arg : args) {
    commandLine += L" \"";
    commandLine += std::filesystem::u8path(arg).wstring();
    commandLine += L"\"";
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const std::wstring folder = cwd.wstring();
  if (!CreateProcessW(exe.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  const bool ok = GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ok ? static_cast<int>(status) : -1;
#else
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<std::string> owned{exe.string()};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
#endif
}

}  // namespace testsupport
