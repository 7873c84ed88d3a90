#include "exchange/JwwOutputLines.h"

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
  const size_t begin = Begin(i);
  const size_t end = End(i);
  if (!IsWide(i)) return std::u16string(bytes_.begin() + static_cast<ptrdiff_t>(begin),
                                        bytes_.begin() + static_cast<ptrdiff_t>(end - 2));
  std::u16string line((end - begin) / sizeof(char16_t), u'\0');
  std::memcpy(line.data(), bytes_.data() + begin, end - begin);
  return line;
}

void TJwwOutputLines::Store(size_t at, std::u16string_view line) {
  if (at < Count()) Truncate(at);
  if (bytes_.empty()) {
    bytes_.reserve(kFirstBytes);
    ends_.reserve(kFirstLines);
    bytes_ = kMark;
  }
  while (Count() < at) Store(Count(), {});

  const size_t begin = bytes_.size();
  bytes_.resize(begin + line.size() + 2);
  if (NarrowAscii(line, bytes_.data() + begin)) {
    bytes_[begin + line.size()] = '\r';
    bytes_[begin + line.size() + 1] = '\n';
    ends_.push_back(static_cast<uint64_t>(bytes_.size()) << 1);
    return;
  }
  const size_t wideBytes = line.size() * sizeof(char16_t);
  bytes_.resize(begin + wideBytes);
  std::memcpy(bytes_.data() + begin, line.data(), wideBytes);
  if (firstWide_ == kNone) firstWide_ = Count();
  ends_.push_back(static_cast<uint64_t>(bytes_.size()) << 1 | 1);
}

std::optional<std::string_view> TJwwOutputLines::AsciiFileBytes(size_t count, bool utf8) const {
  if (count > Count() || (firstWide_ != kNone && firstWide_ < count)) return std::nullopt;
  if (bytes_.empty()) return utf8 ? kMark : std::string_view();
  const size_t from = utf8 ? 0 : kMark.size();
  return std::string_view(bytes_).substr(from, Begin(count) - from);
}

void TJwwOutputLines::Truncate(size_t count) {
  if (firstWide_ >= count) firstWide_ = kNone;
  bytes_.resize(Begin(count));
  ends_.resize(count);
}

void TJwwOutputLines::clear() {
  bytes_.clear();
  ends_.clear();
  firstWide_ = kNone;
}

void TJwwOutputLines::Release() {
  std::string().swap(bytes_);
  std::vector<uint64_t>().swap(ends_);
  firstWide_ = kNone;
}
