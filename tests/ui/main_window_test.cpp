#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

#include "ui/history_dialog.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

using testing::Find;
using testing::WindowFixture;

QString Caption(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  return {};
}

// Controls with the design's place (left, top, width, height in the parent)
// and their default text; -1 where the design gives no size.
struct Control {
  const char* name;
  const char* parent;
  int left, top, width, height;
  const char* text;
  bool inProfile, inSection;
};

const Control kControls[] = {
    {"interp", "MainWindow", 8, 48, 137, 89, "Interpolar ", true, true},
    {"GroupBox1", "MainWindow", 149, 48, 158, 113, "Escalas: 1/", true, true},
    {"Label1", "GroupBox1", 8, 23, -1, -1, "Horizontal:", true, true},
    {"eh", "GroupBox1", 72, 20, 73, 21, "500", true, true},
    {"Label2", "GroupBox1", 9, 47, -1, -1, "Vertical:", true, true},
    {"ev", "GroupBox1", 72, 47, 73, 21, "50", true, true},
    {"Label3", "GroupBox1", 9, 74, -1, -1, "Tamanho", true, true},
    {"Label13", "GroupBox1", 10, 87, -1, -1, "do Texto", true, true},
    {"cbb", "GroupBox1", 71, 76, 75, 21, "2mm", true, true},
    {"gb3", "MainWindow", 312, 48, 225, 113, "Layers", true, false},
    {"Edit1", "gb3", 48, 16, 105, 21, "Perfil", true, false},
    {"Edit2", "gb3", 48, 45, 105, 21, "Quadro_perfil", true, false},
    {"Edit6", "gb3", 48, 77, 105, 21, "Grade_perfil", true, false},
    {"Edit11", "gb3", 184, 15, 33, 21, "1", true, false},
    {"Edit12", "gb3", 184, 44, 33, 21, "4", true, false},
    {"Edit13", "gb3", 184, 76, 33, 21, "252", true, false},
    {"b3", "MainWindow", 312, 48, 225, 113, "Layers", false, true},
    {"Edit14", "b3", 48, 16, 105, 21, "Secao", false, true},
    {"Edit15", "b3", 48, 45, 105, 21, "Quadro_secao", false, true},
    {"Edit16", "b3", 48, 77, 105, 21, "Grade_secao", false, true},
    {"Edit17", "b3", 184, 15, 33, 21, "1", false, true},
    {"Edit18", "b3", 184, 44, 33, 21, "4", false, true},
    {"Edit19", "b3", 184, 76, 33, 21, "252", false, true},
    {"rg3", "MainWindow", 8, 136, 137, 105, "Reinterpolar", true, false},
    {"gb4", "MainWindow", 8, 136, 137, 105, "Distância", false, true},
    {"Edit3", "gb4", 76, 22, 55, 21, "5", false, true},
    {"Edit4", "gb4", 76, 49, 55, 21, "50", false, true},
    {"Edit5", "gb4", 76, 76, 55, 21, "50", false, true},
    {"box3", "MainWindow", 152, 160, 169, 81, "Distâncias da Grade no Perfil", true, false},
    {"Edit7", "box3", 82, 20, 57, 21, "1", true, false},
    {"Edit8", "box3", 82, 47, 57, 21, "10", true, false},
    {"box4", "MainWindow", 152, 184, 169, 81, "Distâncias da Grade na Seção", false, true},
    {"Edit9", "box4", 82, 20, 57, 21, "1", false, true},
    {"Edit10", "box4", 82, 47, 57, 21, "10", false, true},
    {"b5", "MainWindow", 328, 160, 209, 81, "Desenhar", true, false},
    {"cb1", "b5", 5, 12, -1, -1, "Estacas", true, false},
    {"cb4", "b5", 5, 28, -1, -1, "Dist. Entre  Estacas", true, false},
    {"cb2", "b5", 5, 45, -1, -1, "Progressiva", true, false},
    {"cb3", "b5", 5, 62, -1, -1, "Cotas", true, false},
    {"Edit20", "b5", 128, 51, 73, 21, "0", true, false},
    {"gb5", "MainWindow", 326, 165, 145, 81, "Desenhar", false, true},
    {"cbsp", "gb5", 8, 36, 129, 17, "Seções na Planimetria", false, true},
    {"Button1", "MainWindow", 110, 252, 100, 25, "Calcular", true, true},
    {"Button2", "MainWindow", 353, 252, 100, 25, "Sair", true, true},
    {"dxButton1", "MainWindow", 474, 12, 64, 17, "Histórico", true, true},
};

