// The plain-number readers against the general ones: wherever a plain reader
// takes a text, its value must be exactly theirs. Every text of up to five
// characters of an alphabet of number parts is tried, and long digit strings.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "common/AsciiNumber.h"
#include "common/NumberText.h"
#include "support/DecimalTexts.h"

namespace {

std::u16string Widened(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Checks one text; counts the texts that the plain readers take.
void Check(const std::string& s, int64_t& ints, int64_t& decimals) {
  int32_t n = 0;
  if (ReadPlainInt(s, n)) {
    ++ints;
    ASSERT_EQ(n, TextToInt(Widened(s))) << '"' << s << '"';
  }
  double x = 0;
  if (ReadPlainDecimal(s, x)) {
    ++decimals;
    ASSERT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(TextToFloat(Widened(s)))) << '"' << s << '"';
  }
}

TEST(AsciiNumberTest, EveryShortTextReadsAsTheGeneralReadersReadIt) {
  const std::string alphabet = "0159-+.e x";
  int64_t ints = 0, decimals = 0;
  testsupport::ForEachShortText(alphabet, 5, [&](const std::string& s) {
    Check(s, ints, decimals);
    return !HasFatalFailure();
  });
  EXPECT_GT(ints, 1000);  // the readers take what they should, not only refuse
  EXPECT_GT(decimals, 2000);
}

TEST(AsciiNumberTest, LongDigitStringsReadAsTheGeneralReadersReadThem) {
  std::mt19937 random(14);
  int64_t ints = 0, decimals = 0;
  for (int i = 0; i < 200000; ++i) {
    Check(testsupport::RandomDigitString(random, 20), ints, decimals);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(ints, 1000);
  EXPECT_GT(decimals, 50000);
}

TEST(AsciiNumberTest, WrittenNumbersAreTakenByThePlainReaders) {
  std::mt19937 random(61);
  for (int i = 0; i < 10000; ++i) {
    const auto n = static_cast<int32_t>(random() % 1999999999) - 999999999;
    int32_t read = 0;
    const std::u16string digits = IntToText(n);
    EXPECT_TRUE(ReadPlainInt(std::string(digits.begin(), digits.end()), read));
    EXPECT_EQ(read, n);
    const double x = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) / 1000.0;
    const std::u16string text = FloatToText(x);
    double value = 0;
    EXPECT_TRUE(ReadPlainDecimal(std::string(text.begin(), text.end()), value)) << x;
    EXPECT_EQ(value, x);
  }
}

}  // namespace
