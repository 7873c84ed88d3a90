// Splitting lines of the host data file into fields.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/TextFile.h"
#include "exchange/JwwTokenizer.h"

namespace {

std::vector<std::u16string> FieldsOf(std::u16string_view line) {
  TJwwLineFields fields;
  fields.Split(line);
  std::vector<std::u16string> out;
  for (int32_t k = 0; k < fields.Count(); ++k) out.emplace_back(fields[k]);
  return out;
}

struct SplitCase {
  const char* name;
  std::u16string line;
  std::vector<std::u16string> fields;
};

TEST(JwwLineFieldsTest, SplitsFieldsAndTextTails) {
  const SplitCase cases[] = {
      {"plain", u"ci 1 2 3", {u"ci", u"1", u"2", u"3"}},
      {"trailing space opens an empty field", u"ci 1 2 3 ", {u"ci", u"1", u"2", u"3", u""}},
      {"runs and leading spaces separate nothing", u"   a    b  ", {u"a", u"b", u""}},
      {"empty line", u"", {u""}},
      {"spaces only", u"    ", {u""}},
      {"tab separates in field mode", u"\ta\t\tb c", {u"a", u"b", u"c"}},
      {"quote starts the tail and is dropped", u"ch 1 2 3 4 \"two  words\"",
       {u"ch", u"1", u"2", u"3", u"4", u"two  words\""}},
      {"tab after the quote stays", u"ch 1 2 3 4 \"a\tb", {u"ch", u"1", u"2", u"3", u"4", u"a\tb"}},
      {"quote inside a field joins the tail to it", u"cn\"$MS Gothic", {u"cn$MS Gothic"}},
      {"equals sign kept, ends field mode", u"file=C:\\my dir\\a.jww", {u"file=C:\\my dir\\a.jww"}},
      {"equals sign mid line", u"a b=c \"d\te", {u"a", u"b=c \"d\te"}},
      {"full-width space is not a separator", u"lgn \u57FA\u3000\u790E", {u"lgn", u"\u57FA\u3000\u790E"}},
      {"control characters are field text", u"a\x01 b", {u"a\x01", u"b"}},
      {"surrogate pair kept whole", u"ch 0 0 1 0 \U00020BB7\u91CE x", {u"ch", u"0", u"0", u"1", u"0", u"\U00020BB7\u91CE", u"x"}},
      {"lone surrogates kept as they are", u"a\xD800 \xDC00", {u"a\xD800", u"\xDC00"}},
      {"half-width katakana", u"ch 0 0 1 0 \uFF76\uFF85", {u"ch", u"0", u"0", u"1", u"0", u"\uFF76\uFF85"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldsOf(c.line), c.fields) << c.name;
  }
}

TEST(JwwLineFieldsTest, KeepsAtMost400FieldsAndReusesItsBuffer) {
  std::u16string line = u"hrgb";
  for (int k = 1; k <= 450; ++k) line.push_back(u' '), line += IntToText(k);
  TJwwLineFields fields;
  fields.Split(line);
  ASSERT_EQ(fields.Count(), 400);
  EXPECT_EQ(fields[399], u"399");
  EXPECT_EQ(fields[400], u"");
  EXPECT_EQ(fields[-1], u"");

  // Exactly 400 fields and a trailing space: the empty 401st field is dropped too.
  std::u16string full = u"f";
  for (int k = 1; k < 400; ++k) full += u" 1";
  fields.Split(full + u" ");
  EXPECT_EQ(fields.Count(), 400);
  EXPECT_EQ(fields[399], u"1");

  // A shorter line after a longer one shows none of the longer one's text.
  fields.Split(u"a \"b");
  ASSERT_EQ(fields.Count(), 2);
  EXPECT_EQ(fields[1], u"b");
}

// Lines split as bytes give the fields of the same lines decoded first: the
// separators never hide in a multi-byte character, broken ones included.
TEST(JwwLineFieldsTest, SplittingBytesMatchesSplittingTheDecodedLine) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"ASCII record", "ci 1 -2.5 3 ", TextEncoding::Ansi},
      {"ASCII record of several blocks", "0.123456789012345 -98765.4321   12345678901234567890 1e5", TextEncoding::Ansi},
      {"CP932 text tail", "ch 0 0 1 0 \"\x8A\xEE\x91\x62 \x90\x7D=\t", TextEncoding::Ansi},
      {"CP932 trail bytes that look like ASCII", "BL 1 2 \x95\x5C\x83\x40 x", TextEncoding::Ansi},
      {"CP932 lead byte before a separator", "a\x81 b\x81\"c\x81=d", TextEncoding::Ansi},
      {"CP932 half-width katakana and a lone lead byte at the end", "ch 0 0 1 0 \xB6\xC5 \x81", TextEncoding::Ansi},
      {"UTF-8 names", "lgn \xE5\x9F\xBA \xE7\xA4\x8E", TextEncoding::Utf8},
      {"UTF-8 broken before separators", "a\xE3 b\xE3\x81\"c\xF0=d\t", TextEncoding::Utf8},
      {"UTF-8 font record", "cn\"$\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4", TextEncoding::Utf8},
      {"equals sign in field 0 after the quote", "x\"y file=z", TextEncoding::Utf8},
      {"tabs and runs of spaces", "\t a \t\tb  ", TextEncoding::Ansi},
  };
  for (const auto& c : cases) {
    std::u16string decoded;
    AppendDecodedLine(decoded, c.bytes, c.encoding);
    TJwwLineFields expected, fields;
    expected.Split(decoded);
    fields.SplitBytes(c.bytes, c.encoding);
    ASSERT_EQ(fields.Count(), expected.Count()) << c.name;
    for (int32_t k = 0; k < fields.Count(); ++k) EXPECT_EQ(fields[k], expected[k]) << c.name << ", field " << k;
    EXPECT_EQ(fields.CodeHasEquals(), expected.CodeHasEquals()) << c.name;
    // Read past its end, the line gives the same fields whatever follows it.
    const std::string padded = c.bytes + std::string(" \t\"=\x82\xA0x1\xFF", 8) + std::string(TJwwLineFields::kSlack, '=');
    TJwwLineFields fromPadded;
    fromPadded.SplitBytes(std::string_view(padded).substr(0, c.bytes.size()), c.encoding, true);
    ASSERT_EQ(fromPadded.Count(), expected.Count()) << c.name;
    for (int32_t k = 0; k < fields.Count(); ++k) EXPECT_EQ(fromPadded[k], expected[k]) << c.name << ", field " << k;
    EXPECT_EQ(fromPadded.CodeHasEquals(), expected.CodeHasEquals()) << c.name;
  }

  // The 400-field limit holds for bytes too.
  std::string many = "hrgb";
  for (int k = 1; k <= 450; ++k) many += " \x82\xA0";
  TJwwLineFields fields;
  fields.SplitBytes(many, TextEncoding::Ansi);
  ASSERT_EQ(fields.Count(), 400);
  EXPECT_EQ(fields[399], u"\u3042");
}

