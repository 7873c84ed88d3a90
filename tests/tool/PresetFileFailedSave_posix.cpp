// A save that fails part way leaves the previous preset file exactly as it was.
// The failure is forced with a file-size limit in a child process, which holds
// for root as well.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestSupport.h"
#include "tool/Unit1.h"

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(PresetFileFailedSave, KeepsThePreviousFile) {
  TempDir dir;
  const std::string previous = "\xEF\xBB\xBF" "300\r\n200\r\n5\r\n壁\r\n";
  WriteBytes(dir / "q729.dat", previous);

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    TForm1 form{{}};
    form.DatFile = dir.File("q729.dat");
    form.LinTbl[1].Comment = u"new presets that never reach the disk";
    form.SaveDatFile();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));

  EXPECT_EQ(ReadBytes(dir / "q729.dat"), previous);
  // No temporary file is left behind either.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u);
}
