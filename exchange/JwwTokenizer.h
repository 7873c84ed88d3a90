#pragma once
// One line of the host data file split into its fields (FieldSplitter.h),
// and the fields read as numbers.
//
// The fields live in one buffer that is reused from line to line, so splitting
// allocates only when a line is longer than every line before it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/FieldSplitter.h"
#include "common/NumberText.h"
#include "common/TextEncoding.h"

class TJwwLineFields {
 public:
  static constexpr int32_t kMaxFields = 400;  // further fields of a line are dropped

  void Split(std::u16string_view line);
  // The same for one line of UTF-8 or ANSI bytes, split before it is decoded:
  // each field decoded on its own gives the fields of the decoded line. Lines
  // of ASCII, the bulk of any file, are not decoded at all, and their fields
  // are widened only when asked for as text.
  // When `padded`, kSlack bytes after the line may be read (their values do
  // not matter), as after every line of TTextLineSplitter: the line is then
  // scanned sixteen bytes at a time to its very end.
  void SplitBytes(std::string_view line, TextEncoding encoding, bool padded = false);

  // Field k without its first `skip` code units into out. A long last field,
  // where a line's text tail ends up, is moved there with the field buffer
  // instead of copied, and the fields are then gone; other fields are copied.
  void TakeField(int32_t k, size_t skip, std::u16string& out);

  // Gives the buffers back; the fields then read as those of a new object
  // (one empty field). In place: a new object to assign from would be a few
  // kilobytes on the reader's stack.
  void Release();

  // Field k as bytes, when the line was split by SplitBytes and is all ASCII;
  // otherwise false. The field is followed by at least kSlack readable bytes,
  // so that it may be read a machine word at a time.
  static constexpr size_t kSlack = 16;
  bool AsciiField(int32_t k, std::string_view& field) const {
    if (!ascii_ || k < 0 || k >= count_) return false;
    const FieldSpan span = fields_[static_cast<size_t>(k)];
    field = std::string_view(plain_.data() + span.begin, span.end - span.begin);
    return true;
  }

  // Whether field 0 holds an equals sign, without which it cannot hold "file=".
  bool CodeHasEquals() const { return codeHasEquals_; }

  // The number of fields; 1 for an empty line, whose field 0 is empty.
  int32_t Count() const { return count_; }
  // Field k; empty when the line has no field k.
  std::u16string_view operator[](int32_t k) const {
    if (k < 0 || k >= count_) return {};
    const FieldSpan span = fields_[static_cast<size_t>(k)];
    if (span.end > widened_) WidenTo(span.end);
    return std::u16string_view(text_.data() + span.begin, span.end - span.begin);
  }

  // Field k as TextToFloat and TextToInt read it. A plain decimal, the form of
  // nearly every number, is read from the field's bytes where the line is
  // ASCII, eight digits to a word.
  double Float(int32_t k) const;
  int32_t Int(int32_t k) const { return TextToInt((*this)[k]); }

 private:
  // The line's units, fields in place (a dropped quote closes up the rest), or
  // a line beyond ASCII decoded field after field. An ASCII line's units
  // are widened from its bytes only as far as a field is asked for as text:
  // most fields are numbers, read from the bytes.
  mutable std::u16string text_;
  mutable size_t widened_ = SIZE_MAX;  // units of text_ that hold the fields'
  void WidenTo(size_t end) const;
  double UnitsFloat(int32_t k) const;  // Float of a line beyond ASCII, or of any other text
  // Field k is text_[fields_[k].begin, fields_[k].end). As long as the longest
  // line seen can need (a field takes a unit and a separator), at most
  // kMaxFields: a short file's model is then a few kilobytes smaller.
  std::vector<FieldSpan> fields_ = std::vector<FieldSpan>(1, FieldSpan{0, 0});
  void RoomForFieldsOf(size_t lineLength);
  int32_t count_ = 1;
  bool codeHasEquals_ = false;
  // An ASCII line's bytes too, in the places of text_'s units, so that
  // numbers are read from bytes, eight digits to a word.
  std::string plain_;
  bool ascii_ = false;
  // The fields of a line beyond ASCII decoded one by one from their bytes.
  void DecodeFields(const char* bytes, size_t quote, TextEncoding encoding);
  std::string bytes_;  // a long line's fields as bytes, when they must be decoded
};
