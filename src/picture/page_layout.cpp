/*
 * Lays a picture's extents out on paper and paints the sheets. AtScale and FittedToOneSheet build
 * a SheetLayout whose sheets each carry a mapping from drawing units to millimetres inside the
 * drawing area, which is what the margin and the footer band leave free. PaintSheets walks the
 * sheets and calls the surface's NextSheet between them. PaintSheet clips the drawing to its area,
 * then paints the title block or the footer texts through a painter in sheet millimetres. Every
 * drawing painter is wrapped so that no text comes out smaller than kLeastTextMm on paper.
 */
#include "picture/page_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "base/error.h"
#include "picture/title_block.h"

namespace perfil {
namespace {

// ISO 216, portrait: width x height in millimetres.
constexpr SheetSize kPortrait[] = {{210, 297}, {297, 420}, {420, 594}, {594, 841}, {841, 1189}};

// std::to_chars without a format writes the shortest text that reads back as the same double, so a
// scale of 500 prints "500", not "500.000000".
std::string Number(double v) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The area starts at the margin on the left and top, and its height also leaves the footer band:
// A4 landscape, 297 x 210, gives 281 x 188.
SheetArea DrawingArea(SheetSize size) {
  return {kSheetMarginMm, kSheetMarginMm, size.width - 2 * kSheetMarginMm,
          size.height - 2 * kSheetMarginMm - kFooterBandMm};
}

/// How many sheets of `area` mm, each repeating the overlap of the one
/// before, a length of `length` mm needs.
long long SheetsAlong(double length, double area) {
  // The first sheet covers the whole area, and each further sheet advances by the area less the
  // overlap: length 600 on area 281 gives 1 + ceil(319 / 271) = 3.
  if (length <= area) return 1;
  return 1 + static_cast<long long>(std::ceil((length - area) / (area - kSheetOverlapMm)));
}

// Numbers the sheets from 1 in vector order, each against the total count.
void Label(SheetLayout& layout) {
  const std::string count = std::to_string(layout.sheets.size());
  for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
    layout.sheets[i].label = "Folha " + std::to_string(i + 1) + "/" + count;
  }
}

}  // namespace

std::optional<Paper> PaperNamed(std::string_view name) {
  // Exactly two characters, an A of either case and a digit 0 to 4.
  if (name.size() != 2 || (name[0] != 'A' && name[0] != 'a') || name[1] < '0' || name[1] > '4') {
    return std::nullopt;
  }
  // The enum runs A4..A0, so '4' minus the digit is its value: "A4" gives 0, "A0" gives 4, which
  // also indexes kPortrait.
  return static_cast<Paper>('4' - name[1]);
}

std::optional<SheetSize> PaperSizeNamed(std::string_view text) {
  // Splits at the first x or X, and each side has its spaces trimmed, so "600 x 900" gives 600 by
  // 900.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto side = [](std::string_view t) -> std::optional<double> {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    // The negated test also refuses NaN; infinity falls outside the range.
    if (!(v >= kSmallestPaperMm && v <= kLargestPaperMm)) return std::nullopt;
    return v;
  };
  const auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return SheetSize{*w, *h};
}

SheetSize Landscape(Paper paper) {
  const SheetSize portrait = kPortrait[static_cast<int>(paper)];
  return {portrait.height, portrait.width};
}

