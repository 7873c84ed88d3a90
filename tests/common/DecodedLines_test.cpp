// Decoding and splitting a file a piece at a time gives exactly the lines of
// decoding it whole.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/TextFile.h"

namespace {

std::vector<std::u16string> WholeLines(std::string_view bytes, TextEncoding& encoding) {
  std::u16string text;
  encoding = DecodeText(bytes, text);
  return SplitLines(text);
}

std::vector<std::u16string> PieceLines(std::string_view bytes, size_t pieceBytes, TextEncoding& encoding) {
  std::vector<std::u16string> lines;
  encoding = ForEachDecodedLine(
      bytes, [&lines](std::u16string_view line) { lines.emplace_back(line); }, pieceBytes);
  return lines;
}

TEST(ForEachDecodedLineTest, PiecesGiveTheLinesOfTheWholeText) {
  const std::string body = "ab\r\ncd\ref\n\n\r\r\ngh \x8A\xEE\x91\x62\r\n\xE5\x9F\xBA\x0A\x81\n\xE3\x81\nlast";
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  for (const char c : std::string("ab\r\ncd\ref\n\n\r\r\ngh\0 x\nlast\r", 24)) {
    utf16le += c, utf16le += '\0';
    utf16be += '\0', utf16be += c;
  }
  const std::string inputs[] = {
      body,                                   // CP932 with broken sequences before line ends
      "\xEF\xBB\xBF" + body,                  // the same bytes read as UTF-8
      "\xEF\xBB\xBF" "a\nb\0c\nd\n",          // a NUL ends the text
      utf16le,
      utf16be,
      utf16le + "\x41",                       // an odd last byte
      "\xFF\xFE" "\x3D\xD8\x00\xDE\x0A\x00\x3D\xD8\x0A\x00",  // a surrogate pair and a lone one
      "",
      "\xEF\xBB\xBF",
      "no line end at all",
      std::string(300, 'x') + "\r" + std::string(5, 'y') + "\r\n" + std::string(70, 'z'),
  };
  for (const auto& bytes : inputs) {
    TextEncoding whole = TextEncoding::Ansi;
    const auto expected = WholeLines(bytes, whole);
    for (size_t piece = 1; piece <= 9; ++piece) {
      TextEncoding encoding = TextEncoding::Ansi;
      EXPECT_EQ(PieceLines(bytes, piece, encoding), expected) << "piece " << piece << " of " << bytes.size();
      EXPECT_EQ(encoding, whole);
    }
    TextEncoding encoding = TextEncoding::Ansi;
    EXPECT_EQ(PieceLines(bytes, 1 << 16, encoding), expected);
  }
}

// Line ends are found sixteen bytes at a time: random texts dense in line
// ends put CR, LF and NUL at every place of a block and of a piece.
TEST(ForEachDecodedLineTest, RandomLineEndsGiveTheLinesOfTheWholeText) {
  std::mt19937 random(16);
  const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', '\t', '\x80', ' ', '\0'};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    for (size_t n = random() % 90; n > 0; --n) bytes += alphabet[random() % (sizeof alphabet - (random() % 8 ? 1 : 0))];
    TextEncoding whole = TextEncoding::Ansi;
    const auto expected = WholeLines(bytes, whole);
    const size_t piece = 1 + random() % 40;
    TextEncoding encoding = TextEncoding::Ansi;
    ASSERT_EQ(PieceLines(bytes, piece, encoding), expected) << "round " << round << ", piece " << piece;
    ASSERT_EQ(encoding, whole);
  }
}

}  // namespace
