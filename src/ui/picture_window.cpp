#include "ui/picture_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/picture_view.h"

namespace perfil::ui {
namespace {

// A profile is long and low: a wide window shows most of it fitted.
constexpr int kStartWidth = 1000;
constexpr int kStartHeight = 560;

}  // namespace

PictureWindow::PictureWindow(QWidget* owner) : QWidget(owner, Qt::Window), view_(new PictureView(this)) {
  setObjectName(QStringLiteral("pictureWindow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  QSize size(kStartWidth, kStartHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    size = size.boundedTo(free.size() * 9 / 10);
    resize(size);
    move(free.center() - rect().center());
  } else {
    resize(size);
  }
}

void PictureWindow::Show(Picture picture, PictureStyle style, const QString& title) {
  setWindowTitle(title);
  // Laid out before the picture is fitted to the view's size.
  if (!isVisible()) show();
  view_->SetPicture(std::move(picture), std::move(style));
  showNormal();
  raise();
  activateWindow();
}

}  // namespace perfil::ui
