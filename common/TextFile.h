#pragma once
// Whole text files as lists of lines. Reading picks the encoding by byte-order
// mark (UTF-8, UTF-16 LE, UTF-16 BE) and falls back to the ANSI code page;
// writing ends every line with CR LF.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/FunctionRef.h"

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Decodes bytes into one text, without the byte-order mark; the text ends at
// the first NUL character. Invalid sequences become U+FFFD.
TextEncoding DecodeText(std::string_view bytes, std::u16string& text);

// Calls onLine for every line of text: lines end at CR LF, a lone CR or a lone
// LF, and a last line without a line end counts too.
void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine);
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Decodes the bytes of one line (as TTextLineSplitter hands them out) and
// appends them to text.
void AppendDecodedLine(std::u16string& text, std::string_view lineBytes, TextEncoding encoding);

// Splits encoded text into the bytes of its lines while it arrives a piece at a
// time, so that neither a file nor its text is ever held whole; only an
// unfinished line is kept between pieces. The lines are exactly those of
// ForEachLine over DecodeText's text: line ends and NUL are single units that
// no character of these encodings contains. The byte-order mark is taken off
// the first line, and a line of UTF-16 may end in an odd byte (the last line
// of a file of odd length).
class TTextLineSplitter {
 public:
  // Readable bytes that follow every line handed out, so that a line may be
  // scanned a block at a time past its end.
  static constexpr size_t kPadding = 16;

  // Gets each line's bytes without the line end; false stops the splitting.
  using LineFn = TFunctionRef<bool(std::string_view)>;

  // Room for the next piece of at most `size` bytes; then Commit the count.
  char* PieceSpace(size_t size);
  // Splits what arrived; false once the text ended (at a NUL) or onLine stopped it.
  bool Commit(size_t size, LineFn onLine);
  // The end of the bytes: hands out the last line when it has no line end.
  void Finish(LineFn onLine);
  // Known once the first three bytes, or all bytes, arrived.
  TextEncoding Encoding() const { return encoding_; }

 private:
  bool Scan(LineFn onLine, bool atEnd);
  bool ScanBytes(LineFn onLine, size_t k, size_t whole, size_t& lineStart);
  bool ScanUnits(LineFn onLine, size_t k, size_t whole, size_t& lineStart);
  char16_t UnitAt(const char* p, size_t k) const;
  bool TakeMark(bool atEnd);

  // The unfinished line, then the piece that arrives. Grown without being
  // filled, so that only the bytes that arrive take memory pages.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t used_ = 0;      // bytes of buffer_ that hold data
  size_t scanned_ = 0;   // bytes of the unfinished line already searched for a line end
  TextEncoding encoding_ = TextEncoding::Ansi;
  bool marked_ = false;  // the byte-order mark has been looked for
  bool afterCR_ = false; // a line ended in CR: a LF next belongs to that line end
  bool ended_ = false;
};

// A piece reader over bytes held in memory, for the readers that take a file a
// piece at a time: up to `size` bytes a call, 0 at the end. It consumes `bytes`.
inline std::function<int64_t(char*, size_t)> MemoryPieceReader(std::string_view& bytes) {
  return [&bytes](char* to, size_t size) {
    const size_t n = std::min(size, bytes.size());
    std::copy_n(bytes.data(), n, to);
    bytes.remove_prefix(n);
    return static_cast<int64_t>(n);
  };
}

// DecodeText and ForEachLine in one, a piece of about pieceBytes at a time.
TextEncoding ForEachDecodedLine(std::string_view bytes, const std::function<void(std::u16string_view)>& onLine,
                                size_t pieceBytes = 1 << 16);

// Reads a file a piece at a time and hands out its decoded lines in order;
// onLine answers false to stop reading there. False when the file cannot be
// opened or read up to the end of its text (or the stop).
bool ForEachFileLine(const std::u16string& path, TextEncoding& encoding,
                     const std::function<bool(std::u16string_view)>& onLine);

// The same, handing out each line's bytes as TTextLineSplitter splits them,
// with the encoding that AppendDecodedLine decodes them from: for readers that
// take most lines without decoding them (ASCII reads the same in every
// encoding but UTF-16).
bool ForEachFileLineBytes(const std::u16string& path, TextEncoding& encoding,
                          TFunctionRef<bool(std::string_view, TextEncoding)> onLine);

// Reads and splits a file; false (and no lines) when it cannot be read.
bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines, TextEncoding& encoding);

// Every line followed by CR LF: UTF-8 with its byte-order mark for any Unicode
// encoding, the ANSI code page without a mark for Ansi.
std::string EncodeTextLines(std::span<const std::u16string> lines, TextEncoding encoding);
bool WriteTextLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding);