// Random lines of the grammar's own bytes, numbers and CP932 or UTF-8
// characters, short and longer than the longest line kept as bytes: split as
// bytes, read past their end or not, they give the fields of the decoded line,
// and each field reads as the number its text reads as.
TEST(JwwLineFieldsTest, RandomLinesSplitAsBytesAsTheirTextSplits) {
  static const char* const kAnsiParts[] = {" ", "  ", "\t", "\"", "=", "0", "-1.5", "12345678.25", "1e3", "ci",
                                           "\x82\xA0", "\x95\x5C", "\x81", "\xB6"};
  static const char* const kUtf8Parts[] = {" ", "\t", "\"", "=", "7", "-0.125", "hp1", "\xE3\x81\x82", "\xE3", "x"};
  std::mt19937 random(30);
  for (int i = 0; i < 3000; ++i) {
    const bool ansi = random() % 2 == 0;
    const TextEncoding encoding = ansi ? TextEncoding::Ansi : TextEncoding::Utf8;
    std::string line;
    const size_t parts = i % 500 == 0 ? 40000 : random() % 24;
    for (size_t k = 0; k < parts; ++k) {
      line += ansi ? kAnsiParts[random() % std::size(kAnsiParts)] : kUtf8Parts[random() % std::size(kUtf8Parts)];
    }
    std::u16string decoded;
    AppendDecodedLine(decoded, line, encoding);
    TJwwLineFields expected, fields, fromPadded;
    expected.Split(decoded);
    fields.SplitBytes(line, encoding);
    const std::string padded = line + std::string(TJwwLineFields::kSlack, '9');
    fromPadded.SplitBytes(std::string_view(padded).substr(0, line.size()), encoding, true);
    for (const TJwwLineFields* split : {&fields, &fromPadded}) {
      ASSERT_EQ(split->Count(), expected.Count()) << line;
      ASSERT_EQ(split->CodeHasEquals(), expected.CodeHasEquals()) << line;
      // Numbers first, then texts: an ASCII line's texts are widened when asked for.
      for (int32_t k = 0; k < expected.Count(); ++k) {
        ASSERT_EQ(std::bit_cast<uint64_t>(split->Float(k)), std::bit_cast<uint64_t>(TextToFloat(expected[k]))) << line;
      }
      for (int32_t k = expected.Count() - 1; k >= 0; --k) ASSERT_EQ((*split)[k], expected[k]) << line << ", field " << k;
    }
  }
}

TEST(JwwLineFieldsTest, TakesALongLastFieldWithoutCopyingIt) {
  const std::u16string tail(100000, u'x');
  TJwwLineFields fields;
  fields.Split(u"ch 0 0 1 0 \"" + tail);
  std::u16string text;
  fields.TakeField(5, 0, text);
  EXPECT_EQ(text, tail);

  // Short fields, and fields followed by others, are copied and stay.
  fields.Split(u"BL 1 2 name more");
  std::u16string name;
  fields.TakeField(3, 0, name);
  EXPECT_EQ(name, u"name");
  fields.TakeField(0, 1, name);
  EXPECT_EQ(name, u"L");
  EXPECT_EQ(fields[4], u"more");
}

// Released fields read as those of a new object, whatever was split before,
// and split again as before.
TEST(JwwLineFieldsTest, ReleasedFieldsReadAsNew) {
  TJwwLineFields fresh;
  TJwwLineFields fields;
  fields.SplitBytes("file=C:\\a b.jww 1 2", TextEncoding::Ansi, false);
  ASSERT_TRUE(fields.CodeHasEquals());
  fields.Release();
  std::string_view ascii;
  EXPECT_EQ(fields.Count(), fresh.Count());
  EXPECT_EQ(fields[0], fresh[0]);
  EXPECT_EQ(fields.AsciiField(0, ascii), fresh.AsciiField(0, ascii));
  EXPECT_EQ(fields.CodeHasEquals(), fresh.CodeHasEquals());
  fields.Split(u"hp1 10 20");
  ASSERT_EQ(fields.Count(), 3);
  EXPECT_EQ(fields[2], u"20");
}

}  // namespace
