#include "exchange/JwwOutputLines.h"

#include <algorithm>
#include <cstring>

#include "common/AsciiText.h"

namespace {

// Room for the first lines of a drawing run: the reservation takes memory
// pages only as the lines fill it.
constexpr size_t kFirstBytes = 1 << 16;

}  // namespace

std::u16string TJwwOutputLines::operator[](size_t i) const {
  if (i >= Count() || i < written_) return {};
  Index();
  const char* begin = bytes_.data() + Begin(i);
  const char* end = bytes_.data() + End(i);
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

std::vector<std::u16string> TJwwOutputLines::HeldLines(size_t count) const {
  std::vector<std::u16string> lines;
  for (size_t i = written_; i < count; ++i) lines.push_back((*this)[i]);
  return lines;
}

void TJwwOutputLines::DropHeld() {
  if (!bytes_.empty()) bytes_.Shrink(kMark.size());
  ends_.clear();
  indexed_ = false;
  firstWide_ = kNone;
  written_ = count_;
}

void TJwwOutputLines::Store(size_t at, std::u16string_view line) {
  char* out = RoomAt(at, line.size() + 2);
  const bool ascii = NarrowAscii(line, out);
  const size_t begin = static_cast<size_t>(out - bytes_.data());
  // A line that is not plain cannot be found by its line feeds: the lines
  // before it are indexed, and every line from here on.
  if (!ascii || std::memchr(out, '\n', line.size()) != nullptr) IndexUpTo(begin);
  if (ascii) {
    EndAscii(out + line.size());
    return;
  }
  bytes_.Shrink(begin);
  const size_t wideBytes = line.size() * sizeof(char16_t);
  std::memcpy(bytes_.Extend(wideBytes), line.data(), wideBytes);
  if (firstWide_ == kNone) firstWide_ = Count();
  ++count_;
  *ends_.Extend(1) = static_cast<uint64_t>(bytes_.size()) << 1 | 1;
}

std::optional<std::string_view> TJwwOutputLines::AsciiFileBytes(size_t count, bool utf8) const {
  if (count > Count() || count < written_ || (firstWide_ != kNone && firstWide_ < count)) return std::nullopt;
  const bool mark = utf8 && written_ == 0;
  if (bytes_.empty()) return mark ? kMark : std::string_view();
  const size_t from = mark ? 0 : kMark.size();
  // All lines end where the bytes end.
  if (count == Count()) return std::string_view(bytes_.data() + from, bytes_.size() - from);
  Index();
  return std::string_view(bytes_.data() + from, Begin(count) - from);
}

char* TJwwOutputLines::RoomAt(size_t at, size_t room) {
  if (at < Count()) Truncate(at);
  if (bytes_.empty()) {
    bytes_.Reserve(kFirstBytes);
    std::copy(kMark.begin(), kMark.end(), bytes_.Extend(kMark.size()));
  }
  while (Count() < at) Store(Count(), {});
  return bytes_.Extend(room);
}

void TJwwOutputLines::Truncate(size_t count) {
  if (count < written_) {
    // Lines written out cannot be taken back: the next line is element count.
    DropHeld();
    written_ = count_ = count;
    return;
  }
  Index();
  if (firstWide_ >= count) firstWide_ = kNone;
  bytes_.Shrink(Begin(count));
  ends_.Shrink(count - written_);
  count_ = count;
}

void TJwwOutputLines::IndexUpTo(size_t end) const {
  if (indexed_) return;
  indexed_ = true;
  ends_.Reserve(count_);
  if (bytes_.empty()) return;
  const char* const data = bytes_.data();
  for (const char* p = data + kMark.size(); p < data + end;) {
    const auto* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(data + end - p)));
    if (feed == nullptr) break;  // never: every plain line ends with CR LF
    p = feed + 1;
    *ends_.Extend(1) = static_cast<uint64_t>(p - data) << 1;
  }
}

void TJwwOutputLines::clear() {
  bytes_.clear();
  ends_.clear();
  count_ = 0;
  written_ = 0;
  indexed_ = false;
  firstWide_ = kNone;
}

void TJwwOutputLines::Release() {
  bytes_.Release();
  ends_.Release();
  count_ = 0;
  written_ = 0;
  indexed_ = false;
  firstWide_ = kNone;
}
