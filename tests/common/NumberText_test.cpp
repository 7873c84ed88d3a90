#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/NumberText.h"
#include "common/TextCodec.h"

namespace {

TEST(TextToInt, ReadsDecimalAndHexadecimalForms) {
  struct Case {
    const char16_t* text;
    int32_t value;
  } const cases[] = {
      {u"0", 0},
      {u"42", 42},
      {u"-12", -12},
      {u"+5", 5},
      {u"  7", 7},
      {u" -7", -7},
      {u"007", 7},
      {u"2147483647", 2147483647},
      {u"-2147483648", -2147483647 - 1},
      {u"$A", 10},
      {u"$a", 10},
      {u"x1F", 31},
      {u"X1f", 31},
      {u"0x1F", 31},
      {u"0X1F", 31},
      {u"-$1", -1},
      {u"$FFFFFFFF", -1},
      {u"$7FFFFFFF", 2147483647},
      {u"$80000000", -2147483647 - 1},
      {u"0x0000000A", 10},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << Utf16ToUtf8(c.text);
}

TEST(TextToInt, GivesZeroForMalformedText) {
  const char16_t* const cases[] = {
      u"",         u" ",         u"+",           u"-",           u"7 ",           u"\t7",
      u"1.5",      u"1e3",       u"12a",         u"+-5",         u"--5",          u"\uFF11",  // full-width one
      u"$",        u"$G",        u"0x",          u"x",           u"$-1",          u"0x 1",
      u"00x1",     u"$123456789", u"0x000000001", u"2147483648", u"-2147483649", u"99999999999999999999",
  };
  for (const auto* text : cases) EXPECT_EQ(TextToInt(text), 0) << Utf16ToUtf8(text);
}

TEST(TextToFloat, ReadsTheWholeTextAsADecimalNumber) {
  struct Case {
    const char16_t* text;
    double value;
  } const cases[] = {
      {u"0", 0.0},
      {u"1189", 1189.0},
      {u"-2.5", -2.5},
      {u"+2.5", 2.5},
      {u"  12.25", 12.25},
      {u"1e3", 1000.0},
      {u"1E3", 1000.0},
      {u"1e+3", 1000.0},
      {u"25e-1", 2.5},
      {u".5", 0.5},
      {u"-.5", -0.5},
      {u"5.", 5.0},
      {u"5.e1", 50.0},
      {u"0.1", 0.1},
      {u"123456789012345", 123456789012345.0},
      {u"1.23456789012346E15", 1.23456789012346e15},
      {u"4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
      {u"000000000000000000000000000001.5", 1.5},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << Utf16ToUtf8(c.text);
}

TEST(TextToFloat, RoundsToTheNearestDouble) {
  struct Case {
    const char16_t* text;
    double value;
  } const cases[] = {
      // 2^53 + 1 lies halfway between two Doubles: the even one wins.
      {u"9007199254740993", 9007199254740992.0},
      {u"9007199254740995", 9007199254740996.0},
      // Exactly halfway between 1 and the next Double, then just above it.
      {u"1.00000000000000011102230246251565404236316680908203125", 1.0},
      {u"1.00000000000000011102230246251565404236316680908203126", 1.0000000000000002},
      {u"2.2250738585072011e-308", 2.2250738585072011e-308},
      {u"0.30000000000000004", 0.1 + 0.2},
      // The ends of the range: the largest Double, and subnormals, which are
      // kept down to half the smallest (rounding to it, even as it is).
      {u"1.7976931348623158e308", 1.7976931348623157e308},
      {u"1e-310", 1e-310},
      {u"3e-324", 4.9406564584124654e-324},
      {u"2.4703282292062328e-324", 4.9406564584124654e-324},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToFloat(c.text), c.value) << Utf16ToUtf8(c.text);
}

TEST(TextToFloat, GivesZeroForMalformedOrOutOfRangeText) {
  const char16_t* const cases[] = {
      u"",     u" ",      u".",     u"+",      u"-.",     u"1,5",   u"1.5 ",  u"\t1.5", u"1..5", u"1.5.",
      u"1e",   u"1e+",    u"e5",    u".e5",    u"1e5.5",  u"1e 5",  u"INF",   u"-INF",  u"NAN",  u"inf",
      u"0x1p3", u"$10",   u"1d3",   u"\uFF11", u"1\u00A0", u"++1",  u"1e400", u"-1e400", u"1e-400",
      u"1.7976931348623159e308", u"2.4703282292062327e-324", u"1e-99999999999999999999",
  };
  for (const auto* text : cases) {
    const double value = TextToFloat(text);
    EXPECT_EQ(value, 0.0) << Utf16ToUtf8(text);
  }
}

TEST(TextToBool, AcceptsTheTrueWordsInAnyCase) {
  const char16_t* const trueTexts[] = {u"T",  u"TR", u"TRU", u"TRUE", u"1",    u"\uFF11", u"\u25CB", u"ON",
                                       u"\u771F", u"\u6B63", u"t", u"tr", u"true", u"True", u"tRuE", u"on",
                                       u"On", u"oN"};
  for (const auto* text : trueTexts) EXPECT_TRUE(TextToBool(text)) << Utf16ToUtf8(text);

  const char16_t* const falseTexts[] = {u"",     u"0",   u"F",  u"FALSE", u"TRUE ", u" 1",     u"1 ",
                                        u"yes",  u"OFF", u"TRUEX", u"TT", u"\uFF34", u"\uFF4F\uFF4E", u"01",
                                        u"\u3007"};
  for (const auto* text : falseTexts) EXPECT_FALSE(TextToBool(text)) << Utf16ToUtf8(text);
}

TEST(IntToText, WritesPlainDecimals) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(-12), u"-12");
  EXPECT_EQ(IntToText(1000000), u"1000000");
  EXPECT_EQ(IntToText(99999999), u"99999999");
  EXPECT_EQ(IntToText(-100000000), u"-100000000");
  EXPECT_EQ(IntToText(2147483647), u"2147483647");
  EXPECT_EQ(IntToText(-2147483647 - 1), u"-2147483648");
  EXPECT_EQ(BoolToText(true), u"1");
  EXPECT_EQ(BoolToText(false), u"0");
}

}  // namespace
