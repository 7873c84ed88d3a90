// Reading the host data file into TJGdata: settings, layers, attributes,
// indicated points, entities, encodings.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/TextCodec.h"
#include "exchange/JwwGaibu.h"
#include "support/JwwProbe.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FixturePath;
using testsupport::TempDir;
using testsupport::WriteBytes;

// The running state lives in jg, not in the probe made here, so a test may call this again on the
// same model or watch it through a probe of its own.
void ReadLines(TJGdata& jg, std::initializer_list<std::u16string_view> lines) {
  TJGdataProbe probe(jg);
  for (const auto line : lines) probe.ReadTempLine(line);
}

// Counts up to EntN, not EntNo.size(): the vector grows in blocks, so it can hold unused slots
// behind the last entry.
std::vector<int32_t> Kinds(const TJGdata& jg) {
  std::vector<int32_t> kinds;
  for (int32_t k = 0; k < jg.EntN; ++k) kinds.push_back(jg.EntNo[static_cast<size_t>(k)].yn);
  return kinds;
}

// Compares three fields of the attributes, not the whole record; line type, width and layer are
// left to other checks. The checks are EXPECT, so one wrong field does not hide the next.
void ExpectAttr(const TJwwEntAttr& a, int32_t ipNo, int32_t col, int32_t attr, const char* what) {
  EXPECT_EQ(a.IPNo, ipNo) << what;
  EXPECT_EQ(a.Col, col) << what;
  EXPECT_EQ(a.Attr, attr) << what;
}

TEST(JwwReaderTest, ReadsSettingsLayersAttributesAndPointsOfAHostFile) {
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(FixturePath("exchange/fixtures/reader/header.txt").u16string()));
  TJGdataProbe p(jg);

  EXPECT_TRUE(jg.MojiCode);
  EXPECT_EQ(jg.ZumenFile, u"C:\\jww\\sample plans\\1\u968E \u5E73\u9762\u56F3.jww");
  EXPECT_EQ(jg.Jikukaku, 15.0);
  EXPECT_EQ(jg.LGrpScale[0], 100.0);
  EXPECT_EQ(jg.LGrpScale[1], 50.0);
  EXPECT_EQ(jg.LGrpScale[15], 200.0);
  EXPECT_EQ(jg.ZumenXsize, 594.0);
  EXPECT_EQ(jg.ZumenYsize, 420.0);
  // Text styles count from 1: the ten numbers of a style record land in Mojisyu[1] to Mojisyu[10].
  // RGB below starts at index 0 instead.
  EXPECT_EQ(jg.Mojisyu[1].W, 2.0);
  EXPECT_EQ(jg.Mojisyu[10].W, 9.0);
  EXPECT_EQ(jg.Mojisyu[1].H, 2.1);
  EXPECT_EQ(jg.Mojisyu[6].D, 0.5);
  EXPECT_EQ(jg.Mojisyu[3].C, 3);
  EXPECT_EQ(jg.Mojisyu[10].C, 1);
  EXPECT_EQ(jg.AreaX1, -100.5);
  EXPECT_EQ(jg.AreaY2, 594.0);
  EXPECT_EQ(jg.RGB[0], 1);
  EXPECT_EQ(jg.RGB[7], 8);
  EXPECT_EQ(jg.RGB[8], 0);
  EXPECT_TRUE(jg.Zusun);

  // Layer tables: the first records set the host's current layer group and
  // layer, later ones only the running ones; names are rejoined with spaces.
  EXPECT_EQ(jg.CurLGrp, 1);
  EXPECT_EQ(jg.CurLay, 2);
  EXPECT_EQ(p.LGrp(), 2);
  EXPECT_EQ(p.Lay(), 0);
  // Group tables are indexed by group number, layer tables by group * 16 + layer. Group 1, layer 2
  // is therefore slot 1 * 16 + 2 = 18.
  EXPECT_EQ(jg.LGrpStat[1], 2);
  EXPECT_EQ(jg.LGrpStat[10], 1);
  EXPECT_EQ(jg.LayStat[18], 5);
  // The leading space belongs to the result: an unquoted name is put together from its fields with
  // a space before each one.
  EXPECT_EQ(jg.LGrpName[1], u" \u57FA\u790E \u4F0F\u56F3");
  EXPECT_EQ(jg.LayName[18], u" \u901A\u308A\u82AF");

  EXPECT_EQ(jg.CurCol, 3);
  EXPECT_EQ(p.Col(), 5);
  EXPECT_EQ(jg.CurLtp, 2);
  EXPECT_EQ(jg.CurWid, 4);
  EXPECT_TRUE(jg.WidF);
  EXPECT_EQ(jg.CurFont, u"\uFF2D\uFF33 \u660E\u671D");
  EXPECT_EQ(p.Font(), u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");
  // Style 0 stands for free sizes, which come with the record itself, so the width, gap and colour
  // below belong to that record and not to a Mojisyu entry.
  EXPECT_EQ(jg.CurMjs, 0);
  EXPECT_EQ(jg.CurMjsW, 2.5);
  EXPECT_EQ(jg.CurMjsD, 0.5);
  EXPECT_EQ(jg.CurMjsC, 3);
  EXPECT_EQ(p.Mjs(), 4);
  // The running style has moved on to 4, yet the free width is still 2.5: choosing a numbered
  // style does not clear the free sizes.
  EXPECT_EQ(p.MjsW(), 2.5);
  EXPECT_EQ(p.Mbs(), 3);

  struct Expected {
    int32_t index;
    double x, y;
    int32_t sta;
  };
  // The last number is the tag after the point's number: 0 for none, 1 for "-", 2 for "ln", 3 for
  // "ci", 4 for "ch".
  for (const auto& e : {Expected{1, 10, 20, 0}, Expected{2, 30.5, -40, 2}, Expected{3, 0, 0, 3},
                        Expected{4, 1, 1, 4}, Expected{5, 2, 2, 1}}) {
    const auto& pt = jg.IPoints[static_cast<size_t>(e.index)];
    EXPECT_TRUE(pt.flg) << e.index;
    EXPECT_EQ(pt.x, e.x) << e.index;
    EXPECT_EQ(pt.y, e.y) << e.index;
    EXPECT_EQ(pt.sta, e.sta) << e.index;
  }
  EXPECT_EQ(jg.IPointN, 5);  // hp0, hp100 and a point with one coordinate are ignored
  EXPECT_FALSE(jg.IPoints[0].flg);
  EXPECT_FALSE(jg.IPoints[6].flg);
  EXPECT_EQ(jg.EntN, 0);
}

