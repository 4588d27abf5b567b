// An Alignment element of a LandXML file read into its geometry: the
// elements of its CoordGeom, its start station and its station equations,
// lengths in metres.
#pragma once

#include "data/readers/landxml_alignment.h"
#include "data/readers/landxml_document.h"

namespace perfil {

/// Throws PerfilError(Input) naming the element and its line for what it
/// cannot use.
AlignmentGeometry ReadAlignmentGeometry(const LandXmlDocument& doc, const XmlNode& alignment,
                                        long double toMetres);

}  // namespace perfil
