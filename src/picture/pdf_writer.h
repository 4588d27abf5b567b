// The drawing as a PDF on sheets of paper, at its own scale or fitted to one
// sheet: cairo's PDF surface, so only where cairo is (not the Windows build).
#pragma once

#include <filesystem>
#include <string>

#include "picture/page_layout.h"
#include "picture/sheet_words.h"
#include "picture/picture.h"

namespace perfil {

/// Whether this build has the PDF writer at all (the Windows build has no
/// cairo), and whether it can write one here (cairo installed).
bool PdfBuilt();
bool PdfAvailable();

/// The PDF file's bytes, one page per sheet of `layout`. Throws
/// PerfilError(Options) where PDF is not available.
std::string PdfDocument(const Picture& picture, const PictureStyle& style,
                        const SheetLayout& layout);

/// Writes PdfDocument to `path` through a temporary file renamed into place.
void WritePdf(const Picture& picture, const PictureStyle& style, const SheetLayout& layout,
              const std::filesystem::path& path);

/// The layout a PDF or a print of the drawing gets: at `style.hScale` on
/// landscape `paper`, or fitted to one sheet; the footer from `style`, the
/// date and this program's version; the sheets labelled in `words`.
SheetLayout PrintLayout(const Picture& picture, const PictureStyle& style, SheetSize sheet,
                        bool fit, const std::string& date, const SheetWords& words = {});

}  // namespace perfil
