/*
 * Builds a Qt dialog that edits the three title-block texts held by an app::SheetForm. Each
 * keystroke goes straight into the form through form_.Edit. Sync then reads back every field's
 * ControlState to tint the invalid fields, set their tooltips, show the first fault under the
 * fields and enable OK only while the form is valid. DialogSheets runs the dialog modally over its
 * stored parent and reports whether it ended with OK.
 */
#include "ui/sheet_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace perfil::ui {
namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Indexed by each SheetField's integer value, so its order must follow the enum; these object
// names are how tests find the edits.
constexpr const char* kFieldNames[] = {"sheetTitle", "sheetAuthor", "sheetCompany"};

}  // namespace

SheetDialog::SheetDialog(app::SheetForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  setObjectName(QStringLiteral("SheetDialog"));
  setWindowTitle(Q(form.Caption()));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(Q(form.Prompt()), this);
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto* rows = new QFormLayout;
  for (const app::SheetField field : app::kSheetFields) {
    // The field's integer value indexes both fields_ (three slots) and kFieldNames.
    const auto i = static_cast<std::size_t>(field);
    auto* edit = new QLineEdit(Q(form.State(field).text), this);
    edit->setObjectName(QString::fromLatin1(kFieldNames[i]));
    rows->addRow(Q(form.Label(field)), edit);
    fields_[i] = edit;
    // Connected after the text is set: every change from here is the user's.
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
      form_.Edit(field, text.toStdString());
      Sync();
    });
  }
  layout->addLayout(rows);
  // Why a field cannot be kept, also where a tip is never seen.
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("sheetHint"));
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(Q(form.Ok()), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(Q(form.Cancel()), QDialogButtonBox::RejectRole);
  ok_->setObjectName(QStringLiteral("sheetOk"));
  cancel->setObjectName(QStringLiteral("sheetCancel"));
  ok_->setDefault(true);
  // Checked again here, so an accept while the form is invalid leaves the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (form_.Valid()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(420);
  // Run once so that faults in the initial texts and OK's state show before any edit.
  Sync();
}

void SheetDialog::Sync() {
  QString firstFault;
  for (const app::SheetField field : app::kSheetFields) {
    const app::ControlState& s = form_.State(field);
    QLineEdit* edit = fields_[static_cast<std::size_t>(field)];
    // Starting from the dialog's own palette on every pass gives a field that has become valid its
    // normal base colour again.
    QPalette palette = this->palette();
    if (s.invalid) palette.setColor(QPalette::Base, QColor(255, 214, 214));
    edit->setPalette(palette);
    edit->setToolTip(Q(s.hint));
    // Only the first invalid field in kSheetFields order gets its hint in the line below; every
    // field still carries its hint as a tooltip.
    if (s.invalid && firstFault.isEmpty()) firstFault = Q(s.hint);
  }
  hint_->setText(firstFault);
  hint_->setVisible(!firstFault.isEmpty());
  ok_->setEnabled(form_.Valid());
}

bool DialogSheets::EditSheet(app::SheetForm& form) {
  SheetDialog dialog(form, parent_);
  // True only when the dialog ends through OK; on Cancel the form still holds every edit typed,
  // because each change was written into it as it happened.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace perfil::ui
