// Result files on a POSIX file system: a write that fails part way, a folder
// that cannot be changed, links, FIFOs and files with other names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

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

// Writes a result of 200 lines at path with the file size limited to 100
// bytes, as a full disk would stop it, in a child process that first gives up
// the right to change the folder when `lockedFolder` is set (as root: by
// becoming nobody; the folder stays root's). The child's exit status: 0 when
// SaveTempFile answered false, 1 when true, 2 when it could not be set up.
// Streamed, the lines go out to the file as they are sent, and fail there.
int SaveOnAFullDisk(const std::filesystem::path& path, bool lockedFolder, bool streamed) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (lockedFolder && geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (chown(path.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    } else if (lockedFolder) {
      std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
    }
    TJGdata jg;
    FileSizeLimit limit(100);
    // Streamed, the lines fill the first piece that goes out many times over.
    if (streamed) jg.StreamTempFile(path.u16string());
    for (int i = 0; i < (streamed ? 1000000 : 200); ++i) jg.SendMem(u"0 0 10 10");
    _exit(jg.SaveTempFile(path.u16string()) ? 1 : 0);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  if (lockedFolder) std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all);
  return WEXITSTATUS(status);
}

TEST(SaveTempFilePosix, FullDiskKeepsTheHostsFile) {
  // With a folder the run may change, and with one where it can neither create
  // nor delete a file (the file itself writable), where writing over the old
  // bytes once left a file cut after the first 32 KiB; and a result streamed
  // to its file as it is made.
  for (const auto& [lockedFolder, streamed] : {std::pair{false, false}, {true, false}, {false, true}}) {
    TempDir dir;
    const auto path = dir / "JWC_TEMP.TXT";
    const std::string old = "hq\r\nhp1 0 0\r\n";
    WriteBytes(path, old);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    ASSERT_EQ(SaveOnAFullDisk(path, lockedFolder, streamed), 0) << lockedFolder << streamed;
    EXPECT_EQ(ReadBytes(path), old) << lockedFolder;
    EXPECT_EQ(EntryCount(dir.path()), 1u) << "no temporary file is left " << lockedFolder;
  }
}

TEST(SaveTempFilePosix, LinksAndSharedFilesAreReplacedNotWrittenThrough) {
  // A symbolic link, a second name of the same file and a FIFO (which a write
  // into it would wait on for a reader) are each replaced by the result; what
  // they led to keeps its content.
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

TEST(SaveTempFilePosix, AStreamedResultHasNoNameUntilItIsInPlace) {
  // An unnamed file goes with the process, however it ends; a file system
  // without them gets a named file, removed on every failure.
  TempDir dir;
  const auto path = dir / "JWC_TEMP.TXT";
  WriteBytes(path, "hq\r\n");
  const int probe = open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "the file system makes no unnamed files";
  close(probe);
  TJGdata jg;
  jg.StreamTempFile(path.u16string());
  while (jg.t_Mem.Written() == 0) jg.SendMem(u"0 0 10 10");
  EXPECT_EQ(EntryCount(dir.path()), 1u);
  ASSERT_TRUE(jg.SaveTempFile(path.u16string()));
  EXPECT_EQ(EntryCount(dir.path()), 1u);
  EXPECT_EQ(ReadBytes(path).size(), static_cast<size_t>(jg.t_MemN) * 11);
}

}  // namespace
