#pragma once
// The picture of a preset in the settings dialog: a short L-shaped sample
// reference, a thin grey line with arrows for its direction, and each row's
// line at its distance (positive to the left of the direction, as drawn),
// in its colour, line type and relative width, scaled to fit the canvas.
#include <cstdint>
#include <vector>

#include "ui/Canvas.h"

struct TPictureRow {
  double Dist = 0.0;
  int32_t ColNo = 0;
  int32_t LtpNo = 0;
  int32_t WidNo = -1;
};

void DrawPresetPicture(ui::Canvas& canvas, const std::vector<TPictureRow>& rows);

// The pen colour of a colour number (0: the current colour, drawn dark grey),
// as the host shows it on a white background.
ui::Color PenColor(int32_t colNo);
// Dash, gap, dash ... in pixels of a line type; empty for a solid line.
std::vector<double> DashPattern(int32_t ltpNo);

// The sample reference's colour.
inline constexpr ui::Color kReferenceColor{160, 160, 160};
