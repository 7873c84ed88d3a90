#include <gtest/gtest.h>

#include <filesystem>

#include "common/Platform.h"
#include "common/TextCodec.h"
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

}  // namespace
