// The Qt window as a view of the model: one widget per control, placed on the
// design, showing the model's state and passing the user's events on.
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

#include "app/help_router.h"
#include "app/option_controls.h"
#include "ui/history_dialog.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

using app::ControlId;
using app::StartMode;
using app::WindowLayout;
using testing::Find;
using testing::WindowFixture;

// Reads the text a widget shows so that any control can be compared with the model's Text. The
// order of the casts matters: QPushButton, QCheckBox and QRadioButton are all QAbstractButton, so
// the push-button case must come before the generic button case. A widget of any other kind, such
// as a QProgressBar, yields an empty string.
QString Caption(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
  // A push button's caption without the mark of its mnemonic ("&Calcular").
  if (auto* push = qobject_cast<QPushButton*>(w)) {
    // Only a single leading '&' is dropped, so "&Calcular" reads "Calcular". An '&' anywhere else
    // stays in the text.
    return push->text().startsWith(QLatin1Char('&')) ? push->text().mid(1) : push->text();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  // For line edits and combos the caption is their current content, so a combo reports its chosen
  // item rather than its list.
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  return {};
}

// Both start modes. The layout tests loop over these so that the Profile and the Section layouts,
// which the two modes map to, are each checked.
const StartMode kModes[] = {StartMode::Normal, StartMode::Sections};

// For each mode, a fresh fixture starts the window. Then every ControlTable row except Window must
// have a widget that is found by the row's name and parented to its parent row's widget. It must
// sit at its design rect for the layout, scaled by the window, be visible by the layout's rules,
// and carry the model's text.
TEST(MainWindowTest, ControlsOfTheDesignInBothLayouts) {
  for (StartMode mode : kModes) {
    WindowFixture fixture;
    MainWindow& window = fixture.Start(mode);
    // Sections pairs with the Section layout, and every other mode falls into Profile.
    const WindowLayout layout =
        mode == StartMode::Sections ? WindowLayout::Section : WindowLayout::Profile;
    // The window's own size comes from the Window row's design rect, scaled the same way as its
    // children.
    EXPECT_EQ(window.size(), window.Scaled(app::Design(ControlId::Window).rect).size());
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    for (const app::ControlDesign& row : app::ControlTable()) {
      // The Window row is the window itself, whose size is checked above, so it is skipped here.
      if (row.id == ControlId::Window) continue;
      SCOPED_TRACE(std::string(row.name));
      QWidget* w = window.Widget(row.id);
      ASSERT_NE(w, nullptr);
      // The object name must equal the table's name, since Find here and in the other tests
      // reaches each control by that name.
      EXPECT_EQ(w, Find<QWidget>(window, std::string(row.name).c_str()));
      EXPECT_EQ(w->parentWidget(), window.Widget(row.parent));
      EXPECT_EQ(w->geometry(), window.Scaled(app::DesignRectIn(row.id, layout)));
      // A control is visible only when its layout shows it and it is not LandXML-only. pb1 is
      // expected hidden at start in either layout.
      EXPECT_EQ(w->isVisible(), row.id != ControlId::pb1 && app::ShownIn(row.id, layout) &&
                                    !app::LandXmlOnly(row.id));
      // Caption yields an empty string for a progress bar, so its text is not compared.
      if (row.kind != app::ControlKind::Progress) {
        EXPECT_EQ(Caption(w), QString::fromStdString(window.Model().Text(row.id)));
      }
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Perfil Versão 1.0.0.0 - Sistema Varelo"));
  }
}

// The items lambda joins a combo's entries with single spaces, so an entry with a space, such as
// "1,5 mm", reads as two words in the joined string. Each combo it reads must also be editable.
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
  // The list of ev starts a decade below the list of eh, with 10, 20, 25 and 50 ahead of 100.
  EXPECT_EQ(items("ev"),
            QStringLiteral("10 20 25 50 100 200 250 500 1000 2000 5000 10000 50000 100000"));
  // The sizes as the language writes them; the settings file keeps "1_5mm".
  EXPECT_EQ(items("cbb"), QStringLiteral("1 mm 1,5 mm 2 mm 2,5 mm 3 mm 3,5 mm 4 mm 4,5 mm 5 mm 6 mm "
                                         "7 mm 8 mm 9 mm 10 mm"));
  // A language change rewrites the size entries with a decimal point ("1.5 mm"). The chosen entry
  // still reads "2 mm", so the selection survives the rewritten texts.
  window.Model().SetLanguage(Language::English);
  EXPECT_TRUE(items("cbb").startsWith(QStringLiteral("1 mm 1.5 mm 2 mm 2.5 mm")));
  EXPECT_EQ(Find<QComboBox>(window, "cbb")->currentText(), QStringLiteral("2 mm"));
}

// Draws "Calcular" in the window's font on a white 200x40 image and counts the pixels whose grey
// is below 128. More than 20 such pixels shows that the font has real glyphs.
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
}

