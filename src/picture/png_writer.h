// The drawing as a PNG image, drawn with cairo from the same entities as the
// SVG: a file to paste into a report or send by mail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "picture/picture.h"

namespace perfil {

inline constexpr int kDefaultPngWidth = 2000;
/// Largest side an image may have (cairo's own limit is 32767).
inline constexpr int kMaxPngSide = 20000;

/// Pixel size of the image of `picture` at `width` pixels wide. Throws
/// PerfilError(Options) when either side would be outside 1..kMaxPngSide.
struct PngSize {
  int width = 0;
  int height = 0;
};
PngSize PngSizeFor(const Picture& picture, int width);

/// Whether this build can draw PNG images (the Windows build has no cairo).
bool PngAvailable();

/// The PNG file's bytes. Throws PerfilError(Options) where PNG is not available.
std::string PngImage(const Picture& picture, const PictureStyle& style, int width);

/// Writes PngImage to `path` through a temporary file renamed into place.
void WritePng(const Picture& picture, const PictureStyle& style, int width,
              const std::filesystem::path& path);

}  // namespace perfil