TEST(JwwReaderTest, StoresEveryEntityKindInFileOrder) {
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(FixturePath("exchange/fixtures/reader/entities.txt").u16string()));
  EXPECT_FALSE(jg.MojiCode);
  // Compared as one list, so that a missing, extra or misplaced entry shows. The eight leading
  // ones are the lines whose curve numbers are checked below.
  EXPECT_EQ(Kinds(jg), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 2, 4, 5, 6, 8, 11, 12, 13, 14, 15, 7}));
  // Each entry points at the next element of its kind's list.
  std::map<int32_t, int32_t> seen;
  // A kind not met before starts at 0 in the map. With kinds 2, 3, 2 the expected numbers are 0,
  // 0, 1, since each kind counts on its own.
  for (int32_t k = 0; k < jg.EntN; ++k) {
    const TJwwEntNo& e = jg.EntNo[static_cast<size_t>(k)];
    EXPECT_EQ(e.no, seen[e.yn]++) << "entry " << k;
  }

  // Curve numbers: "pl" opens a polyline, "#" and attribute records other
  // than z1 to z5 end it, lines themselves keep it open.
  std::vector<int32_t> curves;
  for (int32_t k = 0; k < jg.EntLineN; ++k) curves.push_back(jg.EntLine[static_cast<size_t>(k)].CrvNo);
  EXPECT_EQ(curves, (std::vector<int32_t>{0, 1, 1, 1, 0, 2, 2, 0}));
  ExpectAttr(jg.EntLine[6].att, 0, 1, 1, "z1 marks the next line only");
  ExpectAttr(jg.EntLine[7].att, 0, 2, 0, "line after lc2");
  EXPECT_EQ(jg.EntLine[7].x2, 4.0);

  EXPECT_EQ(jg.EntCirc[0].cr, 25.0);
  // The number from hhp7 sits on the entity that follows the record.
  // PointTagsAndNextEntityPointNumbers shows that the entity after that gets 0 again.
  ExpectAttr(jg.EntCirc[1].att, 7, 2, 0, "circle after hhp7");
  EXPECT_EQ(jg.EntArc[0].ea, 90.0);
  EXPECT_EQ(jg.EntArc[0].he, 1.0);

  const TJwwEntText& t = jg.EntText[0];
  // The number tells the text codes apart: in this suite "cs" gives 2 and "ct" gives 6.
  EXPECT_EQ(t.no, 0);
  EXPECT_EQ(t.st, u"\u5BF8\u6CD5 \u30C6\u30AD\u30B9\u30C8");
  // A stored text keeps its font name between angle brackets, while the reader's running font, as
  // the header test sees it, has none.
  EXPECT_EQ(t.fo, u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
  EXPECT_EQ(t.cn, 1);
  EXPECT_EQ(t.mw, 3.0);
  ExpectAttr(t.att, 0, 2, 0, "text takes its style's colour");

  ExpectAttr(jg.EntPnt[0].att, 0, 4, 0, "point colour from pn4");
  EXPECT_EQ(jg.EntPnt[0].py, 2.0);
  EXPECT_EQ(jg.EntMark[0].ang, 45.0);
  EXPECT_EQ(jg.EntMark[0].cod, 3);
  // The mark has the point colour 4 too, not the line colour 2 that the circle above took.
  EXPECT_EQ(jg.EntMark[0].att.Col, 4);
  EXPECT_EQ(jg.EntBlk[0].nam, u"\u30C9\u30A2");
  EXPECT_EQ(jg.EntBlk[0].py, 200.0);

  // A solid keeps two colours: colour number 10 in its attributes and the free colour value in
  // Color. A value is carried only along with number 10.
  EXPECT_EQ(jg.EntSld4[0].Color, 255);
  EXPECT_EQ(jg.EntSld4[0].att.Col, 10);
  EXPECT_EQ(jg.EntSld4[0].y4, 10.0);
  EXPECT_EQ(jg.EntSldC[0].fl, 1);
  EXPECT_EQ(jg.EntSldE[0].da, 360.0);
  EXPECT_EQ(jg.EntSldO[0].ri, 2.0);
  EXPECT_EQ(jg.EntSldG[0].Color, 255);

  // A dimension holds its own line and text. They are not in the general lists as well, which is
  // why EntTextN stays at 1 below and the line list ended at eight.
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.lin.x2, 100.0);
  EXPECT_EQ(d.lin.att.Col, 10);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.x1, 50.0);
  EXPECT_EQ(jg.EntTextN, 1);
}

// The views point at string literals, which live as long as the program; a temporary string here
// would leave them dangling.
struct KindCase {
  const char* name;
  std::vector<std::u16string_view> lines;
  std::vector<int32_t> kinds;
};

