// The drawing as SVG: one group per layer, a white background, the view box
// fitted to the drawing. SVG's y grows downwards and viewers draw in single
// precision: points are written from the picture's upper left corner
// (x - left, top - y), and the <desc> element gives that corner.
#pragma once

#include <filesystem>
#include <string>

#include "picture/picture.h"

namespace perfil {

/// Width in pixels the SVG asks for; the height follows the drawing.
inline constexpr int kSvgWidthPixels = 1600;

/// The SVG document (UTF-8, LF line ends).
std::string SvgDocument(const Picture& picture, const PictureStyle& style);

/// Writes SvgDocument to `path` through a temporary file renamed into place.
void WriteSvg(const Picture& picture, const PictureStyle& style,
              const std::filesystem::path& path);

}  // namespace perfil
