// A host data file read, re-emitted with every argument -1, saved and read
// back gives the same store, apart from what re-emission leaves out: block
// references, the indicated point numbers, and (without regrouping) the curve
// numbers; with regrouping the polylines move behind everything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

using Dump = std::vector<std::u16string>;

class Writer {
 public:
  explicit Writer(const char16_t* kind) : s_(kind) {}
  Writer& operator<<(double v) {
    s_ += u' ';
    AppendFloatText(s_, v);
    return *this;
  }
  Writer& operator<<(int32_t v) {
    s_ += u' ';
    AppendIntText(s_, v);
    return *this;
  }
  Writer& operator<<(const std::u16string& v) {
    s_ += u" \"" + v + u'"';
    return *this;
  }
  Writer& operator<<(const TJwwEntAttr& a) {
    // IPNo is never re-sent, so it is not compared.
    return *this << a.LGrp << a.Lay << a.Col << a.Ltp << a.Wid << a.Attr;
  }
  Writer& operator<<(const TJwwEntText& t) {
    return *this << t.att << t.no << t.cc << t.cn << t.mw << t.mh << t.md << t.x1 << t.y1 << t.x2 << t.y2 << t.fo
                 << t.st;
  }
  std::u16string str() const { return s_; }

 private:
  std::u16string s_;
};

struct Entry {
  int32_t curve;  // curve number of a line, 0 for everything else
  std::u16string text;
};

// One entry per stored entity, in the order list's order; block references
// left out.
std::vector<Entry> Entries(const TJGdata& g) {
  std::vector<Entry> out;
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo e = g.EntNo[static_cast<size_t>(i)];
    const auto n = static_cast<size_t>(e.no);
    switch (e.yn) {
      case kKindLine: {
        const auto& r = g.EntLine[n];
        out.push_back({r.CrvNo, (Writer(u"line") << r.att << r.x1 << r.y1 << r.x2 << r.y2).str()});
        break;
      }
      case kKindCircle: {
        const auto& r = g.EntCirc[n];
        out.push_back({0, (Writer(u"circle") << r.att << r.cx << r.cy << r.cr).str()});
        break;
      }
      case kKindArc: {
        const auto& r = g.EntArc[n];
        out.push_back({0, (Writer(u"arc") << r.att << r.cx << r.cy << r.cr << r.sa << r.ea << r.he << r.ka).str()});
        break;
      }
      case kKindText: out.push_back({0, (Writer(u"text") << g.EntText[n]).str()}); break;
      case kKindPoint: {
        const auto& r = g.EntPnt[n];
        out.push_back({0, (Writer(u"point") << r.att << r.px << r.py).str()});
        break;
      }
      case kKindMark: {
        const auto& r = g.EntMark[n];
        out.push_back({0, (Writer(u"mark") << r.att << r.px << r.py << r.bai << r.ang << r.cod).str()});
        break;
      }
      case kKindDim: {
        const auto& r = g.EntDim[n];
        out.push_back({0, (Writer(u"dim") << r.att << r.lin.att << r.lin.CrvNo << r.lin.x1 << r.lin.y1 << r.lin.x2
                                          << r.lin.y2 << r.txt)
                              .str()});
        break;
      }
      case kKindSolid2: {
        const auto& r = g.EntSld2[n];
        out.push_back({0, (Writer(u"sl2") << r.att << r.Color << r.x1 << r.y1 << r.x2 << r.y2).str()});
        break;
      }
      case kKindSolid3: {
        const auto& r = g.EntSld3[n];
        out.push_back({0, (Writer(u"sl3") << r.att << r.Color << r.x1 << r.y1 << r.x2 << r.y2 << r.x3 << r.y3).str()});
        break;
      }
      case kKindSolid4: {
        const auto& r = g.EntSld4[n];
        out.push_back({0, (Writer(u"sl4") << r.att << r.Color << r.x1 << r.y1 << r.x2 << r.y2 << r.x3 << r.y3 << r.x4
                                          << r.y4)
                              .str()});
        break;
      }
      case kKindSolidC:
      case kKindSolidE: {
        const auto& r = (e.yn == kKindSolidC ? g.EntSldC : g.EntSldE)[n];
        out.push_back({0, (Writer(e.yn == kKindSolidC ? u"sc" : u"se")
                           << r.att << r.Color << r.cx << r.cy << r.cr << r.he << r.ka << r.sa << r.da << r.fl)
                              .str()});
        break;
      }
      case kKindSolidO:
      case kKindSolidG: {
        const auto& r = (e.yn == kKindSolidO ? g.EntSldO : g.EntSldG)[n];
        out.push_back({0, (Writer(e.yn == kKindSolidO ? u"so" : u"sg")
                           << r.att << r.Color << r.cx << r.cy << r.cr << r.he << r.ka << r.sa << r.da << r.ri)
                              .str()});
        break;
      }
      default: break;
    }
  }
  return out;
}