SheetLayout AtScale(const PictureBox& box, double hScale, SheetSize size) {
  // Written negated so that NaN is refused with the non-positive values.
  if (!(hScale > 0) || !std::isfinite(hScale)) {
    throw PerfilError(ErrorKind::Options, "the drawing's scale must be a positive number to print it");
  }
  SheetLayout layout;
  layout.size = size;
  layout.area = DrawingArea(size);
  // Drawing units are taken as metres: at 1:500 one unit is 2 mm.
  layout.mmPerUnit = 1000 / hScale;
  const double width = box.Width() * layout.mmPerUnit, height = box.Height() * layout.mmPerUnit;
  const long long columns = SheetsAlong(width, layout.area.width);
  const long long rows = SheetsAlong(height, layout.area.height);
  // An area no larger than the overlap would give a zero or negative step. The count is kept in
  // long long so that a huge drawing is refused before it is narrowed to int.
  if (!(layout.area.width > kSheetOverlapMm && layout.area.height > kSheetOverlapMm) ||
      columns * rows > kMostSheets) {
    throw PerfilError(ErrorKind::Options,
                      "the drawing at 1:" + Number(hScale) + " would need " +
                          std::to_string(columns * rows) + " sheets (at most " +
                          std::to_string(kMostSheets) +
                          "): choose a larger paper or fit it to one sheet");
  }
  layout.columns = static_cast<int>(columns);
  layout.rows = static_cast<int>(rows);
  // A drawing smaller than the area across (or down) is centred that way.
  const double padX = columns == 1 ? (layout.area.width - width) / 2 : 0;
  const double padY = rows == 1 ? (layout.area.height - height) / 2 : 0;
  const double stepX = layout.area.width - kSheetOverlapMm;
  const double stepY = layout.area.height - kSheetOverlapMm;
  // Column-major, so sheet index c * rows + r; each column runs from the top down.
  for (int c = 0; c < layout.columns; ++c) {
    for (int r = 0; r < layout.rows; ++r) {
      Sheet sheet;
      // Each sheet starts one step of millimetres further right and lower, turned back into
      // drawing units; y is measured down from maxY because the sheet's y runs down.
      sheet.mapping = {box.minX + c * stepX / layout.mmPerUnit,
                       box.maxY - r * stepY / layout.mmPerUnit, layout.mmPerUnit,
                       {layout.area.left + padX, layout.area.top + padY}};
      layout.sheets.push_back(std::move(sheet));
    }
  }
  Label(layout);
  return layout;
}

SheetLayout FittedToOneSheet(const PictureBox& box, SheetSize size) {
  SheetLayout layout;
  layout.size = size;
  layout.area = DrawingArea(size);
  // The smaller of the two scales makes both sides fit, and the other side is centred by the
  // padding below.
  layout.mmPerUnit = std::min(layout.area.width / box.Width(), layout.area.height / box.Height());
  layout.columns = layout.rows = 1;
  const double padX = (layout.area.width - box.Width() * layout.mmPerUnit) / 2;
  const double padY = (layout.area.height - box.Height() * layout.mmPerUnit) / 2;
  Sheet sheet;
  sheet.mapping = {box.minX, box.maxY, layout.mmPerUnit,
                   {layout.area.left + padX, layout.area.top + padY}};
  layout.sheets.push_back(std::move(sheet));
  Label(layout);
  return layout;
}

std::string FooterLine(const SheetFacts& facts) {
  return facts.drawingFile + "   H 1:" + Number(facts.hScale) + " V 1:" + Number(facts.vScale) +
         "   " + facts.date + "   " + facts.program;
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  // The _s and _r forms fill the caller's struct rather than a shared static one.
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // "YYYY-MM-DD" is ten characters plus the terminator.
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
  return buf;
}

std::vector<PictureText> SheetTexts(const SheetLayout& layout, std::size_t index) {
  // On the middle line of the band at the foot.
  const double y = kSheetMarginMm + kFooterBandMm / 2 - kFooterTextMm / 2;
  PictureText footer;
  footer.x = kSheetMarginMm;
  footer.y = y;
  footer.height = kFooterTextMm;
  footer.text = layout.footer;
  // The label centred on a point far enough from the right edge for "Folha 123/500".
  PictureText label;
  // The label is centred on its point, so its y is moved back up to the band's middle.
  label.x = layout.size.width - kSheetMarginMm - 15;
  label.y = y + kFooterTextMm / 2;
  label.height = kFooterTextMm;
  label.centred = true;
  label.text = layout.sheets.at(index).label;
  return {footer, label};
}

