// Drawing runs end to end: the built executable, copied with the case's
// exchange file and preset file into a folder of its own, started with the
// case's arguments from another current directory. The rewritten exchange file
// must equal the case's expected.txt byte for byte, and the preset file must
// stay untouched. Every folder under tool/golden is a case (GoldenCases.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tool/GoldenCases.h"
#include "tool/RunProgram.h"
#ifdef Q729_HAVE_RENDER
#include "support/GoldenPictures.h"
#endif

namespace fs = std::filesystem;
using testsupport::FixturePath;
using testsupport::GoldenCase;
using testsupport::GoldenPresets;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

// One argument per line of the case's "args" file.
std::vector<std::string> ReadArgs(const fs::path& file) {
  std::vector<std::string> args;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    args.push_back(line);
  }
  return args;
}

// A folder holding the executable, as the host's user installs it.
struct ToolFolder {
  TempDir dir;
  TempDir elsewhere;  // the current directory of the run
  fs::path exchange = dir / "JWC_TEMP.TXT";
  fs::path presets = dir / "q729.dat";

  ToolFolder() { fs::copy_file(testsupport::Q729Executable(), dir / testsupport::Q729FileName()); }

  int Run(const std::vector<std::string>& args) {
    return testsupport::RunProgram(dir / testsupport::Q729FileName(), args, elsewhere.path());
  }
};

// Where a person can see what went wrong: pictures of the expected and the
// actual result, written only when a case fails.
std::string PicturesOfDifference(const std::string& name, const fs::path& caseDir, const fs::path& actual) {
#ifdef Q729_HAVE_RENDER
  return testsupport::WriteGoldenPictures(caseDir / "JWC_TEMP.TXT", caseDir / "expected.txt", actual,
                                          fs::path(Q729_TEST_OUTPUT_DIR) / "golden-failures" / name);
#else
  (void)name, (void)caseDir, (void)actual;
  return {};
#endif
}

class GoldenDrawingRun : public testing::TestWithParam<std::string> {};

