// The design was drawn for one small font. A view whose font is wider, or
// whose captions are in a language longer than the design's Portuguese,
// stretches the design's widths by one factor, so the arrangement stays as
// drawn and no caption is cut.
#pragma once

#include <functional>
#include <string_view>

#include "app/window_controls.h"

namespace perfil::app {

/// Pixels around a caption's text that a control of `kind` needs: a frame's
/// caption sits inside an indent on either side (20), a button's inside its
/// border (10), a label's needs one more pixel. Check boxes and radio items
/// are measured by each view with its toolkit's box.
int CaptionPadding(ControlKind kind);

/// Pixels a control needs to show `caption` whole, in the view's font and
/// with the control's own frame, box or margin.
using CaptionWidth = std::function<int(ControlId id, std::string_view caption)>;

/// The smallest factor (at least 1, rounded up to hundredths) by which the
/// design's widths must grow for every caption, in every language and both
/// layouts, to fit its control. One factor for all, so a change of language
/// never moves the controls.
double DesignWidthFactor(const CaptionWidth& needed);

/// A design x coordinate stretched by `factor` (edges are scaled, so
/// neighbours that touched in the design still touch).
int StretchedX(int designX, double factor);

}  // namespace perfil::app
