// A FIFO at the exchange file or at the preset file once hung the run for
// ever: the file was opened blocking, waiting for a writer, and its kind was
// asked only after the open. Now anything but a regular file reads as a
// missing file at once. An alarm turns a hang into a failure of this test.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/Platform.h"
#include "exchange/JwwGaibu.h"
#include "support/TestSupport.h"
#include "tool/Unit1.h"

namespace {

using testsupport::TempDir;

// Makes a FIFO, a socket or a link to a device at path.
bool MakeSpecialFile(const std::string& kind, const std::filesystem::path& path) {
  if (kind == "fifo") return mkfifo(path.c_str(), 0600) == 0;
  if (kind == "device") {
    std::filesystem::create_symlink("/dev/zero", path);
    return true;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.native().size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
  const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound;
}

class SpecialFile : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { alarm(20); }
  void TearDown() override { alarm(0); }
};

TEST_P(SpecialFile, ReadsAsAMissingFileWithoutWaiting) {
  TempDir dir;
  ASSERT_TRUE(MakeSpecialFile(GetParam(), dir / "JWC_TEMP.TXT"));
  ASSERT_TRUE(MakeSpecialFile(GetParam(), dir / "q729.dat"));
  EXPECT_FALSE(TFileReader(dir.File("JWC_TEMP.TXT")).IsOpen());

  TJGdata jg;
  EXPECT_FALSE(jg.OpenTempFile(dir.File("JWC_TEMP.TXT")));
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_FALSE(jg.IPoints[1].flg);

  TForm1 form{{}};
  form.DatFile = dir.File("q729.dat");
  form.OpenDatFile();
  EXPECT_EQ(form.Fmx, 50);
  EXPECT_EQ(form.LinN, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFile, testing::Values("fifo", "socket", "device"));

}  // namespace
