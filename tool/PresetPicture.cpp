#include "tool/PresetPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tool/ParallelLines.h"

namespace {

constexpr double kMargin = 10.0;     // pixels kept free at each edge
constexpr double kArrowLength = 7.0;  // pixels
constexpr double kArrowHalfWidth = 3.5;

// The host's pen colours 1 to 8 and the auxiliary colour, darkened where the
// screen colour would vanish on white.
constexpr std::array<ui::Color, 10> kHostColors{{
    {64, 64, 64},     // current colour
    {0, 170, 200},    // 1
    {0, 0, 0},        // 2
    {0, 160, 0},      // 3
    {200, 170, 0},    // 4
    {210, 0, 210},    // 5
    {0, 0, 255},      // 6
    {0, 128, 128},    // 7
    {255, 0, 0},      // 8
    {255, 120, 180},  // auxiliary
}};
// The sixteen named colours of the exchange standard (white shown light grey).
constexpr std::array<ui::Color, 16> kStandardColors{{
    {0, 0, 0},       {255, 0, 0},     {0, 200, 0},     {0, 0, 255},   {220, 200, 0},   {255, 0, 255},
    {0, 200, 220},   {210, 210, 210}, {192, 0, 128},   {192, 128, 64}, {255, 128, 0},  {96, 192, 96},
    {0, 128, 255},   {128, 64, 255},  {192, 192, 192}, {128, 128, 128},
}};
constexpr ui::Color kUserColor{96, 96, 96};  // the numbered colours 17 to 256

struct Box {
  double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
  void Add(TRefPoint p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
};

// Model coordinates (y upwards) to the canvas (y downwards), centred.
class Fit {
 public:
  Fit(const Box& box, double width, double height) {
    const double w = std::max(box.right - box.left, 1e-9), h = std::max(box.top - box.bottom, 1e-9);
    scale_ = std::min((width - 2 * kMargin) / w, (height - 2 * kMargin) / h);
    x0_ = (width - w * scale_) / 2 - box.left * scale_;
    y0_ = (height + h * scale_) / 2 + box.bottom * scale_;
  }
  ui::PointF operator()(TRefPoint p) const { return {x0_ + p.x * scale_, y0_ - p.y * scale_}; }

