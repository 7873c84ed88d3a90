#pragma once
// The golden drawing runs: one folder per case under tests/tool/golden, holding
// the exchange file, the arguments and the expected result. A case's preset file
// is, in this order: none when it holds the empty file "without-q729.dat"; the
// shared file of presets/ whose name its file "preset" holds; its own q729.dat,
// which no other case shares; else the default golden/q729.dat.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace testsupport {

inline std::filesystem::path GoldenFolder() { return FixturePath("tool/golden"); }

inline std::filesystem::path GoldenCase(const std::string& name) { return GoldenFolder() / name; }

// The folder of the preset files that several cases share: not a case itself.
inline constexpr const char* kSharedPresets = "presets";

// Every case folder of a golden folder, sorted by name.
inline std::vector<std::string> GoldenCaseNames(const std::filesystem::path& golden = GoldenFolder()) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(golden)) {
    if (entry.is_directory() && entry.path().filename() != kSharedPresets)
      names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The name in a case's file "preset" (its first line); empty when it has none.
inline std::string NamedPreset(const std::filesystem::path& caseDir) {
  std::ifstream in(caseDir / "preset", std::ios::binary);
  std::string name;
  std::getline(in, name);
  if (!name.empty() && name.back() == '\r') name.pop_back();
  return name;
}

// The preset file a case runs with; empty when it runs without one.
inline std::filesystem::path GoldenPresets(const std::filesystem::path& caseDir) {
  const std::filesystem::path golden = caseDir.parent_path();
  if (std::filesystem::exists(caseDir / "without-q729.dat")) return {};
  if (std::filesystem::exists(caseDir / "preset"))
    return golden / kSharedPresets / std::filesystem::u8path(NamedPreset(caseDir));
  if (std::filesystem::exists(caseDir / "q729.dat")) return caseDir / "q729.dat";
  return golden / "q729.dat";
}

// What keeps a golden folder from being a set of whole cases, one text a fault:
// a case without its files or naming a preset file that is not there, a stray
// file, a shared preset file no case names, and the same preset file twice.
inline std::vector<std::string> GoldenCaseFaults(const std::filesystem::path& golden) {
  namespace fs = std::filesystem;
  std::vector<std::string> faults;
  for (const auto& entry : fs::directory_iterator(golden)) {
    if (!entry.is_directory() && entry.path().filename() != "q729.dat")
      faults.push_back(entry.path().filename().string() + ": a stray file among the cases");
  }
  // Every preset file, shared ones first, with a case that uses it.
  std::vector<fs::path> presetFiles;
  std::map<fs::path, std::string> users;
  const auto use = [&](const fs::path& file, const std::string& user) {
    if (users.emplace(file, user).second) presetFiles.push_back(file);
    if (!user.empty()) users[file] = user;
  };
  const fs::path shared = golden / kSharedPresets;
  if (fs::is_directory(shared)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shared)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) use(file, "");
  }
  if (fs::exists(golden / "q729.dat")) use(golden / "q729.dat", "the default");
  for (const std::string& name : GoldenCaseNames(golden)) {
    const fs::path caseDir = golden / name;
    for (const char* file : {"JWC_TEMP.TXT", "args", "expected.txt"}) {
      if (!fs::exists(caseDir / file)) faults.push_back(name + ": has no " + file);
    }
    const bool names = fs::exists(caseDir / "preset");
    if (fs::exists(caseDir / "without-q729.dat") + names + fs::exists(caseDir / "q729.dat") > 1)
      faults.push_back(name + ": more than one of without-q729.dat, preset and q729.dat");
    const std::string namedText = NamedPreset(caseDir);
    const fs::path named = fs::u8path(namedText);
    if (names && (named.empty() || named.filename() != named || !fs::is_regular_file(shared / named))) {
      faults.push_back(name + ": names the preset file \"" + namedText + "\", which " + kSharedPresets +
                       "/ does not hold");
      continue;
    }
    const fs::path presets = GoldenPresets(caseDir);
    if (!presets.empty()) use(presets, name);
  }
  std::map<std::string, fs::path> byContent;
  for (const fs::path& file : presetFiles) {
    const std::string shown = file.lexically_relative(golden).generic_string();
    if (users[file].empty()) faults.push_back(shown + ": no case names it");
    const auto [first, added] = byContent.emplace(ReadBytes(file), file);
    if (!added) faults.push_back(shown + ": the same as " + first->second.lexically_relative(golden).generic_string() +
                               ", use that one");
  }
  return faults;
}

}  // namespace testsupport
