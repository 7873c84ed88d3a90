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
#include "tool/RunProgram.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;
using testsupport::ReadBytes;

namespace {

fs::path HostFile(const std::string& name) { return testsupport::FixturePath("../host/" + name); }

struct BatCase {
  const char* file;
  const char* argument;
};
const BatCase kBats[] = {{"q729_segment.bat", "1"}, {"q729_polyline.bat", "2"}, {"q729_selection.bat", "select"}};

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

TEST(HostBat, IsCp932WithCrLfAndDeclaresWhatTheToolNeeds) {
  for (const auto& bat : kBats) {
    SCOPED_TRACE(bat.file);
    const std::vector<std::u16string> lines = ReadBatLines(bat.file);
    auto at = [&](std::u16string_view line) {
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) return static_cast<int>(i);
      }
      return -1;
    };
    const int jww = at(u"@REM #jww"), cd = at(u"@REM #cd"), zw = at(u"@REM #zw"), end = at(u"@REM #e");
    EXPECT_GE(jww, 1);  // the first line is the description the host lists
    EXPECT_GT(cd, jww);
    EXPECT_GT(zw, jww);
    EXPECT_GT(end, zw);
    const std::u16string start = lines.back();
    const std::string argument = bat.argument;
    const std::u16string tail = u"q729.exe\" " + std::u16string(argument.begin(), argument.end());
    EXPECT_EQ(start.substr(start.size() - tail.size()), tail);
    EXPECT_NE(start.find(u"/wait"), std::u16string::npos);
  }
}

TEST(HostBat, SettingsFileStartsTheToolWithoutArgument) {
  const std::vector<std::u16string> lines = ReadBatLines("q729_settings.bat");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind(u"@REM q729－マルチライン", 0), 0u);  // what the host lists
  EXPECT_EQ(lines[1], u"@REM #jww");
  EXPECT_EQ(lines[2], u"@REM #cd");
  EXPECT_EQ(lines[3], u"@REM #e");  // no indicated points: the tool starts at once
  EXPECT_EQ(lines.back(), u"@start \"\" /wait \"%~dp0q729.exe\"");
}

// The selection: a range selection (#h1) with its prompt on the very next line,
// as the host requires; block references kept out of the exchange file (they
// are no reference); only the current layer group, whose scale the coordinates
// of the new lines share. The run writes nothing back, so it asks for nothing
// that only a write-back needs (#zz, the hatch and similar attributes).
TEST(HostBat, SelectionFileAsksForARangeAndWhatTheLinesNeed) {
  const std::vector<std::u16string> lines = ReadBatLines("q729_selection.bat");
  auto at = [&](std::u16string_view prefix) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  const int range = at(u"@REM #h1"), end = at(u"@REM #e");
  ASSERT_GE(range, 1);
  EXPECT_EQ(at(u"@REM #hc "), range + 1);
  EXPECT_GT(lines[static_cast<size_t>(range + 1)].size(), 10u);  // the prompt itself
  for (std::u16string_view directive :
       {u"@REM #jww", u"@REM #cd", u"@REM #zw", u"@REM #ht10", u"@REM #g0"}) {
    const int line = at(directive);
    EXPECT_GT(line, 0) << std::string(directive.begin(), directive.end());
    EXPECT_LT(line, end);
  }
  EXPECT_EQ(at(u"@REM #hp"), -1);  // coordinates as the indicated-point modes see them
  EXPECT_EQ(at(u"@REM #1"), -1);   // no indicated points
  EXPECT_EQ(at(u"@REM #zz"), -1);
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
  const fs::path golden = testsupport::FixturePath("tool/golden");
  for (const auto& [bat, caseName] : {std::pair{"q729_segment.bat", "segment"}, {"q729_polyline.bat", "left_turn"},
                                       {"q729_selection.bat", "selection_closed_room"}}) {
    SCOPED_TRACE(bat);
    testsupport::TempDir folder;
    testsupport::TempDir elsewhere;
    fs::copy_file(testsupport::Q729Executable(), folder / "q729.exe");
    fs::copy_file(HostFile(bat), folder / bat);
    fs::copy_file(golden / caseName / "JWC_TEMP.TXT", folder / "JWC_TEMP.TXT");
    fs::copy_file(golden / caseName / "q729.dat", folder / "q729.dat");
    EXPECT_EQ(RunBat(folder / bat, elsewhere.path()), 0);
    // The interpreter returns only after the tool has written its result.
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), ReadBytes(golden / caseName / "expected.txt"));
  }
}
#endif

}  // namespace
