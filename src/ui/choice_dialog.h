// The model's question "which of these?" as a Qt dialog: the prompt, a
// labelled drop-down list per list asked (a column of check boxes for a list
// of ticks), OK and Cancel.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "app/window_ports.h"

class QCheckBox;
class QComboBox;

namespace perfil::ui {

class ChoiceDialog final : public QDialog {
  Q_OBJECT

 public:
  /// Object names for finding its parts: "ChoiceDialog", the lists "choice0",
  /// "choice1"..., a list's check boxes "choice1_0", "choice1_1"..., the
  /// buttons "choiceOk" and "choiceCancel".
  explicit ChoiceDialog(const app::ChoiceQuestion& question, QWidget* parent = nullptr);

  /// The index shown in each list, in order (1 or 0 for each check box).
  std::vector<int> Answer() const;

 private:
  /// One per list: its drop-down, or its check boxes.
  struct Shown {
    QComboBox* combo = nullptr;
    std::vector<QCheckBox*> boxes;
  };
  std::vector<Shown> lists_;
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