TEST_P(GoldenDrawingRun, RewritesTheExchangeFileAsExpected) {
  const fs::path caseDir = GoldenCase(GetParam());
  ToolFolder tool;
  fs::copy_file(caseDir / "JWC_TEMP.TXT", tool.exchange);
  const fs::path presets = GoldenPresets(caseDir);
  const bool hasPresets = !presets.empty();
  if (hasPresets) {
    ASSERT_TRUE(fs::is_regular_file(presets)) << presets;
    fs::copy_file(presets, tool.presets);
  }
  WriteBytes(tool.elsewhere / "JWC_TEMP.TXT", "hq\r\n");

  ASSERT_EQ(tool.Run(ReadArgs(caseDir / "args")), 0);

  EXPECT_EQ(ReadBytes(tool.exchange), ReadBytes(caseDir / "expected.txt"))
      << PicturesOfDifference(GetParam(), caseDir, tool.exchange);
  // A drawing run never writes presets, and never uses the current directory.
  if (hasPresets) {
    EXPECT_EQ(ReadBytes(tool.presets), ReadBytes(presets));
  } else {
    EXPECT_FALSE(fs::exists(tool.presets));
  }
  EXPECT_EQ(ReadBytes(tool.elsewhere / "JWC_TEMP.TXT"), "hq\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenDrawingRun, testing::ValuesIn(testsupport::GoldenCaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// A folder that is not a whole case would run as one and fail obscurely, a
// stray file would be taken for a case's, and a copied preset file would have
// to be changed in every copy: each is named here instead.
TEST(GoldenCases, EveryFolderIsAWholeCase) {
  EXPECT_FALSE(testsupport::GoldenCaseNames().empty());
  for (const std::string& fault : testsupport::GoldenCaseFaults(testsupport::GoldenFolder())) ADD_FAILURE() << fault;
}

// Each fault is found in a small golden folder of whole cases that has just it.
TEST(GoldenCases, FaultsOfAGoldenFolderAreNamed) {
  struct Fault {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // added or, when empty, removed
    const char* named;
  };
  for (const Fault& fault : std::vector<Fault>{
           {"a whole folder", {}, nullptr},
           {"a missing case file", {{"b/args", ""}}, "b: has no args"},
           {"a stray file", {{"notes.txt", "x"}}, "notes.txt: a stray file"},
           {"a missing preset", {{"b/preset", "walls.dat\n"}}, "b: names the preset file \"walls.dat\""},
           {"a path for a preset", {{"b/preset", "../a/q729.dat\n"}}, "b: names the preset file \"../a/q729.dat\""},
           {"two ways", {{"b/q729.dat", "own"}}, "b: more than one of"},
           {"an unused preset", {{"b/preset", ""}, {"c/preset", ""}}, "presets/shared.dat: no case names it"},
           {"a copied preset", {{"c/q729.dat", "shared"}, {"c/preset", ""}}, "c/q729.dat: the same as presets/shared.dat"},
       }) {
    SCOPED_TRACE(fault.what);
    TempDir golden;
    for (const char* name : {"a", "b", "c", "presets"}) fs::create_directory(golden / name);
    WriteBytes(golden / "q729.dat", "default");
    WriteBytes(golden / "presets/shared.dat", "shared");
    WriteBytes(golden / "a/q729.dat", "own");
    WriteBytes(golden / "b/preset", "shared.dat\r\n");
    WriteBytes(golden / "c/preset", "shared.dat");
    for (const char* name : {"a", "b", "c"}) {
      for (const char* file : {"JWC_TEMP.TXT", "args", "expected.txt"}) WriteBytes(golden / name / file, "");
    }
    for (const auto& [file, bytes] : fault.files) {
      if (bytes.empty()) fs::remove(golden / file);
      else WriteBytes(golden / file, bytes);
    }
    const std::vector<std::string> faults = testsupport::GoldenCaseFaults(golden.path());
    if (!fault.named) {
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.back());
    EXPECT_EQ(faults[0].rfind(fault.named, 0), 0u) << faults[0];
  }
}

// Without an exchange file there is nothing to draw along: the result says so.
TEST(DrawingRun, WithoutExchangeFileSaysThatNoPointCame) {
  ToolFolder tool;
  fs::copy_file(GoldenPresets(GoldenCase("left_turn")), tool.presets);
  ASSERT_EQ(tool.Run({"2"}), 0);
  EXPECT_EQ(ReadBytes(tool.exchange), ReadBytes(FixturePath("tool/golden/no_points/expected.txt")));
}

#ifndef _WIN32
// Any other first argument opens the dialog, which the native build does not
// have: it says so on standard error and leaves every file alone.
TEST(DialogRun, NativeBuildTouchesNoFile) {
  const fs::path caseDir = GoldenCase("left_turn");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"01"}, {"3"}, {"A"}, {" 1"}, {"1 "}, {"２"}, {"", "2"}, {"Select"}, {"select "}}) {
    ToolFolder tool;
    fs::copy_file(caseDir / "JWC_TEMP.TXT", tool.exchange);
    fs::copy_file(GoldenPresets(caseDir), tool.presets);
    EXPECT_EQ(tool.Run(args), 0);
    EXPECT_EQ(ReadBytes(tool.exchange), ReadBytes(caseDir / "JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(tool.presets), ReadBytes(GoldenPresets(caseDir)));
  }
}

// The files beside the program, wherever the name it was started by points
// from: a link elsewhere to the program (with a decoy exchange file beside the
// link), or a name relative to the current directory.
TEST(DrawingRun, StartedByALinkOrARelativeNameUsesTheFilesBesideTheProgram) {
  const fs::path caseDir = GoldenCase("left_turn");
  for (const bool throughLink : {true, false}) {
    ToolFolder tool;
    fs::copy_file(caseDir / "JWC_TEMP.TXT", tool.exchange);
    fs::copy_file(GoldenPresets(caseDir), tool.presets);
    TempDir links;
    fs::create_symlink(tool.dir / testsupport::Q729FileName(), links / testsupport::Q729FileName());
    WriteBytes(links / "JWC_TEMP.TXT", "hq\r\n");
    const fs::path exe = throughLink ? links / testsupport::Q729FileName() : fs::path(".") / testsupport::Q729FileName();
    ASSERT_EQ(testsupport::RunProgram(exe, ReadArgs(caseDir / "args"), throughLink ? tool.elsewhere.path() : tool.dir.path()), 0);
    EXPECT_EQ(ReadBytes(tool.exchange), ReadBytes(caseDir / "expected.txt")) << throughLink;
    EXPECT_EQ(ReadBytes(links / "JWC_TEMP.TXT"), "hq\r\n");
  }
}
#endif

}  // namespace
