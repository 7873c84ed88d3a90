#pragma once
// What a paint box draws on: lines and filled shapes in the box's own
// coordinates (pixels of a 96-DPI screen, x to the right, y downwards). The
// Win32 backend draws them with GDI, scaled to the monitor; RecordingCanvas
// keeps them, so that a picture can be checked without a display.
#include <vector>

#include "ui/Widgets.h"

namespace ui {

struct PointF {
  double x = 0.0;
  double y = 0.0;
};

struct Pen {
  Color color;
  double width = 1.0;
  // Lengths of dash, gap, dash, gap ... in pixels; empty for a solid line.
  std::vector<double> dashes;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual void Polyline(const std::vector<PointF>& points, const Pen& pen) = 0;
  virtual void FillPolygon(const std::vector<PointF>& points, Color fill) = 0;
};

class RecordingCanvas : public Canvas {
 public:
  struct Call {
    bool filled = false;  // FillPolygon; else Polyline
    std::vector<PointF> points;
    Pen pen;  // the fill colour in pen.color for a polygon
  };

  RecordingCanvas(double width, double height) : width_(width), height_(height) {}
  double Width() const override { return width_; }
  double Height() const override { return height_; }
  void Polyline(const std::vector<PointF>& points, const Pen& pen) override { calls.push_back({false, points, pen}); }
  void FillPolygon(const std::vector<PointF>& points, Color fill) override {
    calls.push_back({true, points, Pen{fill, 0.0, {}}});
  }

  std::vector<Call> calls;

 private:
  double width_;
  double height_;
};

}  // namespace ui
