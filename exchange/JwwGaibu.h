#pragma once
// TJGdata: the tool's one exchange object with the host CAD program. It reads
// the host data file (settings, layers, current attributes, indicated points,
// entities), buffers output commands with change tracking of the attributes last
// sent, writes the result file, and re-emits or extends its entity store.
//
// Implemented by concern: JwwModel.cpp (lifetime, store upkeep), JwwReader.cpp
// (host data file and entity records), JwwOutput.cpp (command buffer, result
// file), JwwAttrCommands.cpp, JwwEntityCommands.cpp, JwwReemit.cpp, JwwAppend.cpp.
//
// The names follow the host's exchange vocabulary:
//   LGrp     layer group (0 to 15); Lay a layer of it (0 to 15)
//   Col, Ltp, Wid   colour, line type, line width (host numbering)
//   Mjs      text style: a number 1 to 10 from Mojisyu, or 0 with free sizes
//   Mojisyu  the drawing's ten text styles (sizes W, H, D and colour C)
//   Mbs      a text's "cc" value; Font its font name
//   PCol, SCol   point colour, solid colour
//   Attr     an entity's attribute bits; IPNo its indicated point's number
//   CrvNo    the polyline a line belongs to (0: a free line)
//   Zumen    the drawing; Zusun paper-size mode, lengths on paper ("bz")
//   Jikukaku the drawing's axis angle ("hk")
//   IPoints  the points the user indicated ("hp1" to "hp99")
//   S_ / A_  commands into the result buffer / additions to the entity store
//   t_       the result buffer; w_ the running or last sent attributes
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/PointText.h"
#include "exchange/JwwOutputLines.h"
#include "exchange/JwwTokenizer.h"

class TFileReader;

struct TJwwIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;
};

struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

struct TJwwEntAttr {
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;
  int32_t cc = 0;
  int32_t cn = 0;
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  std::u16string fo;
  std::u16string st;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
};

struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwTextStyle {
  double W = 0.0, H = 0.0, D = 0.0;
  int32_t C = 0;
};

// Kind codes of the order list EntNo.
enum TJwwKind : int32_t {
  kKindLine = 1,
  kKindCircle = 2,
  kKindArc = 3,
  kKindText = 4,
  kKindPoint = 5,
  kKindMark = 6,
  kKindDim = 7,
  kKindBlock = 8,
  kKindSolid2 = 9,
  kKindSolid3 = 10,
  kKindSolid4 = 11,
  kKindSolidC = 12,
  kKindSolidE = 13,
  kKindSolidO = 14,
  kKindSolidG = 15,
};

// Appends one element to a growable list: the count goes up first, and on every
// thousandth element (count 1, 1001, 2001, ...) the list's length becomes
// count + 999. vector::resize grows its storage geometrically, so appending
// stays amortised constant time while the length follows that rule.
template <class T>
T& AppendGrowing(std::vector<T>& list, int32_t& count) {
  ++count;
  if (count % 1000 == 1) list.resize(static_cast<size_t>(count) + 999);
  return list[static_cast<size_t>(count) - 1];
}

// The element `no` of a per-kind list, or nothing when the order list points
// outside it; the store's invariant rules that out, but its fields are public.
template <class T>
const T* Element(const std::vector<T>& list, int32_t count, int32_t no) {
  if (no < 0 || no >= count || static_cast<size_t>(no) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(no)];
}

// The arguments a1 to a8 of S_EntAll and S_EntAllp by name: what re-emission
// sends in place of each entity's stored attribute. -1 keeps the stored value;
// for LGrp and Lay, so does anything outside 0 to 15.
struct TJwwReemitOverrides {
  int32_t LGrp = -1;    // a1
  int32_t Lay = -1;     // a2
  int32_t Col = -1;     // a3: line colour, point colour of points and marks, solid colour choice
  int32_t Ltp = -1;     // a4
  int32_t Wid = -1;     // a5
  int32_t MjsCol = -1;  // a6: text colour, with the text's sizes as free sizes
  int32_t Mbs = -1;     // a7: the texts' "cc" value
  int32_t SCol = -1;    // a8: the solid colour value, taken when Col is 10
};

class TJGdata {
  // Tests reach the private write state through this one door.
  friend struct TJGdataProbe;

 private:
  // Write state: the reader's running attributes while the host data file is
  // read; after S_Init, what the host was last told and what must be re-sent.
  bool w_FlgLGrp, w_FlgLay, w_FlgCol, w_FlgLtp, w_FlgWid, w_FlgMjs, w_FlgMbs, w_FlgFont, w_FlgPCol, w_FlgSCol;
  int32_t w_IPNo, w_LGrp, w_Lay, w_Col, w_Ltp, w_Wid, w_Mjs;
  double w_MjsW, w_MjsH, w_MjsD;
  int32_t w_MjsC, w_Mbs;
  std::u16string w_Font;
  int32_t w_Attr, w_CrvNo;
  bool w_CrvFl, w_DimFl;
  int32_t w_PtCol, w_SlCol;

