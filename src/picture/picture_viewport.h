// Where a picture's drawing lands in a window: fitted to the view, zoomed
// about a point, panned. Both windows' picture views (Qt, Win32) use it.
// Pixels count from the view's upper left corner, y down; drawing units have
// y up.
#pragma once

#include "picture/picture.h"
#include "picture/picture_painter.h"

namespace perfil {

class PictureViewport {
 public:
  /// The drawing's extents (Picture::Extents); fitted at the next Fit.
  void SetBox(const PictureBox& box);
  /// The whole drawing, centred, as large as a view of width x height fits.
  void Fit(double width, double height);
  /// Zooms by `factor` keeping the drawing point under `pixel` in place.
  void ZoomAt(ViewPoint pixel, double factor);
  /// The mouse wheel's zoom: 1.25 times a notch (fractions from fine
  /// wheels), about the point under the pointer.
  void ZoomByWheel(ViewPoint pixel, double notches);
  void Pan(double dx, double dy);

  /// Where a drawing point appears. Counted from the box's corner, so that
  /// survey coordinates in the millions keep their precision.
  ViewPoint ToPixel(double x, double y) const { return Mapping().ToSurface(x, y); }
  /// Drawing units to the view's pixels, for a painter.
  PictureMapping Mapping() const { return {box_.minX, box_.maxY, scale_, offset_}; }
  /// Pixels per drawing unit.
  double Scale() const { return scale_; }
  /// Still as Fit left it (a resized view fits again).
  bool Fitted() const { return fitted_; }

 private:
  PictureBox box_;
  double scale_ = 1;
  ViewPoint offset_;  ///< pixel of the box's upper left corner
  bool fitted_ = false;
};

}  // namespace perfil
