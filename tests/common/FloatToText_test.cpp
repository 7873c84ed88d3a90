#include <gtest/gtest.h>

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/NumberText.h"
#include "common/TextCodec.h"
#include "support/HostNumberReference.h"

namespace {

// The text written as bytes, widened: the same as the UTF-16 text.
std::u16string ByteText(double x) {
  char text[kNumberTextRoom];
  const char* end = WriteFloatText(text, x);
  return std::u16string(static_cast<const char*>(text), end);
}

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

TEST(FloatToText, NegativeValuesMirrorPositiveOnes) {
  const FloatCase cases[] = {
      {-1189.0, u"-1189"},
      {-0.5, u"-0.5"},
      {-0.001234, u"-0.001234"},
      {-1e15, u"-1E15"},
      {-1.0 / 3.0, u"-0.333333333333333"},
      {-2.0 / 3.0, u"-0.666666666666667"},
      {-123.456, u"-123.456"},
      {-1e-300, u"-1E-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

TEST(FloatToText, SwitchesFormsAtTheirBoundaries) {
  const FloatCase cases[] = {
      // Plain with leading zeros down to three zeros after the point.
      {0.001234, u"0.001234"},
      {0.0001234, u"0.0001234"},
      {0.00001234, u"1.234E-5"},
      {0.1, u"0.1"},
      // Fifteen places before the point are plain, sixteen are not.
      {100000000000000.0, u"100000000000000"},
      {123456789012345.6, u"123456789012346"},
      {1e16, u"1E16"},
      {1.25e15, u"1.25E15"},
      // Sub-units and zeros padded before the point.
      {0.9999, u"0.9999"},
      {120000.0, u"120000"},
      {1.5e14, u"150000000000000"},
      // The extremes of Double.
      {std::numeric_limits<double>::max(), u"1.79769313486231E308"},
      {std::numeric_limits<double>::min(), u"2.2250738585072E-308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

TEST(FloatToText, RoundsHalfUpAtTheSixteenthDigit) {
  const FloatCase cases[] = {
      // A sixteenth digit of exactly 5 rounds up in magnitude (not to even).
      {123456789012344.5, u"123456789012345"},
      {1234567890123445.0, u"1.23456789012345E15"},
      {-1234567890123445.0, u"-1.23456789012345E15"},
      {1234567890123444.0, u"1.23456789012344E15"},
      // The carry runs through every nine and moves the point, across forms.
      {999999999999999.5, u"1E15"},
      {99999999999999.95, u"100000000000000"},
      {0.0009999999999999995, u"0.001"},
      {9.9999999999999995e-5, u"0.0001"},
      // Expansion ...0499 98 (18 digits: ...0500) rounds up: the sixteenth
      // digit is taken from the 18-digit expansion, not from the exact value.
      {1.234567890123905, u"1.23456789012391"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
}

TEST(FloatToText, AppendFormsAddToExistingText) {
  std::u16string out = u"hk ";
  AppendFloatText(out, -12.5);
  out += u' ';
  AppendIntText(out, -2147483647 - 1);
  EXPECT_EQ(out, u"hk -12.5 -2147483648");
}

// x rounded to 15 significant digits the way the host format rounds: the 18-digit
// decimal expansion, then half up by the sixteenth digit. Built on printf so that
// it shares nothing with the code under test.
double RoundedTo15Digits(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17e", std::fabs(x));  // d.ddddddddddddddddde+XX
  uint64_t digits = static_cast<uint64_t>(text[0] - '0');
  for (int k = 2; k < 19; ++k) digits = digits * 10 + static_cast<uint64_t>(text[k] - '0');
  const int exponent = std::atoi(text + 20) - 17;
  const uint64_t rounded = (digits + 500) / 1000;  // 15 or (after a carry) 16 digits
  char decimal[64];
  std::snprintf(decimal, sizeof decimal, "%" PRIu64 "e%d", rounded, exponent + 3);
  double value = 0.0;
  std::from_chars(decimal, decimal + std::strlen(decimal), value);
  return x < 0 ? -value : value;
}

// At most 15 significant digits, and no trailing zero or point after a point.
bool IsHostNumberText(const std::u16string& text) {
  if (text == u"0") return true;
  const std::u16string mantissa = text.substr(0, text.find(u'E'));
  const size_t first = mantissa.find_first_of(u"123456789");
  if (first == std::u16string::npos) return false;
  size_t digits = 0;
  for (size_t i = first; i < mantissa.size(); ++i) digits += mantissa[i] != u'.';
  const bool point = mantissa.find(u'.') != std::u16string::npos;
  if (point && (mantissa.back() == u'0' || mantissa.back() == u'.')) return false;
  return digits <= 15;
}

TEST(FloatToText, ReadsBackAsTheValueRoundedTo15Digits) {
  std::mt19937_64 random(729);
  std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
  std::uniform_int_distribution<int> places(0, 12);
  for (int i = 0; i < 30000; ++i) {
    double x;
    if (i % 3 == 2) {
      // Next to a half-way point between two 15-digit values, where the
      // sixteenth and later digits decide the rounding.
      const double halfway = (std::floor(std::fabs(coordinate(random))) * 1e9 + 0.5) * std::pow(10.0, places(random) - 6);
      x = halfway;
      for (int step = static_cast<int>(random() % 7) - 3; step != 0; step += step < 0 ? 1 : -1) {
        x = std::nextafter(x, step < 0 ? 0.0 : 1e300);
      }
    } else if (i % 3 == 0) {
      // Any finite Double, from its bit pattern.
      const uint64_t bits = random();
      std::memcpy(&x, &bits, sizeof x);
      if (!std::isfinite(x)) continue;
    } else {
      // Drawing coordinates: a handful of decimals, with the usual binary noise.
      const double scale = std::pow(10.0, places(random));
      x = std::round(coordinate(random) * scale) / scale;
    }
    const std::u16string text = FloatToText(x);
    ASSERT_EQ(TextToFloat(text), RoundedTo15Digits(x)) << Utf16ToUtf8(text) << " from " << x;
    ASSERT_TRUE(IsHostNumberText(text)) << Utf16ToUtf8(text);
  }
}

// The same text as the exact expansion gives, for every kind of Double. A
// long run of the same check is bench/float_text_check_tool.
TEST(FloatToText, EqualsTheExactExpansionOnRandomDoubles) {
  testsupport::RandomDoubles doubles(729);
  for (int i = 0; i < 300000; ++i) {
    const double x = doubles.Next();
    ASSERT_EQ(FloatToText(x), testsupport::ReferenceFloatText(x)) << Utf16ToUtf8(FloatToText(x));
    ASSERT_EQ(ByteText(x), FloatToText(x)) << x;
  }
}

// Whole numbers take a short path of their own: it must give the same text at
// its edges (the largest whole number of 15 digits, 10^15 and the numbers just
// beside them, halves and ticks off a whole number) and across magnitudes.
TEST(FloatToText, WholeNumbersEqualTheExactExpansion) {
  const double edges[] = {1, 9, 10, 100, 1e8, 1e14, 999999999999999.0, 1e15, 1e15 + 2, 123456789012345.0,
                          4503599627370496.0, 9007199254740992.0, 0.5, 999999999999999.5, 1e300};
  for (const double edge : edges) {
    for (const double x : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 2e300)}) {
      for (const double signedX : {x, -x}) {
        ASSERT_EQ(FloatToText(signedX), testsupport::ReferenceFloatText(signedX)) << signedX;
      }
    }
  }
  std::mt19937_64 random(15);
  for (int i = 0; i < 100000; ++i) {
    const double x = static_cast<double>(random() >> (i % 64)) * (i % 2 == 0 ? 1 : -1);
    ASSERT_EQ(FloatToText(x), testsupport::ReferenceFloatText(x)) << x;
  }
}

// Most Doubles a drawing holds, from 2^-6 to 2^52, are converted straight from
// their bits by one exact product: the same text at every binary magnitude
// in and around that range, and beside every power of ten, where the
// product's digits before the point go from 18 to 19.
TEST(FloatToText, EqualsTheExactExpansionAcrossMagnitudes) {
  std::mt19937_64 random(52);
  for (int exponent = -9; exponent <= 55; ++exponent) {
    for (int i = 0; i < 1000; ++i) {
      const double x = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
      ASSERT_EQ(FloatToText(x), testsupport::ReferenceFloatText(x)) << x;
      ASSERT_EQ(FloatToText(-x), testsupport::ReferenceFloatText(-x)) << -x;
      ASSERT_EQ(ByteText(-x), FloatToText(-x)) << -x;
    }
  }
  for (int power = -4; power <= 17; ++power) {
    double x = std::pow(10.0, power);
    for (int step = 0; step < 8; ++step) x = std::nextafter(x, 0.0);
    for (int step = 0; step < 16; ++step, x = std::nextafter(x, 1e300)) {
      ASSERT_EQ(FloatToText(x), testsupport::ReferenceFloatText(x)) << x;
    }
  }
}

}  // namespace