namespace {

// Texts no smaller than kLeastTextMm on paper, wherever the sheet's scale
// would make them so.
class LegibleTexts final : public PicturePainter {
 public:
  // The least height is turned into drawing units: at 2 mm per unit, 1.8 mm is 0.9 units. Only
  // Text is changed; every other call is passed on as it is.
  LegibleTexts(std::unique_ptr<PicturePainter> inner, double mmPerUnit)
      : inner_(std::move(inner)), least_(kLeastTextMm / mmPerUnit) {}
  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override {
    inner_->BeginLayer(layer, look);
  }
  void EndLayer() override { inner_->EndLayer(); }
  void Polyline(const std::vector<PictureVertex>& vertices) override {
    inner_->Polyline(vertices);
  }
  void Line(const PictureLine& line) override { inner_->Line(line); }
  void SetTextLook(const LayerLook& look) override { inner_->SetTextLook(look); }
  void Text(const PictureText& text) override {
    // A text already tall enough passes unchanged; a smaller one is copied with its height raised.
    if (text.height >= least_) return inner_->Text(text);
    PictureText larger = text;
    larger.height = least_;
    inner_->Text(larger);
  }

 private:
  std::unique_ptr<PicturePainter> inner_;
  double least_;
};

}  // namespace

void PaintSheetDrawing(const Picture& picture, const PictureStyle& style, const Sheet& sheet,
                       const SheetArea& area, SheetSurface& surface) {
  // A sheet without pieces shows the whole picture through the sheet's mapping, clipped to the
  // layout's area; each Clip is paired with an Unclip.
  if (sheet.pieces.empty()) {
    surface.Clip(area);
    LegibleTexts painter(surface.Painter(sheet.mapping), sheet.mapping.scale);
    PaintPicture(picture, style, painter);
    surface.Unclip();
    return;
  }
  for (const SheetPiece& piece : sheet.pieces) {
    // A piece without its own picture falls back to the one passed in.
    const Picture& shown = piece.picture ? *piece.picture : picture;
    surface.Clip(piece.clip);
    LegibleTexts painter(surface.Painter(piece.mapping), piece.mapping.scale);
    if (piece.part) {
      PaintPart(shown, style, *piece.part, painter);
    } else {
      PaintPicture(shown, style, painter);
    }
    surface.Unclip();
  }
}

void PaintSheet(const Picture& picture, const PictureStyle& style, const SheetLayout& layout,
                std::size_t index, SheetSurface& surface) {
  // The sheet's own texts: millimetres from its lower left corner, y up.
  const PictureMapping sheetMm{0, layout.size.height, 1, {}};
  const PictureLayer sheetLayer{"", {}, {}, {}};
  const Sheet& sheet = layout.sheets.at(index);
  // The drawing goes first so that the title block or the footer paints over it.
  PaintSheetDrawing(picture, style, sheet, layout.area, surface);
  const auto painter = surface.Painter(sheetMm);
  painter->BeginLayer(sheetLayer, LayerLook{});
  // Marks and notes are painted only on titled sheets; untitled ones get the footer and the label
  // alone.
  if (layout.titled) {
    const TitleBlockDrawing block = TitleBlock(style, layout, index, layout.date, layout.program);
    for (const PictureLine& line : block.lines) painter->Line(line);
    for (const PictureText& text : block.texts) painter->Text(text);
    for (const PictureLine& line : sheet.marks) painter->Line(line);
    for (const PictureText& text : sheet.notes) painter->Text(text);
  } else {
    for (const PictureText& text : SheetTexts(layout, index)) painter->Text(text);
  }
  painter->EndLayer();
}

void PaintSheets(const Picture& picture, const PictureStyle& style, const SheetLayout& layout,
                 SheetSurface& surface) {
  for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
    if (i > 0) surface.NextSheet();
    PaintSheet(picture, style, layout, i, surface);
  }
}

// Only the scale and the offset change; left and top are in drawing units and stay as they are.
PictureMapping InSurfaceUnits(const PictureMapping& mm, double unitsPerMm) {
  return {mm.left, mm.top, mm.scale * unitsPerMm,
          {mm.offset.x * unitsPerMm, mm.offset.y * unitsPerMm}};
}

}  // namespace perfil
