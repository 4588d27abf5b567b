// The Qt window on a LandXML file: the program started on the bundled
// example, the question of a file with two surfaces and two alignments
// answered (and cancelled) in its dialog, and the drawing beside the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "support/landxml_text.h"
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

/// The bundled example as LandXML.
fs::path Example() { return PERFIL_EXAMPLE_LANDXML; }

/// perfil-batch's drawing of the same file, with `extra` arguments.
std::string BatchDrawing(const WindowFixture& fixture, const fs::path& xml, const std::string& extra) {
  const fs::path out = fixture.dir.path() / "batch.dxf";
  const std::string command = std::string(PERFIL_BATCH_PROGRAM) + " --dir '" +
                              fixture.Exchange().dir.string() + "' --landxml '" + xml.string() +
                              "' --out '" + out.string() + "' " + extra + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadBytes(out);
}

/// Runs `answer` on the choice dialog once it is up (it is modal).
void WhenTheDialogShows(const std::function<void(ChoiceDialog&)>& answer) {
  QTimer::singleShot(0, [answer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<ChoiceDialog*>(w); dialog != nullptr && dialog->isVisible()) {
        answer(*dialog);
        return;
      }
    }
    ADD_FAILURE() << "no choice dialog";
  });
}

MainWindow& StartOn(WindowFixture& fixture, const fs::path& xml, app::StartMode mode) {
  fixture.window = std::make_unique<MainWindow>(fixture.Exchange(), fixture.boxes,
                                                fixture.viewer, &fixture.sleeper, fixture.capacities);
  StartProgram(*fixture.window, app::StartArguments{mode, xml});
  return *fixture.window;
}

// Two surfaces and two alignments, the second of each along another line.
std::string TwoOfEach() {
  return perfil::testing::LandXmlText(perfil::testing::RisingSquares(2, 2));
}

TEST(LandXmlWindowTest, ExampleOpensShowsItsFieldsAndDrawsBesideIt) {
  for (const app::StartMode mode : {app::StartMode::Normal, app::StartMode::Sections}) {
    WindowFixture fixture;
    fixture.capacities = Capacities{};  // room for the example's triangles
    const fs::path xml = fixture.dir.path() / "obra" / "perfil.xml";
    fs::create_directories(xml.parent_path());
    fs::copy_file(Example(), xml);
    // The example's alignment has one grade line: the question offers it.
    QString offered;
    WhenTheDialogShows([&offered](ChoiceDialog& dialog) {
      offered = Find<QComboBox>(dialog, "choice0")->currentText();
      QTest::mouseClick(Find<QPushButton>(dialog, "choiceOk"), Qt::LeftButton);
    });
    MainWindow& window = StartOn(fixture, xml, mode);
    EXPECT_EQ(offered, QStringLiteral("Greide"));
    EXPECT_TRUE(fixture.boxes.texts.isEmpty()) << fixture.boxes.texts.join('\n').toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("perfil.xml ("))) << window.windowTitle().toStdString();
    EXPECT_TRUE(Find<QLineEdit>(window, "Edit21")->isVisible());
    EXPECT_FALSE(Find<QLineEdit>(window, "Edit23")->isVisible()) << "the file's own grade line counts";
    EXPECT_EQ(Find<QLineEdit>(window, "Edit21")->text(), QStringLiteral("20"));
    EXPECT_TRUE(Find<QLabel>(window, "Label5")->isVisible());
    QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
    WaitForRun(window);
    // The example's line leaves the terrain for a while: said, and drawn.
    for (const QString& text : fixture.boxes.texts) {
      EXPECT_TRUE(text.startsWith(QStringLiteral("Estacas sem cota"))) << text.toStdString();
    }
    EXPECT_TRUE(window.IsClosed());
    const bool sections = mode == app::StartMode::Sections;
    const fs::path drawing = xml.parent_path() / (sections ? "perfil-secoes.dxf" : "perfil-perfil.dxf");
    ASSERT_TRUE(fs::exists(drawing));
    EXPECT_EQ(ReadBytes(drawing),
              BatchDrawing(fixture, xml, sections ? "--design --sections" : "--design"));
    EXPECT_EQ(fixture.Status(), "<none>");
  }
}

