// F1 where the family's help file is not there: our manual, in the window's
// language, opened in a window of the program's at the field's topic.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>

#include "app/help_manual.h"
#include "ui/help_viewer.h"
#include "ui/manual_window.h"

namespace perfil::ui {
namespace {

using app::ControlId;

TEST(ManualWindowTest, OpensAtTheFieldsTopicInTheLanguage) {
  const struct {
    Language language;
    const char* title;
    const char* heading;  // the text size's topic
  } rows[] = {{Language::Portuguese, "Perfil — Ajuda", "Tamanho do Texto"},
              {Language::Spanish, "Perfil — Ayuda", "Tamaño del Texto"},
              {Language::English, "Perfil — Help", "Size of Text"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    DesktopHelpViewer viewer(QStringList{});
    ASSERT_TRUE(viewer.ShowManual(row.language, app::HelpTopic(ControlId::cbb)));
    ManualWindow* manual = viewer.Manual();
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->windowTitle(), QString::fromUtf8(row.title));
    EXPECT_EQ(manual->source().fragment(), QStringLiteral("cbb"));
    // The topic's heading is the first line in view, not the page's top.
    const QTextCursor top = manual->cursorForPosition(QPoint(8, 8));
    EXPECT_EQ(top.block().text(), QString::fromUtf8(row.heading));
  }
}

}  // namespace
}  // namespace perfil::ui
