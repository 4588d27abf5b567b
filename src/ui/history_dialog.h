// The update-history dialog: our releases in an editable rich-text view.
#pragma once

#include <QDialog>
#include <QString>

#include "words/language.h"

class QTextEdit;
class QPushButton;

namespace perfil::ui {

/// Client area 822 x 550, fixed; a 9-pixel strip above the view and a
/// 41-pixel strip below it holding "Fechar" (161 x 25). Edits are not kept.
class HistoryDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit HistoryDialog(QWidget* parent = nullptr);

  QTextEdit* View() const { return view_; }
  /// The title and the button's caption in the window's language, and the
  /// history in that language.
  void SetTexts(const QString& title, const QString& closeButton,
                Language language = Language::Portuguese);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTextEdit* view_;
  QPushButton* close_;
  QString document_;
};

}  // namespace perfil::ui
