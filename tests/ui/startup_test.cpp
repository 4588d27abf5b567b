#include "ui/startup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "ui_test_support.h"

namespace perfil::ui {
namespace {

namespace fs = std::filesystem;
using perfil::testing::CrLf;
using perfil::testing::ReadBytes;
using perfil::testing::WriteBytes;
using testing::Find;
using testing::WindowFixture;

const QString kAbortPt = QStringLiteral(
    "Os Pontos selecionados não têm cota, ou todos os pontos têm a mesma cota. "
    "Não existe a triangulação para interpolar. Cálculo abortado.");

std::string TolbecWithLine17(const std::string& line17, int lines = 20) {
  std::vector<std::string> all;
  for (int i = 1; i <= lines; ++i) all.push_back(i == 17 ? line17 : "x");
  return CrLf(all);
}

TEST(StartUpTest, HowTheWindowClosesDecidesTheStatus) {
  {
    WindowFixture fixture;
    fixture.Start().close();
    EXPECT_TRUE(fixture.window->IsClosed());
    EXPECT_EQ(fixture.Status(), "1") << "close box";
  }
  {
    WindowFixture fixture;
    QTest::mouseClick(Find<QPushButton>(fixture.Start(), "Button2"), Qt::LeftButton);
    EXPECT_TRUE(fixture.window->IsClosed());
    EXPECT_EQ(fixture.Status(), "0") << "Sair";
  }
}

TEST(StartUpTest, StatusFileIsDeletedAtStartAndWrittenWithoutLineEnd) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().StatusFile(), "0");
  MainWindow& window = fixture.Start();
  EXPECT_EQ(fixture.Status(), "<none>");
  EXPECT_EQ(fixture.data->RunStatus, 1);
  window.close();
  EXPECT_EQ(fixture.Status(), "1");
  EXPECT_FALSE(fs::exists(fixture.dir.path() / "dtm.esp.tmp"));
}

TEST(StartUpTest, StatusFileThatCannotBeWrittenKeepsTheWindowOpen) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  fs::create_directory(fixture.dir.path() / "dtm.esp.tmp");
  window.close();
  EXPECT_FALSE(window.IsClosed());
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(fixture.boxes.texts.size(), 1);
  EXPECT_TRUE(fixture.boxes.texts[0].contains(QStringLiteral("dtm.esp")));
  fs::remove(fixture.dir.path() / "dtm.esp.tmp");
  window.close();
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "1");
}

TEST(StartUpTest, WriteStatusFileReplacesTheOldOne) {
  perfil::testing::ScratchDir dir;
  const fs::path file = dir.path() / "dtm.esp";
  WriteBytes(file, "1\r\n");
  WriteStatusFile(file, 0);
  EXPECT_EQ(ReadBytes(file), "0");
  WriteStatusFile(file, 1);
  EXPECT_EQ(ReadBytes(file), "1");
  EXPECT_THROW(WriteStatusFile(dir.path() / "missing" / "dtm.esp", 1), std::exception);
}

TEST(StartUpTest, CalcularDrawsSavesAndCloses) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty())
      << fixture.boxes.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "1");
  ASSERT_TRUE(fs::exists(fixture.Exchange().ProfileDrawing()));
  const std::string drawing = ReadBytes(fixture.Exchange().ProfileDrawing());
  EXPECT_EQ(drawing.substr(0, 14), "  0\r\nSECTION\r\n");
  EXPECT_TRUE(drawing.ends_with("  0\r\nEOF\r\n"));
  EXPECT_NE(drawing.find("\r\nPERF\r\n"), std::string::npos) << "the profile's application tag";
  auto expected = testing::DefaultSettingsLines();
  EXPECT_EQ(ReadBytes(fixture.Exchange().SettingsFile()), CrLf(expected));
}

TEST(StartUpTest, SectionModeDrawsSections) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start(StartMode::Sections);
  window.Calculate();
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "1");
  ASSERT_TRUE(fs::exists(fixture.Exchange().SectionDrawing()));
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing()));
  const std::string drawing = ReadBytes(fixture.Exchange().SectionDrawing());
  EXPECT_TRUE(drawing.ends_with("  0\r\nEOF\r\n"));
  EXPECT_NE(drawing.find("\r\nSECAO\r\n"), std::string::npos) << "the sections' application tag";
}

