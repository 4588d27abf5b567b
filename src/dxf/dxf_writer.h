// The one writer of both drawings (AutoCAD Release 12 DXF). The only code
// that emits group codes; the drawing stages say what to draw, not how.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawn_entities.h"
#include "dxf/dxf_sink.h"

namespace perfil {

/// The 44 lines that open the profile drawing (APPID table: PERF, SECAO, FORMATO).
const std::vector<std::string>& ProfileHeaderTemplate();
/// The 14 lines that open the section drawing (no TABLES section).
const std::vector<std::string>& SectionHeaderTemplate();

/// Most entities one drawing may hold (about 3 GB of file): far beyond any
/// real profile or sheet of sections.
inline constexpr long kMaxDrawingEntities = 10'000'000;

class DxfWriter {
 public:
  /// `appId` is written in the XDATA tail of every POLYLINE, LINE and TEXT.
  /// `record`, when given, keeps every entity once it is written (the
  /// picture of the drawing).
  DxfWriter(std::unique_ptr<DxfSink> sink, std::string appId, DrawnEntities* record = nullptr);

  /// Writes the header template; the file is then inside the ENTITIES section.
  void Open(const std::vector<std::string>& headerTemplate);
  void BeginPolyline(std::string_view layer);
  void Vertex(std::string_view layer, long double x, long double y);
  void EndPolyline();
  void Line(std::string_view layer, long double x1, long double y1, long double x2,
            long double y2);
  /// `rotation` in whole degrees counterclockwise: 0 reads left to right, 90
  /// upward. Written as a plain integer ("0", "90").
  void Text(std::string_view layer, long double x, long double y, long double height,
            std::string_view text, int rotation, std::string_view style);
  /// Rotated 90, centred horizontally (72 = 1) and vertically (73 = 2) on (ax, ay).
  void CentredText(std::string_view layer, long double x, long double y, long double height,
                   std::string_view text, std::string_view style, long double ax,
                   long double ay);
  /// Writes the trailer and commits the file.
  void Close();

  /// Entities written so far (POLYLINE, VERTEX, SEQEND, LINE, TEXT). An
  /// entity beyond kMaxDrawingEntities throws PerfilError(Output) instead.
  long entityCount() const { return entities_; }

 private:
  void Put(std::string_view line) { sink_->WriteLine(line); }
  void Real(std::string_view code, long double v);
  void XDataTail();
  void CountEntity();
  void TextGroups(std::string_view layer, long double x, long double y, long double height,
                  std::string_view text, int rotation, std::string_view style);
  std::unique_ptr<DxfSink> sink_;
  std::string appId_;
  DrawnEntities* record_;
  long entities_ = 0;
};

}  // namespace perfil
