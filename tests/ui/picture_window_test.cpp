// "Visualizar" and "Tabela (CSV)" on the Qt window: the button opens the
// picture window with the run's drawing, the box reaches the run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "ui/picture_view.h"
#include "ui/picture_window.h"
#include "ui/wait_for_run.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

namespace fs = std::filesystem;
using app::ControlId;
using app::StartMode;
using perfil::testing::ReadBytes;
using perfil::testing::WriteBytes;
using testing::Find;
using testing::WindowFixture;

TEST(PictureWindowTest, VisualizarOpensThePictureBesideTheWindow) {
  // The same checks run in both modes; only the window title differs between them.
  for (StartMode mode : {StartMode::Normal, StartMode::Sections}) {
    WindowFixture fixture;
    // The terrain is written before Start, so start-up reads it.
    WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(2));
    MainWindow& window = fixture.Start(mode);
    // English is chosen so that the titles below can be compared with English strings.
    window.Model().SetLanguage(Language::English);
    // There is no picture window until the first preview asks for one.
    EXPECT_EQ(window.Pictures(), nullptr);
    // Button3 starts the preview run, and WaitForRun returns once that run has ended.
    QTest::mouseClick(Find<QPushButton>(window, "Button3"), Qt::LeftButton);
    WaitForRun(window);
    // Any message box here means the run failed; its texts are printed to show why.
    EXPECT_TRUE(fixture.boxes.texts.isEmpty())
        << fixture.boxes.texts.join(QLatin1Char('\n')).toStdString();
    PictureWindow* pictures = window.Pictures();
    ASSERT_NE(pictures, nullptr);
    EXPECT_TRUE(pictures->isVisible());
    EXPECT_TRUE(pictures->isWindow());
    EXPECT_EQ(pictures->windowTitle(), mode == StartMode::Sections ? QStringLiteral("Sections Preview")
                                                                   : QStringLiteral("Profile Preview"));
    EXPECT_FALSE(pictures->View().picture().empty());
    // The view fills the window's width and reaches its bottom edge, with the toolbar above it.
    EXPECT_EQ(pictures->View().width(), pictures->width()) << "the view fills its window across";
    EXPECT_EQ(pictures->View().geometry().bottom(), pictures->rect().bottom()) << "and below the toolbar";
    // Something is drawn on the white.
    const QImage image = pictures->View().grab().toImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(drawn, 500);
    // The main window stays open and unchanged; nothing is written.
    EXPECT_FALSE(window.IsClosed());
    EXPECT_TRUE(Find<QPushButton>(window, "Button1")->isVisible());
    // A preview writes nothing: none of the settings file, the profile drawing or the section
    // drawing exists afterwards.
    EXPECT_FALSE(fs::exists(fixture.Exchange().SettingsFile()));
    EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing()));
    EXPECT_FALSE(fs::exists(fixture.Exchange().SectionDrawing()));

    // A second preview reuses the window; closing the main window closes it.
    QTest::mouseClick(Find<QPushButton>(window, "Button3"), Qt::LeftButton);
    WaitForRun(window);
    // The same pointer comes back, so the second preview reuses the window instead of opening
    // another.
    EXPECT_EQ(window.Pictures(), pictures);
    window.close();
    // Closing the main window also hides the preview window.
    EXPECT_FALSE(pictures->isVisible());
    // The status stays "0" even though the preview drew on screen.
    EXPECT_EQ(fixture.Status(), "0");
  }
}

// A click on the box changes the model's state at once, before any run. The run started by Button1
// then writes a profile table with the header "rotulo;estaqueamento".
TEST(PictureWindowTest, TableBoxReachesTheRun) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  auto* box = Find<QCheckBox>(window, "cbcsv");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("Tabela (CSV)"));
  EXPECT_FALSE(box->isChecked());
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(window.Model().State(ControlId::cbcsv).checked);
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  // The successful run closes the window and leaves status "1".
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "1");
  EXPECT_NE(ReadBytes(fixture.Exchange().ProfileTable()).find("rotulo;estaqueamento"), std::string::npos);
}

}  // namespace
}  // namespace perfil::ui
