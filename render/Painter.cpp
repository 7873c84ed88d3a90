#include "render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/TextCodec.h"
#include "common/TextOps.h"
#include "exchange/JwwGaibu.h"
#include "render/LineStyle.h"
#include "render/Palette.h"

namespace render {

namespace {

bool Usable(double v) { return std::isfinite(v) && std::abs(v) <= kFarthest; }
bool Usable(Point p) { return Usable(p.x) && Usable(p.y); }

// An angle in degrees brought into [0, 360); a non-finite one counts as 0.
double Degrees(double a) {
  if (!std::isfinite(a)) return 0.0;
  const double d = std::fmod(a, 360.0);
  return d < 0.0 ? d + 360.0 : d;
}

// A sweep in (0, 360]: 0, and every multiple of 360, is the whole turn.
double Sweep(double degrees) {
  const double d = Degrees(degrees);
  return d == 0.0 ? 360.0 : d;
}

class EntityPainter {
 public:
  EntityPainter(const TJGdata& model, const Sheet& sheet, Canvas& canvas)
      : m_(model), sheet_(sheet), canvas_(canvas) {}

  void PaintAll() {
    const int32_t n = std::min<int32_t>(m_.EntN, static_cast<int32_t>(m_.EntNo.size()));
    for (int32_t i = 0; i < n; ++i) PaintOne(m_.EntNo[static_cast<size_t>(i)]);
  }

 private:
  void PaintOne(const TJwwEntNo& entry) {
    switch (entry.yn) {
      case kKindLine:
        if (auto* e = Element(m_.EntLine, m_.EntLineN, entry.no)) PaintLine(*e);
        break;
      case kKindCircle:
        if (auto* e = Element(m_.EntCirc, m_.EntCircN, entry.no)) {
          StrokeArc(e->att, {{e->cx, e->cy}, std::abs(e->cr), 1.0, 0.0, 0.0, 360.0});
        }
        break;
      case kKindArc:
        if (auto* e = Element(m_.EntArc, m_.EntArcN, entry.no)) {
          StrokeArc(e->att, {{e->cx, e->cy}, std::abs(e->cr), e->he, Degrees(e->ka), Degrees(e->sa), Sweep(e->ea - e->sa)});
        }
        break;
      case kKindText:
        if (auto* e = Element(m_.EntText, m_.EntTextN, entry.no)) PaintText(*e);
        break;
      case kKindPoint:
        if (auto* e = Element(m_.EntPnt, m_.EntPntN, entry.no)) {
          Mark({Marker::Shape::Dot, {e->px, e->py}, Pen(e->att.Col), 1.5, 0.0, 0, {}});
        }
        break;
      case kKindMark:
        if (auto* e = Element(m_.EntMark, m_.EntMarkN, entry.no)) {
          const double size = std::isfinite(e->bai) ? std::clamp(6.0 * std::abs(e->bai), 2.0, 40.0) : 6.0;
          Mark({Marker::Shape::Mark, {e->px, e->py}, Pen(e->att.Col), size, Degrees(e->ang), e->cod, {}});
        }
        break;
      case kKindDim:
        if (auto* e = Element(m_.EntDim, m_.EntDimN, entry.no)) {
          PaintLine(e->lin);
          PaintText(e->txt);
        }
        break;
      case kKindBlock:
        if (auto* e = Element(m_.EntBlk, m_.EntBlkN, entry.no)) {
          Mark({Marker::Shape::Block, {e->px, e->py}, Pen(e->att.Col), 5.0, 0.0, 0, e->nam});
        }
        break;
      case kKindSolid2:
        if (auto* e = Element(m_.EntSld2, m_.EntSld2N, entry.no)) {
          const Point a{e->x1, e->y1}, b{e->x2, e->y2};
          if (Usable(a) && Usable(b)) canvas_.Line({Solid(e->att.Col, e->Color), WidthPx(e->att.Wid), 1}, a, b);
        }
        break;
      case kKindSolid3:
        if (auto* e = Element(m_.EntSld3, m_.EntSld3N, entry.no)) {
          const Point corners[] = {{e->x1, e->y1}, {e->x2, e->y2}, {e->x3, e->y3}};
          Fill(Solid(e->att.Col, e->Color), corners, 3);
        }
        break;
      case kKindSolid4:
        if (auto* e = Element(m_.EntSld4, m_.EntSld4N, entry.no)) {
          const Point corners[] = {{e->x1, e->y1}, {e->x2, e->y2}, {e->x3, e->y3}, {e->x4, e->y4}};
          Fill(Solid(e->att.Col, e->Color), corners, 4);
        }
        break;
      case kKindSolidC:
        if (auto* e = Element(m_.EntSldC, m_.EntSldCN, entry.no)) PaintCircularSolid(*e);
        break;
      case kKindSolidE:
        if (auto* e = Element(m_.EntSldE, m_.EntSldEN, entry.no)) PaintCircularSolid(*e);
        break;
      case kKindSolidO:
        if (auto* e = Element(m_.EntSldO, m_.EntSldON, entry.no)) PaintRingSolid(*e);
        break;
      case kKindSolidG:
        if (auto* e = Element(m_.EntSldG, m_.EntSldGN, entry.no)) PaintRingSolid(*e);
        break;
      default:
        break;
    }
  }

