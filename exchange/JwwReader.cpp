// Reading the host data file a piece at a time into a model of its own, under
// the store's budget, and handing each line to its record.
//
// Each line is split into fields and handed down an ordered list of record
// tests; the first test whose code and field count both match takes the line.
// The order matters: a code that has too few fields for its own record goes on
// down the list, and any line of exactly four fields that nothing else took is
// a plain line. Plain indicated points in a file of bytes are read before
// any splitting (ReadPlainIndicatedPoint). The records themselves are read in
// JwwReaderRecords.cpp (settings and attributes) and JwwReaderEntities.cpp.
#include <algorithm>
#include <functional>
#include <new>

#include "common/AsciiNumber.h"
#include "common/Platform.h"
#include "common/TextFile.h"
#include "exchange/JwwGaibu.h"

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  TFileReader file(fn);  // opens plain files only
  if (!file.IsOpen()) return false;
  // Read into a copy of this model, which replaces it only once the whole file
  // was read: a read error or a file too large to hold leaves this model as it
  // was, as for a file that cannot be opened.
  try {
    TJGdata fresh;
    fresh = *this;
    if (!fresh.ReadTempFile(file)) return false;
    *this = std::move(fresh);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Out of line: the new model it is built from takes a drawing run's stack
// pages only when a read fails.
[[gnu::noinline]] void TJGdata::StartAnew() { *this = TJGdata(); }

TJGdata::TJGdata(const std::u16string& fn) : TJGdata() {
  TFileReader file(fn);
  if (!file.IsOpen()) return;
  try {
    if (ReadTempFile(file)) return;
  } catch (const std::bad_alloc&) {
  }
  StartAnew();
}

bool TJGdata::ReadTempFile(TFileReader& file) {
  return ReadTemp([&file](char* to, size_t size) { return file.Read(to, size); }, file.Size());
}

bool TJGdata::ReadTempBytes(std::string_view bytes) {
  const size_t size = bytes.size();
  return ReadTemp(MemoryPieceReader(bytes), size);
}

bool TJGdata::ReadTemp(const std::function<int64_t(char*, size_t)>& read, uint64_t size) {
  // A piece at a time: the file is never held whole, only its unfinished line.
  // A small file is read in one piece of its own size.
  constexpr size_t kLargestPiece = 1 << 20;
  const size_t kPiece = size < kLargestPiece ? std::max<size_t>(static_cast<size_t>(size) + 1, 4096) : kLargestPiece;
  TTextLineSplitter splitter;
  std::u16string wide;  // a line of a UTF-16 file
  const auto onLine = [&](std::string_view line) {
    const TextEncoding encoding = splitter.Encoding();
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
      wide.clear();
      AppendDecodedLine(wide, line, encoding);
      r_Fields.Split(wide);
    } else {
      if (ReadPlainIndicatedPoint(line)) return true;
      r_Fields.SplitBytes(line, encoding, true);
    }
    ReadTempFields();
    return true;
  };
  r_StoreBudget = kStoreBytesPerFileByte * size + kStoreBytesAlways;
  r_TextBytes = 0;
  struct BudgetEnds {  // lines read one by one afterwards have no budget
    uint64_t& budget;
    ~BudgetEnds() { budget = UINT64_MAX; }
  } budgetEnds{r_StoreBudget};
  uint64_t consumed = 0;
  try {
    for (;;) {
      const int64_t n = read(splitter.PieceSpace(kPiece), kPiece);
      if (n < 0) return false;
      if (n == 0) {
        splitter.Finish(onLine);
        break;
      }
      const bool more = splitter.Commit(static_cast<size_t>(n), onLine);
      if (consumed == 0) ReserveFromEstimate(static_cast<double>(size) / static_cast<double>(n));
      consumed += static_cast<uint64_t>(n);
      if (StoreBytes() > r_StoreBudget) return false;
      if (!more) break;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (StoreBytes() > r_StoreBudget) return false;
  MojiCode = splitter.Encoding() == TextEncoding::Utf8;
  r_Fields.Release();  // the field buffer is as long as the longest line; not needed any more
  return true;
}

namespace {

// Reserves room for a list's expected length, so that it does not move while it
// grows; only the part that is filled ever takes memory pages. A reservation
// that cannot be had is simply not made.
template <class T>
void ReserveExpected(std::vector<T>& list, int32_t count, double scale) {
  const double expected = static_cast<double>(count) * scale * 1.05 + 1000.0;
  if (count == 0 || expected <= static_cast<double>(list.capacity()) || expected > 1e9) return;
  try {
    list.reserve(static_cast<size_t>(expected));
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

// After the first piece of a large file: every list reserved for what the rest
// of the file, read at the same density, would give it.
void TJGdata::ReserveFromEstimate(double scale) {
  if (scale < 2.0) return;
  ReserveExpected(EntNo, EntN, scale);
  ReserveExpected(EntLine, EntLineN, scale);
  ReserveExpected(EntCirc, EntCircN, scale);
  ReserveExpected(EntArc, EntArcN, scale);
  ReserveExpected(EntText, EntTextN, scale);
  ReserveExpected(EntPnt, EntPntN, scale);
  ReserveExpected(EntMark, EntMarkN, scale);
  ReserveExpected(EntDim, EntDimN, scale);
  ReserveExpected(EntBlk, EntBlkN, scale);
  ReserveExpected(EntSld2, EntSld2N, scale);
  ReserveExpected(EntSld3, EntSld3N, scale);
  ReserveExpected(EntSld4, EntSld4N, scale);
  ReserveExpected(EntSldC, EntSldCN, scale);
  ReserveExpected(EntSldE, EntSldEN, scale);
  ReserveExpected(EntSldO, EntSldON, scale);
  ReserveExpected(EntSldG, EntSldGN, scale);
}

namespace {

// The heap bytes of a text: none while it fits the string object itself.
uint64_t HeapBytes(const std::u16string& text) {
  return text.capacity() > std::u16string().capacity() ? 2 * (text.capacity() + 1) : 0;
}

template <class T>
uint64_t ListBytes(const std::vector<T>& list) {
  return list.size() * sizeof(T);
}

}  // namespace

uint64_t TJGdata::StoreBytes() const {
  return ListBytes(EntNo) + ListBytes(EntLine) + ListBytes(EntCirc) + ListBytes(EntArc) + ListBytes(EntText) +
         ListBytes(EntPnt) + ListBytes(EntMark) + ListBytes(EntDim) + ListBytes(EntBlk) + ListBytes(EntSld2) +
         ListBytes(EntSld3) + ListBytes(EntSld4) + ListBytes(EntSldC) + ListBytes(EntSldE) + ListBytes(EntSldO) +
         ListBytes(EntSldG) + r_TextBytes;
}

// Texts are the one part of the store that a short line can make large (every
// text copies the running font name): they are counted as they are stored, and
// a file whose store outgrows its budget is given up at once.
void TJGdata::ChargeText(const std::u16string& text) {
  r_TextBytes += HeapBytes(text);
  if (StoreBytes() > r_StoreBudget) throw std::bad_alloc();
}

// Indicated points are the bulk of a drawing run's input, nearly all in one
// form: "hp" and the number's digits, then x and y as plain decimals, each
// after one space. Such a line is read here from its bytes, before the general
// path would split and widen it. No part of it holds a separator, quote or
// equals sign, so that path would see the same three fields: a code without a
// tag, whose digits it reads as ReadPlainInt does, and numbers that it reads
// as ReadPlainDecimal does. Any other line answers false and goes that way.
bool TJGdata::ReadPlainIndicatedPoint(std::string_view line) {
  if (line.size() < 3 || !line.starts_with("hp") || line[2] < '0' || line[2] > '9') return false;
  const size_t first = line.find(' ');
  const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  int32_t number;
  double x, y;
  if (second == std::string_view::npos || !ReadPlainInt(line.substr(2, first - 2), number) ||
      !ReadPlainDecimal(line.substr(first + 1, second - first - 1), x) ||
      !ReadPlainDecimal(line.substr(second + 1), y)) {
    return false;
  }
  StoreIndicatedPoint(number, x, y, 0);
  return true;
}

// Points outside 1 to 99 are dropped.
void TJGdata::StoreIndicatedPoint(int32_t number, double x, double y, int32_t sta) {
  if (number >= 1 && number <= 99 && static_cast<size_t>(number) < IPoints.size()) {
    IPoints[static_cast<size_t>(number)] = {true, x, y, sta};
    ++IPointN;
  }
}

void TJGdata::ReadTempLine(std::u16string_view line) {
  r_Fields.Split(line);
  ReadTempFields();
}

void TJGdata::ReadTempFields() {
  const std::u16string_view code = r_Fields[0];
  if (r_Fields.Count() == 1 && code.empty()) return;  // empty, or spaces only
  // Each group of records is asked only when field 0 can begin one of its
  // codes: a plain line's first number goes straight to the last rule. Apart
  // from "file=", which may stand anywhere in field 0, no two groups share a
  // first character in a way that changes the order of the tests.
  const char16_t first = code[0];
  if ((first == u'h' || first == u'b' || r_Fields.CodeHasEquals()) && ReadSettingRecord(code)) return;
  const char16_t second = code.size() > 1 ? code[1] : u'\0';
  switch (first) {
    case u'c': case u'p':
      // Of these only "cn", "cc", "pn" and "pl" begin attributes; circles,
      // texts and points go straight on to the entities.
      if ((second == u'n' || second == (first == u'c' ? u'c' : u'l')) && ReadAttributeRecord(code)) return;
      break;
    case u'l': case u'z': case u'm': case u'#': case u'h':
      if (ReadAttributeRecord(code)) return;
      break;
    default:
      break;
  }
  switch (first) {
    case u'c': case u'p': case u'B': case u's':
      ReadEntityRecord(code);
      break;
    default:
      if (r_Fields.Count() == 4) ReadLine();  // the only entity rule without a code
      break;
  }
}
