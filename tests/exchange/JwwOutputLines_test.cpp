/*
 * Checks a buffer of output lines that is read back either as UTF-16 lines or, while the lines
 * asked for are ASCII, as the ready bytes of a CR LF file. Store and StoreAscii put a line at an
 * element and make it the last one, so storing at Count() appends. DropHeld gives up the held text
 * but keeps the numbering, which is why Count, Written and HeldLines are tested together. The last
 * test runs random mixes of these calls beside a plain vector and expects both to agree.
 */
#include "exchange/JwwOutputLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;

// Count() includes lines already dropped as written out, so those come back here as empty strings.
Lines AllLines(const TJwwOutputLines& buffer) { return buffer.Lines(buffer.Count()); }

TEST(OutputLines, EveryLineComesBackAsSent) {
  // The length 6 is given for the fourth line because a plain literal would end at its NUL and
  // lose the c. The lone surrogate must survive too: the buffer may not replace it, though it has
  // no valid UTF-8 form.
  const Lines sent = {u"",
                      u"0 0 1 1",
                      u"ch 0 0 1 0 \"壁",
                      std::u16string(u"a\r\nb\0c", 6),
                      std::u16string(1, u'\xD800') + u"lone",
                      u"\U0001F600",
                      u"sixteen units!!!",
                      std::u16string(40, u'x') + u"\u00E9"};
  TJwwOutputLines buffer;
  for (const auto& line : sent) buffer.Store(buffer.Count(), line);
  EXPECT_EQ(AllLines(buffer), sent);
  // size() is the room in elements, not the number of lines: eight lines are stored and 1000
  // elements can be read.
  EXPECT_EQ(buffer.size(), 1000u);
  EXPECT_EQ(buffer[buffer.Count()], u"") << "an element of the grown length holds an empty line";
}

TEST(OutputLines, AsciiLinesAreTheFileInEitherEncoding) {
  TJwwOutputLines buffer;
  EXPECT_EQ(buffer.AsciiFileBytes(0, true), std::optional<std::string_view>("\xEF\xBB\xBF"));
  // An empty text is an answer here, different from nullopt, which says that the bytes cannot be
  // given.
  EXPECT_EQ(buffer.AsciiFileBytes(0, false), std::optional<std::string_view>(""));
  for (const auto* line : {u"lg0", u"", u"1 2 3 4", u"ch 0 0 1 0 \"ゴ", u"#"}) buffer.Store(buffer.Count(), line);
  // Only the first three lines are asked for, so the fourth, which is beyond ASCII, does not
  // matter.
  EXPECT_EQ(buffer.AsciiFileBytes(3, false), std::optional<std::string_view>("lg0\r\n\r\n1 2 3 4\r\n"));
  EXPECT_EQ(buffer.AsciiFileBytes(2, true), std::optional<std::string_view>("\xEF\xBB\xBFlg0\r\n\r\n"));
  EXPECT_EQ(buffer.AsciiFileBytes(4, true), std::nullopt) << "the fourth line is beyond ASCII";
  EXPECT_EQ(buffer.AsciiFileBytes(6, false), std::nullopt) << "more lines than stored";
}

TEST(OutputLines, StoringAtAnEarlierElementDropsTheLinesAfterIt) {
  TJwwOutputLines buffer;
  for (const auto* line : {u"a", u"ゴ", u"c", u"d"}) buffer.Store(buffer.Count(), line);
  buffer.Store(1, u"b");
  EXPECT_EQ(AllLines(buffer), (Lines{u"a", u"b"}));
  EXPECT_EQ(buffer.AsciiFileBytes(2, false), std::optional<std::string_view>("a\r\nb\r\n"))
      << "the dropped line beyond ASCII no longer counts";
  // Two lines are held, so elements 2 and 3 are filled in as empty and the count becomes 5.
  buffer.Store(4, u"e");
  EXPECT_EQ(AllLines(buffer), (Lines{u"a", u"b", u"", u"", u"e"})) << "skipped elements are empty lines";
  buffer.Store(0, u"z");
  EXPECT_EQ(AllLines(buffer), Lines{u"z"});
}

