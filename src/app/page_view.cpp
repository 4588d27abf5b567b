/*
 * Keeps the page view's state and lays out its sheets lazily. Show, Choose and Replace record what
 * changed, and Plan runs only while the view is shown. A refused layout is kept as a UTF-8 message
 * rather than passed on as an exception. Free helpers map papers to list entries and centre a
 * sheet in the view.
 */
#include "app/page_view.h"

#include <algorithm>
#include <iterator>

#include "base/cp1252.h"
#include "base/error.h"

namespace perfil::app {
namespace {

// Grey around the sheet, pixels.
constexpr double kBorderPixels = 12;

}  // namespace

std::string PaperName(Paper paper) {
  return "A" + std::to_string(4 - static_cast<int>(paper));
}

Paper PaperAt(int index) {
  const int last = static_cast<int>(std::size(kPagePapers)) - 1;
  return kPagePapers[std::clamp(index, 0, last)];
}

int IndexOfPaper(Paper paper) {
  // For a paper not in kPagePapers this returns the list's size, one past the last index.
  return static_cast<int>(std::find(std::begin(kPagePapers), std::end(kPagePapers), paper) -
                          std::begin(kPagePapers));
}

SheetPlace PlaceSheet(SheetSize sheet, double width, double height) {
  if (sheet.width <= 0 || sheet.height <= 0) return {};
  // E.g. a 297 by 210 mm sheet in a 600 by 400 view: min(576/297, 376/210) = min(1.94, 1.79) =
  // 1.79 pixels per mm; a view smaller than the border clamps to 0.
  const double scale = std::max(0.0, std::min((width - 2 * kBorderPixels) / sheet.width,
                                              (height - 2 * kBorderPixels) / sheet.height));
  return {scale, (width - sheet.width * scale) / 2, (height - sheet.height * scale) / 2};
}

void PageView::Show(bool on, const Picture& picture, const PictureStyle& style) {
  shown_ = on;
  if (shown_ && !planned_) Plan(picture, style);
}

void PageView::Choose(Paper paper, bool fit, const Picture& picture, const PictureStyle& style) {
  paper_ = paper;
  fit_ = fit;
  Replace(picture, style);
}

void PageView::Replace(const Picture& picture, const PictureStyle& style) {
  planned_ = false;
  if (shown_) Plan(picture, style);
}

bool PageView::Turn(bool forward) { return forward ? pages_.Next() : pages_.Previous(); }

void PageView::Plan(const Picture& picture, const PictureStyle& style) {
  refusal_.clear();
  try {
    pages_.Plan(picture, style, paper_, fit_);
  } catch (const PerfilError& e) {
    // Too many sheets at this scale on this paper: the view says so.
    refusal_ = Utf8FromCp1252(e.reason());
  }
  // Set even after a refusal, so showing the view again does not retry until Choose or Replace
  // clears it.
  planned_ = true;
}

}  // namespace perfil::app
