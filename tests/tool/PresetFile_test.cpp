// The preset file: defaults, partial and edited files, and the round trip.
#include <gtest/gtest.h>

#include <string>

#include "common/NumberText.h"
#include "common/TextCodec.h"
#include "support/TestSupport.h"
#include "tool/Unit1.h"

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

void ExpectDefaultPresets(const TForm1& form) {
  for (int t = 1; t <= 20; ++t) {
    SCOPED_TRACE(t);
    const TLineTable& preset = form.LinTbl[static_cast<size_t>(t)];
    EXPECT_EQ(preset.Comment, u"");
    for (int r = 1; r <= 10; ++r) {
      const TLineRow& row = preset.pa[static_cast<size_t>(r)];
      EXPECT_FALSE(row.DrawF);
      EXPECT_EQ(row.Dist, 0.0);
      EXPECT_FALSE(row.ZusunF);
      EXPECT_EQ(row.ColNo, 0);
      EXPECT_EQ(row.LtpNo, 0);
      EXPECT_EQ(row.WidNo, -1);
    }
  }
}

struct PresetFileTest : testing::Test {
  TempDir dir;
  TForm1 form{{}};
  PresetFileTest() { form.DatFile = dir.File("q729.dat"); }
};

TEST_F(PresetFileTest, NoFileGivesTheDefaults) {
  form.Fmx = 7;
  form.LinN = 4;
  form.LinTbl[3].Comment = u"left over";
  form.OpenDatFile();
  EXPECT_EQ(form.Fmx, 50);
  EXPECT_EQ(form.Fmy, 50);
  EXPECT_EQ(form.LinN, 1);
  ExpectDefaultPresets(form);
}

TEST_F(PresetFileTest, ThreeLineFileSetsPositionAndActivePresetOnly) {
  WriteBytes(dir / "q729.dat", "120\r\n80\r\n7");
  form.OpenDatFile();
  EXPECT_EQ(form.Fmx, 120);
  EXPECT_EQ(form.Fmy, 80);
  EXPECT_EQ(form.LinN, 7);
  ExpectDefaultPresets(form);
}

TEST_F(PresetFileTest, ActivePresetOutsideOneToTwentyBecomesOne) {
  const struct {
    const char* text;
    int32_t linN;
  } cases[] = {{"0", 1}, {"21", 1}, {"-3", 1}, {"zwei", 1}, {"", 1}, {"1", 1}, {"20", 20}, {"13", 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteBytes(dir / "q729.dat", std::string("-40\n9999\n") + c.text + "\n");
    form.OpenDatFile();
    EXPECT_EQ(form.LinN, c.linN);
    EXPECT_EQ(form.Fmx, -40);  // positions are taken as they stand
    EXPECT_EQ(form.Fmy, 9999);
  }
}

// Builds a state in which every field of every preset differs.
void FillAllPresets(TForm1& form) {
  form.Fmx = -1200;
  form.Fmy = 3000;
  form.LinN = 20;
  for (int t = 1; t <= 20; ++t) {
    TLineTable& preset = form.LinTbl[static_cast<size_t>(t)];
    preset.Comment = u"壁 " + Utf8ToUtf16(std::to_string(t)) + u" ＝ 外壁・内壁／芯（一点鎖線）";
    for (int r = 1; r <= 10; ++r) {
      TLineRow& row = preset.pa[static_cast<size_t>(r)];
      row.DrawF = (t + r) % 2 == 0;
      row.Dist = (r % 3 == 0 ? -1 : 1) * (t * 12.5 + r * 0.001) + 1e-7 * r;
      row.ZusunF = (t * r) % 3 == 0;
      row.ColNo = (t + r) % 10;
      row.LtpNo = (t * r) % 9;
      row.WidNo = r == 10 ? 30000 : (r == 1 ? -1 : t * r);
    }
  }
}

TEST_F(PresetFileTest, SaveAndLoadReproduceEveryPreset) {
  FillAllPresets(form);
  form.SaveDatFile();

  const std::string bytes = ReadBytes(dir / "q729.dat");
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  size_t lineEnds = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) lineEnds += bytes[i] == '\r' && bytes[i + 1] == '\n';
  EXPECT_EQ(lineEnds, 1223u);
  // Stored field by field: header, comment of preset 1, then its ten draw flags.
  EXPECT_EQ(bytes.substr(3, 17), "-1200\r\n3000\r\n20\r\n");

  TForm1 loaded{{}};
  loaded.DatFile = form.DatFile;
  loaded.OpenDatFile();
  EXPECT_EQ(loaded.Fmx, -1200);
  EXPECT_EQ(loaded.Fmy, 3000);
  EXPECT_EQ(loaded.LinN, 20);
  for (int t = 1; t <= 20; ++t) {
    const TLineTable& want = form.LinTbl[static_cast<size_t>(t)];
    const TLineTable& got = loaded.LinTbl[static_cast<size_t>(t)];
    SCOPED_TRACE(t);
    EXPECT_EQ(got.Comment, want.Comment);
    for (int r = 1; r <= 10; ++r) {
      SCOPED_TRACE(r);
      const TLineRow& a = want.pa[static_cast<size_t>(r)];
      const TLineRow& b = got.pa[static_cast<size_t>(r)];
      EXPECT_EQ(b.DrawF, a.DrawF);
      // Distances come back as far as 15 significant digits carry them.
      EXPECT_EQ(b.Dist, TextToFloat(FloatToText(a.Dist)));
      EXPECT_EQ(b.ZusunF, a.ZusunF);
      EXPECT_EQ(b.ColNo, a.ColNo);
      EXPECT_EQ(b.LtpNo, a.LtpNo);
      EXPECT_EQ(b.WidNo, a.WidNo);
    }
  }
}

