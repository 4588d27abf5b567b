// Our own manual in a window of its own: the page of the window's language,
// scrolled to the topic asked for. Links inside the page work; nothing is
// fetched from outside.
#pragma once

#include <QTextBrowser>

namespace perfil::ui {

class ManualWindow final : public QTextBrowser {
  Q_OBJECT

 public:
  ManualWindow();
  /// Shows `page` (an HTML file) at the anchor `topic`, raised.
  void ShowPage(const QString& page, const QString& topic);
};

}  // namespace perfil::ui
