// Start-up: the mode from the arguments, then the files of the exchange
// directory read (settings, language, as much of the terrain as the choice
// rules need) before the window shows.
#include "app/window_model.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/text_encoding.h"
#include "app/window_model_impl.h"
#include "base/native_file.h"
#include "data/options/settings_file.h"
#include "data/readers/family_settings.h"
#include "data/readers/terrain_reader.h"

namespace perfil::app {
StartMode StartModeFromArguments(std::span<const std::string> arguments) {
  if (arguments.empty()) return StartMode::Normal;
  if (arguments.front() == "Rapido") return StartMode::Quick;
  if (arguments.front() == "Secoes") return StartMode::Sections;
  return StartMode::Normal;
}

/// Nothing can be read or written without the exchange directory: said at
/// once (true), not after the reader's pauses or as a settings file that
/// cannot be written.
bool WindowModel::Impl::ExchangeDirMissing() {
  // A LandXML file brings its own terrain and line, and the drawing goes
  // beside it: the folder is not needed.
  if (landxml) return false;
  std::error_code ignored;
  if (std::filesystem::is_directory(exchange.dir, ignored)) return false;
  ShowMessage(Describe(PerfilError(ErrorKind::Input, "the exchange directory does not exist",
                                   PathToUtf8(exchange.dir), 0,
                                   FileFacts(Fault::NoExchangeDir, SystemReason::NoDirectory))));
  return true;
}

/// Whether the terrain file has triangles, read (with the reader's retries
/// while the surveying program may still be writing it) only as far as its
/// first triangle: the window shows at once however large the terrain. A
/// file that cannot be read counts what was read; the run reads the whole
/// file again at "Calcular" and reports a failure then.
std::int32_t WindowModel::Impl::TrianglesOfTerrainFile() {
  auto look = std::make_unique<WorkingData>(Capacities{capacities.linePoints, 1});
  ThreadSleeper pauses;
  ReadTerrainFile(*look, exchange.TerrainFile(),
                  ports.sleeper != nullptr ? *ports.sleeper : static_cast<Sleeper&>(pauses),
                  TerrainExtent::FirstTriangle);
  return look->TriangleCount;
}

void WindowModel::Start(StartMode mode) { Start(StartArguments{mode, {}}); }

void WindowModel::Start(const StartArguments& arguments) {
  Impl& m = *impl_;
  const StartMode mode = arguments.mode;
  m.mode = mode;
  const bool onLandXml = !arguments.landxml.empty();

  std::error_code ignored;
  // Only the surveying program's starts answer through dtm.esp.
  if (!onLandXml) std::filesystem::remove(m.exchange.StatusFile(), ignored);
  // Texts of the start-up (the quick run's messages) are in Portuguese: the
  // language is read once the start-up is over.
  SetLanguage(Language::Portuguese);

  if (std::filesystem::exists(m.exchange.SettingsFile(), ignored)) {
    RunOptions options = CollectOptions();
    const SettingsLoadResult loaded = LoadSettings(m.exchange.SettingsFile(), options);
    // Lines read before a bad one are kept, the others keep their defaults,
    // and start-up goes on: one damaged line must not cost the whole window.
    ShowOptions(options);
    if (loaded.error) m.ShowMessage(m.Describe(*loaded.error));
  }

  if (onLandXml) {
    // No calling program waits for this window: its question and messages
    // come in the user's language from the start.
    SetLanguage(static_cast<Language>(ReadLanguageIndex(m.exchange.FamilySettings())));
    if (!m.OpenLandXml(arguments.landxml)) {
      m.closed = true;
      m.ports.shell->CloseWindow();
      return;
    }
  } else {
    m.triangles = m.TrianglesOfTerrainFile();
  }
  ApplyChoiceRules();

  switch (mode) {
    case StartMode::Quick:
      m.ports.shell->Minimise();
      ChoiceChanged(ControlId::interp, 1);
      StartRun();
      // A run refused before it started; otherwise its end closes the window.
      if (!m.closed && !m.running) m.CloseWindow(true);
      return;
    case StartMode::Sections:
      SetLayout(WindowLayout::Section);
      break;
    case StartMode::Normal:
      break;
  }
  SetLanguage(static_cast<Language>(ReadLanguageIndex(m.exchange.FamilySettings())));
  m.ports.shell->ShowNormal();
  m.ExchangeDirMissing();
}

}  // namespace perfil::app
