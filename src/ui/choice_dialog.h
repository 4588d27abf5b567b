// The model's question "which of these?" as a Qt dialog: the prompt, a
// labelled drop-down list per list asked, OK and Cancel.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "app/window_ports.h"

class QComboBox;

namespace perfil::ui {

class ChoiceDialog final : public QDialog {
  Q_OBJECT

 public:
  /// Object names for finding its parts: "ChoiceDialog", the lists "choice0",
  /// "choice1"..., the buttons "choiceOk" and "choiceCancel".
  explicit ChoiceDialog(const app::ChoiceQuestion& question, QWidget* parent = nullptr);

  /// The index shown in each list, in order.
  std::vector<int> Answer() const;

 private:
  std::vector<QComboBox*> lists_;
};

/// The port: a modal ChoiceDialog over `parent` (or alone on the screen).
class DialogChoices final : public app::ChoicePort {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::vector<int>> Choose(const app::ChoiceQuestion& question) override;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace perfil::ui
