// The program on the Qt window: start-up, the run from the real buttons and
// how the window closes. The rules themselves are the model's (tests/app).
#include "ui/startup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "ui/wait_for_run.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

namespace fs = std::filesystem;
using app::StartMode;
using perfil::testing::CrLf;
using perfil::testing::ReadBytes;
using perfil::testing::WriteBytes;
using testing::Find;
using testing::WindowFixture;

std::string TolbecWithLine17(const std::string& line17, int lines = 20) {
  std::vector<std::string> all;
  for (int i = 1; i <= lines; ++i) all.push_back(i == 17 ? line17 : "x");
  return CrLf(all);
}

// The close box leaves "0": no drawing was made in this process.
TEST(StartUpTest, HowTheWindowClosesDecidesTheStatus) {
  {
    // Each block has its own fixture, so each close writes the status into a fresh exchange
    // directory.
    WindowFixture fixture;
    fixture.Start().close();
    EXPECT_TRUE(fixture.window->IsClosed());
    EXPECT_FALSE(fixture.window->isVisible());
    EXPECT_EQ(fixture.Status(), "0") << "close box";
  }
  {
    WindowFixture fixture;
    // The "Sair" button ends the window the same way as the close box.
    QTest::mouseClick(Find<QPushButton>(fixture.Start(), "Button2"), Qt::LeftButton);
    EXPECT_TRUE(fixture.window->IsClosed());
    EXPECT_FALSE(fixture.window->isVisible());
    EXPECT_EQ(fixture.Status(), "0") << "Sair";
  }
}

TEST(StartUpTest, StatusFileThatCannotBeWrittenKeepsTheWindowOpen) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  // A directory where the status file goes makes writing it fail. The close is then refused with
  // one message naming dtm.esp. Once the directory is removed, the next close succeeds and writes
  // "0".
  fs::create_directory(fixture.Exchange().StatusFile());  // nothing can replace it
  window.close();
  EXPECT_FALSE(window.IsClosed());
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(fixture.boxes.texts.size(), 1);
  EXPECT_TRUE(fixture.boxes.texts[0].contains(QStringLiteral("dtm.esp")));
  fs::remove(fixture.Exchange().StatusFile());
  window.close();
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "0");
}

TEST(StartUpTest, CalcularDrawsSavesAndCloses) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty())
      << fixture.boxes.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(window.IsClosed());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(fixture.Status(), "1");
  const std::string drawing = ReadBytes(fixture.Exchange().ProfileDrawing());
  // The first 14 bytes are "  0", CRLF, "SECTION", CRLF: 3 + 2 + 7 + 2.
  EXPECT_EQ(drawing.substr(0, 14), "  0\r\nSECTION\r\n");
  EXPECT_TRUE(drawing.ends_with("  0\r\nEOF\r\n"));
  EXPECT_NE(drawing.find("\r\nPERF\r\n"), std::string::npos) << "the profile's application tag";
  // Nothing was changed in the window, so the saved settings equal the default lines with CRLF
  // endings.
  EXPECT_EQ(ReadBytes(fixture.Exchange().SettingsFile()), CrLf(testing::DefaultSettingsLines()));
}

TEST(StartUpTest, SectionModeDrawsSections) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start(StartMode::Sections);
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "1");
  // The sections mode writes only the section drawing, tagged SECAO; no profile drawing is made.
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing()));
  const std::string drawing = ReadBytes(fixture.Exchange().SectionDrawing());
  EXPECT_TRUE(drawing.ends_with("  0\r\nEOF\r\n"));
  EXPECT_NE(drawing.find("\r\nSECAO\r\n"), std::string::npos) << "the sections' application tag";
}

