#pragma once
// Large, realistic host data files for the reader's benchmarks.
//
// A file starts like the host's own (drawing file, scales, sheet, text styles,
// colour block, area, layer tables with names, current attributes, indicated
// points) and then lists exactly the requested number of entities of every
// kind the reader stores: plain lines, polylines, circles, arcs, texts in
// Japanese, points, marks, dimensions, block references and all seven kinds of
// solid, with attribute and layer changes between them. Lines end with CR LF;
// UTF-8 files begin with the byte-order mark, CP932 files have none.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/NumberText.h"
#include "common/Platform.h"
#include "common/TextCodec.h"

namespace exchangegen {

// A small deterministic generator, so that a seed always gives the same file.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t state_;
};

// Shuffles in place, so that a seed always gives the same order.
template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
  for (size_t k = items.size(); k > 1; --k) {
    std::swap(items[k - 1], items[static_cast<size_t>(random.Below(static_cast<int32_t>(k)))]);
  }
}

// The settings a selection's exchange file opens with (scale 1/100, A1 paper,
// layer 0 of group 0), up to the "#" that begins the selected entities; `area`
// is an optional "hn" line.
inline std::string SelectionFileHead(std::string_view drawing, std::string_view area = {}) {
  return "hq\r\nfile=C:\\jww\\work\\" + std::string(drawing) +
         "\r\nhk 0\r\nhs 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhzs 841 594\r\n" + std::string(area) +
         "lg0\r\nly0\r\nlc2\r\nlt1\r\nlw0\r\n#\r\n";
}

inline constexpr std::u16string_view kWords[] = {u"寸法",   u"通り芯", u"平面図", u"基礎",     u"柱",
                                          u"梁",     u"開口",   u"窓",     u"ドア",     u"階段",
                                          u"ＲＣ造", u"W=900",  u"H=2100", u"１階床面", u"仕上げ"};
inline constexpr std::u16string_view kTextCodes[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};

class Writer {
 public:
  Writer(std::ofstream& out, bool utf8, uint64_t seed) : out_(out), utf8_(utf8), random_(seed) {
    if (utf8_) bytes_ = "\xEF\xBB\xBF";
  }
  ~Writer() { Flush(); }

  void Header() {
    Line(u"file=C:\\jww\\sample plans\\1階 平面図.jww");
    Line(u"hk 0");
    std::u16string line = u"hs";
    for (int k = 0; k < 16; ++k) line += k < 4 ? u" 100" : u" 1";
    Line(line);
    Line(u"hzs 841 594");
    Line(u"hcw 2 2.5 3 3.5 4 5 6 7 8 10");
    Line(u"hch 2 2.5 3 3.5 4 5 6 7 8 10");
    Line(u"hcd 0 0 0 0 0.5 0.5 0.5 1 1 1");
    Line(u"hcc 1 1 2 2 3 3 4 4 5 6");
    Line(u"hn -420.5 -297 420.5 297");
    line = u"hrgb";
    for (int k = 0; k < 256; ++k) {
      line += u' ';
      line += IntToText(static_cast<int32_t>(random_.Next() & 0xFFFFFF));
    }
    Line(line);
    for (int g = 0; g < 16; ++g) {
      Line(u"lg" + Hex(g) + u" " + IntToText(g == 0 ? 2 : 1));
      Line(u"lgn " + std::u16string(kWords[static_cast<size_t>(g) % std::size(kWords)]) + u" グループ");
      for (int l = 0; l < 16; ++l) {
        Line(u"ly" + Hex(l) + u" " + IntToText(l == 0 ? 2 : 1));
        if (l < 4) Line(u"lyn " + std::u16string(kWords[static_cast<size_t>(g + l) % std::size(kWords)]) + u" 詳細");
      }
    }
    Line(u"lg0");
    Line(u"ly0");
    Line(u"lc1");
    Line(u"lt1");
    Line(u"lw1");
    Line(u"cn\"$ＭＳ ゴシック");
    Line(u"cn1");
    Line(u"cc0");
    Line(u"pn1");
    Line(u"hp1 0 0");
    Line(u"hp2ln 1000 0");
    Line(u"hp3 1000 1000");
  }

  // Exactly `entities` stored entities, in a realistic mix.
  void Entities(int64_t entities) {
    int64_t written = 0;
    while (written < entities) {
      if (written % 25 == 0) AttributeChange();
      const int32_t pick = random_.Below(100);
      const int64_t left = entities - written;
      if (pick < 45) {
        Line(Coords(4));
        ++written;
      } else if (pick < 60 && left >= 3) {
        const int64_t n = std::min<int64_t>(left, 3 + random_.Below(6));
        Line(u"pl");
        for (int64_t k = 0; k < n; ++k) Line(Coords(4));
        Line(u"#");
        written += n;
      } else if (pick < 65) {
        Line(u"ci " + Coords(3));
        ++written;
      } else if (pick < 70) {
        Line(u"ci " + Coords(3) + u" " + Angle() + u" " + Angle() + u" 1 0");
        ++written;
      } else if (pick < 78) {
        Line(Text(kTextCodes[static_cast<size_t>(random_.Below(10))]));
        ++written;
      } else if (pick < 81) {
        if (random_.Below(4) == 0) Line(u"pn" + IntToText(1 + random_.Below(9)));
        Line(u"pt " + Coords(2));
        ++written;
      } else if (pick < 83) {
        Line(u"pt " + Coords(2) + u" 1 " + Angle() + u" " + IntToText(1 + random_.Below(9)));
        ++written;
      } else if (pick < 87) {
        Line(u"msg");
        Line(Coords(4));
        Line(Text(u"cs"));
        ++written;
      } else if (pick < 89) {
        Line(u"BL " + Coords(2) + u" " + std::u16string(kWords[static_cast<size_t>(random_.Below(15))]));
        ++written;
      } else {
        Solid();
        ++written;
      }
    }
  }

