// A run killed while it wrote its result left its temporary file beside the
// exchange file for ever, in the host's folder. The file is now marked for
// deletion until it is put in place, so the system removes it with the
// process: a selection run large enough to stream its result, ended by
// TerminateProcess while that file is there, leaves the host's file alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"
#include "tool/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// The selection fixture's head with a long row of separate lines, whose walls
// make a result of many MiB.
std::string LargeSelection() {
  const std::string fixture = ReadBytes(testsupport::FixturePath("tool/golden/selection_layered_walls/JWC_TEMP.TXT"));
  std::string file = fixture.substr(0, fixture.find("\r\n#\r\n") + 5);
  for (int i = 0; i < 100000; ++i) {
    const std::string x = std::to_string(i * 1000);
    file += x + " 0 " + x + " 600\r\n";
  }
  return file;
}

bool AnyTemporaryFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".tmp") return true;
  }
  return false;
}

// Starts q729.exe select in folder and ends it once a temporary file is seen
// there, or lets it finish; whether it was ended.
bool RunAndKillWhileWriting(const fs::path& folder) {
  const fs::path exe = folder / "q729.exe";
  std::wstring commandLine = L"\"" + exe.wstring() + L"\" select";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(exe.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.wstring().c_str(), &startup, &process)) {
    ADD_FAILURE() << "q729.exe did not start";
    return false;
  }
  bool running = true;
  while (running && !AnyTemporaryFile(folder)) running = WaitForSingleObject(process.hProcess, 1) == WAIT_TIMEOUT;
  if (running) TerminateProcess(process.hProcess, 9);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return running;
}

TEST(KilledRun, LeavesNoTemporaryFileAndTheHostsFileOrTheWholeResult) {
  TempDir dir;
  fs::copy_file(testsupport::Q729Executable(), dir.path() / "q729.exe");
  fs::copy_file(testsupport::FixturePath("tool/golden/selection_layered_walls/q729.dat"), dir.path() / "q729.dat");
  const std::string input = LargeSelection();
  const fs::path exchange = dir.path() / "JWC_TEMP.TXT";
  WriteBytes(exchange, input);
  ASSERT_EQ(testsupport::RunProgram(dir.path() / "q729.exe", {"select"}, dir.path()), 0);
  const std::string result = ReadBytes(exchange);
  ASSERT_GT(result.size(), 4u << 20) << "a result that is streamed";
  int kept = 0;
  // A busy machine may end a run before its file is seen: a few tries.
  for (int attempt = 0; attempt < 5 && kept == 0; ++attempt) {
    WriteBytes(exchange, input);
    RunAndKillWhileWriting(dir.path());
    const std::string left = ReadBytes(exchange);
    EXPECT_TRUE(left == input || left == result) << "attempt " << attempt << " left " << left.size() << " bytes";
    kept += left == input;
    EXPECT_FALSE(AnyTemporaryFile(dir.path())) << "attempt " << attempt;
  }
  if (kept == 0) GTEST_SKIP() << "every run ended before it could be stopped during its write";
}

}  // namespace
