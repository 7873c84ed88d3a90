// Re-emitting the entity store as host commands: each entity re-sends its
// stored attributes through the tracked attribute commands, then itself
// through its entity command. S_EntAll keeps the store's order; S_EntAllp puts
// the lines of each polyline back together as one "pl" ... "#" block, after
// everything else.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/Platform.h"
#include "exchange/JwwGaibu.h"

namespace {

// The key is polled every this many order-list entries.
constexpr int32_t kEscapeInterval = 100;

// a, unless it is -1: then the stored value.
int32_t OrStored(int32_t a, int32_t stored) { return a != -1 ? a : stored; }

// a when it is a layer group / layer number (0 to 15), else the stored value.
int32_t InRangeOrStored(int32_t a, int32_t stored) { return (a >= 0 && a <= 15) ? a : stored; }

// Entries of the order list that may be read.
int32_t EntryCount(const TJGdata& g) {
  return std::max(0, std::min(g.EntN, static_cast<int32_t>(std::min<size_t>(g.EntNo.size(), INT32_MAX))));
}

// The line at position i of the order list, or nothing when it holds another kind.
const TJwwEntLine* LineAt(const TJGdata& g, int64_t i) {
  if (i < 0 || i >= EntryCount(g)) return nullptr;
  const TJwwEntNo& entry = g.EntNo[static_cast<size_t>(i)];
  if (entry.yn != kKindLine) return nullptr;
  return Element(g.EntLine, g.EntLineN, entry.no);
}

void SendLayer(TJGdata& g, const TJwwEntAttr& att, const TJwwReemitOverrides& o) {
  g.S_LGrp(InRangeOrStored(o.LGrp, att.LGrp));
  g.S_Lay(InRangeOrStored(o.Lay, att.Lay));
}

void SendLineAttributes(TJGdata& g, const TJwwEntAttr& att, const TJwwReemitOverrides& o) {
  g.S_Col(OrStored(o.Col, att.Col), 0);
  g.S_Ltp(OrStored(o.Ltp, att.Ltp), 0);
  g.S_Wid(OrStored(o.Wid, att.Wid));
}

// Points and marks: the colour override is their point colour.
void SendPointAttributes(TJGdata& g, const TJwwEntAttr& att, const TJwwReemitOverrides& o) {
  g.S_PCol(OrStored(o.Col, att.Col), 0);
  g.S_Wid(OrStored(o.Wid, att.Wid));
}

// Solids: Col = -1 keeps the stored choice (the solid colour value only when the
// stored colour is 10); Col = 10 takes SCol as the solid colour value.
void SendSolidColour(TJGdata& g, const TJwwEntAttr& att, int32_t color, const TJwwReemitOverrides& o) {
  if (o.Col == -1) {
    if (att.Col == 10) {
      g.S_SCol(color);
    } else {
      g.S_Col(att.Col, 0);
    }
  } else if (o.Col == 10) {
    g.S_SCol(o.SCol);
  } else {
    g.S_Col(o.Col, 0);
  }
}

// Text style, cc value and font of a text or a dimension's text part; MjsCol
// forces the free size (style 0) in that colour.
void SendTextAttributes(TJGdata& g, const TJwwEntText& t, const TJwwReemitOverrides& o) {
  if (o.MjsCol == -1) {
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    g.S_Mjs(0, t.mw, t.mh, t.md, o.MjsCol, 0);
  }
  g.S_Mbs(OrStored(o.Mbs, t.cc));
  g.S_Font(t.fo);
}

struct CurveLine {
  int32_t crv;  // curve number, above 0
  int32_t pos;  // position in the order list
};

// Orders the curve lines by curve number, keeping their order in the order list
// within one curve. Curve numbers are normally 1, 2, ... as the reader counts
// the polylines, so a counting sort does it in one pass; a store whose numbers
// were set far apart by hand is sorted instead of allocating a huge table.
void GroupByCurve(std::vector<CurveLine>& lines, int32_t highest) {
  const size_t n = lines.size();
  if (static_cast<size_t>(highest) > 4 * n + 1024) {
    std::stable_sort(lines.begin(), lines.end(), [](const CurveLine& a, const CurveLine& b) { return a.crv < b.crv; });
    return;
  }
  std::vector<int32_t> start(static_cast<size_t>(highest) + 2, 0);
  for (const CurveLine& l : lines) ++start[static_cast<size_t>(l.crv) + 1];
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<CurveLine> grouped(n);
  for (const CurveLine& l : lines) grouped[static_cast<size_t>(start[static_cast<size_t>(l.crv)]++)] = l;
  lines.swap(grouped);
}

}  // namespace

