#include "ui/history_dialog.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "app/history_document.h"

namespace perfil::ui {
namespace {

constexpr int kWidth = 822;
constexpr int kHeight = 550;
constexpr int kTopStrip = 9;
constexpr int kBottomStrip = 41;
constexpr int kButtonWidth = 161;
constexpr int kButtonHeight = 25;

QString HistoryDocument() {
  const std::string_view html = app::HistoryDocumentHtml();
  return QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size()));
}

}  // namespace

HistoryDialog::HistoryDialog(QWidget* parent)
    : QDialog(parent), view_(new QTextEdit(this)), close_(new QPushButton(this)) {
  setObjectName(QStringLiteral("HistoryDialog"));
  setWindowTitle(QStringLiteral("Histórico de Atualizações"));
  setModal(true);
  setFixedSize(kWidth, kHeight);

  view_->setObjectName(QStringLiteral("HistoryView"));
  view_->setAcceptRichText(true);
  view_->setGeometry(0, kTopStrip, kWidth, kHeight - kTopStrip - kBottomStrip);

  close_->setObjectName(QStringLiteral("Fechar"));
  close_->setText(QStringLiteral("Fechar"));
  close_->setAutoDefault(false);
  close_->setGeometry((kWidth - kButtonWidth) / 2,
                      kHeight - kBottomStrip + (kBottomStrip - kButtonHeight) / 2, kButtonWidth,
                      kButtonHeight);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void HistoryDialog::SetTexts(const QString& title, const QString& closeButton) {
  setWindowTitle(title);
  close_->setText(closeButton);
}

void HistoryDialog::showEvent(QShowEvent* event) {
  // Each opening shows the document as carried in the program: edits made in
  // the view last only while it is open.
  view_->setHtml(HistoryDocument());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
}

}  // namespace perfil::ui
