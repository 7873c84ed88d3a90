// Drives the output commands with arbitrary arguments (any double, including
// infinities and NaN, any 32-bit integer, any text) and checks the form of
// every line written: no leading space and single spaces between fields, up to
// the text a line carries.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/JwwGaibu.h"

namespace {

std::u16string ConsumeText(FuzzedDataProvider& in) {
  const size_t units = in.ConsumeIntegralInRange<size_t>(0, 12);
  std::u16string text;
  for (size_t i = 0; i < units; ++i) text.push_back(in.ConsumeIntegral<char16_t>());
  return text;
}

void RunOne(TJGdata& g, FuzzedDataProvider& in) {
  auto d = [&in] { return in.ConsumeFloatingPoint<double>(); };
  auto n = [&in] { return in.ConsumeIntegral<int32_t>(); };
  switch (in.ConsumeIntegralInRange<int>(0, 30)) {
    case 0: g.S_LGrp(n()); break;
    case 1: g.S_Lay(n()); break;
    case 2: g.S_Col(n(), n() & 1); break;
    case 3: g.S_Ltp(n(), n() & 1); break;
    case 4: g.S_Wid(n()); break;
    case 5: g.S_Mjs(n() % 13, d(), d(), d(), n(), n() & 1); break;
    case 6: g.S_Mbs(n()); break;
    case 7: g.S_Font(ConsumeText(in)); break;
    case 8: g.S_PCol(n(), n() & 1); break;
    case 9: g.S_SCol(n()); break;
    case 10: g.S_SColRGB(n(), n(), n()); break;
    case 11: g.S_Attr(n()); break;
    case 12: g.S_Line(d(), d(), d(), d()); break;
    case 13: g.S_PLineSet(d(), d(), d(), d()); break;
    case 14: g.S_PLine(); break;
    case 15: g.S_PLineReset(); break;
    case 16: g.S_Ten(d(), d()); break;
    case 17: g.S_Mark(d(), d(), d(), d(), n()); break;
    case 18: g.S_Circle(d(), d(), d()); break;
    case 19: g.S_Arc(d(), d(), d(), d(), d(), d(), d()); break;
    case 20: g.S_Text(n(), d(), d(), d(), d(), ConsumeText(in)); break;
    case 21: g.S_Dim(d(), d(), d(), d(), d(), d(), d(), d(), ConsumeText(in)); break;
    case 22: g.S_Solid2(d(), d(), d(), d()); break;
    case 23: g.S_Solid3(d(), d(), d(), d(), d(), d()); break;
    case 24: g.S_Solid4(d(), d(), d(), d(), d(), d(), d(), d()); break;
    case 25: g.S_SolidC(d(), d(), d(), d(), d(), d(), d(), n()); break;
    case 26: g.S_SolidD(d(), d(), d(), d(), d(), d(), d(), n()); break;
    case 27: g.S_SolidO(d(), d(), d(), d(), d(), d(), d(), d()); break;
    case 28: g.S_SolidG(d(), d(), d(), d(), d(), d(), d(), d()); break;
    case 29: g.S_Area(); break;
    default: g.S_Init(); break;
  }
}

// The fields of a line, up to its first quote (a text or font name follows it).
void CheckLineForm(const std::u16string& line) {
  if (line.starts_with(u"h#")) return;  // a comment is free text
  const size_t quote = line.find(u'"');
  const std::u16string_view fields = std::u16string_view(line).substr(0, quote);
  if (fields.empty() || fields.front() == u' ') std::abort();
  if (fields.find(u"  ") != std::u16string_view::npos) std::abort();
  if (quote == std::u16string::npos && fields.back() == u' ') std::abort();
  for (const char16_t c : fields) {
    if (c < 0x20 || c > 0x7E) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  TJGdata g;
  g.WidF = in.ConsumeBool();
  g.CurCol = in.ConsumeIntegral<int32_t>();
  g.CurLtp = in.ConsumeIntegral<int32_t>();
  g.CurWid = in.ConsumeIntegral<int32_t>();
  g.CurMjs = in.ConsumeIntegralInRange<int32_t>(-1, 11);
  g.CurFont = ConsumeText(in);
  g.S_Init();
  while (in.remaining_bytes() > 0) RunOne(g, in);

  for (int32_t i = 0; i < g.t_MemN; ++i) CheckLineForm(g.t_Mem[static_cast<size_t>(i)]);
  if (g.t_MemN > 0 && g.t_Mem.size() != static_cast<size_t>((g.t_MemN + 999) / 1000 * 1000)) std::abort();
  if (g.t_PLine.size() != static_cast<size_t>(g.t_PLineN)) std::abort();
  return 0;
}
