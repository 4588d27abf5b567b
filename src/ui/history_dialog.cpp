/*
 * A fixed-size modal dialog with a rich-text view and a close button, both placed at geometry
 * taken from app::HistoryDialogGeometry. SetTexts stores the title, the button caption and the
 * history HTML for a language. Each showEvent loads the stored HTML into the view again and
 * centres the dialog on the primary screen.
 */
#include "ui/history_dialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "app/history_document.h"

namespace perfil::ui {

HistoryDialog::HistoryDialog(QWidget* parent)
    : QDialog(parent), view_(new QTextEdit(this)), close_(new QPushButton(this)) {
  setObjectName(QStringLiteral("HistoryDialog"));
  setWindowTitle(QStringLiteral("Histórico de Atualizações"));
  setModal(true);
  constexpr app::HistoryDialogLayout kLayout = app::HistoryDialogGeometry();
  setFixedSize(kLayout.width, kLayout.height);

  view_->setObjectName(QStringLiteral("HistoryView"));
  view_->setAcceptRichText(true);
  view_->setGeometry(kLayout.view.x, kLayout.view.y, kLayout.view.width, kLayout.view.height);

  close_->setObjectName(QStringLiteral("Fechar"));
  close_->setText(QStringLiteral("Fechar"));
  // Focusing the button does not make it the default button, so Enter is not routed to Fechar.
  close_->setAutoDefault(false);
  close_->setGeometry(kLayout.closeButton.x, kLayout.closeButton.y, kLayout.closeButton.width,
                      kLayout.closeButton.height);
  // Fechar ends the dialog with accept, which returns control to the caller's exec.
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void HistoryDialog::SetTexts(const QString& title, const QString& closeButton,
                             Language language) {
  setWindowTitle(title);
  close_->setText(closeButton);
  const std::string html = app::HistoryDocumentHtml(language);
  document_ = QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size()));
}

void HistoryDialog::showEvent(QShowEvent* event) {
  // Each opening shows the document as carried in the program: edits made in
  // the view last only while it is open.
  if (document_.isEmpty()) SetTexts(windowTitle(), close_->text(), Language::Portuguese);
  view_->setHtml(document_);
  // With no primary screen, the dialog keeps the position the window system gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

}  // namespace perfil::ui
