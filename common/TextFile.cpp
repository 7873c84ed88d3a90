#include "common/TextFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/AsciiText.h"
#include "common/Platform.h"
#include "common/TextCodec.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// The encoding that the byte-order mark names (the ANSI code page without one);
// the mark is taken off the bytes.
TextEncoding TakeByteOrderMark(std::string_view& bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    return TextEncoding::Utf8;
  }
  if (StartsWith(bytes, "\xFF\xFE")) {
    bytes.remove_prefix(2);
    return TextEncoding::Utf16LE;
  }
  if (StartsWith(bytes, "\xFE\xFF")) {
    bytes.remove_prefix(2);
    return TextEncoding::Utf16BE;
  }
  return TextEncoding::Ansi;
}

void AppendDecoded(std::u16string& text, std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: AppendUtf8AsUtf16(text, bytes); break;
    case TextEncoding::Utf16LE: AppendUtf16BytesAsUtf16(text, bytes, false); break;
    case TextEncoding::Utf16BE: AppendUtf16BytesAsUtf16(text, bytes, true); break;
    case TextEncoding::Ansi: AppendAnsiAsUtf16(text, bytes); break;
  }
}

// Cuts the text at its first NUL character; true when there was one.
bool CutAtNul(std::u16string& text) {
  const size_t nul = text.find(u'\0');
  if (nul == std::u16string::npos) return false;
  text.resize(nul);
  return true;
}

}  // namespace

TextEncoding DecodeText(std::string_view bytes, std::u16string& text) {
  text.clear();
  const TextEncoding encoding = TakeByteOrderMark(bytes);
  AppendDecoded(text, bytes, encoding);
  CutAtNul(text);
  return encoding;
}

void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine) {
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    onLine(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) onLine(text.substr(start));
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  ForEachLine(text, [&lines](std::u16string_view line) { lines.emplace_back(line); });
  return lines;
}

void AppendDecodedLine(std::u16string& text, std::string_view lineBytes, TextEncoding encoding) {
  AppendDecoded(text, lineBytes, encoding);
}

namespace {

bool IsWide(TextEncoding encoding) { return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE; }

// A bit for each of the sixteen bytes from p on that is CR or below (line
// ends, NUL, and the rare tab), the first byte lowest.
uint32_t LowByteMask(const char* p) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8('\r')), bytes)));
#else
  uint32_t mask = 0;
  for (uint32_t k = 0; k < 16; ++k) mask |= static_cast<uint32_t>(static_cast<unsigned char>(p[k]) <= '\r') << k;
  return mask;
#endif
}

}  // namespace