// Every caption of every language and layout fits its widget, every widget
// lies inside its parent, and no two widgets shown side by side overlap: all
// from the geometry of the real widgets.
TEST(MainWindowTest, CaptionsFitAndNothingOverlaps) {
  // Each mode and language pair gets a fresh fixture, so one combination's state cannot carry into
  // the next.
  for (StartMode mode : kModes) {
    for (Language language : kLanguages) {
      WindowFixture fixture;
      MainWindow& window = fixture.Start(mode);
      window.Model().SetLanguage(language);
      const QList<QWidget*> all = window.findChildren<QWidget*>();
      for (QWidget* w : all) {
        // Only widgets that are visible, named, and known to the control table are checked.
        // Unnamed Qt helper widgets inside the controls are passed over.
        if (!w->isVisibleTo(&window) || w->objectName().isEmpty() ||
            !app::FindControl(w->objectName().toStdString())) {
          continue;
        }
        SCOPED_TRACE(w->objectName().toStdString() + " " + Caption(w).toStdString() +
                     (mode == StartMode::Sections ? " (sections)" : ""));
        // The caption's width in pixels in the widget's own font. Each kind of widget is then held
        // to its own margin.
        const int text = QFontMetrics(w->font()).horizontalAdvance(Caption(w));
        if (qobject_cast<QLabel*>(w)) {
          // A label's text must fit exactly, with no margin.
          EXPECT_LE(text, w->width());
        } else if (qobject_cast<QGroupBox*>(w)) {
          // A group box's title must leave 16 pixels spare.
          EXPECT_LE(text + 16, w->width());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
          // Check boxes and radio buttons are judged by sizeHint, which adds the indicator to the
          // text.
          EXPECT_LE(static_cast<QAbstractButton*>(w)->sizeHint().width(), w->width());
        } else if (qobject_cast<QPushButton*>(w)) {
          // A push button must be strictly wider than its text. Line edits and combos are only
          // checked for placement.
          EXPECT_LT(text, w->width());
        }
        // geometry() is in the parent's coordinates, as is the parent's rect(), so the containment
        // compares like with like.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << "outside its parent";
        for (QWidget* other : all) {
          // Only siblings under the same parent are compared, so a control inside a group box is
          // never counted as overlapping that box. An overlapping pair is reported twice, once
          // from each side.
          if (other == w || other->parentWidget() != w->parentWidget() ||
              !other->isVisibleTo(&window) || !app::FindControl(other->objectName().toStdString())) {
            continue;
          }
          EXPECT_FALSE(w->geometry().intersects(other->geometry()))
              << "overlaps " << other->objectName().toStdString();
        }
      }
    }
  }
}

