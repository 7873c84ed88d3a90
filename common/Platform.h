#pragma once
// What the tool needs of the operating system. Windows and Linux each have
// one implementation file (Platform_win32.cpp, Platform_posix.cpp).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Full path of the running executable.
std::u16string ExecutablePath();

// False for an empty name; otherwise whether a file (not a folder) exists there,
// symbolic links followed.
bool FileExistsText(const std::u16string& name);
// False for an empty name; otherwise deletes the file and answers whether that worked.
bool DeleteFileText(const std::u16string& name);

// True while the Escape key is held down. Tests replace the keyboard with a probe
// of their own; an empty probe restores the keyboard.
bool EscapePressed();
void SetEscapeProbe(std::function<bool()> probe);

// The system's ANSI code page: CP_ACP on Windows, CP932 on Linux. Bytes that do
// not decode become U+FFFD; characters the code page cannot hold become "?".
void AppendAnsiAsUtf16(std::u16string& out, std::string_view bytes);
void AppendUtf16AsAnsi(std::string& out, std::u16string_view text);

// Numbers through the runtime libraries, each by whichever of the C and the
// C++ library does it exactly on the platform at the lower cost: on Linux the
// C++ library's own would link the maths library into the tool.
//
// The double nearest to text[0, size), an ASCII decimal without a sign
// (digits with at most one point, then optionally e, a sign and digits), with
// text[size] == '\0'. False when the text is not all such a number or its
// value is out of range: beyond the largest double, or not 0 but nearer 0
// than to the smallest. In the C locale whatever locale the process set.
bool ReadAsciiDecimal(const char* text, size_t size, double& value);
// A finite x's decimal expansion correctly rounded to 18 significant digits,
// as "d.ddddddddddddddddde+XX" or with a sign or a third exponent digit where
// needed, into text (room for 32 characters); the end of the text.
char* WriteScientific18(char* text, double x);

// A regular file opened for reading a piece at a time, so that no caller has to
// hold a whole file; closed when destroyed. Anything else at the path (a
// folder, a FIFO, a device, a socket) is not opened, and never waited on: it
// reads as a missing file.
class TFileReader {
 public:
  explicit TFileReader(const std::u16string& path);
  ~TFileReader();
  TFileReader(const TFileReader&) = delete;
  TFileReader& operator=(const TFileReader&) = delete;

  bool IsOpen() const { return open_; }
  // The size the file had when it was opened.
  uint64_t Size() const { return size_; }
  // Up to `size` bytes into buffer: the number read, 0 at the end of the file,
  // -1 when reading failed.
  int64_t Read(char* buffer, size_t size);

 private:
  intptr_t handle_ = -1;  // a file descriptor or a HANDLE
  bool open_ = false;
  uint64_t size_ = 0;
};
// Writes through a temporary file in the same folder, put in place of the old
// file in one step: whatever happens to the process, a reader then finds the
// old file or the whole new one. When anything fails, the temporary file is
// removed and the old file stays as it was.
bool WriteFileAtomic(const std::u16string& path, std::string_view bytes);
// The same for a file whose reader waits for this process to end (the exchange
// file), at a lower cost on Linux: there the old file is exchanged for the new
// one and then removed, where a rename over it would make ext4 write the new
// data out at once. Whatever happens to the process, its reader finds the old
// file or the whole new one; only a crash of the system itself may lose the
// new data, and with it the reader that waited.
bool WriteFileForWaitingReader(const std::u16string& path, std::string_view bytes);
