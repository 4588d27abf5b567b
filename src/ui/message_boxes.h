// Modal error boxes, behind an interface so that tests can collect them
// instead of blocking on a dialog.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "app/window_ports.h"

class QWidget;

namespace perfil::ui {

class MessageBoxes : public app::MessagePort {
 public:
  /// A modal error box with a single OK button; returns when confirmed.
  virtual void ShowText(const QString& text) = 0;
  /// The same box with a warning's icon: nothing failed.
  virtual void ShowWarningText(const QString& text) { ShowText(text); }
  /// The model's texts are UTF-8.
  void ShowError(const std::string& text) override;
  void ShowWarning(const std::string& text) override;
};

/// The real boxes, centred on `parent` (or the screen when null).
class DialogMessageBoxes final : public MessageBoxes {
 public:
  explicit DialogMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowText(const QString& text) override;
  void ShowWarningText(const QString& text) override;

 private:
  void Show(QMessageBox::Icon icon, const QString& text);

  QWidget* parent_;
};

/// Keeps every text, shows nothing.
class CollectingMessageBoxes final : public MessageBoxes {
 public:
  void ShowText(const QString& text) override { texts.append(text); }
  QStringList texts;
};

}  // namespace perfil::ui
