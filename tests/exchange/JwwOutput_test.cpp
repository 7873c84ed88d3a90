/*
 * Follows lines from TJGdata's calls to the bytes of the saved file. SendMem and the S_ calls
 * append to t_Mem, with t_MemN as the count, and SaveTempFile writes that many lines, each ended
 * by CR LF, in UTF-8 with a mark or in the ANSI code page as MojiCode says. Saving does not use up
 * the buffer, so it can be repeated, and a refused save must leave the folder as it was. Each test
 * that saves works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "support/JwwProbe.h"
#include "support/TestSupport.h"

namespace {

using Lines = std::vector<std::u16string>;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// The UTF-8 byte order mark, expected once at the start of a file saved with MojiCode set.
const std::string kBom = "\xEF\xBB\xBF";

// Directory iteration has no fixed order, so comparing the result with a list is sound only for
// folders of at most one entry, as in these tests.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(OutputBuffer, KeepsLinesUnchangedAndGrowsInBlocksOfAThousand) {
  TJGdata jg;
  jg.SendMem(u"");
  jg.SendMem(u"  spaced  ");
  jg.SendMem(u"a\r\nb");
  EXPECT_EQ(TJGdataProbe(jg).Lines(), (Lines{u"", u"  spaced  ", u"a\r\nb"}));
  EXPECT_EQ(jg.t_Mem.size(), 1000u);

  // Three lines are in already, so counting from 4 fills the first block to exactly 1000 without
  // growing it.
  for (int32_t i = 4; i <= 1000; ++i) jg.SendMem(u"x");
  EXPECT_EQ(jg.t_MemN, 1000);
  EXPECT_EQ(jg.t_Mem.size(), 1000u);
  jg.SendMem(u"last");
  EXPECT_EQ(jg.t_MemN, 1001);
  EXPECT_EQ(jg.t_Mem.size(), 2000u);
  EXPECT_EQ(jg.t_Mem[1000], u"last");
  // The last line of the first block must survive the growth.
  EXPECT_EQ(jg.t_Mem[999], u"x");
}

TEST(OutputBuffer, ALoweredCountDropsTheLinesAfterIt) {
  TempDir dir;
  TJGdata jg;
  for (const auto* line : {u"a", u"ゴ", u"c"}) jg.SendMem(line);
  // The count is set directly, without a call. The next save must write only "a", and the next
  // SendMem must land at element 1, in place of the line there.
  jg.t_MemN = 1;
  ASSERT_TRUE(jg.SaveTempFile(dir.File("JWC_TEMP.TXT")));
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), "a\r\n");
  jg.SendMem(u"d");
  EXPECT_EQ(TJGdataProbe(jg).Lines(), (Lines{u"a", u"d"}));

  // A count below zero holds nothing: the result is "hq", the next line the first.
  jg.t_MemN = -3;
  ASSERT_TRUE(jg.SaveTempFile(dir.File("JWC_TEMP.TXT")));
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), "hq\r\n");
  jg.SendMem(u"e");
  EXPECT_EQ(TJGdataProbe(jg).Lines(), Lines{u"e"});
}

TEST(OutputBuffer, CommentAndArea) {
  TJGdata jg;
  jg.S_Comment(u"");
  jg.S_Comment(u" 多線 ");
  // Sent before any corner is set, this shows that the area starts as four zeros.
  jg.S_Area();
  jg.AreaX1 = -426.361037254366;
  jg.AreaY1 = 0.5;
  jg.AreaX2 = 420;
  jg.AreaY2 = 1e20;
  jg.S_Area();
  EXPECT_EQ(TJGdataProbe(jg).Lines(),
            (Lines{u"h#", u"h# 多線 ", u"hn 0 0 0 0", u"hn -426.361037254366 0.5 420 1E20"}));
}

TEST(OutputBuffer, InitLeavesTheBufferAndPendingPolyline) {
  TJGdata jg;
  // S_Init must make the second S_LGrp(2) write its line again, yet keep the first lg2 in the
  // buffer. The segment set between them is still pending: it adds no line, and t_PLineN stays at
  // 1.
  jg.S_Init();
  jg.S_LGrp(2);
  jg.S_PLineSet(0, 0, 1, 1);
  jg.S_Init();
  jg.S_LGrp(2);
  EXPECT_EQ(TJGdataProbe(jg).Lines(), (Lines{u"lg2", u"lg2"}));
  EXPECT_EQ(jg.t_PLineN, 1);
}

// The bytes are the whole expected file, so the mark belongs in them when utf8 is set.
struct SaveCase {
  const char* name;
  bool utf8;
  Lines lines;
  std::string bytes;
};

TEST(SaveTempFile, WritesEveryLineWithCrLf) {
  // With no lines the file still gets "hq", never zero bytes. In the last case the lone surrogate
  // becomes EF BF BD, the replacement character, since UTF-8 cannot hold it.
  const SaveCase cases[] = {
      {"empty buffer, ANSI", false, {}, "hq\r\n"},
      {"empty buffer, UTF-8", true, {}, kBom + "hq\r\n"},
      {"two lines", false, {u"lg0", u"0 0 1 1"}, "lg0\r\n0 0 1 1\r\n"},
      {"a line ending in a quote", true, {u"ch 0 0 1 0 \"say \"", u"#"}, kBom + "ch 0 0 1 0 \"say \"\r\n#\r\n"},
      {"empty and spaced lines stay", false, {u"", u" a "}, "\r\n a \r\n"},
      {"every character reaches a UTF-8 file",
       true,
       {u"ch 0 0 1 0 \"ゴシック ①\U0001F600", u"cn\"$<ＭＳ ゴシック>"},
       kBom + "ch 0 0 1 0 \"\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF \xE2\x91\xA0\xF0\x9F\x98\x80\r\n" +
           "cn\"$<\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF>\r\n"},
      {"ASCII lines either side of one beyond",
       true,
       {u"lg0", u"ch 0 0 1 0 \"\u00E9" + std::u16string(1, u'\xDC00'), u"0 0 1 1"},
       kBom + "lg0\r\nch 0 0 1 0 \"\xC3\xA9\xEF\xBF\xBD\r\n0 0 1 1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TJGdata jg;
    jg.MojiCode = c.utf8;
    for (const auto& line : c.lines) jg.SendMem(line);
    EXPECT_TRUE(jg.SaveTempFile(dir.File("JWC_TEMP.TXT")));
    EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), c.bytes);
    // For the empty cases this also shows that "hq" goes to the file only and is not added to the
    // lines.
    EXPECT_EQ(TJGdataProbe(jg).Lines(), c.lines) << "the buffer is left as it was";
  }
}

TEST(SaveTempFile, WritesTheAnsiCodePageWithoutMark) {
  TempDir dir;
  TJGdata jg;
  jg.SendMem(u"cn\"$<ＭＳ ゴシック>");
  jg.SendMem(u"ch 0 0 1 0 \"壁");
  ASSERT_TRUE(jg.SaveTempFile(dir.File("JWC_TEMP.TXT")));
  std::string expected;
  // The expected bytes come from the system's own code page, so the test holds on any system; the
  // fixed bytes below apply only where that page gives Shift_JIS.
  AppendUtf16AsAnsi(expected, u"cn\"$<ＭＳ ゴシック>");
  expected += "\r\n";
  AppendUtf16AsAnsi(expected, u"ch 0 0 1 0 \"壁");
  expected += "\r\n";
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), expected);
  // On a Japanese system (code page 932) the font name is Shift_JIS.
  const std::string sjisFont = "cn\"$<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>\r\n";
  if (expected.rfind(sjisFont, 0) == 0) {
    EXPECT_EQ(expected.substr(sjisFont.size()), "ch 0 0 1 0 \"\x95\xC7\r\n");
  }
}

TEST(SaveTempFile, ReplacesTheHostFileWholeAndCanWriteTwice) {
  TempDir dir;
  const auto path = dir / "JWC_TEMP.TXT";
  WriteBytes(path, "hq\r\nhk 0\r\nhp1 0 0\r\nhp2 10 0\r\nlots of the host's own lines\r\n");
  TJGdata jg;
  jg.SendMem(u"lg0");
  ASSERT_TRUE(jg.SaveTempFile(path.u16string()));
  // The second save meets its own result and must replace it, not append to it.
  ASSERT_TRUE(jg.SaveTempFile(path.u16string()));
  EXPECT_EQ(ReadBytes(path), "lg0\r\n");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"JWC_TEMP.TXT"}) << "no temporary file is left";
}

TEST(SaveTempFile, FolderThatDoesNotExist) {
  TempDir dir;
  TJGdata jg;
  jg.SendMem(u"lg0");
  EXPECT_FALSE(jg.SaveTempFile(dir.File("missing/JWC_TEMP.TXT")));
  EXPECT_TRUE(FolderEntries(dir.path()).empty());
  // The lines outlive the failed save, so a caller could still save them elsewhere.
  EXPECT_EQ(TJGdataProbe(jg).Lines(), Lines{u"lg0"});
}

TEST(SaveTempFile, PathThatIsAFolderIsNeverRemoved) {
  TempDir dir;
  const auto folder = dir / "JWC_TEMP.TXT";
  std::filesystem::create_directory(folder);
  // A file inside shows the difference between a folder left alone and one removed and made again.
  WriteBytes(folder / "inside.txt", "keep");
  TJGdata jg;
  jg.SendMem(u"lg0");
  EXPECT_FALSE(jg.SaveTempFile(folder.u16string()));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(ReadBytes(folder / "inside.txt"), "keep");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST(SaveTempFile, ReplacesTheFileWhateverItsLength) {
  // Shorter and longer results both leave exactly themselves, and nothing else
  // appears beside the file.
  for (const std::string& old : {std::string("hq\r\n"), std::string(5000, 'x'), std::string(16, 'x'), std::string()}) {
    TempDir dir;
    const auto path = dir / "JWC_TEMP.TXT";
    WriteBytes(path, old);
    TJGdata jg;
    // The result is 5 + 11 = 16 bytes, so the old files of 4, 5000, 16 and 0 bytes are shorter,
    // longer, equally long and empty.
    jg.SendMem(u"lg0");
    jg.SendMem(u"0 0 10 10");
    ASSERT_TRUE(jg.SaveTempFile(path.u16string()));
    EXPECT_EQ(ReadBytes(path), "lg0\r\n0 0 10 10\r\n");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{path.filename().string()});
  }
}

}  // namespace
