// Lifetime of TJGdata and the upkeep of its entity store.
#include "common/TextOps.h"
#include "exchange/JwwGaibu.h"

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

// Clears the lists but leaves their capacity alone, where DataFree gives the memory back; each
// list and its counter are reset together.
void TJGdata::DataInit() {
  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  // Styles are numbered from 1, as FillText looks them up, so element 0 is not set here.
  for (int32_t j = 1; j <= 10; ++j) Mojisyu[static_cast<size_t>(j)] = TJwwTextStyle{3.0, 3.0, 0.0, 2};
  // RGB keeps what it holds: all 0 in a new object.
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();  // empty until the first font record: the reader relies on it

  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  // One flat table of 16 layers per group, indexed group * 16 + layer: layer 3 of group 2 is
  // element 35.
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());
  // A point's number is its index, so 100 elements hold the accepted numbers 1 to 99.
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  // The running attributes start where the output's change tracking starts.
  S_Init();
  // S_Init does not touch these five, so they are reset here.
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  // A "cs" text after "msg" copies this line even when no line record came between, so it needs
  // usable values from the start.
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;

  EntN = 0;
  EntNo.clear();
  EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  EntLine.clear();
  EntCirc.clear();
  EntArc.clear();
  EntText.clear();
  EntPnt.clear();
  EntMark.clear();
  EntDim.clear();
  EntBlk.clear();
  EntSld2.clear();
  EntSld3.clear();
  EntSld4.clear();
  EntSldC.clear();
  EntSldE.clear();
  EntSldO.clear();
  EntSldG.clear();

  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
}

namespace {

template <class T>
void Release(std::vector<T>& list) {
  // Swapping with an empty temporary frees the storage; clear() would keep the capacity.
  std::vector<T>().swap(list);
}

}  // namespace

// The layer and point tables end up without elements and the entity counters keep their values, so
// DataInit has to run before the object is filled again.
void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  t_Mem.Release();
  Release(t_PLine);
}

void TJGdata::StopJwwGaibu() {
  // SaveLines goes by this count: at 0 it writes the single line "hq" and never looks at the
  // buffer.
  t_MemN = 0;
  t_Mem.Release();
}

void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) { AppendGrowing(EntNo, EntN) = TJwwEntNo{a_yn, a_no}; }

// Must run before EndEntity, which zeroes w_IPNo and w_Attr once an entity is stored.
void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

int32_t TJGdata::GetColorDisp(int32_t col) {
  struct Entry {
    int32_t col, r, g, b;
  };
  static constexpr Entry kTable[] = {
      {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},     {5, 192, 0, 192},
      {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},     {9, 255, 128, 255},   {101, 0, 0, 0},
      {102, 255, 0, 0},     {103, 0, 255, 0},     {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},
      {107, 0, 255, 255},   {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
      {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192}, {116, 128, 128, 128},
  };
  for (const auto& e : kTable) {
    if (e.col == col) return RGBValue(e.r, e.g, e.b);
  }
  // Colours outside 1 to 9 and 101 to 116 end here, 10 included.
  return 0;
}

void TJGdata::FillText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                       std::u16string_view st) const {
  t.no = no;
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  // The range check also guards the index. Right after DataInit w_Mjs is 1, so a text gets the
  // style's 3.0 by 3.0, not the 2.0 by 2.0 of w_MjsW and w_MjsH; number 0 or 11 takes the free
  // size.
  if (w_Mjs >= 1 && w_Mjs <= 10) {
    const TJwwTextStyle& style = Mojisyu[static_cast<size_t>(w_Mjs)];
    t.mw = style.W;
    t.mh = style.H;
    t.md = style.D;
    // Replaces the line colour that SetEntAttr put there, so the attributes have to be filled in
    // before this call.
    t.att.Col = style.C;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.fo = w_Font;
  t.st = st;
}