char* TTextLineSplitter::PieceSpace(size_t size) {
  if (capacity_ < used_ + size + kPadding) {
    const size_t capacity = std::max(used_ + size + kPadding, capacity_ + capacity_ / 2);
    std::unique_ptr<char[]> grown(new char[capacity]);
    if (used_ > 0) std::memcpy(grown.get(), buffer_.get(), used_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  return buffer_.get() + used_;
}

bool TTextLineSplitter::Commit(size_t size, LineFn onLine) {
  if (ended_) return false;
  used_ += size;
  std::memset(buffer_.get() + used_, 0, kPadding);  // read past a line's end, never used
  if (!marked_ && !TakeMark(false)) return true;  // fewer than three bytes so far
  return Scan(onLine, false);
}

void TTextLineSplitter::Finish(LineFn onLine) {
  if (ended_) return;
  if (!marked_) TakeMark(true);
  Scan(onLine, true);
}

bool TTextLineSplitter::TakeMark(bool atEnd) {
  if (used_ < 3 && !atEnd) return false;
  std::string_view bytes(buffer_.get(), used_);
  encoding_ = TakeByteOrderMark(bytes);
  const size_t mark = used_ - bytes.size();
  if (mark > 0) std::memmove(buffer_.get(), buffer_.get() + mark, used_ - mark);
  used_ -= mark;
  marked_ = true;
  return true;
}

// Hands out every line that ends in the data, then keeps the unfinished one at
// the front of the buffer. A CR at the very end of the data ends its line at
// once; afterCR_ then swallows a LF that arrives next.
bool TTextLineSplitter::Scan(LineFn onLine, bool atEnd) {
  const char* p = buffer_.get();
  const size_t unit = IsWide(encoding_) ? 2 : 1;
  size_t lineStart = 0;
  if (afterCR_ && used_ >= unit) {
    if (UnitAt(p, 0) == u'\n') lineStart = unit;
    afterCR_ = false;
  }
  const size_t whole = used_ - used_ % unit;  // bytes of complete units
  const size_t from = std::max(scanned_, lineStart);
  if (!(unit == 1 ? ScanBytes(onLine, from, whole, lineStart) : ScanUnits(onLine, from, whole, lineStart))) {
    ended_ = true;
    return false;
  }
  if (atEnd) {
    if (used_ > lineStart) onLine(std::string_view(p + lineStart, used_ - lineStart));
    ended_ = true;
    used_ = 0;
    return false;
  }
  std::memmove(buffer_.get(), p + lineStart, used_ - lineStart);
  used_ -= lineStart;
  scanned_ = used_ - used_ % unit;
  return true;
}

char16_t TTextLineSplitter::UnitAt(const char* p, size_t k) const {
  if (!IsWide(encoding_)) return static_cast<unsigned char>(p[k]);
  const auto a = static_cast<unsigned char>(p[k]), b = static_cast<unsigned char>(p[k + 1]);
  return static_cast<char16_t>(encoding_ == TextEncoding::Utf16BE ? (a << 8 | b) : (b << 8 | a));
}

// One byte a unit: the bytes at or below CR of sixteen at a time, taken in
// order from a bit mask, so that short lines cost a few instructions each.
bool TTextLineSplitter::ScanBytes(LineFn onLine, size_t k, size_t whole, size_t& lineStart) {
  const char* p = buffer_.get();
  size_t swallowLF = SIZE_MAX;  // a LF that belongs to the CR before it
  for (; k < whole; k += 16) {
    uint32_t mask = LowByteMask(p + k);  // the padding keeps the block readable
    if (whole - k < 16) mask &= (uint32_t{1} << (whole - k)) - 1;
    while (mask != 0) {
      const size_t at = k + static_cast<size_t>(std::countr_zero(mask));
      mask &= mask - 1;
      const char c = p[at];
      if (c == '\0') {
        // The text ends here; its last line needs no line end.
        if (at > lineStart) onLine(std::string_view(p + lineStart, at - lineStart));
        return false;
      }
      if ((c != '\r' && c != '\n') || at == swallowLF) continue;
      if (!onLine(std::string_view(p + lineStart, at - lineStart))) return false;
      lineStart = at + 1;
      if (c != '\r') continue;
      if (at + 1 == whole) {
        afterCR_ = true;
      } else if (p[at + 1] == '\n') {
        lineStart = at + 2;
        swallowLF = at + 1;
      }
    }
  }
  return true;
}

// Two bytes a unit, in either byte order.
bool TTextLineSplitter::ScanUnits(LineFn onLine, size_t k, size_t whole, size_t& lineStart) {
  const char* p = buffer_.get();
  for (; k < whole; k += 2) {
    const char16_t c = UnitAt(p, k);
    if (c != u'\r' && c != u'\n' && c != 0) continue;
    if (c == 0) {
      if (k > lineStart) onLine(std::string_view(p + lineStart, k - lineStart));
      return false;
    }
    if (!onLine(std::string_view(p + lineStart, k - lineStart))) return false;
    size_t next = k + 2;
    if (c == u'\r') {
      if (next + 2 <= whole) {
        if (UnitAt(p, next) == u'\n') next += 2;
      } else {
        afterCR_ = true;
      }
    }
    lineStart = next;
    k = next - 2;
  }
  return true;
}

namespace {

// Feeds a splitter from `read` (up to `piece` bytes a call; 0 at the end, less
// than 0 when reading failed) and hands out the bytes of its lines in order
// until onLine answers false. False on a read error.
bool ForEachPieceLineBytes(const std::function<int64_t(char*, size_t)>& read, size_t piece, TextEncoding& encoding,
                           TFunctionRef<bool(std::string_view, TextEncoding)> onLine) {
  TTextLineSplitter splitter;
  const auto withEncoding = [&](std::string_view line) { return onLine(line, splitter.Encoding()); };
  for (;;) {
    const int64_t n = read(splitter.PieceSpace(piece), piece);
    if (n < 0) return false;
    if (n == 0) {
      splitter.Finish(withEncoding);
      break;
    }
    if (!splitter.Commit(static_cast<size_t>(n), withEncoding)) break;
  }
  encoding = splitter.Encoding();
  return true;
}

// The same with every line decoded.
bool ForEachPieceLine(const std::function<int64_t(char*, size_t)>& read, size_t piece, TextEncoding& encoding,
                      const std::function<bool(std::u16string_view)>& onLine) {
  std::u16string text;
  return ForEachPieceLineBytes(read, piece, encoding, [&](std::string_view line, TextEncoding lineEncoding) {
    text.clear();
    AppendDecoded(text, line, lineEncoding);
    return onLine(text);
  });
}

}  // namespace

TextEncoding ForEachDecodedLine(std::string_view bytes, const std::function<void(std::u16string_view)>& onLine,
                                size_t pieceBytes) {
  TextEncoding encoding = TextEncoding::Ansi;
  ForEachPieceLine(MemoryPieceReader(bytes), std::max<size_t>(pieceBytes, 1), encoding,
      [&onLine](std::u16string_view line) {
        onLine(line);
        return true;
      });
  return encoding;
}

bool ForEachFileLine(const std::u16string& path, TextEncoding& encoding,
                     const std::function<bool(std::u16string_view)>& onLine) {
  encoding = TextEncoding::Ansi;
  TFileReader file(path);
  if (!file.IsOpen()) return false;
  return ForEachPieceLine([&file](char* to, size_t size) { return file.Read(to, size); }, 1 << 16, encoding,
                          onLine);
}

bool ForEachFileLineBytes(const std::u16string& path, TextEncoding& encoding,
                          TFunctionRef<bool(std::string_view, TextEncoding)> onLine) {
  encoding = TextEncoding::Ansi;
  TFileReader file(path);
  if (!file.IsOpen()) return false;
  return ForEachPieceLineBytes([&file](char* to, size_t size) { return file.Read(to, size); }, 1 << 16, encoding,
                               onLine);
}

bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines, TextEncoding& encoding) {
  lines.clear();
  const bool ok = ForEachFileLine(path, encoding, [&lines](std::u16string_view line) {
    lines.emplace_back(line);
    return true;
  });
  if (!ok) lines.clear();
  return ok;
}

std::string EncodeTextLines(std::span<const std::u16string> lines, TextEncoding encoding) {
  std::string bytes;
  // Reserved once: exact for ASCII lines, the bulk of any result, so a large
  // result is not copied again and again while it grows. The slack covers the
  // per-line reserve of the UTF-8 encoder.
  size_t units = 0;
  size_t longest = 0;
  for (const auto& line : lines) {
    units += line.size();
    longest = std::max(longest, line.size());
  }
  bytes.reserve(3 + units + 2 * lines.size() + 3 * longest);
  const bool utf8 = encoding != TextEncoding::Ansi;
  if (utf8) bytes = "\xEF\xBB\xBF";
  for (const auto& line : lines) {
    if (utf8) {
      if (!AppendIfAscii(bytes, line)) AppendUtf16AsUtf8(bytes, line);
    } else {
      AppendUtf16AsAnsi(bytes, line);
    }
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteTextLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding) {
  return WriteFileAtomic(path, EncodeTextLines(lines, encoding));
}