// As stored, curve numbers written along (or all as 0).
Dump InOrder(const std::vector<Entry>& entries, bool keepCurves) {
  Dump d;
  for (const Entry& e : entries) d.push_back(e.text + u" crv " + IntToText(keepCurves ? e.curve : 0));
  return d;
}

// Everything but the polylines in order, then the polylines by curve number.
Dump Regrouped(std::vector<Entry> entries) {
  std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return e.curve <= 0; });
  const auto curves = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.curve > 0; });
  std::stable_sort(curves, entries.end(), [](const Entry& a, const Entry& b) { return a.curve < b.curve; });
  return InOrder(entries, true);
}

class ReemitRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(original_.OpenTempFile(testsupport::FixturePath("exchange/fixtures/reemit/rich.txt").u16string()));
    original_.S_Init();
  }

  // Saves what is in the buffer and reads it into `back`, which knows the
  // drawing's text styles as the host would (they are settings, not entities).
  void SaveAndReadBack(TJGdata& back) {
    const auto path = dir_.File("JWC_TEMP.TXT");
    original_.SaveTempFile(path);
    back.Mojisyu = original_.Mojisyu;
    ASSERT_TRUE(back.OpenTempFile(path));
  }

  TJGdata original_;
  testsupport::TempDir dir_;
};

TEST_F(ReemitRoundTrip, FixtureHoldsEveryKind) {
  // Guards the fixture: each kind the reader knows is in it at least once.
  EXPECT_EQ(original_.EntN, 23);
  EXPECT_EQ(original_.EntBlkN, 1);
  EXPECT_EQ(original_.EntDimN, 1);
  EXPECT_EQ(original_.EntLineN, 7);
  EXPECT_EQ(original_.EntLine[0].att.IPNo, 1);
  for (int32_t n : {original_.EntCircN, original_.EntArcN, original_.EntPntN, original_.EntMarkN, original_.EntSld2N,
                    original_.EntSld3N, original_.EntSld4N, original_.EntSldCN, original_.EntSldEN, original_.EntSldON,
                    original_.EntSldGN}) {
    EXPECT_EQ(n, 1);
  }
  EXPECT_EQ(original_.EntTextN, 3);
}

TEST_F(ReemitRoundTrip, InStoredOrderTheLinesLoseOnlyTheirCurves) {
  original_.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  TJGdata back;
  SaveAndReadBack(back);
  EXPECT_EQ(InOrder(Entries(back), true), InOrder(Entries(original_), false));
  EXPECT_TRUE(back.Zusun);
  EXPECT_EQ(back.EntBlkN, 0);
  EXPECT_EQ(back.EntLine[0].att.IPNo, 0);
}

TEST_F(ReemitRoundTrip, RegroupedThePolylinesComeBackWhole) {
  original_.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  TJGdata back;
  SaveAndReadBack(back);
  EXPECT_EQ(InOrder(Entries(back), true), Regrouped(Entries(original_)));
  // Ends on the host's current layer group and layer.
  EXPECT_EQ(original_.t_Mem[static_cast<size_t>(original_.t_MemN) - 2], u"lg1");
  EXPECT_EQ(original_.t_Mem[static_cast<size_t>(original_.t_MemN) - 1], u"ly2");
}

}  // namespace