// The rows are applied in order, with the language set before each lookup. Portuguese Label1 keeps
// a trailing colon that the Spanish caption lacks.
TEST(MainWindowTest, CaptionsInEachLanguage) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  const struct {
    Language language;
    const char* name;
    const char* text;
  } rows[] = {{Language::Spanish, "Label1", "Horizontal"},
              {Language::Spanish, "cb4", "Dist. Entre Estacas"},
              {Language::Spanish, "Button2", "Salir"},
              {Language::Spanish, "b5", "Diseñar"},
              {Language::Spanish, "interp", "Interpolar"},
              {Language::Spanish, "interpItem1", "Lados Triángulos"},
              {Language::Spanish, "dxButton1", "Histórico"},
              {Language::Spanish, "Edit6", "Grade_perfil"},
              {Language::Spanish, "cbb", "2 mm"},
              {Language::Spanish, "gb3Cor1", "Color"},
              {Language::English, "Button1", "Calculate"},
              {Language::English, "Button2", "Exit"},
              {Language::English, "dxButton1", "History"},
              {Language::English, "interpItem0", "Stations Only"},
              {Language::English, "rg3Item1", "Keep Current Elevation"},
              {Language::English, "box3", "Profile Grid Spacing"},
              {Language::English, "Edit1", "Perfil"},
              {Language::Portuguese, "Label1", "Horizontal:"}};
  for (const auto& row : rows) {
    window.Model().SetLanguage(row.language);
    // Push buttons are compared without their mnemonic mark, because Caption strips the leading
    // '&'.
    EXPECT_EQ(Caption(Find<QWidget>(window, row.name)), QString::fromUtf8(row.text)) << row.name;
  }
}

// In the Section layout, Label3 and Label13 carry the two halves of one phrase, and interpItem0
// and gb4 show the same word.
TEST(MainWindowTest, SectionTextsFollowTheLanguage) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start(StartMode::Sections);
  window.Model().SetLanguage(Language::Spanish);
  EXPECT_EQ(Caption(Find<QWidget>(window, "Label3")), QStringLiteral("Tamaño"));
  EXPECT_EQ(Caption(Find<QWidget>(window, "Label13")), QStringLiteral("del Texto"));
  EXPECT_EQ(Caption(Find<QWidget>(window, "Label4")),
            QStringLiteral("Interpolación de Secciones Transversales"));
  EXPECT_EQ(Caption(Find<QWidget>(window, "interpItem0")), QStringLiteral("Distancia"));
  EXPECT_EQ(Caption(Find<QWidget>(window, "gb4")), QStringLiteral("Distancia"));
}

// Typing "12,5" goes on undisturbed: no box, the comma becomes the point and
// the vertical scale follows.
TEST(MainWindowTest, TypingTheHorizontalScale) {
  // Each row holds what is typed into eh, what eh then shows, and what ev shows. ev is always a
  // tenth of eh: 125 gives 12.5, and "12,5" becomes 12.5, which gives 1.25.
  const struct {
    const char* typed;
    const char* horizontal;
    const char* vertical;
  } rows[] = {{"1000", "1000", "100"}, {"125", "125", "12.5"}, {"12,5", "12.5", "1.25"},
              {"7", "7", "0.7"}};
  for (const auto& row : rows) {
    // A fresh fixture per row, so each typing starts from the same scale.
    WindowFixture fixture;
    MainWindow& window = fixture.Start();
    auto* eh = Find<QComboBox>(window, "eh");
    // The text is selected first so that the typed keys replace it rather than append to it.
    eh->lineEdit()->selectAll();
    QTest::keyClicks(eh->lineEdit(), QString::fromLatin1(row.typed));
    EXPECT_EQ(eh->currentText(), QString::fromLatin1(row.horizontal)) << row.typed;
    EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QString::fromLatin1(row.vertical))
        << row.typed;
    // The cursor stays at the end after a comma is turned into a point, so typing can go on
    // without jumping back.
    EXPECT_EQ(eh->lineEdit()->cursorPosition(), eh->currentText().size()) << row.typed;
    // boxes collects every message the window would show, so an empty list means no box appeared.
    EXPECT_TRUE(fixture.boxes.texts.isEmpty()) << row.typed;
  }
}

