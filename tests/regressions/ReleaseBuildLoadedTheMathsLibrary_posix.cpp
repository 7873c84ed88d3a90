// A Release build (-O3) took a cold branch's std::trunc as a call into the
// maths library, and so did -Os for std::floor: the program then needed
// libm.so.6, which every start maps and relocates, about 0.1 ms more for a
// drawing run of 0.9 ms. The native program needs the C library alone.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tool/RunProgram.h"

namespace {

// The names of the shared libraries a 64-bit ELF file asks for (DT_NEEDED),
// read through its section headers.
std::vector<std::string> NeededLibraries(const std::string& image) {
  std::vector<std::string> needed;
  Elf64_Ehdr header;
  if (image.size() < sizeof header) return needed;
  std::memcpy(&header, image.data(), sizeof header);
  const auto section = [&](size_t i) {
    Elf64_Shdr s{};
    const size_t at = header.e_shoff + i * sizeof s;
    if (at + sizeof s <= image.size()) std::memcpy(&s, image.data() + at, sizeof s);
    return s;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr dynamic = section(i);
    if (dynamic.sh_type != SHT_DYNAMIC) continue;
    const Elf64_Shdr strings = section(dynamic.sh_link);
    for (size_t at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size;
         at += sizeof(Elf64_Dyn)) {
      Elf64_Dyn entry;
      std::memcpy(&entry, image.data() + at, sizeof entry);
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_NEEDED) needed.emplace_back(image.c_str() + strings.sh_offset + entry.d_un.d_val);
    }
  }
  return needed;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#if defined(__OPTIMIZE__)
constexpr bool kOptimized = true;
#else
constexpr bool kOptimized = false;
#endif

TEST(ReleaseBuildLoadedTheMathsLibrary, TheProgramNeedsTheCLibraryAlone) {
  const std::vector<std::string> needed = NeededLibraries(testsupport::ReadBytes(testsupport::Q729Executable()));
  ASSERT_FALSE(needed.empty());
  if (kSanitized) GTEST_SKIP() << "the sanitizer build links its runtimes and the C++ library as shared libraries";
  // The test is built with the program's flags: unoptimised, sqrt is a call into the maths library.
  if (!kOptimized) GTEST_SKIP() << "an unoptimised build calls the maths library's sqrt";
  for (const std::string& library : needed) {
    EXPECT_TRUE(library == "libc.so.6" || library.rfind("ld-linux", 0) == 0) << library;
  }
}

}  // namespace
