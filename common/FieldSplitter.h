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

struct FieldSplit {
  size_t count = 1;  // fields; 1 for an empty line, whose field 0 is empty
  // Where in the fields' units the dropped quote stood (npos without one): the
  // units on either side of it were apart in the line.
  size_t quote = std::string_view::npos;
  bool codeHasEquals = false;  // field 0 holds an equals sign
  bool high = false;           // a unit beyond ASCII was kept
};

namespace fieldsplitter {

template <class Unit>
[[gnu::always_inline]] inline bool IsStop(Unit c) {
  return c == ' ' || c == '\t' || c == '"' || c == '=';
}

// Copies the units of line[i, n) before the next stop to out, widened where Out
// is wider than In; answers how many. Bytes go a block at a time while a block
// lies before `readable` (which may be beyond n), each block stored whole:
// out has room for a block past the units it gets.
template <class In, class Out>
[[gnu::always_inline]] inline size_t CopyRun(const In* line, size_t i, size_t n, size_t readable, Out* out,
                                             bool& high) {
  size_t copied = 0;
  if constexpr (sizeof(In) == 1) {
    using byteblocks::kBlock;
    while (i + copied + kBlock <= readable && i + copied < n) {
      const char* block = line + i + copied;
      if constexpr (sizeof(Out) == 1) {
        std::copy_n(block, kBlock, out + copied);
      } else {
        byteblocks::Widen(block, out + copied);
      }
      const uint32_t stops = byteblocks::FieldStops(block);
      const size_t run = std::min<size_t>(stops == 0 ? kBlock : static_cast<size_t>(std::countr_zero(stops)),
                                          std::min(n - i - copied, kBlock));
      if ((byteblocks::High(block) & ((uint32_t{1} << run) - 1)) != 0) high = true;
      copied += run;
      if (run < kBlock) return copied;
    }
  }
  std::make_unsigned_t<In> seen = 0;
  for (; i + copied < n; ++copied) {
    const In c = line[i + copied];
    if (IsStop(c)) break;
    seen |= static_cast<std::make_unsigned_t<In>>(c);
    out[copied] = static_cast<std::make_unsigned_t<In>>(c);
  }
  if (seen >= 0x80) high = true;
  return copied;
}

}  // namespace fieldsplitter

// Splits line[0, n) into out, field k being out[bounds[k], bounds[k + 1]).
// out has room for n units and a byte block more; bounds for
// min(maxFields, n / 2 + 1) + 1 entries. Blocks of bytes may be read up to
// `readable`, at least n.
template <class In, class Out>
FieldSplit SplitFields(const In* line, size_t n, size_t readable, Out* out, size_t* bounds, size_t maxFields) {
  using Byte = std::make_unsigned_t<In>;
  FieldSplit split;
  size_t length = 0;
  size_t field = 0;
  size_t i = 0;
  bounds[0] = 0;
  while (i < n) {
    const size_t run = fieldsplitter::CopyRun(line, i, n, readable, out + length, split.high);
    length += run;
    i += run;
    if (i == n) break;
    const In c = line[i++];
    if (c == ' ' || c == '\t') {
      if (length == bounds[field]) continue;  // the current field is still empty
      if (field + 1 == maxFields) break;      // no room for another field
      bounds[++field] = length;
      continue;
    }
    // A quote or an equals sign: the rest of the line is the current field's.
    if (c == '=') {
      out[length++] = static_cast<Out>(c);
    } else {
      split.quote = length;
    }
    const In* const rest = line + i;
    const size_t size = n - i;
    if (field == 0) split.codeHasEquals = c == '=' || std::find(rest, rest + size, In('=')) != rest + size;
    Byte seen = 0;
    for (size_t k = 0; k < size; ++k) {
      seen |= static_cast<Byte>(rest[k]);
      out[length + k] = static_cast<Byte>(rest[k]);
    }
    length += size;
    if (seen >= 0x80) split.high = true;
    break;
  }
  bounds[field + 1] = length;
  split.count = field + 1;
  return split;
}
