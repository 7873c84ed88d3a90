// The host data file's entity records: lines, circles and arcs, texts and
// dimensions, points and marks, blocks and solids.
#include <cmath>

#include "exchange/JwwGaibu.h"

namespace {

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
