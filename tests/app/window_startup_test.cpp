// Start-up's steps alone: the settings read over the defaults (a damaged
// line keeps the lines before it), a missing exchange directory named, and
// the terrain read only as far as its first triangle.
#include "app/window_startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/exchange_files.h"
#include "support/test_support.h"

namespace perfil::app {
namespace {

using perfil::testing::CrLf;
using perfil::testing::WriteBytes;

// Counts pauses instead of waiting, so a test can tell whether a read was retried.
struct CountedPauses final : Sleeper {
  int pauses = 0;
  void SleepMs(int) override { ++pauses; }
};

// The startup reads from a scratch exchange directory and pauses through the counter.
struct StartupFixture {
  perfil::testing::ScratchDir dir;
  ExchangeDir exchange{dir.path()};
  CountedPauses pauses;
  WindowStartup startup{exchange, &pauses, Capacities{1000, 1000}};
};

TEST(WindowStartup, TheSettingsOverTheDefaultsUpToADamagedLine) {
  StartupFixture f;
  RunOptions options;
  options.hScale = "1000";
  // With no settings file, ReadSettings returns nothing and leaves the options as they were.
  EXPECT_FALSE(f.startup.ReadSettings(options)) << "no settings file";
  EXPECT_EQ(options.hScale, "1000");

  std::vector<std::string> lines = perfil::testing::DefaultSettingsLines();
  lines[0] = "1";  // interp
  lines[1] = "x";  // reinterp: damaged
  lines[5] = "5000";
  // The lines are written with CR LF ends, the way the settings file is written.
  WriteBytes(f.exchange.SettingsFile(), CrLf(lines));
  RunOptions read;
  // These presets are values that the damaged line, and every line after it, must leave alone.
  read.reinterpMode = 1;
  read.hScale = "1000";
  const auto settings = f.startup.ReadSettings(read);
  ASSERT_TRUE(settings);
  // A result that holds an error means the file was found but only partly read.
  ASSERT_TRUE(settings->error);
  EXPECT_EQ(settings->error->fault(), Fault::FileFormat);
  EXPECT_EQ(read.interpMode, 1) << "the line before the damage";
  EXPECT_EQ(read.reinterpMode, 1) << "the damaged line keeps what was there";
  EXPECT_EQ(read.hScale, "1000") << "lines after the damage are not read";
}

TEST(WindowStartup, AMissingExchangeDirectoryIsNamed) {
  StartupFixture f;
  EXPECT_FALSE(f.startup.MissingExchangeDir());
  // This path lies under the scratch directory, but nothing is ever created there.
  WindowStartup elsewhere{ExchangeDir{f.dir.path() / "varelo"}, &f.pauses, Capacities{}};
  const auto missing = elsewhere.MissingExchangeDir();
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->fault(), Fault::NoExchangeDir);
}

TEST(WindowStartup, TheTerrainIsReadAsFarAsItsFirstTriangle) {
  const struct {
    int triangles;
    int seen;
  } cases[] = {{0, 0}, {1, 1}, {5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.triangles);
    StartupFixture f;
    WriteBytes(f.exchange.TerrainFile(), perfil::testing::TerrainFile(c.triangles));
    EXPECT_EQ(f.startup.TerrainTriangles(), c.seen);
    // A terrain file that is present is read without a single pause.
    EXPECT_EQ(f.pauses.pauses, 0);
  }
  StartupFixture f;
  EXPECT_EQ(f.startup.TerrainTriangles(), 0) << "no file: nothing seen";
  EXPECT_GT(f.pauses.pauses, 0) << "after the reader's retries";
}

}  // namespace
}  // namespace perfil::app