TEST_F(PresetFileTest, FieldsAreLocatedByBlockAndGroup) {
  // Preset 2's block starts at line 65: comment, then ten lines per field.
  std::string text = "50\n50\n2\n";
  for (int l = 4; l <= 64; ++l) text += "\n";
  text += "Zweite\n";                                           // 65: comment
  for (int r = 1; r <= 10; ++r) text += r == 3 ? "1\n" : "0\n";  // draw flags
  for (int r = 1; r <= 10; ++r) text += r == 3 ? "-2.5\n" : "0\n";
  for (int r = 1; r <= 10; ++r) text += r == 3 ? "1\n" : "0\n";
  for (int r = 1; r <= 10; ++r) text += r == 3 ? "4\n" : "0\n";
  for (int r = 1; r <= 10; ++r) text += r == 3 ? "6\n" : "0\n";
  for (int r = 1; r <= 10; ++r) text += r == 3 ? "35\n" : "-1\n";
  WriteBytes(dir / "q729.dat", text);
  form.OpenDatFile();
  const TLineRow& row = form.LinTbl[2].pa[3];
  EXPECT_EQ(form.LinTbl[2].Comment, u"Zweite");
  EXPECT_TRUE(row.DrawF);
  EXPECT_EQ(row.Dist, -2.5);
  EXPECT_TRUE(row.ZusunF);
  EXPECT_EQ(row.ColNo, 4);
  EXPECT_EQ(row.LtpNo, 6);
  EXPECT_EQ(row.WidNo, 35);
  EXPECT_EQ(form.LinTbl[2].pa[4].WidNo, -1);
  EXPECT_EQ(form.LinTbl[1].pa[3].WidNo, 0);  // preset 1's lines were empty
}

// A drawing run draws with the current preset and never saves: the others
// are left at their defaults.
TEST_F(PresetFileTest, ADrawingRunStoresTheCurrentPresetOnly) {
  // The first and the last block, and one between: a drawing run stops
  // reading at the end of its block.
  for (const int32_t n : {1, 7, 20}) {
    SCOPED_TRACE(n);
    FillAllPresets(form);
    form.LinN = n;
    form.SaveDatFile();
    TForm1 all{{}};
    all.DatFile = form.DatFile;
    all.OpenDatFile();
    TForm1 current{{}};
    current.DatFile = form.DatFile;
    current.OpenDatFile(TForm1::TPresetsRead::kCurrentOnly);

    EXPECT_EQ(current.Fmx, all.Fmx);
    EXPECT_EQ(current.Fmy, all.Fmy);
    EXPECT_EQ(current.LinN, n);
    const auto at = static_cast<size_t>(n);
    EXPECT_EQ(current.LinTbl[at].Comment, all.LinTbl[at].Comment);
    for (int r = 1; r <= 10; ++r) {
      const TLineRow& want = all.LinTbl[at].pa[static_cast<size_t>(r)];
      const TLineRow& got = current.LinTbl[at].pa[static_cast<size_t>(r)];
      EXPECT_EQ(got.DrawF, want.DrawF);
      EXPECT_EQ(got.Dist, want.Dist);
      EXPECT_EQ(got.ZusunF, want.ZusunF);
      EXPECT_EQ(got.ColNo, want.ColNo);
      EXPECT_EQ(got.LtpNo, want.LtpNo);
      EXPECT_EQ(got.WidNo, want.WidNo);
    }
    current.LinTbl[at] = TLineTable{};
    ExpectDefaultPresets(current);
  }
}

TEST_F(PresetFileTest, LinesBeyondTheTwentyPresetsAreIgnored) {
  FillAllPresets(form);
  form.SaveDatFile();
  std::string bytes = ReadBytes(dir / "q729.dat");
  for (int i = 0; i < 200; ++i) bytes += "999\r\n";
  WriteBytes(dir / "q729.dat", bytes);

  TForm1 loaded{{}};
  loaded.DatFile = form.DatFile;
  loaded.OpenDatFile();
  EXPECT_EQ(loaded.LinTbl[20].Comment, form.LinTbl[20].Comment);
  EXPECT_EQ(loaded.LinTbl[20].pa[10].WidNo, 30000);
}

TEST_F(PresetFileTest, FileWithoutByteOrderMarkIsReadInTheAnsiCodePage) {
  // "外壁" in CP932.
  WriteBytes(dir / "q729.dat", "1\r\n2\r\n1\r\n\x8A\x4F\x95\xC7\r\n1\r\n");
  form.OpenDatFile();
  EXPECT_EQ(form.LinTbl[1].Comment, u"外壁");
  EXPECT_TRUE(form.LinTbl[1].pa[1].DrawF);
}

}  // namespace
