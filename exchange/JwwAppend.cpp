// Appending entities to the store: the running attributes that appended
// entities take (A_LGrp ... A_Attr) and one appender per kind, each in two
// overloads (running attributes, or an explicit attribute record).
//
// Every appender accepts exactly the geometry its entity command would write,
// so nothing enters the store that re-emission would silently drop. The tests
// are written as the commands' acceptance tests (negated), which also keeps a
// NaN out of the store wherever the command would drop it.
#include <cmath>

#include "common/Geometry.h"
#include "common/NumberText.h"
#include "common/TextOps.h"
#include "exchange/JwwDegenerate.h"
#include "exchange/JwwGaibu.h"

namespace {

using jww::Coincide;
using jww::IsDirection;
using jww::IsRadius;
using jww::IsRing;
using jww::IsZero;

// The second overloads: append through the first one, then give the new record
// the explicit attributes. `at` arrives by value, so it stays valid even when the
// caller passed the att of an element of the list that grows.
template <class T, class Append>
bool AppendWithAttr(std::vector<T>& list, const int32_t& count, const TJwwEntAttr& at, Append append) {
  // count refers to the store's own counter, so the growth made by append shows up here. A refused
  // geometry leaves it unchanged, and then no older record may be touched.
  const int32_t before = count;
  append();
  if (count == before) return false;
  list[static_cast<size_t>(count) - 1].att = at;
  return true;
}

}  // namespace

// --- running attributes

void TJGdata::A_LGrp(int32_t lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int32_t lay) { w_Lay = lay; }

