// The one scanner of plain decimals, over bytes (read to their end, or past it
// as the reader does) and UTF-16 units, against a plain statement of its
// grammar and against correctly rounded reading: wherever ExactDecimal takes
// a scan, its double is bit for bit TextToFloat's and the C++ library's.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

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
  if (bytes.digits <= (uint64_t{1} << 53)) {
    ASSERT_EQ(exact, bytes.exponent >= -22);
  } else if (bytes.exponent > -5) {
    ASSERT_FALSE(exact);  // a tie of two doubles is possible there
  }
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

// Digits beyond 2^53 are rounded from a product with a truncated power of ten;
// the hard texts are those next to a tie of two doubles. Here: 17 to 19 digits
// around the midpoint of a random double and the next one, from their correctly
// rounded expansions to the same exponent, below 2^37 so that five or more
// digits follow the point.
TEST(DecimalScanTest, LongDigitsNextToATieRoundAsTextToFloat) {
  int64_t taken = 0, refused = 0;
  const auto check = [&](const std::string& s) {
    double x = 0;
    if (!ExactDecimal(ScanDecimal(std::string_view(s)), x)) {
      ++refused;
      return;
    }
    ++taken;
    ASSERT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(testsupport::CorrectlyRounded(s))) << s;
  };
  for (const char* s : {"12.697185287055369", "-40614.0413225765123", "0.50000000000000000", "9999999999999.99999",
                        "1.0000000000000001", "1.00000000000000005", "4503599627370496.5", "123456789012.3456789"}) {
    check(s);
    if (HasFatalFailure()) return;
  }
  std::mt19937_64 random(53);
  for (int i = 0; i < 30000; ++i) {
    const double d = std::exp2(static_cast<double>(random() % 36000) / 1000.0) * (1.0 + static_cast<double>(random() % 1000) / 1000.0);
    const double next = std::nextafter(d, 2 * d);
    const int precision = 16 + static_cast<int>(random() % 3);  // digits after the first
    // "d.ddd...e+XX" as the digits and the exponent.
    const auto expansion = [precision](double v, std::string& digits) {
      char text[40];
      const std::string_view t(text, std::to_chars(text, text + sizeof text, v, std::chars_format::scientific,
                                                   precision).ptr - text);
      digits = std::string(t.substr(0, t.find('e'))).erase(1, 1);
      return std::stoi(std::string(t.substr(t.find('e') + 1)));
    };
    std::string da, db;
    const int exponent = expansion(d, da);
    if (expansion(next, db) != exponent) continue;
    const uint64_t middle = (std::stoull(da) + std::stoull(db)) / 2;
    for (uint64_t near = middle - 1; near <= middle + 1; ++near) {
      std::string digits = std::to_string(near);
      if (digits.size() != da.size()) continue;
      digits.insert(static_cast<size_t>(exponent) + 1, 1, '.');
      check(digits);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(taken, 60000);
  EXPECT_LT(refused, taken / 1000 + 10);  // values that are doubles themselves, like 0.5000...
}

}  // namespace
