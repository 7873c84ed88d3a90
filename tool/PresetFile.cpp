// The preset file: 3 header lines and one block of 61 lines per preset, one
// value per line, each preset stored field by field (ten draw flags, ten
// distances, ...). Written as UTF-8 with a byte-order mark and CR LF.
#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/AsciiNumber.h"
#include "common/NumberText.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "tool/Unit1.h"

namespace {

constexpr int32_t kHeaderLines = 3;
constexpr int32_t kBlockLines = 1 + 6 * kRowsPerPreset;
constexpr int32_t kFileLines = kHeaderLines + kPresetCount * kBlockLines;  // 1223

// One line of the file. Nearly every line is a short number in the form the
// file is written in, read straight from its bytes: that form is ASCII, which
// reads the same in every encoding but UTF-16. Any other line is decoded and
// read by the general conversions, which give the same values for that form.
class TDatLine {
 public:
  TDatLine(std::string_view bytes, TextEncoding encoding, std::u16string& decoded)
      : bytes_(bytes),
        encoding_(encoding),
        narrow_(!IsWide(encoding)),
        decoded_(decoded) {}

  int32_t Int() const {
    int32_t value;
    return narrow_ && ReadPlainInt(bytes_, value) ? value : TextToInt(Text());
  }
  double Float() const {
    double value;
    return narrow_ && ReadPlainDecimal(bytes_, value) ? value : TextToFloat(Text());
  }
  bool Bool() const {
    if (narrow_ && bytes_.size() == 1 && (bytes_[0] == '0' || bytes_[0] == '1')) return bytes_[0] == '1';
    return TextToBool(Text());
  }
  // Out of line: the rare path stays out of the loop over the lines.
  [[gnu::noinline]] std::u16string_view Text() const {
    decoded_.clear();
    AppendDecodedLine(decoded_, bytes_, encoding_);
    return decoded_;
  }

 private:
  std::string_view bytes_;
  TextEncoding encoding_;
  bool narrow_;
  std::u16string& decoded_;
};

// Where line a (1 to 60) of a block goes: the field group and the row.
struct TBlockPlace {
  uint8_t group, row;
};
constexpr auto kBlockPlaces = [] {
  std::array<TBlockPlace, kBlockLines> places{};
  for (int32_t a = 1; a < kBlockLines; ++a) {
    places[static_cast<size_t>(a)] = {static_cast<uint8_t>((a - 1) / kRowsPerPreset),
                                      static_cast<uint8_t>((a - 1) % kRowsPerPreset + 1)};
  }
  return places;
}();

// Stores line a (0 to 60) of one preset's block.
[[gnu::always_inline]] inline void StoreBlockLine(TLineTable& preset, int32_t a, const TDatLine& line) {
  if (a == 0) {
    preset.Comment = line.Text();
    return;
  }
  const TBlockPlace place = kBlockPlaces[static_cast<size_t>(a)];
  TLineRow& row = preset.pa[place.row];
  switch (place.group) {
    case 0: row.DrawF = line.Bool(); break;
    case 1: row.Dist = line.Float(); break;
    case 2: row.ZusunF = line.Bool(); break;
    case 3: row.ColNo = line.Int(); break;
    case 4: row.LtpNo = line.Int(); break;
    default: row.WidNo = line.Int(); break;
  }
}

void AppendBlockLines(std::vector<std::u16string>& lines, const TLineTable& preset) {
  lines.push_back(preset.Comment);
  for (int32_t group = 0; group < 6; ++group) {
    for (int32_t r = 1; r <= kRowsPerPreset; ++r) {
      const TLineRow& row = preset.pa[static_cast<size_t>(r)];
      switch (group) {
        case 0: lines.push_back(BoolToText(row.DrawF)); break;
        case 1: lines.push_back(FloatToText(row.Dist)); break;
        case 2: lines.push_back(BoolToText(row.ZusunF)); break;
        case 3: lines.push_back(IntToText(row.ColNo)); break;
        case 4: lines.push_back(IntToText(row.LtpNo)); break;
        default: lines.push_back(IntToText(row.WidNo)); break;
      }
    }
  }
}

}  // namespace

TPresetFileState TForm1::OpenDatFile(TPresetsRead which) {
  const auto setDefaults = [this] {
    Fmx = 50;
    Fmy = 50;
    LinN = 1;
    for (auto& preset : LinTbl) preset = TLineTable{};
  };
  setDefaults();
  // Read straight into the presets, which are the defaults until then: a read
  // error or a line too long to hold puts the defaults back. (A copy to read
  // into would cost a drawing run two more pages of stack.) Reading stops after
  // the last line of the twenty presets, whatever follows (a drawing run's
  // after the current preset's). A file that is
  // missing or no plain file cannot be opened, which leaves the defaults too.
  try {
    int32_t l = 0;
    size_t preset = 1;
    int32_t a = 0;  // the line of the preset's block
    TextEncoding encoding;
    std::u16string decoded;
    // Inlined into the splitting loop: the lines are a few bytes each.
    const auto onLine = [&](std::string_view bytes, TextEncoding lineEncoding) __attribute__((always_inline)) {
      const TDatLine line(bytes, lineEncoding, decoded);
      ++l;
      if (l > kHeaderLines) {
        const bool current = preset == static_cast<size_t>(LinN);
        if (which == TPresetsRead::kAll || current) StoreBlockLine(LinTbl[preset], a, line);
        if (++a == kBlockLines) {
          a = 0, ++preset;
          // The blocks after the current one would only be split and skipped.
          if (which == TPresetsRead::kCurrentOnly && current) return false;
        }
      } else if (l == 1) {
        Fmx = line.Int();
      } else if (l == 2) {
        Fmy = line.Int();
      } else {
        LinN = line.Int();
        if (LinN < 1 || LinN > kPresetCount) LinN = 1;
      }
      return l < kFileLines;
    };
    if (ForEachFileLineBytes(DatFile, encoding, onLine)) return TPresetFileState::kRead;
  } catch (const std::bad_alloc&) {
  }
  setDefaults();
  return DatFile.empty() || !FileExistsText(DatFile) ? TPresetFileState::kMissing : TPresetFileState::kUnreadable;
}

void TForm1::SaveDatFile() {
  std::vector<std::u16string> lines;
  lines.reserve(kFileLines);
  lines.push_back(IntToText(Fmx));
  lines.push_back(IntToText(Fmy));
  lines.push_back(IntToText(LinN));
  for (int32_t t = 1; t <= kPresetCount; ++t) AppendBlockLines(lines, LinTbl[static_cast<size_t>(t)]);
  // The atomic writer replaces the file only once the new content is complete:
  // a failed save keeps the user's previous presets intact instead of losing them.
  WriteTextLines(DatFile, lines, TextEncoding::Utf8);
}