// Which record takes a line: the code, then its field count, in a fixed order.
TEST(JwwReaderTest, OrderOfRecordTestsDecidesWhatALineIs) {
  // Field counts include the code. A line no record takes becomes a plain line if it has exactly
  // four fields: "pt 1 2 3" has four and is a line, "pt 1 2 3 4" has five and is nothing. The
  // record tests come first, so "hk 1 2 3" and "BL 1 2 name" do not become lines despite their
  // four fields. "ci" takes four fields as a circle and eight as an arc.
  const KindCase cases[] = {
      {"circle", {u"ci 0 0 5"}, {kKindCircle}},
      {"arc", {u"ci 0 0 5 0 90 1 0"}, {kKindArc}},
      {"ci with five fields is nothing", {u"ci 0 0 5 0"}, {}},
      {"ci with six fields is nothing", {u"ci 0 0 5 0 90"}, {}},
      {"a trailing space makes a fifth field", {u"ci 1 2 3 "}, {}},
      {"header with too few numbers falls to a line", {u"hcw 1 2 3"}, {kKindLine}},
      {"hk alone is ignored", {u"hk"}, {}},
      {"hk with three numbers is still hk", {u"hk 1 2 3"}, {}},
      {"pt with three numbers is a line", {u"pt 1 2 3"}, {kKindLine}},
      {"pt with four numbers is nothing", {u"pt 1 2 3 4"}, {}},
      {"block with three fields after its code", {u"BL 1 2 name"}, {kKindBlock}},
      {"codes are case-sensitive", {u"bl 1 2 name"}, {kKindLine}},
      {"text needs six fields", {u"ch 1 2 3"}, {kKindLine}},
      {"text with a tail", {u"c2 1 2 3 4 \"x y"}, {kKindText}},
      {"sl with three numbers is a line", {u"sl 1 2 3"}, {kKindLine}},
      {"sl with five numbers is nothing", {u"sl 1 2 3 4 5"}, {}},
      {"solid codes need nine fields", {u"sc 0 0 5 1 0 0", u"so 0 0 5 1 0 0 360 1"}, {kKindSolidO}},
      {"hp with four fields is still a point", {u"hp1 1 2 3"}, {}},
      {"lgn is not a layer group", {u"lgn 1 2"}, {}},
      {"unknown code with four fields", {u"zz 1 2 3"}, {kKindLine}},
      {"four plain numbers", {u"1 2 3 4", u"", u"   ", u"\t"}, {kKindLine}},
  };
  for (const auto& c : cases) {
    // Each case needs a new model: an open curve or a waiting dimension left by one case would
    // change how the next one reads.
    TJGdata jg;
    TJGdataProbe probe(jg);
    for (const auto line : c.lines) probe.ReadTempLine(line);
    EXPECT_EQ(Kinds(jg), c.kinds) << c.name;
  }
}

TEST(JwwReaderTest, CodesFallingToALineReadAsZero) {
  TJGdata jg;
  // The code itself fills the first of the four fields. It is no number and reads as 0, so the
  // coordinates come out as 0, 1, 2, 3.
  ReadLines(jg, {u"pt 1 2 3"});
  // ASSERT, because the checks below index EntLine[0], which need not exist if no line was stored.
  ASSERT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntLine[0].x1, 0.0);
  EXPECT_EQ(jg.EntLine[0].y1, 1.0);
  EXPECT_EQ(jg.EntLine[0].y2, 3.0);
}

TEST(JwwReaderTest, PrefixRecordsAreNotTakenByShorterCodes) {
  TJGdata jg;
  TJGdataProbe p(jg);
  // Names go to the running group and layer, so the order counts: "lg3" must come before its
  // "lgn", and "ly4" before its "lyn".
  ReadLines(jg, {u"lg3", u"lgn A  B ", u"ly4", u"lyn\"C D", u"cn\"$Font Name", u"cn\"$Other"});
  EXPECT_EQ(jg.LGrpName[3], u" A B ");  // runs of spaces collapse; an empty last field adds one
  // A quote takes the rest of the line as it stands, so there is no leading space here, unlike the
  // unquoted group name above. The slot is 3 * 16 + 4 = 52.
  EXPECT_EQ(jg.LayName[3 * 16 + 4], u"C D");
  EXPECT_EQ(p.LGrp(), 3);
  EXPECT_EQ(p.Lay(), 4);
  EXPECT_EQ(p.Mjs(), 1);  // the font records left the text style alone
  // The first font record sets both the current and the running font, the second only the running
  // one.
  EXPECT_EQ(jg.CurFont, u"Font Name");
  EXPECT_EQ(p.Font(), u"Other");

  TJGdata unquoted;
  // Without the quote the name is cut at the first space.
  ReadLines(unquoted, {u"cn$Font Name"});
  EXPECT_EQ(unquoted.CurFont, u"Font");
}

TEST(JwwReaderTest, FirstAttributeRecordsGiveTheCurrentAttributes) {
  TJGdata jg;
  TJGdataProbe p(jg);
  // Most records come at least twice with different values, so that the current value (first
  // record) and the running one (last record) can be told apart. A record without its number, such
  // as "ly" or "lc", sets the running value to 0.
  ReadLines(jg, {u"lg3 1", u"lgA", u"lgZ", u"ly2 5", u"ly", u"lc10 255", u"lc9 256", u"lc", u"lt5", u"lt6",
                 u"lw2", u"lw3", u"cn5", u"cn0 2.5 2.5 0.5 3", u"cc9", u"pn7", u"z2", u"z2", u"z5"});
  EXPECT_EQ(jg.CurLGrp, 3);
  EXPECT_EQ(p.LGrp(), 0);  // "Z" is no hexadecimal digit
  EXPECT_EQ(jg.LGrpStat[3], 1);
  // "lgA" selects group 10 but carries no state, so that group's state is left alone.
  EXPECT_EQ(jg.LGrpStat[10], 0);
  EXPECT_EQ(jg.CurLay, 2);
  // "lgZ" had already put the running group back to 0 when "ly2 5" was read, so the state lands in
  // slot 0 * 16 + 2, not in group 3.
  EXPECT_EQ(jg.LayStat[2], 5);
  EXPECT_EQ(p.Lay(), 0);
  EXPECT_EQ(jg.CurCol, 10);
  EXPECT_EQ(p.Col(), 0);
  EXPECT_EQ(p.SlCol(), 255);  // only colour 10 carries a solid colour value
  EXPECT_EQ(jg.CurLtp, 5);
  EXPECT_EQ(p.Ltp(), 6);
  EXPECT_EQ(jg.CurWid, 2);
  EXPECT_EQ(p.Wid(), 3);
  EXPECT_TRUE(jg.WidF);
  EXPECT_EQ(jg.CurMjs, 5);
  EXPECT_EQ(jg.CurMjsW, 2.0);  // the free sizes only come with the first record
  EXPECT_EQ(p.Mjs(), 0);
  EXPECT_EQ(p.MjsW(), 2.5);
  EXPECT_EQ(p.MjsC(), 3);
  // "cc9" does not give a base of 9; the value ends at 0.
  EXPECT_EQ(p.Mbs(), 0);
  EXPECT_EQ(p.PtCol(), 7);
  // "z" with number n sets bit n - 1: z2 gives 2 and z5 gives 16. The repeated z2 neither clears
  // the bit nor adds to it.
  EXPECT_EQ(p.Attr(), 2 | 16);

  // The same record as above, but now as the first text style record, so its sizes reach the
  // current values as well.
  TJGdata free;
  ReadLines(free, {u"cn0 2.5 2.5 0.5 3"});
  EXPECT_EQ(free.CurMjs, 0);
  EXPECT_EQ(free.CurMjsW, 2.5);
  EXPECT_EQ(free.CurMjsH, 2.5);
  EXPECT_EQ(free.CurMjsD, 0.5);
  EXPECT_EQ(free.CurMjsC, 3);
}

