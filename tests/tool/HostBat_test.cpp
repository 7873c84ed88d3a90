// The host registration files: CP932 with CR LF, the directives the host needs,
// and (Windows build) a real run through the command interpreter that ends
// with the drawing run done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "common/TextFile.h"
#include "support/TestSupport.h"
#include "tool/GoldenCases.h"
#include "tool/RunProgram.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;
using testsupport::ReadBytes;

namespace {

fs::path HostFile(const std::string& name) { return testsupport::FixturePath("../host/" + name); }

// The lines of a registration file, after checking that it is CP932 text whose
// every line, the last one too, ends with CR LF, as the host and cmd read it.
std::vector<std::u16string> ReadBatLines(const std::string& name) {
  const std::string bytes = ReadBytes(HostFile(name));
  EXPECT_GE(bytes.size(), 2u);
  if (bytes.size() < 2) return {};
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
    }
  }
  std::u16string text;
  AppendAnsiAsUtf16(text, bytes);
  EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
  return SplitLines(text);
}

// Where a line is in the file; -1 when it is not.
int LineOf(const std::vector<std::u16string>& lines, std::u16string_view line) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == line) return static_cast<int>(i);
  }
  return -1;
}

// The form the host reads: the memo it lists on the first line, "@echo off",
// then the directives, each a line of its own beginning "REM #" (the host
// ignores a "#" further than ten bytes into its line), up to "#e"; comments
// and the start of the tool, which waits for it, after them.
TEST(HostBat, IsCp932WithCrLfInTheFormTheHostReads) {
  for (const char* file : {"q729_segment.bat", "q729_polyline.bat", "q729_selection.bat", "q729_settings.bat"}) {
    SCOPED_TRACE(file);
    const std::vector<std::u16string> lines = ReadBatLines(file);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind(u"@REM q729－マルチライン：", 0), 0u);
    EXPECT_EQ(lines[1], u"@echo off");
    EXPECT_EQ(lines[2], u"REM #jww");
    const int end = LineOf(lines, u"REM #e");
    ASSERT_GT(end, 2);
    for (size_t i = 2; i <= static_cast<size_t>(end); ++i) EXPECT_EQ(lines[i].rfind(u"REM #", 0), 0u) << i;
    for (size_t i = static_cast<size_t>(end) + 1; i + 1 < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind(u"REM ", 0), 0u) << i;
      EXPECT_NE(lines[i][4], u'#') << i;
    }
    for (const std::u16string& line : lines) EXPECT_EQ(line.find(u"@REM #"), std::u16string::npos);
    EXPECT_GT(LineOf(lines, u"REM #cd"), 2);
  }
}

TEST(HostBat, StartsTheToolWithItsArgumentAndWaits) {
  for (const auto& [file, argument] : {std::pair{"q729_segment.bat", u" 1"}, {"q729_polyline.bat", u" 2"},
                                        {"q729_selection.bat", u" select"}, {"q729_settings.bat", u""}}) {
    SCOPED_TRACE(file);
    const std::vector<std::u16string> lines = ReadBatLines(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), u"start \"\" /wait \"%~dp0q729.exe\"" + std::u16string(argument));
  }
  // No indicated points: the dialog starts at once.
  const std::vector<std::u16string> settings = ReadBatLines("q729_settings.bat");
  EXPECT_EQ(LineOf(settings, u"REM #e"), 4);
}

// Points indicated as the host's sample asks for them: a prompt each, ending
// with what the mouse buttons do (left: a free point, right: a point read off
// the drawing), the points after the first joined by a temporary line.
TEST(HostBat, PointPromptsSayWhatTheButtonsDo) {
  for (const auto& [file, points] : {std::pair{"q729_segment.bat", 2}, {"q729_polyline.bat", 2}}) {
    SCOPED_TRACE(file);
    const std::vector<std::u16string> lines = ReadBatLines(file);
    EXPECT_GT(LineOf(lines, u"REM #zw"), 2);
    int prompts = 0;
    for (const std::u16string& line : lines) {
      if (line.rfind(u"REM #1 ", 0) != 0 && line.rfind(u"REM #2- ", 0) != 0) continue;
      ++prompts;
      EXPECT_EQ(line.substr(line.size() - 16), u" (L)free (R)Read");
    }
    EXPECT_EQ(prompts, points);
  }
  EXPECT_GT(LineOf(ReadBatLines("q729_polyline.bat"), u"REM #99#"), 0);  // up to 99 points
}

// The selection: a range selection (#h1) directly followed by its layer-group
// directive, which the host takes only there, then the prompt; block
// references kept out of the exchange file (they are no reference); only the
// current layer group, whose scale the coordinates of the new lines share. The
// run writes nothing back, so it asks for nothing that only a write-back needs
// (#zz, the hatch and similar attributes).
TEST(HostBat, SelectionFileAsksForARangeAndWhatTheLinesNeed) {
  const std::vector<std::u16string> lines = ReadBatLines("q729_selection.bat");
  auto at = [&](std::u16string_view prefix) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  const int range = at(u"REM #h1"), end = at(u"REM #e");
  ASSERT_GE(range, 2);
  EXPECT_EQ(lines[static_cast<size_t>(range)], u"REM #h1");
  EXPECT_EQ(lines[static_cast<size_t>(range + 1)], u"REM #g0");
  EXPECT_EQ(at(u"REM #hc "), range + 2);
  EXPECT_GT(lines[static_cast<size_t>(range + 2)].size(), 20u);  // the prompt itself
  for (std::u16string_view directive : {u"REM #cd", u"REM #zw", u"REM #ht10"}) {
    const int line = at(directive);
    EXPECT_GT(line, 2) << std::string(directive.begin(), directive.end());
    EXPECT_LT(line, end);
  }
  EXPECT_EQ(at(u"REM #hp"), -1);  // coordinates as the indicated-point modes see them
  EXPECT_EQ(at(u"REM #1"), -1);   // no indicated points
  EXPECT_EQ(at(u"REM #zz"), -1);
}

#ifdef _WIN32
// Runs the .bat with the system's command interpreter from another folder.
int RunBat(const fs::path& bat, const fs::path& cwd) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
  std::wstring commandLine = L"cmd.exe /c \"" + bat.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(cmd.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      cwd.wstring().c_str(), &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

TEST(HostBat, StartsTheDrawingRunAndWaitsForIt) {
  const fs::path golden = testsupport::GoldenFolder();
  for (const auto& [bat, caseName] : {std::pair{"q729_segment.bat", "segment"}, {"q729_polyline.bat", "left_turn"},
                                       {"q729_selection.bat", "selection_closed_room"}}) {
    SCOPED_TRACE(bat);
    testsupport::TempDir folder;
    testsupport::TempDir elsewhere;
    fs::copy_file(testsupport::Q729Executable(), folder / "q729.exe");
    fs::copy_file(HostFile(bat), folder / bat);
    fs::copy_file(golden / caseName / "JWC_TEMP.TXT", folder / "JWC_TEMP.TXT");
    fs::copy_file(testsupport::GoldenPresets(golden / caseName), folder / "q729.dat");
    EXPECT_EQ(RunBat(folder / bat, elsewhere.path()), 0);
    // The interpreter returns only after the tool has written its result.
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), ReadBytes(golden / caseName / "expected.txt"));
  }
}
#endif

}  // namespace
