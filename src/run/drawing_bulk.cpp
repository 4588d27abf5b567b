/*
 * Rewrites an entity-limit error so its reason names the run options that multiplied out to so
 * many entities. DrawingBulkOf reads either section mode's stations and cross-line settings or
 * profile mode's line points, flagged stations and annotation rows. WithDrawingBulk then builds
 * the English reason from that bulk and stores the bulk in the error's facts.
 */
#include "run/drawing_bulk.h"

#include <string>

namespace perfil {

DrawingBulk DrawingBulkOf(const WorkingData& w) {
  DrawingBulk bulk;
  bulk.sections = w.SectionMode;
  const RunOptions& o = w.options;
  if (w.SectionMode) {
    // Before the sections are written the line is the alignment, every
    // point of which is a station with its cross line.
    bulk.stations = w.LinePointCount;
    bulk.pointSpacing = o.pointSpacing;
    bulk.leftWidth = o.leftWidth;
    bulk.rightWidth = o.rightWidth;
    return bulk;
  }
  bulk.points = w.LinePointCount;
  // LinePoints is read from index 1 through LinePointCount, so slot 0 is never counted, and a
  // point counts as a station only when its flag is 1.
  for (int i = 1; i <= w.LinePointCount; ++i) {
    if (w.LinePoints[static_cast<std::size_t>(i)].flag == 1) ++bulk.stations;
  }
  // Each of the four drawing options that is on adds one row, so the count runs from 0 to 4.
  bulk.annotationRows = int{o.drawStations} + int{o.drawStationGaps} + int{o.drawChainage} +
                        int{o.drawElevations};
  return bulk;
}

PerfilError WithDrawingBulk(const PerfilError& error, const DrawingBulk& bulk) {
  if (error.fault() != Fault::TooManyEntities) return error;
  const std::string limit = std::to_string(error.limit());
  std::string reason;
  if (bulk.sections) {
    reason = "the sections would hold more than " + limit + " entities: " +
             std::to_string(bulk.stations) + " stations, each cross line a point every " +
             bulk.pointSpacing + " m over " + bulk.leftWidth + " m left and " + bulk.rightWidth +
             " m right; use a larger pointSpacing or a smaller leftWidth and rightWidth";
  } else {
    reason = "the profile would hold more than " + limit + " entities: " +
             std::to_string(bulk.points) + " line points, " + std::to_string(bulk.stations) +
             " stations annotated on " + std::to_string(bulk.annotationRows) +
             " rows; draw fewer rows (drawStations, drawStationGaps, drawChainage, "
             "drawElevations) or use fewer stations";
  }
  ErrorFacts facts = error.facts();
  facts.bulk = bulk;
  // The new error keeps the original's kind, file and line; only the reason and the facts' bulk
  // differ.
  return PerfilError(error.kind(), reason, error.file(), error.line(), std::move(facts));
}

}  // namespace perfil
