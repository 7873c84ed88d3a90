// Encoding lines narrows ASCII lines sixteen units at a time and sends every
// other line the general way. Random lines with a unit beyond ASCII at any
// place of a block must give the bytes that encoding line by line gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/AsciiText.h"
#include "common/Platform.h"
#include "common/TextCodec.h"
#include "common/TextFile.h"

namespace {

// Line by line, each unit looked at on its own.
std::string ReferenceEncoding(const std::vector<std::u16string>& lines, TextEncoding encoding) {
  std::string bytes = encoding == TextEncoding::Ansi ? "" : "\xEF\xBB\xBF";
  for (const auto& line : lines) {
    bool ascii = true;
    for (const char16_t c : line) ascii = ascii && c < 0x80;
    if (ascii) {
      bytes.append(line.begin(), line.end());
    } else if (encoding == TextEncoding::Ansi) {
      AppendUtf16AsAnsi(bytes, line);
    } else {
      AppendUtf16AsUtf8(bytes, line);
    }
    bytes += "\r\n";
  }
  return bytes;
}

std::u16string RandomLine(std::mt19937& random) {
  // Units on either side of every boundary that the narrowing tests.
  static constexpr char16_t kOthers[] = {0x80,   0xFF,   0x100,  0x17F,  0x3042, 0x7F80,
                                         0x8000, 0xD83D, 0xDE00, 0xFF21, 0xFF80, 0xFFFF};
  std::u16string line;
  const size_t length = random() % 4 == 0 ? random() % 80 : random() % 40;
  for (size_t k = 0; k < length; ++k) line += static_cast<char16_t>(random() % 0x80);
  if (!line.empty() && random() % 3 == 0) line[random() % line.size()] = kOthers[random() % std::size(kOthers)];
  return line;
}

TEST(EncodeTextLinesTest, RandomLinesGiveTheBytesOfLineByLineEncoding) {
  std::mt19937 random(1410);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::u16string> lines(random() % 12);
    for (auto& line : lines) line = RandomLine(random);
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Ansi}) {
      ASSERT_EQ(EncodeTextLines(lines, encoding), ReferenceEncoding(lines, encoding)) << round;
    }
  }
}

TEST(EncodeTextLinesTest, NarrowingAnswersForEveryPlaceOfAUnitBeyondAscii) {
  for (size_t length = 0; length <= 40; ++length) {
    const std::u16string ascii(length, u'a');
    std::string out(length, '\0');
    EXPECT_TRUE(NarrowAscii(ascii, out.data()));
    EXPECT_EQ(out, std::string(length, 'a'));
    for (size_t at = 0; at < length; ++at) {
      for (const char16_t c : {u'\x80', u'\xFF', u'\x100', u'\x8000', u'\xFF80'}) {
        std::u16string text = ascii;
        text[at] = c;
        EXPECT_FALSE(NarrowAscii(text, out.data())) << length << " " << at;
        EXPECT_FALSE(AppendIfAscii(out, text));
      }
    }
  }
}

}  // namespace
