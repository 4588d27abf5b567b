/*
 * Builds a modal dialog from an app::ChoiceQuestion: a wrapped prompt, one form row per list and
 * OK/Cancel buttons. A list of ticks becomes a column of check boxes; any other list becomes a
 * drop-down. The constructor records each row's widgets in lists_ in question order, and Answer
 * reads them back in that same order. DialogChoices::Choose runs the dialog modally and returns
 * Answer only when OK accepted it.
 */
#include "ui/choice_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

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
    // Each Shown gets check boxes in the ticks branch or a combo in the other branch, so Answer
    // can tell the two kinds apart by combo being null.
    Shown shown;
    if (list.ticks) {
      auto* column = new QWidget(this);
      column->setObjectName(QStringLiteral("choice%1").arg(i));
      auto* boxes = new QVBoxLayout(column);
      boxes->setContentsMargins(0, 0, 0, 0);
      for (std::size_t k = 0; k < list.items.size(); ++k) {
        auto* box = new QCheckBox(Q(list.items[k]), column);
        box->setObjectName(QStringLiteral("choice%1_%2").arg(i).arg(k));
        boxes->addWidget(box);
        shown.boxes.push_back(box);
      }
      form->addRow(Q(list.label), column);
    } else {
      shown.combo = new QComboBox(this);
      shown.combo->setObjectName(QStringLiteral("choice%1").arg(i));
      for (const std::string& item : list.items) shown.combo->addItem(Q(item));
      // The list's preselected entry is what the combo shows first; Answer reports whichever index
      // is current when OK is pressed.
      shown.combo->setCurrentIndex(list.preselected);
      form->addRow(Q(list.label), shown.combo);
    }
    // Pushed in question order, so lists_[i] always belongs to question.lists[i].
    lists_.push_back(std::move(shown));
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(Q(question.ok), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(Q(question.cancel), QDialogButtonBox::RejectRole);
  ok->setObjectName(QStringLiteral("choiceOk"));
  cancel->setObjectName(QStringLiteral("choiceCancel"));
  // Enter in the dialog presses OK.
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(360);
}

std::vector<int> ChoiceDialog::Answer() const {
  std::vector<int> answer;
  for (const Shown& list : lists_) {
    if (list.combo != nullptr) answer.push_back(list.combo->currentIndex());
    // Flattens the lists rather than giving one value per list: a combo at index 2 followed by
    // three ticks with the first and third checked gives {2, 1, 0, 1}.
    for (const QCheckBox* box : list.boxes) answer.push_back(box->isChecked() ? 1 : 0);
  }
  return answer;
}

std::optional<std::vector<int>> DialogChoices::Choose(const app::ChoiceQuestion& question) {
  // Before the main window shows, the dialog stands alone on the screen.
  ChoiceDialog dialog(question, parent_ != nullptr && parent_->isVisible() ? parent_ : nullptr);
  // Cancel, Esc and the close box all end the dialog through reject, so only OK yields an answer.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Answer();
}

}  // namespace perfil::ui
