// The registration file that opens the settings dialog: CP932 with CR LF, the
// directives of a transformation without indicated points, and q729.exe started
// with no argument, waited for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Platform.h"
#include "common/TextFile.h"
#include "support/TestSupport.h"

namespace {

TEST(SettingsBat, IsCp932WithCrLfAndStartsTheToolWithoutArgument) {
  const std::string bytes = testsupport::ReadBytes(testsupport::FixturePath("../host/q729_settings.bat"));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
    }
  }
  std::u16string text;
  AppendAnsiAsUtf16(text, bytes);
  EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);

  const std::vector<std::u16string> lines = SplitLines(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind(u"@REM q729－マルチライン", 0), 0u);  // what the host lists
  EXPECT_EQ(lines[1], u"@REM #jww");
  EXPECT_EQ(lines[2], u"@REM #cd");
  EXPECT_EQ(lines[3], u"@REM #e");  // no indicated points: the tool starts at once
  EXPECT_EQ(lines.back(), u"@start \"\" /wait \"%~dp0q729.exe\"");
}

}  // namespace
