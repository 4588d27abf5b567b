/*
 * Reads a LandXML file into the working data. ListLandXml only collects the names of surfaces,
 * alignments and their ProfAligns. ReadLandXmlFile first resolves the choice and reads everything
 * that can fail quickly: the alignment geometry, the optional grade line, the line's points and
 * the further surfaces' names. Only then does it clear w and read the ground's faces, each further
 * surface into a WorkingData of its own, and finally the line points. Its last check is that at
 * least one line point lies on a ground triangle.
 */
#include "data/readers/landxml_reader.h"

#include <algorithm>
#include <memory>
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
namespace {

// A surface's visible faces into w's triangles (from none); returns the
// faces left out as holes.
long ReadSurface(const LandXmlDocument& r, const XmlNode& surface, const std::string& name,
                 long double toMetres, WorkingData& w) {
  // A surface needs a Definition holding Pnts and at least one Faces element.
  const XmlNode* definition = Child(surface, "Definition");
  if (definition == nullptr) r.Fail("surface '" + name + "' has no Definition", &surface);
  const XmlNode* pnts = Child(*definition, "Pnts");
  const std::vector<const XmlNode*> faces = Children(*definition, "Faces");
  if (pnts == nullptr || faces.empty()) {
    r.Fail("surface '" + name + "' has no Pnts or no Faces", definition);
  }
  // The count is reset before reading, so triangles of an earlier terrain are never counted as
  // this surface's.
  w.TriangleCount = 0;
  ++w.terrainGeneration;  // another terrain from here on
  const long invisible = ReadSurfaceFaces(r, *pnts, faces, toMetres, w).invisibleFaces;
  // A surface whose faces are all invisible (holes) is refused, because the line would have
  // nothing to lie on.
  if (w.TriangleCount == 0) r.Fail("surface '" + name + "' has no visible face", definition);
  return invisible;
}

// The further surfaces asked for, each by its name, none twice and none the
// ground again.
std::vector<const XmlNode*> FurtherSurfaceNodes(const LandXmlDocument& r,
                                                const std::vector<std::string>& names,
                                                const std::string& ground) {
  const std::vector<const XmlNode*> all = r.Surfaces();
  std::vector<const XmlNode*> found;
  for (auto wanted = names.begin(); wanted != names.end(); ++wanted) {
    // Example: with names {"A", "B", "A"} the third entry finds the first and fails; a name equal
    // to the ground fails at once.
    if (*wanted == ground || std::find(names.begin(), wanted, *wanted) != wanted) {
      r.Fail("surface '" + *wanted + "' is asked for twice (--surface)", &r.root(),
             Fault::XmlUnusable, *wanted);
    }
    const XmlNode* node = nullptr;
    std::string held;
    // The loop runs through every surface even after a match, to list all names in the message;
    // the first match is the one kept.
    for (std::size_t i = 0; i < all.size(); ++i) {
      const std::string name = LandXmlDocument::NameOf(*all[i], i);
      if (name == *wanted && node == nullptr) node = all[i];
      held += (i > 0 ? ", " : "") + name;
    }
    if (node == nullptr) {
      r.Fail("the file holds no surface named '" + *wanted + "' (it holds " + held +
                 "): choose one with --surface",
             &r.root(), Fault::XmlUnusable, *wanted);
    }
    found.push_back(node);
  }
  return found;
}

}  // namespace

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
  // design holds a name, and an empty one means the alignment's only ProfAlign; without it no
  // grade line is read.
  if (choice.design) {
    report.design =
        ReadProfAlign(r, alignment, report.alignment, *choice.design, report.toMetres,
                      geometry.equations);
  }
  std::vector<tptLinha> line;
  AlignmentPointsGeometry lineGeometry;
  try {
    line = AlignmentPoints(geometry, choice.stationInterval, choice.spiralTolerance,
                           static_cast<std::size_t>(w.capacity.linePoints), &lineGeometry);
  } catch (const std::invalid_argument& e) {
    r.FailAt("alignment '" + report.alignment + "': " + e.what(), 0);
  }

  // Names are checked before w is touched, so a wrong --surface leaves w as it was.
  const std::vector<const XmlNode*> further =
      FurtherSurfaceNodes(r, choice.furtherSurfaces, report.surface);

  // The origin, line and further surfaces are cleared before any face is read, so if the read
  // fails w's counts never cover entries that were not read.
  w.OriginX = 0;
  w.OriginY = 0;
  w.OriginYAsRead = 0;
  w.LinePointCount = 0;
  w.lineGeometry.clear();
  w.furtherSurfaces.clear();
  report.invisibleFaces = ReadSurface(r, surface, report.surface, report.toMetres, w);
  for (std::size_t k = 0; k < further.size(); ++k) {
    // Each further surface gets a WorkingData with the ground's capacities, filled by the same
    // surface reader.
    FurtherSurface s{std::make_unique<WorkingData>(w.capacity), {}};
    s.lines.name = choice.furtherSurfaces[k];
    // The report's holes are the ground's; a further surface's are its gaps.
    ReadSurface(r, *further[k], s.lines.name, report.toMetres, *s.data);
    report.furtherSurfaces.push_back(s.lines.name);
    w.furtherSurfaces.push_back(std::move(s));
  }

  // The capacity is checked before the line grows. Points are stored from index 1, leaving slot 0
  // unused, as the working data's line is 1-based.
  w.RequireLineCapacity(static_cast<long long>(line.size()), "The alignment");
  w.GrowLine(static_cast<long long>(line.size()), "The alignment");
  for (std::size_t i = 0; i < line.size(); ++i) w.LinePoints[i + 1] = std::move(line[i]);
  w.LinePointCount = static_cast<std::int32_t>(line.size());
  w.lineGeometry = std::move(lineGeometry);
  // The span covers slots 1 to n, skipping the unused slot 0.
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
