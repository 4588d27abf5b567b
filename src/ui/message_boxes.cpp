/*
 * Converts the model's UTF-8 texts to QString and shows each in a modal box whose icon marks an
 * error or a warning.
 */
#include "ui/message_boxes.h"

namespace perfil::ui {

// Errors and, by default, warnings both end in ShowText, so collecting boxes keep both.
void MessageBoxes::ShowError(const std::string& text) { ShowText(QString::fromStdString(text)); }

void MessageBoxes::ShowWarning(const std::string& text) {
  ShowWarningText(QString::fromStdString(text));
}

void DialogMessageBoxes::ShowText(const QString& text) { Show(QMessageBox::Critical, text); }

void DialogMessageBoxes::ShowWarningText(const QString& text) { Show(QMessageBox::Warning, text); }

// The box lives on the stack and exec blocks until OK.
void DialogMessageBoxes::Show(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, QStringLiteral("Perfil"), text, QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace perfil::ui