TEST(StartUpTest, BadScaleIsReportedAndTheWindowStaysReady) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  Find<QComboBox>(window, "ev")->setEditText(QStringLiteral("abc"));
  window.Calculate();
  ASSERT_EQ(fixture.boxes.texts.size(), 1);
  EXPECT_TRUE(fixture.boxes.texts[0].contains(QStringLiteral("'abc'")));
  EXPECT_FALSE(window.IsClosed());
  EXPECT_TRUE(Find<QPushButton>(window, "Button1")->isVisible());
  EXPECT_FALSE(Find<QProgressBar>(window, "pb1")->isVisible());
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing()));
  EXPECT_TRUE(fs::exists(fixture.Exchange().SettingsFile())) << "saved before the run";
  window.close();
  EXPECT_EQ(fixture.Status(), "1");
}

TEST(StartUpTest, SettingsThatCannotBeSavedStopTheRun) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  fs::create_directory(fixture.Exchange().SettingsFile());
  window.Calculate();
  EXPECT_EQ(fixture.boxes.texts.size(), 1);
  EXPECT_FALSE(window.IsClosed());
  EXPECT_TRUE(Find<QPushButton>(window, "Button1")->isVisible());
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing()));
}

TEST(StartUpTest, FailureInsideTheRunLeavesTheWindowOpenWithStatusZero) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  fs::create_directory(fixture.Exchange().ProfileDrawing());
  window.Calculate();
  EXPECT_EQ(fixture.boxes.texts.size(), 1);
  EXPECT_FALSE(window.IsClosed());
  EXPECT_FALSE(Find<QPushButton>(window, "Button1")->isVisible());
  EXPECT_TRUE(Find<QProgressBar>(window, "pb1")->isVisible());
  window.close();
  EXPECT_EQ(fixture.Status(), "0");
}

TEST(StartUpTest, NoElevationAbortsWithStatusZero) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(0, 0));
  WriteBytes(fixture.Exchange().FamilySettings(), TolbecWithLine17("1"));
  MainWindow& window = fixture.Start();
  window.Calculate();
  EXPECT_EQ(fixture.boxes.texts,
            QStringList{QStringLiteral(
                "Los Puntos seleccionados no tienen cota; o todos los puntos tienen la misma "
                "cota. No existe la triangulación para interpolar. Cálculo abortado.")});
  EXPECT_TRUE(window.IsClosed());
  EXPECT_EQ(fixture.Status(), "0");
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing()));
  SetLanguage(Language::Portuguese);
}

TEST(StartUpTest, QuickModeRunsAtOnce) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  fixture.Start(StartMode::Quick);
  EXPECT_TRUE(fixture.window->IsClosed());
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
  EXPECT_EQ(fixture.data->options.interpMode, 1);
  EXPECT_EQ(fixture.Status(), "1");
  EXPECT_TRUE(fs::exists(fixture.Exchange().ProfileDrawing()));
  EXPECT_FALSE(fs::exists(fixture.Exchange().SettingsFile())) << "the quick run saves nothing";
}

TEST(StartUpTest, QuickModeAbortSpeaksPortugueseWhateverTheLanguage) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(0, 0));
  WriteBytes(fixture.Exchange().FamilySettings(), TolbecWithLine17("1"));
  fixture.Start(StartMode::Quick);
  EXPECT_EQ(fixture.boxes.texts, QStringList{kAbortPt});
  EXPECT_TRUE(fixture.window->IsClosed());
  EXPECT_EQ(fixture.Status(), "0");
}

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

TEST(StartUpTest, SectionsWithoutTrianglesShowDistanciaSelected) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(0));
  MainWindow& window = fixture.Start(StartMode::Sections);
  EXPECT_TRUE(Find<QRadioButton>(window, "interpItem0")->isChecked());
  EXPECT_EQ(Find<QRadioButton>(window, "interpItem0")->text(), QStringLiteral("Distância"));
  EXPECT_TRUE(window.isVisible());
}

