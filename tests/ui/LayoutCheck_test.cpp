// The checks of a measured layout: covered siblings, controls outside their
// parent's room and texts larger than their room.
#include "ui/LayoutCheck.h"

#include <gtest/gtest.h>

namespace {

// Each row holds a name, the parent's index in this list (-1 for none), the control's rectangle as
// left, top, width and height, and the room its parent gives it. A and B name row 0, so the panel
// must stay first.
ui::Layout TwoFieldsOnAPanel(ui::Rect second) {
  ui::Layout layout;
  layout.controls = {{u"Panel", -1, {0, 0, 100, 50}, {0, 0, 200, 100}},
                     {u"A", 0, {0, 0, 40, 20}, {0, 0, 100, 50}},
                     {u"B", 0, second, {0, 0, 100, 50}}};
  return layout;
}

// B is 60 wide in a room of 100. At 40 it touches both A's right edge and the room's (40 + 60 =
// 100); at 39 it covers one column of A; at 41 it ends at 101.
TEST(LayoutCheck, NeighboursThatMeetAreFineOverlapAndLeavingTheRoomAreNot) {
  EXPECT_TRUE(ui::LayoutProblems(TwoFieldsOnAPanel({40, 0, 60, 20})).empty());
  EXPECT_EQ(ui::LayoutProblems(TwoFieldsOnAPanel({39, 0, 60, 20})),
            (std::vector<std::u16string>{u"A overlaps B"}));
  EXPECT_EQ(ui::LayoutProblems(TwoFieldsOnAPanel({41, 0, 60, 20})),
            (std::vector<std::u16string>{u"B lies outside the room of its parent"}));
}

TEST(LayoutCheck, OnlyControlsOfOneParentCanCoverEachOther) {
  ui::Layout layout = TwoFieldsOnAPanel({40, 0, 60, 20});
  layout.controls.push_back({u"OnA", 1, {10, 5, 20, 10}, {0, 0, 40, 20}});  // A's child lies on A
  EXPECT_TRUE(ui::LayoutProblems(layout).empty());
}

TEST(LayoutCheck, TextLargerThanItsRoomIsCut) {
  ui::Layout layout;
  // The numbers are the needed width and height, then those available. An exact fit passes, and
  // one unit too many in either direction is reported.
  layout.texts = {{u"Label", u"fits", 40, 14, 40, 14},
                  {u"Label", u"wide", 41, 14, 40, 14},
                  {u"Label", u"tall", 10, 15, 40, 14}};
  EXPECT_EQ(ui::LayoutProblems(layout),
            (std::vector<std::u16string>{u"Label cuts 「wide」: it needs 41x14, has 40x14",
                                         u"Label cuts 「tall」: it needs 10x15, has 40x14"}));
}

}  // namespace
