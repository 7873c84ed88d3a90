// Attribute commands: each sends its line only when the host has to be told,
// that is when its must-send flag is armed or the value differs from the one
// last sent.
#include "common/NumberText.h"
#include "common/TextOps.h"
#include "exchange/JwwGaibu.h"

namespace {

// A prefix followed directly by a number.
std::u16string PrefixedInt(std::u16string_view prefix, int32_t n) {
  std::u16string line(prefix);
  AppendIntText(line, n);
  return line;
}

// Upper-case hexadecimal without leading zeros; a negative number is written
// as its 32-bit two's-complement pattern, which the reader reads back.
std::u16string PrefixedHex(std::u16string_view prefix, int32_t n) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  char16_t digits[8];
  int count = 0;
  auto value = static_cast<uint32_t>(n);
  do {
    digits[count++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  std::u16string line(prefix);
  while (count > 0) line.push_back(digits[--count]);
  return line;
}

constexpr int32_t kMaxWidth = 30000;
constexpr int32_t kMaxPackedColour = 0xFFFFFF;
constexpr int32_t kSolidLineColour = 10;

int32_t ColourComponent(int32_t c) { return c < 0 || c > 255 ? 0 : c; }

// The numbering has no upper bound; numbers near the top of the range wrap as
// 32-bit arithmetic does instead of overflowing.
int32_t WrappingAdd(int32_t n, int32_t k) {
  return static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(k));
}

}  // namespace

int32_t TJGdata::ConvColNo(int32_t n) const {
  if (n <= 0) return CurCol;
  if (n <= 9) return n;
  return WrappingAdd(n, 91);
}

int32_t TJGdata::ConvLtpNo(int32_t n) const {
  if (n <= 0) return CurLtp;
  if (n <= 9) return n;
  if (n <= 18) return n + 1;
  return WrappingAdd(n, 12);
}

int32_t TJGdata::NormalWidth(int32_t wid) const {
  if (wid == -1) wid = CurWid;
  return (wid < 0 || wid > kMaxWidth) ? 0 : wid;
}

std::u16string_view TJGdata::NormalFont(std::u16string_view fnt) const {
  return (fnt.empty() || fnt == u"<>") ? std::u16string_view(CurFont) : fnt;
}

// A style outside 0 to 10 stands for the host's current one; when that is the
// free size, the host's current free size comes with it (host numbers as they are).
void TJGdata::NormalTextStyle(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col, int32_t mode) const {
  if (mode == 1) col = ConvColNo(col);
  if (mjs >= 0 && mjs <= 10) return;
  mjs = CurMjs;
  if (mjs != 0) return;
  mw = CurMjsW;
  mh = CurMjsH;
  md = CurMjsD;
  col = CurMjsC;
}

int32_t TJGdata::NormalMbs(int32_t mbs) { return (mbs < 0 || mbs > 8) ? 0 : mbs; }

int32_t TJGdata::NormalSolidColour(int32_t col) { return (col < 0 || col > kMaxPackedColour) ? 0 : col; }

int32_t TJGdata::NormalSolidRGB(int32_t r, int32_t g, int32_t b) {
  return RGBValue(ColourComponent(r), ColourComponent(g), ColourComponent(b));
}

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(PrefixedHex(u"lg", lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // Layer numbers count within their group: the next layer line must follow.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(PrefixedHex(u"ly", lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvColNo(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(PrefixedInt(u"lc", col));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = ConvLtpNo(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(PrefixedInt(u"lt", ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // The host only takes widths when it announced them in its data file.
  if (!WidF) return;
  wid = NormalWidth(wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(PrefixedInt(u"lw", wid));
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  NormalTextStyle(mjs, mw, mh, md, col, mode);
  const bool freeSizeChanged = mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged) return;
  if (mjs != 0) {
    SendMem(PrefixedInt(u"cn", mjs));
  } else {
    std::u16string line = u"cn0 ";
    AppendFloatText(line, mw);
    line.push_back(u' ');
    AppendFloatText(line, mh);
    line.push_back(u' ');
    AppendFloatText(line, md);
    line.push_back(u' ');
    AppendFloatText(line, static_cast<double>(col));
    SendMem(std::move(line));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = NormalMbs(mbs);
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(PrefixedInt(u"cc", mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(std::u16string_view fnt) {
  fnt = NormalFont(fnt);
  if (!w_FlgFont && fnt == w_Font) return;
  std::u16string line = u"cn\"$";
  line += fnt;
  SendMem(std::move(line));
  w_Font = fnt;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvColNo(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(PrefixedInt(u"pn", col));
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  col = NormalSolidColour(col);
  // A solid colour rides on line colour 10: it must be re-sent whenever the
  // host's line colour may have moved away from 10.
  const bool lineColourIsSolid = !w_FlgCol && w_Col == kSolidLineColour;
  if (lineColourIsSolid && !w_FlgSCol && col == w_SlCol) return;
  SendMem(PrefixedInt(u"lc10 ", col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = kSolidLineColour;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(NormalSolidRGB(r, g, b));
}

void TJGdata::S_Attr(int32_t att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) SendMem(u"z1");
  if (at2) SendMem(u"z2");
  if (at3) SendMem(u"z3");
  // "z5" supersedes "z4".
  if (at4 && !at5) SendMem(u"z4");
  if (at5) SendMem(u"z5");
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
