// Splitting lines of the host data file into fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NumberText.h"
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

}  // namespace
