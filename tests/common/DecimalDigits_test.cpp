#include "common/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

using decimaldigits::kTenTo8;

// The digits and zero mask that every form must give: printf's.
struct Expected {
  std::u16string units;
  uint32_t zeros = 0;
};

Expected Digits(unsigned long long n, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llu", width, n);
  Expected e;
  for (int k = 0; k < width; ++k) {
    e.units += static_cast<char16_t>(text[k]);
    if (text[k] == '0') e.zeros |= 1u << k;
  }
  return e;
}

using SixteenForm = uint32_t (*)(uint64_t, char16_t*);
using EightForm = uint32_t (*)(uint32_t, char16_t*);

void ExpectSixteen(SixteenForm form, uint64_t n) {
  char16_t units[16];
  const uint32_t zeros = form(n, units);
  const Expected e = Digits(n, 16);
  ASSERT_EQ(std::u16string(units, 16), e.units) << n;
  ASSERT_EQ(zeros, e.zeros) << n;
}

void ExpectEight(EightForm form, uint32_t v) {
  char16_t units[8];
  const uint32_t zeros = form(v, units);
  const Expected e = Digits(v, 8);
  ASSERT_EQ(std::u16string(units, 8), e.units) << v;
  ASSERT_EQ(zeros, e.zeros) << v;
}

// Every form on its whole domain where it is small, on a large sample where it
// is not: each lane divides its own group of four digits, so every group value
// in every position, plus random numbers and the ends of the range.
void CheckSixteen(SixteenForm form) {
  for (uint64_t g = 0; g < 10000; ++g) ExpectSixteen(form, g * 1000100010001ull);
  for (const uint64_t n : {uint64_t{0}, uint64_t{1}, uint64_t{9999999999999999}, kTenTo8 - 1, kTenTo8,
                           uint64_t{1000000000000000}}) {
    ExpectSixteen(form, n);
  }
  std::mt19937_64 random(16);
  for (int i = 0; i < 100000; ++i) ExpectSixteen(form, random() % 10000000000000000ull >> (i % 50));
}

void CheckEight(EightForm form) {
  for (uint32_t g = 0; g < 10000; ++g) ExpectEight(form, g * 10001u);
  std::mt19937 random(8);
  for (int i = 0; i < 100000; ++i) ExpectEight(form, static_cast<uint32_t>(random() % kTenTo8) >> (i % 27));
}

TEST(DecimalDigits, WordFormWritesEveryNumber) {
  CheckSixteen(decimaldigits::WriteSixteenDigitsPortable);
  CheckEight(decimaldigits::WriteEightDigitsPortable);
}

#if defined(Q729_DECIMAL_DIGITS_SSE2)
TEST(DecimalDigits, VectorFormWritesEveryNumber) {
  CheckSixteen(decimaldigits::WriteSixteenDigitsSse2);
  CheckEight(decimaldigits::WriteEightDigitsSse2);
}
#endif

TEST(DecimalDigits, ZerosAtEitherEnd) {
  using decimaldigits::LeadingZeroDigits;
  using decimaldigits::TrailingZeroDigits;
  char16_t units[16];
  EXPECT_EQ(LeadingZeroDigits(decimaldigits::WriteSixteenDigits(120, units)), 13);
  EXPECT_EQ(TrailingZeroDigits(decimaldigits::WriteSixteenDigits(120, units)), 1);
  EXPECT_EQ(TrailingZeroDigits(decimaldigits::WriteSixteenDigits(1000000000000000ull, units)), 15);
  EXPECT_EQ(LeadingZeroDigits(decimaldigits::WriteSixteenDigits(0, units)), 16);
  EXPECT_EQ(decimaldigits::LeadingZeroDigitsOfEight(decimaldigits::WriteEightDigits(0, units)), 8);
  EXPECT_EQ(decimaldigits::LeadingZeroDigitsOfEight(decimaldigits::WriteEightDigits(5000, units)), 4);
}

}  // namespace
