// A drawing run never opens a window, so q729.exe must not load the UI
// libraries at its start: they are imported delay-loaded only, and the
// dialog's drawing (the preset's picture included) reaches GDI through them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "support/TestSupport.h"
#include "tool/RunProgram.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The DLLs a PE image imports at its start (its import directory). The
// delay-loaded ones are not there: MinGW's delay-import libraries load them
// through their own helper at the first call.
class PeImports {
 public:
  explicit PeImports(std::string image) : image_(std::move(image)) {}

  std::set<std::string> Names() const {
    std::set<std::string> names;
    const auto* dos = At<IMAGE_DOS_HEADER>(0);
    if (dos == nullptr) return names;
    const auto* nt = At<IMAGE_NT_HEADERS64>(static_cast<size_t>(dos->e_lfanew));
    if (nt == nullptr) return names;
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    size_t at = Offset(*nt, entry.VirtualAddress);
    for (; at != 0; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      const auto* descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(at);
      if (descriptor == nullptr) break;
      const DWORD nameRva = descriptor->Name;
      if (nameRva == 0) break;
      const size_t name = Offset(*nt, nameRva);
      if (name == 0) break;
      names.insert(Lower(image_.c_str() + name));
    }
    return names;
  }

 private:
  template <class T>
  const T* At(size_t offset) const {
    return offset + sizeof(T) <= image_.size() ? reinterpret_cast<const T*>(image_.data() + offset) : nullptr;
  }
  // The file offset of a virtual address; 0 when no section holds it.
  size_t Offset(const IMAGE_NT_HEADERS64& nt, DWORD rva) const {
    const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const char*>(&nt.OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader);
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
        return rva - s.VirtualAddress + s.PointerToRawData;
    }
    return 0;
  }

  std::string image_;
};

TEST(UiLibraries, AreDelayLoadedSoThatADrawingRunNeverLoadsThem) {
  const PeImports exe(testsupport::ReadBytes(testsupport::Q729Executable()));
  const std::set<std::string> atStart = exe.Names();
  EXPECT_TRUE(atStart.count("kernel32.dll")) << "no import directory read";
  for (const char* ui : {"user32.dll", "gdi32.dll", "comctl32.dll", "imm32.dll", "uxtheme.dll"})
    EXPECT_EQ(atStart.count(ui), 0u) << ui << " is loaded at every start";
}

}  // namespace
