#include <algorithm>

#include "sections/sections.h"

namespace perfil {

IndexArea CrossLinesArea(const WorkingData& w) {
  // Every point of a cross line lies at most the wider side's width from
  // its station along each axis (the width times a sine or a cosine), so a
  // square of that half side holds the whole cross line.
  const long double width = std::max(w.numbers.leftWidth, w.numbers.rightWidth);
  const double halfSide = static_cast<double>(width) * (1 + 1e-12);
  IndexArea area;
  area.squares.reserve(static_cast<std::size_t>(std::max(w.LinePointCount, 0)));
  for (std::int32_t i = 1; i <= w.LinePointCount; ++i) {
    const tptLinha& station = w.LinePoints[static_cast<std::size_t>(i)];
    area.squares.push_back({station.x, station.y, halfSide});
  }
  return area;
}

}  // namespace perfil
