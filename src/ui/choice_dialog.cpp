#include "ui/choice_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace perfil::ui {
namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

ChoiceDialog::ChoiceDialog(const app::ChoiceQuestion& question, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ChoiceDialog"));
  setWindowTitle(Q(question.title));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(Q(question.prompt), this);
  prompt->setWordWrap(true);
  layout->addWidget(prompt);
  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < question.lists.size(); ++i) {
    const app::ChoiceList& list = question.lists[i];
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("choice%1").arg(i));
    for (const std::string& item : list.items) combo->addItem(Q(item));
    combo->setCurrentIndex(list.preselected);
    form->addRow(Q(list.label), combo);
    lists_.push_back(combo);
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(Q(question.ok), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(Q(question.cancel), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("choiceOk"));
  cancel->setObjectName(QStringLiteral("choiceCancel"));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(360);
}

std::vector<int> ChoiceDialog::Answer() const {
  std::vector<int> answer;
  for (const QComboBox* list : lists_) answer.push_back(list->currentIndex());
  return answer;
}

std::optional<std::vector<int>> DialogChoices::Choose(const app::ChoiceQuestion& question) {
  // Before the main window shows, the dialog stands alone on the screen.
  ChoiceDialog dialog(question, parent_ != nullptr && parent_->isVisible() ? parent_ : nullptr);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Answer();
}

}  // namespace perfil::ui
