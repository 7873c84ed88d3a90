#pragma once
// The golden drawing runs: one folder per case under tests/tool/golden, holding
// the exchange file, the arguments and the expected result. A case without a
// preset file of its own uses the shared golden/q729.dat; one that must run
// without any holds the empty file "without-q729.dat".
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace testsupport {

inline std::filesystem::path GoldenFolder() { return FixturePath("tool/golden"); }

inline std::filesystem::path GoldenCase(const std::string& name) { return GoldenFolder() / name; }

// Every case folder, sorted by name.
inline std::vector<std::string> GoldenCaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(GoldenFolder())) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The preset file a case runs with; empty when it runs without one.
inline std::filesystem::path GoldenPresets(const std::filesystem::path& caseDir) {
  if (std::filesystem::exists(caseDir / "without-q729.dat")) return {};
  if (std::filesystem::exists(caseDir / "q729.dat")) return caseDir / "q729.dat";
  return GoldenFolder() / "q729.dat";
}

}  // namespace testsupport