TEST(StartUpTest, LanguageFromLine17) {
  perfil::testing::ScratchDir dir;
  const fs::path ini = dir.path() / "tolbec.ini";
  const struct {
    std::string content;
    Language language;
  } rows[] = {
      {TolbecWithLine17("1"), Language::Spanish},
      {TolbecWithLine17("2"), Language::English},
      {TolbecWithLine17("1xyz"), Language::Spanish},
      {TolbecWithLine17("0"), Language::Portuguese},
      {TolbecWithLine17(""), Language::Portuguese},
      {TolbecWithLine17("3"), Language::Portuguese},
      {TolbecWithLine17("E"), Language::Portuguese},
      {TolbecWithLine17(" 1"), Language::Portuguese},
      {TolbecWithLine17("1", 17), Language::Spanish},
      {TolbecWithLine17("1", 16), Language::Portuguese},
      {"", Language::Portuguese},
  };
  for (const auto& row : rows) {
    WriteBytes(ini, row.content);
    EXPECT_EQ(ReadLanguageSetting(ini), row.language) << row.content;
  }
  EXPECT_EQ(ReadLanguageSetting(dir.path() / "missing.ini"), Language::Portuguese);
}

TEST(StartUpTest, SpanishWindowFromTolbec) {
  WindowFixture fixture;
  WriteBytes(fixture.Exchange().FamilySettings(), TolbecWithLine17("1"));
  MainWindow& window = fixture.Start();
  EXPECT_EQ(CurrentLanguage(), Language::Spanish);
  EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QStringLiteral("Horizontal"));
  EXPECT_EQ(Find<QCheckBox>(window, "cb4")->text(), QStringLiteral("Dist. Entre Estacas"));
  EXPECT_EQ(Find<QPushButton>(window, "Button2")->text(), QStringLiteral("Salir"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Perfil Versão 1.0.0.0 - Sistema Varelo"));
  SetLanguage(Language::Portuguese);
}

TEST(StartUpTest, MissingTerrainFileCostsNinePausesAndNoMessage) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  EXPECT_EQ(fixture.sleeper.pauses, std::vector<int>(9, 500));
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
  EXPECT_TRUE(window.isVisible());
}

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
    EXPECT_EQ(window.InterpMode(), triangles == 0 ? 0 : 1) << triangles;
    EXPECT_EQ(window.ReinterpMode(), triangles == 0 ? 1 : 0) << triangles;
    EXPECT_EQ(Find<QComboBox>(window, "cbb")->currentText(), QStringLiteral("7mm"));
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
  EXPECT_TRUE(fixture.boxes.texts[0].contains(QStringLiteral(":1")));
  // The terrain file was read and the mode applied all the same.
  EXPECT_EQ(fixture.data->TriangleCount, 1);
  EXPECT_TRUE(fixture.data->SectionMode);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(Find<QComboBox>(window, "eh")->currentText(), QStringLiteral("500"))
      << "lines after the bad one keep their defaults";
}

}  // namespace
}  // namespace perfil::ui

namespace perfil::ui {
namespace {

// Windows-1252 texts of the settings file pass through the window unchanged.
TEST(StartUpTest, SettingsTextsKeepTheirBytes) {
  WindowFixture fixture;
  auto lines = testing::DefaultSettingsLines();
  lines[18] = "Se\xE7\xE3o \x80";  // sectionLayer
  lines[12] = "";                  // an empty profile layer stays empty
  WriteBytes(fixture.Exchange().SettingsFile(), CrLf(lines));
  WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  EXPECT_EQ(Find<QLineEdit>(window, "Edit14")->text(), QStringLiteral("Seção €"));
  EXPECT_EQ(Find<QLineEdit>(window, "Edit1")->text(), QString());
  window.Calculate();
  EXPECT_EQ(ReadBytes(fixture.Exchange().SettingsFile()), CrLf(lines));
}

}  // namespace
}  // namespace perfil::ui

namespace perfil::ui {
namespace {

TEST(StartUpTest, DecimalPointIsImposedAtStartAndOnLanguageChange) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  window.ApplyLanguage(Language::Spanish);
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
  window.ApplyLanguage(Language::Portuguese);
}

}  // namespace
}  // namespace perfil::ui
