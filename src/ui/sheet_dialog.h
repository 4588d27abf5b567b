// The dialog of "Folha…" on Qt: the prompt, a labelled field for each of the
// title block's own texts (marked while the form cannot keep its text, its
// tip saying why), OK (pressable only while every field can be kept) and
// Cancel. A view of app::SheetForm.
#pragma once

#include <QDialog>
#include <array>

#include "app/sheet_form.h"
#include "app/window_ports.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace perfil::ui {

class SheetDialog final : public QDialog {
  Q_OBJECT

 public:
  /// Object names for finding its parts: "SheetDialog", the fields
  /// "sheetTitle", "sheetAuthor", "sheetCompany", the line under them
  /// "sheetHint", the buttons "sheetOk" and "sheetCancel".
  explicit SheetDialog(app::SheetForm& form, QWidget* parent = nullptr);

 private:
  void Sync();

  app::SheetForm& form_;
  std::array<QLineEdit*, 3> fields_{};
  QLabel* hint_ = nullptr;
  QPushButton* ok_ = nullptr;
};

/// The port: a modal SheetDialog over `parent`.
class DialogSheets final : public app::SheetPort {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  bool EditSheet(app::SheetForm& form) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace perfil::ui
