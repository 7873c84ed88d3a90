#include "exchange/JwwTokenizer.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void TJwwLineFields::RoomForFieldsOf(size_t lineLength) {
  const size_t bounds = std::min<size_t>(kMaxFields, lineLength / 2 + 1) + 1;
  if (bounds_.size() < bounds) bounds_.resize(bounds);
}

void TJwwLineFields::Split(std::u16string_view line) {
  // A field never holds more code units than its line, so the buffer only has
  // to be as long as the longest line seen; it is never shrunk.
  if (text_.size() < line.size()) text_.resize(line.size());
  RoomForFieldsOf(line.size());
  ascii_ = false;
  char16_t* const out = text_.data();
  size_t length = 0;
  size_t field = 0;
  bool fieldMode = true;
  codeHasEquals_ = false;

  for (const char16_t c : line) {
    if (fieldMode) {
      if (c == u' ' || c == u'\t') {
        if (length == bounds_[field]) continue;  // the current field is still empty
        if (field + 1 == kMaxFields) break;      // no room for another field
        bounds_[++field] = length;
        continue;
      }
      if (c == u'"') {
        fieldMode = false;
        continue;
      }
      if (c == u'=') fieldMode = false;
    }
    // Every other code unit, a surrogate pair's two halves included, is
    // appended as it is.
    if (c == u'=' && field == 0) codeHasEquals_ = true;
    out[length++] = c;
  }
  bounds_[field + 1] = length;
  count_ = static_cast<int32_t>(field) + 1;
}

namespace {

// The bytes that the field mode looks at: space, tab, quote, equals sign.
constexpr std::array<bool, 256> kFieldModeBytes = [] {
  std::array<bool, 256> table{};
  table[' '] = table['\t'] = table['"'] = table['='] = true;
  return table;
}();

}  // namespace

// Copies the plain bytes from p[i] on into out, widened, up to the next byte
// that the field mode looks at or the end of the line; answers how many. A
// whole block of sixteen is stored even when fewer are plain: out has room.
// The bytes go to plain as well, unless it is null. Blocks are read up to
// `readable`, which may lie beyond the end of the line, n.
[[gnu::always_inline]] inline size_t TJwwLineFields::CopyPlain(const unsigned char* p, size_t i, size_t n,
                                                               size_t readable, char16_t* out, char* plain,
                                                               unsigned char& high) {
  size_t copied = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (i + copied + 16 <= readable && i + copied < n) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + copied));
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('='))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + copied), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + copied + 8), _mm_unpackhi_epi8(bytes, zero));
    if (plain) _mm_storeu_si128(reinterpret_cast<__m128i*>(plain + copied), bytes);
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(special));
    const unsigned run = std::min(stops == 0 ? 16u : static_cast<unsigned>(std::countr_zero(stops)),
                                  static_cast<unsigned>(std::min<size_t>(n - i - copied, 16)));
    if ((static_cast<unsigned>(_mm_movemask_epi8(bytes)) & ((1u << run) - 1)) != 0) high = 0x80;
    copied += run;
    if (run < 16) return copied;
  }
#endif
  for (; i + copied < n; ++copied) {
    const unsigned char c = p[i + copied];
    if (kFieldModeBytes[c]) break;
    high |= c;
    out[copied] = c;
    if (plain) plain[copied] = static_cast<char>(c);
  }
  return copied;
}

void TJwwLineFields::SplitBytes(std::string_view line, TextEncoding encoding, bool padded) {
  // First as ASCII, widened while it is split; a line with any other byte is
  // split again below and decoded field by field.
  const size_t n = line.size();
  if (text_.size() < n + kSlack) text_.resize(n + kSlack);
  RoomForFieldsOf(n);
  // A long line, a text's tail, keeps no bytes: it would only cost memory.
  constexpr size_t kPlainLongest = 1 << 16;
  if (n <= kPlainLongest && plain_.size() < n + kSlack) plain_.resize(n + kSlack);
  char16_t* const out = text_.data();
  char* const plain = n <= kPlainLongest ? plain_.data() : nullptr;
  const auto* const p = reinterpret_cast<const unsigned char*>(line.data());
  const size_t readable = padded ? n + kSlack : n;
  size_t length = 0;
  size_t field = 0;
  size_t i = 0;
  unsigned char high = 0;  // any byte above ASCII sets its top bit
  codeHasEquals_ = false;

  while (i < n) {
    const size_t run = CopyPlain(p, i, n, readable, out + length, plain ? plain + length : nullptr, high);
    length += run;
    i += run;
    if (high >= 0x80 || i == n) break;  // beyond ASCII: the line is split again below
    const unsigned char c = p[i++];
    if (c == ' ' || c == '\t') {
      if (length == bounds_[field]) continue;  // the current field is still empty
      if (field + 1 == kMaxFields) break;      // no room for another field
      bounds_[++field] = length;
      continue;
    }
    // A quote or an equals sign: the rest of the line is the current field's.
    if (c == '=') {
      if (plain) plain[length] = '=';
      out[length++] = c;
    }
    const std::string_view rest = line.substr(i);
    if (field == 0 && (c == '=' || rest.find('=') != std::string_view::npos)) codeHasEquals_ = true;
    for (const char b : rest) high |= static_cast<unsigned char>(b);
    if (high >= 0x80) break;
    if (plain) std::copy(rest.begin(), rest.end(), plain + length);
    std::copy(rest.begin(), rest.end(), out + length);
    length += rest.size();
    break;
  }
  bounds_[field + 1] = length;
  count_ = static_cast<int32_t>(field) + 1;
  ascii_ = high < 0x80 && plain != nullptr;
  if (high >= 0x80) SplitDecoded(line, encoding);
}

void TJwwLineFields::SplitDecoded(std::string_view line, TextEncoding encoding) {
  if (bytes_.size() < line.size()) bytes_.resize(line.size());
  char* const out = bytes_.data();
  size_t length = 0;
  size_t field = 0;
  size_t quote = std::string_view::npos;  // where the dropped quote stood
  bool fieldMode = true;
  for (const char b : line) {
    if (fieldMode) {
      if (b == ' ' || b == '\t') {
        if (length == bounds_[field]) continue;
        if (field + 1 == kMaxFields) break;
        bounds_[++field] = length;
        continue;
      }
      if (b == '"') {
        fieldMode = false;
        quote = length;
        continue;
      }
      if (b == '=') fieldMode = false;
    }
    out[length++] = b;
  }
  bounds_[field + 1] = length;
  count_ = static_cast<int32_t>(field) + 1;
  // No byte of a character beyond ASCII looks like an equals sign.
  codeHasEquals_ = std::string_view(out, bounds_[1]).find('=') != std::string_view::npos;

  // A field's text may be shorter than its bytes. The bytes on either side of
  // the dropped quote are decoded apart, as they were apart in the line.
  std::u16string decoded;
  decoded.swap(text_);
  decoded.clear();
  const auto decode = [&](size_t from, size_t to) {
    AppendDecodedLine(decoded, std::string_view(out + from, to - from), encoding);
  };
  for (size_t k = 0; k <= field; ++k) {
    const size_t begin = bounds_[k];
    const size_t end = bounds_[k + 1];
    bounds_[k] = decoded.size();
    if (quote > begin && quote < end) {
      decode(begin, quote);
      decode(quote, end);
    } else {
      decode(begin, end);
    }
  }
  bounds_[field + 1] = decoded.size();
  text_.swap(decoded);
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
  std::vector<size_t>(2).swap(bounds_);
  codeHasEquals_ = false;
  ascii_ = false;
}
