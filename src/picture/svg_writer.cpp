#include "picture/svg_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/cp1252.h"
#include "base/atomic_file.h"
#include "base/xml_text.h"
#include "picture/picture_painter.h"

namespace perfil {
namespace {

class SvgText {
 public:
  /// Coordinates are written from `origin` (the picture's upper left corner).
  SvgText(double originX, double originY) : originX_(originX), originY_(originY) {}
  SvgText& operator<<(std::string_view s) {
    out_ += s;
    return *this;
  }
  /// Shortest text that reads back to the same double.
  SvgText& Number(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return *this;
  }
  SvgText& X(double x) { return Number(x - originX_); }
  SvgText& Y(double y) { return Number(originY_ - y); }
  SvgText& Point(double x, double y) {
    X(x);
    out_ += ',';
    return Y(y);
  }
  /// Character data or an attribute value: markup characters escaped and the
  /// control characters XML cannot hold replaced.
  SvgText& Escaped(std::string_view utf8) {
    AppendXmlText(out_, utf8);
    return *this;
  }
  SvgText& Colour(const LayerLook& look) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", look.red, look.green, look.blue);
    out_ += buf;
    return *this;
  }
  std::string& str() { return out_; }

 private:
  std::string out_;
  double originX_;
  double originY_;
};

class SvgPainter final : public PicturePainter {
 public:
  SvgPainter(SvgText& svg, double width) : svg_(svg), width_(width) {}

  void BeginLayer(const PictureLayer& layer, const LayerLook& look) override {
    look_ = look;
    svg_ << "<g inkscape:groupmode=\"layer\" inkscape:label=\"";
    svg_.Escaped(Utf8FromCp1252(layer.name)) << "\" fill=\"none\" stroke=\"";
    svg_.Colour(look) << "\" stroke-width=\"";
    // Widths in pixels at the width the document asks for.
    svg_.Number(look.lineWidth * width_ / kSvgWidthPixels) << "\" stroke-linejoin=\"round\">\n";
  }
  void EndLayer() override { svg_ << "</g>\n"; }
  void Polyline(const std::vector<PictureVertex>& vertices) override;
  void Line(const PictureLine& l) override {
    svg_ << "<line x1=\"";
    svg_.X(l.x1) << "\" y1=\"";
    svg_.Y(l.y1) << "\" x2=\"";
    svg_.X(l.x2) << "\" y2=\"";
    svg_.Y(l.y2) << "\"/>\n";
  }
  void Text(const PictureText& t) override;
  // The texts' fill; the group's stroke stays the lines'.
  void SetTextLook(const LayerLook& look) override { look_ = look; }

 private:
  SvgText& svg_;
  double width_;  ///< of the picture, drawing units
  LayerLook look_;
};

void SvgPainter::Polyline(const std::vector<PictureVertex>& vertices) {
  SvgText& svg = svg_;
  bool arcs = false;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) arcs = arcs || vertices[i].bulge != 0;
  if (!arcs) {
    svg << "<polyline points=\"";
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      if (i > 0) svg << " ";
      svg.Point(vertices[i].x, vertices[i].y);
    }
    svg << "\"/>\n";
    return;
  }
  // Arcs as SVG arcs. A counterclockwise arc stays counterclockwise on screen,
  // which in SVG's downward y is the negative sweep (flag 0).
  svg << "<path d=\"M";
  svg.Point(vertices.front().x, vertices.front().y);
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const PictureVertex& a = vertices[i];
    const PictureVertex& b = vertices[i + 1];
    if (a.bulge == 0) {
      svg << " L";
    } else {
      const double chord = std::hypot(b.x - a.x, b.y - a.y);
      const double sweep = 4 * std::atan(a.bulge);
      const double radius = chord / (2 * std::sin(std::abs(sweep) / 2));
      svg << " A";
      svg.Number(radius) << " ";
      svg.Number(radius) << " 0 " << (std::abs(a.bulge) > 1 ? "1" : "0") << " "
                         << (a.bulge > 0 ? "0" : "1") << " ";
    }
    svg.Point(b.x, b.y);
  }
  svg << "\"/>\n";
}

void SvgPainter::Text(const PictureText& t) {
  SvgText& svg = svg_;
  // A centred text stands with the middle of its capitals on the point: its
  // baseline lies half a height below, in the text's own direction.
  const double baselineShift = t.centred ? t.height / 2 : 0;
  svg << "<text x=\"";
  svg.X(t.x) << "\" y=\"";
  svg.Y(t.y - baselineShift) << "\" font-size=\"";
  svg.Number(t.height / kCapHeightPerEm) << "\"";
  if (t.centred) svg << " text-anchor=\"middle\"";
  if (t.rotation != 0) {
    svg << " transform=\"rotate(";
    svg.Number(-t.rotation) << " ";
    svg.Point(t.x, t.y);
    svg << ")\"";
  }
  svg << " fill=\"";
  svg.Colour(look_) << "\">";
  svg.Escaped(t.text) << "</text>\n";
}

}  // namespace

std::string SvgDocument(const Picture& picture, const PictureStyle& style) {
  const PictureBox box = picture.Extents();
  const double heightPixels = kSvgWidthPixels * box.Height() / box.Width();
  SvgText svg(box.minX, box.maxY);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\""
      << " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""
      << " version=\"1.1\" width=\"" << std::to_string(kSvgWidthPixels) << "\" height=\"";
  svg.Number(std::ceil(heightPixels)) << "\" viewBox=\"0 0 ";
  svg.Number(box.Width()) << " ";
  svg.Number(box.Height()) << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
  // Viewers draw in single precision: survey coordinates in the millions would
  // come out jagged, so the picture is written from its corner, said here.
  svg << "<desc>drawing x = ";
  svg.Number(box.minX) << " + x, drawing y = ";
  svg.Number(box.maxY) << " - y</desc>\n";
  svg << "<style>text { stroke: none }</style>\n";
  svg << "<rect x=\"0\" y=\"0\" width=\"";
  svg.Number(box.Width()) << "\" height=\"";
  svg.Number(box.Height()) << "\" fill=\"#ffffff\"/>\n";

  SvgPainter painter(svg, box.Width());
  PaintPicture(picture, style, painter);
  svg << "</svg>\n";
  return std::move(svg.str());
}

void WriteSvg(const Picture& picture, const PictureStyle& style,
              const std::filesystem::path& path) {
  WriteFileAtomically(path, SvgDocument(picture, style), "the picture");
}

}  // namespace perfil
