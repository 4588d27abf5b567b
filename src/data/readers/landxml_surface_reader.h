// A Surface's Definition read into the working data's triangles: its
// points (Pnts) by id, then its faces (Faces) as triangles in file order,
// holes (faces marked i="1") left out. The bodies are parsed in slices as
// they stream from the file.
#pragma once

#include "data/readers/landxml_document.h"
#include "data/working/working_data.h"

namespace perfil {

struct SurfaceReadCounts {
  long invisibleFaces = 0;  ///< faces marked i="1": holes, left out
};

/// Appends the faces of `definition` to w.Triangles from w.TriangleCount
/// on. Throws PerfilError(Input) for a point without elevation, a face
/// naming a missing point, a degenerate or repeated face, or more triangles
/// than the working data holds.
SurfaceReadCounts ReadSurfaceFaces(const LandXmlDocument& doc, const XmlNode& pnts,
                                   const std::vector<const XmlNode*>& faces, long double toMetres,
                                   WorkingData& w);

}  // namespace perfil
