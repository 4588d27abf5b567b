// A long run on the Qt window: the window moves, takes typing and paints
// while the run goes on its thread; the close box stops the run and the
// window closes with "0" once it has stopped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "ui/wait_for_run.h"
#include "ui_test_support.h"

namespace perfil::ui {
namespace {

namespace fs = std::filesystem;
using app::ControlId;
using perfil::testing::WriteBytes;
using testing::Find;
using testing::WindowFixture;

TEST(RunOnWorkerTest, TheWindowStaysFreeDuringALongRunAndItsCloseBoxStopsIt) {
  WindowFixture fixture;
  fixture.capacities = Capacities{};  // room for the large terrain
  WriteBytes(fixture.Exchange().TerrainFile(), perfil::testing::LargeTerrainFile(400));
  MainWindow& window = fixture.Start();
  QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
  ASSERT_TRUE(window.Model().IsRunning());
  EXPECT_FALSE(Find<QPushButton>(window, "Button1")->isVisible()) << "behind the bar";
  EXPECT_FALSE(Find<QPushButton>(window, "Button3")->isVisible());
  EXPECT_TRUE(Find<QProgressBar>(window, "pb1")->isVisible());

  // Moved, typed into and painted while the run goes.
  const QPoint moved = window.pos() + QPoint(40, 30);
  window.move(moved);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.pos(), moved);
  auto* layer = Find<QLineEdit>(window, "Edit1");
  layer->end(false);
  QTest::keyClicks(layer, QStringLiteral("X"));
  EXPECT_EQ(window.Model().Text(ControlId::Edit1), "PerfilX");
  window.repaint();
  window.Model().Calcular();  // one run at a time
  ASSERT_TRUE(window.Model().IsRunning()) << "the run outlasted the user's actions";

  window.close();  // the close box
  EXPECT_FALSE(window.IsClosed()) << "the window waits for the run to stop";
  WaitForRun(window);
  EXPECT_TRUE(window.IsClosed());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(fixture.Status(), "0");
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileDrawing())) << "no drawing left";
  EXPECT_FALSE(fs::exists(fixture.Exchange().ProfileTable()));
  EXPECT_TRUE(fixture.boxes.texts.isEmpty())
      << fixture.boxes.texts.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace perfil::ui