// A line composed in place takes only the bytes up to the end it answers,
// wherever it is stored, and reads back as the same line stored as UTF-16.
TEST(OutputLines, LinesComposedInPlaceAreStoredLikeOthers) {
  // The lambda fills 20 bytes whatever the text, so each StoreAscii call below must ask for at
  // least 20 bytes of room. The pointer returned by std::copy is what sets the line's length.
  const auto compose = [](std::string_view text) {
    return [text](char* out) {
      std::fill_n(out, 20, '#');  // the room beyond the line is scratch
      return std::copy(text.begin(), text.end(), out);
    };
  };
  TJwwOutputLines buffer;
  buffer.StoreAscii(0, 20, compose("1 2 3 4"));
  buffer.Store(1, u"ゴ");
  // The answered end equals the start here, so the line is empty although 20 bytes were scribbled
  // on.
  buffer.StoreAscii(2, 20, compose(""));
  buffer.StoreAscii(4, 20, compose("5 6"));
  EXPECT_EQ(AllLines(buffer), (Lines{u"1 2 3 4", u"ゴ", u"", u"", u"5 6"}));
  buffer.StoreAscii(1, 20, compose("7 8 9"));
  EXPECT_EQ(AllLines(buffer), (Lines{u"1 2 3 4", u"7 8 9"})) << "storing earlier drops the lines after it";
  EXPECT_EQ(buffer.AsciiFileBytes(2, false), std::optional<std::string_view>("1 2 3 4\r\n7 8 9\r\n"));
}

TEST(OutputLines, ABufferGrownFarBeyondItsFirstRoomCopiesAndMoves) {
  TJwwOutputLines buffer;
  Lines sent;
  for (int i = 0; i < 30000; ++i) {
    // One line in a thousand is beyond ASCII, the first at element 7; the others run from 0 to 89
    // characters.
    sent.push_back(i % 1000 == 7 ? u"ch 0 0 1 0 \"壁" + std::u16string(static_cast<size_t>(i % 50), u'x')
                                 : std::u16string(static_cast<size_t>(i % 90), static_cast<char16_t>(u'0' + i % 10)));
    buffer.Store(buffer.Count(), sent.back());
  }
  TJwwOutputLines copy;
  // The target already holds a line, so the assignment has to replace content and not just fill an
  // empty buffer.
  copy.Store(0, u"overwritten");
  copy = buffer;
  const TJwwOutputLines moved = std::move(buffer);
  EXPECT_EQ(AllLines(copy), sent);
  EXPECT_EQ(AllLines(moved), sent);
  EXPECT_EQ(copy.AsciiFileBytes(7, false)->size(), (0 + 1 + 2 + 3 + 4 + 5 + 6) + 2 * 7u);
}

TEST(OutputLines, ClearAndReleaseEmptyTheBuffer) {
  TJwwOutputLines buffer;
  // The 1001st line passes the first thousand elements, so the room grows to 2000.
  for (int i = 0; i < 1001; ++i) buffer.Store(buffer.Count(), u"ゴ");
  EXPECT_EQ(buffer.size(), 2000u);
  buffer.clear();
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer.size(), 0u);
  buffer.Store(0, u"x");
  // An answer with bytes shows that clear also forgot the earlier lines beyond ASCII.
  EXPECT_EQ(buffer.AsciiFileBytes(1, false), std::optional<std::string_view>("x\r\n"));
  buffer.Release();
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer.AsciiFileBytes(0, true), std::optional<std::string_view>("\xEF\xBB\xBF"));
}

TEST(OutputLines, LinesWrittenOutAreDroppedAndTheElementsGoOn) {
  TJwwOutputLines buffer;
  buffer.Store(0, u"lg0");
  buffer.Store(1, u"壁");
  buffer.DropHeld();
  EXPECT_EQ(buffer.Written(), 2u);
  EXPECT_EQ(buffer.Count(), 2u);
  // Element numbers go on from the dropped lines, so the next append is at 2, not 0.
  buffer.StoreAscii(2, 8, [](char* out) { return std::copy_n("0 0 1 1", 7, out); });
  buffer.Store(3, u"h#壁");
  buffer.Store(4, u"x");
  EXPECT_EQ(AllLines(buffer), (Lines{u"", u"", u"0 0 1 1", u"h#壁", u"x"}));
  // The count is taken from the first element ever stored: 4 less the 2 written out leaves
  // elements 2 and 3.
  EXPECT_EQ(buffer.HeldLines(4), (Lines{u"0 0 1 1", u"h#壁"}));
  EXPECT_EQ(buffer.AsciiFileBytes(3, true), std::optional<std::string_view>("0 0 1 1\r\n")) << "no mark after the first";
  EXPECT_EQ(buffer.AsciiFileBytes(4, true), std::nullopt);
  // An element below the lines written out: nothing held, the count falls to it.
  buffer.Store(1, u"y");
  // Element 0 still counts as written out, while element 1 is held again with its new text.
  EXPECT_EQ(buffer.Written(), 1u);
  EXPECT_EQ(AllLines(buffer), (Lines{u"", u"y"}));
  buffer.clear();
  EXPECT_EQ(buffer.Written(), 0u);
}