 public:
  // Drawing settings.
  bool MojiCode;
  double Jikukaku;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale;
  double ZumenXsize, ZumenYsize;
  std::array<TJwwTextStyle, 11> Mojisyu;  // 1 to 10; element 0 is unused
  std::array<int32_t, 356> RGB{};
  bool Zusun;
  double AreaX1, AreaY1, AreaX2, AreaY2;

  // The host's current attributes, from the first attribute records of the file.
  int32_t CurLGrp, CurLay, CurCol, CurLtp, CurWid, CurMjs;
  double CurMjsW, CurMjsH, CurMjsD;
  int32_t CurMjsC;
  std::u16string CurFont;

  // Indicated points 1 to 99; entry 0 is never filled.
  std::vector<TJwwIndPoint> IPoints;
  int32_t IPointN;
  bool WidF;

  // Layer tables; layers are indexed by group * 16 + layer.
  std::vector<int32_t> LGrpStat;
  std::vector<std::u16string> LGrpName;
  std::vector<int32_t> LayStat;
  std::vector<std::u16string> LayName;

  // Entity store: the order list and one list per kind, each with its count.
  int32_t EntN;
  std::vector<TJwwEntNo> EntNo;
  int32_t EntLineN;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the pending dimension line; not part of the store
  int32_t EntCircN;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN;
  std::vector<TJwwEntSldD> EntSldG;

  // Output: the command buffer and the pending polyline.
  int32_t t_MemN;
  TJwwOutputLines t_Mem;
  int32_t t_PLineN;
  std::vector<TJwwPLine> t_PLine;
  // The end of the line last written, where the next line of a chain starts.
  PointText t_LineEnd;

  // Display colours last chosen through the appenders' colour setters.
  int32_t aCol, aSCol;

  // --- lifetime and store upkeep (JwwModel.cpp)
  TJGdata();  // Create: runs DataInit
  // Create, then OpenTempFile(fn): a new model, read from the host data file
  // when that can be read whole. OpenTempFile reads into a copy of its model
  // so that a failed read leaves the model as it was; a new model has nothing
  // to lose, so this reads into the model itself and starts it anew on failure.
  explicit TJGdata(const std::u16string& fn);
  ~TJGdata();  // Destroy: runs DataFree
  TJGdata(const TJGdata&) = delete;
  void DataInit();
  void DataFree();
  void StopJwwGaibu();
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void SetEntAttr(TJwwEntAttr& at) const;
  static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
  static int32_t GetColorDisp(int32_t col);

  // --- reading the host data file (JwwReader.cpp)
  bool OpenTempFile(const std::u16string& fn);

  // --- output buffer and result file (JwwOutput.cpp)
  bool SaveTempFile(const std::u16string& fn);
  // The result is to be saved as fn: from now on, once the buffer holds more
  // than kStreamFromBytes, its lines go on to the temporary file of fn as they
  // are sent, in the encoding MojiCode gives now, so that a large result is
  // never held whole. The count t_MemN goes on; a line written out reads as
  // empty through t_Mem. SaveTempFile(fn) writes the rest and puts the file
  // in place; until then fn stays as it was, and it stays so when the lines
  // written out are no longer the result (t_MemN lowered below them, MojiCode
  // changed) or the result cannot be written whole.
  void StreamTempFile(const std::u16string& fn);
  static constexpr size_t kStreamFromBytes = 4 << 20;
  // Ends StreamTempFile without a result: what went to the temporary file is
  // removed, and the file stays as it was.
  void DropTempFile();
  void S_Init();
  void SendMem(std::u16string_view s);
  void S_Comment(std::u16string_view s);
  void S_Area();

  // --- attribute commands (JwwAttrCommands.cpp)
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(std::u16string_view fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // --- entity commands (JwwEntityCommands.cpp)
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLine();
  void S_PLineReset();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, std::u16string_view m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             std::u16string_view m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // --- re-emitting the entity store (JwwReemit.cpp)
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7, int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7, int32_t a8);
  // The last S_EntAll or S_EntAllp was stopped by Escape: the buffer was emptied.
  bool EntAllAborted() const { return entAllAborted_; }

  // --- appending to the entity store (JwwAppend.cpp)
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(std::u16string_view fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, std::u16string_view am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             std::u16string_view m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);

