/*
 * Looks after the buffer behind the line scan. In each round PieceSpace makes room behind the kept
 * bytes, the caller fills it, Arrive counts what came, and KeepUnfinished moves the open line to
 * the front.
 */
#include "common/TextLineSplitter.h"

#include <algorithm>
#include <cstring>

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

bool TTextLineSplitter::Arrive(size_t size) {
  used_ += size;
  std::memset(buffer_.get() + used_, 0, kPadding);  // read past a line's end, never used
  return marked_ || TakeMark(false);
}

bool TTextLineSplitter::TakeMark(bool atEnd) {
  // Fewer than three bytes cannot rule out the UTF-8 mark, unless no more will come.
  if (used_ < 3 && !atEnd) return false;
  std::string_view bytes(buffer_.get(), used_);
  encoding_ = TakeByteOrderMark(bytes);
  const size_t mark = used_ - bytes.size();
  if (mark > 0) std::memmove(buffer_.get(), buffer_.get() + mark, used_ - mark);
  used_ -= mark;
  marked_ = true;
  return true;
}

size_t TTextLineSplitter::FirstLineStart() {
  const size_t unit = Unit();
  if (!afterCR_ || used_ < unit) return 0;
  afterCR_ = false;
  return UnitAt(buffer_.get(), 0) == u'\n' ? unit : 0;
}

void TTextLineSplitter::KeepUnfinished(size_t lineStart) {
  std::memmove(buffer_.get(), buffer_.get() + lineStart, used_ - lineStart);
  used_ -= lineStart;
  // With 7 bytes of UTF-16 kept, scanned_ is 6: the odd byte waits for its other half.
  scanned_ = used_ - used_ % Unit();
}