// --- the per-kind emitters

void TJGdata::S_EntLine(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntLine* e = Element(EntLine, EntLineN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendLineAttributes(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
}

// p is the position in the order list just before the next line of the same
// curve (or beyond the end when there is none); c is the curve whose block is open.
void TJGdata::S_EntPLine(int32_t idx, int32_t p, int32_t& c, const TJwwReemitOverrides& o) {
  const TJwwEntLine* e = Element(EntLine, EntLineN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendLineAttributes(*this, e->att, o);
  if (e->CrvNo > 0 && e->CrvNo != c) {
    S_PLineStart();
    c = e->CrvNo;
  }
  S_Attr(e->att.Attr);
  S_Line(e->x1, e->y1, e->x2, e->y2);
  const TJwwEntLine* next = LineAt(*this, static_cast<int64_t>(p) + 1);
  const bool goesOn = c > 0 && next != nullptr && next->CrvNo == c;
  if (!goesOn) {
    if (c > 0) S_PLineEnd();
    c = 0;
  }
}

void TJGdata::S_EntCirc(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntCircle* e = Element(EntCirc, EntCircN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendLineAttributes(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Circle(e->cx, e->cy, e->cr);
}

void TJGdata::S_EntArc(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntArc* e = Element(EntArc, EntArcN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendLineAttributes(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Arc(e->cx, e->cy, e->cr, e->sa, e->ea, e->he, e->ka);
}

void TJGdata::S_EntText(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntText* e = Element(EntText, EntTextN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendTextAttributes(*this, *e, o);
  S_Attr(e->att.Attr);
  S_Text(e->no, e->x1, e->y1, e->x2, e->y2, e->st);
}

void TJGdata::S_EntPnt(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntPnt* e = Element(EntPnt, EntPntN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendPointAttributes(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Ten(e->px, e->py);
}

void TJGdata::S_EntMark(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntMark* e = Element(EntMark, EntMarkN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendPointAttributes(*this, e->att, o);
  S_Attr(e->att.Attr);
  S_Mark(e->px, e->py, e->bai, e->ang, e->cod);
}

// Layer group, layer and attribute bits from the dimension's own record; line
// attributes from its line part; text attributes from its text part.
void TJGdata::S_EntDim(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntDim* e = Element(EntDim, EntDimN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendLineAttributes(*this, e->lin.att, o);
  SendTextAttributes(*this, e->txt, o);
  S_Attr(e->att.Attr);
  S_Dim(e->lin.x1, e->lin.y1, e->lin.x2, e->lin.y2, e->txt.x1, e->txt.y1, e->txt.x2, e->txt.y2, e->txt.st);
}

void TJGdata::S_EntSld2(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntSld2* e = Element(EntSld2, EntSld2N, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Wid(OrStored(o.Wid, e->att.Wid));
  S_Attr(e->att.Attr);
  S_Solid2(e->x1, e->y1, e->x2, e->y2);
}

void TJGdata::S_EntSld3(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntSld3* e = Element(EntSld3, EntSld3N, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_Solid3(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3);
}

void TJGdata::S_EntSld4(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntSld4* e = Element(EntSld4, EntSld4N, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_Solid4(e->x1, e->y1, e->x2, e->y2, e->x3, e->y3, e->x4, e->y4);
}

void TJGdata::S_EntSldC(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntSldC* e = Element(EntSldC, EntSldCN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_SolidC(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSldE(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntSldC* e = Element(EntSldE, EntSldEN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Wid(OrStored(o.Wid, e->att.Wid));
  S_Attr(e->att.Attr);
  S_SolidD(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->fl);
}

void TJGdata::S_EntSldO(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntSldD* e = Element(EntSldO, EntSldON, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_SolidO(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntSldG(int32_t idx, const TJwwReemitOverrides& o) {
  const TJwwEntSldD* e = Element(EntSldG, EntSldGN, idx);
  if (e == nullptr) return;
  SendLayer(*this, e->att, o);
  SendSolidColour(*this, e->att, e->Color, o);
  S_Attr(e->att.Attr);
  S_SolidG(e->cx, e->cy, e->cr, e->he, e->ka, e->sa, e->da, e->ri);
}

void TJGdata::S_EntOne(int32_t i, const TJwwReemitOverrides& o) {
  const TJwwEntNo entry = EntNo[static_cast<size_t>(i)];
  switch (entry.yn) {
    case kKindLine: return S_EntLine(entry.no, o);
    case kKindCircle: return S_EntCirc(entry.no, o);
    case kKindArc: return S_EntArc(entry.no, o);
    case kKindText: return S_EntText(entry.no, o);
    case kKindPoint: return S_EntPnt(entry.no, o);
    case kKindMark: return S_EntMark(entry.no, o);
    case kKindDim: return S_EntDim(entry.no, o);
    case kKindSolid2: return S_EntSld2(entry.no, o);
    case kKindSolid3: return S_EntSld3(entry.no, o);
    case kKindSolid4: return S_EntSld4(entry.no, o);
    case kKindSolidC: return S_EntSldC(entry.no, o);
    case kKindSolidE: return S_EntSldE(entry.no, o);
    case kKindSolidO: return S_EntSldO(entry.no, o);
    case kKindSolidG: return S_EntSldG(entry.no, o);
    default: return;  // block references and unknown kinds are passed over
  }
}

// The discarded commands never reach the host, so the change tracking must not
// count them as sent: otherwise a command that repeats one of them after the
// abort (the closing layer group, or a caller's next colour) would be skipped.
void TJGdata::S_EntAbort() {
  StopJwwGaibu();
  entAllAborted_ = true;
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
}

// --- the two walks

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                       int32_t a8) {
  const TJwwReemitOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  entAllAborted_ = false;
  if (Zusun) SendMem(u"bz");
  const int32_t n = EntryCount(*this);
  for (int32_t i = 0; i < n; ++i) {
    if (i % kEscapeInterval == 0 && EscapePressed()) {
      S_EntAbort();
      break;
    }
    S_EntOne(i, o);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

// The first pass emits everything but the curve lines, in order, and collects
// those; the second emits one block per curve, in ascending curve number, its
// lines in their order in the store. Each line is told where the next line of
// its curve sits, so S_EntPLine keeps the block open across the entities in
// between. Collecting first keeps the whole walk linear in the store.
void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                        int32_t a8) {
  const TJwwReemitOverrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  entAllAborted_ = false;
  if (Zusun) SendMem(u"bz");
  const int32_t n = EntryCount(*this);
  int32_t c = 0;
  int32_t highest = 0;
  bool aborted = false;
  std::vector<CurveLine> curveLines;

  for (int32_t i = 0; i < n; ++i) {
    if (i % kEscapeInterval == 0 && EscapePressed()) {
      aborted = true;
      break;
    }
    const TJwwEntLine* line = LineAt(*this, i);
    if (line == nullptr) {
      S_EntOne(i, o);
    } else if (line->CrvNo > 0) {
      curveLines.push_back(CurveLine{line->CrvNo, i});
      highest = std::max(highest, line->CrvNo);
    } else {
      S_EntPLine(EntNo[static_cast<size_t>(i)].no, i, c, o);
    }
  }

  if (!aborted && !curveLines.empty()) {
    GroupByCurve(curveLines, highest);
    // The key is tested once per block, before it; curve numbers without
    // lines write nothing and cost nothing.
    for (size_t first = 0; first < curveLines.size();) {
      if (EscapePressed()) {
        aborted = true;
        break;
      }
      size_t end = first;
      while (end < curveLines.size() && curveLines[end].crv == curveLines[first].crv) ++end;
      c = 0;
      for (size_t k = first; k < end; ++k) {
        const int32_t lookAhead = (k + 1 < end) ? curveLines[k + 1].pos - 1 : n + 1;
        S_EntPLine(EntNo[static_cast<size_t>(curveLines[k].pos)].no, lookAhead, c, o);
      }
      first = end;
    }
  }

  if (aborted) S_EntAbort();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}
