// The output command buffer, the reset of the write state and the result file.
#include <span>

#include "common/NumberText.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

void TJGdata::SendMem(std::u16string_view s) {
  t_Mem.Store(NextMemElement(), s);
  ++t_MemN;
}

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = u"<ＭＳ ゴシック>";
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::S_Comment(std::u16string_view s) {
  std::u16string line = u"h#";
  line += s;
  SendMem(std::move(line));
}

void TJGdata::S_Area() {
  std::u16string line = u"hn";
  for (const double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
    line.push_back(u' ');
    AppendFloatText(line, v);
  }
  SendMem(std::move(line));
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  // Through a temporary file and one replace: the host finds the file it wrote
  // or this run's whole result, whenever and however the run ends. A result
  // that cannot be written whole leaves the host's file as it was, which the
  // host reads as nothing to draw (the file still begins with "hq").
  const TextEncoding encoding = MojiCode ? TextEncoding::Utf8 : TextEncoding::Ansi;
  if (t_MemN <= 0) {
    static const std::u16string kNothingToDo[] = {u"hq"};
    return WriteFileForWaitingReader(fn, EncodeTextLines(kNothingToDo, encoding));
  }
  const auto count = static_cast<size_t>(t_MemN);
  // All ASCII, nearly always: the buffer is the file.
  if (const auto bytes = t_Mem.AsciiFileBytes(count, MojiCode)) return WriteFileForWaitingReader(fn, *bytes);
  return WriteFileForWaitingReader(fn, EncodeTextLines(t_Mem.Lines(count), encoding));
}