TEST(JwwReaderTest, PointTagsAndNextEntityPointNumbers) {
  struct Case {
    std::u16string_view line;
    int32_t index, sta;
  };
  // One model per line, so IPointN must be exactly 1 and the point cannot come from an earlier
  // case.
  for (const auto& c : {Case{u"hp1 10 20", 1, 0}, Case{u"hp2- 0 0", 2, 1}, Case{u"hp12ln 0 0", 12, 2},
                        Case{u"hp99ci 0 0", 99, 3}, Case{u"hp7ch 0 0", 7, 4}}) {
    TJGdata jg;
    ReadLines(jg, {c.line});
    EXPECT_TRUE(jg.IPoints[static_cast<size_t>(c.index)].flg) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(jg.IPoints[static_cast<size_t>(c.index)].sta, c.sta) << c.index;
    EXPECT_EQ(jg.IPointN, 1);
  }

  TJGdata jg;
  ReadLines(jg, {u"hp3 1 2", u"hp3 5 6"});
  EXPECT_EQ(jg.IPoints[3].x, 5.0);
  EXPECT_EQ(jg.IPointN, 2);  // a repeated number overwrites and counts again

  struct Next {
    std::u16string_view line;
    int32_t number;
  };
  // Tags are accepted after the number but do not change it, and a bare "hhp" gives 0.
  for (const auto& c : {Next{u"hhp7", 7}, Next{u"hhp12ln", 12}, Next{u"hhp3ci", 3}, Next{u"hhp8ch", 8},
                        Next{u"hhp", 0}}) {
    TJGdata next;
    // Two circles follow, because the number must be used up by the first one.
    ReadLines(next, {c.line, u"ci 0 0 5", u"ci 0 0 6"});
    ASSERT_EQ(next.EntCircN, 2);
    EXPECT_EQ(next.EntCirc[0].att.IPNo, c.number) << c.number;
    EXPECT_EQ(next.EntCirc[1].att.IPNo, 0);
  }
}

TEST(JwwReaderTest, CurveNumbersAcrossGroupsAndAttributeRecords) {
  TJGdata jg;
  TJGdataProbe p(jg);
  // Traced: three lines in group 1, then 0 after "#"; one line in group 2, then 0 after "lc3"; one
  // line in group 3, then 0 after the circle. The line after "msg" waits as a dimension line and
  // does not reach EntLine, so eight numbers come out of nine lines.
  ReadLines(jg, {u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 0", u"#", u"2 2 3 3", u"pl", u"0 0 1 0", u"lc3",
                 u"1 0 1 1", u"pl", u"0 0 1 0", u"ci 0 0 1", u"1 0 1 1", u"pl", u"msg", u"0 0 1 1"});
  std::vector<int32_t> curves;
  for (int32_t k = 0; k < jg.EntLineN; ++k) curves.push_back(jg.EntLine[static_cast<size_t>(k)].CrvNo);
  EXPECT_EQ(curves, (std::vector<int32_t>{1, 1, 1, 0, 2, 0, 3, 0}));
  // The number counts the groups opened, so the fourth "pl" raised it to 4 although no line joined
  // that group.
  EXPECT_EQ(p.CrvNo(), 4);
  EXPECT_FALSE(p.CrvFl());  // "msg" ended the fourth group
  // Still waiting for its dimension text, as no "cs" record followed.
  EXPECT_TRUE(p.DimFl());
}

TEST(JwwReaderTest, DimensionsWithAndWithoutTheirLine) {
  {
    TJGdata jg;
    // "msg" announces a dimension, the next line is held back, and "cs" joins both into one
    // entity. The colour comes from "lc4", which was in force when the line was read.
    ReadLines(jg, {u"lc4", u"msg", u"0 0 100 0", u"cs 50 5 1 0 \"100"});
    EXPECT_EQ(Kinds(jg), std::vector<int32_t>{kKindDim});
    // Neither count can be negative, so a sum of 0 shows that both lists are empty.
    EXPECT_EQ(jg.EntLineN + jg.EntTextN, 0);
    EXPECT_EQ(jg.EntDim[0].lin.x2, 100.0);
    EXPECT_EQ(jg.EntDim[0].lin.att.Col, 4);
    EXPECT_EQ(jg.EntDim[0].txt.st, u"100");
    EXPECT_EQ(jg.EntDim[0].txt.no, 2);
  }
  {
    // Another text code is an ordinary text; the line only waits in EntSunLine.
    TJGdata jg;
    ReadLines(jg, {u"msg", u"0 0 100 0", u"ch 50 5 1 0 \"100"});
    EXPECT_EQ(Kinds(jg), std::vector<int32_t>{kKindText});
    EXPECT_EQ(jg.EntSunLine.x2, 100.0);
  }
  {
    // Without a line of its own the text takes the initial dimension line, and
    // a later "msg" reuses the last line read.
    TJGdata jg;
    // One "msg" serves one "cs": the fourth text has none of its own and is stored as an ordinary
    // text.
    ReadLines(jg, {u"msg", u"cs 1 2 1 0 \"a", u"msg", u"5 5 9 9", u"cs 1 2 1 0 \"b", u"msg", u"cs 1 2 1 0 \"c",
                   u"cs 1 2 1 0 \"d"});
    EXPECT_EQ(Kinds(jg), (std::vector<int32_t>{kKindDim, kKindDim, kKindDim, kKindText}));
    // End point 1.0 and line type 1 are what EntSunLine starts with, as no line had been read yet.
    EXPECT_EQ(jg.EntDim[0].lin.x2, 1.0);
    EXPECT_EQ(jg.EntDim[0].lin.att.Ltp, 1);
    // The line "5 5 9 9" was read for the second dimension; the third had no line in between and
    // got it again.
    EXPECT_EQ(jg.EntDim[2].lin.x2, 9.0);
  }
}

