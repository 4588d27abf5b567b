#include "data/readers/landxml_reader.h"

#include <span>
#include <stdexcept>

#include "base/error.h"
#include "data/readers/landxml_alignment.h"
#include "data/readers/landxml_alignment_reader.h"
#include "data/readers/landxml_document.h"
#include "data/readers/landxml_profile_reader.h"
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
    contents.designs.push_back(ProfAlignNames(*alignments[i]));
  }
  return contents;
}

LandXmlReadReport ReadLandXmlFile(WorkingData& w, const std::filesystem::path& path,
                                  const LandXmlChoice& choice) {
  const LandXmlDocument r(path);
  LandXmlReadReport report;
  const auto [chosenSurface, chosenAlignment] = r.Choose(choice.surface, choice.alignment);
  const XmlNode& surface = *chosenSurface.node;
  const XmlNode& alignment = *chosenAlignment.node;
  report.surface = chosenSurface.name;
  report.alignment = chosenAlignment.name;
  report.project = r.ProjectName();
  const LandXmlDocument::LinearUnit unit = r.Unit();
  report.linearUnit = unit.name;
  report.toMetres = unit.metres;
  report.unitsDeclared = unit.declared;

  // The line first: its errors come before a long read of the faces.
  const AlignmentGeometry geometry = ReadAlignmentGeometry(r, alignment, report.toMetres);
  report.startStation = geometry.startStation;
  report.geometry = geometry;
  if (choice.design) {
    report.design =
        ReadProfAlign(r, alignment, report.alignment, *choice.design, report.toMetres);
  }
  std::vector<tptLinha> line;
  AlignmentPointsGeometry lineGeometry;
  try {
    line = AlignmentPoints(geometry, choice.stationInterval, choice.spiralTolerance,
                           static_cast<std::size_t>(w.capacity.linePoints), &lineGeometry);
  } catch (const std::invalid_argument& e) {
    r.FailAt("alignment '" + report.alignment + "': " + e.what(), 0);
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
