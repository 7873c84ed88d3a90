#include "common/TextFile.h"

#include <algorithm>

#include "common/Platform.h"
#include "common/TextCodec.h"

namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

TextEncoding DecodeText(std::string_view bytes, std::u16string& text) {
  text.clear();
  TextEncoding encoding = TextEncoding::Ansi;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    encoding = TextEncoding::Utf8;
    AppendUtf8AsUtf16(text, bytes.substr(3));
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    encoding = TextEncoding::Utf16LE;
    AppendUtf16BytesAsUtf16(text, bytes.substr(2), false);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    encoding = TextEncoding::Utf16BE;
    AppendUtf16BytesAsUtf16(text, bytes.substr(2), true);
  } else {
    AppendAnsiAsUtf16(text, bytes);
  }
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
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

bool ReadTextLines(const std::u16string& path, std::vector<std::u16string>& lines, TextEncoding& encoding) {
  lines.clear();
  encoding = TextEncoding::Ansi;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  std::u16string text;
  encoding = DecodeText(bytes, text);
  lines = SplitLines(text);
  return true;
}

std::string EncodeTextLines(std::span<const std::u16string> lines, TextEncoding encoding) {
  std::string bytes;
  // Reserved once: exact for ASCII lines, the bulk of any result, so a large
  // result is not copied again and again while it grows. The slack covers the
  // per-line reserve of the UTF-8 encoder.
  size_t units = 0;
  size_t longest = 0;
  for (const auto& line : lines) {
    units += line.size();
    longest = std::max(longest, line.size());
  }
  bytes.reserve(3 + units + 2 * lines.size() + 3 * longest);
  const bool utf8 = encoding != TextEncoding::Ansi;
  if (utf8) bytes = "\xEF\xBB\xBF";
  for (const auto& line : lines) {
    if (utf8) {
      AppendUtf16AsUtf8(bytes, line);
    } else {
      AppendUtf16AsAnsi(bytes, line);
    }
    bytes += "\r\n";
  }
  return bytes;
}

bool WriteTextLines(const std::u16string& path, std::span<const std::u16string> lines, TextEncoding encoding) {
  return WriteFileAtomic(path, EncodeTextLines(lines, encoding));
}
