// Result files on a POSIX file system: a write that fails part way, links,
// FIFOs and files with other names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "exchange/JwwGaibu.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

size_t EntryCount(const std::filesystem::path& folder) {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

bool SaveTwoLines(const std::filesystem::path& path) {
  TJGdata jg;
  jg.SendMem(u"lg0");
  jg.SendMem(u"0 0 10 10");
  return jg.SaveTempFile(path.u16string());
}

// A limit on the size of files this process writes, lifted again at the end
// of the scope; going past it fails the write (and raises no signal).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(SaveTempFilePosix, WriteFailingPartWayLeavesNoFile) {
  TempDir dir;
  const auto path = dir / "JWC_TEMP.TXT";
  WriteBytes(path, "hq\r\nhp1 0 0\r\n");
  TJGdata jg;
  for (int i = 0; i < 200; ++i) jg.SendMem(u"0 0 10 10");
  {
    FileSizeLimit limit(100);
    EXPECT_FALSE(jg.SaveTempFile(path.u16string()));
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "the host must not execute a file that is not this run's result";
  EXPECT_EQ(EntryCount(dir.path()), 0u);
}

TEST(SaveTempFilePosix, LinksAndSharedFilesAreReplacedNotWrittenThrough) {
  // A symbolic link, a second name of the same file and a FIFO (which an
  // in-place write would wait on for a reader) are each replaced by the result;
  // what they led to keeps its content.
  TempDir dir;
  WriteBytes(dir / "elsewhere.txt", "old");
  std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "link.txt");
  WriteBytes(dir / "shared.txt", "old");
  std::filesystem::create_hard_link(dir / "shared.txt", dir / "second-name.txt");
  ASSERT_EQ(mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  for (const char* name : {"link.txt", "second-name.txt", "fifo.txt"}) {
    ASSERT_TRUE(SaveTwoLines(dir / name)) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / name))) << name;
    EXPECT_EQ(ReadBytes(dir / name), "lg0\r\n0 0 10 10\r\n") << name;
  }
  EXPECT_EQ(ReadBytes(dir / "elsewhere.txt"), "old");
  EXPECT_EQ(ReadBytes(dir / "shared.txt"), "old");
  EXPECT_EQ(EntryCount(dir.path()), 5u);
}

TEST(SaveTempFilePosix, OverwrittenFileKeepsItsPermissions) {
  TempDir dir;
  const auto path = dir / "JWC_TEMP.TXT";
  WriteBytes(path, "hq\r\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(SaveTwoLines(path));
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
