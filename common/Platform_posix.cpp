#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/auxv.h>
#include <time.h>
#include <iconv.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/AsciiText.h"
#include "common/Platform.h"
#include "common/TextCodec.h"

namespace {

std::function<bool()>& EscapeProbe() {
  static std::function<bool()> probe;
  return probe;
}

// Linux file names are bytes, mostly UTF-8 but not always. A byte that is no
// part of a valid UTF-8 sequence becomes the lone surrogate U+DC80 to U+DCFF,
// which valid UTF-8 never gives, and turns back into the same byte: every name
// reaches the file system unchanged, and no two names share a text.
constexpr char16_t kEscapedByte = 0xDC00;

size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
  const unsigned char b = p[0];
  size_t length;
  unsigned char low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length || p[1] < low || p[1] > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::u16string TextOfNativePath(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size();) {
    if (p[i] < 0x80) {
      text.push_back(p[i++]);
      continue;
    }
    const size_t length = Utf8SequenceLength(p + i, bytes.size() - i);
    if (length == 0) {
      text.push_back(static_cast<char16_t>(kEscapedByte + p[i++]));
    } else {
      AppendUtf8AsUtf16(text, bytes.substr(i, length));
      i += length;
    }
  }
  return text;
}

std::string NativePath(std::u16string_view path) {
  std::string bytes;
  bytes.reserve(path.size());
  size_t plain = 0;  // the start of the units not yet converted
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t unit = path[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] <= 0xDFFF) {
      ++i;  // a pair, converted with its neighbours
    } else if (unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF) {
      AppendUtf16AsUtf8(bytes, path.substr(plain, i - plain));
      bytes.push_back(static_cast<char>(unit - kEscapedByte));
      plain = i + 1;
    }
  }
  AppendUtf16AsUtf8(bytes, path.substr(plain));
  return bytes;
}