// With mode 1 the number goes through ConvColNo first; any other mode stores it as given. aCol is
// looked up from the converted number, so it matches w_Col.
void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvColNo(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = ConvLtpNo(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) { w_Wid = NormalWidth(wid); }

// The text colour has its own field, w_MjsC, and w_Col stays as it is. The fields and aCol are set
// only after NormalTextStyle has run, from the values it leaves in the parameters.
void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  NormalTextStyle(mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int32_t mbs) { w_Mbs = NormalMbs(mbs); }

void TJGdata::A_Font(std::u16string_view fnt) { w_Font = NormalFont(fnt); }

// Points and marks take this colour instead of w_Col, so A_Col does not change them.
void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = ConvColNo(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

// Unlike the other colour setters, this one puts the same value in w_SlCol and aSCol, without
// GetColorDisp.
void TJGdata::A_SCol(int32_t col) {
  col = NormalSolidColour(col);
  w_SlCol = col;
  aSCol = col;
}

// Writes the same two fields as A_SCol, so the later of the two calls decides the colour of the
// solids that follow.
void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  const int32_t value = NormalSolidRGB(r, g, b);
  w_SlCol = value;
  aSCol = value;
}

void TJGdata::A_Attr(int32_t att) {
  // "z4" and "z5" exclude each other; with both bits the fifth wins.
  const int32_t z4 = ((att & 8) != 0 && (att & 16) == 0) ? 8 : 0;
  // Keeps the five lowest bits and drops the rest. For example, 31 becomes 1 + 2 + 4 + 0 + 16 =
  // 23, and 8 alone stays 8.
  w_Attr = (att & 1) + (att & 2) + (att & 4) + z4 + (att & 16);
}

// --- appenders with the running attributes

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // The test comes before StoreNewEntity, so a refused line leaves list and count alone. The
  // overloads with an attribute record rely on this to see that nothing was added.
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  auto& e = StoreNewEntity(*this, kKindLine, EntLine, EntLineN);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  auto& e = StoreNewEntity(*this, kKindPoint, EntPnt, EntPntN);
  // Set after the record is made, so that the point colour has the last word over the running
  // colour.
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  // Unlike a bad radius, an unknown code or a zero abai does not cost the entity: both are
  // replaced and the mark is still stored.
  if (!jww::IsKnownMarkCode(acod)) acod = jww::kFallbackMarkCode;
  if (IsZero(abai)) abai = 1.0;
  auto& e = StoreNewEntity(*this, kKindMark, EntMark, EntMarkN);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (!IsRadius(ar)) return;
  auto& e = StoreNewEntity(*this, kKindCircle, EntCirc, EntCircN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka) {
  if (!IsRadius(ar)) return;
  // A zero ah is replaced here, whereas the circular solids below refuse it.
  if (IsZero(ah)) ah = 1.0;
  auto& e = StoreNewEntity(*this, kKindArc, EntArc, EntArcN);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, std::u16string_view am) {
  // ax2 and ay2 are tested as a direction, not compared with ax1 and ay1, so they are no second
  // end point. A blank text stores nothing.
  if (!IsDirection(ax2, ay2) || IsBlankText(am)) return;
  // Numbers outside 0 to 9 fall back to 0 rather than losing the text: 12 and -1 are both stored
  // as 0.
  if (ano < 0 || ano > 9) ano = 0;
  auto& e = StoreNewEntity(*this, kKindText, EntText, EntTextN);
  FillText(e, ano, ax1, ay1, ax2, ay2, am);
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
                    std::u16string_view m) {
  if (Coincide(lx1, ly1, lx2, ly2) || !IsDirection(tx2, ty2)) return;
  // Copied before the store grows, and replaced below by the measured length when the given text
  // is blank. So a dimension, unlike a plain text, is never refused for a blank text.
  std::u16string text(m);
  if (IsBlankText(m)) {
    text = FloatToText(jww::MeasuredLength(lx1, ly1, lx2, ly2));
  }
  auto& e = StoreNewEntity(*this, kKindDim, EntDim, EntDimN);
  // The line and the text inside a dimension carry attribute records of their own, apart from the
  // one of the dimension, so each is filled separately.
  SetEntAttr(e.lin.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  SetEntAttr(e.txt.att);
  FillText(e.txt, 2, tx1, ty1, tx2, ty2, text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) return;
  auto& e = StoreNewEntity(*this, kKindSolid2, EntSld2, EntSld2N);
  // The colour of a solid lives in Color, outside att. The overload with an attribute record
  // replaces att only, so a solid added that way still takes its Color from w_SlCol.
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  // One coinciding pair of corners is enough to refuse the triangle. Three distinct corners on one
  // line are not tested for here.
  if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax2, ay2, ax3, ay3) || Coincide(ax3, ay3, ax1, ay1)) return;
  auto& e = StoreNewEntity(*this, kKindSolid3, EntSld3, EntSld3N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                       double ay4) {
  // The same order of tests as S_Solid4, so appending and re-emitting a
  // quadrilateral writes what emitting it directly would.
  if (Coincide(ax1, ay1, ax2, ay2)) return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
  // Corners 1 and 3 are opposite each other; when they meet, no triangle is left and nothing is
  // stored. The same goes for corners 2 and 4 below.
  if (Coincide(ax3, ay3, ax1, ay1)) return;
  // When two neighbouring corners meet, one of them is left out and the other three go to
  // A_Solid3, which tests them again. So two coinciding pairs, such as 1 with 2 and 3 with 4,
  // store nothing.
  if (Coincide(ax4, ay4, ax1, ay1)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  if (Coincide(ax3, ay3, ax2, ay2)) return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
  if (Coincide(ax4, ay4, ax2, ay2)) return;
  // For example, (0,0), (4,0), (4,3), (4,3) passes all tests above and becomes the triangle (0,0),
  // (4,0), (4,3).
  if (Coincide(ax4, ay4, ax3, ay3)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  auto& e = StoreNewEntity(*this, kKindSolid4, EntSld4, EntSld4N);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
  e.x4 = ax4;
  e.y4 = ay4;
}

namespace {

// A template because the four circular solids are separate record types with these fields in
// common. The last field, fl or ri, is left to the caller. Note that ada comes after asa here as
// in the appenders.
template <class T>
void FillCircularSolid(T& e, int32_t color, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  // A code that is not accepted refuses the solid; there is no fallback as in A_Mark.
  if (!IsRadius(ar) || IsZero(ah) || !jww::IsCircularSolidCode(acod)) return;
  auto& e = StoreNewEntity(*this, kKindSolidC, EntSldC, EntSldCN);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       int32_t acod) {
  if (!IsRadius(ar) || IsZero(ah) || !jww::IsCircleEdgeSolidCode(acod)) return;
  // The records go to the EntSldE list under kKindSolidE, although the method's letter is D. Its
  // accepted codes are also tested by a different function than those of A_SolidC.
  auto& e = StoreNewEntity(*this, kKindSolidE, EntSldE, EntSldEN);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  // IsRing judges both radii and ah in one test, so no separate zero test is needed.
  if (!IsRing(ar, ari, ah)) return;
  auto& e = StoreNewEntity(*this, kKindSolidO, EntSldO, EntSldON);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                       double ari) {
  if (!IsRing(ar, ari, ah)) return;
  // Same test and fields as A_SolidO; only the kind and the list differ.
  auto& e = StoreNewEntity(*this, kKindSolidG, EntSldG, EntSldGN);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

// --- appenders with an explicit attribute record

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  // The call inside has a double as its first argument and so picks the overload with the running
  // attributes. Capturing by reference is fine, as the lambda runs before this method returns.
  AppendWithAttr(EntLine, EntLineN, at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
  // at replaces the whole att afterwards, so at.Col takes the place of the point colour set by
  // A_Ten. Marks behave the same way.
  AppendWithAttr(EntPnt, EntPntN, at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int32_t acod) {
  AppendWithAttr(EntMark, EntMarkN, at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
  AppendWithAttr(EntCirc, EntCircN, at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  AppendWithAttr(EntArc, EntArcN, at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     std::u16string_view am) {
  // The whole att is replaced: the text takes at.Col whatever its style.
  AppendWithAttr(EntText, EntTextN, at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, std::u16string_view m) {
  // AppendWithAttr sets only the dimension's own att; the line and the text still hold the running
  // attributes and get at below. Returning on a refusal keeps an earlier dimension from being
  // changed, and keeps the index valid when the list is empty.
  if (!AppendWithAttr(EntDim, EntDimN, at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); })) return;
  TJwwEntDim& e = EntDim[static_cast<size_t>(EntDimN) - 1];
  e.lin.att = at;
  e.txt.att = at;
  // A text of one of the drawing's styles keeps that style's colour.
  if (e.txt.cn >= 1 && e.txt.cn <= 10) e.txt.att.Col = Mojisyu[static_cast<size_t>(e.txt.cn)].C;
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  AppendWithAttr(EntSld2, EntSld2N, at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  AppendWithAttr(EntSld3, EntSld3N, at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  // A degenerate quadrilateral lands in EntSld3: whichever list grew gets `at`.
  const int32_t triangles = EntSld3N;
  // False means that either a triangle or nothing was stored. The count taken before the call
  // tells the two apart, so an older triangle keeps its attributes.
  if (AppendWithAttr(EntSld4, EntSld4N, at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); })) return;
  if (EntSld3N != triangles) EntSld3[static_cast<size_t>(EntSld3N) - 1].att = at;
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  AppendWithAttr(EntSldC, EntSldCN, at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  // List and count must be those that A_SolidD grows, EntSldE and EntSldEN. With another pair the
  // count would seem unchanged and at would be lost.
  AppendWithAttr(EntSldE, EntSldEN, at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  AppendWithAttr(EntSldO, EntSldON, at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  AppendWithAttr(EntSldG, EntSldGN, at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
