// The ANSI decoder of the Linux build (CP932 by a table made from iconv's own
// decoding) gives, for any bytes, what one long iconv conversion with a U+FFFD
// per invalid byte gives: every byte pair, and runs of the bytes that matter.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>

#include "common/Platform.h"

namespace {

std::u16string Reference(iconv_t cd, const std::string& bytes) {
  std::u16string out;
  char* in = const_cast<char*>(bytes.data());
  size_t left = bytes.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (left > 0) {
    char16_t buffer[64];
    char* dst = reinterpret_cast<char*>(buffer);
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &in, &left, &dst, &room);
    out.append(buffer, (sizeof buffer - room) / 2);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out.push_back(0xFFFD);
      ++in;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

std::u16string Decoded(const std::string& bytes) {
  std::u16string out;
  AppendAnsiAsUtf16(out, bytes);
  return out;
}

TEST(AnsiDecodingTest, MatchesOneLongConversionForAnyBytes) {
  const iconv_t cd = iconv_open("UTF-16LE", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(Decoded(bytes), Reference(cd, bytes)) << a << " " << b;
    }
  }
  // Mixed runs: ASCII, half-width katakana, lead bytes, invalid bytes.
  const unsigned char alphabet[] = {0x0A, 0x20, 0x40, 0x5C, 0x7E, 0x80, 0x81, 0x85, 0x8A, 0x9F, 0xA0,
                                    0xB1, 0xDF, 0xE0, 0xEE, 0xFC, 0xFD, 0xFF, 0x41, 0x62, 0x91};
  std::mt19937 random(932);
  for (int k = 0; k < 30000; ++k) {
    std::string bytes;
    const int length = 1 + static_cast<int>(random() % 10);
    for (int j = 0; j < length; ++j) bytes.push_back(static_cast<char>(alphabet[random() % sizeof alphabet]));
    ASSERT_EQ(Decoded(bytes), Reference(cd, bytes)) << k;
  }
  iconv_close(cd);
}

}  // namespace
