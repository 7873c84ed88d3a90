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

#include "common/Platform.h"
#include "common/TextEncoding.h"
#include "common/TextLineSplitter.h"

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
// with the encoding that AppendDecodedLine decodes them from, to
// onLine(std::string_view bytes, TextEncoding encoding): for readers that take
// most lines without decoding them (ASCII reads the same in every encoding
// but UTF-16).
template <class OnLine>
bool ForEachFileLineBytes(const std::u16string& path, TextEncoding& encoding, OnLine&& onLine) {
  encoding = TextEncoding::Ansi;
  TFileReader file(path);
  if (!file.IsOpen()) return false;
  TTextLineSplitter splitter;
  const auto withEncoding = [&](std::string_view line) __attribute__((always_inline)) {
    return onLine(line, splitter.Encoding());
  };
  // A small file is read in one piece of its own size.
  constexpr size_t kLargestPiece = 1 << 16;
  const size_t piece = std::clamp<size_t>(static_cast<size_t>(std::min<uint64_t>(file.Size(), kLargestPiece)) + 1,
                                          4096, kLargestPiece);
  for (;;) {
    const int64_t n = file.Read(splitter.PieceSpace(piece), piece);
    if (n < 0) return false;
    if (n == 0) {
      splitter.Finish(withEncoding);
      break;
    }
    if (!splitter.Commit(static_cast<size_t>(n), withEncoding)) break;
  }
  encoding = splitter.Encoding();
  return true;
}

// Reads and splits a file; false (and no lines) when it cannot be read.
bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines, TextEncoding& encoding);

// Every line followed by CR LF: UTF-8 with its byte-order mark for any Unicode
// encoding, the ANSI code page without a mark for Ansi.
std::string EncodeTextLines(std::span<const std::u16string> lines, TextEncoding encoding);
bool WriteTextLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding);
