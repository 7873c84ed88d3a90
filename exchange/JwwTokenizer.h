#pragma once
// Splits one line of the host data file into its fields.
//
// Fields are separated by spaces and, until the text tail begins, tabs; runs
// of separators separate nothing. A double quote or an equals sign begins the
// text tail: from there on the rest of the line, separators included, belongs
// to the field that was current. The quote itself is dropped, the equals sign
// kept. A separator at the end of the line opens an empty last field, which
// counts.
//
// The fields live in one buffer that is reused from line to line, so splitting
// allocates only when a line is longer than every line before it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TJwwLineFields {
 public:
  static constexpr int32_t kMaxFields = 400;  // further fields of a line are dropped

  void Split(std::u16string_view line);

  // The number of fields; 1 for an empty line, whose field 0 is empty.
  int32_t Count() const { return count_; }
  // Field k; empty when the line has no field k.
  std::u16string_view operator[](int32_t k) const {
    if (k < 0 || k >= count_) return {};
    const size_t begin = bounds_[static_cast<size_t>(k)];
    return std::u16string_view(text_.data() + begin, bounds_[static_cast<size_t>(k) + 1] - begin);
  }

 private:
  std::u16string text_;  // the fields one after another, without separators
  std::array<size_t, kMaxFields + 1> bounds_{};  // field k is text_[bounds_[k], bounds_[k + 1])
  int32_t count_ = 1;
};
