// Entity commands: one entity each, drawn by the host with its current
// attributes. Degenerate geometry is dropped without a word, and so is a
// command with a number that is not finite (an overflow upstream, a NaN): the
// host cannot read one, and would stop at it.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/Geometry.h"
#include "common/NumberText.h"
#include "common/TextOps.h"
#include "exchange/JwwDegenerate.h"
#include "exchange/JwwGaibu.h"

namespace {

using jww::AreFinite;
using jww::Coincide;
using jww::IsRadius;
using jww::IsZero;

// A command line is composed on the stack and copied into the buffer once.
class LineText {
 public:
  // keyword: a command's keyword with its space, or empty.
  explicit LineText(std::u16string_view keyword) : end_(units_) { Mark(keyword); }
  LineText(const LineText&) = delete;
  LineText& operator=(const LineText&) = delete;

  // A keyword or a separator of at most kMark units.
  LineText& Mark(std::u16string_view mark) {
    end_ = std::copy(mark.begin(), mark.begin() + static_cast<std::ptrdiff_t>(std::min(mark.size(), kMark)), end_);
    return *this;
  }

  template <size_t N>
  LineText& Numbers(const double (&values)[N]) {
    static_assert(N <= kMaxNumbers);
    for (size_t i = 0; i < N; ++i) {
      if (i > 0) *end_++ = u' ';
      end_ = WriteFloatText(end_, values[i]);
    }
    return *this;
  }
  LineText& Code(int32_t code) {
    *end_++ = u' ';
    end_ = WriteIntText(end_, code);
    return *this;
  }
  // One allocation of the exact size, and one copy.
  std::u16string Text() const { return std::u16string(units_, static_cast<size_t>(end_ - units_)); }
  std::u16string Text(std::u16string_view tail) const {
    const auto size = static_cast<size_t>(end_ - units_);
    std::u16string line;
    line.reserve(size + tail.size());
    line.append(units_, size);
    line += tail;
    return line;
  }

