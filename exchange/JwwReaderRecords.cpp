// The host data file's settings and attribute records: drawing settings, layer
// tables, the host's current attributes and indicated points.
#include <algorithm>

#include "common/NumberText.h"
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

}  // namespace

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
