// The real message boxes: an error shows the error's icon, a warning (nothing
// failed, something was left out) the warning's.
#include "ui/message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace perfil::ui {
namespace {

struct Shown {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
};

// Shows one box through `show` and reads it back from inside its own loop.
template <typename ShowFn>
Shown ShowAndRead(ShowFn show) {
  Shown shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown.icon = box->icon();
    shown.text = box->text();
    box->accept();
  });
  show();
  return shown;
}

TEST(DialogMessageBoxesTest, ErrorsAndWarningsHaveTheirOwnIcons) {
  DialogMessageBoxes boxes;
  const Shown error = ShowAndRead([&] { boxes.ShowError("N\xC3\xA3o foi poss\xC3\xADvel"); });
  EXPECT_EQ(error.icon, QMessageBox::Critical);
  EXPECT_EQ(error.text, QString::fromUtf8("N\xC3\xA3o foi poss\xC3\xADvel"));

  const Shown warning = ShowAndRead([&] { boxes.ShowWarning("3 estacas sem cota"); });
  EXPECT_EQ(warning.icon, QMessageBox::Warning);
  EXPECT_EQ(warning.text, QStringLiteral("3 estacas sem cota"));
}

TEST(DialogMessageBoxesTest, CollectedWarningsJoinTheErrors) {
  CollectingMessageBoxes boxes;
  boxes.ShowError("a");
  boxes.ShowWarning("b");
  EXPECT_EQ(boxes.texts, (QStringList{"a", "b"}));
}

}  // namespace
}  // namespace perfil::ui