 private:
  // Room for three marks, eight numbers with their spaces and a code.
  static constexpr size_t kMaxNumbers = 8;
  static constexpr size_t kMark = 4;
  char16_t units_[3 * kMark + kMaxNumbers * (kNumberTextRoom + 1) + 1 + kNumberTextRoom];
  char16_t* end_;
};

// keyword (ending in its space, or empty) followed by the numbers.
template <size_t N>
std::u16string NumberLine(std::u16string_view keyword, const double (&values)[N]) {
  return LineText(keyword).Numbers(values).Text();
}

template <size_t N>
std::u16string NumberLine(std::u16string_view keyword, const double (&values)[N], int32_t code) {
  return LineText(keyword).Numbers(values).Code(code).Text();
}

// A text record: keyword, the four numbers, a space, an opening quote and the
// text itself. The host takes the rest of the line as the text, so there is no
// closing quote and nothing to escape.
std::u16string TextLine(std::u16string_view keyword, double x1, double y1, double x2, double y2,
                        std::u16string_view text) {
  return LineText(keyword).Mark(u" ").Numbers({x1, y1, x2, y2}).Mark(u" \"").Text(text);
}

std::u16string_view TextKeyword(int32_t no) {
  static constexpr std::u16string_view kKeywords[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                      u"cp", u"ct", u"ck", u"cz", u"c2"};
  return no >= 1 && no <= 9 ? kKeywords[no] : kKeywords[0];
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (!AreFinite(x1, y1, x2, y2)) return;
  if (Coincide(x1, y1, x2, y2)) return;
  // Lines of a chain share their ends: each starts where the last one ended.
  // The drawing runs write little else, so the line goes into the buffer as
  // it is composed. Each point's text may fill a whole block.
  SendAscii(PointText::kBlock * 2 + 1, [&](char* out) {
    out = t_LineEnd.Write(out, x1, y1);
    *out++ = ' ';
    return t_LineEnd.Write(out, x2, y2);
  });
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  // Exactly one more element per segment: a pending polyline stays short.
  ++t_PLineN;
  t_PLine.resize(static_cast<size_t>(t_PLineN));
  t_PLine[static_cast<size_t>(t_PLineN) - 1] = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLine() {
  if (t_PLineN <= 0) return;
  if (t_PLineN == 1) {
    const TJwwPLine& s = t_PLine[0];
    S_Line(s.x1, s.y1, s.x2, s.y2);
    return;
  }
  S_PLineStart();
  for (int32_t i = 0; i < t_PLineN; ++i) {
    const TJwwPLine& s = t_PLine[static_cast<size_t>(i)];
    S_Line(s.x1, s.y1, s.x2, s.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJGdata::S_Ten(double x, double y) {
  if (!AreFinite(x, y)) return;
  SendMem(NumberLine(u"pt ", {x, y}));
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  if (!AreFinite(x, y, bai, ang)) return;
  if (!jww::IsKnownMarkCode(cod)) cod = jww::kFallbackMarkCode;
  if (IsZero(bai)) bai = 1.0;
  SendMem(NumberLine(u"pt ", {x, y, bai, ang}, cod));
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (!AreFinite(x, y, r)) return;
  if (!IsRadius(r)) return;
  SendMem(NumberLine(u"ci ", {x, y, r}));
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (!AreFinite(x, y, r, sa, ea, h, ka)) return;
  if (!IsRadius(r) || IsZero(h)) return;
  SendMem(NumberLine(u"ci ", {x, y, r, sa, ea, h, ka}));
}

void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2, std::u16string_view m) {
  if (!AreFinite(x1, y1, x2, y2)) return;
  // (x2, y2) is the text's direction and length: without it there is nothing to place.
  if (IsZero(x2) && IsZero(y2)) return;
  if (IsBlankText(m)) return;
  SendMem(TextLine(TextKeyword(no), x1, y1, x2, y2, m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    std::u16string_view m) {
  if (!AreFinite(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2)) return;
  if (Coincide(lx1, ly1, lx2, ly2)) return;
  if (IsZero(tx2) && IsZero(ty2)) return;
  std::u16string measured;
  if (IsBlankText(m)) {
    measured = FloatToText(jww::MeasuredLength(lx1, ly1, lx2, ly2));
    m = measured;
  }
  SendMem(u"msg");
  SendMem(NumberLine(u"", {lx1, ly1, lx2, ly2}));
  SendMem(TextLine(u"cs", tx1, ty1, tx2, ty2, m));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (!AreFinite(x1, y1, x2, y2)) return;
  if (Coincide(x1, y1, x2, y2)) return;
  SendMem(NumberLine(u"sl ", {x1, y1, x2, y2}));
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!AreFinite(x1, y1, x2, y2, x3, y3)) return;
  if (Coincide(x1, y1, x2, y2) || Coincide(x2, y2, x3, y3) || Coincide(x3, y3, x1, y1)) return;
  SendMem(NumberLine(u"sl ", {x1, y1, x2, y2, x3, y3}));
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  if (!AreFinite(x1, y1, x2, y2, x3, y3, x4, y4)) return;
  // The first coinciding pair decides. Corners 1-3 or 2-4 coinciding fold the
  // quadrilateral onto a diagonal: no area is left.
  if (Coincide(x1, y1, x2, y2)) {
    S_Solid3(x1, y1, x3, y3, x4, y4);
  } else if (Coincide(x1, y1, x3, y3)) {
    // nothing
  } else if (Coincide(x1, y1, x4, y4)) {
    S_Solid3(x1, y1, x2, y2, x3, y3);
  } else if (Coincide(x2, y2, x3, y3)) {
    S_Solid3(x1, y1, x2, y2, x4, y4);
  } else if (Coincide(x2, y2, x4, y4)) {
    // nothing
  } else if (Coincide(x3, y3, x4, y4)) {
    S_Solid3(x1, y1, x2, y2, x3, y3);
  } else {
    SendMem(NumberLine(u"sl ", {x1, y1, x2, y2, x3, y3, x4, y4}));
  }
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (!AreFinite(x, y, r, h, ka, sa, da)) return;
  if (!IsRadius(r) || IsZero(h) || !jww::IsCircularSolidCode(cod)) return;
  SendMem(NumberLine(u"sc ", {x, y, r, h, ka, sa, da}, cod));
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod) {
  if (!AreFinite(x, y, r, h, ka, sa, da)) return;
  if (!IsRadius(r) || IsZero(h) || !jww::IsCircleEdgeSolidCode(cod)) return;
  SendMem(NumberLine(u"se ", {x, y, r, h, ka, sa, da}, cod));
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (!AreFinite(x, y, r, h, ka, sa, da, ri)) return;
  if (!jww::IsRing(r, ri, h)) return;
  SendMem(NumberLine(u"so ", {x, y, r, h, ka, sa, da, ri}));
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri) {
  if (!AreFinite(x, y, r, h, ka, sa, da, ri)) return;
  if (!jww::IsRing(r, ri, h)) return;
  SendMem(NumberLine(u"sg ", {x, y, r, h, ka, sa, da, ri}));
}
