// Small exchange files for the window's tests.
#pragma once

#include <string>
#include <vector>

namespace perfil::testing {

/// A terrain file of two stations and `triangles` triangles (0 or more) under
/// them; `elevation` is the first station's z (0 = none).
std::string TerrainFile(int triangles, double elevation = 100);

/// A terrain file of a jittered grid of 2 x cells x cells triangles at survey
/// coordinates, with a line of 200 points wandering across it: a run long
/// enough (cells 400: a fifth of a second here) to act on a window meanwhile.
std::string LargeTerrainFile(int cells);

/// The 30 lines of a settings file with the window's defaults (a file of an
/// earlier version has the first 29).
std::vector<std::string> DefaultSettingsLines();

}  // namespace perfil::testing
