#include <windows.h>

#include <charconv>
#include <cstdint>

#include "common/AsciiText.h"
#include "common/Platform.h"
#include "common/TextCodec.h"

namespace {

std::function<bool()>& EscapeProbe() {
  static std::function<bool()> probe;
  return probe;
}

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

int Size(size_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// Decodes one run of ANSI bytes; false when the run holds an invalid sequence.
bool DecodeStrict(std::u16string& out, const char* bytes, int count) {
  if (count == 0) return true;
  const int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, count, nullptr, 0);
  if (units <= 0) return false;
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(units));
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, count, reinterpret_cast<wchar_t*>(&out[at]), units);
  return true;
}

// Encodes one run of BMP characters in the ANSI code page.
void EncodeRun(std::string& out, std::u16string_view text) {
  if (text.empty()) return;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int count = Size(text.size());
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, count, nullptr, 0, "?", nullptr);
  if (bytes <= 0) return;
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(bytes));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, count, &out[at], bytes, "?", nullptr);
}

}  // namespace

std::u16string ExecutablePath() {
  std::u16string buffer(MAX_PATH, u'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buffer.data()), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool FileExistsText(const std::u16string& name) {
  if (name.empty()) return false;
  const DWORD attributes = GetFileAttributesW(Wide(name));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DeleteFileText(const std::u16string& name) {
  if (name.empty()) return false;
  return DeleteFileW(Wide(name)) != 0;
}

bool EscapePressed() {
  const auto& probe = EscapeProbe();
  if (probe) return probe();
  return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

void SetEscapeProbe(std::function<bool()> probe) { EscapeProbe() = std::move(probe); }

// With the system-wide UTF-8 option of Windows the ANSI code page is UTF-8,
// which the conversion calls below cannot be asked about with their flags.
bool AnsiIsUtf8() { return GetACP() == CP_UTF8; }

void AppendAnsiAsUtf16(std::u16string& out, std::string_view bytes) {
  if (AnsiIsUtf8()) {
    AppendUtf8AsUtf16(out, bytes);
    return;
  }
  if (DecodeStrict(out, bytes.data(), Size(bytes.size()))) return;
  // Slow path for text with invalid sequences: character by character, so that
  // each bad one becomes U+FFFD instead of the code page's default character.
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<BYTE>(bytes[i]);
    const size_t length = (IsDBCSLeadByte(lead) && i + 1 < bytes.size()) ? 2 : 1;
    if (DecodeStrict(out, bytes.data() + i, static_cast<int>(length))) {
      i += length;
    } else {
      out.push_back(0xFFFD);
      ++i;
    }
  }
}

void AppendUtf16AsAnsi(std::string& out, std::u16string_view text) {
  if (AppendIfAscii(out, text)) return;
  if (AnsiIsUtf8()) {
    AppendUtf16AsUtf8(out, text);
    return;
  }
  // No best-fit mapping: a character the code page cannot hold becomes "?"
  // instead of a look-alike. No ANSI code page holds a character beyond the
  // BMP, and Windows would write one "?" per surrogate: such a character is cut
  // out here and becomes a single "?".
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool surrogate = i < text.size() && text[i] >= 0xD800 && text[i] <= 0xDFFF;
    if (i < text.size() && !surrogate) continue;
    EncodeRun(out, text.substr(start, i - start));
    if (surrogate) {
      out.push_back('?');
      if (text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
    }
    start = i + 1;
  }
}

TFileReader::TFileReader(const std::u16string& path) {
  // Only a file on a disk is read: a device or a pipe at the path (opening one
  // never waits) reads as a missing file.
  HANDLE file = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  open_ = true;
  size_ = static_cast<uint64_t>(size.QuadPart);
}

TFileReader::~TFileReader() {
  if (open_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

int64_t TFileReader::Read(char* buffer, size_t size) {
  if (!open_) return -1;
  DWORD n = 0;
  const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, chunk, &n, nullptr)) return -1;
  return n;
}

namespace {

// A name for the temporary file that no other run picks at the same moment:
// the process id and the performance counter, mixed. It need not be secret, as
// CREATE_NEW never opens a file that is already there; the standard random
// device would load the cryptography DLLs into every drawing run.
unsigned TemporaryNameSeed(int attempt) {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  uint64_t h = static_cast<uint64_t>(GetCurrentProcessId()) << 32 ^ static_cast<uint64_t>(now.QuadPart) ^
               static_cast<uint64_t>(attempt);
  h *= 0x9E3779B97F4A7C15u;
  return static_cast<unsigned>(h >> 32);
}

// Writes all bytes at the file's current position; false on any error.
bool WriteAll(HANDLE file, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    left -= written;
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::u16string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::u16string temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
    wchar_t suffix[32];
    swprintf(suffix, 32, L".%08x.tmp", TemporaryNameSeed(attempt));
    temp = path + reinterpret_cast<const char16_t*>(suffix);
    file = CreateFileW(Wide(temp), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(file, bytes);
  if (!CloseHandle(file)) ok = false;
  // Write-through: the call returns only once the move is on the disk.
  if (ok && !MoveFileExW(Wide(temp), Wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) ok = false;
  if (!ok) DeleteFileW(Wide(temp));
  return ok;
}

bool WriteFileForWaitingReader(const std::u16string& path, std::string_view bytes) {
  return WriteFileAtomic(path, bytes);
}

bool ReadAsciiDecimal(const char* text, size_t size, double& value) {
  const auto result = std::from_chars(text, text + size, value, std::chars_format::general);
  return result.ec == std::errc() && result.ptr == text + size;
}

char* WriteScientific18(char* text, double x) {
  return std::to_chars(text, text + 32, x, std::chars_format::scientific, 17).ptr;
}