// Any failed run gives the window back as it was: "Calcular" in place of the
// bar, ready for another attempt; closing then leaves "0".
TEST(StartUpTest, FailedRunsGiveTheWindowBack) {
  // Each row is one cause of failure. A refused scale stops the run before perfil.cfg is written.
  // The missing terrain and the blocked drawing fail after the settings were saved.
  const struct {
    const char* name;
    bool terrain;
    bool drawingBlocked;
    const char* vScale;
    bool saved;  // a refused value never reaches perfil.cfg
  } rows[] = {{"bad scale", true, false, "abc", false},
              {"no terrain file", false, false, "50", true},
              {"drawing cannot be written", true, true, "50", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WindowFixture fixture;
    if (row.terrain) WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
    // A directory where the profile drawing goes makes writing the drawing fail.
    if (row.drawingBlocked) fs::create_directory(fixture.Exchange().ProfileDrawing());
    MainWindow& window = fixture.Start();
    Find<QComboBox>(window, "ev")->setEditText(QString::fromLatin1(row.vScale));
    QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
    WaitForRun(window);
    // Each failed run shows exactly one message.
    ASSERT_EQ(fixture.boxes.texts.size(), 1);
    EXPECT_FALSE(window.IsClosed());
    EXPECT_TRUE(Find<QPushButton>(window, "Button1")->isVisible());
    EXPECT_FALSE(Find<QProgressBar>(window, "pb1")->isVisible());
    // The bar is hidden and reset to 0, so a new attempt starts from an empty bar.
    EXPECT_EQ(Find<QProgressBar>(window, "pb1")->value(), 0);
    EXPECT_EQ(fs::exists(fixture.Exchange().SettingsFile()), row.saved);
    window.close();
    EXPECT_EQ(fixture.Status(), "0");
  }
}

TEST(StartUpTest, BadNumberNamedByItsCaptionInTheWindowsLanguage) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  WriteBytes(fixture.Exchange().FamilySettings(), TolbecWithLine17("1"));
  MainWindow& window = fixture.Start();
  Find<QLineEdit>(window, "Edit7")->setText(QStringLiteral("abc"));
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_EQ(fixture.boxes.texts,
            QStringList{QStringLiteral(
                "Cotas (Distancias de la Malla en el Perfil): \"abc\" no es un número válido. "
                "Escriba un número, por ejemplo 2,5 (el punto también sirve).")});
}

// With the terrain from TerrainFile(0, 0) there is nothing to interpolate. Unlike the failures
// above, the window closes after the message with status "0" and writes no drawing.
TEST(StartUpTest, NoElevationAbortsWithStatusZero) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(0, 0));
  WriteBytes(fixture.Exchange().FamilySettings(), TolbecWithLine17("1"));
  MainWindow& window = fixture.Start();
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  WaitForRun(window);
  EXPECT_EQ(fixture.boxes.texts,
            QStringList{QStringLiteral(
                "Los Puntos seleccionados no tienen cota; o todos los puntos tienen la misma "
                "cota. No existe la triangulación para interpolar. Cálculo abortado.")});
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "0");
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing()));
}

// The quick mode runs inside Start, never shows the window, and uses interpolation mode 1.
TEST(StartUpTest, QuickModeRunsAtOnceWithoutShowingTheWindow) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  fixture.Start(StartMode::Quick);
  EXPECT_TRUE(fixture.window->IsClosed());
  EXPECT_FALSE(fixture.window->isVisible());
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
  ASSERT_TRUE(fixture.window->Model().LastRunOptions());
  EXPECT_EQ(fixture.window->Model().LastRunOptions()->interpMode, 1);
  EXPECT_EQ(fixture.Status(), "1");
  EXPECT_TRUE(fs::exists(fixture.Exchange().ProfileDrawing()));
  EXPECT_FALSE(fs::exists(fixture.Exchange().SettingsFile())) << "the quick run saves nothing";
}

// The calling program waits for the quick run: after the message it must end.
TEST(StartUpTest, QuickModeEndsAfterAFailure) {
  // The quick mode shows its one message and still closes with "0", so the waiting caller is not
  // left hanging.
  WindowFixture fixture;
  fixture.Start(StartMode::Quick);  // no dtm.tri
  EXPECT_EQ(fixture.boxes.texts.size(), 1);
  EXPECT_TRUE(fixture.window->IsClosed());
  EXPECT_FALSE(fixture.window->isVisible());
  EXPECT_EQ(fixture.Status(), "0");
}