  // Neighbouring entities mostly share their colour: the last one is kept.
  Rgb Pen(int32_t colour) {
    if (colour != lastColour_) {
      lastColour_ = colour;
      lastRgb_ = PenColour(colour, sheet_.colourBlock);
    }
    return lastRgb_;
  }
  Rgb Solid(int32_t colour, int32_t packed) const { return SolidColour(colour, packed, sheet_.colourBlock); }
  render::Pen StrokePen(const TJwwEntAttr& att) { return {Pen(att.Col), WidthPx(att.Wid), att.Ltp}; }

  void PaintLine(const TJwwEntLine& e) {
    const Point a{e.x1, e.y1}, b{e.x2, e.y2};
    if (Usable(a) && Usable(b)) canvas_.Line(StrokePen(e.att), a, b);
  }

  static bool UsableArc(const EllipseArc& arc) {
    return Usable(arc.centre) && Usable(arc.radius) && arc.radius > 0.0 && Usable(arc.radius * arc.flatness) &&
           arc.flatness != 0.0;
  }

  void StrokeArc(const TJwwEntAttr& att, const EllipseArc& arc) {
    if (UsableArc(arc)) canvas_.Arc(StrokePen(att), arc);
  }

  void Fill(Rgb rgb, const Point* corners, int count) {
    for (int k = 0; k < count; ++k) {
      if (!Usable(corners[k])) return;
    }
    canvas_.FillPolygon(rgb, corners, count);
  }

  // A sweep `da` from `sa`: negative sweeps turn clockwise, so they start at
  // their other end; none at all, or a whole turn or more, is the whole ellipse.
  static EllipseArc SolidArc(double cx, double cy, double r, double he, double ka, double sa, double da) {
    EllipseArc arc{{cx, cy}, std::abs(r), he, Degrees(ka), Degrees(sa), 360.0};
    if (std::isfinite(da) && da != 0.0 && std::abs(da) < 360.0) {
      arc.startDeg = da > 0.0 ? arc.startDeg : Degrees(sa + da);
      arc.sweepDeg = std::abs(da);
    }
    return arc;
  }

  void PaintCircularSolid(const TJwwEntSldC& e) {
    FilledArc fill{SolidArc(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da), FilledArc::Shape::Sector, 0.0};
    if (e.fl == 100 || fill.arc.sweepDeg >= 360.0) {
      fill.shape = FilledArc::Shape::Whole;
      fill.arc.sweepDeg = 360.0;
    } else if (e.fl == 5) {
      fill.shape = FilledArc::Shape::Segment;
    }
    if (UsableArc(fill.arc)) canvas_.FillArc(Solid(e.att.Col, e.Color), fill);
  }

  void PaintRingSolid(const TJwwEntSldD& e) {
    FilledArc fill{SolidArc(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da), FilledArc::Shape::Ring, std::abs(e.ri)};
    if (!(fill.innerRadius > 0.0 && fill.innerRadius < fill.arc.radius)) {
      fill.shape = fill.arc.sweepDeg >= 360.0 ? FilledArc::Shape::Whole : FilledArc::Shape::Sector;
      fill.innerRadius = 0.0;
    }
    if (UsableArc(fill.arc)) canvas_.FillArc(Solid(e.att.Col, e.Color), fill);
  }

