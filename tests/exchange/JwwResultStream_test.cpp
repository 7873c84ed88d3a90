// A result that goes on to its file as it is made (StreamTempFile): the bytes
// of the same result written whole, the host's file untouched until the end,
// and that file kept when the lines written out are no longer the result.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "exchange/JwwGaibu.h"
#include "support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// Stands at the target path before a run; a save that is refused must leave exactly these bytes
// there.
const std::string kHostsFile = "hq\r\nhp1 0 0\r\n";

// Counts whatever lies in the folder, so a leftover temporary file shows up as one entry more than
// the files the test expects.
size_t EntryCount(const std::filesystem::path& folder) {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// Enough lines to go out several times: lines through both ways of sending,
// with `wide` every 1000th line when it is given.
void SendLines(TJGdata& jg, std::u16string_view wide) {
  jg.S_Lay(3);
  for (int i = 0; i < 400000; ++i) {
    if (!wide.empty() && i % 1000 == 0) {
      // As i is a multiple of 1000, i % 7 runs 0, 6, 5, 4, 3, 2, 1, so these lines differ in
      // length and the multi-byte characters shift against any fixed block size.
      jg.SendMem(u"h#" + std::u16string(wide) + u" " + std::u16string(static_cast<size_t>(i % 7), u'x'));
    } else {
      // The end lies i * 0.5 + 1.25 to the right of the start, so no line has zero length, which
      // S_Line would drop. For i = 2 it runs from 1, -2 to 3.25, 6.
      jg.S_Line(i * 0.5, -i, i + 1.25, i * 3.0);
    }
  }
}

TEST(StreamedResult, WritesTheBytesOfTheResultWrittenWhole) {
  struct Case {
    const char* name;
    bool utf8;
    std::u16string wide;
  };
  const Case cases[] = {
      {"ASCII, ANSI", false, u""},
      {"ASCII, UTF-8", true, u""},
      {"Japanese, ANSI", false, u"壁の芯"},
      {"Japanese, UTF-8", true, u"壁の芯 \U0001F600"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TJGdata whole, streamed;
    // Set before the first line is sent: once lines have gone out, a change of encoding makes the
    // save fail.
    whole.MojiCode = streamed.MojiCode = c.utf8;
    WriteBytes(dir / "streamed.txt", kHostsFile);
    streamed.StreamTempFile((dir / "streamed.txt").u16string());
    SendLines(whole, c.wide);
    SendLines(streamed, c.wide);
    // Without lines already written out, the comparison below would only cover the path of a
    // result held whole.
    EXPECT_GT(streamed.t_Mem.Written(), 0u) << c.name;
    EXPECT_LE(streamed.t_Mem.HeldBytes(), TJGdata::kStreamFromBytes + 256) << c.name;
    // t_MemN goes on counting lines that have left memory.
    EXPECT_EQ(streamed.t_MemN, whole.t_MemN) << c.name;
    EXPECT_EQ(ReadBytes(dir / "streamed.txt"), kHostsFile) << c.name << ": the host's file until the end";

    ASSERT_TRUE(whole.SaveTempFile((dir / "whole.txt").u16string())) << c.name;
    ASSERT_TRUE(streamed.SaveTempFile((dir / "streamed.txt").u16string())) << c.name;
    const std::string expected = ReadBytes(dir / "whole.txt");
    EXPECT_GT(expected.size(), 3 * TJGdata::kStreamFromBytes) << c.name;
    // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of several
    // megabytes.
    EXPECT_TRUE(ReadBytes(dir / "streamed.txt") == expected) << c.name;
    EXPECT_EQ(EntryCount(dir.path()), 2u) << c.name << ": no temporary file is left";
  }
}

TEST(StreamedResult, KeepsTheHostsFileWhenTheLinesWrittenOutAreNoLongerTheResult) {
  // What each run does after its lines went out, and the file it leaves:
  // nullptr for the host's file as it was.
  struct Case {
    const char* name;
    // Returns true when the save ended as the case expects, so cases in which it must be refused
    // negate its result.
    std::function<bool(TJGdata&, const std::filesystem::path&)> finish;
    const char* left;
  };
  const Case cases[] = {
      {"emptied for a message, as a run that reports an error",
       [](TJGdata& jg, const std::filesystem::path& path) {
         jg.StopJwwGaibu();
         jg.SendMem(u"he 描けません");
         return jg.SaveTempFile(path.u16string());
       },
       "he \x95\x60\x82\xaf\x82\xdc\x82\xb9\x82\xf1\r\n"},
      {"nothing left to do",
       [](TJGdata& jg, const std::filesystem::path& path) {
         // A count of zero discards the lines written out and the save succeeds, whereas lowering
         // it to 5, as in the next case, makes the save fail.
         jg.t_MemN = 0;
         return jg.SaveTempFile(path.u16string());
       },
       "hq\r\n"},
      {"the count lowered below the lines written out",
       [](TJGdata& jg, const std::filesystem::path& path) {
         jg.t_MemN = 5;
         jg.SendMem(u"0 0 1 1");
         return !jg.SaveTempFile(path.u16string());
       },
       nullptr},
      {"the encoding changed",
       [](TJGdata& jg, const std::filesystem::path& path) {
         // The lines sent here are plain ASCII, yet the change alone is enough for the save to be
         // refused.
         jg.MojiCode = true;
         return !jg.SaveTempFile(path.u16string());
       },
       nullptr},
      {"dropped",
       [](TJGdata& jg, const std::filesystem::path& path) {
         jg.DropTempFile();
         return !jg.SaveTempFile(path.u16string());
       },
       nullptr},
      {"saved under another name",
       [](TJGdata& jg, const std::filesystem::path& path) {
         return !jg.SaveTempFile((path.parent_path() / "other.txt").u16string()) &&
                !std::filesystem::exists(path.parent_path() / "other.txt");
       },
       nullptr},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto path = dir / "JWC_TEMP.TXT";
    WriteBytes(path, kHostsFile);
    {
      // Lives only in this block, so its destructor has run before the folder is counted.
      TJGdata jg;
      jg.StreamTempFile(path.u16string());
      SendLines(jg, u"");
      ASSERT_GT(jg.t_Mem.Written(), 0u) << c.name;
      EXPECT_TRUE(c.finish(jg, path)) << c.name;
    }
    EXPECT_EQ(ReadBytes(path), c.left == nullptr ? kHostsFile : std::string(c.left)) << c.name;
    EXPECT_EQ(EntryCount(dir.path()), 1u) << c.name << ": no temporary file is left";
  }
}

TEST(StreamedResult, ASmallResultIsHeldWhole) {
  TempDir dir;
  const auto path = dir / "JWC_TEMP.TXT";
  WriteBytes(path, kHostsFile);
  TJGdata jg;
  jg.StreamTempFile(path.u16string());
  jg.SendMem(u"lg0");
  jg.S_Line(0, 0, 10, 10);
  EXPECT_EQ(jg.t_Mem.Written(), 0u);
  EXPECT_EQ(jg.t_Mem[0], u"lg0");
  // StreamTempFile alone creates nothing on disk; the single entry is the host's file.
  EXPECT_EQ(EntryCount(dir.path()), 1u) << "no temporary file before the save";
  ASSERT_TRUE(jg.SaveTempFile(path.u16string()));
  EXPECT_EQ(ReadBytes(path), "lg0\r\n0 0 10 10\r\n");
}

}  // namespace
