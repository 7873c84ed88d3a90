#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "common/TextCodec.h"
#include "common/TextFile.h"
#include "support/TestSupport.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::u16string>;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// UTF-16 bytes of a text, in either byte order.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

std::u16string Decoded(std::string_view bytes, TextEncoding expected) {
  std::u16string text;
  EXPECT_EQ(DecodeText(bytes, text), expected);
  return text;
}

TEST(TextFile, ByteOrderMarkSelectsTheEncoding) {
  const std::u16string text = u"hk1\r\n\u3042\u2460\U0002000B\uFF71";  // あ ① 𠀋 ｱ
  EXPECT_EQ(Decoded("\xEF\xBB\xBF" + Utf16ToUtf8(text), TextEncoding::Utf8), text);
  EXPECT_EQ(Decoded("\xFF\xFE" + Utf16Bytes(text, false), TextEncoding::Utf16LE), text);
  EXPECT_EQ(Decoded("\xFE\xFF" + Utf16Bytes(text, true), TextEncoding::Utf16BE), text);
  // No mark: the ANSI code page, Japanese included.
  EXPECT_EQ(Decoded("hk1\r\n\x82\xA0\x87\x40\xB1", TextEncoding::Ansi), u"hk1\r\n\u3042\u2460\uFF71");
  EXPECT_EQ(Decoded("", TextEncoding::Ansi), u"");
  EXPECT_EQ(Decoded("\xEF\xBB\xBF", TextEncoding::Utf8), u"");
  // UTF-8 without its mark is read as ANSI, as the host writes it.
  EXPECT_EQ(Decoded("abc", TextEncoding::Ansi), u"abc");
}

TEST(TextFile, NulEndsTheText) {
  EXPECT_EQ(Decoded("ab\0cd\r\nef"s, TextEncoding::Ansi), u"ab");
  EXPECT_EQ(Decoded("\xEF\xBB\xBF" "ab\0cd"s, TextEncoding::Utf8), u"ab");
  EXPECT_EQ(Decoded("\xFF\xFE" + Utf16Bytes(std::u16string(u"ab\0cd", 5), false), TextEncoding::Utf16LE), u"ab");
  EXPECT_EQ(Decoded("\xFE\xFF" + Utf16Bytes(std::u16string(u"\0cd", 3), true), TextEncoding::Utf16BE), u"");
}