  void PaintText(const TJwwEntText& e) {
    if (e.st.empty()) return;
    const double scale = sheet_.Scale(e.att.LGrp);
    TextRun run;
    run.at = {e.x1, e.y1};
    run.angleDeg = e.x2 == 0.0 && e.y2 == 0.0 ? 0.0 : std::atan2(e.y2, e.x2) * 180.0 / std::numbers::pi;
    run.height = e.mh * scale;
    run.charWidth = e.mw * scale;
    run.spacing = e.md * scale;
    run.rgb = Pen(e.att.Col);
    run.text = e.st;
    run.font = e.fo;
    if (!Usable(run.at) || !std::isfinite(run.angleDeg) || !Usable(run.height) || !(run.height > 0.0) ||
        !Usable(run.charWidth) || !Usable(run.spacing)) {
      return;
    }
    run.charWidth = std::max(run.charWidth, 0.0);
    double units = 0.0;
    int32_t characters = 0;
    for (const char16_t c : e.st) {
      if (SurrogateKindOf(c) == 2) continue;  // the second half of a pair
      units += IsHalfWidthUnit(c) ? 0.5 : 1.0;
      ++characters;
    }
    run.length = std::max(units * run.charWidth + (characters - 1) * run.spacing, 0.0);
    canvas_.Text(run);
  }

  void Mark(const Marker& marker) {
    if (Usable(marker.at)) canvas_.Mark(marker);
  }

  const TJGdata& m_;
  const Sheet& sheet_;
  Canvas& canvas_;
  int32_t lastColour_ = 0;
  Rgb lastRgb_ = PenColour(0, sheet_.colourBlock);
};

}  // namespace

Sheet Sheet::Of(const TJGdata& model) {
  Sheet sheet;
  sheet.groupScale = model.LGrpScale;
  sheet.paperSize = model.Zusun;
  sheet.colourBlock = model.RGB;
  return sheet;
}

double Sheet::Scale(int32_t group) const {
  if (paperSize || group < 0 || group > 15) return 1.0;
  const double s = groupScale[static_cast<size_t>(group)];
  return std::isfinite(s) && s > 0.0 && s <= 1e6 ? s : 1.0;
}

void PaintEntities(const TJGdata& model, const Sheet& sheet, Canvas& canvas) {
  EntityPainter(model, sheet, canvas).PaintAll();
}

void PaintReference(const TJGdata& model, Canvas& canvas) {
  const size_t n = std::min<size_t>(model.IPoints.size(), 100);
  constexpr render::Pen kReference{0x9AA0A6, 1.0, 2};
  for (size_t i = 1; i + 1 < n && model.IPoints[i].flg && model.IPoints[i + 1].flg; ++i) {
    const Point a{model.IPoints[i].x, model.IPoints[i].y}, b{model.IPoints[i + 1].x, model.IPoints[i + 1].y};
    if (Usable(a) && Usable(b)) canvas.Line(kReference, a, b);
  }
}

void PaintIndicatedPoints(const TJGdata& model, Canvas& canvas) {
  const size_t n = std::min<size_t>(model.IPoints.size(), 100);
  // Points at one place share one mark, numbered "1,5".
  std::vector<size_t> places;
  std::vector<std::u16string> labels;
  for (size_t i = 1; i < n; ++i) {
    const TJwwIndPoint& p = model.IPoints[i];
    if (!p.flg || !Usable(Point{p.x, p.y})) continue;
    const std::u16string number = Utf8ToUtf16(std::to_string(i));
    size_t k = 0;
    while (k < places.size() && !(model.IPoints[places[k]].x == p.x && model.IPoints[places[k]].y == p.y)) ++k;
    if (k < places.size()) {
      labels[k] += u"," + number;
    } else {
      places.push_back(i);
      labels.push_back(number);
    }
  }
  for (size_t k = 0; k < places.size(); ++k) {
    const TJwwIndPoint& p = model.IPoints[places[k]];
    canvas.Mark({Marker::Shape::Indicated, {p.x, p.y}, 0xD93025, 5.0, 0.0, static_cast<int32_t>(places[k]), labels[k]});
  }
}

}  // namespace render
