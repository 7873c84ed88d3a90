// What only the Windows build shows: the code page the suite runs under and
// the file system's refusals.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Platform.h"
#include "common/TextFile.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(PlatformWin32, AnsiCodePageIs932) {
  // Wine gives 932 only with LC_ALL=ja_JP.UTF-8; every ANSI test depends on it.
  EXPECT_EQ(GetACP(), 932u);
}

TEST(PlatformWin32, FailedReplaceKeepsThePreviousFile) {
  // Another program holds the file open without sharing: the replace fails,
  // and the old file and its folder stay as they were.
  TempDir dir;
  WriteBytes(dir / "JWC_TEMP.TXT", "old\r\n");
  const std::u16string path = dir.File("JWC_TEMP.TXT");
  const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteTextLines(path, std::vector<std::u16string>{u"new"}, TextEncoding::Utf8));
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(PlatformWin32, DevicesAndPipesReadAsMissingFiles) {
  EXPECT_FALSE(TFileReader(u"NUL").IsOpen());
  const std::wstring pipeName = L"\\\\.\\pipe\\q729-test-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE server = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                         4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(TFileReader(std::u16string(pipeName.begin(), pipeName.end())).IsOpen());
  CloseHandle(server);
}

}  // namespace