// end(false) moves the cursor to the end without selecting, and three Backspaces then take off the
// last three characters. What is left is refused quietly: there is no box, ev shows "0.5", and a
// tooltip marks the field.
TEST(MainWindowTest, UnusableHorizontalScaleIsMarkedNotBoxed) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  auto* eh = Find<QComboBox>(window, "eh");
  eh->lineEdit()->end(false);
  for (int i = 0; i < 3; ++i) QTest::keyClick(eh->lineEdit(), Qt::Key_Backspace);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("0.5"));
  EXPECT_FALSE(eh->lineEdit()->toolTip().isEmpty()) << "marked, with what is expected";
  // The marked tooltip is kept so it can be compared after the field becomes usable again.
  const QString marked = eh->lineEdit()->toolTip();
  QTest::keyClicks(eh->lineEdit(), QStringLiteral("200"));
  // Usable again: the tip says what the field means, no longer the fault.
  EXPECT_NE(eh->lineEdit()->toolTip(), marked);
  // The tip is in Portuguese, the window's language at start.
  EXPECT_TRUE(eh->lineEdit()->toolTip().startsWith(QStringLiteral("Escala horizontal do desenho")))
      << eh->lineEdit()->toolTip().toStdString();
  // Once "200" is typed, ev follows at a tenth again.
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("20"));
}

// Choosing through setCurrentIndex goes through the index change rather than typing. ev still
// follows at a tenth: 100000 gives 10000, and 1000 gives 100.
TEST(MainWindowTest, ChoosingFromTheListSetsTheVertical) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  auto* eh = Find<QComboBox>(window, "eh");
  eh->setCurrentIndex(eh->findText(QStringLiteral("100000")));
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("10000"));
  eh->setCurrentIndex(eh->findText(QStringLiteral("1000")));
  EXPECT_EQ(Find<QComboBox>(window, "ev")->currentText(), QStringLiteral("100"));
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
}

// Edit7 turns the typed comma into a point as it arrives. The cursor stays at 3, the end of "0.5",
// and the model receives the same "0.5".
TEST(MainWindowTest, DecimalCommaInAGridStep) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  auto* edit = Find<QLineEdit>(window, "Edit7");
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("0,5"));
  EXPECT_EQ(edit->text(), QStringLiteral("0.5"));
  EXPECT_EQ(edit->cursorPosition(), 3);
  EXPECT_EQ(window.Model().Text(ControlId::Edit7), "0.5");
}

TEST(MainWindowTest, ChoiceRulesWithoutTriangles) {
  WindowFixture fixture;
  // The terrain file is written before Start, so the window reads it as it starts.
  perfil::testing::WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(0));
  MainWindow& window = fixture.Start();
  // With this terrain, the clicks on interpItem1 and rg3Item0 are undone: interpItem0 and rg3Item1
  // stay checked, and Edit3 stays enabled.
  QTest::mouseClick(Find<QRadioButton>(window, "interpItem1"), Qt::LeftButton);
  EXPECT_TRUE(Find<QRadioButton>(window, "interpItem0")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(window, "rg3Item1")->isChecked());
  QTest::mouseClick(Find<QRadioButton>(window, "rg3Item0"), Qt::LeftButton);
  EXPECT_TRUE(Find<QRadioButton>(window, "interpItem0")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(window, "rg3Item1")->isChecked());
  EXPECT_TRUE(Find<QLineEdit>(window, "Edit3")->isEnabled());
}