TEST(LandXmlWindowTest, TheDialogAsksOnceAndItsAnswerIsDrawn) {
  WindowFixture fixture;
  const fs::path xml = fixture.dir.path() / "duas.xml";
  WriteBytes(xml, TwoOfEach());
  int asked = 0;
  WhenTheDialogShows([&asked](ChoiceDialog& dialog) {
    ++asked;
    Find<QComboBox>(dialog, "choice0")->setCurrentIndex(1);
    Find<QComboBox>(dialog, "choice2")->setCurrentIndex(0);
    QTest::mouseClick(Find<QPushButton>(dialog, "choiceOk"), Qt::LeftButton);
  });
  MainWindow& window = StartOn(fixture, xml, app::StartMode::Normal);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("duas.xml (Terreno 2, Eixo 1) - ")))
      << window.windowTitle().toStdString();
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(ReadBytes(fixture.dir.path() / "duas-Terreno 2-Eixo 1-perfil.dxf"),
            BatchDrawing(fixture, xml, "--surface 'Terreno 2' --alignment 'Eixo 1'"));
}

// The surfaces ticked are drawn with the ground, as perfil-batch's
// --surface draws them; the title names them.
TEST(LandXmlWindowTest, TheTickedSurfaceIsDrawnWithTheGround) {
  WindowFixture fixture;
  const fs::path xml = fixture.dir.path() / "duas.xml";
  WriteBytes(xml, TwoOfEach());
  QString label;
  WhenTheDialogShows([&label](ChoiceDialog& dialog) {
    auto* form = dialog.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    if (auto* shown = qobject_cast<QLabel*>(form->labelForField(Find<QWidget>(dialog, "choice1")))) {
      label = shown->text();
    }
    // Ground "Terreno 1"; "Terreno 1" ticked too (already the ground) and "Terreno 2".
    Find<QCheckBox>(dialog, "choice1_0")->click();
    Find<QCheckBox>(dialog, "choice1_1")->click();
    EXPECT_TRUE(Find<QCheckBox>(dialog, "choice1_1")->isChecked());
    QTest::mouseClick(Find<QPushButton>(dialog, "choiceOk"), Qt::LeftButton);
  });
  MainWindow& window = StartOn(fixture, xml, app::StartMode::Normal);
  EXPECT_EQ(label, QStringLiteral("Desenhar também"));
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("duas.xml (Terreno 1 + Terreno 2, Eixo 1) - ")))
      << window.windowTitle().toStdString();
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_TRUE(window.IsClosed());
  const std::string drawn = ReadBytes(fixture.dir.path() / "duas-Terreno 1-Eixo 1-perfil.dxf");
  EXPECT_TRUE(drawn == BatchDrawing(fixture, xml,
                                    "--surface 'Terreno 1' --surface 'Terreno 2' --alignment 'Eixo 1'"));
  EXPECT_NE(drawn.find("Terreno 2"), std::string::npos);
}

TEST(LandXmlWindowTest, CancelLeavesWithoutShowingTheWindow) {
  WindowFixture fixture;
  const fs::path xml = fixture.dir.path() / "duas.xml";
  WriteBytes(xml, TwoOfEach());
  WhenTheDialogShows([](ChoiceDialog& dialog) {
    QTest::mouseClick(Find<QPushButton>(dialog, "choiceCancel"), Qt::LeftButton);
  });
  MainWindow& window = StartOn(fixture, xml, app::StartMode::Normal);
  EXPECT_TRUE(window.IsClosed());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
  EXPECT_EQ(fixture.Status(), "<none>");
}

// The program itself: "perfil --dir D obra.xml Rapido" runs the quick mode on
// the file, writes beside it and ends; dtm.esp is not its to write.
TEST(LandXmlWindowTest, ProgramStartedOnTheExampleInTheQuickMode) {
  WindowFixture fixture;
  const fs::path xml = fixture.dir.path() / "obra.xml";
  fs::copy_file(Example(), xml);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(PERFIL_UI_PROGRAM),
                {QStringLiteral("--dir"), QString::fromStdString(fixture.dir.path().string()),
                 QString::fromStdString(xml.string()), QStringLiteral("Rapido")});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(fixture.Status(), "<none>");
  ASSERT_TRUE(fs::exists(fixture.dir.path() / "obra-perfil.dxf"));
  EXPECT_EQ(ReadBytes(fixture.dir.path() / "obra-perfil.dxf"),
            BatchDrawing(fixture, xml, "--set interpMode=1 --design"));
}

}  // namespace
}  // namespace perfil::ui