// Plain lines (ASCII without a line feed) are found by their line feeds until
// something needs the index of line ends; every mix of stores, reads, copies
// and clears reads back as a plain list of the lines would.
TEST(OutputLines, RandomStoresAndReadsAgreeWithAListOfTheLines) {
  const std::u16string kinds[] = {u"lc1", u"", u"1.5 -2 3 4", std::u16string(u"a\nb", 3), u"x\r", u"ゴ 1",
                                  std::u16string(70, u'7')};
  // A fixed seed makes a failing round repeat.
  std::mt19937 random(729);
  for (int round = 0; round < 200; ++round) {
    TJwwOutputLines buffer;
    Lines expected;
    for (int step = 0; step < 40; ++step) {
      const auto choice = random() % 10;
      const std::u16string& line = kinds[random() % std::size(kinds)];
      // Mostly appends, sometimes an element before the end or past it.
      size_t at = expected.size();
      // The + 1 avoids a remainder by zero on an empty list and lets the end itself be drawn.
      if (choice == 0) at = random() % (expected.size() + 1);
      if (choice == 1) at = expected.size() + random() % 3;
      if (choice <= 5) {
        buffer.Store(at, line);
      } else if (choice <= 7) {
        // StoreAscii is given only ASCII without a line feed here, so the other kinds are swapped
        // for a plain line. A carriage return alone may stay.
        const std::u16string plain = line.find_first_of(u"\nゴ") == std::u16string::npos ? line : u"9 8";
        buffer.StoreAscii(at, plain.size(), [&plain](char* out) { return std::copy(plain.begin(), plain.end(), out); });
        expected.resize(std::max(expected.size(), at));
        expected.resize(at);
        expected.push_back(plain);
        continue;
      } else if (choice == 8) {
        // The index may be one past the last line, which must read as empty.
        const size_t i = random() % (expected.size() + 1);
        ASSERT_EQ(buffer[i], i < expected.size() ? expected[i] : u"") << "a read changes no line";
        continue;
      } else {
        const size_t count = random() % (expected.size() + 1);
        std::string file;
        bool ascii = true;
        for (size_t i = 0; i < count; ++i) {
          // The cast cuts a wider character to one byte, which does no harm: the text is compared
          // only if every character was ASCII.
          for (const char16_t c : expected[i]) ascii = ascii && c < 0x80, file.push_back(static_cast<char>(c));
          file += "\r\n";
        }
        ASSERT_EQ(buffer.AsciiFileBytes(count, false), ascii ? std::optional<std::string_view>(file) : std::nullopt);
        continue;
      }
      expected.resize(std::max(expected.size(), at));
      // With five lines and at = 2 this cuts the list to two; with two lines and at = 4 the list
      // already has its two empty lines. Either way the new line ends up last.
      expected.resize(at);
      expected.push_back(line);
    }
    ASSERT_EQ(buffer.Count(), expected.size());
    // Copied before the full read, so the copy starts from whatever state the random steps left
    // behind.
    const TJwwOutputLines copy = buffer;
    ASSERT_EQ(AllLines(copy), expected) << "round " << round;
    ASSERT_EQ(AllLines(buffer), expected) << "round " << round;
    buffer.clear();
    buffer.Store(0, u"lg0");
    ASSERT_EQ(buffer.AsciiFileBytes(1, true), std::optional<std::string_view>("\xEF\xBB\xBFlg0\r\n"));
  }
}

}  // namespace