TEST(TextFile, InvalidSequencesBecomeReplacementCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  } const cases[] = {
      {"utf-8 bad continuation", "\xEF\xBB\xBF\xC3(", u"\uFFFD("},
      {"utf-8 truncated at the end", "\xEF\xBB\xBF" "a\xE3\x81", u"a\uFFFD"},
      {"utf-8 truncated before a line end", "\xEF\xBB\xBF\xE3\x81\r\n", u"\uFFFD\r\n"},
      {"utf-8 overlong", "\xEF\xBB\xBF\xC0\xAF", u"\uFFFD\uFFFD"},
      {"utf-8 encoded surrogate", "\xEF\xBB\xBF\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"utf-8 above U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"utf-8 lone continuation", "\xEF\xBB\xBF\x80x", u"\uFFFDx"},
      {"utf-8 four bytes", "\xEF\xBB\xBF\xF0\x9F\x98\x80", u"\U0001F600"},
      {"utf-16 odd length", "\xFF\xFE" "a\0b"s, u"a\uFFFD"},
      {"utf-16 lone high surrogate", "\xFF\xFE" "\x40\xD8" "a\0"s, u"\uFFFDa"},
      {"utf-16 lone low surrogate", "\xFE\xFF" "\xDC\x00" "\x00" "a"s, u"\uFFFDa"},
      {"utf-16 high surrogate at the end", "\xFF\xFE" "a\0\x40\xD8"s, u"a\uFFFD"},
      {"ansi lead byte at the end", "a\x82", u"a\uFFFD"},
      {"ansi lead byte before a line end", "\x82\r\nb", u"\uFFFD\r\nb"},
      {"ansi lead byte with a bad trail byte", "\x82 b", u"\uFFFD b"},
  };
  for (const auto& c : cases) {
    std::u16string text;
    DecodeText(c.bytes, text);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST(TextFile, LinesEndAtEveryLineEndForm) {
  struct Case {
    std::u16string text;
    Lines lines;
  } const cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
      {u"a\r\n", {u"a"}},
      {u"\r\n", {u""}},
      {u"a\n\nb", {u"a", u"", u"b"}},
      {u"a\r\r\nb", {u"a", u"", u"b"}},
      {u"a\n\r", {u"a", u""}},
      {u"a\r\n\r\n", {u"a", u""}},
      {u" hp1 \t", {u" hp1 \t"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << Utf16ToUtf8(c.text);
}

TEST(TextFile, ReadsWholeFiles) {
  TempDir dir;
  WriteBytes(dir / "sjis.txt", "hk1\r\n\x82\xA0\x87\x40\nlast");
  Lines lines;
  TextEncoding encoding = TextEncoding::Utf8;
  ASSERT_TRUE(ReadTextLines(dir.File("sjis.txt"), lines, encoding));
  EXPECT_EQ(encoding, TextEncoding::Ansi);
  EXPECT_EQ(lines, (Lines{u"hk1", u"\u3042\u2460", u"last"}));

  WriteBytes(dir / "utf16.txt", "\xFE\xFF" + Utf16Bytes(u"\u56F3\u9762\r\nx", true));
  ASSERT_TRUE(ReadTextLines(dir.File("utf16.txt"), lines, encoding));
  EXPECT_EQ(encoding, TextEncoding::Utf16BE);
  EXPECT_EQ(lines, (Lines{u"\u56F3\u9762", u"x"}));

  WriteBytes(dir / "empty.txt", "");
  ASSERT_TRUE(ReadTextLines(dir.File("empty.txt"), lines, encoding));
  EXPECT_TRUE(lines.empty());

  // A name in Japanese reaches the file system intact.
  WriteBytes(dir.path() / std::filesystem::path(u"\u56F3\u9762.txt"), "\xEF\xBB\xBF\xE3\x81\x82");
  ASSERT_TRUE(ReadTextLines(dir.File("\xE5\x9B\xB3\xE9\x9D\xA2.txt"), lines, encoding));
  EXPECT_EQ(encoding, TextEncoding::Utf8);
  EXPECT_EQ(lines, (Lines{u"\u3042"}));
}

TEST(TextFile, ReadingWhatIsNoFileFails) {
  TempDir dir;
  Lines lines{u"stale"};
  TextEncoding encoding = TextEncoding::Utf8;
  EXPECT_FALSE(ReadTextLines(dir.File("missing.txt"), lines, encoding));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(encoding, TextEncoding::Ansi);
  EXPECT_FALSE(ReadTextLines(dir.path().u16string(), lines, encoding));
  EXPECT_FALSE(ReadTextLines(u"", lines, encoding));
}

TEST(TextFile, EncodesEveryLineWithCrLf) {
  const Lines lines{u"hq", u"\u3042\u2460", u""};
  EXPECT_EQ(EncodeTextLines(lines, TextEncoding::Utf8), "\xEF\xBB\xBFhq\r\n\xE3\x81\x82\xE2\x91\xA0\r\n\r\n");
  // Any Unicode input is answered in UTF-8.
  EXPECT_EQ(EncodeTextLines(lines, TextEncoding::Utf16LE), EncodeTextLines(lines, TextEncoding::Utf8));
  EXPECT_EQ(EncodeTextLines(lines, TextEncoding::Utf16BE), EncodeTextLines(lines, TextEncoding::Utf8));
  EXPECT_EQ(EncodeTextLines(lines, TextEncoding::Ansi), "hq\r\n\x82\xA0\x87\x40\r\n\r\n");
  EXPECT_EQ(EncodeTextLines({}, TextEncoding::Utf8), "\xEF\xBB\xBF");
  EXPECT_EQ(EncodeTextLines({}, TextEncoding::Ansi), "");
  // A lone surrogate has no UTF-8 form.
  EXPECT_EQ(EncodeTextLines(Lines{std::u16string(1, u'\xD800')}, TextEncoding::Utf8), "\xEF\xBB\xBF\xEF\xBF\xBD\r\n");
}

TEST(TextFile, AnsiWritesQuestionMarksForWhatTheCodePageCannotHold) {
  struct Case {
    std::u16string text;
    std::string bytes;
  } const cases[] = {
      {u"a\u20ACb", "a?b"},          // euro sign
      {u"\u00E9", "?"},              // no best-fit to a plain e
      {u"\u4E02x", "?x"},            // a CJK ideograph outside the code page
      {u"\U0001F600x", "?x"},        // one character, one question mark
      {u"\U00020B9F", "?"},
      {std::u16string(1, u'\xDC00') + u"x", "?x"},  // a lone surrogate
      {u"\uFF5E\uFF71~\\", "\x81\x60\xB1~\\"},  // full-width tilde, half-width kana, ASCII as is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeTextLines(Lines{c.text}, TextEncoding::Ansi), c.bytes + "\r\n") << Utf16ToUtf8(c.text);
  }
}

TEST(TextFile, WritesAndReadsBack) {
  TempDir dir;
  const Lines lines{u"hk1", u"\u3042\u2460", u"ch 1.5 -2 3"};
  for (const auto encoding : {TextEncoding::Utf8, TextEncoding::Ansi}) {
    ASSERT_TRUE(WriteTextLines(dir.File("out.txt"), lines, encoding));
    Lines read;
    TextEncoding found = TextEncoding::Utf16BE;
    ASSERT_TRUE(ReadTextLines(dir.File("out.txt"), read, found));
    EXPECT_EQ(found, encoding);
    EXPECT_EQ(read, lines);
  }
}

// Names of the folder's entries, to see that no temporary file is left behind.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TextFile, WriteReplacesTheWholeFile) {
  TempDir dir;
  WriteBytes(dir / "JWC_TEMP.TXT", std::string(10000, 'x'));
  ASSERT_TRUE(WriteTextLines(dir.File("JWC_TEMP.TXT"), Lines{u"hq"}, TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir / "JWC_TEMP.TXT"), "hq\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST(TextFile, FailedWriteLeavesNoTraceAndNoHalfFile) {
  TempDir dir;
  // The target is a folder.
  std::filesystem::create_directory(dir / "out.txt");
  EXPECT_FALSE(WriteTextLines(dir.File("out.txt"), Lines{u"hq"}, TextEncoding::Utf8));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "out.txt"));
  // The folder does not exist.
  EXPECT_FALSE(WriteTextLines(dir.File("missing/out.txt"), Lines{u"hq"}, TextEncoding::Utf8));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_FALSE(WriteTextLines(u"", Lines{u"hq"}, TextEncoding::Utf8));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"out.txt"});
}

}  // namespace
