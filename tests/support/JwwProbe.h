#pragma once
// The tests' door to the private write state of TJGdata (declared a friend there).
#include <algorithm>

#include "exchange/JwwGaibu.h"

struct TJGdataProbe {
  explicit TJGdataProbe(TJGdata& jg) : g(jg) {}
  TJGdata& g;

  bool& FlgLGrp() { return g.w_FlgLGrp; }
  bool& FlgLay() { return g.w_FlgLay; }
  bool& FlgCol() { return g.w_FlgCol; }
  bool& FlgLtp() { return g.w_FlgLtp; }
  bool& FlgWid() { return g.w_FlgWid; }
  bool& FlgMjs() { return g.w_FlgMjs; }
  bool& FlgMbs() { return g.w_FlgMbs; }
  bool& FlgFont() { return g.w_FlgFont; }
  bool& FlgPCol() { return g.w_FlgPCol; }
  bool& FlgSCol() { return g.w_FlgSCol; }
  int32_t& IPNo() { return g.w_IPNo; }
  int32_t& LGrp() { return g.w_LGrp; }
  int32_t& Lay() { return g.w_Lay; }
  int32_t& Col() { return g.w_Col; }
  int32_t& Ltp() { return g.w_Ltp; }
  int32_t& Wid() { return g.w_Wid; }
  int32_t& Mjs() { return g.w_Mjs; }
  double& MjsW() { return g.w_MjsW; }
  double& MjsH() { return g.w_MjsH; }
  double& MjsD() { return g.w_MjsD; }
  int32_t& MjsC() { return g.w_MjsC; }
  int32_t& Mbs() { return g.w_Mbs; }
  std::u16string& Font() { return g.w_Font; }
  int32_t& Attr() { return g.w_Attr; }
  int32_t& CrvNo() { return g.w_CrvNo; }
  bool& CrvFl() { return g.w_CrvFl; }
  bool& DimFl() { return g.w_DimFl; }
  int32_t& PtCol() { return g.w_PtCol; }
  int32_t& SlCol() { return g.w_SlCol; }

  int32_t ConvColNo(int32_t n) const { return g.ConvColNo(n); }
  int32_t ConvLtpNo(int32_t n) const { return g.ConvLtpNo(n); }
  void ReadTempLine(std::u16string_view line) { g.ReadTempLine(line); }
  bool ReadTempBytes(std::string_view bytes) { return g.ReadTempBytes(bytes); }
  bool ReadPlainIndicatedPoint(std::string_view line) { return g.ReadPlainIndicatedPoint(line); }
  uint64_t StoreBytes() const { return g.StoreBytes(); }
  static uint64_t StoreBudget(uint64_t fileBytes) {
    return TJGdata::kStoreBytesPerFileByte * fileBytes + TJGdata::kStoreBytesAlways;
  }

  // The re-emission's building blocks, for the reference walk of the tests.
  void EmitEntry(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8) {
    g.S_EntOne(i, TJwwReemitOverrides{a1, a2, a3, a4, a5, a6, a7, a8});
  }
  void AbortEmission() { g.S_EntAbort(); }
  void EmitPLine(int32_t idx, int32_t p, int32_t& c, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
    g.S_EntPLine(idx, p, c, TJwwReemitOverrides{a1, a2, a3, a4, a5});
  }

  // The output command buffer as its lines.
  std::vector<std::u16string> Lines() const {
    return g.t_Mem.Lines(static_cast<size_t>(std::max(g.t_MemN, 0)));
  }
};