 private:
  void Line(std::u16string_view line) {
    if (utf8_) {
      AppendUtf16AsUtf8(bytes_, line);
    } else {
      AppendUtf16AsAnsi(bytes_, line);
    }
    bytes_ += "\r\n";
    if (bytes_.size() > (1u << 20)) Flush();
  }

  void Flush() {
    out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    bytes_.clear();
  }

  static std::u16string Hex(int v) { return std::u16string(1, u"0123456789ABCDEF"[v]); }

  // Coordinates as the host writes them: some round, most with many digits.
  std::u16string Number() {
    const double x = random_.Uniform(-50000.0, 50000.0);
    switch (random_.Below(4)) {
      case 0: return IntToText(static_cast<int32_t>(x));
      case 1: return FloatToText(static_cast<double>(static_cast<int64_t>(x * 1000.0)) / 1000.0);
      default: return FloatToText(x);
    }
  }

  std::u16string Coords(int n) {
    std::u16string s = Number();
    // Appended piece by piece: u" " + Number() makes GCC 12 at -O3 warn of an
    // overlapping copy inside the string's insert (a false -Wrestrict).
    for (int k = 1; k < n; ++k) {
      s += u' ';
      s += Number();
    }
    return s;
  }

  std::u16string Angle() { return FloatToText(random_.Uniform(0.0, 360.0)); }

  std::u16string Text(std::u16string_view code) {
    std::u16string s(code);
    s += u" " + Coords(2) + u" " + FloatToText(random_.Uniform(-1.0, 1.0)) + u" " +
         FloatToText(random_.Uniform(-1.0, 1.0)) + u" \"";
    const int words = 1 + random_.Below(4);
    for (int k = 0; k < words; ++k) {
      if (k > 0) s += u" ";
      s += kWords[static_cast<size_t>(random_.Below(15))];
    }
    return s;
  }

  void AttributeChange() {
    switch (random_.Below(8)) {
      case 0: Line(u"lg" + Hex(random_.Below(16))); Line(u"ly" + Hex(random_.Below(16))); break;
      case 1: Line(u"ly" + Hex(random_.Below(16))); break;
      case 2: Line(u"lc" + IntToText(1 + random_.Below(9))); break;
      case 3: Line(u"lt" + IntToText(1 + random_.Below(9))); break;
      case 4: Line(u"lw" + IntToText(1 + random_.Below(5))); break;
      case 5: Line(u"cn" + IntToText(random_.Below(11)) + (random_.Below(2) ? u"" : u" 2.5 2.5 0 3")); break;
      case 6: Line(u"z" + IntToText(1 + random_.Below(5))); break;
      default: Line(u"hhp" + IntToText(1 + random_.Below(3))); break;
    }
  }

  void Solid() {
    if (random_.Below(3) == 0) Line(u"lc10 " + IntToText(static_cast<int32_t>(random_.Next() & 0xFFFFFF)));
    const std::u16string p1 = Coords(2), p2 = Coords(2), p3 = Coords(2), p4 = Coords(2);
    switch (random_.Below(10)) {
      case 0: Line(u"sl " + p1 + u" " + p2); break;
      case 1: Line(u"sl " + p1 + u" " + p2 + u" " + p3); break;
      case 2: Line(u"sl " + p1 + u" " + p2 + u" " + p3 + u" " + p3); break;  // reduced to three corners
      case 3: Line(u"sl " + p1 + u" " + p1 + u" " + p2); break;              // reduced to two
      case 4: Line(u"sc " + p1 + u" 5 1 0 0 360 1"); break;
      case 5: Line(u"se " + p1 + u" 5 0.5 30 0 180 0"); break;
      case 6: Line(u"so " + p1 + u" 10 1 0 0 360 5"); break;
      case 7: Line(u"sg " + p1 + u" 10 1 0 0 360 5"); break;
      default: Line(u"sl " + p1 + u" " + p2 + u" " + p3 + u" " + p4); break;
    }
  }

  std::ofstream& out_;
  bool utf8_;
  Random random_;
  std::string bytes_;
};

// False when the file cannot be written.
inline bool WriteExchangeFile(const std::string& path, int64_t entities, bool utf8, uint64_t seed = 1) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  {
    Writer writer(out, utf8, seed);
    writer.Header();
    writer.Entities(entities);
  }
  out.close();
  return static_cast<bool>(out);
}

}  // namespace exchangegen