int Scaled(int design, double scale) { return static_cast<int>(std::lround(design * scale)); }

TEST(MainWindowTest, ControlsOfTheDesignInBothLayouts) {
  for (StartMode mode : {StartMode::Normal, StartMode::Sections}) {
    WindowFixture fixture;
    MainWindow& window = fixture.Start(mode);
    const bool section = mode == StartMode::Sections;
    const double sx = window.DesignScaleX();
    const double sy = window.DesignScaleY();
    EXPECT_EQ(window.size(), QSize(Scaled(546, sx), Scaled(289, sy)));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    for (const Control& c : kControls) {
      SCOPED_TRACE(c.name);
      QWidget* w = Find<QWidget>(window, c.name);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(c.parent));
      EXPECT_EQ(w->geometry().topLeft(), QPoint(Scaled(c.left, sx), Scaled(c.top, sy)));
      if (c.width > 0) {
        EXPECT_EQ(w->size(), QSize(Scaled(c.width, sx), Scaled(c.height, sy)));
      }
      if (!(section && w->objectName() == QStringLiteral("Label3"))) {
        EXPECT_EQ(Caption(w), QString::fromUtf8(c.text));
      }
      EXPECT_EQ(w->isVisible(), section ? c.inSection : c.inProfile);
    }
    EXPECT_FALSE(Find<QProgressBar>(window, "pb1")->isVisible());
    EXPECT_EQ(Find<QRadioButton>(window, "interpItem0")->text(),
              section ? QStringLiteral("Distância") : QStringLiteral("Somente Estacas"));
    EXPECT_EQ(Find<QLabel>(window, "Label4")->text(),
              section ? QStringLiteral("Interpolação de Seções Transversais")
                      : QStringLiteral("Interpolação de Perfil Longitudinal"));
    EXPECT_EQ(Find<QLabel>(window, "Label3")->text(),
              section ? QStringLiteral("Seção") : QStringLiteral("Tamanho"));
    EXPECT_EQ(fixture.data->SectionMode, section);
    EXPECT_EQ(fixture.data->AppIdTag, section ? "SECAO" : "PERF");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Perfil Versão 1.0.0.0 - Sistema Varelo"));
  }
}

TEST(MainWindowTest, ComboItems) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  const auto items = [&](const char* name) {
    QStringList list;
    auto* combo = Find<QComboBox>(window, name);
    EXPECT_TRUE(combo->isEditable());
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list.join(QLatin1Char(' '));
  };
  EXPECT_EQ(items("eh"), QStringLiteral("100 200 250 500 1000 2000 5000 10000 50000 100000"));
  EXPECT_EQ(items("ev"),
            QStringLiteral("10 20 25 50 100 200 250 500 1000 2000 5000 10000 50000 100000"));
  EXPECT_EQ(items("cbb"),
            QStringLiteral("1mm 1_5mm 2mm 2_5mm 3mm 3_5mm 4mm 4_5mm 5mm 6mm 7mm 8mm 9mm 10mm"));
}

TEST(MainWindowTest, FontRendersGlyphs) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  QImage image(200, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setFont(window.font());
    painter.setPen(Qt::black);
    painter.drawText(5, 25, QStringLiteral("Calcular"));
  }
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  EXPECT_GT(dark, 20) << "no font: captions would be empty boxes";
  EXPECT_GT(QFontMetrics(window.font()).horizontalAdvance(QStringLiteral("Calcular")), 20);
}

