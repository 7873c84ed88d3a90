/*
 * Checks the S_ methods of TJGdata, which write attribute commands as text lines into a buffer.
 * Most remember the last value sent and have a flag that S_Init arms: a line is written when the
 * flag is armed or the value differs, and writing it records the value and clears the flag. Some
 * commands affect others, so the tests run short sequences and compare the entire buffer, where a
 * surplus line fails as surely as a missing one. S_Init must come first, as it sets the start
 * values the comparisons rest on. Tool numbers are converted to host numbers before they are
 * compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/JwwProbe.h"

namespace {

using Lines = std::vector<std::u16string>;

// One row of a sequence table. Host settings such as CurCol are set inside commands, so they apply
// after S_Init but before the calls that read them.
struct SequenceCase {
  const char* name;
  std::function<void(TJGdata&)> commands;  // run right after S_Init
  Lines expected;
};

// Each call builds its own object, so neither flags nor lines carry over from one sequence to the
// next.
Lines RunAfterInit(const std::function<void(TJGdata&)>& commands) {
  TJGdata jg;
  jg.S_Init();
  commands(jg);
  return TJGdataProbe(jg).Lines();
}

// The trace adds the row's name to a failure message, and since the check is not fatal, the
// remaining rows still run.
void ExpectSequences(const std::vector<SequenceCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunAfterInit(c.commands), c.expected);
  }
}

// A changed group arms the layer flag again, so ly0 is repeated after lg1 although the layer
// number is the same; a skipped group command does not. Numbers are written in hexadecimal: 10
// gives A, 255 gives FF and 16 gives 10.
TEST(AttrCommands, LayerGroupAndLayerAreSentOncePerChange) {
  ExpectSequences({
      {"armed group is sent although equal, then skipped", [](TJGdata& g) { g.S_LGrp(0); g.S_LGrp(0); }, {u"lg0"}},
      {"a new group re-arms the layer",
       [](TJGdata& g) { g.S_LGrp(0); g.S_Lay(0); g.S_LGrp(1); g.S_Lay(0); },
       {u"lg0", u"ly0", u"lg1", u"ly0"}},
      {"an unchanged group does not re-arm the layer",
       [](TJGdata& g) { g.S_LGrp(3); g.S_Lay(5); g.S_LGrp(3); g.S_Lay(5); },
       {u"lg3", u"ly5"}},
      {"layer alone: armed, then only changes", [](TJGdata& g) { g.S_Lay(0); g.S_Lay(0); g.S_Lay(2); }, {u"ly0", u"ly2"}},
      {"hexadecimal, upper case, no leading zeros",
       [](TJGdata& g) { g.S_LGrp(10); g.S_Lay(15); g.S_LGrp(255); g.S_Lay(16); },
       {u"lgA", u"lyF", u"lgFF", u"ly10"}},
      {"a negative number as its 32-bit pattern", [](TJGdata& g) { g.S_LGrp(-1); }, {u"lgFFFFFFFF"}},
  });
}

// Conversion comes before the comparison: with CurCol 6, tool colour 0 sends lc6, and host colour
// 6 is then unchanged. Only mode 1 converts, so 9999 with mode 2 stays as it is. Line types up to
// 9 keep their number, 10 becomes 11 and 19 becomes 31.
TEST(AttrCommands, LineColourAndLineType) {
  ExpectSequences({
      {"armed colour is sent although equal, then skipped", [](TJGdata& g) { g.S_Col(1, 0); g.S_Col(1, 0); }, {u"lc1"}},
      {"tool colour 0 is the host's current colour",
       [](TJGdata& g) { g.CurCol = 6; g.S_Col(0, 1); g.S_Col(6, 0); },
       {u"lc6"}},
      {"host colour 0 is written unchanged", [](TJGdata& g) { g.CurCol = 6; g.S_Col(0, 0); }, {u"lc0"}},
      {"tool colours from 10 on are host colours from 101 on", [](TJGdata& g) { g.S_Col(12, 1); }, {u"lc103"}},
      {"host colours are not range-tested", [](TJGdata& g) { g.S_Col(-5, 0); g.S_Col(9999, 2); }, {u"lc-5", u"lc9999"}},
      {"line types convert in three ranges",
       [](TJGdata& g) { g.S_Ltp(10, 1); g.S_Ltp(19, 1); g.S_Ltp(9, 1); },
       {u"lt11", u"lt31", u"lt9"}},
      {"armed line type is sent although equal, then skipped",
       [](TJGdata& g) { g.S_Ltp(1, 0); g.S_Ltp(1, 1); g.S_Ltp(2, 0); },
       {u"lt1", u"lt2"}},
      {"tool line type 0 is the host's current one", [](TJGdata& g) { g.CurLtp = 5; g.S_Ltp(-3, 1); }, {u"lt5"}},
  });
}

// The limits apply before the comparison too. 30001 becomes 0 and is sent because the flag is
// armed; -2 also becomes 0 and is skipped as unchanged.
TEST(AttrCommands, WidthOnlyWhenTheHostAnnouncedWidths) {
  ExpectSequences({
      {"without WidF nothing at all", [](TJGdata& g) { g.CurWid = 5000; g.S_Wid(-1); g.S_Wid(30001); g.S_Wid(7); }, {}},
      {"-1 is the host's current width",
       [](TJGdata& g) { g.WidF = true; g.CurWid = 5000; g.S_Wid(-1); g.S_Wid(5000); },
       {u"lw5000"}},
      {"out of range becomes 0, which is then unchanged",
       [](TJGdata& g) { g.WidF = true; g.S_Wid(30001); g.S_Wid(-2); g.S_Wid(0); g.S_Wid(30000); },
       {u"lw0", u"lw30000"}},
      {"an out-of-range current width becomes 0 too",
       [](TJGdata& g) { g.WidF = true; g.CurWid = -7; g.S_Wid(-1); },
       {u"lw0"}},
  });

  // Here WidF is left unset. The value 42 is one S_Init would not leave, so any write to the
  // recorded width shows.
  TJGdata jg;
  jg.S_Init();
  TJGdataProbe probe(jg);
  probe.Wid() = 42;
  jg.S_Wid(3);
  EXPECT_EQ(probe.Wid(), 42) << "a width that is not written is not recorded";
  // The flag must stay armed, or the first width after the host announces widths could be skipped.
  EXPECT_TRUE(probe.FlgWid());
}

// S_SCol writes colour 10 with the packed value after it, so it also records 10 as the line
// colour. That is why lc3 must be sent again afterwards. The solid colour is repeated whenever the
// recorded line colour is no longer 10, even if its own value is unchanged. For components, 1, 2,
// 3 packs to 1 + 512 + 196608 = 197121, and 300 or -1 counts as 0.
TEST(AttrCommands, SolidColourRidesOnLineColourTen) {
  ExpectSequences({
      {"solid colour, line colour, solid colour again",
       [](TJGdata& g) { g.S_Col(3, 0); g.S_SCol(255); g.S_Col(3, 0); g.S_SCol(255); },
       {u"lc3", u"lc10 255", u"lc3", u"lc10 255"}},
      {"an unchanged solid colour on colour 10 is skipped", [](TJGdata& g) { g.S_SCol(255); g.S_SCol(255); }, {u"lc10 255"}},
      {"a changed solid colour is sent", [](TJGdata& g) { g.S_SCol(255); g.S_SCol(256); }, {u"lc10 255", u"lc10 256"}},
      {"a solid colour leaves colour 10 as the recorded line colour",
       [](TJGdata& g) { g.S_SCol(1); g.S_Col(10, 0); g.S_Col(101, 0); },
       {u"lc10 1", u"lc101"}},
      {"out-of-range packed colours become 0",
       [](TJGdata& g) { g.S_SCol(-1); g.S_SCol(16777216); g.S_SCol(16777215); },
       {u"lc10 0", u"lc10 16777215"}},
      {"armed: the start value 0 is sent", [](TJGdata& g) { g.S_SCol(0); }, {u"lc10 0"}},
      {"a line colour, even 10, disarms the solid colour",
       [](TJGdata& g) { g.S_Col(10, 0); g.S_SCol(0); g.S_SCol(5); },
       {u"lc10", u"lc10 5"}},
      {"a line colour in between sends the solid colour again",
       [](TJGdata& g) { g.S_SCol(7); g.S_Col(2, 0); g.S_Col(2, 0); g.S_SCol(7); g.S_SCol(7); },
       {u"lc10 7", u"lc2", u"lc10 7"}},
      {"components pack as red + green * 256 + blue * 65536",
       [](TJGdata& g) { g.S_SColRGB(255, 0, 0); g.S_SColRGB(0, 0, 300); g.S_SColRGB(1, 2, 3); g.S_SColRGB(-1, 2, 3); },
       {u"lc10 255", u"lc10 0", u"lc10 197121", u"lc10 197120"}},
  });

  TJGdata jg;
  jg.S_Init();
  TJGdataProbe probe(jg);
  jg.S_SColRGB(0, 255, 0);
  // One solid colour command updates both trackers: line colour 10 and the packed value 255 * 256
  // = 65280, with both flags cleared.
  EXPECT_EQ(probe.Col(), 10);
  EXPECT_FALSE(probe.FlgCol());
  EXPECT_EQ(probe.SlCol(), 65280);
  EXPECT_FALSE(probe.FlgSCol());
}

// For styles 1 to 10 the number alone is compared; for style 0 the sizes and the colour count as
// well. Sizes are compared as doubles, not as the text written: 2 + 1e-15 differs from 2, so a
// second line goes out although it reads the same.
TEST(AttrCommands, TextStyle) {
  ExpectSequences({
      {"a numbered style once", [](TJGdata& g) { g.S_Mjs(3, 0, 0, 0, 0, 0); g.S_Mjs(3, 9, 9, 9, 9, 0); }, {u"cn3"}},
      {"the armed style is sent although equal", [](TJGdata& g) { g.S_Mjs(1, 0, 0, 0, 0, 0); }, {u"cn1"}},
      {"styles 1 to 10 are written as numbers",
       [](TJGdata& g) { for (int32_t s = 1; s <= 10; ++s) g.S_Mjs(s, 1, 1, 1, 1, 0); },
       {u"cn1", u"cn2", u"cn3", u"cn4", u"cn5", u"cn6", u"cn7", u"cn8", u"cn9", u"cn10"}},
      {"the free size, and the same again",
       [](TJGdata& g) { g.S_Mjs(0, 2.5, 2.5, 0, 1, 0); g.S_Mjs(0, 2.5, 2.5, 0, 1, 0); },
       {u"cn0 2.5 2.5 0 1"}},
      {"each part of the free size counts",
       [](TJGdata& g) {
         // Each following call changes a single part, so a comparison that leaves out one of them
         // would lose exactly one line.
         g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         g.S_Mjs(0, 2.5, 2.5, 0.5, 1, 0);
         g.S_Mjs(0, 3, 2.5, 0.5, 1, 0);
         g.S_Mjs(0, 3, 4, 0.5, 1, 0);
         g.S_Mjs(0, 3, 4, 0.5, 2, 0);
       },
       {u"cn0 2.5 2.5 0 1", u"cn0 2.5 2.5 0.5 1", u"cn0 3 2.5 0.5 1", u"cn0 3 4 0.5 1", u"cn0 3 4 0.5 2"}},
      {"sizes compare exactly", [](TJGdata& g) { g.S_Mjs(0, 2, 2, 0, 1, 0); g.S_Mjs(0, 2 + 1e-15, 2, 0, 1, 0); },
       {u"cn0 2 2 0 1", u"cn0 2 2 0 1"}},
      {"the free-size colour converts with mode 1",
       [](TJGdata& g) { g.CurCol = 4; g.S_Mjs(0, 2, 2, 0, 10, 1); g.S_Mjs(0, 2, 2, 0, 0, 1); },
       {u"cn0 2 2 0 101", u"cn0 2 2 0 4"}},
      {"a numbered style ignores the free size", [](TJGdata& g) { g.S_Mjs(2, 1, 1, 1, 1, 0); g.S_Mjs(2, 5, 5, 5, 5, 0); }, {u"cn2"}},
      {"the free size survives a numbered style",
       [](TJGdata& g) { g.S_Mjs(0, 3, 3, 0, 1, 0); g.S_Mjs(2, 0, 0, 0, 0, 0); g.S_Mjs(0, 3, 3, 0, 1, 0); },
       {u"cn0 3 3 0 1", u"cn2", u"cn0 3 3 0 1"}},
      {"out of range means the host's current style",
       [](TJGdata& g) { g.CurMjs = 5; g.S_Mjs(11, 0, 0, 0, 0, 0); g.S_Mjs(-1, 0, 0, 0, 0, 0); g.S_Mjs(5, 0, 0, 0, 0, 0); },
       {u"cn5"}},
      {"out of range with a free current style means the current free size",
       [](TJGdata& g) {
         // The host's free size replaces all arguments of the first call below. Its colour 103 is
         // already a host number and is not converted. The second call passes the same values with
         // mode 0 and must be skipped, which shows that the replaced values were recorded.
         g.CurMjs = 0;
         g.CurMjsW = 4.5;
         g.CurMjsH = 5;
         g.CurMjsD = 0.25;
         g.CurMjsC = 103;
         g.S_Mjs(11, 1, 1, 1, 10, 1);
         g.S_Mjs(0, 4.5, 5, 0.25, 103, 0);
       },
       {u"cn0 4.5 5 0.25 103"}},
  });
}

// Fallbacks come before the comparison: cc 9 becomes 0 and is sent after 4, and -1 then becomes 0
// as well and is skipped. The same holds for the font, where "", "<>" and the host's font name end
// as one line. Point colour 11 with mode 1 becomes 102, while -2 with mode 0 is written as it is.
TEST(AttrCommands, TextValueFontAndPointColour) {
  ExpectSequences({
      {"cc: armed, then only changes", [](TJGdata& g) { g.S_Mbs(0); g.S_Mbs(0); g.S_Mbs(8); }, {u"cc0", u"cc8"}},
      {"cc out of range becomes 0", [](TJGdata& g) { g.S_Mbs(4); g.S_Mbs(9); g.S_Mbs(-1); }, {u"cc4", u"cc0"}},
      {"the default font is sent once when armed",
       [](TJGdata& g) { g.S_Font(u"<ＭＳ ゴシック>"); g.S_Font(u"<ＭＳ ゴシック>"); },
       {u"cn\"$<ＭＳ ゴシック>"}},
      {"empty and <> mean the host's current font",
       [](TJGdata& g) { g.CurFont = u"<ＭＳ 明朝>"; g.S_Font(u""); g.S_Font(u"<>"); g.S_Font(u"<ＭＳ 明朝>"); },
       {u"cn\"$<ＭＳ 明朝>"}},
      {"font names compare case-sensitively",
       [](TJGdata& g) { g.S_Font(u"<Arial>"); g.S_Font(u"<arial>"); g.S_Font(u"<arial>"); },
       {u"cn\"$<Arial>", u"cn\"$<arial>"}},
      {"point colour: armed, then changes, converted with mode 1",
       [](TJGdata& g) { g.S_PCol(1, 0); g.S_PCol(1, 1); g.S_PCol(11, 1); g.S_PCol(-2, 0); },
       {u"pn1", u"pn102", u"pn-2"}},
  });
}

TEST(AttrCommands, InitRearmsEveryFlagAndKeepsTheBuffer) {
  TJGdata jg;
  // Without this the width command would write nothing and lw0 would be missing from the expected
  // lines.
  jg.WidF = true;
  jg.S_Init();
  // Each value equals the one S_Init sets, so a line can appear only because its flag is armed.
  auto everything = [](TJGdata& g) {
    g.S_LGrp(0);
    g.S_Lay(0);
    g.S_Col(1, 0);
    g.S_Ltp(1, 0);
    g.S_Wid(0);
    g.S_Mjs(1, 0, 0, 0, 0, 0);
    g.S_Mbs(0);
    g.S_Font(u"<ＭＳ ゴシック>");
    g.S_PCol(1, 0);
  };
  const Lines once = {u"lg0", u"ly0", u"lc1", u"lt1", u"lw0", u"cn1", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"pn1"};
  everything(jg);
  // The second run finds the flags cleared and the values equal, and must add no line.
  everything(jg);
  EXPECT_EQ(TJGdataProbe(jg).Lines(), once);

  // A second S_Init arms the flags again but does not empty the buffer, so the same lines are
  // expected twice over.
  jg.S_Init();
  everything(jg);
  Lines twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(TJGdataProbe(jg).Lines(), twice);
}

TEST(AttrCommands, InitSetsTheStartValues) {
  TJGdata jg;
  TJGdataProbe p(jg);
  // The fields get values other than the start values, so the checks below prove that S_Init
  // writes them and does not merely find them.
  p.LGrp() = 7;
  p.Lay() = 7;
  p.Col() = 7;
  p.Ltp() = 7;
  p.Wid() = 7;
  p.Mjs() = 7;
  p.MjsW() = p.MjsH() = p.MjsD() = 7;
  p.MjsC() = 7;
  p.Mbs() = 7;
  p.Font() = u"x";
  p.PtCol() = 7;
  p.SlCol() = 7;
  p.IPNo() = 3;
  p.Attr() = 5;
  jg.WidF = true;
  jg.S_Init();
  EXPECT_EQ(p.LGrp(), 0);
  EXPECT_EQ(p.Lay(), 0);
  EXPECT_EQ(p.Col(), 1);
  EXPECT_EQ(p.Ltp(), 1);
  EXPECT_EQ(p.Wid(), 0);
  EXPECT_EQ(p.Mjs(), 1);
  EXPECT_EQ(p.MjsW(), 2.0);
  EXPECT_EQ(p.MjsH(), 2.0);
  EXPECT_EQ(p.MjsD(), 0.0);
  EXPECT_EQ(p.MjsC(), 1);
  EXPECT_EQ(p.Mbs(), 0);
  EXPECT_EQ(p.Font(), u"<ＭＳ ゴシック>");
  // Nine units: two brackets, two full-width letters, a space and four kana. A decomposed kana in
  // the literal would look the same but make it longer.
  EXPECT_EQ(p.Font().size(), 9u);
  EXPECT_EQ(p.PtCol(), 1);
  EXPECT_EQ(p.SlCol(), 0);
  EXPECT_EQ(p.IPNo(), 3) << "S_Init leaves the reader's own state alone";
  EXPECT_EQ(p.Attr(), 5);
  EXPECT_TRUE(jg.WidF);
}

// Bits 1, 2 and 4 give z1, z2 and z3. Bit 16 gives z5 and suppresses the z4 of bit 8, so 24 sends
// z5 alone. Higher bits are ignored: 32 + 64 + 2 sends just z2, and -1 acts like 31.
TEST(AttrCommands, AttributeLinesFromBits) {
  struct Case {
    int32_t att;
    Lines expected;
  };
  const Case cases[] = {
      {0, {}},
      {1, {u"z1"}},
      {8, {u"z4"}},
      {24, {u"z5"}},
      {31, {u"z1", u"z2", u"z3", u"z5"}},
      {15, {u"z1", u"z2", u"z3", u"z4"}},
      {32 | 64 | 2, {u"z2"}},
      {-1, {u"z1", u"z2", u"z3", u"z5"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunAfterInit([&](TJGdata& g) { g.S_Attr(c.att); }), c.expected) << c.att;
  }
  // The form with five arguments follows the same rule, the fifth suppressing the fourth. Any
  // non-zero number counts as set, including 7 and -1.
  EXPECT_EQ(RunAfterInit([](TJGdata& g) { g.S_Attr(true, false, true, true, false); }), (Lines{u"z1", u"z3", u"z4"}));
  EXPECT_EQ(RunAfterInit([](TJGdata& g) { g.S_Attr(false, false, false, true, true); }), (Lines{u"z5"}));
  EXPECT_EQ(RunAfterInit([](TJGdata& g) { g.S_Attr(0, 7, 0, -1, 0); }), (Lines{u"z2", u"z4"}));
  EXPECT_EQ(RunAfterInit([](TJGdata& g) { g.S_Attr(1, 1, 1, 1, 1); g.S_Attr(1, 0, 0, 0, 0); }),
            (Lines{u"z1", u"z2", u"z3", u"z5", u"z1"}))
      << "attribute lines are not tracked";
}

TEST(AttrCommands, ToolNumbersConvertToHostNumbers) {
  TJGdata jg;
  jg.CurCol = 7;
  jg.CurLtp = 4;
  TJGdataProbe p(jg);
  // Numbers below 1 give the host's current colour, 1 to 9 stay, and from 10 on 91 is added: 100
  // becomes 191.
  const std::pair<int32_t, int32_t> colours[] = {{-3, 7}, {0, 7}, {1, 1}, {9, 9}, {10, 101}, {11, 102}, {100, 191}};
  for (const auto& [tool, host] : colours) EXPECT_EQ(p.ConvColNo(tool), host) << tool;
  // Line types have one range more: 10 to 18 move up by 1 and from 19 on by 12, so 18 becomes 19
  // but 19 becomes 31.
  const std::pair<int32_t, int32_t> types[] = {{-3, 4}, {0, 4}, {1, 1}, {9, 9}, {10, 11}, {18, 19}, {19, 31}, {20, 32}};
  for (const auto& [tool, host] : types) EXPECT_EQ(p.ConvLtpNo(tool), host) << tool;
}

}  // namespace
