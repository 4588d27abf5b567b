#include "ui/message_boxes.h"

#include <QMessageBox>

#include "ui/cp1252.h"

namespace perfil::ui {

void MessageBoxes::ShowError(const std::string& text) { ShowText(FromCp1252(text)); }

void DialogMessageBoxes::ShowText(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Perfil"), text, QMessageBox::Ok, parent_);
  box.exec();
}

}  // namespace perfil::ui