TEST(JwwReaderTest, DegenerateSolidsAreReduced) {
  struct Case {
    std::u16string_view line;
    int32_t kind;
    std::vector<double> corners;
  };
  // Equal corners are merged, the first of them kept, and the corners left decide the kind. With
  // four corners, non-neighbours count too: the third may equal the first, or the fourth the
  // first. With three, a last corner equal to the first stays, so "0 0 5 5 0 0" is still a
  // triangle. Equal means within a small tolerance: 1e-13 apart is merged, 1e-11 apart is not.
  const Case cases[] = {
      {u"sl 1 2 3 4", kKindSolid2, {1, 2, 3, 4}},
      {u"sl 0 0 0 0 5 5", kKindSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 5 5 0 0", kKindSolid3, {0, 0, 5, 5, 0, 0}},
      {u"sl 0 0 0 0 0 0 10 10", kKindSolid2, {0, 0, 10, 10}},
      {u"sl 0 0 5 5 5 5 5 5", kKindSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 0 0 7 7 7 7", kKindSolid2, {0, 0, 7, 7}},
      {u"sl 0 0 10 0 10 10 10 10", kKindSolid3, {0, 0, 10, 0, 10, 10}},
      {u"sl 0 0 10 0 10 10 0 0", kKindSolid3, {0, 0, 10, 0, 10, 10}},
      {u"sl 0 0 10 0 0 0 0 10", kKindSolid3, {0, 0, 10, 0, 0, 10}},
      {u"sl 0 0 0 0 10 0 0 10", kKindSolid3, {0, 0, 10, 0, 0, 10}},
      {u"sl 0 0 10 0 10 10 0 10", kKindSolid4, {0, 0, 10, 0, 10, 10, 0, 10}},
      {u"sl 0 0 1e-13 0 10 10 0 10", kKindSolid3, {0, 0, 10, 10, 0, 10}},
      {u"sl 0 0 1e-11 0 10 10 0 10", kKindSolid4, {0, 0, 1e-11, 0, 10, 10, 0, 10}},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    // Colour 10 with a value comes first, so every case also checks that the value survives the
    // reduction to a smaller kind.
    ReadLines(jg, {u"lc10 77", c.line});
    const std::string name(c.line.begin(), c.line.end());
    // Must stop here on a mismatch, as the branches below read the first element of the list that
    // c.kind names.
    ASSERT_EQ(Kinds(jg), std::vector<int32_t>{c.kind}) << name;
    std::vector<double> corners;
    int32_t color = 0;
    if (c.kind == kKindSolid2) {
      const auto& s = jg.EntSld2[0];
      corners = {s.x1, s.y1, s.x2, s.y2};
      color = s.Color;
    } else if (c.kind == kKindSolid3) {
      const auto& s = jg.EntSld3[0];
      corners = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      color = s.Color;
    } else {
      const auto& s = jg.EntSld4[0];
      corners = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      color = s.Color;
    }
    EXPECT_EQ(corners, c.corners) << name;
    EXPECT_EQ(color, 77) << name;
  }
}

TEST(JwwReaderTest, TextSizesAndColourComeFromTheTextStyle) {
  TJGdata jg;
  // Style 3 gets the third number of each header record: width 3, height 13, gap 0.3, colour 6.
  // "lc5" is there to show that the line colour does not reach a text. "cn0 4 5 6 7" then sets the
  // free width, height, gap and colour, which both later texts use.
  ReadLines(jg, {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
                 u"hcd 0 0 0.3 0 0 0 0 0 0 0", u"hcc 1 1 6 1 1 1 1 1 1 1", u"lc5", u"cn3", u"cc2",
                 u"ch 0 0 1 0 \"styled", u"cn0 4 5 6 7", u"ct 0 0 1 0 \"free", u"cn11", u"cv 0 0 1 0 odd one"});
  ASSERT_EQ(jg.EntTextN, 3);
  const TJwwEntText& styled = jg.EntText[0];
  EXPECT_EQ(styled.cn, 3);
  // The base point from "cc2" is kept apart from the style number in cn.
  EXPECT_EQ(styled.cc, 2);
  EXPECT_EQ(styled.mw, 3.0);
  EXPECT_EQ(styled.mh, 13.0);
  EXPECT_EQ(styled.md, 0.3);
  EXPECT_EQ(styled.att.Col, 6);
  const TJwwEntText& free = jg.EntText[1];
  EXPECT_EQ(free.no, 6);
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ(free.mw, 4.0);
  EXPECT_EQ(free.md, 6.0);
  EXPECT_EQ(free.att.Col, 7);
  const TJwwEntText& outside = jg.EntText[2];  // a style number outside 1 to 10 takes the free sizes
  EXPECT_EQ(outside.cn, 11);
  EXPECT_EQ(outside.mh, 5.0);
  EXPECT_EQ(outside.st, u"odd");  // without a quote only the first word
}

TEST(JwwReaderTest, EncodingIsChosenByByteOrderMark) {
  // "lgn" with a Japanese name, then a point, in each encoding.
  const std::u16string text = u"lg1\r\nlgn \u57FA\u790E\nhp1 3 4\r";
  // The sample ends its lines in three ways, "\r\n", "\n" and a lone "\r", so each encoding is
  // tried with mixed line ends. Both strings start with their byte order mark.
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  for (const char16_t c : text) {
    // Each UTF-16 unit is split into two bytes: U+57FA becomes FA 57 in little endian and 57 FA in
    // big endian.
    utf16le += static_cast<char>(c & 0xFF), utf16le += static_cast<char>(c >> 8);
    utf16be += static_cast<char>(c >> 8), utf16be += static_cast<char>(c & 0xFF);
  }
  struct Case {
    const char* name;
    std::string bytes;
    bool mojiCode;
  };
  // MojiCode is set for the marked UTF-8 file alone; the UTF-16 files have a mark too but leave it
  // false. In the CP932 literal an escape takes every hex digit that follows it, so the "\n"
  // straight after \x62 also closes that escape.
  const Case cases[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBF" + Utf16ToUtf8(text), true},
      {"UTF-16 LE", utf16le, false},
      {"UTF-16 BE", utf16be, false},
      {"CP932 without mark", "lg1\r\nlgn \x8A\xEE\x91\x62\nhp1 3 4\r", false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    // The same file is overwritten for every case, so only its bytes differ, not its path.
    WriteBytes(dir / "JWC_TEMP.TXT", c.bytes);
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(dir.File("JWC_TEMP.TXT")));
    EXPECT_EQ(jg.MojiCode, c.mojiCode) << c.name;
    EXPECT_EQ(jg.LGrpName[1], u" \u57FA\u790E") << c.name;
    EXPECT_EQ(jg.IPoints[1].y, 4.0) << c.name;
  }

  // The mark alone still marks the file as UTF-8; a NUL ends the text.
  WriteBytes(dir / "JWC_TEMP.TXT", "\xEF\xBB\xBF");
  TJGdata markOnly;
  markOnly.OpenTempFile(dir.File("JWC_TEMP.TXT"));
  EXPECT_TRUE(markOnly.MojiCode);
  EXPECT_EQ(markOnly.EntN, 0);

  // The length is passed explicitly because a string built from the bare pointer would stop at the
  // NUL. "sizeof - 1" keeps that NUL and drops just the literal's own terminator. The line cut off
  // by the NUL still counts, the one after it does not, which makes two.
  static constexpr char kWithNul[] = "1 2 3 4\n5 6 7 8\0\n9 9 9 9\n";
  WriteBytes(dir / "JWC_TEMP.TXT", std::string(kWithNul, sizeof kWithNul - 1));
  TJGdata nul;
  nul.OpenTempFile(dir.File("JWC_TEMP.TXT"));
  EXPECT_EQ(nul.EntLineN, 2);
}

TEST(JwwReaderTest, MissingFileOrFolderLeavesTheDefaults) {
  TempDir dir;
  // A path that exists but cannot be read as a file must fail just like one that is absent.
  std::filesystem::create_directory(dir / "folder");
  for (const auto& name : {std::string("absent.txt"), std::string("folder")}) {
    TJGdata jg;
    // Set beforehand, so that the check below shows a failed open resets the flag instead of
    // merely leaving it alone.
    jg.MojiCode = true;
    EXPECT_FALSE(jg.OpenTempFile(dir.File(name))) << name;
    EXPECT_FALSE(jg.MojiCode) << name;
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_EQ(jg.ZumenXsize, 1189.0);
    EXPECT_EQ(jg.CurCol, 1);
  }
  TJGdata jg;
  EXPECT_FALSE(jg.OpenTempFile(u""));
}

// What a model holds, as far as a caller can see it: its settings and tables,
// the indicated points, then its entity store re-emitted as commands.
std::vector<std::u16string> Visible(TJGdata& jg) {
  std::vector<std::u16string> v;
  // Flags, counts and sizes all pass through double, so one text form serves every number and a
  // mismatch prints readably.
  const auto add = [&v](std::u16string_view name, double x) { v.push_back(std::u16string(name) + FloatToText(x)); };
  add(u"MojiCode ", jg.MojiCode);
  add(u"Jikukaku ", jg.Jikukaku);
  v.push_back(u"ZumenFile " + jg.ZumenFile);
  for (const double scale : jg.LGrpScale) add(u"LGrpScale ", scale);
  add(u"Zumen ", jg.ZumenXsize), add(u"", jg.ZumenYsize), add(u"Area ", jg.AreaX1), add(u"", jg.AreaY2);
  for (const auto& m : jg.Mojisyu) add(u"Mojisyu ", m.W), add(u"", m.H), add(u"", m.D), add(u"", m.C);
  for (const int32_t rgb : jg.RGB) add(u"RGB ", rgb);
  add(u"Cur ", jg.CurLGrp), add(u"", jg.CurLay), add(u"", jg.CurCol), add(u"", jg.CurLtp), add(u"", jg.CurWid);
  v.push_back(u"CurFont " + jg.CurFont);
  for (const auto& p : jg.IPoints) add(u"IPoint ", p.flg), add(u"", p.x), add(u"", p.y);
  for (const int32_t stat : jg.LGrpStat) add(u"LGrpStat ", stat);
  for (const auto& name : jg.LGrpName) v.push_back(u"LGrpName " + name);
  for (const int32_t stat : jg.LayStat) add(u"LayStat ", stat);
  for (const auto& name : jg.LayName) v.push_back(u"LayName " + name);
  // Emitting writes into the model's own command buffer, which is why jg is not const. The buffer
  // must be read after S_EntAll, and it brings the entities into the comparison without listing
  // their fields here.
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const auto store = TJGdataProbe(jg).Lines();
  v.insert(v.end(), store.begin(), store.end());
  return v;
}

// A new model read from a file is the model that OpenTempFile gives a new one,
// when the file reads whole and when it fails: missing, or given up half-way
// as its texts outgrow the budget.
TEST(JwwReaderTest, NewModelFromAFileIsANewModelThatOpenedIt) {
  TempDir dir;
  // The point comes first so that something has been read before the reader gives up. The
  // 40,000-character font name applies to each text below; 1000 texts come to 40 million
  // characters of font names.
  std::string outgrowing = "hp1 10 20\r\ncn\"$" + std::string(40000, 'F') + "\r\n";
  for (int k = 0; k < 1000; ++k) outgrowing += "ch 0 0 1 0 \"x\r\nmsg\r\n";
  WriteBytes(dir / "outgrowing.txt", outgrowing);
  const std::u16string files[] = {
      FixturePath("exchange/fixtures/reader/header.txt").u16string(),
      FixturePath("exchange/fixtures/reader/entities.txt").u16string(),
      dir.File("outgrowing.txt"),
      dir.File("absent.txt"),
  };
  for (const auto& file : files) {
    TJGdata opened;
    const bool read = opened.OpenTempFile(file);
    // A constructor has no result to return, so whether the file was read shows only in what the
    // model holds.
    TJGdata created(file);
    EXPECT_EQ(Visible(created), Visible(opened)) << Utf16ToUtf8(file);
    EXPECT_EQ(created.EntN, opened.EntN);
    // Only the first two paths lead into the fixtures folder, and just those may succeed. The
    // temporary folder's path must not contain that word.
    EXPECT_EQ(read, file.find(u"fixtures") != std::u16string::npos);
  }
}

// The reader reads plain decimals on its own; every number must come out as
// TextToFloat reads it, bit for bit, and the same from a file's bytes.
TEST(JwwReaderTest, NumbersReadAsTextToFloatReadsThem) {
  // Integers up to 2^53 and powers of ten up to 10^22 are exact as doubles, so dividing one by the
  // other rounds once and gives the nearest double. Past those limits that no longer holds, hence
  // the values on both sides: 9007199254740993 is 2^53 + 1, which no double can hold. Malformed
  // numbers are included because they must read alike too.
  const std::u16string numbers[] = {
      u"1234", u"-0.5", u"+12.25", u"-0", u"00001", u".5", u"5.", u"123456789012345", u"1234567890123456",
      u"1.23456789012345", u"0.000000000000001", u"12345678.1234567", u"99999999999999.9", u"-50000.0000000001",
      u"9007199254740993", u"1e3", u"1.5E-3", u"-", u".", u"+", u"1.2.3", u"12a4", u"0x10", u"$1F", u"1234567",
      u"12345678", u"1234:678", u"123/5678", u"\uFF11\uFF12", u"1\u0130", u"4294967296.5",
      // Beyond 15 digits: leading zeros, 2^53 and one past it, 19 and 20
      // digits, a point 22 and 23 digits from the end, runs of 8 and 9.
      u"-0.0269782274967643", u"0.00000000000000000001", u"9007199254740992", u"9007199254740992.",
      u"900719925474099.3", u"0000000000000000001", u"00000000000000000001", u"1.0000000000000000000000",
      u"0.0000000000000000000001", u"0.00000000000000000000001", u"87654321.87654321", u"987654321.5",
      u"-12345678.", u"+.12345678", u"1234567.8", u"1234567a", u"12345678-", u"7-", u"1..2",
  };
  std::string bytes;
  TJGdata jg;
  TJGdataProbe probe(jg);
  for (const auto& number : numbers) {
    // The number is the fourth field, so the line is stored even if the number is malformed, and
    // EntLine[k] stays in step with numbers[k].
    probe.ReadTempLine(u"0 0 0 " + number);
    bytes += "0 0 0 " + Utf16ToUtf8(number) + "\r\n";
  }
  TJGdata fromBytes;
  // One mark in front of the whole text makes the bytes UTF-8, which the full-width digits need.
  ASSERT_TRUE(TJGdataProbe(fromBytes).ReadTempBytes("\xEF\xBB\xBF" + bytes));
  ASSERT_EQ(jg.EntLineN, static_cast<int32_t>(std::size(numbers)));
  ASSERT_EQ(fromBytes.EntLineN, jg.EntLineN);
  for (size_t k = 0; k < std::size(numbers); ++k) {
    const double expected = TextToFloat(numbers[k]);
    // Comparing bits tells -0 from 0, which == would not, and reports the smallest rounding
    // difference.
    EXPECT_EQ(std::bit_cast<uint64_t>(jg.EntLine[k].y2), std::bit_cast<uint64_t>(expected)) << Utf16ToUtf8(numbers[k]);
    EXPECT_EQ(std::bit_cast<uint64_t>(fromBytes.EntLine[k].y2), std::bit_cast<uint64_t>(expected));
  }
}

// Every indicated point a model holds, its count and its entity count, with
// the coordinates' bits.
std::string PointsOf(const TJGdata& jg) {
  // The entity count is included because a line wrongly taken as an entity would leave the points
  // unchanged.
  std::string text = std::to_string(jg.IPointN) + " points, " + std::to_string(jg.EntN) + " entities";
  for (size_t k = 0; k < jg.IPoints.size(); ++k) {
    const TJwwIndPoint& p = jg.IPoints[k];
    const uint64_t x = std::bit_cast<uint64_t>(p.x), y = std::bit_cast<uint64_t>(p.y);
    // Skips a slot only if it is wholly untouched. One with coordinates but no flag is listed as
    // "unset", and since x and y are bit patterns, a stored -0 counts as touched.
    if (!p.flg && x == 0 && y == 0 && p.sta == 0) continue;
    text += "; " + std::to_string(k) + (p.flg ? "" : " unset") + " x " + std::to_string(x) + " y " +
            std::to_string(y) + " kind " + std::to_string(p.sta);
  }
  return text;
}

// One line read into new models: as text, on the general path, and as the
// bytes of an ANSI and of a UTF-8 file, where plain indicated points are read
// before the line is split. Answers whether that shortcut takes the line.
bool ExpectReadAsText(const std::string& line) {
  // Widening char by char is enough because the lines used here are plain ASCII.
  TJGdata general;
  TJGdataProbe(general).ReadTempLine(std::u16string(line.begin(), line.end()));
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    TJGdata fromBytes;
    EXPECT_TRUE(TJGdataProbe(fromBytes).ReadTempBytes(mark + line + "\r\n"));
    EXPECT_EQ(PointsOf(fromBytes), PointsOf(general)) << '"' << line << '"' << (mark.empty() ? "" : " (UTF-8)");
  }
  // The shortcut is asked on a model of its own, so that whatever it stores cannot mix with the
  // results compared above.
  TJGdata scratch;
  return TJGdataProbe(scratch).ReadPlainIndicatedPoint(line);
}

TEST(JwwReaderTest, PlainIndicatedPointsFromBytesReadAsTheirText) {
  struct Case {
    const char* line;
    bool plain;  // read before splitting
  };
  // Plain means "hp", one to nine digits, one space, a decimal, one space, a decimal, and nothing
  // more. Refusal is no error, as the line then takes the general path. "hp0" and "hp100" are
  // plain although no such point is kept, so the shortcut has to ignore those numbers itself.
  // 1234567890123456 has 16 digits but lies below 2^53 and is taken; 9007199254740993 is not.
  for (const auto& c : {
           Case{"hp1 0 0", true}, Case{"hp99 -12.5 .5", true}, Case{"hp07 5. -0", true}, Case{"hp0 1 2", true},
           Case{"hp100 1 2", true}, Case{"hp123456789 1 2", true}, Case{"hp3 +4 -0.00000000000001", true},
           Case{"hp4 123456789012345 -99999999999999.9", true}, Case{"hp4 1234567890123456 0", true},
           Case{"hp4 9007199254740993 0", false}, Case{"hp4 1 0.0000000000000000000001", false},
           Case{"hp1234567890 1 2", false}, Case{"hp1  1 2", false}, Case{"hp1 1\t2", false},
           Case{"hp1 1 2 ", false}, Case{" hp1 1 2", false}, Case{"hp1 1e3 2", false}, Case{"hp1 1 2 3", false},
           Case{"hp1 1", false}, Case{"hp1 1 ", false}, Case{"hp2ln 5 5", false}, Case{"hp3- 1 2", false},
           Case{"hp 1 2", false}, Case{"hp-1 1 2", false}, Case{"hpx1F 1 2", false}, Case{"hp1 1.2.3 4", false},
           Case{"hp1 . 4", false}, Case{"hp1 - 4", false}, Case{"hp1 \"1 2", false}, Case{"hp1=1 1 2", false},
           Case{"hhp7 1 2", false}, Case{"HP1 1 2", false}}) {
    EXPECT_EQ(ExpectReadAsText(c.line), c.plain) << c.line;
  }

  // Random lines, mostly plain, with now and then a part that is not.
  std::mt19937 random(729);
  // True about once in n calls. The seed above is fixed, so a line that fails comes back on the
  // next run.
  const auto chance = [&](int n) { return random() % n == 0; };
  const auto digits = [&](size_t count) {
    std::string text;
    while (text.size() < count) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  const auto coordinate = [&]() -> std::string {
    static const char* const kOdd[] = {"-0", ".", "-", "+", "", "1e3", "2E-5", "0x1", "1.2.3", "1,5"};
    // An empty coordinate is among the odd ones; it leaves two separators in a row or one at the
    // end of the line.
    if (chance(12)) return kOdd[random() % std::size(kOdd)];
    // One to 17 digits, leading zeros allowed, so the values fall on both sides of 2^53.
    std::string text = digits(1 + random() % 17);
    if (chance(2)) {
      // The position runs from 0 to the full length, so both ".5" and "5." forms occur.
      const size_t at = random() % (text.size() + 1);
      text = text.substr(0, at) + "." + text.substr(at);
    }
    return (chance(3) ? "-" : chance(16) ? "+" : "") + text;
  };
  const auto separator = [&]() -> std::string {
    static const char* const kOdd[] = {"  ", "\t", " \t"};
    return chance(12) ? kOdd[random() % std::size(kOdd)] : " ";
  };
  int plain = 0;
  constexpr int kLines = 2000;
  for (int k = 0; k < kLines; ++k) {
    static const char* const kNumbers[] = {"0", "1", "99", "100", "", "-1", "+2"};
    static const char* const kTags[] = {"-", "ln", "ci", "ch", "x"};
    static const char* const kTails[] = {" ", " 7", "\t", "x"};
    std::string line = "hp";
    // Most random digit runs are above 99 and name no point that is kept; the listed numbers bring
    // in more that are, with the edges 0 and 100. Ten digits is one more than the shortcut
    // accepts.
    line += chance(4) ? kNumbers[random() % std::size(kNumbers)] : digits(1 + random() % 10);
    if (chance(10)) line += kTags[random() % std::size(kTags)];
    line += separator() + coordinate();
    if (!chance(20)) line += separator() + coordinate();
    if (chance(10)) line += kTails[random() % std::size(kTails)];
    plain += ExpectReadAsText(line);
  }
  EXPECT_GT(plain, kLines / 4);  // the shortcut was tried, and not on everything
  EXPECT_LT(plain, kLines * 3 / 4);
}

TEST(JwwReaderTest, ListsGrowInBlocksAndOversizedRecordsAreCut) {
  TJGdata jg;
  TJGdataProbe probe(jg);
  // One more than a block of 1000, so that the lists must grow once with entries already in them.
  for (int k = 0; k < 1001; ++k) probe.ReadTempLine(u"0 0 1 1");
  EXPECT_EQ(jg.EntLineN, 1001);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  EXPECT_EQ(jg.EntNo[1000].no, 1000);

  std::u16string rgb = u"hrgb";
  // More values than the table takes. Value k belongs at RGB[k - 1], so the last one checked, 356,
  // sits at index 355.
  for (int k = 1; k <= 420; ++k) rgb.push_back(u' '), rgb += IntToText(k);
  probe.ReadTempLine(rgb);
  EXPECT_EQ(jg.RGB[0], 1);
  EXPECT_EQ(jg.RGB[355], 356);
}

}  // namespace
