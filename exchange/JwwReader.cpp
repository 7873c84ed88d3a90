// Reading the host data file: drawing settings, layer tables, the host's
// current attributes, indicated points and every entity record.
//
// Each line is split into fields and handed down an ordered list of record
// tests; the first test whose code and field count both match takes the line.
// The order matters: a code that has too few fields for its own record goes on
// down the list, and any line of exactly four fields that nothing else took is
// a plain line. Plain indicated points in a file of bytes are read before
// any splitting (ReadPlainIndicatedPoint).
#include <algorithm>
#include <bit>
#include <cstring>
#include <cmath>
#include <functional>
#include <new>

#include "common/AsciiNumber.h"
#include "common/NumberText.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

namespace {

std::u16string_view From(std::u16string_view s, size_t i) { return i < s.size() ? s.substr(i) : std::u16string_view(); }

// The value of an "lg"/"ly" record: the third character of the code read as
// one hexadecimal digit; anything else selects 0.
int32_t LayerDigit(std::u16string_view code) {
  const char16_t text[2] = {u'$', code.size() > 2 ? code[2] : u'\0'};
  const int32_t v = TextToInt(std::u16string_view(text, code.size() > 2 ? 2 : 1));
  return v >= 0 && v <= 15 ? v : 0;
}

// "lgn"/"lyn": the rest of the code, then every further field after one space,
// which rejoins a name that the splitting took apart at its spaces.
std::u16string LayerName(const TJwwLineFields& f) {
  std::u16string name(From(f[0], 3));
  for (int32_t k = 1; k < f.Count(); ++k) {
    name.push_back(u' ');
    name.append(f[k]);
  }
  return name;
}

struct IndicatedPoint {
  int32_t number;
  int32_t sta;
};

// "hp" followed by the point's number and an optional tag naming what it was
// indicated on. Tags later in the list win when several occur.
IndicatedPoint IndicatedPointCode(std::u16string_view code) {
  static constexpr std::u16string_view kTags[] = {u"-", u"ln", u"ci", u"ch"};
  std::u16string_view number = From(code, 2);
  // Most codes are "hp" and a number: no character that begins a tag.
  if (number.find_first_of(u"-lc") == std::u16string_view::npos) return {TextToInt(number), 0};
  int32_t sta = 0;
  for (int32_t kind = 1; kind <= 4; ++kind) {
    const size_t at = code.find(kTags[kind - 1]);
    if (at == std::u16string_view::npos || at < 2) continue;
    number = code.substr(2, at - 2);
    sta = kind;
  }
  return {TextToInt(number), sta};
}

// "hhp" followed by the indicated point number of the next entity, possibly
// with a tag, which is cut off ("ch" before "ci" before "ln").
int32_t NextPointNumber(std::u16string_view code) {
  static constexpr std::u16string_view kTags[] = {u"ln", u"ci", u"ch"};
  std::u16string_view number = From(code, 3);
  for (const auto tag : kTags) {
    const size_t at = code.find(tag);
    if (at != std::u16string_view::npos && at >= 3) number = code.substr(3, at - 3);
  }
  return TextToInt(number);
}

// The kind number of a text code, or -1 for any other code.
int32_t TextKind(std::u16string_view code) {
  static constexpr std::u16string_view kCodes[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                   u"cp", u"ct", u"ck", u"cz", u"c2"};
  for (int32_t no = 0; no < 10; ++no) {
    if (code == kCodes[no]) return no;
  }
  return -1;
}

struct Point {
  double x, y;
};

bool SamePoint(Point a, Point b) { return std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12; }

Point PointField(const TJwwLineFields& f, int32_t k) { return {f.Float(k), f.Float(k + 1)}; }

void StoreSolid2(TJGdata& jg, int32_t color, Point p1, Point p2) {
  auto& s = StoreNewEntity(jg, kKindSolid2, jg.EntSld2, jg.EntSld2N);
  s.Color = color;
  s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y;
}

void StoreSolid3(TJGdata& jg, int32_t color, Point p1, Point p2, Point p3) {
  auto& s = StoreNewEntity(jg, kKindSolid3, jg.EntSld3, jg.EntSld3N);
  s.Color = color;
  s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y, s.x3 = p3.x, s.y3 = p3.y;
}

void StoreSolid4(TJGdata& jg, int32_t color, Point p1, Point p2, Point p3, Point p4) {
  auto& s = StoreNewEntity(jg, kKindSolid4, jg.EntSld4, jg.EntSld4N);
  s.Color = color;
  s.x1 = p1.x, s.y1 = p1.y, s.x2 = p2.x, s.y2 = p2.y, s.x3 = p3.x, s.y3 = p3.y, s.x4 = p4.x, s.y4 = p4.y;
}

// A three-corner solid with two coinciding corners is stored as a two-point one.
void StoreReducedSolid(TJGdata& jg, int32_t color, Point p1, Point p2, Point p3) {
  if (SamePoint(p1, p2)) {
    StoreSolid2(jg, color, p1, p3);
  } else if (SamePoint(p2, p3)) {
    StoreSolid2(jg, color, p1, p2);
  } else {
    StoreSolid3(jg, color, p1, p2, p3);
  }
}

// A four-corner solid is stored with as few corners as its distinct ones.
void StoreReducedSolid(TJGdata& jg, int32_t color, Point p1, Point p2, Point p3, Point p4) {
  if (SamePoint(p1, p2) && SamePoint(p1, p3)) {
    StoreSolid2(jg, color, p1, p4);
  } else if (SamePoint(p2, p3) && SamePoint(p2, p4)) {
    StoreSolid2(jg, color, p1, p2);
  } else if (SamePoint(p1, p2) && SamePoint(p3, p4)) {
    StoreSolid2(jg, color, p1, p3);
  } else if (SamePoint(p4, p1) || SamePoint(p4, p2) || SamePoint(p4, p3)) {
    StoreSolid3(jg, color, p1, p2, p3);
  } else if (SamePoint(p3, p1) || SamePoint(p3, p2)) {
    StoreSolid3(jg, color, p1, p2, p4);
  } else if (SamePoint(p2, p1)) {
    StoreSolid3(jg, color, p1, p3, p4);
  } else {
    StoreSolid4(jg, color, p1, p2, p3, p4);
  }
}

// The fields that circular and ring solids share.
template <class T>
void FillCircularSolid(T& s, const TJwwLineFields& f, int32_t color) {
  s.Color = color;
  s.cx = f.Float(1), s.cy = f.Float(2), s.cr = f.Float(3);
  s.he = f.Float(4), s.ka = f.Float(5), s.sa = f.Float(6), s.da = f.Float(7);
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  TFileReader file(fn);  // opens plain files only
  if (!file.IsOpen()) return false;
  // Read into a copy of this model, which replaces it only once the whole file
  // was read: a read error or a file too large to hold leaves this model as it
  // was, as for a file that cannot be opened.
  try {
    TJGdata fresh;
    fresh = *this;
    if (!fresh.ReadTempFile(file)) return false;
    *this = std::move(fresh);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Out of line: the new model it is built from takes a drawing run's stack
// pages only when a read fails.
[[gnu::noinline]] void TJGdata::StartAnew() { *this = TJGdata(); }

TJGdata::TJGdata(const std::u16string& fn) : TJGdata() {
  TFileReader file(fn);
  if (!file.IsOpen()) return;
  try {
    if (ReadTempFile(file)) return;
  } catch (const std::bad_alloc&) {
  }
  StartAnew();
}

bool TJGdata::ReadTempFile(TFileReader& file) {
  return ReadTemp([&file](char* to, size_t size) { return file.Read(to, size); }, file.Size());
}

bool TJGdata::ReadTempBytes(std::string_view bytes) {
  const size_t size = bytes.size();
  return ReadTemp(MemoryPieceReader(bytes), size);
}

bool TJGdata::ReadTemp(const std::function<int64_t(char*, size_t)>& read, uint64_t size) {
  // A piece at a time: the file is never held whole, only its unfinished line.
  // A small file is read in one piece of its own size.
  constexpr size_t kLargestPiece = 1 << 20;
  const size_t kPiece = size < kLargestPiece ? std::max<size_t>(static_cast<size_t>(size) + 1, 4096) : kLargestPiece;
  TTextLineSplitter splitter;
  std::u16string wide;  // a line of a UTF-16 file
  const auto onLine = [&](std::string_view line) {
    const TextEncoding encoding = splitter.Encoding();
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
      wide.clear();
      AppendDecodedLine(wide, line, encoding);
      r_Fields.Split(wide);
    } else {
      if (ReadPlainIndicatedPoint(line)) return true;
      r_Fields.SplitBytes(line, encoding, true);
    }
    ReadTempFields();
    return true;
  };
  r_StoreBudget = kStoreBytesPerFileByte * size + kStoreBytesAlways;
  r_TextBytes = 0;
  struct BudgetEnds {  // lines read one by one afterwards have no budget
    uint64_t& budget;
    ~BudgetEnds() { budget = UINT64_MAX; }
  } budgetEnds{r_StoreBudget};
  uint64_t consumed = 0;
  try {
    for (;;) {
      const int64_t n = read(splitter.PieceSpace(kPiece), kPiece);
      if (n < 0) return false;
      if (n == 0) {
        splitter.Finish(onLine);
        break;
      }
      const bool more = splitter.Commit(static_cast<size_t>(n), onLine);
      if (consumed == 0) ReserveFromEstimate(static_cast<double>(size) / static_cast<double>(n));
      consumed += static_cast<uint64_t>(n);
      if (StoreBytes() > r_StoreBudget) return false;
      if (!more) break;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (StoreBytes() > r_StoreBudget) return false;
  MojiCode = splitter.Encoding() == TextEncoding::Utf8;
  r_Fields.Release();  // the field buffer is as long as the longest line; not needed any more
  return true;
}

namespace {

// Reserves room for a list's expected length, so that it does not move while it
// grows; only the part that is filled ever takes memory pages. A reservation
// that cannot be had is simply not made.
template <class T>
void ReserveExpected(std::vector<T>& list, int32_t count, double scale) {
  const double expected = static_cast<double>(count) * scale * 1.05 + 1000.0;
  if (count == 0 || expected <= static_cast<double>(list.capacity()) || expected > 1e9) return;
  try {
    list.reserve(static_cast<size_t>(expected));
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

// After the first piece of a large file: every list reserved for what the rest
// of the file, read at the same density, would give it.
void TJGdata::ReserveFromEstimate(double scale) {
  if (scale < 2.0) return;
  ReserveExpected(EntNo, EntN, scale);
  ReserveExpected(EntLine, EntLineN, scale);
  ReserveExpected(EntCirc, EntCircN, scale);
  ReserveExpected(EntArc, EntArcN, scale);
  ReserveExpected(EntText, EntTextN, scale);
  ReserveExpected(EntPnt, EntPntN, scale);
  ReserveExpected(EntMark, EntMarkN, scale);
  ReserveExpected(EntDim, EntDimN, scale);
  ReserveExpected(EntBlk, EntBlkN, scale);
  ReserveExpected(EntSld2, EntSld2N, scale);
  ReserveExpected(EntSld3, EntSld3N, scale);
  ReserveExpected(EntSld4, EntSld4N, scale);
  ReserveExpected(EntSldC, EntSldCN, scale);
  ReserveExpected(EntSldE, EntSldEN, scale);
  ReserveExpected(EntSldO, EntSldON, scale);
  ReserveExpected(EntSldG, EntSldGN, scale);
}

namespace {

// The heap bytes of a text: none while it fits the string object itself.
uint64_t HeapBytes(const std::u16string& text) {
  return text.capacity() > std::u16string().capacity() ? 2 * (text.capacity() + 1) : 0;
}

template <class T>
uint64_t ListBytes(const std::vector<T>& list) {
  return list.size() * sizeof(T);
}

}  // namespace

uint64_t TJGdata::StoreBytes() const {
  return ListBytes(EntNo) + ListBytes(EntLine) + ListBytes(EntCirc) + ListBytes(EntArc) + ListBytes(EntText) +
         ListBytes(EntPnt) + ListBytes(EntMark) + ListBytes(EntDim) + ListBytes(EntBlk) + ListBytes(EntSld2) +
         ListBytes(EntSld3) + ListBytes(EntSld4) + ListBytes(EntSldC) + ListBytes(EntSldE) + ListBytes(EntSldO) +
         ListBytes(EntSldG) + r_TextBytes;
}

// Texts are the one part of the store that a short line can make large (every
// text copies the running font name): they are counted as they are stored, and
// a file whose store outgrows its budget is given up at once.
void TJGdata::ChargeText(const std::u16string& text) {
  r_TextBytes += HeapBytes(text);
  if (StoreBytes() > r_StoreBudget) throw std::bad_alloc();
}

// Indicated points are the bulk of a drawing run's input, nearly all in one
// form: "hp" and the number's digits, then x and y as plain decimals, each
// after one space. Such a line is read here from its bytes, before the general
// path would split and widen it. No part of it holds a separator, quote or
// equals sign, so that path would see the same three fields: a code without a
// tag, whose digits it reads as ReadPlainInt does, and numbers that it reads
// as ReadPlainDecimal does. Any other line answers false and goes that way.
bool TJGdata::ReadPlainIndicatedPoint(std::string_view line) {
  if (line.size() < 3 || !line.starts_with("hp") || line[2] < '0' || line[2] > '9') return false;
  const size_t first = line.find(' ');
  const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  int32_t number;
  double x, y;
  if (second == std::string_view::npos || !ReadPlainInt(line.substr(2, first - 2), number) ||
      !ReadPlainDecimal(line.substr(first + 1, second - first - 1), x) ||
      !ReadPlainDecimal(line.substr(second + 1), y)) {
    return false;
  }
  StoreIndicatedPoint(number, x, y, 0);
  return true;
}

// Points outside 1 to 99 are dropped.
void TJGdata::StoreIndicatedPoint(int32_t number, double x, double y, int32_t sta) {
  if (number >= 1 && number <= 99 && static_cast<size_t>(number) < IPoints.size()) {
    IPoints[static_cast<size_t>(number)] = {true, x, y, sta};
    ++IPointN;
  }
}

void TJGdata::ReadTempLine(std::u16string_view line) {
  r_Fields.Split(line);
  ReadTempFields();
}

void TJGdata::ReadTempFields() {
  const std::u16string_view code = r_Fields[0];
  if (r_Fields.Count() == 1 && code.empty()) return;  // empty, or spaces only
  // Each group of records is asked only when field 0 can begin one of its
  // codes: a plain line's first number goes straight to the last rule. Apart
  // from "file=", which may stand anywhere in field 0, no two groups share a
  // first character in a way that changes the order of the tests.
  const char16_t first = code[0];
  if ((first == u'h' || first == u'b' || r_Fields.CodeHasEquals()) && ReadSettingRecord(code)) return;
  const char16_t second = code.size() > 1 ? code[1] : u'\0';
  switch (first) {
    case u'c': case u'p':
      // Of these only "cn", "cc", "pn" and "pl" begin attributes; circles,
      // texts and points go straight on to the entities.
      if ((second == u'n' || second == (first == u'c' ? u'c' : u'l')) && ReadAttributeRecord(code)) return;
      break;
    case u'l': case u'z': case u'm': case u'#': case u'h':
      if (ReadAttributeRecord(code)) return;
      break;
    default:
      break;
  }
  switch (first) {
    case u'c': case u'p': case u'B': case u's':
      ReadEntityRecord(code);
      break;
    default:
      if (r_Fields.Count() == 4) ReadLine();  // the only entity rule without a code
      break;
  }
}

// Drawing settings: file name, scales, sheet size, text styles, colours, area.
bool TJGdata::ReadSettingRecord(std::u16string_view code) {
  const TJwwLineFields& f = r_Fields;
  const int32_t n = f.Count();
  if (f.CodeHasEquals() && code.find(u"file=") != std::u16string_view::npos) {
    r_Fields.TakeField(0, 5, ZumenFile);  // the equals sign kept the whole path in the code
    return true;
  }
  if (code.starts_with(u"hp")) return false;  // indicated points, the bulk of a small file: no code below
  if (code == u"hk" && n >= 2) {
    Jikukaku = f.Float(1);
    return true;
  }
  if (code == u"hs" && n >= 17) {
    for (int32_t j = 0; j < 16; ++j) LGrpScale[static_cast<size_t>(j)] = f.Float(j + 1);
    return true;
  }
  if (code == u"hzs" && n >= 3) {
    ZumenXsize = f.Float(1);
    ZumenYsize = f.Float(2);
    return true;
  }
  if (n >= 11 && (code == u"hcw" || code == u"hch" || code == u"hcd" || code == u"hcc")) {
    for (int32_t j = 1; j <= 10; ++j) {
      TJwwTextStyle& style = Mojisyu[static_cast<size_t>(j)];
      switch (code[2]) {
        case u'w': style.W = f.Float(j); break;
        case u'h': style.H = f.Float(j); break;
        case u'd': style.D = f.Float(j); break;
        default: style.C = f.Int(j); break;
      }
    }
    return true;
  }
  if (code == u"bz") {
    Zusun = true;
    return true;
  }
  if (code == u"hn" && n >= 5) {
    AreaX1 = f.Float(1);
    AreaY1 = f.Float(2);
    AreaX2 = f.Float(3);
    AreaY2 = f.Float(4);
    return true;
  }
  if (code == u"hrgb" && n >= 9) {
    // Values beyond the block's size are dropped.
    const int32_t last = std::min(n - 1, static_cast<int32_t>(RGB.size()));
    for (int32_t k = 1; k <= last; ++k) RGB[static_cast<size_t>(k - 1)] = f.Int(k);
    return true;
  }
  return false;
}

// Layer names, the running attributes (whose first occurrence also gives the
// host's current one), group markers and indicated points.
bool TJGdata::ReadAttributeRecord(std::u16string_view code) {
  const TJwwLineFields& f = r_Fields;
  const int32_t n = f.Count();
  // Layer names and states are indexed by the running layer group and layer;
  // those only ever hold 0 to 15 while reading, checked here all the same.
  const auto validLayer = [](int32_t v) { return v >= 0 && v <= 15; };

  // Indicated points first: no other record here begins with "h".
  if (code.starts_with(u'h')) {
    if (code.starts_with(u"hp") && n >= 3) {
      const IndicatedPoint point = IndicatedPointCode(code);
      StoreIndicatedPoint(point.number, f.Float(1), f.Float(2), point.sta);
      return true;
    }
    if (code.starts_with(u"hhp")) {
      w_IPNo = NextPointNumber(code);
      return true;
    }
    return false;
  }

  if (code.starts_with(u"lgn")) {
    if (validLayer(w_LGrp)) LGrpName[static_cast<size_t>(w_LGrp)] = LayerName(f);
    return true;
  }
  if (code.starts_with(u"lyn")) {
    if (validLayer(w_LGrp) && validLayer(w_Lay)) LayName[static_cast<size_t>(w_LGrp * 16 + w_Lay)] = LayerName(f);
    return true;
  }
  if (code.starts_with(u"lg")) {
    const int32_t v = LayerDigit(code);
    w_LGrp = v;
    if (w_FlgLGrp) CurLGrp = v, w_FlgLGrp = false;
    if (n >= 2) LGrpStat[static_cast<size_t>(v)] = f.Int(1);
    w_CrvFl = false;
    return true;
  }
  if (code.starts_with(u"ly")) {
    const int32_t v = LayerDigit(code);
    w_Lay = v;
    if (w_FlgLay) CurLay = v, w_FlgLay = false;
    if (n >= 2 && validLayer(w_LGrp)) LayStat[static_cast<size_t>(w_LGrp * 16 + v)] = f.Int(1);
    w_CrvFl = false;
    return true;
  }
  if (code.starts_with(u"lc")) {
    const int32_t v = TextToInt(From(code, 2));
    w_Col = v;
    if (w_FlgCol) CurCol = v, w_FlgCol = false;
    if (v == 10 && n >= 2) w_SlCol = f.Int(1);  // colour 10 brings the solid colour value
    w_CrvFl = false;
    return true;
  }
  if (code.starts_with(u"lt")) {
    const int32_t v = TextToInt(From(code, 2));
    w_Ltp = v;
    if (w_FlgLtp) CurLtp = v, w_FlgLtp = false;
    w_CrvFl = false;
    return true;
  }
  if (code.starts_with(u"lw")) {
    const int32_t v = TextToInt(From(code, 2));
    w_Wid = v;
    if (w_FlgWid) CurWid = v, w_FlgWid = false;
    WidF = true;
    w_CrvFl = false;
    return true;
  }
  if (code.starts_with(u"cn$")) {
    r_Fields.TakeField(0, 3, w_Font);
    if (CurFont.empty()) CurFont = w_Font;
    w_CrvFl = false;
    return true;
  }
  if (code.starts_with(u"cn")) {
    const int32_t v = TextToInt(From(code, 2));
    const bool freeSize = v == 0 && n >= 5;
    w_Mjs = v;
    if (freeSize) {
      w_MjsW = f.Float(1);
      w_MjsH = f.Float(2);
      w_MjsD = f.Float(3);
      w_MjsC = f.Int(4);
    }
    if (w_FlgMjs) {
      CurMjs = v;
      if (freeSize) CurMjsW = w_MjsW, CurMjsH = w_MjsH, CurMjsD = w_MjsD, CurMjsC = w_MjsC;
      w_FlgMjs = false;
    }
    w_CrvFl = false;
    return true;
  }
  if (code.starts_with(u"cc")) {
    const int32_t v = TextToInt(code.substr(2, 1));
    w_Mbs = v >= 0 && v <= 8 ? v : 0;
    w_CrvFl = false;
    return true;
  }
  if (code.size() == 2 && code[0] == u'z' && code[1] >= u'1' && code[1] <= u'5') {
    w_Attr |= 1 << (code[1] - u'1');  // applies to the next entity only
    return true;
  }
  if (code.starts_with(u"pn")) {
    w_PtCol = TextToInt(From(code, 2));
    w_CrvFl = false;
    return true;
  }
  if (code == u"pl") {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
    return true;
  }
  if (code == u"msg") {
    w_DimFl = true;
    w_CrvFl = false;
    return true;
  }
  if (code == u"#") {
    w_CrvFl = false;
    w_DimFl = false;
    return true;
  }
  return false;
}

// Entity records. Each stored entity consumes the one-shot attribute bits and
// point number; every entity but a line also ends a polyline or dimension.
bool TJGdata::ReadEntityRecord(std::u16string_view code) {
  const TJwwLineFields& f = r_Fields;
  const int32_t n = f.Count();

  if (code == u"ci" && n == 4) {
    auto& c = StoreNewEntity(*this, kKindCircle, EntCirc, EntCircN);
    c.cx = f.Float(1), c.cy = f.Float(2), c.cr = f.Float(3);
    EndEntity(true);
    return true;
  }
  if (code == u"ci" && n >= 8) {
    auto& a = StoreNewEntity(*this, kKindArc, EntArc, EntArcN);
    a.cx = f.Float(1), a.cy = f.Float(2), a.cr = f.Float(3);
    a.sa = f.Float(4), a.ea = f.Float(5), a.he = f.Float(6), a.ka = f.Float(7);
    EndEntity(true);
    return true;
  }
  if (const int32_t no = n >= 6 ? TextKind(code) : -1; no >= 0) {
    // The text's own fields; its attributes are already the running ones.
    const auto fillText = [&](TJwwEntText& text, int32_t kind) {
      FillText(text, kind, f.Float(1), f.Float(2), f.Float(3), f.Float(4), {});
      r_Fields.TakeField(5, 0, text.st);
      ChargeText(text.fo);
      ChargeText(text.st);
    };
    if (w_DimFl && no == 2) {
      // "msg", a line, then this text: one dimension.
      auto& d = StoreNewEntity(*this, kKindDim, EntDim, EntDimN);
      d.lin = EntSunLine;
      d.lin.CrvNo = 0;
      SetEntAttr(d.txt.att);
      fillText(d.txt, 2);
    } else {
      fillText(StoreNewEntity(*this, kKindText, EntText, EntTextN), no);
    }
    EndEntity(true);
    return true;
  }
  if (code == u"pt" && n == 3) {
    auto& p = StoreNewEntity(*this, kKindPoint, EntPnt, EntPntN);
    p.att.Col = w_PtCol;
    p.px = f.Float(1), p.py = f.Float(2);
    EndEntity(true);
    return true;
  }
  if (code == u"pt" && n >= 6) {
    auto& m = StoreNewEntity(*this, kKindMark, EntMark, EntMarkN);
    m.att.Col = w_PtCol;
    m.px = f.Float(1), m.py = f.Float(2);
    m.bai = f.Float(3), m.ang = f.Float(4), m.cod = f.Int(5);
    EndEntity(true);
    return true;
  }
  if (code == u"BL" && n >= 4) {
    auto& b = StoreNewEntity(*this, kKindBlock, EntBlk, EntBlkN);
    b.px = f.Float(1), b.py = f.Float(2);
    r_Fields.TakeField(3, 0, b.nam);
    ChargeText(b.nam);
    EndEntity(true);
    return true;
  }
  if (code == u"sl" && (n == 5 || n == 7 || n >= 9)) {
    const Point p1 = PointField(f, 1), p2 = PointField(f, 3);
    if (n == 5) {
      StoreSolid2(*this, w_SlCol, p1, p2);
    } else if (n == 7) {
      StoreReducedSolid(*this, w_SlCol, p1, p2, PointField(f, 5));
    } else {
      StoreReducedSolid(*this, w_SlCol, p1, p2, PointField(f, 5), PointField(f, 7));
    }
    EndEntity(true);
    return true;
  }
  if (n >= 9 && (code == u"sc" || code == u"se")) {
    auto& s = code == u"sc" ? StoreNewEntity(*this, kKindSolidC, EntSldC, EntSldCN)
                            : StoreNewEntity(*this, kKindSolidE, EntSldE, EntSldEN);
    FillCircularSolid(s, f, w_SlCol);
    s.fl = f.Int(8);
    EndEntity(true);
    return true;
  }
  if (n >= 9 && (code == u"so" || code == u"sg")) {
    auto& s = code == u"so" ? StoreNewEntity(*this, kKindSolidO, EntSldO, EntSldON)
                            : StoreNewEntity(*this, kKindSolidG, EntSldG, EntSldGN);
    FillCircularSolid(s, f, w_SlCol);
    s.ri = f.Float(8);
    EndEntity(true);
    return true;
  }
  if (n == 4) {
    ReadLine();
    return true;
  }
  return false;
}

// Four fields that no other record took: a plain line, or after "msg" the
// dimension line that waits for its text.
void TJGdata::ReadLine() {
  TJwwEntLine* line = &EntSunLine;  // a second dimension line replaces the first
  if (w_DimFl) {
    SetEntAttr(EntSunLine.att);
    EntSunLine.CrvNo = 0;
  } else {
    line = &StoreNewEntity(*this, kKindLine, EntLine, EntLineN);
    line->CrvNo = w_CrvFl ? w_CrvNo : 0;  // lines keep a polyline open
  }
  const TJwwLineFields& f = r_Fields;
  line->x1 = f.Float(0), line->y1 = f.Float(1), line->x2 = f.Float(2), line->y2 = f.Float(3);
  EndEntity(false);
}

void TJGdata::EndEntity(bool endsGroup) {
  w_Attr = 0;
  w_IPNo = 0;
  if (endsGroup) {
    w_CrvFl = false;
    w_DimFl = false;
  }
}
