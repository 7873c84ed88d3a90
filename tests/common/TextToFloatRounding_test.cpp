// TextToFloat rounds every decimal correctly, whichever way it reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "common/NumberText.h"
#include "common/TextCodec.h"
#include "support/DecimalTexts.h"

namespace {

// An optional minus, then 1 to maxDigits random digits with a point at a
// random place among them or none.
std::string RandomDecimal(std::mt19937_64& random, int maxDigits) {
  const int digits = 1 + static_cast<int>(random() % static_cast<uint64_t>(maxDigits));
  std::string text = random() % 2 ? "-" : "";
  const int point = static_cast<int>(random() % static_cast<uint64_t>(digits + 1));
  for (int d = 0; d < digits; ++d) {
    if (d == point && d > 0) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  return text;
}

TEST(TextToFloatRoundingTest, MatchesCorrectRoundingAroundFifteenDigits) {
  const char* cases[] = {"0",      "-0",    "+7",   "5.",    ".5",    "-.25",  "000123.4500",
                         "123456789012345", "1234567890123456", "0.000000000000001", "-20922.7492169441",
                         "9007199254740993", "999999999999999.9", "0.1", "0.3", "2.675"};
  for (const char* text : cases) {
    EXPECT_EQ(TextToFloat(Utf8ToUtf16(text)), testsupport::CorrectlyRounded(text)) << text;
  }
  EXPECT_TRUE(std::signbit(TextToFloat(u"-0")));

  std::mt19937_64 random(729);
  for (int k = 0; k < 20000; ++k) {
    const std::string text = RandomDecimal(random, 17);
    EXPECT_EQ(TextToFloat(Utf8ToUtf16(text)), testsupport::CorrectlyRounded(text)) << text;
  }
}

// The long path, across the whole range and beyond it: up to 40 digits and an
// exponent, subnormals and out of range (0, as from_chars' error leaves it).
TEST(TextToFloatRoundingTest, MatchesCorrectRoundingWithExponents) {
  std::mt19937_64 random(7290);
  for (int k = 0; k < 20000; ++k) {
    std::string text = RandomDecimal(random, 40);
    text += random() % 2 ? 'e' : 'E';
    text += std::to_string(static_cast<int>(random() % 700) - 360);
    EXPECT_EQ(TextToFloat(Utf8ToUtf16(text)), testsupport::CorrectlyRounded(text)) << text;
  }
}

}  // namespace
