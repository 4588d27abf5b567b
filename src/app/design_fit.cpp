/*
 * Computes a single stretch factor from the widest caption-to-width ratio over every control,
 * layout and language, and scales design x coordinates by it.
 */
#include "app/design_fit.h"

#include <algorithm>
#include <cmath>

#include "app/window_form.h"
#include "words/language.h"

namespace perfil::app {

double DesignWidthFactor(const CaptionWidth& needed) {
  double factor = 1;
  for (const ControlDesign& row : ControlTable()) {
    if (row.caption.empty() || row.rect.width <= 0) continue;
    for (WindowLayout layout : {WindowLayout::Profile, WindowLayout::Section}) {
      if (!ShownIn(row.id, layout)) continue;
      for (Language language : kLanguages) {
        const double width = DesignRectIn(row.id, layout).width;
        // A caption needing 130 px in a 100 px rect raises the factor to 1.3, and the max keeps
        // the largest ratio seen.
        factor = std::max(factor, needed(row.id, Caption(row.id, layout, language)) / width);
      }
    }
  }
  // Rounding up keeps each caption whole: 1.234 becomes 1.24, never 1.23.
  return std::ceil(factor * 100) / 100;
}

int CaptionPadding(ControlKind kind) {
  switch (kind) {
    case ControlKind::Group:
    case ControlKind::RadioGroup:
      return 20;
    case ControlKind::Button:
      return 10;
    default:
      return 1;
  }
}

int StretchedX(int designX, double factor) { return static_cast<int>(std::lround(designX * factor)); }

}  // namespace perfil::app
