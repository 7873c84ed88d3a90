#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "common/TextCodec.h"
#include "support/HostNumberReference.h"
#include "support/TestSupport.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(Platform, FileExistsTextSeesFilesOnly) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "x");
  WriteBytes(dir.path() / std::filesystem::path(u"\u56F3\u9762.dat"), "x");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_TRUE(FileExistsText(dir.File("a.txt")));
  EXPECT_TRUE(FileExistsText(dir.File("\xE5\x9B\xB3\xE9\x9D\xA2.dat")));
  EXPECT_FALSE(FileExistsText(dir.File("folder")));
  EXPECT_FALSE(FileExistsText(dir.File("missing.txt")));
  EXPECT_FALSE(FileExistsText(u""));
}

TEST(Platform, DeleteFileTextDeletesFilesOnly) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "x");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_TRUE(DeleteFileText(dir.File("a.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
  EXPECT_FALSE(DeleteFileText(dir.File("a.txt")));
  EXPECT_FALSE(DeleteFileText(dir.File("folder")));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_FALSE(DeleteFileText(u""));
}

TEST(Platform, EscapePressedAsksTheInjectedProbe) {
  int calls = 0;
  bool held = false;
  SetEscapeProbe([&] {
    ++calls;
    return held;
  });
  EXPECT_FALSE(EscapePressed());
  held = true;
  EXPECT_TRUE(EscapePressed());
  EXPECT_EQ(calls, 2);
  SetEscapeProbe(nullptr);
  EXPECT_FALSE(EscapePressed());  // nobody holds the key while the tests run
  EXPECT_EQ(calls, 2);
}

TEST(Platform, ExecutablePathNamesTheRunningProgram) {
  const std::filesystem::path path(ExecutablePath());
  EXPECT_TRUE(path.is_absolute()) << path;
  EXPECT_EQ(path.stem().string(), "q729_tests");
  EXPECT_TRUE(FileExistsText(path.u16string()));
}

TEST(Platform, AnsiCodePageIsJapanese) {
  std::u16string text;
  AppendAnsiAsUtf16(text, "\x82\xA0\x87\x40\x93\xFA\x96\x7B\xB1\x5C");
  EXPECT_EQ(text, u"\u3042\u2460\u65E5\u672C\uFF71\\");  // あ①日本ｱ and the ASCII backslash
  std::string bytes;
  AppendUtf16AsAnsi(bytes, text);
  EXPECT_EQ(bytes, "\x82\xA0\x87\x40\x93\xFA\x96\x7B\xB1\x5C");
}

// The exact expansion that the number text falls back on, against the C++
// library's, for Doubles of every kind (subnormal, near ties at 15 digits,
// the largest).
TEST(Platform, WriteScientific18IsTheCorrectlyRoundedExpansion) {
  testsupport::RandomDoubles doubles(18);
  std::vector<double> xs = {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(), 1.0, -0.0, 0.1, 5e-324, 1e308, 9.5};
  for (int i = 0; i < 100000; ++i) xs.push_back(doubles.Next());
  for (const double x : xs) {
    char expected[40];
    const char* end = std::to_chars(expected, expected + sizeof expected, x, std::chars_format::scientific, 17).ptr;
    char text[32];
    const char* written = WriteScientific18(text, x);
    ASSERT_EQ(std::string(text, static_cast<size_t>(written - text)), std::string(expected, static_cast<size_t>(end - expected))) << x;
  }
}

}  // namespace

