#include "ui/message_boxes.h"

#include <QMessageBox>

namespace perfil::ui {

void MessageBoxes::ShowError(const std::string& text) { ShowText(QString::fromStdString(text)); }

void DialogMessageBoxes::ShowText(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Perfil"), text, QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace perfil::ui
