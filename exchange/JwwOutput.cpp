// The output command buffer, the reset of the write state and the result file.
#include <algorithm>
#include <memory>
#include <span>

#include "common/NumberText.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

struct TJGdata::ResultStream {
  ResultStream(const std::u16string& fn, bool utf8) : path(fn), file(fn, true), utf8(utf8) {}
  std::u16string path;
  TReplacingFile file;
  bool utf8;
  bool broken = false;   // the lines written out are no longer the result
  size_t written = 0;    // the lines written out
};

namespace {

TextEncoding EncodingOf(bool utf8) { return utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi; }

}  // namespace

void TJGdata::SendMem(std::u16string_view s) {
  t_Mem.Store(NextMemElement(), s);
  ++t_MemN;
  if (t_Mem.HeldBytes() > streamFrom_) StreamHeldLines();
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

void TJGdata::StreamTempFile(const std::u16string& fn) {
  stream_ = std::make_shared<ResultStream>(fn, MojiCode);
  streamFrom_ = kStreamFromBytes;
}

void TJGdata::DropTempFile() {
  stream_.reset();
  streamFrom_ = SIZE_MAX;
}

void TJGdata::StreamHeldLines() {
  // Only lines the count has reached are final.
  if (t_MemN < 0 || static_cast<size_t>(t_MemN) != t_Mem.Count()) return;
  if (!WriteHeldLines(*stream_)) streamFrom_ = SIZE_MAX;  // the rest stays held, to no avail
}

bool TJGdata::WriteHeldLines(ResultStream& stream) {
  const size_t count = static_cast<size_t>(std::max(0, t_MemN));
  // An emptied buffer starts the file anew; any other change to lines
  // written out leaves nothing to write.
  if (t_Mem.Written() == 0 && stream.written > 0) {
    stream.file.Restart();
    stream.written = 0;
  }
  if (t_Mem.Written() != stream.written || count < stream.written || (stream.written > 0 && stream.utf8 != MojiCode)) {
    stream.broken = true;
  }
  if (stream.broken) return false;
  stream.utf8 = MojiCode;
  bool ok;
  if (const auto bytes = t_Mem.AsciiFileBytes(count, stream.utf8)) {
    ok = stream.file.Write(*bytes);
  } else {
    std::string encoded = EncodeTextLines(t_Mem.HeldLines(count), EncodingOf(stream.utf8));
    // The byte-order mark begins the file only.
    const size_t from = stream.utf8 && stream.written > 0 ? kUtf8ByteOrderMark.size() : 0;
    ok = stream.file.Write(std::string_view(encoded).substr(from));
  }
  if (!ok) return false;
  if (count == t_Mem.Count()) {
    t_Mem.DropHeld();
    stream.written = count;
  }
  return true;
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  // Through a temporary file and one replace: the host finds the file it wrote
  // or this run's whole result, whenever and however the run ends. A result
  // that cannot be written whole leaves the host's file as it was, which the
  // host reads as nothing to draw (the file still begins with "hq").
  std::shared_ptr<ResultStream> stream;
  if (stream_ != nullptr && stream_->path == fn) {
    stream = std::move(stream_);
    streamFrom_ = SIZE_MAX;
  }
  const TextEncoding encoding = EncodingOf(MojiCode);
  if (t_MemN <= 0) {
    static const std::u16string kNothingToDo[] = {u"hq"};
    return WriteFileForWaitingReader(fn, EncodeTextLines(kNothingToDo, encoding));
  }
  if (stream != nullptr) return WriteHeldLines(*stream) && stream->file.Commit();
  // Lines written out to another name, or by a stream already saved.
  if (t_Mem.Written() > 0) return false;
  const auto count = static_cast<size_t>(t_MemN);
  // All ASCII, nearly always: the buffer is the file.
  if (const auto bytes = t_Mem.AsciiFileBytes(count, MojiCode)) return WriteFileForWaitingReader(fn, *bytes);
  return WriteFileForWaitingReader(fn, EncodeTextLines(t_Mem.Lines(count), encoding));
}
