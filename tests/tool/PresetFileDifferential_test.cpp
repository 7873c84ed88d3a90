// The preset file's numbers are read straight from the bytes of plain lines.
// Whatever a file holds, every field must come out as reading each decoded
// line with the general conversions gives it: that reading is kept here as
// the reference, and random and garbled files go through both.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/TextCodec.h"
#include "common/TextFile.h"
#include "support/TestSupport.h"
#include "tool/Unit1.h"

using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

struct Presets {
  int32_t fmx = 50, fmy = 50, linN = 1;
  std::array<TLineTable, 21> table{};
};

// Every decoded line through TextToInt, TextToFloat and TextToBool.
Presets ReferenceRead(const std::u16string& path) {
  Presets p;
  std::vector<std::u16string> lines;
  TextEncoding encoding;
  if (!ReadTextLines(path, lines, encoding)) return p;
  for (size_t l = 1; l <= std::min<size_t>(lines.size(), 1223); ++l) {
    const std::u16string& text = lines[l - 1];
    if (l == 1) p.fmx = TextToInt(text);
    if (l == 2) p.fmy = TextToInt(text);
    if (l == 3) p.linN = TextToInt(text) >= 1 && TextToInt(text) <= 20 ? TextToInt(text) : 1;
    if (l <= 3) continue;
    TLineTable& preset = p.table[(l - 4) / 61 + 1];
    const size_t a = (l - 4) % 61;
    if (a == 0) {
      preset.Comment = text;
      continue;
    }
    TLineRow& row = preset.pa[(a - 1) % 10 + 1];
    switch ((a - 1) / 10) {
      case 0: row.DrawF = TextToBool(text); break;
      case 1: row.Dist = TextToFloat(text); break;
      case 2: row.ZusunF = TextToBool(text); break;
      case 3: row.ColNo = TextToInt(text); break;
      case 4: row.LtpNo = TextToInt(text); break;
      default: row.WidNo = TextToInt(text); break;
    }
  }
  return p;
}

// A line of a preset file as users' editors, old versions and damage leave
// them: the written forms most of the time, then near misses and garbage.
std::string RandomLine(std::mt19937& random) {
  static const char* const kForms[] = {
      "0", "1", "-1", "7", "12", "+7", "-0", "+0", "999999999", "-999999999", "1000000000", "2147483647",
      "2147483648", "-2147483648", "-2147483649", "0009", "-75.5", "12.25", "150", ".5", "5.", ".", "-", "+",
      "-.5", "1.2.3", "1e3", "1E-2", "-1e400", "123456789012345", "1234567890123456", "0.000000000000001",
      "0.0000000000000001", "12345678.9012345", " 5", "5 ", "  -3", "\t1", "1\t", "$1F", "0x10", "-$10", "x7",
      "TRUE", "on", "t", "yes", "2", "", "1 1", "--1", "+-1", "1-", "\xEF\xBC\x91", "\xE7\x9C\x9F", "\xE2\x97\x8B",
      "\x82\x50", "\x80", "\xFF", "5\xC3", "\xC3\xA9", "NaN", "inf", "1,5", "\xEF\xBB\xBF" "1"};
  const unsigned pick = random() % 100;
  if (pick < 70) return kForms[random() % std::size(kForms)];
  std::string line;
  if (pick < 95) {
    // Digits, signs and points at random, short as numbers are.
    const char alphabet[] = "0123456789-+.e ";
    for (unsigned n = random() % 12; n > 0; --n) line += alphabet[random() % (sizeof alphabet - 1)];
  } else {
    for (unsigned n = random() % 300; n > 0; --n) line += static_cast<char>(random() % 256);
  }
  return line;
}

std::string RandomFile(std::mt19937& random) {
  static const char* const kLineEnds[] = {"\r\n", "\n", "\r"};
  const unsigned kind = random() % 8;
  const char* const lineEnd = kLineEnds[random() % 3];
  std::string text;
  const unsigned lines = random() % 4 == 0 ? random() % 1400 : 1223 + random() % 3;
  for (unsigned l = 0; l < lines; ++l) {
    text += RandomLine(random);
    text += random() % 50 == 0 ? kLineEnds[random() % 3] : lineEnd;
  }
  if (random() % 10 == 0) text.insert(random() % (text.size() + 1), 1, '\0');
  if (kind == 0) return "\xEF\xBB\xBF" + text;
  if (kind == 1 || kind == 2) {
    // UTF-16 of the text read as UTF-8, in either byte order.
    const std::u16string wide = Utf8ToUtf16(text);
    std::string bytes = kind == 1 ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t c : wide) {
      const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
      bytes += kind == 1 ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  }
  return text;  // the ANSI code page
}

void ExpectSamePresets(const TForm1& got, const Presets& want) {
  EXPECT_EQ(got.Fmx, want.fmx);
  EXPECT_EQ(got.Fmy, want.fmy);
  EXPECT_EQ(got.LinN, want.linN);
  for (size_t t = 1; t <= 20; ++t) {
    const TLineTable& a = got.LinTbl[t];
    const TLineTable& b = want.table[t];
    EXPECT_EQ(a.Comment, b.Comment) << "preset " << t;
    for (size_t r = 1; r <= 10; ++r) {
      const TLineRow& x = a.pa[r];
      const TLineRow& y = b.pa[r];
      EXPECT_TRUE(x.DrawF == y.DrawF && std::bit_cast<uint64_t>(x.Dist) == std::bit_cast<uint64_t>(y.Dist) &&
                  x.ZusunF == y.ZusunF && x.ColNo == y.ColNo && x.LtpNo == y.LtpNo && x.WidNo == y.WidNo)
          << "preset " << t << " row " << r << ": " << x.Dist << " " << y.Dist;
    }
  }
}

TEST(PresetFileDifferentialTest, EveryFieldAsTheDecodedLinesGiveIt) {
  TempDir dir;
  std::mt19937 random(729);
  for (int file = 0; file < 80; ++file) {
    SCOPED_TRACE(file);
    WriteBytes(dir / "q729.dat", RandomFile(random));
    TForm1 form{{}};
    form.DatFile = dir.File("q729.dat");
    form.OpenDatFile();
    ExpectSamePresets(form, ReferenceRead(form.DatFile));
    if (HasFailure()) break;
  }
}

}  // namespace
