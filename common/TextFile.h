#pragma once
// Whole text files as lists of lines. Reading picks the encoding by byte-order
// mark (UTF-8, UTF-16 LE, UTF-16 BE) and falls back to the ANSI code page;
// writing ends every line with CR LF.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Decodes bytes into one text, without the byte-order mark; the text ends at
// the first NUL character. Invalid sequences become U+FFFD.
TextEncoding DecodeText(std::string_view bytes, std::u16string& text);

// Calls onLine for every line of text: lines end at CR LF, a lone CR or a lone
// LF, and a last line without a line end counts too.
void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine);
std::vector<std::u16string> SplitLines(std::u16string_view text);

// DecodeText and ForEachLine in one, a piece of about pieceBytes at a time, so
// that a large file's text is never held whole. The lines are exactly those of
// ForEachLine over DecodeText's text: pieces end only after a line end, which
// no encoding here lets a character straddle.
TextEncoding ForEachDecodedLine(std::string_view bytes, const std::function<void(std::u16string_view)>& onLine,
                                size_t pieceBytes = 1 << 16);

// Reads and splits a file; false (and no lines) when it cannot be read.
bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines, TextEncoding& encoding);

// Every line followed by CR LF: UTF-8 with its byte-order mark for any Unicode
// encoding, the ANSI code page without a mark for Ansi.
std::string EncodeTextLines(std::span<const std::u16string> lines, TextEncoding encoding);
bool WriteTextLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding);
