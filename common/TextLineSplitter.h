#pragma once
// Splits encoded text into the bytes of its lines while it arrives a piece at a
// time, keeping only an unfinished line between pieces; the lines are those of
// ForEachLine over DecodeText's text (tests/common/DecodedLines_test.cpp). The
// line callback is a template parameter, so that it is inlined into the scan.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/ByteBlocks.h"
#include "common/TextEncoding.h"

class TTextLineSplitter {
 public:
  // Readable bytes that follow every line handed out, so that a line may be
  // scanned a block at a time past its end.
  static constexpr size_t kPadding = byteblocks::kBlock;

  // Room for the next piece of at most `size` bytes; then Commit the count.
  char* PieceSpace(size_t size);
  // Splits what arrived, handing each line's bytes without the line end to
  // onLine, which answers false to stop the splitting. False once the text
  // ended (at a NUL) or onLine stopped it.
  template <class OnLine>
  bool Commit(size_t size, OnLine&& onLine) {
    if (ended_) return false;
    if (!Arrive(size)) return true;  // fewer than three bytes so far
    return Scan(onLine, false);
  }
  // The end of the bytes: hands out the last line when it has no line end.
  template <class OnLine>
  void Finish(OnLine&& onLine) {
    if (ended_) return;
    if (!marked_) TakeMark(true);
    Scan(onLine, true);
  }
  // Known once the first three bytes, or all bytes, arrived.
  TextEncoding Encoding() const { return encoding_; }

 private:
  bool Arrive(size_t size);
  bool TakeMark(bool atEnd);
  size_t Unit() const { return IsWide(encoding_) ? 2 : 1; }
  char16_t UnitAt(const char* p, size_t k) const {
    if (!IsWide(encoding_)) return static_cast<unsigned char>(p[k]);
    const auto a = static_cast<unsigned char>(p[k]), b = static_cast<unsigned char>(p[k + 1]);
    return static_cast<char16_t>(encoding_ == TextEncoding::Utf16BE ? (a << 8 | b) : (b << 8 | a));
  }
  // The start of the first line: past a LF that completes a CR at the end of
  // the piece before.
  size_t FirstLineStart();
  // Keeps the unfinished line from lineStart on at the front of the buffer.
  void KeepUnfinished(size_t lineStart);

  template <class OnLine>
  bool Scan(OnLine& onLine, bool atEnd);
  template <class OnLine>
  bool ScanBytes(OnLine& onLine, size_t k, size_t whole, size_t& lineStart);
  template <class OnLine>
  bool ScanUnits(OnLine& onLine, size_t k, size_t whole, size_t& lineStart);

  // The unfinished line, then the piece that arrives. Grown without being
  // filled, so that only the bytes that arrive take memory pages.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t used_ = 0;      // bytes of buffer_ that hold data
  size_t scanned_ = 0;   // bytes of the unfinished line already searched for a line end
  TextEncoding encoding_ = TextEncoding::Ansi;
  bool marked_ = false;  // the byte-order mark has been looked for
  bool afterCR_ = false; // a line ended in CR: a LF next belongs to that line end
  bool ended_ = false;
};

// Hands out every line that ends in the data, then keeps the unfinished one at
// the front of the buffer. A CR at the very end of the data ends its line at
// once; afterCR_ then swallows a LF that arrives next.
template <class OnLine>
bool TTextLineSplitter::Scan(OnLine& onLine, bool atEnd) {
  size_t lineStart = FirstLineStart();
  const size_t unit = Unit();
  const size_t whole = used_ - used_ % unit;  // bytes of complete units
  const size_t from = scanned_ > lineStart ? scanned_ : lineStart;
  if (!(unit == 1 ? ScanBytes(onLine, from, whole, lineStart) : ScanUnits(onLine, from, whole, lineStart))) {
    ended_ = true;
    return false;
  }
  if (atEnd) {
    if (used_ > lineStart) onLine(std::string_view(buffer_.get() + lineStart, used_ - lineStart));
    ended_ = true;
    used_ = 0;
    return false;
  }
  KeepUnfinished(lineStart);
  return true;
}

// One byte a unit: the bytes at or below CR of sixteen at a time (line ends,
// NUL, and the rare tab) as a bit mask, whose bits are taken in order, so that
// a short line costs a few instructions.
template <class OnLine>
bool TTextLineSplitter::ScanBytes(OnLine& onLine, size_t k, size_t whole, size_t& lineStart) {
  const char* p = buffer_.get();
  size_t start = lineStart;     // kept in a register, stored once at the end
  bool swallowFirstLF = false;  // the block starts with the LF of a CR before it
  bool go = true;
  for (; go && k < whole; k += byteblocks::kBlock) {
    // The padding keeps the block readable; bits beyond the data are dropped.
    uint32_t mask = byteblocks::AtMost(p + k, '\r');
    if (whole - k < byteblocks::kBlock) mask &= (uint32_t{1} << (whole - k)) - 1;
    if (swallowFirstLF) mask &= ~uint32_t{1}, swallowFirstLF = false;
    while (mask != 0) {
      const size_t at = k + static_cast<size_t>(std::countr_zero(mask));
      mask &= mask - 1;
      const char c = p[at];
      if (c != '\r' && c != '\n') {
        if (c != '\0') continue;
        // The text ends here; its last line needs no line end.
        if (at > start) onLine(std::string_view(p + start, at - start));
        go = false;
        break;
      }
      if (!onLine(std::string_view(p + start, at - start))) {
        go = false;
        break;
      }
      start = at + 1;
      if (c == '\n') continue;
      if (at + 1 == whole) {
        afterCR_ = true;
      } else if (p[at + 1] == '\n') {
        // The LF's bit is the next one, here or first in the next block.
        start = at + 2;
        if (mask != 0) {
          mask &= mask - 1;
        } else {
          swallowFirstLF = true;
        }
      }
    }
  }
  lineStart = start;
  return go;
}

// Two bytes a unit, in either byte order.
template <class OnLine>
bool TTextLineSplitter::ScanUnits(OnLine& onLine, size_t k, size_t whole, size_t& lineStart) {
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