// One iconv descriptor per direction for the whole run.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts as much as it can; answers false at an invalid or unmappable unit.
  bool Run(const char*& in, size_t& inLeft, std::string& out) {
    char buffer[4096];
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      char* src = const_cast<char*>(in);
      const size_t r = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      in = src;
      out.append(buffer, sizeof buffer - dstLeft);
      if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// The absolute name the kernel started the program by, when that name is the
// program's own file and no link: then it is in the same folder as the file
// /proc/self/exe leads to. Reading that link makes the kernel build this
// process's /proc entries first, which costs a drawing run more than reading
// both of its files; so it is asked only when the name may lead elsewhere: a
// link, a name given by file descriptor (one of /proc's links too), or a
// relative name, which the current directory may no longer complete.
std::string StartedName() {
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (name == nullptr || name[0] != '/') return {};
  struct stat st {};
  if (lstat(name, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return name;
}

std::string LinkedName() {
  std::string buffer(PATH_MAX, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<size_t>(n));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// fstat of an open file. The C library's own fstat names the file by an empty
// name among its constants, and the kernel's reading of that name faults in a
// page of them that nothing else of a drawing run touches; this empty name is
// among the program's own.
int StatOpenFile(int fd, struct stat& st) {
  static constexpr char kNoName[] = "";
  return fstatat(fd, kNoName, &st, AT_EMPTY_PATH);
}

}  // namespace

std::u16string ExecutablePath() {
  std::string path = StartedName();
  if (path.empty()) path = LinkedName();
  return TextOfNativePath(path);
}

bool FileExistsText(const std::u16string& name) {
  if (name.empty()) return false;
  struct stat st {};
  return stat(NativePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFileText(const std::u16string& name) {
  if (name.empty()) return false;
  return unlink(NativePath(name).c_str()) == 0;
}

bool EscapePressed() {
  const auto& probe = EscapeProbe();
  return probe ? probe() : false;  // no keyboard to ask on Linux
}

void SetEscapeProbe(std::function<bool()> probe) { EscapeProbe() = std::move(probe); }

// CP932 by the table made from iconv's own decoding (scripts/cp932_table.py),
// without iconv's cost of a call per run of characters.
void AppendAnsiAsUtf16(std::u16string& out, std::string_view bytes) { AppendCp932AsUtf16(out, bytes); }

void AppendUtf16AsAnsi(std::string& out, std::u16string_view text) {
  if (AppendIfAscii(out, text)) return;
  static Converter encoder("CP932", "UTF-16LE");
  std::string utf16;
  utf16.reserve(text.size() * 2);
  for (char16_t c : text) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  if (!encoder.ok()) {
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return;
  }
  const char* in = utf16.data();
  size_t left = utf16.size();
  while (!encoder.Run(in, left, out)) {
    // A character CP932 cannot hold (a surrogate pair counts as one) becomes "?".
    out.push_back('?');
    const auto unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) | static_cast<unsigned char>(in[1]) << 8);
    size_t skip = 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) {
      const auto next =
          static_cast<char16_t>(static_cast<unsigned char>(in[2]) | static_cast<unsigned char>(in[3]) << 8);
      if (next >= 0xDC00 && next <= 0xDFFF) skip = 4;
    }
    if (left < skip) skip = left;
    in += skip;
    left -= skip;
  }
}

TFileReader::TFileReader(const std::u16string& path) {
  // The kind is asked before the open, so that no device is opened and no FIFO
  // waited on; the open itself never blocks either, for a file that was swapped
  // for something else in between, and the open file is asked again.
  const std::string name = NativePath(path);
  struct stat st {};
  if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  if (StatOpenFile(fd, st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return;
  }
  handle_ = fd;
  open_ = true;
  size_ = static_cast<uint64_t>(st.st_size);
  // Read-ahead matters for a large file only; a small one is read in one
  // piece, and the advice would cost it a system call.
  constexpr uint64_t kReadAheadFrom = 1 << 20;
  if (size_ >= kReadAheadFrom) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TFileReader::~TFileReader() {
  if (open_) close(static_cast<int>(handle_));
}

int64_t TFileReader::Read(char* buffer, size_t size) {
  if (!open_) return -1;
  for (;;) {
    const ssize_t n = read(static_cast<int>(handle_), buffer, size);
    if (n >= 0) return n;
    if (errno != EINTR) return -1;
  }
}

namespace {

// A name for the temporary file that no other run picks at the same moment:
// the process id and the clock, mixed. It need not be secret, as O_EXCL never
// opens a file that is already there; the standard random device would ask the
// processor for entropy, which costs a virtual machine more than the whole write.
unsigned TemporaryNameSeed(int attempt) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t h = static_cast<uint64_t>(getpid()) << 32 ^ static_cast<uint64_t>(now.tv_nsec) ^
               static_cast<uint64_t>(now.tv_sec) << 20 ^ static_cast<uint64_t>(attempt);
  h *= 0x9E3779B97F4A7C15u;
  return static_cast<unsigned>(h >> 32);
}

// Writes all bytes at the file's current offset; false on any error.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Puts the finished temporary file in place of the target. With `exchange`,
// the names of a target that is a file are exchanged and the old content then
// removed; otherwise, or on a file system that cannot exchange names, the
// temporary file is renamed over the target.
bool ReplaceWithTemporary(const std::string& temp, const std::string& target, bool exchange) {
#ifdef RENAME_EXCHANGE
  if (exchange && renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    if (unlink(temp.c_str()) == 0 || errno != EISDIR) return true;
    // A folder appeared at the target since it was looked at: put it back.
    renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
    return false;
  }
#else
  (void)exchange;
#endif
  return rename(temp.c_str(), target.c_str()) == 0;
}

bool WriteThroughTemporary(const std::u16string& path, std::string_view bytes, bool exchange) {
  const std::string target = NativePath(path);
  if (target.empty()) return false;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", TemporaryNameSeed(attempt));
    temp = target + suffix;
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // A replaced file keeps its permissions.
  struct stat old {};
  const bool targetIsFile = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (targetIsFile) fchmod(fd, old.st_mode & 07777);

  bool ok = WriteAll(fd, bytes);
  // No fsync: the replacement is atomic for every reader and survives any end
  // of this process (and ext4 writes a file renamed over another out at once).
  if (close(fd) != 0) ok = false;
  if (ok && !ReplaceWithTemporary(temp, target, exchange && targetIsFile)) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

bool WriteFileAtomic(const std::u16string& path, std::string_view bytes) {
  return WriteThroughTemporary(path, bytes, false);
}

bool WriteFileForWaitingReader(const std::u16string& path, std::string_view bytes) {
  return WriteThroughTemporary(path, bytes, true);
}

// The C library rounds these exactly, as the C++ library's from_chars and
// to_chars do; those guard the rounding mode, which would link the maths library
// into the tool for these rare paths alone.

bool ReadAsciiDecimal(const char* text, size_t size, double& value) {
  // The C locale keeps the point a point whatever locale the process uses
  // ("C" is built in: no allocation, no failure).
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  if (cLocale == locale_t{}) return false;
  char* end = nullptr;
  errno = 0;
  const double v = strtod_l(text, &end, cLocale);
  if (end != text + size) return false;
  // ERANGE also marks a result among the subnormals, which is kept.
  if (errno == ERANGE && (v == 0.0 || std::isinf(v))) return false;
  value = v;
  return true;
}

char* WriteScientific18(char* text, double x) {
  // The rounding mode is never changed from the nearest, which printf follows.
  const int length = std::snprintf(text, 32, "%.17e", x);
  return text + std::max(length, 0);
}
