// Drawing runs end to end: the built executable, copied with the case's
// exchange file and preset file into a folder of its own, started with the
// case's arguments from another current directory. The rewritten exchange file
// must equal the case's expected.txt byte for byte, and the preset file must
// stay untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tool/RunProgram.h"
#ifdef Q729_HAVE_RENDER
#include "support/GoldenPictures.h"
#endif

namespace fs = std::filesystem;
using testsupport::FixturePath;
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

class GoldenDrawingRun : public testing::TestWithParam<const char*> {};

TEST_P(GoldenDrawingRun, RewritesTheExchangeFileAsExpected) {
  const fs::path caseDir = FixturePath(std::string("tool/golden/") + GetParam());
  ToolFolder tool;
  fs::copy_file(caseDir / "JWC_TEMP.TXT", tool.exchange);
  const bool hasPresets = fs::exists(caseDir / "q729.dat");
  if (hasPresets) fs::copy_file(caseDir / "q729.dat", tool.presets);
  WriteBytes(tool.elsewhere / "JWC_TEMP.TXT", "hq\r\n");

  ASSERT_EQ(tool.Run(ReadArgs(caseDir / "args")), 0);

  EXPECT_EQ(ReadBytes(tool.exchange), ReadBytes(caseDir / "expected.txt"))
      << PicturesOfDifference(GetParam(), caseDir, tool.exchange);
  // A drawing run never writes presets, and never uses the current directory.
  if (hasPresets) {
    EXPECT_EQ(ReadBytes(tool.presets), ReadBytes(caseDir / "q729.dat"));
  } else {
    EXPECT_FALSE(fs::exists(tool.presets));
  }
  EXPECT_EQ(ReadBytes(tool.elsewhere / "JWC_TEMP.TXT"), "hq\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenDrawingRun,
                         testing::Values("segment", "segment_negative", "segment_only_first_two_points",
                                         "left_turn", "right_turn", "square_counterclockwise",
                                         "square_clockwise", "square_paper_size_scale_100",
                                         "paper_size_without_scales", "no_points", "one_point",
                                         "missing_point_4", "coincident_points", "repeated_point",
                                         "collinear_segments", "distance_zero", "sharp_turn",
                                         "all_rows_unticked", "no_preset_file", "first_argument_counts",
                                         "utf8_exchange_file", "ten_rows_98_segments", "selection_open_chain",
                                         "selection_closed_room", "selection_continuous_line",
                                         "selection_two_chains", "selection_t_junction", "selection_mixed_kinds",
                                         "selection_several_layers", "selection_empty", "selection_with_block",
                                         "nearly_vertical_polyline", "distance_beyond_range",
                                         "distance_too_large", "selection_without_lines",
                                         "polyline_points_all_same",
                                         "selection_t_shared_end", "selection_t_middle",
                                         "selection_crossing_middles", "selection_crossing_shared_point",
                                         "selection_two_rooms", "selection_grid_2x2", "selection_angled_t",
                                         "selection_asymmetric_wall", "selection_layered_walls",
                                         "selection_centre_line_row", "selection_plan", "selection_round_room",
                                         "selection_rounded_room", "selection_road_tangent",
                                         "selection_line_arc_corner", "selection_t_on_arc",
                                         "selection_arc_smaller_than_distance", "selection_elliptic_arc",
                                         "selection_curved_junctions"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Without an exchange file there is nothing to draw along: the result says so.
TEST(DrawingRun, WithoutExchangeFileSaysThatNoPointCame) {
  ToolFolder tool;
  fs::copy_file(FixturePath("tool/golden/left_turn/q729.dat"), tool.presets);
  ASSERT_EQ(tool.Run({"2"}), 0);
  EXPECT_EQ(ReadBytes(tool.exchange), ReadBytes(FixturePath("tool/golden/no_points/expected.txt")));
}

#ifndef _WIN32
// Any other first argument opens the dialog, which the native build does not
// have: it says so on standard error and leaves every file alone.
TEST(DialogRun, NativeBuildTouchesNoFile) {
  const fs::path caseDir = FixturePath("tool/golden/left_turn");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"01"}, {"3"}, {"A"}, {" 1"}, {"1 "}, {"２"}, {"", "2"}, {"Select"}, {"select "}}) {
    ToolFolder tool;
    fs::copy_file(caseDir / "JWC_TEMP.TXT", tool.exchange);
    fs::copy_file(caseDir / "q729.dat", tool.presets);
    EXPECT_EQ(tool.Run(args), 0);
    EXPECT_EQ(ReadBytes(tool.exchange), ReadBytes(caseDir / "JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(tool.presets), ReadBytes(caseDir / "q729.dat"));
  }
}

// The files beside the program, wherever the name it was started by points
// from: a link elsewhere to the program (with a decoy exchange file beside the
// link), or a name relative to the current directory.
TEST(DrawingRun, StartedByALinkOrARelativeNameUsesTheFilesBesideTheProgram) {
  const fs::path caseDir = FixturePath("tool/golden/left_turn");
  for (const bool throughLink : {true, false}) {
    ToolFolder tool;
    fs::copy_file(caseDir / "JWC_TEMP.TXT", tool.exchange);
    fs::copy_file(caseDir / "q729.dat", tool.presets);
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
