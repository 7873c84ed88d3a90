#pragma once
// TJwwOutputLines: the output command buffer, kept as the bytes of the result
// file (ASCII lines narrowed, any other as its UTF-16 units, each with CR LF),
// so that an all-ASCII buffer is written as it stands. One buffer, not a string
// per line: a short-lived process pays for every memory page it touches. The
// index of line ends is built only once a line is read back, replaced or not
// plain. A long result may be written out as it grows: the lines held then
// go to the result file and the buffer goes on from the next element.
// Behaviour: tests/exchange/JwwOutputLines_test.cpp.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GrowingArray.h"
#include "common/TextEncoding.h"

class TJwwOutputLines {
 public:
  // Lines 0 .. Count() - 1 as sent.
  size_t Count() const { return count_; }

  // The length the growth rule gives the buffer: Count() rounded up to a
  // whole thousand.
  size_t size() const { return (Count() + 999) / 1000 * 1000; }
  bool empty() const { return count_ == 0; }

  // Line i as sent; an element of the grown length that holds no line yet,
  // and a line written out (below Written()), is empty.
  std::u16string operator[](size_t i) const;
  // The first `count` elements.
  std::vector<std::u16string> Lines(size_t count) const;

  // Lines 0 .. Written() - 1 went to the result file and are no longer held.
  size_t Written() const { return written_; }
  // The bytes the lines held take.
  size_t HeldBytes() const { return bytes_.size(); }
  // Lines Written() .. count - 1.
  std::vector<std::u16string> HeldLines(size_t count) const;
  // The lines held were written out: they are dropped, and the next line is
  // still element Count(). Storing at an element below Written() drops the
  // lines held and makes that element the next, so that Written() falls to it.
  void DropHeld();

  // Stores line as element `at` and drops any line stored after it; elements
  // before it that hold no line yet are stored empty.
  void Store(size_t at, std::u16string_view line);
  // The same for a line that write(out) writes as plain ASCII bytes (no line
  // feed among them) at out, where it has room for `room` bytes, answering the
  // line's end: composed in place, with neither a copy nor a check. For the
  // commands of the drawing runs.
  template <class Write>
  void StoreAscii(size_t at, size_t room, const Write& write) {
    // The next line of a started buffer, as nearly every line of a drawing
    // run is, without a call.
    if (at == Count() && !bytes_.empty()) {
      EndAscii(write(bytes_.Extend(room + 2)));
      return;
    }
    EndAscii(write(RoomAt(at, room + 2)));
  }

  // The result file of lines Written() .. count - 1 when all of them are
  // ASCII: each followed by CR LF, after the UTF-8 byte-order mark when utf8
  // is set and no line was written out yet.
  std::optional<std::string_view> AsciiFileBytes(size_t count, bool utf8) const;

  void clear();
  void Release();

 private:
  void Truncate(size_t count);
  // Builds the index of line ends from the line feeds, if there is none yet:
  // of the lines in the first `end` bytes, or of all of them.
  void IndexUpTo(size_t end) const;
  void Index() const { IndexUpTo(bytes_.size()); }
  // Makes `at` the next element (as Store does) and answers `room` bytes at
  // the end of the buffer for it.
  char* RoomAt(size_t at, size_t room);
  // Ends the plain line that RoomAt's room holds up to `end` with CR LF, as
  // the next element.
  void EndAscii(char* end) {
    *end++ = '\r';
    *end++ = '\n';
    bytes_.Shrink(static_cast<size_t>(end - bytes_.data()));
    ++count_;
    if (indexed_) *ends_.Extend(1) = static_cast<uint64_t>(bytes_.size()) << 1;
  }
  // Line i's bounds in bytes_ (Written() <= i < Count()); need the index.
  size_t Begin(size_t i) const { return i == written_ ? kMark.size() : End(i - 1); }
  size_t End(size_t i) const { return static_cast<size_t>(ends_[i - written_] >> 1); }
  bool IsWide(size_t i) const { return (ends_[i - written_] & 1) != 0; }

  static constexpr std::string_view kMark = kUtf8ByteOrderMark;
  // The byte-order mark, then every line: ASCII as bytes and CR LF, a wide
  // line as its UTF-16 units in the machine's byte order.
  TGrowingArray<char> bytes_;
  size_t count_ = 0;
  size_t written_ = 0;
  // Per line held, once indexed_: where it ends in bytes_, shifted left once, the
  // low bit set for a wide line. Until then every line is plain. Built by the
  // readers of a const buffer too.
  mutable TGrowingArray<uint64_t> ends_;
  mutable bool indexed_ = false;
  size_t firstWide_ = kNone;
  static constexpr size_t kNone = SIZE_MAX;
};
