/*
 * Holds the scale in pixels per drawing unit and the pixel of the box's upper left corner. Fit
 * sets both. SetBox, ZoomAt and Pan clear fitted_, so only a view still as Fit left it refits on
 * resize.
 */
#include "picture/picture_viewport.h"

#include <algorithm>
#include <cmath>

namespace perfil {

void PictureViewport::SetBox(const PictureBox& box) {
  box_ = box;
  fitted_ = false;
}

void PictureViewport::Fit(double width, double height) {
  const double w = std::max(width, 1.0), h = std::max(height, 1.0);
  scale_ = std::min(w / box_.Width(), h / box_.Height());
  offset_ = {(w - box_.Width() * scale_) / 2, (h - box_.Height() * scale_) / 2};
  fitted_ = true;
}

void PictureViewport::ZoomAt(ViewPoint pixel, double factor) {
  // Bounded: a picture zoomed to nothing, or to one digit's width, helps nobody.
  const double next = std::clamp(scale_ * factor, 1e-9, 1e9);
  // The drawing point under the pixel lies (pixel − offset) pixels from the corner; scaling that
  // distance by next/scale keeps that point under the pixel.
  offset_ = {pixel.x - (pixel.x - offset_.x) * (next / scale_),
             pixel.y - (pixel.y - offset_.y) * (next / scale_)};
  scale_ = next;
  fitted_ = false;
}

void PictureViewport::ZoomByWheel(ViewPoint pixel, double notches) {
  constexpr double kZoomPerNotch = 1.25;
  ZoomAt(pixel, std::pow(kZoomPerNotch, notches));
}

void PictureViewport::Pan(double dx, double dy) {
  offset_.x += dx;
  offset_.y += dy;
  fitted_ = false;
}

}  // namespace perfil