// Only the first argument decides the mode, and it must match exactly: case, a trailing space or
// accents all give Normal. That is why ("x", "Rapido") stays Normal while ("Secoes", "Rapido") is
// Sections.
TEST(StartUpTest, ModeArgumentsAreComparedExactly) {
  const struct {
    QStringList arguments;
    StartMode mode;
  } rows[] = {
      {{}, StartMode::Normal},
      {{QStringLiteral("Rapido")}, StartMode::Quick},
      {{QStringLiteral("rapido")}, StartMode::Normal},
      {{QStringLiteral("RAPIDO")}, StartMode::Normal},
      {{QStringLiteral("Rapido ")}, StartMode::Normal},
      {{QStringLiteral("Secoes")}, StartMode::Sections},
      {{QStringLiteral("Seções")}, StartMode::Normal},
      {{QStringLiteral("x"), QStringLiteral("Rapido")}, StartMode::Normal},
      {{QStringLiteral("Secoes"), QStringLiteral("Rapido")}, StartMode::Sections},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(StartModeFromArguments(row.arguments), row.mode)
        << row.arguments.join(QLatin1Char(',')).toStdString();
  }
}

// In sections mode, with the terrain from TerrainFile(0), the "Distância" choice starts selected.
TEST(StartUpTest, SectionsWithoutTrianglesShowDistanciaSelected) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(0));
  MainWindow& window = fixture.Start(StartMode::Sections);
  EXPECT_TRUE(Find<QRadioButton>(window, "interpItem0")->isChecked());
  EXPECT_EQ(Find<QRadioButton>(window, "interpItem0")->text(), QStringLiteral("Distância"));
  EXPECT_TRUE(window.isVisible());
}

TEST(StartUpTest, WindowInTheLanguageOfTolbec) {
  const struct {
    const char* line17;
    const char* horizontal;
    const char* sair;
    const char* title;
  } rows[] = {{"1", "Horizontal", "Salir", "Perfil Versión 1.0.0.0 - Sistema Varelo"},
              {"2", "Horizontal:", "Exit", "Perfil Version 1.0.0.0 - Sistema Varelo"},
              {"0", "Horizontal:", "Sair", "Perfil Versão 1.0.0.0 - Sistema Varelo"}};
  for (const auto& row : rows) {
    WindowFixture fixture;
    WriteBytes(fixture.Exchange().FamilySettings(), TolbecWithLine17(row.line17));
    MainWindow& window = fixture.Start();
    EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QString::fromUtf8(row.horizontal));
    // The caption with its mnemonic: Alt and the first letter press it.
    EXPECT_EQ(Find<QPushButton>(window, "Button2")->text(), QStringLiteral("&") + QString::fromUtf8(row.sair));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(row.title));
  }
}

// With no terrain file, start-up pauses nine times for 500 each, 4500 in all, and shows no
// message. The fixture's sleeper records the pauses instead of waiting.
TEST(StartUpTest, MissingTerrainFileCostsNinePausesAndNoMessage) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  EXPECT_EQ(fixture.sleeper.pauses, std::vector<int>(9, 500));
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
  EXPECT_TRUE(window.isVisible());
}

// The stored choices for interpItem1 and rg3Item0 hold only when the terrain has triangles; with
// none, Edit3 is enabled instead. "7mm" shows as "7 mm" either way.
TEST(StartUpTest, StoredSettingsMeetTheTriangulation) {
  for (int triangles : {0, 1}) {
    WindowFixture fixture;
    auto lines = testing::DefaultSettingsLines();
    lines[0] = "1";
    lines[1] = "0";
    lines[7] = "7mm";
    lines[24] = "2";
    WriteBytes(fixture.Exchange().SettingsFile(), CrLf(lines));
    WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(triangles));
    MainWindow& window = fixture.Start();
    EXPECT_EQ(Find<QRadioButton>(window, "interpItem1")->isChecked(), triangles == 1);
    EXPECT_EQ(Find<QRadioButton>(window, "rg3Item0")->isChecked(), triangles == 1);
    EXPECT_EQ(Find<QComboBox>(window, "cbb")->currentText(), QStringLiteral("7 mm"));
    EXPECT_FALSE(Find<QCheckBox>(window, "cb1")->isChecked());
    EXPECT_EQ(Find<QWidget>(window, "Edit3")->isEnabled(), triangles == 0);
  }
}

