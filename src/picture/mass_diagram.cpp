#include "picture/mass_diagram.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/cp1252.h"
#include "dxf/number_format.h"
#include "picture/sheet_plan.h"

namespace perfil {
namespace {

/// How high the diagram stands, as a fraction of its length.
constexpr double kHeightPerLength = 0.4;
/// Text height, as a fraction of the diagram's length.
constexpr double kTextPerLength = 1.0 / 80;
/// About this many grid lines each way.
constexpr double kGridLines = 10;

/// A round step (1, 2 or 5 times a power of ten) that cuts `range` into
/// about kGridLines pieces; 1 for an empty range.
double RoundStep(double range) {
  if (!(range > 0) || !std::isfinite(range)) return 1;
  const double raw = range / kGridLines;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

// The word texts go into the picture as the drawing's own texts do.
std::string Bytes(std::string_view utf8) { return Cp1252FromUtf8(utf8); }

}  // namespace

Picture MassDiagramPicture(std::span<const MassPoint> points, const MassDiagramWords& words) {
  Picture p;
  if (points.empty()) return p;
  double c0 = points.front().chainage, c1 = c0, o0 = 0, o1 = 0;
  for (const MassPoint& m : points) {
    c0 = std::min(c0, m.chainage);
    c1 = std::max(c1, m.chainage);
    o0 = std::min(o0, m.ordinate);
    o1 = std::max(o1, m.ordinate);
  }
  const double length = c1 > c0 ? c1 - c0 : 1;
  const double cStep = RoundStep(length);
  const double oStep = RoundStep(o1 - o0);
  // The grid runs whole steps out past both ends of the ordinates.
  o0 = std::floor(o0 / oStep) * oStep;
  o1 = std::max(std::ceil(o1 / oStep) * oStep, o0 + oStep);
  const double height = kHeightPerLength * length;
  const double perM3 = height / (o1 - o0);
  const double th = kTextPerLength * length;
  const auto y = [&](double ordinate) { return (ordinate - o0) * perM3; };

  const auto text = [&p](std::string_view layer, double x, double yy, double h,
                         const std::string& bytes, double rotation, bool centred) {
    DrawnText t;
    t.layer = layer;
    t.x = x;
    t.y = yy;
    t.ax = x;
    t.ay = yy;
    t.height = h;
    t.text = bytes;
    t.rotation = rotation;
    t.centred = centred;
    p.Text(t);
  };

  // Chainage grid and labels under the diagram.
  for (double k = std::ceil(c0 / cStep); k * cStep <= c1 + cStep * 1e-9; k += 1) {
    const double c = k * cStep;
    p.Line(kMassGridLayer, c, 0, c, height);
    text(kMassGridLayer, c, -1.5 * th, th, FormatGeneral(c), 0, true);
  }
  // Ordinate grid and labels left of it.
  double widest = 0;
  for (double k = std::round(o0 / oStep); k * oStep <= o1 + oStep * 1e-9; k += 1) {
    const double o = k * oStep + 0.0;
    const std::string label = FormatGeneral(o == 0 ? 0.0 : o);
    widest = std::max(widest, static_cast<double>(label.size()));
    p.Line(kMassGridLayer, c0, y(o), c1, y(o));
    text(kMassGridLayer, c0 - th * (0.6 * static_cast<double>(label.size()) / 0.73 + 1),
         y(o) - th / 2, th, label, 0, false);
  }
  // The zero line: above it cut is to spare, below it fill is wanting.
  p.Line(kMassTextLayer, c0, y(0), c1, y(0));

  // One polyline per run of stations the line reaches in turn: where the
  // volume is unknown a line would claim none was moved.
  for (std::size_t first = 0; first < points.size();) {
    std::size_t last = first + 1;
    while (last < points.size() && points[last].reached) ++last;
    if (last - first > 1) {
      p.BeginPolyline(kMassLineLayer);
      for (std::size_t i = first; i < last; ++i) {
        p.Vertex(points[i].chainage, y(points[i].ordinate), 0);
      }
      p.EndPolyline();
    }
    first = last;
  }

  const double middle = (c0 + c1) / 2;
  text(kMassTextLayer, middle, height + 2 * th, 1.5 * th, Bytes(words.title), 0, true);
  text(kMassTextLayer, middle, -4 * th, th, Bytes(words.chainage), 0, true);
  const double labelsLeft = c0 - th * (0.6 * widest / 0.73 + 1);
  text(kMassTextLayer, labelsLeft - 1.5 * th, height / 2, th, Bytes(words.ordinate), 90, true);
  return p;
}

PictureStyle MassDiagramStyle(std::string drawingFile) {
  PictureStyle style;
  style.terrainLayer = std::string(kMassLineLayer);
  style.gridLayer = std::string(kMassGridLayer);
  style.drawingFile = std::move(drawingFile);
  return style;
}

void AppendMassDiagramSheet(SheetLayout& layout, std::shared_ptr<const Picture> diagram,
                            const SheetWords& words, std::string range) {
  const PictureBox box = diagram->Extents();
  const SheetArea& a = layout.area;
  const double scale = std::min(a.width / box.Width(), a.height / box.Height());
  const double padX = (a.width - box.Width() * scale) / 2;
  const double padY = (a.height - box.Height() * scale) / 2;
  Sheet sheet;
  const PictureMapping mapping{box.minX, box.maxY, scale, {a.left + padX, a.top + padY}};
  sheet.mapping = mapping;
  sheet.pieces.push_back({std::move(diagram), std::nullopt, mapping, a});
  sheet.range = std::move(range);
  layout.sheets.push_back(std::move(sheet));
  NumberSheets(layout, words);
}

}  // namespace perfil
