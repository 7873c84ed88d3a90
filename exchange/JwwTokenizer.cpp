#include "exchange/JwwTokenizer.h"

#include <algorithm>
#include <span>

#include "common/ByteBlocks.h"
#include "common/DecimalScan.h"
#include "common/FieldSplitter.h"
#include "common/TextFile.h"

void TJwwLineFields::RoomForFieldsOf(size_t lineLength) {
  const size_t fields = std::min<size_t>(kMaxFields, lineLength / 2 + 1);
  if (fields_.size() < fields) fields_.resize(fields);
}

namespace {

// A buffer for `size` units that is never shrunk.
template <class Text>
typename Text::value_type* Room(Text& text, size_t size) {
  if (text.size() < size) text.resize(size);
  return text.data();
}

}  // namespace

void TJwwLineFields::Split(std::u16string_view line) {
  RoomForFieldsOf(line.size());
  const FieldSplit split = SplitFields(line.data(), line.size(), line.size(), Room(text_, line.size()),
                                       fields_.data(), kMaxFields);
  count_ = static_cast<int32_t>(split.count);
  codeHasEquals_ = split.codeHasEquals;
  ascii_ = false;
  widened_ = SIZE_MAX;
}

void TJwwLineFields::SplitBytes(std::string_view line, TextEncoding encoding, bool padded) {
  const size_t n = line.size();
  const size_t readable = padded ? n + kSlack : n;
  RoomForFieldsOf(n);
  // A long line, a text's tail, keeps no bytes: it would only cost memory. It
  // is split into units at once, and split again into bytes only to be decoded.
  constexpr size_t kPlainLongest = 1 << 16;
  if (n > kPlainLongest) {
    FieldSplit split = SplitFields(line.data(), n, readable, Room(text_, n + kSlack), fields_.data(), kMaxFields);
    if (split.high) split = SplitFields(line.data(), n, readable, Room(bytes_, n + kSlack), fields_.data(), kMaxFields);
    count_ = static_cast<int32_t>(split.count);
    codeHasEquals_ = split.codeHasEquals;
    ascii_ = false;
    widened_ = SIZE_MAX;
    if (split.high) DecodeFields(bytes_.data(), split.quote, encoding);
    return;
  }
  const FieldSplit split = SplitFields(line.data(), n, readable, Room(plain_, n + kSlack), fields_.data(), kMaxFields);
  count_ = static_cast<int32_t>(split.count);
  codeHasEquals_ = split.codeHasEquals;
  ascii_ = !split.high;
  widened_ = SIZE_MAX;
  if (split.high) {
    DecodeFields(plain_.data(), split.quote, encoding);
  } else {
    Room(text_, n + kSlack);
    widened_ = 0;
  }
}

// The ASCII fields' bytes as units up to end at least, a block at a time:
// both buffers have room for a block past the fields.
void TJwwLineFields::WidenTo(size_t end) const {
  char16_t* const out = text_.data();
  const char* const bytes = plain_.data();
  size_t i = widened_;
  for (; i < end; i += byteblocks::kBlock) byteblocks::Widen(bytes + i, out + i);
  widened_ = i;
}

void TJwwLineFields::DecodeFields(const char* bytes, size_t quote, TextEncoding encoding) {
  // A field's text may be shorter than its bytes. The bytes on either side of
  // the dropped quote are decoded apart, as they were apart in the line.
  std::u16string decoded;
  decoded.swap(text_);
  decoded.clear();
  // Fields of ASCII, numbers and codes, are only widened.
  const auto decode = [&](size_t from, size_t to) {
    const std::string_view piece(bytes + from, to - from);
    if (std::all_of(piece.begin(), piece.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      const size_t at = decoded.size();
      decoded.resize(at + piece.size());
      std::copy(piece.begin(), piece.end(), decoded.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      AppendDecodedLine(decoded, piece, encoding);
    }
  };
  for (FieldSpan& span : std::span(fields_.data(), static_cast<size_t>(count_))) {
    const size_t begin = span.begin;
    const size_t end = span.end;
    span.begin = decoded.size();
    if (quote > begin && quote < end) {
      decode(begin, quote);
      decode(quote, end);
    } else {
      decode(begin, end);
    }
    span.end = decoded.size();
  }
  text_.swap(decoded);
}

// One function for every number of every record: its branches learn the
// file's numbers once, wherever they stand.
double TJwwLineFields::Float(int32_t k) const {
  double x;
  if (std::string_view s; AsciiField(k, s) && ExactDecimal(ScanDecimal<true>(s), x)) return x;
  return UnitsFloat(k);
}

// Apart, so that the common path above keeps no frame of its own.
[[gnu::noinline]] double TJwwLineFields::UnitsFloat(int32_t k) const {
  double x;
  if (!ascii_ && ExactDecimal(ScanDecimal((*this)[k]), x)) return x;
  return TextToFloat((*this)[k]);
}

void TJwwLineFields::TakeField(int32_t k, size_t skip, std::u16string& out) {
  const std::u16string_view field = (*this)[k];
  const std::u16string_view value = skip < field.size() ? field.substr(skip) : std::u16string_view();
  constexpr size_t kLong = 1 << 16;
  if (k != count_ - 1 || value.size() < kLong) {
    out = value;
    return;
  }
  const size_t begin = static_cast<size_t>(value.data() - text_.data());
  const size_t length = value.size();
  out = std::move(text_);
  text_ = std::u16string();
  out.erase(0, begin);
  out.resize(length);
  count_ = 0;
}

void TJwwLineFields::Release() {
  std::u16string().swap(text_);
  std::string().swap(plain_);
  std::string().swap(bytes_);
  count_ = 1;
  std::vector<FieldSpan>(1, FieldSpan{0, 0}).swap(fields_);
  codeHasEquals_ = false;
  ascii_ = false;
  widened_ = SIZE_MAX;
}