// Every caption of every language and layout fits its widget, and every
// widget lies inside its parent.
TEST(MainWindowTest, CaptionsFitTheirWidgets) {
  for (StartMode mode : {StartMode::Normal, StartMode::Sections}) {
    for (Language language : {Language::Portuguese, Language::Spanish, Language::English}) {
      WindowFixture fixture;
      MainWindow& window = fixture.Start(mode);
      window.ApplyLanguage(language);
      for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->objectName().isEmpty()) continue;
        SCOPED_TRACE(w->objectName().toStdString() + " " + Caption(w).toStdString());
        const QFontMetrics metrics(w->font());
        const int text = metrics.horizontalAdvance(Caption(w));
        if (qobject_cast<QLabel*>(w)) {
          EXPECT_LE(text, w->width());
        } else if (qobject_cast<QGroupBox*>(w)) {
          EXPECT_LE(text + 16, w->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
          EXPECT_LE(static_cast<QAbstractButton*>(w)->sizeHint().width(), w->width());
        } else if (qobject_cast<QPushButton*>(w)) {
          EXPECT_LT(text, w->width());
        }
        if (w->parentWidget() != nullptr) {
          EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << "outside its parent";
        }
      }
    }
  }
  SetLanguage(Language::Portuguese);
}

TEST(MainWindowTest, SpanishCaptions) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  window.ApplyLanguage(Language::Spanish);
  const struct {
    const char* name;
    const char* text;
  } rows[] = {{"Label1", "Horizontal"},
              {"cb4", "Dist. Entre Estacas"},
              {"Button2", "Salir"},
              {"Button1", "Calcular"},
              {"b5", "Diseñar"},
              {"interp", "Interpolar"},
              {"interpItem1", "Lados Triángulos"},
              {"rg3Item1", "Mantener Cota Actual"},
              {"Label4", "Interpolación de Perfil Longitudinal"},
              {"dxButton1", "Histórico"},
              {"Edit6", "Grade_perfil"},
              {"cbb", "2mm"},
              {"gb3Cor1", "Color"}};
  for (const auto& row : rows) {
    EXPECT_EQ(Caption(Find<QWidget>(window, row.name)), QString::fromUtf8(row.text)) << row.name;
  }
  auto* cbb = Find<QComboBox>(window, "cbb");
  EXPECT_EQ(cbb->itemText(0), QStringLiteral("1mm"));
  EXPECT_EQ(cbb->itemText(13), QStringLiteral("10mm"));
  window.ApplyLanguage(Language::Portuguese);
  EXPECT_EQ(Caption(Find<QWidget>(window, "Label1")), QStringLiteral("Horizontal:"));
}

TEST(MainWindowTest, SectionTextsFollowTheLanguage) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start(StartMode::Sections);
  window.ApplyLanguage(Language::Spanish);
  EXPECT_EQ(Caption(Find<QWidget>(window, "Label3")), QStringLiteral("Sección"));
  EXPECT_EQ(Caption(Find<QWidget>(window, "Label4")),
            QStringLiteral("Interpolação de Seções Transversais"));
  EXPECT_EQ(Caption(Find<QWidget>(window, "interpItem0")), QStringLiteral("Distância"));
  EXPECT_EQ(Caption(Find<QWidget>(window, "gb4")), QStringLiteral("Distancia"));
}

TEST(MainWindowTest, TypingTheHorizontalScaleSetsTheVertical) {
  const struct {
    const char* typed;
    const char* vertical;
  } rows[] = {{"1000", "100"}, {"125", "12.5"}, {"250", "25"}, {"7", "0.7"}};
  for (const auto& row : rows) {
    WindowFixture fixture;
    MainWindow& window = fixture.Start();
    auto* eh = Find<QComboBox>(window, "eh");
    eh->lineEdit()->selectAll();
    QTest::keyClicks(eh->lineEdit(), QString::fromLatin1(row.typed));
    EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QString::fromLatin1(row.vertical))
        << row.typed;
    EXPECT_TRUE(fixture.boxes.texts.isEmpty()) << row.typed;
  }
}

TEST(MainWindowTest, ChoosingFromTheListSetsTheVertical) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  auto* eh = Find<QComboBox>(window, "eh");
  eh->setCurrentIndex(eh->findText(QStringLiteral("100000")));
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("10000"));
  eh->setCurrentIndex(eh->findText(QStringLiteral("1000")));
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("100"));
  eh->setEditText(QStringLiteral("-30"));
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("-3"));
  eh->setEditText(QStringLiteral(" 2000"));
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("200"));
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
}

