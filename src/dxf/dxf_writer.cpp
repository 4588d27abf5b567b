#include "dxf/dxf_writer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "base/error.h"
#include "dxf/number_format.h"

namespace perfil {
namespace {

// Group-code lines byte for byte as the drawings have always carried them.
// The widths are irregular on purpose (" 40" beside "  42"): the family's
// main program takes these files up, so their bytes do not change.
constexpr std::string_view kEntity = "  0";  // 0: entity type, section markers
constexpr std::string_view kText = "  1";    // 1: string of a TEXT
constexpr std::string_view kStyle = "  7";   // 7: text style name
constexpr std::string_view kLayer = "  8";   // 8: layer name
constexpr std::string_view kX = "  10";      // 10/20/30: first point
constexpr std::string_view kY = "  20";
constexpr std::string_view kZ = "  30";
constexpr std::string_view kAlignX = "  11";  // 11/21/31: second or alignment point
constexpr std::string_view kAlignY = "  21";
constexpr std::string_view kAlignZ = "  31";
constexpr std::string_view kHeight = " 40";     // 40: text height
constexpr std::string_view kBulge = "  42";     // 42: vertex bulge
constexpr std::string_view kRotation = " 50";   // 50: text rotation, degrees
constexpr std::string_view kFollow = "  66";    // 66: vertices follow
constexpr std::string_view kFlags = "  70";     // 70: polyline flags
constexpr std::string_view kHAlign = "  72";    // 72: horizontal alignment
constexpr std::string_view kVAlign = "  73";    // 73: vertical alignment
constexpr std::string_view kXString = "1000";   // 1000: XDATA string
constexpr std::string_view kXApp = "1001";      // 1001: XDATA application name
constexpr std::string_view kXControl = "1002";  // 1002: XDATA "{" / "}"

// All geometry is flat and every vertex straight; these are written as
// literals rather than as reals.
constexpr std::string_view kFlat = "0.00";
constexpr std::string_view kFlag0 = "     0";
constexpr std::string_view kFlag1 = "     1";
constexpr std::string_view kFlag2 = "     2";

// The one XDATA string of every entity of both drawings.
constexpr std::string_view kXDataValue = "P1";

}  // namespace

DxfWriter::DxfWriter(std::unique_ptr<DxfSink> sink, std::string appId, DrawnEntities* record)
    : sink_(std::move(sink)), appId_(std::move(appId)), record_(record) {}

void DxfWriter::Open(const std::vector<std::string>& headerTemplate) {
  for (const auto& line : headerTemplate) Put(line);
}

void DxfWriter::Real(std::string_view code, long double v) {
  // A NaN or infinite coordinate would make an unreadable drawing that the
  // run still reports as written.
  if (!std::isfinite(v)) {
    throw PerfilError(ErrorKind::Output, "a drawing coordinate is not a finite number");
  }
  Put(code);
  char text[kDxfNumberBuffer];
  Put(std::string_view(text, FormatDxfNumberInto(v, text)));
}

void DxfWriter::CountEntity() {
  // Checked as entities go out: a drawing that passes the limit can only come
  // from options or data that multiply out (sections times grid lines or
  // points), and it would fill the disk before it was done.
  if (++entities_ > kMaxDrawingEntities) {
    ErrorFacts facts;
    facts.fault = Fault::TooManyEntities;
    facts.limit = static_cast<long>(kMaxDrawingEntities);
    throw PerfilError(ErrorKind::Output,
                      "the drawing would have more than " + std::to_string(kMaxDrawingEntities) +
                          " entities",
                      {}, 0, std::move(facts));
  }
}

void DxfWriter::XDataTail() {
  Put(kXApp);
  Put(appId_);
  Put(kXControl);
  Put("{");
  Put(kXString);
  Put(kXDataValue);
  Put(kXControl);
  Put("}");
}

void DxfWriter::BeginPolyline(std::string_view layer) {
  Put(kEntity);
  Put("POLYLINE");
  Put(kLayer);
  Put(layer);
  Put(kFollow);
  Put(kFlag1);
  Put(kX);
  Put(kFlat);
  Put(kY);
  Put(kFlat);
  Put(kZ);
  Put(kFlat);
  Put(kFlags);
  Put(kFlag0);  // open 2D polyline
  XDataTail();
  CountEntity();
  if (record_ != nullptr) record_->BeginPolyline(layer);
}

void DxfWriter::Vertex(std::string_view layer, long double x, long double y) {
  Put(kEntity);
  Put("VERTEX");
  Put(kLayer);
  Put(layer);
  Real(kX, x);
  Real(kY, y);
  Put(kZ);
  Put(kFlat);
  Put(kBulge);
  Put(kFlat);
  CountEntity();
  if (record_ != nullptr) record_->Vertex(x, y, 0);
}

void DxfWriter::EndPolyline() {
  Put(kEntity);
  Put("SEQEND");
  CountEntity();
  if (record_ != nullptr) record_->EndPolyline();
}

void DxfWriter::Line(std::string_view layer, long double x1, long double y1, long double x2,
                     long double y2) {
  Put(kEntity);
  Put("LINE");
  Put(kLayer);
  Put(layer);
  Real(kX, x1);
  Real(kY, y1);
  Put(kZ);
  Put(kFlat);
  Real(kAlignX, x2);
  Real(kAlignY, y2);
  Put(kAlignZ);
  Put(kFlat);
  XDataTail();
  CountEntity();
  if (record_ != nullptr) record_->Line(layer, x1, y1, x2, y2);
}

// The groups both kinds of TEXT share, up to the style.
void DxfWriter::TextGroups(std::string_view layer, long double x, long double y,
                           long double height, std::string_view text, int rotation,
                           std::string_view style) {
  Put(kEntity);
  Put("TEXT");
  Put(kLayer);
  Put(layer);
  Real(kX, x);
  Real(kY, y);
  Put(kZ);
  Put(kFlat);
  Real(kHeight, height);
  Put(kText);
  Put(text);
  Put(kRotation);
  char degrees[16];  // an int always fits
  const char* end = std::to_chars(degrees, degrees + sizeof degrees, rotation).ptr;
  Put(std::string_view(degrees, static_cast<std::size_t>(end - degrees)));
  Put(kStyle);
  Put(style);
}

void DxfWriter::Text(std::string_view layer, long double x, long double y, long double height,
                     std::string_view text, int rotation, std::string_view style) {
  TextGroups(layer, x, y, height, text, rotation, style);
  XDataTail();
  CountEntity();
  if (record_ != nullptr) {
    record_->Text({.layer = layer, .x = x, .y = y, .height = height, .text = text,
                     .rotation = static_cast<long double>(rotation)});
  }
}

void DxfWriter::CentredText(std::string_view layer, long double x, long double y,
                            long double height, std::string_view text, std::string_view style,
                            long double ax, long double ay) {
  TextGroups(layer, x, y, height, text, 90, style);
  Put(kHAlign);
  Put(kFlag1);  // centre
  Real(kAlignX, ax);
  Real(kAlignY, ay);
  Put(kAlignZ);
  Put(kFlat);
  Put(kVAlign);
  Put(kFlag2);  // middle
  XDataTail();
  CountEntity();
  if (record_ != nullptr) {
    record_->Text({.layer = layer, .x = x, .y = y, .height = height, .text = text,
                     .rotation = 90, .centred = true, .ax = ax, .ay = ay});
  }
}

void DxfWriter::Close() {
  Put(kEntity);
  Put("ENDSEC");
  Put(kEntity);
  Put("EOF");
  sink_->Commit();
}

}  // namespace perfil
