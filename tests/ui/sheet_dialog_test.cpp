// "Folha…" on Qt: the dialog of the title block's own texts, bound to the
// model's form; what it keeps reaches the window's settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/sheet_texts.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

using app::ControlId;
using testing::Find;
using testing::WindowFixture;

/// Runs `answer` on the sheet dialog once it is up (it is modal).
void WhenTheDialogShows(const std::function<void(SheetDialog&)>& answer) {
  QTimer::singleShot(0, [answer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<SheetDialog*>(w); dialog != nullptr && dialog->isVisible()) {
        answer(*dialog);
        return;
      }
    }
    ADD_FAILURE() << "no sheet dialog";
  });
}

TEST(SheetDialogTest, TypedTextsAreKeptAndSaved) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  auto* button = Find<QPushButton>(window, "Button5");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), QStringLiteral("Folha…"));
  WhenTheDialogShows([](SheetDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Carimbo das folhas"));
    auto* title = Find<QLineEdit>(dialog, "sheetTitle");
    auto* ok = Find<QPushButton>(dialog, "sheetOk");
    ASSERT_NE(title, nullptr);
    // A line the file cannot hold: marked, said under the fields, no OK.
    // As pasted (Qt's key simulation types ASCII letters only).
    title->insert(QStringLiteral("Obra "));
    title->insert(QString(QChar(0x4E2D)));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(title->toolTip().contains(QStringLiteral("Windows-1252")));
    EXPECT_TRUE(Find<QLabel>(dialog, "sheetHint")->text().contains(QStringLiteral("Windows-1252")));
    QTest::keyClick(title, Qt::Key_Backspace);
    EXPECT_TRUE(ok->isEnabled());
    title->insert(QStringLiteral("Ponte São João"));
    Find<QLineEdit>(dialog, "sheetAuthor")->insert(QStringLiteral("Ana Lima"));
    Find<QLineEdit>(dialog, "sheetCompany")->insert(QStringLiteral("Varelo & Cia"));
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
  });
  button->click();
  const app::SheetTexts want{"Obra Ponte São João", "Ana Lima", "Varelo & Cia"};
  EXPECT_EQ(window.Model().Sheets(), want);
  EXPECT_EQ(app::ReadSheetTexts(app::WindowSettingsFile(fixture.Exchange())), want);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());

  // Cancel keeps what was there.
  WhenTheDialogShows([](SheetDialog& dialog) {
    EXPECT_EQ(Find<QLineEdit>(dialog, "sheetAuthor")->text(), QStringLiteral("Ana Lima"));
    Find<QLineEdit>(dialog, "sheetAuthor")->clear();
    Find<QPushButton>(dialog, "sheetCancel")->click();
  });
  button->click();
  EXPECT_EQ(window.Model().Sheets(), want);
}

}  // namespace
}  // namespace perfil::ui