TEST(MainWindowTest, NotAWholeNumberReportsAndKeepsTheVertical) {
  {
    WindowFixture fixture;
    MainWindow& window = fixture.Start();
    auto* eh = Find<QComboBox>(window, "eh");
    eh->lineEdit()->end(false);
    for (int i = 0; i < 3; ++i) QTest::keyClick(eh->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(fixture.boxes.texts, QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("0.5"));
  }
  {
    WindowFixture fixture;
    MainWindow& window = fixture.Start();
    auto* eh = Find<QComboBox>(window, "eh");
    eh->lineEdit()->selectAll();
    QTest::keyClicks(eh->lineEdit(), QStringLiteral("12.5"));
    EXPECT_EQ(fixture.boxes.texts,
              (QStringList{QStringLiteral("'12.' is not a valid integer value"),
                           QStringLiteral("'12.5' is not a valid integer value")}));
    EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("1.2"));
  }
}

TEST(MainWindowTest, ChoiceRulesWithoutTriangles) {
  WindowFixture fixture;
  perfil::testing::WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(0));
  MainWindow& window = fixture.Start();
  QTest::mouseClick(Find<QRadioButton>(window, "interpItem1"), Qt::LeftButton);
  EXPECT_EQ(window.InterpMode(), 0);
  EXPECT_EQ(window.ReinterpMode(), 1);
  QTest::mouseClick(Find<QRadioButton>(window, "rg3Item0"), Qt::LeftButton);
  EXPECT_EQ(window.InterpMode(), 0);
  EXPECT_EQ(window.ReinterpMode(), 1);
  EXPECT_TRUE(Find<QLineEdit>(window, "Edit3")->isEnabled());
}

TEST(MainWindowTest, ChoiceRulesWithTriangles) {
  WindowFixture fixture;
  perfil::testing::WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  ASSERT_EQ(fixture.data->TriangleCount, 1);
  QTest::mouseClick(Find<QRadioButton>(window, "interpItem1"), Qt::LeftButton);
  EXPECT_EQ(window.InterpMode(), 1);
  EXPECT_FALSE(Find<QLineEdit>(window, "Edit3")->isEnabled());
  QTest::mouseClick(Find<QRadioButton>(window, "rg3Item0"), Qt::LeftButton);
  EXPECT_EQ(window.ReinterpMode(), 0);
  QTest::mouseClick(Find<QRadioButton>(window, "interpItem0"), Qt::LeftButton);
  EXPECT_EQ(window.InterpMode(), 0);
  EXPECT_TRUE(Find<QLineEdit>(window, "Edit3")->isEnabled());
}

TEST(MainWindowTest, HistoryDialog) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  HistoryDialog& history = window.History();
  bool wasShown = false;
  QString document;
  QTimer::singleShot(0, [&] {
    wasShown = history.isVisible();
    document = history.View()->toPlainText();
    EXPECT_FALSE(history.View()->isReadOnly());
    history.View()->setPlainText(QStringLiteral("editado"));
    Find<QPushButton>(history, "Fechar")->click();
  });
  Find<QPushButton>(window, "dxButton1")->click();
  EXPECT_TRUE(wasShown);
  EXPECT_FALSE(history.isVisible());
  EXPECT_TRUE(history.isModal());
  EXPECT_EQ(history.windowTitle(), QStringLiteral("Histórico de Atualizações"));
  EXPECT_EQ(history.size(), QSize(822, 550));
  EXPECT_EQ(history.minimumSize(), history.maximumSize());
  EXPECT_EQ(Find<QPushButton>(history, "Fechar")->size(), QSize(161, 25));
  EXPECT_EQ(Find<QPushButton>(history, "Fechar")->text(), QStringLiteral("Fechar"));
  EXPECT_EQ(history.View()->geometry(), QRect(0, 9, 822, 500));
  for (const char* row : {"DATA", "VERSÃO", "ALTERAÇÕES", "1.0.0.0"}) {
    EXPECT_TRUE(document.contains(QString::fromUtf8(row))) << row;
  }
  // Nothing typed in the view is kept for the next opening.
  QTimer::singleShot(0, [&] {
    document = history.View()->toPlainText();
    history.reject();
  });
  window.ShowHistory();
  EXPECT_FALSE(document.contains(QStringLiteral("editado")));
  EXPECT_TRUE(document.contains(QStringLiteral("DATA")));
}

}  // namespace
}  // namespace perfil::ui
