#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/NumberText.h"

namespace {

struct FloatCase {
  double value;
  const char16_t* text;
};

TEST(FloatToText, WritesTheHostNumberFormat) {
  const FloatCase cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {1.5, u"1.5"},
      {-2.0, u"-2"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3.0, u"0.333333333333333"},
      {2.0 / 3.0, u"0.666666666666667"},
      {0.0001, u"0.0001"},
      {0.001, u"0.001"},
      {0.00001, u"1E-5"},
      {123456789012345.0, u"123456789012345"},
      {1234567890123456.0, u"1.23456789012346E15"},
      {-0.00000015, u"-1.5E-7"},
      {1189.0, u"1189"},
      {1e15, u"1E15"},
      {999999999999999.0, u"999999999999999"},
      {12.5, u"12.5"},
      {1.5e20, u"1.5E20"},
      {std::numeric_limits<double>::infinity(), u"INF"},
      {-std::numeric_limits<double>::infinity(), u"-INF"},
      {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

}  // namespace
