// The picture of a preset: what is drawn, where, and in which pen.
#include "tool/PresetPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Call = ui::RecordingCanvas::Call;

ui::RecordingCanvas Draw(const std::vector<TPictureRow>& rows) {
  ui::RecordingCanvas canvas(194, 150);
  DrawPresetPicture(canvas, rows);
  return canvas;
}

std::vector<const Call*> Lines(const ui::RecordingCanvas& canvas) {
  std::vector<const Call*> lines;
  for (const Call& call : canvas.calls)
    if (!call.filled) lines.push_back(&call);
  return lines;
}

TEST(PresetPicture, ReferenceFirstThenEachRowInItsPenAndArrowsOnTop) {
  const auto canvas = Draw({{75, 2, 1, -1}, {-75, 8, 5, 100}, {0, 1, 2, 50}});
  const auto lines = Lines(canvas);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->pen.color, kReferenceColor);
  EXPECT_EQ(lines[0]->pen.width, 1.0);
  EXPECT_TRUE(lines[0]->pen.dashes.empty());
  EXPECT_EQ(lines[1]->pen.color, PenColor(2));
  EXPECT_EQ(lines[2]->pen.color, PenColor(8));
  EXPECT_EQ(lines[2]->pen.dashes, DashPattern(5));  // chain line 1
  EXPECT_FALSE(lines[2]->pen.dashes.empty());
  // Widths relative to the widest row: -1 thin, 50 between, 100 widest.
  EXPECT_EQ(lines[1]->pen.width, 1.0);
  EXPECT_GT(lines[3]->pen.width, 1.0);
  EXPECT_GT(lines[2]->pen.width, lines[3]->pen.width);
  // Three arrowheads after the lines, in the reference's grey.
  EXPECT_EQ(std::count_if(canvas.calls.begin(), canvas.calls.end(), [](const Call& c) { return c.filled; }), 3);
  EXPECT_TRUE(canvas.calls.back().filled);
  EXPECT_EQ(canvas.calls.back().pen.color, kReferenceColor);
}

TEST(PresetPicture, PositiveDistanceLiesLeftOfTheDirectionAndAllFits) {
  // The reference runs down the left side and then to the right: left of that
  // direction is inside the L (right of and above the reference on screen).
  const auto canvas = Draw({{10, 0, 0, -1}, {-10, 0, 0, -1}});
  const auto lines = Lines(canvas);
  ASSERT_EQ(lines.size(), 3u);
  const ui::PointF corner = lines[0]->points.at(1), inner = lines[1]->points.at(1), outer = lines[2]->points.at(1);
  EXPECT_GT(inner.x, corner.x);
  EXPECT_LT(inner.y, corner.y);
  EXPECT_LT(outer.x, corner.x);
  EXPECT_GT(outer.y, corner.y);
  for (const Call& call : canvas.calls)
    for (const ui::PointF& p : call.points) {
      EXPECT_GE(p.x, 0.0);
      EXPECT_LE(p.x, 194.0);
      EXPECT_GE(p.y, 0.0);
      EXPECT_LE(p.y, 150.0);
    }
}

TEST(PresetPicture, WithoutRowsTheReferenceAloneFillsThePicture) {
  const auto canvas = Draw({});
  const auto lines = Lines(canvas);
  ASSERT_EQ(lines.size(), 1u);
  const auto& points = lines[0]->points;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_GT(points[2].x - points[1].x, 100.0);
}

TEST(PresetPicture, EveryListItemHasAPenAndUnknownNumbersDrawPlain) {
  EXPECT_NE(PenColor(0), PenColor(2));
  EXPECT_EQ(PenColor(300), PenColor(265));  // numbered colours, drawn alike
  EXPECT_TRUE(DashPattern(1).empty());      // solid
  EXPECT_TRUE(DashPattern(-1).empty());
  EXPECT_TRUE(DashPattern(50).empty());
}

}  // namespace
