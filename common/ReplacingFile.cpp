// The parts of TReplacingFile that are the same on every system; the rest is
// in Platform_posix.cpp and Platform_win32.cpp.
#include "common/Platform.h"

TReplacingFile::TReplacingFile(const std::u16string& path, bool waitingReader)
    : path_(path), waitingReader_(waitingReader) {}

TReplacingFile::~TReplacingFile() { Remove(); }

bool TReplacingFile::Write(std::string_view bytes) {
  if (!Open()) return false;
  if (!WriteOpen(bytes)) failed_ = true;
  return !failed_;
}

bool TReplacingFile::Finished() {
  if (failed_) {
    Remove();
    return false;
  }
  named_ = false;  // it is the file at the path now
  failed_ = true;  // once only
  return true;
}

bool WriteFileAtomic(const std::u16string& path, std::string_view bytes) {
  TReplacingFile file(path, false);
  return file.Write(bytes) && file.Commit();
}

bool WriteFileForWaitingReader(const std::u16string& path, std::string_view bytes) {
  TReplacingFile file(path, true);
  return file.Write(bytes) && file.Commit();
}