TEST(MainWindowTest, ChoiceRulesWithTriangles) {
  WindowFixture fixture;
  // With this terrain, the same choices take. Choosing interpItem1 disables Edit3, and going back
  // to interpItem0 enables it again.
  perfil::testing::WriteBytes(fixture.Exchange().TerrainFile(), testing::TerrainFile(1));
  MainWindow& window = fixture.Start();
  QTest::mouseClick(Find<QRadioButton>(window, "interpItem1"), Qt::LeftButton);
  EXPECT_EQ(window.Model().State(ControlId::interp).selected, 1);
  EXPECT_FALSE(Find<QLineEdit>(window, "Edit3")->isEnabled());
  QTest::mouseClick(Find<QRadioButton>(window, "rg3Item0"), Qt::LeftButton);
  EXPECT_EQ(window.Model().State(ControlId::rg3).selected, 0);
  QTest::mouseClick(Find<QRadioButton>(window, "interpItem0"), Qt::LeftButton);
  EXPECT_TRUE(Find<QLineEdit>(window, "Edit3")->isEnabled());
  QTest::mouseClick(Find<QCheckBox>(window, "cb4"), Qt::LeftButton);
  // The model follows the check box's click.
  EXPECT_TRUE(window.Model().State(ControlId::cb4).checked);
}

TEST(MainWindowTest, F1OpensContext190OrSaysWhyNot) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  // The window is activated and awaited, so the F1 key event reaches it.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F1);
  // The first F1 calls the viewer once, on the help file, with the help-context command and the
  // number 190, and shows no box.
  ASSERT_EQ(fixture.viewer.calls.size(), 1u);
  EXPECT_EQ(fixture.viewer.calls[0].file, fixture.Exchange().HelpFile().string());
  EXPECT_EQ(fixture.viewer.calls[0].command, app::kHhHelpContext);
  EXPECT_EQ(fixture.viewer.calls[0].data, 190u);
  EXPECT_TRUE(fixture.boxes.texts.isEmpty());
  // Once the viewer reports that it found nothing, F1 shows one message in the new language. That
  // message names the help file's path, even though the file has just been written.
  fixture.viewer.found = false;
  perfil::testing::WriteBytes(fixture.Exchange().HelpFile(), "chm");
  window.Model().SetLanguage(Language::English);
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(fixture.boxes.texts,
            QStringList{QStringLiteral("No help viewer (CHM) was found. File looked for: ") +
                        QString::fromStdString(fixture.Exchange().HelpFile().string())});
}

TEST(MainWindowTest, HistoryDialog) {
  WindowFixture fixture;
  MainWindow& window = fixture.Start();
  HistoryDialog& history = window.History();
  bool wasShown = false;
  QString document;
  // A zero-delay timer runs inside the modal loop that the click starts. It reads the dialog while
  // it is shown, types into the view, and closes the dialog with Fechar. Only after that does
  // click() return.
  QTimer::singleShot(0, [&] {
    wasShown = history.isVisible();
    document = history.View()->toPlainText();
    // The view accepts typing; the second opening shows that the typing is not kept.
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
  // The first opening shows the Portuguese headings and the version's row.
  for (const char* row : {"DATA", "VERSÃO", "ALTERAÇÕES", "1.0.0.0"}) {
    EXPECT_TRUE(document.contains(QString::fromUtf8(row))) << row;
  }
  // Nothing typed in the view is kept for the next opening; the dialog
  // speaks the window's language.
  window.Model().SetLanguage(Language::English);
  // The second opening goes through ShowHistory. reject() ends its loop after the text is read.
  QTimer::singleShot(0, [&] {
    document = history.View()->toPlainText();
    history.reject();
  });
  window.ShowHistory();
  EXPECT_FALSE(document.contains(QStringLiteral("editado")));
  // The history itself in the window's language.
  EXPECT_TRUE(document.contains(QStringLiteral("CHANGES")));
  EXPECT_FALSE(document.contains(QStringLiteral("ALTERAÇÕES")));
  EXPECT_EQ(history.windowTitle(), QStringLiteral("Update History"));
  EXPECT_EQ(Find<QPushButton>(history, "Fechar")->text(), QStringLiteral("Close"));
}

}  // namespace
}  // namespace perfil::ui
