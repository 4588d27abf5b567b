/*
 * Shows a local HTML page in a text browser at a topic's anchor, raised above other windows.
 */
#include "ui/manual_window.h"

#include <QUrl>

namespace perfil::ui {

ManualWindow::ManualWindow() {
  setObjectName(QStringLiteral("ManualWindow"));
  setOpenLinks(true);
  // Links inside the page are still followed here, but none is handed to the desktop to open.
  setOpenExternalLinks(false);
  resize(720, 560);
}

void ManualWindow::ShowPage(const QString& page, const QString& topic) {
  QUrl url = QUrl::fromLocalFile(page);
  url.setFragment(topic);
  setSource(url);
  // The title is read from the page just loaded, so setSource must come first.
  setWindowTitle(documentTitle());
  scrollToAnchor(topic);
  show();
  raise();
  activateWindow();
}

}  // namespace perfil::ui
