// Small builders of lines and triangulations for the interpolation tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/working/working_data.h"

namespace perfil::testing {

// Default arguments give a point at z 0 with flag 0, bulge 0 and no label; the label is moved into
// the point.
inline tptLinha LinePoint(double x, double y, double z = 0, int flag = 0, long double bulge = 0,
                          std::string label = {}) {
  tptLinha p;
  p.x = x;
  p.y = y;
  p.z = z;
  p.flag = flag;
  p.bulge = bulge;
  p.label = std::move(label);
  return p;
}

inline TriangleRec Triangle(double x1, double y1, double z1, double x2, double y2, double z2,
                            double x3, double y3, double z3) {
  return TriangleRec{x1, y1, z1, x2, y2, z2, x3, y3, z3};
}

/// Working data of modest capacity, so that the capacity checks are near.
inline std::unique_ptr<WorkingData> SmallWorkingData(int linePoints = 1000, int triangles = 1000) {
  return std::make_unique<WorkingData>(Capacities{linePoints, triangles});
}

inline void SetLine(WorkingData& w, const std::vector<tptLinha>& points) {
  // The line is grown before the writes, which run from index 1 to points.size(); slot 0 is left
  // as it was.
  w.GrowLine(static_cast<long long>(points.size()), "test line");
  for (std::size_t i = 0; i < points.size(); ++i) w.LinePoints[i + 1] = points[i];
  w.LinePointCount = static_cast<std::int32_t>(points.size());
}

inline void SetTriangles(WorkingData& w, const std::vector<TriangleRec>& triangles) {
  w.GrowTriangles(static_cast<long long>(triangles.size()));
  for (std::size_t i = 0; i < triangles.size(); ++i) w.Triangles[i + 1] = triangles[i];
  w.TriangleCount = static_cast<std::int32_t>(triangles.size());
  // Each call advances terrainGeneration by one, even when the triangles are the same as before.
  ++w.terrainGeneration;
}

inline std::vector<tptLinha> Line(const WorkingData& w) {
  // Reads back slots 1 to LinePointCount, the same 1-based range SetLine writes, so Line(w) after
  // SetLine(w, pts) equals pts.
  return {w.LinePoints.begin() + 1, w.LinePoints.begin() + 1 + w.LinePointCount};
}

}  // namespace perfil::testing
