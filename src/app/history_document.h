// The update-history document shown by the "Histórico" dialog: our releases
// as an HTML table (DATA, VERSÃO, ALTERAÇÕES), in each of the window's
// languages, carried inside the program.
#pragma once

#include <string>
#include <string_view>

#include "words/language.h"

namespace perfil::app {

/// The whole source (UTF-8): a section per language.
std::string_view HistoryDocumentHtml();

/// The history in `language`, as an HTML document (UTF-8).
std::string HistoryDocumentHtml(Language language);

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
