#include "data/readers/landxml_reader.h"

#include <span>
#include <stdexcept>
#include <tuple>

#include "base/error.h"
#include "data/readers/landxml_alignment.h"
#include "data/readers/landxml_alignment_reader.h"
#include "data/readers/landxml_document.h"
#include "data/readers/landxml_surface_reader.h"
#include "data/readers/landxml_xml.h"
#include "geometry/point_in_triangle.h"

namespace perfil {

LandXmlContents ListLandXml(const std::filesystem::path& path) {
  const LandXmlDocument r(path);
  LandXmlContents contents;
  const auto surfaces = r.Surfaces();
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    contents.surfaces.push_back(LandXmlDocument::NameOf(*surfaces[i], i));
  }
  const auto alignments = r.Alignments();
  for (std::size_t i = 0; i < alignments.size(); ++i) {
    contents.alignments.push_back(LandXmlDocument::NameOf(*alignments[i], i));
  }
  return contents;
}

LandXmlReadReport ReadLandXmlFile(WorkingData& w, const std::filesystem::path& path,
                                  const LandXmlChoice& choice) {
  const LandXmlDocument r(path);
  LandXmlReadReport report;
  const XmlNode& surface = r.Choose(r.Surfaces(), choice.surface, "surface", report.surface);
  const XmlNode& alignment = r.Choose(r.Alignments(), choice.alignment, "alignment", report.alignment);
  std::tie(report.linearUnit, report.toMetres) = r.Unit();

  // The line first: its errors come before a long read of the faces.
  const AlignmentGeometry geometry = ReadAlignmentGeometry(r, alignment, report.toMetres);
  report.startStation = geometry.startStation;
  report.geometry = geometry;
  std::vector<tptLinha> line;
  AlignmentPointsGeometry lineGeometry;
  try {
    line = AlignmentPoints(geometry, choice.stationInterval, choice.spiralTolerance,
                           static_cast<std::size_t>(w.capacity.linePoints), &lineGeometry);
  } catch (const std::invalid_argument& e) {
    throw PerfilError(ErrorKind::Input, "alignment '" + report.alignment + "': " + e.what(),
                      r.outline().fileName(), 0, FileFacts(Fault::XmlUnusable));
  }

  const XmlNode* definition = Child(surface, "Definition");
  if (definition == nullptr) r.Fail("surface '" + report.surface + "' has no Definition", &surface);
  const XmlNode* pnts = Child(*definition, "Pnts");
  const std::vector<const XmlNode*> faces = Children(*definition, "Faces");
  if (pnts == nullptr || faces.empty()) {
    r.Fail("surface '" + report.surface + "' has no Pnts or no Faces", definition);
  }

  w.OriginX = 0;
  w.OriginY = 0;
  w.OriginYAsRead = 0;
  w.LinePointCount = 0;
  w.lineGeometry.clear();
  w.TriangleCount = 0;
  ++w.terrainGeneration;  // another terrain from here on
  report.invisibleFaces = ReadSurfaceFaces(r, *pnts, faces, report.toMetres, w).invisibleFaces;
  if (w.TriangleCount == 0) r.Fail("surface '" + report.surface + "' has no visible face", definition);

  w.RequireLineCapacity(static_cast<long long>(line.size()), "The alignment");
  w.GrowLine(static_cast<long long>(line.size()), "The alignment");
  for (std::size_t i = 0; i < line.size(); ++i) w.LinePoints[i + 1] = std::move(line[i]);
  w.LinePointCount = static_cast<std::int32_t>(line.size());
  w.lineGeometry = std::move(lineGeometry);
  const std::span<const tptLinha> points(w.LinePoints.data() + 1,
                                         static_cast<std::size_t>(w.LinePointCount));
  if (!AnyPointOnTriangles(points, w)) {
    r.Fail("alignment '" + report.alignment + "' lies outside surface '" + report.surface +
               "': none of its points is on a triangle",
           &alignment, Fault::XmlLineOffSurface, report.alignment, report.surface);
  }
  return report;
}

}  // namespace perfil
