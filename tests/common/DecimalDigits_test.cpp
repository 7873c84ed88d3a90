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

// Every form writes UTF-16 units and bytes.
template <class Unit>
using SixteenForm = uint32_t (*)(uint64_t, Unit*);
template <class Unit>
using EightForm = uint32_t (*)(uint32_t, Unit*);

template <class Unit>
void ExpectSixteen(SixteenForm<Unit> form, uint64_t n) {
  Unit units[16];
  const uint32_t zeros = form(n, units);
  const Expected e = Digits(n, 16);
  ASSERT_EQ(std::u16string(units, units + 16), e.units) << n;
  ASSERT_EQ(zeros, e.zeros) << n;
}

template <class Unit>
void ExpectEight(EightForm<Unit> form, uint32_t v) {
  Unit units[8];
  const uint32_t zeros = form(v, units);
  const Expected e = Digits(v, 8);
  ASSERT_EQ(std::u16string(units, units + 8), e.units) << v;
  ASSERT_EQ(zeros, e.zeros) << v;
}

// Every form on its whole domain where it is small, on a large sample where it
// is not: each lane divides its own group of four digits, so every group value
// in every position, plus random numbers and the ends of the range.
template <class Unit>
void CheckSixteen(SixteenForm<Unit> form) {
  for (uint64_t g = 0; g < 10000; ++g) ExpectSixteen(form, g * 1000100010001ull);
  for (const uint64_t n : {uint64_t{0}, uint64_t{1}, uint64_t{9999999999999999}, kTenTo8 - 1, kTenTo8,
                           uint64_t{1000000000000000}}) {
    ExpectSixteen(form, n);
  }
  std::mt19937_64 random(16);
  for (int i = 0; i < 100000; ++i) ExpectSixteen(form, random() % 10000000000000000ull >> (i % 50));
}

template <class Unit>
void CheckEight(EightForm<Unit> form) {
  for (uint32_t g = 0; g < 10000; ++g) ExpectEight(form, g * 10001u);
  std::mt19937 random(8);
  for (int i = 0; i < 100000; ++i) ExpectEight(form, static_cast<uint32_t>(random() % kTenTo8) >> (i % 27));
}

TEST(DecimalDigits, WordFormWritesEveryNumber) {
  CheckSixteen<char16_t>(decimaldigits::WriteSixteenDigitsPortable);
  CheckEight<char16_t>(decimaldigits::WriteEightDigitsPortable);
  CheckSixteen<char>(decimaldigits::WriteSixteenDigitsPortable);
  CheckEight<char>(decimaldigits::WriteEightDigitsPortable);
}

#if defined(Q729_DECIMAL_DIGITS_SSE2)
TEST(DecimalDigits, VectorFormWritesEveryNumber) {
  CheckSixteen<char16_t>(decimaldigits::WriteSixteenDigitsSse2);
  CheckEight<char16_t>(decimaldigits::WriteEightDigitsSse2);
  CheckSixteen<char>(decimaldigits::WriteSixteenDigitsSse2);
  CheckEight<char>(decimaldigits::WriteEightDigitsSse2);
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