  void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(TJwwEntAttr at, double ax, double ay);
  void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
  void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2, double ay2, std::u16string_view am);
  void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, std::u16string_view m);
  void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);

 private:
  // --- output buffer (JwwOutput.cpp)
  // The element a line sent now is stored as: t_MemN, so that a caller that
  // lowered the count writes over what followed (a negative count is 0).
  size_t NextMemElement() {
    if (t_MemN < 0) t_MemN = 0;
    return static_cast<size_t>(t_MemN);
  }
  // SendMem for a line that write(out) composes as ASCII bytes in at most
  // `room` bytes at out, answering its end: straight into the buffer.
  template <class Write>
  void SendAscii(size_t room, const Write& write) {
    t_Mem.StoreAscii(NextMemElement(), room, write);
    ++t_MemN;
    if (t_Mem.HeldBytes() > streamFrom_) StreamHeldLines();
  }
  // The result file of StreamTempFile, and the held bytes that send the lines
  // on to it (no number while there is none).
  struct ResultStream;
  std::shared_ptr<ResultStream> stream_;
  size_t streamFrom_ = SIZE_MAX;
  void StreamHeldLines();
  // Writes the held lines up to t_MemN to the stream; false when the lines
  // written out before are no longer the result or the write failed.
  bool WriteHeldLines(ResultStream& stream);

  // --- reader (JwwReader.cpp)
  // A file is read into a copy of this model, which replaces it once the
  // whole file was read, and a new model that failed to read a file is reset
  // from another new one; no one else copies a model.
  TJGdata& operator=(const TJGdata&) = default;
  TJGdata& operator=(TJGdata&&) = default;
  // A new model in place of this one, after a failed read into a new model.
  void StartAnew();
  bool ReadTempFile(TFileReader& file);  // ReadTemp on an open file
  bool ReadTempBytes(std::string_view bytes);  // ReadTemp on bytes in memory
  // Reads pieces from `read` (bytes, 0 at the end, -1 on an error) into this
  // model; false on a read error or when the store outgrows its budget, the
  // model then half-read. `size` is the expected total: it sets the budget and
  // the lists' reservations.
  bool ReadTemp(const std::function<int64_t(char*, size_t)>& read, uint64_t size);
  void ReserveFromEstimate(double scale);
  void ReadTempLine(std::u16string_view line);
  bool ReadPlainIndicatedPoint(std::string_view line);  // false: not read, for the general path
  void StoreIndicatedPoint(int32_t number, double x, double y, int32_t sta);
  void ReadTempFields();  // the line that r_Fields holds
  // The memory a file may make the store take: a model that would take more
  // than this many bytes per byte of the file, plus a floor, is not held, and
  // the file reads as one that cannot be read.
  static constexpr uint64_t kStoreBytesPerFileByte = 3;
  static constexpr uint64_t kStoreBytesAlways = 64u << 20;
  // The bytes the entity store takes: its lists' elements and the texts' heap.
  uint64_t StoreBytes() const;
  void ChargeText(const std::u16string& text);
  uint64_t r_StoreBudget = UINT64_MAX;  // set while a file is read
  uint64_t r_TextBytes = 0;
  bool ReadSettingRecord(std::u16string_view code);
  bool ReadAttributeRecord(std::u16string_view code);
  bool ReadEntityRecord(std::u16string_view code);
  void ReadLine();
  void EndEntity(bool endsGroup);
  TJwwLineFields r_Fields;  // the current line's fields, reused from line to line

  // --- attribute commands (JwwAttrCommands.cpp)
  int32_t ConvColNo(int32_t n) const;
  int32_t ConvLtpNo(int32_t n) const;
  // Argument normalisation shared by the S_ commands and the A_ setters.
  int32_t NormalWidth(int32_t wid) const;
  std::u16string_view NormalFont(std::u16string_view fnt) const;
  void NormalTextStyle(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col, int32_t mode) const;
  static int32_t NormalMbs(int32_t mbs);
  static int32_t NormalSolidColour(int32_t col);
  static int32_t NormalSolidRGB(int32_t r, int32_t g, int32_t b);

  // --- re-emission (JwwReemit.cpp): one emitter per kind, and the dispatch of
  // one order-list entry to the emitter of its kind (lines through S_EntLine)
  void S_EntOne(int32_t i, const TJwwReemitOverrides& o);
  // Stopped by the user: the buffer is emptied and every must-send flag armed again.
  void S_EntAbort();
  bool entAllAborted_ = false;
  void S_EntLine(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntPLine(int32_t idx, int32_t p, int32_t& c, const TJwwReemitOverrides& o);
  void S_EntCirc(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntArc(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntText(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntPnt(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntMark(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntDim(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntSld2(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntSld3(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntSld4(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntSldC(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntSldE(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntSldO(int32_t idx, const TJwwReemitOverrides& o);
  void S_EntSldG(int32_t idx, const TJwwReemitOverrides& o);

  // --- model (JwwModel.cpp): a text, stored or appended, takes its size and
  // colour from its text style and its font and "cc" value from the running attributes
  void FillText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                std::u16string_view st) const;
};

// Stores a new, zero-filled entity of `kind`: an entry in the order list that
// points at it, the element itself with the running attributes in its att. The
// caller fills in the kind's own fields.
template <class T>
T& StoreNewEntity(TJGdata& jg, int32_t kind, std::vector<T>& list, int32_t& count) {
  jg.SetEntNo(kind, count);
  T& entity = AppendGrowing(list, count);
  jg.SetEntAttr(entity.att);
  return entity;
}