 private:
  double scale_ = 1.0, x0_ = 0.0, y0_ = 0.0;
};

// A filled arrowhead with its tip at `tip`, pointing from `from`.
void Arrow(ui::Canvas& canvas, ui::PointF from, ui::PointF tip) {
  const double dx = tip.x - from.x, dy = tip.y - from.y, length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  const ui::PointF base{tip.x - ux * kArrowLength, tip.y - uy * kArrowLength};
  canvas.FillPolygon({tip, {base.x - uy * kArrowHalfWidth, base.y + ux * kArrowHalfWidth},
                      {base.x + uy * kArrowHalfWidth, base.y - ux * kArrowHalfWidth}},
                     kReferenceColor);
}

// Pixels of a row's line: -1 and 0 thin, the others up to 3 by their share of the widest.
double PenWidth(int32_t widNo, int32_t widest) {
  if (widNo <= 0 || widest <= 0) return 1.0;
  return 1.0 + 2.0 * widNo / widest;
}

}  // namespace

ui::Color PenColor(int32_t colNo) {
  if (colNo >= 0 && colNo < static_cast<int32_t>(kHostColors.size())) return kHostColors[static_cast<size_t>(colNo)];
  const int32_t standard = colNo - static_cast<int32_t>(kHostColors.size());
  if (standard >= 0 && standard < static_cast<int32_t>(kStandardColors.size()))
    return kStandardColors[static_cast<size_t>(standard)];
  return kUserColor;
}

std::vector<double> DashPattern(int32_t ltpNo) {
  // In the order of the line-type list: current, solid, dotted 1-3, chain 1-2,
  // double chain 1-2, auxiliary, random 1-5, double length 1-4, then the exchange
  // standard's types; its numbered types 17 to 32 are drawn solid.
  static const std::vector<std::vector<double>> patterns{
      {},                        {},                         {2, 2},
      {2, 4},                    {2, 7},                     {12, 3, 2, 3},
      {20, 3, 2, 3},             {12, 3, 2, 3, 2, 3},        {20, 3, 2, 3, 2, 3},
      {4, 3},                    {9, 2, 3, 2},               {6, 2, 2, 2, 10, 2},
      {3, 2, 8, 3},              {12, 2, 4, 2},              {5, 3, 9, 3},
      {4, 4},                    {4, 8},                     {24, 6, 4, 6},
      {24, 6, 4, 6, 4, 6},       {},                         {12, 4},
      {12, 9},                   {24, 4, 2, 4},              {24, 4, 2, 4, 2, 4},
      {24, 4, 2, 4, 2, 4, 2, 4}, {2, 3},                     {12, 3, 2, 3},
      {12, 3, 2, 3, 2, 3},       {6, 3, 2, 3},               {6, 3, 2, 3, 2, 3},
      {6, 3, 2, 3, 2, 3, 2, 3},  {6, 3, 2, 3, 2, 3, 2, 3, 2, 3}, {8, 3, 2, 3, 2, 3, 2, 3},
      {8, 3, 2, 3, 2, 3, 2, 3, 2, 3},  {},
  };
  if (ltpNo < 0 || ltpNo >= static_cast<int32_t>(patterns.size())) return {};
  return patterns[static_cast<size_t>(ltpNo)];
}

void DrawPresetPicture(ui::Canvas& canvas, const std::vector<TPictureRow>& rows) {
  // The legs are four times the largest distance, so that every line keeps its corner.
  double reach = 0.0;
  int32_t widest = 0;
  for (const TPictureRow& row : rows) {
    reach = std::max(reach, std::fabs(row.Dist));
    widest = std::max(widest, row.WidNo);
  }
  const double leg = reach > 0 ? 4 * reach : 1.0;
  // Down the left side, then to the right: positive distances lie inside the L.
  const std::array<TRefPoint, 3> reference{{{0, 0.8 * leg}, {0, 0}, {leg, 0}}};

  std::vector<std::vector<TOffsetLine>> lines(rows.size());
  Box box;
  for (const TRefPoint& p : reference) box.Add(p);
  for (size_t i = 0; i < rows.size(); ++i) {
    OffsetChain(reference.data(), reference.size(), false, rows[i].Dist, lines[i]);
    for (const TOffsetLine& line : lines[i]) {
      box.Add(line.start);
      box.Add(line.end);
    }
  }
  const Fit fit(box, canvas.Width(), canvas.Height());
  // The reference first, thin: a row at distance 0 is drawn over it.
  std::vector<ui::PointF> path;
  for (const TRefPoint& p : reference) path.push_back(fit(p));
  canvas.Polyline(path, ui::Pen{kReferenceColor, 1.0, {}});

  for (size_t i = 0; i < rows.size(); ++i) {
    const ui::Pen pen{PenColor(rows[i].ColNo), PenWidth(rows[i].WidNo, widest), DashPattern(rows[i].LtpNo)};
    std::vector<ui::PointF> points;
    for (const TOffsetLine& line : lines[i]) {
      if (points.empty()) points.push_back(fit(line.start));
      points.push_back(fit(line.end));
    }
    canvas.Polyline(points, pen);
  }
  // Its direction on top: an arrow halfway along each leg and one at its end.
  for (size_t i = 1; i < path.size(); ++i) {
    const ui::PointF middle{(path[i - 1].x + path[i].x) / 2, (path[i - 1].y + path[i].y) / 2};
    Arrow(canvas, path[i - 1], middle);
  }
  Arrow(canvas, path[path.size() - 2], path.back());
}
