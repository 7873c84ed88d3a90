// A save that cannot replace the preset file leaves it exactly as it was. The
// failure is forced by holding the file open without sharing.
#include <gtest/gtest.h>

#include <windows.h>

#include "support/TestSupport.h"
#include "tool/Unit1.h"

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(PresetFileFailedSave, KeepsThePreviousFile) {
  TempDir dir;
  const std::string previous = "\xEF\xBB\xBF" "300\r\n200\r\n5\r\n壁\r\n";
  WriteBytes(dir / "q729.dat", previous);

  const std::wstring path = (dir / "q729.dat").wstring();
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TForm1 form{{}};
  form.DatFile = dir.File("q729.dat");
  form.LinTbl[1].Comment = u"new presets that never reach the disk";
  form.SaveDatFile();
  CloseHandle(held);

  EXPECT_EQ(ReadBytes(dir / "q729.dat"), previous);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}
