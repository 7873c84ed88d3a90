// Result files on Windows: a host's file that cannot be replaced stays as the
// host wrote it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exchange/JwwGaibu.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(SaveTempFileWin32, FileHeldByAnotherProgramKeepsTheHostsFile) {
  TempDir dir;
  const std::string old = "hq\r\nhp1 0 0\r\n";
  WriteBytes(dir / "JWC_TEMP.TXT", old);
  const std::u16string path = dir.File("JWC_TEMP.TXT");
  // Share mode 0 refuses every other open of the file, for deleting as well as for reading and
  // writing, until the handle is closed.
  const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TJGdata jg;
  for (int i = 0; i < 200; ++i) jg.SendMem(u"0 0 10 10");
  EXPECT_FALSE(jg.SaveTempFile(path));
  // The handle must be closed before ReadBytes, which could not open the file while it is held.
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), old);
  // One entry means that the failed save left no temporary file beside the host's.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
