/*
 * Pins the text helpers at the edges of their input, on literals with known results. Positions and
 * lengths count UTF-16 code units from 0, so a character outside the basic plane takes two places.
 * The search, range, surrogate and character-class tests run through tables, and the tests share
 * no state.
 */
#include <gtest/gtest.h>

#include "common/TextCodec.h"
#include "common/TextOps.h"

namespace {

TEST(TextOps, LengthAndCharAtCountCodeUnits) {
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextLength(u"hp1"), 3);
  EXPECT_EQ(TextLength(u"\u3042\U0002000B"), 3);  // a surrogate pair is two units
  EXPECT_EQ(CharAt(u"lg3", 2), u"3");
  // U+2000B less 0x10000 is 0x1000B; its low ten bits, 0x00B, added to 0xDC00 give the second unit
  // 0xDC0B.
  EXPECT_EQ(CharAt(u"\U0002000B", 1), std::u16string(1, u'\xDC0B'));
}

// An empty sub is never found, even in an empty text, unlike std::u16string::find, which would
// return 0.
TEST(TextOps, TextPosFindsTheFirstOccurrence) {
  struct Case {
    const char16_t* sub;
    const char16_t* text;
    int32_t pos;
  } const cases[] = {
      {u"ln", u"hp3ln", 3},   {u"h", u"hp3ln", 0},  {u"p", u"hpp", 1},         {u"hp3ln", u"hp3ln", 0},
      {u"", u"hp3ln", -1},    {u"ln", u"", -1},     {u"", u"", -1},            {u"x", u"hp3ln", -1},
      {u"hp3ln!", u"hp3ln", -1}, {u"\u56F3", u"\u3042\u56F3", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextPos(c.sub, c.text), c.pos) << Utf16ToUtf8(c.sub) << " in " << Utf16ToUtf8(c.text);
  }
}

TEST(TextOps, TextFromAndTextMidClampTheirRange) {
  EXPECT_EQ(TextFrom(u"file=C:\\jww\\a.jww", 5), u"C:\\jww\\a.jww");
  EXPECT_EQ(TextFrom(u"hp", 5), u"");
  EXPECT_EQ(TextFrom(u"hp", 2), u"");
  EXPECT_EQ(TextFrom(u"hp", 1), u"p");
  EXPECT_EQ(TextFrom(u"hp", 0), u"hp");
  EXPECT_EQ(TextFrom(u"hp", -3), u"hp");
  EXPECT_EQ(TextFrom(u"", 0), u"");

  struct Case {
    const char16_t* text;
    int32_t from, count;
    const char16_t* part;
  } const cases[] = {
      {u"lg3", 2, 1, u"3"}, {u"lg", 2, 1, u""},     {u"lg3", 0, 2, u"lg"}, {u"lg3", 1, 99, u"g3"},
      {u"lg3", -5, 2, u"lg"}, {u"lg3", 1, 0, u""},  {u"lg3", 1, -1, u""},  {u"lg3", 7, 1, u""},
      {u"", 0, 1, u""},
  };
  // A negative start is clamped to 0 without shortening the count: from -5 with count 2 gives both
  // units of "lg".
  for (const auto& c : cases) {
    EXPECT_EQ(TextMid(c.text, c.from, c.count), c.part) << Utf16ToUtf8(c.text) << " " << c.from << " " << c.count;
  }
}

TEST(TextOps, RemoveSpacesDropsBlanksAndControlUnits) {
  EXPECT_EQ(RemoveSpaces(u"a\u3000b c"), u"abc");
  EXPECT_EQ(RemoveSpaces(u"\t a\r\n\x01\x1F"), u"a");
  EXPECT_EQ(RemoveSpaces(u"\x7F\u00A0~"), u"\x7F\u00A0~");  // DEL and no-break space are not blanks here
  EXPECT_EQ(RemoveSpaces(u" \U0002000B "), u"\U0002000B");
  EXPECT_EQ(RemoveSpaces(u""), u"");
  EXPECT_TRUE(IsBlankText(u" \u3000\t"));
  EXPECT_TRUE(IsBlankText(u""));
  EXPECT_FALSE(IsBlankText(u" x "));
}

TEST(TextOps, IsHalfWidthCharCoversPrintableAsciiAndHalfWidthKana) {
  const char16_t* const halfWidth[] = {u" ", u"~", u"a", u"0", u"\uFF61", u"\uFF71", u"\uFF9F"};
  for (const auto* c : halfWidth) EXPECT_TRUE(IsHalfWidthChar(c)) << Utf16ToUtf8(c);
  // U+FF60 and U+FFA0 lie just outside the kana range, and 0xD840 is a lone high surrogate.
  const char16_t* const other[] = {u"",       u"\t",     u"\x1F",   u"\x7F",       u"\u00A0",
                                   u"\u3042", u"\uFF60", u"\uFFA0", u"\uFF21", u"\xD840"};
  for (const auto* c : other) EXPECT_FALSE(IsHalfWidthChar(c)) << Utf16ToUtf8(c);
}

TEST(TextOps, SurrogateKindLooksAtTheFirstUnit) {
  struct Case {
    char16_t unit;
    int32_t kind;
  } const cases[] = {{u'a', 0},      {u'\xD7FF', 0}, {u'\xD800', 1}, {u'\xDBFF', 1},
                     {u'\xDC00', 2}, {u'\xDFFF', 2}, {u'\xE000', 0}, {u'\xFFFD', 0}};
  // The trailing x shows that later units have no influence on the result.
  for (const auto& c : cases) EXPECT_EQ(SurrogateKind(std::u16string(1, c.unit) + u"x"), c.kind) << int(c.unit);
}

TEST(TextOps, RGBValuePacksWithoutClamping) {
  EXPECT_EQ(RGBValue(255, 0, 0), 255);
  EXPECT_EQ(RGBValue(0, 255, 0), 255 * 256);
  EXPECT_EQ(RGBValue(0, 0, 255), 255 * 65536);
  EXPECT_EQ(RGBValue(0, 192, 192), 192 * 256 + 192 * 65536);
  EXPECT_EQ(RGBValue(256, 0, 0), 256);  // spills into green, as the plain sum does
  EXPECT_EQ(RGBValue(-1, 0, 0), -1);
  // 40000 * 65536 is 2621440000, above the int32_t maximum of 2147483647, so the expected value is
  // -1673527296.
  EXPECT_EQ(RGBValue(0, 0, 40000), static_cast<int32_t>(40000u * 65536u));  // wraps, never undefined
}

}  // namespace
