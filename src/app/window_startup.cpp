/*
 * Carries out the window's start-up steps on the exchange directory and turns the start arguments
 * into a mode. Each filesystem check passes an error code it ignores, so a failed check reads as
 * an absent file or directory.
 */
#include "app/window_startup.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/text_encoding.h"
#include "base/native_file.h"
#include "data/options/settings_file.h"
#include "data/readers/family_settings.h"
#include "data/readers/terrain_reader.h"

namespace perfil::app {

// Only the first argument counts: "Rapido" gives Quick, "Secoes" gives Sections, and anything else
// or none gives Normal.
StartMode StartModeFromArguments(std::span<const std::string> arguments) {
  if (arguments.empty()) return StartMode::Normal;
  if (arguments.front() == "Rapido") return StartMode::Quick;
  if (arguments.front() == "Secoes") return StartMode::Sections;
  return StartMode::Normal;
}

void WindowStartup::ForgetStatus() const {
  std::error_code ignored;
  // A status file that is missing or cannot be removed is not reported.
  std::filesystem::remove(exchange_.StatusFile(), ignored);
}

std::optional<WindowStartup::Settings> WindowStartup::ReadSettings(RunOptions& options) const {
  std::error_code ignored;
  if (!std::filesystem::exists(exchange_.SettingsFile(), ignored)) return std::nullopt;
  return Settings{LoadSettings(exchange_.SettingsFile(), options).error};
}

int WindowStartup::FamilyLanguageIndex() const {
  return ReadLanguageIndex(exchange_.FamilySettings());
}

std::int32_t WindowStartup::TerrainTriangles() const {
  // The look gets working data of its own, so no run's data is touched.
  auto look = std::make_unique<WorkingData>(Capacities{capacities_.linePoints, 1});
  ThreadSleeper pauses;
  // Without an injected sleeper, a ThreadSleeper makes the retry pauses real.
  ReadTerrainFile(*look, exchange_.TerrainFile(),
                  sleeper_ != nullptr ? *sleeper_ : static_cast<Sleeper&>(pauses),
                  TerrainExtent::FirstTriangle);
  return look->TriangleCount;
}

std::optional<PerfilError> WindowStartup::MissingExchangeDir() const {
  std::error_code ignored;
  if (std::filesystem::is_directory(exchange_.dir, ignored)) return std::nullopt;
  return PerfilError(ErrorKind::Input, "the exchange directory does not exist",
                     PathToUtf8(exchange_.dir), 0,
                     FileFacts(Fault::NoExchangeDir, SystemReason::NoDirectory));
}

}  // namespace perfil::app
