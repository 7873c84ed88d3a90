#include "common/TextFile.h"

#include <algorithm>

#include "common/AsciiText.h"
#include "common/Platform.h"
#include "common/TextCodec.h"

namespace {

void AppendDecoded(std::u16string& text, std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: AppendUtf8AsUtf16(text, bytes); break;
    case TextEncoding::Utf16LE: AppendUtf16BytesAsUtf16(text, bytes, false); break;
    case TextEncoding::Utf16BE: AppendUtf16BytesAsUtf16(text, bytes, true); break;
    case TextEncoding::Ansi: AppendAnsiAsUtf16(text, bytes); break;
  }
}

// Cuts the text at its first NUL character; true when there was one.
bool CutAtNul(std::u16string& text) {
  const size_t nul = text.find(u'\0');
  if (nul == std::u16string::npos) return false;
  text.resize(nul);
  return true;
}

}  // namespace

TextEncoding DecodeText(std::string_view bytes, std::u16string& text) {
  text.clear();
  const TextEncoding encoding = TakeByteOrderMark(bytes);
  AppendDecoded(text, bytes, encoding);
  CutAtNul(text);
  return encoding;
}

void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine) {
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    onLine(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) onLine(text.substr(start));
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  ForEachLine(text, [&lines](std::u16string_view line) { lines.emplace_back(line); });
  return lines;
}

void AppendDecodedLine(std::u16string& text, std::string_view lineBytes, TextEncoding encoding) {
  AppendDecoded(text, lineBytes, encoding);
}

namespace {

// Feeds a splitter from `read` (up to `piece` bytes a call; 0 at the end, less
// than 0 when reading failed) and hands out the decoded lines in order until
// onLine answers false. False on a read error.
bool ForEachPieceLine(const std::function<int64_t(char*, size_t)>& read, size_t piece, TextEncoding& encoding,
                      const std::function<bool(std::u16string_view)>& onLine) {
  TTextLineSplitter splitter;
  std::u16string text;
  const auto decoded = [&](std::string_view line) {
    text.clear();
    AppendDecoded(text, line, splitter.Encoding());
    return onLine(text);
  };
  for (;;) {
    const int64_t n = read(splitter.PieceSpace(piece), piece);
    if (n < 0) return false;
    if (n == 0) {
      splitter.Finish(decoded);
      break;
    }
    if (!splitter.Commit(static_cast<size_t>(n), decoded)) break;
  }
  encoding = splitter.Encoding();
  return true;
}

}  // namespace

TextEncoding ForEachDecodedLine(std::string_view bytes, const std::function<void(std::u16string_view)>& onLine,
                                size_t pieceBytes) {
  TextEncoding encoding = TextEncoding::Ansi;
  ForEachPieceLine(MemoryPieceReader(bytes), std::max<size_t>(pieceBytes, 1), encoding,
      [&onLine](std::u16string_view line) {
        onLine(line);
        return true;
      });
  return encoding;
}

bool ForEachFileLine(const std::u16string& path, TextEncoding& encoding,
                     const std::function<bool(std::u16string_view)>& onLine) {
  encoding = TextEncoding::Ansi;
  TFileReader file(path);
  if (!file.IsOpen()) return false;
  return ForEachPieceLine([&file](char* to, size_t size) { return file.Read(to, size); }, 1 << 16, encoding,
                          onLine);
}

bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines, TextEncoding& encoding) {
  lines.clear();
  const bool ok = ForEachFileLine(path, encoding, [&lines](std::u16string_view line) {
    lines.emplace_back(line);
    return true;
  });
  if (!ok) lines.clear();
  return ok;
}

namespace {

// The general way: each line appended as UTF-8 or in the ANSI code page.
void AppendEncodedLines(std::string& bytes, std::span<const std::u16string> lines, bool utf8) {
  // Reserved once, so that a large result is not copied again and again while
  // it grows: exact for ASCII lines, the bulk of any result; the slack covers
  // the per-line reserve of the UTF-8 encoder.
  size_t units = 0;
  size_t longest = 0;
  for (const auto& line : lines) {
    units += line.size();
    longest = std::max(longest, line.size());
  }
  bytes.reserve(bytes.size() + units + 2 * lines.size() + 3 * longest);
  for (const auto& line : lines) {
    if (utf8) {
      if (!AppendIfAscii(bytes, line)) AppendUtf16AsUtf8(bytes, line);
    } else {
      AppendUtf16AsAnsi(bytes, line);
    }
    bytes += "\r\n";
  }
}

}  // namespace

namespace {

// The encoded bytes of lines. ASCII lines, the bulk of any result, are
// narrowed straight into a buffer sized once for them and never filled
// beforehand; from the first line beyond ASCII on, the lines go the general way.
class TEncodedLines {
 public:
  TEncodedLines(std::span<const std::u16string> lines, TextEncoding encoding) {
    const bool utf8 = encoding != TextEncoding::Ansi;
    const std::string_view mark = utf8 ? kUtf8ByteOrderMark : "";
    size_t units = 0;
    for (const auto& line : lines) units += line.size();
    narrow_.reset(new char[mark.size() + units + 2 * lines.size()]);
    char* out = std::copy(mark.begin(), mark.end(), narrow_.get());
    size_t k = 0;
    for (; k < lines.size(); ++k) {
      const std::u16string& line = lines[k];
      if (!NarrowAscii(line, out)) break;
      out += line.size();
      *out++ = '\r';
      *out++ = '\n';
    }
    size_ = static_cast<size_t>(out - narrow_.get());
    if (k == lines.size()) return;
    general_.assign(narrow_.get(), size_);
    narrow_.reset();
    AppendEncodedLines(general_, lines.subspan(k), utf8);
  }

  std::string_view Bytes() const { return narrow_ ? std::string_view(narrow_.get(), size_) : general_; }

 private:
  std::unique_ptr<char[]> narrow_;
  size_t size_ = 0;
  std::string general_;
};

}  // namespace

std::string EncodeTextLines(std::span<const std::u16string> lines, TextEncoding encoding) {
  return std::string(TEncodedLines(lines, encoding).Bytes());
}

bool WriteTextLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding) {
  return WriteFileAtomic(path, TEncodedLines(lines, encoding).Bytes());
}
