// The one scanner of plain decimals, over bytes (read to their end, or past it
// as the reader does) and UTF-16 units, against a plain statement of its
// grammar and against correctly rounded reading: wherever ExactDecimal takes
// a scan, its double is bit for bit TextToFloat's and the C++ library's.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "common/DecimalScan.h"
#include "common/NumberText.h"
#include "support/DecimalTexts.h"

namespace {

// The grammar, the obvious way: the count of its digits, or -1 when the text
// is no plain decimal.
int PlainDigits(const std::string& s) {
  size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  int digits = 0, points = 0;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
    } else if (s[i] == '.') {
      ++points;
    } else {
      return -1;
    }
  }
  return digits > 0 && points <= 1 ? digits : -1;
}

bool Same(const ScannedDecimal& a, const ScannedDecimal& b) {
  return a.exact == b.exact && (!a.exact || (a.digits == b.digits && a.exponent == b.exponent && a.negative == b.negative));
}

// Checks one text; counts the texts that ExactDecimal takes.
void Check(const std::string& s, int64_t& taken) {
  SCOPED_TRACE('"' + s + '"');
  // Bytes in a block of their own size, so that a sanitizer sees any read past them.
  const std::unique_ptr<char[]> alone(new char[s.size() + 1]);
  s.copy(alone.get(), s.size());
  const ScannedDecimal bytes = ScanDecimal(alone.get(), alone.get() + s.size());
  // Followed by digits, which the scan past the end must not take.
  const std::string padded = s + std::string(16, '7');
  const ScannedDecimal past = ScanDecimal<true>(padded.data(), padded.data() + s.size());
  const std::u16string wide(s.begin(), s.end());
  const ScannedDecimal units = ScanDecimal(std::u16string_view(wide));
  ASSERT_TRUE(Same(bytes, past));
  ASSERT_TRUE(Same(bytes, units));

  const int digits = PlainDigits(s);
  ASSERT_EQ(bytes.exact, digits > 0 && digits <= static_cast<int>(kMostScannedDigits));
  if (!bytes.exact) return;
  const size_t point = s.find('.');
  ASSERT_EQ(bytes.exponent, point == std::string::npos ? 0 : -static_cast<int32_t>(s.size() - point - 1));
  ASSERT_EQ(bytes.negative, s[0] == '-');
  std::string all;
  for (const char c : s) {
    if (c >= '0' && c <= '9') all += c;
  }
  ASSERT_EQ(bytes.digits, std::stoull(all));

  double x = 0;
  const bool exact = ExactDecimal(bytes, x);
  ASSERT_EQ(exact, bytes.digits <= (uint64_t{1} << 53) && bytes.exponent >= -22);
  if (!exact) return;
  ++taken;
  ASSERT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(testsupport::CorrectlyRounded(s)));
  ASSERT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(TextToFloat(wide)));
}

TEST(DecimalScanTest, EveryShortTextScansByItsGrammar) {
  const std::string alphabet = "019-+.e x\xBA";  // and a byte that carries in a word
  int64_t taken = 0;
  testsupport::ForEachShortText(alphabet, 5, [&](const std::string& s) {
    Check(s, taken);
    return !HasFatalFailure();
  });
  EXPECT_GT(taken, 1000);  // the scanner takes what it should, not only refuses
}

TEST(DecimalScanTest, LongDigitStringsAndTheLimitsOfTheExactRule) {
  int64_t taken = 0;
  // Around 2^53, 19 and 20 digits, 10^-22 and 10^-23, and words of eight.
  for (const char* s : {"9007199254740992", "9007199254740993", "-9007199254740992.", "900719925474099.3",
                        "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
                        "0.00000000000000000000001", "1.000000000000000000", "12345678", "123456789",
                        "1234567.8", "12345678.", ".12345678", "-00000000000000000000", "+0.5", "-0"}) {
    Check(s, taken);
    if (HasFatalFailure()) return;
  }
  std::mt19937 random(30);
  for (int i = 0; i < 200000; ++i) {
    std::string s = testsupport::RandomDigitString(random, 24);
    if (random() % 16 == 0) s.insert(random() % (s.size() + 1), 1, "x.-9\xFF"[random() % 5]);
    Check(s, taken);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(taken, 50000);
}

}  // namespace
