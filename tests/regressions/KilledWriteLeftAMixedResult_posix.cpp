// A result was once written over the host's file and then cut to length: a run
// killed during that write left the first part of its result followed by the
// tail of the host's file, which the host then executed. The result now goes
// through a temporary file and one rename, so a kill at any point of the write
// leaves the host's file or the whole result; and the temporary file has no
// name until it is put in place, so a kill leaves no temporary file either
// (but in the moment between naming it and putting it in place).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "exchange/JwwGaibu.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

constexpr int kResultLines = 300000;
const std::u16string kResultLine = u"0 0 " + std::u16string(28, u'7') + u" " + std::u16string(6, u'1');

// A child process that writes the result at `path` once the parent reads its
// start signal from the returned pipe; the parent may kill it at any time
// after that. Written whole, `jg` holds the result; streamed, the child sends
// its lines after the signal, and they go out as they are sent.
pid_t StartWrite(TJGdata& jg, const std::filesystem::path& path, bool streamed, int& started) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    const char go = 1;
    if (write(pipeEnds[1], &go, 1) != 1) _exit(2);
    if (streamed) {
      jg.StreamTempFile(path.u16string());
      for (int i = 0; i < kResultLines; ++i) jg.SendMem(kResultLine);
    }
    _exit(jg.SaveTempFile(path.u16string()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  started = pipeEnds[0];
  return pid;
}

void WaitForStart(int started) {
  char go = 0;
  while (read(started, &go, 1) < 0 && errno == EINTR) {
  }
  close(started);
}

void SleepFor(std::chrono::nanoseconds span) {
  const timespec wait{static_cast<time_t>(span.count() / 1000000000), static_cast<long>(span.count() % 1000000000)};
  nanosleep(&wait, nullptr);
}

// Removes the temporary files that killed writers left beside path (a killed
// process cannot clean up) and answers their number. Each must be whole, one
// of the two files being swapped (`old` or `result`): a file is named only once
// it is written. Anything else in the folder fails the test.
int RemoveLeftTemporaries(const std::filesystem::path& path, const std::string& old, const std::string& result) {
  const std::string prefix = path.filename().string() + ".";
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name == path.filename().string()) continue;
    EXPECT_TRUE(name.starts_with(prefix) && name.ends_with(".tmp")) << name;
    const std::string bytes = ReadBytes(entry.path());
    EXPECT_TRUE(bytes == old || bytes == result) << name << " holds " << bytes.size() << " bytes";
    std::filesystem::remove(entry.path());
    ++left;
  }
  return left;
}

// Whether the folder's file system makes unnamed files.
bool MakesUnnamedFiles(const std::filesystem::path& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

class KilledWrite : public testing::TestWithParam<bool> {};

TEST_P(KilledWrite, LeavesTheHostsFileOrTheWholeResultAndNoTemporaryFile) {
  const bool streamed = GetParam();
  TempDir dir;
  const auto path = dir / "JWC_TEMP.TXT";
  // A host's file longer than the result written whole, so that a mix shows as
  // the result followed by the host's tail.
  std::string old = "hq\r\n";
  for (int i = 0; old.size() < (6u << 20); ++i) old += "hp" + std::to_string(i % 90 + 1) + " 123.456 789.012\r\n";
  const int lines = streamed ? kResultLines : 100000;
  TJGdata jg;
  for (int i = 0; i < lines && !streamed; ++i) jg.SendMem(kResultLine);
  std::string result;
  for (int i = 0; i < lines; ++i) result += "0 0 " + std::string(28, '7') + " " + std::string(6, '1') + "\r\n";

  // One whole write first, timed from its start signal, to spread the kills over.
  WriteBytes(path, old);
  int started = -1;
  pid_t pid = StartWrite(jg, path, streamed, started);
  ASSERT_GT(pid, 0);
  WaitForStart(started);
  const auto begin = std::chrono::steady_clock::now();
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  const auto span = std::chrono::steady_clock::now() - begin;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(ReadBytes(path) == result);

  constexpr int kKills = 40;
  int olds = 0, news = 0, temporaries = 0;
  for (int k = 0; k < kKills; ++k) {
    WriteBytes(path, old);
    pid = StartWrite(jg, path, streamed, started);
    ASSERT_GT(pid, 0);
    WaitForStart(started);
    // From the start of the write to half as long again after its end.
    SleepFor(span * (3 * k + 1) / (2 * kKills));
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string left = ReadBytes(path);
    const bool isOld = left == old, isNew = left == result;
    EXPECT_TRUE(isOld || isNew) << "kill " << k << " left " << left.size() << " bytes";
    olds += isOld;
    news += isNew;
    temporaries += RemoveLeftTemporaries(path, old, result);
  }
  RecordProperty("kills that left the host's file", olds);
  RecordProperty("kills that left the result", news);
  RecordProperty("kills that left a temporary file", temporaries);
  // Only a kill in the moment between naming the file and putting it in place
  // (or removing the old file) leaves one: seldom, and never half-written.
  if (MakesUnnamedFiles(dir.path())) {
    EXPECT_LT(temporaries, kKills / 4);
  } else {
    RecordProperty("named temporary files", "the file system makes no unnamed files");
  }
}

INSTANTIATE_TEST_SUITE_P(WrittenWholeOrStreamed, KilledWrite, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Streamed" : "Whole"; });

}  // namespace
