// Numbers as typed into the dialog's distance and width fields.
#include "tool/TypedNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using P = TypedProblem;

TEST(TypedNumber, DistanceReadsWhatTheFieldShows) {
  const struct {
    std::u16string text;
    double value;
    TypedProblem problem;
  } cases[] = {
      {u"10 ", 10.0, P::None},            // a trailing space
      {u"\u3000 -2.5\t", -2.5, P::None},  // ideographic space and tab around
      {u"１０", 10.0, P::None},           // full-width digits
      {u"－１２．５", -12.5, P::None},    // full-width sign and point
      {u"＋.5", 0.5, P::None},
      {u"\u22123", -3.0, P::None},        // the minus sign
      {u"1.5e3", 1500.0, P::None},
      {u"１Ｅ２", 100.0, P::None},
      {u"5.", 5.0, P::None},
      {u"0", 0.0, P::None},
      {u"", 0.0, P::Empty},
      {u"  ", 0.0, P::Empty},
      {u"1,5", 0.0, P::CommaAsPoint},
      {u"１，５", 0.0, P::CommaAsPoint},
      {u"1,000,000", 0.0, P::NotANumber},
      {u"twelve", 0.0, P::NotANumber},
      {u"1 0", 0.0, P::NotANumber},       // a space inside counts
      {u"1..5", 0.0, P::NotANumber},
      {u".", 0.0, P::NotANumber},
      {u"1e", 0.0, P::NotANumber},
      {u"0x1F", 0.0, P::NotANumber},
      {u"INF", 0.0, P::NotANumber},
      {u"1e400", 0.0, P::TooLarge},
      {u"-0.00012e313", 0.0, P::TooLarge},
      {u"1e-400", 0.0, P::None},            // vanishingly small is 0
      {u"0e999", 0.0, P::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const TypedDistance read = ReadTypedDistance(c.text);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.value, c.value);
  }
}

TEST(TypedNumber, WidthIsAWholeNumberFromMinusOneTo30000) {
  const struct {
    std::u16string text;
    int32_t value;
    TypedProblem problem;
  } cases[] = {
      {u"50", 50, P::None},
      {u" 30000 ", 30000, P::None},
      {u"-1", -1, P::None},
      {u"２５", 25, P::None},
      {u"－１", -1, P::None},
      {u"+0", 0, P::None},
      {u"-0", 0, P::None},
      {u"-2", -1, P::OutOfRange},
      {u"30001", -1, P::OutOfRange},
      {u"-5", -1, P::OutOfRange},
      {u"99999999999", -1, P::OutOfRange},  // beyond 32 bits: out of range, not 0
      {u"-99999999999999999999999", -1, P::OutOfRange},
      {u"0000000000000000000070", 70, P::None},
      {u"", 0, P::Empty},
      {u"12.5", 0, P::NotWhole},
      {u"1e3", 0, P::NotWhole},
      {u"1,000", 0, P::CommaAsPoint},
      {u"word", 0, P::NotANumber},
      {u"$1F", 0, P::NotANumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    const TypedWidth read = ReadTypedWidth(c.text);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.value, c.value);
  }
}

}  // namespace
