/*
 * Packs lines into one byte buffer with a table of their ends, and turns them back into UTF-16
 * strings. Store asks RoomAt for space, which first drops everything from the wanted index on,
 * starts an empty buffer with the mark and fills gaps with empty lines, so writing happens only at
 * the end. The bytes, the ends and firstWide_ must change together.
 */
#include "exchange/JwwOutputLines.h"

#include <algorithm>
#include <cstring>

#include "common/AsciiText.h"

namespace {

// Room for the first two blocks of the growth rule in a drawing run: the
// reservation takes memory pages only as the lines fill it.
constexpr size_t kFirstBytes = 1 << 16;
constexpr size_t kFirstLines = 2000;

}  // namespace

std::u16string TJwwOutputLines::operator[](size_t i) const {
  if (i >= Count()) return {};
  const char* begin = bytes_.data() + Begin(i);
  const char* end = bytes_.data() + End(i);
  // Leaves out the stored CR LF, which a wide line does not have.
  if (!IsWide(i)) return std::u16string(begin, end - 2);
  std::u16string line(static_cast<size_t>(end - begin) / sizeof(char16_t), u'\0');
  std::memcpy(line.data(), begin, static_cast<size_t>(end - begin));
  return line;
}

std::vector<std::u16string> TJwwOutputLines::Lines(size_t count) const {
  std::vector<std::u16string> lines(count);
  for (size_t i = 0; i < count; ++i) lines[i] = (*this)[i];
  return lines;
}

void TJwwOutputLines::Store(size_t at, std::u16string_view line) {
  char* out = RoomAt(at, line.size() + 2);
  if (NarrowAscii(line, out)) {
    EndAscii(out + line.size());
    return;
  }
  // Gives back the room sized for ASCII, with whatever NarrowAscii wrote there.
  bytes_.Shrink(static_cast<size_t>(out - bytes_.data()));
  const size_t wideBytes = line.size() * sizeof(char16_t);
  std::memcpy(bytes_.Extend(wideBytes), line.data(), wideBytes);
  // Count() is still this line's own index, as its end is added next. After "AB" ends at byte 7, a
  // one-unit wide line ends at 9 and is recorded as 19.
  if (firstWide_ == kNone) firstWide_ = Count();
  *ends_.Extend(1) = static_cast<uint64_t>(bytes_.size()) << 1 | 1;
}

std::optional<std::string_view> TJwwOutputLines::AsciiFileBytes(size_t count, bool utf8) const {
  if (count > Count() || (firstWide_ != kNone && firstWide_ < count)) return std::nullopt;
  if (bytes_.empty()) return utf8 ? kMark : std::string_view();
  const size_t from = utf8 ? 0 : kMark.size();
  return std::string_view(bytes_.data() + from, Begin(count) - from);
}

char* TJwwOutputLines::RoomAt(size_t at, size_t room) {
  if (at < Count()) Truncate(at);
  if (bytes_.empty()) {
    bytes_.Reserve(kFirstBytes);
    ends_.Reserve(kFirstLines);
    std::copy(kMark.begin(), kMark.end(), bytes_.Extend(kMark.size()));
  }
  while (Count() < at) Store(Count(), {});
  return bytes_.Extend(room);
}

void TJwwOutputLines::Truncate(size_t count) {
  if (firstWide_ >= count) firstWide_ = kNone;
  // Begin(0) lies after the mark, so cutting to no lines keeps it and RoomAt does not add a
  // second.
  bytes_.Shrink(Begin(count));
  ends_.Shrink(count);
}

void TJwwOutputLines::clear() {
  bytes_.clear();
  ends_.clear();
  firstWide_ = kNone;
}

void TJwwOutputLines::Release() {
  bytes_.Release();
  ends_.Release();
  firstWide_ = kNone;
}