TEST(StartUpTest, BadSettingsLineIsReportedAndStartUpGoesOn) {
  WindowFixture fixture;
  auto lines = testing::DefaultSettingsLines();
  lines[0] = "x";
  lines[5] = "2000";
  WriteBytes(fixture.Exchange().SettingsFile(), CrLf(lines));
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start(StartMode::Sections);
  ASSERT_EQ(fixture.boxes.texts.size(), 1);
  EXPECT_TRUE(fixture.boxes.texts[0].contains(QStringLiteral("perfil.cfg")));
  EXPECT_TRUE(fixture.boxes.texts[0].contains(QStringLiteral("(linha 1)")));
  // The terrain file was read and the mode applied all the same.
  EXPECT_TRUE(window.Model().TerrainHasTriangles());
  EXPECT_EQ(window.Model().Layout(), app::WindowLayout::Section);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Find<QComboBox>(window, "eh")->currentText(), QStringLiteral("500"))
      << "lines after the bad one keep their defaults";
}

// Windows-1252 texts of the settings file pass through the window unchanged.
TEST(StartUpTest, SettingsTextsKeepTheirBytes) {
  WindowFixture fixture;
  auto lines = testing::DefaultSettingsLines();
  // These Windows-1252 bytes appear in Edit14 as "Seção €". After a run they are written back byte
  // for byte, together with the empty profile layer.
  lines[18] = "Se\xE7\xE3o \x80";  // sectionLayer
  lines[12] = "";                  // an empty profile layer stays empty
  WriteBytes(fixture.Exchange().SettingsFile(), CrLf(lines));
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  EXPECT_EQ(Find<QLineEdit>(window, "Edit14")->text(), QStringLiteral("Seção €"));
  EXPECT_EQ(Find<QLineEdit>(window, "Edit1")->text(), QString());
  window.Model().Calcular();
  WaitForRun(window);
  EXPECT_EQ(ReadBytes(fixture.Exchange().SettingsFile()), CrLf(lines));
}

// A whole run with the real pauses: the bar is shown and the window keeps
// handling its events while the reader waits for a missing file; a click on
// "Calcular" meanwhile starts nothing.
TEST(StartUpTest, WindowPaintsDuringTheReadersRetries) {
  perfil::testing::ScratchDir dir;
  CollectingMessageBoxes boxes;
  testing::RecordingViewer viewer;
  WriteBytes(dir.path() / "dtm.tri", testing::TerrainFile(1));
  // The window is built directly here instead of through the fixture.
  MainWindow window(ExchangeDir{dir.path()}, boxes, viewer, nullptr, Capacities{1000, 1000});
  StartProgram(window, StartMode::Normal);
  // The terrain is removed after start-up, so the run's reader meets a missing file and retries.
  fs::remove(dir.path() / "dtm.tri");
  int ticks = 0;
  bool barShown = false;
  QTimer ticker;
  // Each tick, every 100 ms, counts itself, notes whether the bar is showing, and presses
  // "Calcular" while the run is still going.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++ticks;
    barShown = barShown || Find<QProgressBar>(window, "pb1")->isVisible();
    // The single-run rule: "Calcular" during the run does nothing. (Once the
    // run has ended, a tick in the same round of events would start another.)
    if (window.Model().IsRunning()) window.Model().Calcular();
  });
  ticker.start(100);
  window.Model().Calcular();
  WaitForRun(window);
  ticker.stop();
  // At least 10 ticks during the run show that the window kept handling events while the reader
  // waited.
  EXPECT_GE(ticks, 10) << "about 4.5 s of retries, a tick every 0.1 s";
  EXPECT_TRUE(barShown);
  // Exactly one message: the extra "Calcular" presses during the run started no second run.
  EXPECT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(Find<QPushButton>(window, "Button1")->isVisible());
  window.close();
}

}  // namespace
}  // namespace perfil::ui
