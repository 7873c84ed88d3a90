// What only a POSIX file system shows: symbolic links and the limit on a name's length.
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

TEST(PlatformPosix, FileExistsTextFollowsSymbolicLinks) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "x");
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink(dir / "a.txt", dir / "to-file");
  std::filesystem::create_symlink(dir / "folder", dir / "to-folder");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling");
  EXPECT_TRUE(FileExistsText(dir.File("to-file")));
  EXPECT_FALSE(FileExistsText(dir.File("to-folder")));
  EXPECT_FALSE(FileExistsText(dir.File("dangling")));
}

TEST(PlatformPosix, FailedWriteKeepsThePreviousFile) {
  // A name that just fits leaves no room for the temporary file's suffix, so
  // the write fails after the old file was found; the old file must survive.
  TempDir dir;
  const std::string name(250, 'j');
  WriteBytes(dir / name, "old\r\n");
  EXPECT_FALSE(WriteTextLines(dir.File(name), std::vector<std::u16string>{u"new"}, TextEncoding::Utf8));
  EXPECT_EQ(ReadBytes(dir / name), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(PlatformPosix, ReplacedFileKeepsItsPermissions) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "old");
  std::filesystem::permissions(dir / "a.txt", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomic(dir.File("a.txt"), "new"));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "new");
  EXPECT_EQ(std::filesystem::status(dir / "a.txt").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PlatformPosix, ReplacingALinkReplacesTheLinkNotItsFile) {
  // As a rename over the link would: the link's target stays as it was, and
  // nothing else is left in the folder.
  TempDir dir;
  WriteBytes(dir / "elsewhere.txt", "old");
  std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "a.txt");
  ASSERT_TRUE(WriteFileAtomic(dir.File("a.txt"), "new"));
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "a.txt"));
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "new");
  EXPECT_EQ(ReadBytes(dir / "elsewhere.txt"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);
}

}  // namespace
