// The update-history document shown by the "Histórico" dialog: our releases
// as an HTML table (DATA, VERSÃO, ALTERAÇÕES), carried inside the program.
#pragma once

#include <string_view>

namespace perfil::app {

/// The document's UTF-8 HTML.
std::string_view HistoryDocumentHtml();

/// A rectangle of the dialog, in pixels from its client area's top left.
struct DialogRect {
  int x, y, width, height;
};

/// The dialog's fixed size (its client area) and where its two controls sit:
/// the document fills it between a thin strip at the top and a strip at the
/// bottom that centres the "Fechar" button.
struct HistoryDialogLayout {
  int width, height;
  DialogRect view;
  DialogRect closeButton;
};

inline constexpr HistoryDialogLayout HistoryDialogGeometry() {
  constexpr int kWidth = 822, kHeight = 550, kTopStrip = 9, kBottomStrip = 41;
  constexpr int kButtonWidth = 161, kButtonHeight = 25;
  return {kWidth,
          kHeight,
          {0, kTopStrip, kWidth, kHeight - kTopStrip - kBottomStrip},
          {(kWidth - kButtonWidth) / 2, kHeight - kBottomStrip + (kBottomStrip - kButtonHeight) / 2,
           kButtonWidth, kButtonHeight}};
}

}  // namespace perfil::app
