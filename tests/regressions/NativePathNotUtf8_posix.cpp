// A folder name that is not valid UTF-8 (Latin-1 "caf\xE9") was decoded to
// U+FFFD and encoded back as UTF-8, so the run read and wrote the files of the
// sibling folder "caf\xEF\xBF\xBD" instead of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"
#include "tool/GoldenCases.h"
#include "tool/RunProgram.h"

namespace fs = std::filesystem;
using testsupport::FixturePath;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

TEST(NativePathNotUtf8, TheRunUsesTheFilesOfItsOwnFolder) {
  const fs::path caseDir = FixturePath("tool/golden/segment");
  TempDir root;
  const fs::path own = root.path() / fs::path("caf\xE9");
  const fs::path sibling = root.path() / fs::path("caf\xEF\xBF\xBD");
  fs::create_directory(own);
  fs::create_directory(sibling);
  fs::copy_file(testsupport::Q729Executable(), own / testsupport::Q729FileName());
  fs::copy_file(caseDir / "JWC_TEMP.TXT", own / "JWC_TEMP.TXT");
  fs::copy_file(testsupport::GoldenPresets(caseDir), own / "q729.dat");
  WriteBytes(sibling / "JWC_TEMP.TXT", "hq\r\nhp1 0 0\r\nhp2 0 50\r\n");

  ASSERT_EQ(testsupport::RunProgram(own / testsupport::Q729FileName(), {"2"}, root.path()), 0);

  EXPECT_EQ(ReadBytes(own / "JWC_TEMP.TXT"), ReadBytes(caseDir / "expected.txt"));
  EXPECT_EQ(ReadBytes(sibling / "JWC_TEMP.TXT"), "hq\r\nhp1 0 0\r\nhp2 0 50\r\n");
  EXPECT_EQ(fs::directory_iterator(sibling)->path().filename(), "JWC_TEMP.TXT");
}

}  // namespace
