// The page view of the picture window, whichever toolkit paints it: on or
// off, the paper and the fit chosen, the sheets laid out for them (those the
// PDF and the print get), the sheet shown and where it stands in the view.
// The windows only bind its controls and paint what it says.
#pragma once

#include <string>

#include "app/picture_actions.h"
#include "picture/page_layout.h"
#include "picture/picture.h"

namespace perfil::app {

/// The paper list's entries, in kPagePapers' order: "A4" .. "A0".
std::string PaperName(Paper paper);
/// The paper at `index` of the list; the nearest end where out of range.
Paper PaperAt(int index);
/// Where `paper` stands in the list.
int IndexOfPaper(Paper paper);

/// Where a sheet stands in a view: whole, centred, grey around it.
struct SheetPlace {
  double pixelsPerMm = 0;  ///< 0 where the view is too small for any
  double left = 0;         ///< the sheet's corner, pixels
  double top = 0;
};
/// The sheet of `sheet` millimetres in a view of `width` by `height` pixels.
SheetPlace PlaceSheet(SheetSize sheet, double width, double height);

class PageView {
 public:
  bool Shown() const { return shown_; }
  /// On or off; the sheets are laid out when shown after any change.
  void Show(bool on, const Picture& picture, const PictureStyle& style);
  /// Another paper or fit: laid out at once where shown, else when shown.
  void Choose(Paper paper, bool fit, const Picture& picture, const PictureStyle& style);
  /// A new picture (or style): laid out again where shown, else when shown.
  void Replace(const Picture& picture, const PictureStyle& style);
  /// The next or the previous sheet; false where none is left that way.
  bool Turn(bool forward);

  Paper ChosenPaper() const { return paper_; }
  bool Fitted() const { return fit_; }
  const SheetPages& Pages() const { return pages_; }
  /// Why there are no sheets (the layout refused, say too many), UTF-8;
  /// empty where there are.
  const std::string& Refusal() const { return refusal_; }
  /// "Folha 2/5"; empty without sheets.
  std::string Label() const { return pages_.CurrentLabel(); }
  bool CanGoBack() const { return pages_.Current() > 0; }
  bool CanGoForward() const { return pages_.Current() + 1 < pages_.Count(); }

 private:
  void Plan(const Picture& picture, const PictureStyle& style);

  SheetPages pages_;
  Paper paper_ = Paper::A4;
  bool fit_ = false;
  bool shown_ = false;
  bool planned_ = false;  ///< pages_ holds the layout of the picture, paper and fit
  std::string refusal_;
};

}  // namespace perfil::app
