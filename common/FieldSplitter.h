#pragma once
// The field grammar of the host data file's lines, written once for lines of
// bytes and of UTF-16 units.
//
// Fields are separated by spaces and, until the text tail begins, tabs; runs
// of separators separate nothing. A double quote or an equals sign begins the
// text tail: from there on the rest of the line, separators included, belongs
// to the field that was current. The quote itself is dropped, the equals sign
// kept. A separator at the end of the line opens an empty last field, which
// counts. Fields beyond the most a caller keeps are dropped.
//
// Every unit the grammar looks at is ASCII, and no multi-byte character of
// UTF-8 or CP932 holds an ASCII byte, so a line's bytes split into the bytes
// of the fields that its decoded text splits into.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "common/ByteBlocks.h"

// Field k of a split line is out[begin, end).
struct FieldSpan {
  size_t begin;
  size_t end;
};

struct FieldSplit {
  size_t count = 1;  // fields; 1 for an empty line, whose field 0 is empty
  // Where in out the dropped quote stood (npos without one): the units on
  // either side of it were apart in the line.
  size_t quote = std::string_view::npos;
  bool codeHasEquals = false;  // field 0 holds an equals sign
  bool high = false;           // a unit beyond ASCII was kept
};

// Splits line[0, n): the line is copied to out, where each unit keeps its
// place up to the dropped quote (out has room for n units and a byte block
// more), and fields gets the spans (room for min(maxFields, n / 2 + 1)).
// Units of In are stored as Out, which may be wider. Bytes are scanned a block
// at a time, and blocks may be read up to `readable`, at least n.
template <class In, class Out>
FieldSplit SplitFields(const In* line, size_t n, size_t readable, Out* out, FieldSpan* fields, size_t maxFields) {
  using Unit = std::make_unsigned_t<In>;
  FieldSplit split;
  size_t field = 0;
  size_t begin = 0;  // where the current field begins
  // The unit at q stops the field mode; false once the fields are complete.
  const auto stop = [&](size_t q) {
    const In c = line[q];
    if (c == ' ' || c == '\t') {
      if (q == begin) {  // the current field is still empty
        begin = q + 1;
        return true;
      }
      fields[field] = {begin, q};
      if (field + 1 == maxFields) return false;  // no room for another field
      ++field;
      begin = q + 1;
      return true;
    }
    // A quote or an equals sign: the rest of the line is the current field's.
    const size_t from = c == '"' ? q + 1 : q;
    if (c == '"') split.quote = q;
    Unit seen = 0;
    bool equals = c == '=';
    for (size_t i = from; i < n; ++i) {
      const auto u = static_cast<Unit>(line[i]);
      seen |= u;
      equals |= u == '=';
      out[i - (from - q)] = u;
    }
    if (seen >= 0x80) split.high = true;
    if (field == 0) split.codeHasEquals = equals;
    fields[field] = {begin, n - (from - q)};
    return false;
  };

  bool open = true;
  size_t k = 0;
  if constexpr (sizeof(In) == 1) {
    using byteblocks::kBlock;
    uint32_t high = 0;
    for (; open && k < n && k + kBlock <= readable; k += kBlock) {
      const char* block = line + k;
      if constexpr (sizeof(Out) == 1) {
        std::copy_n(block, kBlock, out + k);
      } else {
        byteblocks::Widen(block, out + k);
      }
      const uint32_t valid = n - k < kBlock ? (uint32_t{1} << (n - k)) - 1 : 0xFFFF;
      uint32_t stops = byteblocks::FieldStops(block) & valid;
      uint32_t blockHigh = byteblocks::High(block) & valid;
      while (stops != 0) {
        const size_t q = k + static_cast<size_t>(std::countr_zero(stops));
        stops &= stops - 1;
        if (!stop(q)) {
          open = false;
          // The units after a field that the limit cut off are dropped.
          if (line[q] == ' ' || line[q] == '\t') blockHigh &= (uint32_t{1} << (q - k)) - 1;
          break;
        }
      }
      high |= blockHigh;
    }
    if (high != 0) split.high = true;
  }
  Unit seen = 0;
  for (; open && k < n; ++k) {
    const auto u = static_cast<Unit>(line[k]);
    out[k] = u;
    if (u == ' ' || u == '\t' || u == '"' || u == '=') {
      open = stop(k);
    } else {
      seen |= u;
    }
  }
  if (seen >= 0x80) split.high = true;
  if (open) fields[field] = {begin, n};
  split.count = field + 1;
  return split;
}
