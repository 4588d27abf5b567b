// The grade line in the Qt window: the "..." button opens the system's file
// dialog and its pick fills the table's field, "Calcular" draws it; the
// LandXML question preselects the item the model offers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "support/exchange_files.h"
#include "ui/choice_dialog.h"
#include "ui/wait_for_run.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

namespace fs = std::filesystem;
using perfil::testing::ReadBytes;
using perfil::testing::WriteBytes;
using testing::Find;
using testing::WindowFixture;

TEST(DesignWindowTest, TheButtonsDialogFillsTheFieldAndCalcularDrawsIt) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), perfil::testing::TerrainFile(2));
  const fs::path table = fixture.dir.path() / "greide.csv";
  // A two-row grade table, semicolon-separated with decimal commas.
  WriteBytes(table, "0;100,5\r\n20;101,5\r\n");
  MainWindow& window = fixture.Start();
  auto* field = Find<QLineEdit>(window, "Edit23");
  EXPECT_TRUE(field->isVisible());
  EXPECT_TRUE(Find<QPushButton>(window, "Button4")->isVisible());
  QString title;
  // The click below opens a modal dialog whose event loop blocks mouseClick, so the answer is
  // queued first and runs once that loop starts. It records the title and accepts the chosen
  // table.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    title = dialog->windowTitle();
    dialog->selectFile(QString::fromStdString(table.string()));
    static_cast<QDialog*>(dialog)->accept();  // the dialog's own Open
  });
  QTest::mouseClick(Find<QPushButton>(window, "Button4"), Qt::LeftButton);
  EXPECT_EQ(title, QStringLiteral("Tabela de PIVs do greide"));
  // The pick reaches both the visible field and the model's value for Edit23.
  EXPECT_EQ(field->text(), QString::fromStdString(table.string()));
  EXPECT_EQ(window.Model().Text(app::ControlId::Edit23), table.string());

  // Button1 starts the run; with no message boxes, the window closes and the profile drawing
  // contains Greide_perfil.
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty()) << fixture.boxes.texts.join('\n').toStdString();
  EXPECT_TRUE(window.IsClosed());
  EXPECT_NE(ReadBytes(fixture.Exchange().ProfileDrawing()).find("Greide_perfil"), std::string::npos);
  // The chosen table is also written to the window's extras file as one designPvi line ending in
  // CR LF.
  EXPECT_EQ(ReadBytes(fixture.Exchange().WindowExtrasFile()), "designPvi=" + table.string() + "\r\n");
}

TEST(DesignWindowTest, TheQuestionShowsThePreselectedItem) {
  app::ChoiceQuestion question;
  // The third member preselects index 2. The second list gives none and starts at its first item,
  // so Answer reports {2, 0}.
  question.lists.push_back({"Greide", {"G", "H", "(nenhum)"}, 2});
  question.lists.push_back({"Superfície", {"S", "T"}});
  ChoiceDialog dialog(question);
  EXPECT_EQ(Find<QComboBox>(dialog, "choice0")->currentIndex(), 2);
  EXPECT_EQ(Find<QComboBox>(dialog, "choice1")->currentIndex(), 0);
  EXPECT_EQ(dialog.Answer(), (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace perfil::ui
