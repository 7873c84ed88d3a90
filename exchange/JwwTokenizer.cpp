#include "exchange/JwwTokenizer.h"

void TJwwLineFields::Split(std::u16string_view line) {
  // A field never holds more code units than its line, so the buffer only has
  // to be as long as the longest line seen; it is never shrunk.
  if (text_.size() < line.size()) text_.resize(line.size());
  char16_t* const out = text_.data();
  size_t length = 0;
  size_t field = 0;
  bool fieldMode = true;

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
    out[length++] = c;
  }
  bounds_[field + 1] = length;
  count_ = static_cast<int32_t>(field) + 1;
}
