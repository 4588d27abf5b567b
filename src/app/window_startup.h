// Start-up: what the window learns of the exchange directory before it
// shows: the mode it was started in, the status file of an earlier window
// forgotten, the settings, the family's language, and as much of the
// terrain as the choice rules need. The window model runs the steps in
// their order; each is here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/start_arguments.h"
#include "base/error.h"
#include "base/exchange_dir.h"
#include "base/ports.h"
#include "data/working/working_data.h"
#include "words/language.h"

namespace perfil::app {

/// The mode of the first argument alone, as the surveying program passes it.
StartMode StartModeFromArguments(std::span<const std::string> arguments);

class WindowStartup {
 public:
  /// `sleeper` null waits for real between the reader's attempts.
  WindowStartup(ExchangeDir exchange, Sleeper* sleeper, Capacities capacities)
      : exchange_(std::move(exchange)), sleeper_(sleeper), capacities_(capacities) {}

  void SetMode(StartMode mode) { mode_ = mode; }
  StartMode Mode() const { return mode_; }

  /// Removes the status file an earlier window left: only this window's
  /// end answers the surveying program.
  void ForgetStatus() const;

  /// The settings file read over `options`: nothing when there is no file.
  /// Lines read before a bad one are kept, the others keep what `options`
  /// held; the error says which line was bad.
  struct Settings {
    std::optional<PerfilError> error;
  };
  std::optional<Settings> ReadSettings(RunOptions& options) const;

  /// The language tolbec.ini selects (its index: 0 Portuguese, 1 Spanish, 2 English).
  int FamilyLanguageIndex() const;
  Language FamilyLanguage() const { return static_cast<Language>(FamilyLanguageIndex()); }

  /// Whether the terrain file has triangles, read (with the reader's retries
  /// while the surveying program may still be writing it) only as far as its
  /// first triangle: the window shows at once however large the terrain. A
  /// file that cannot be read counts what was read; the run reads the whole
  /// file again at "Calcular" and reports a failure then.
  std::int32_t TerrainTriangles() const;

  /// The error of a missing exchange directory, said at once rather than
  /// after the reader's pauses or as a settings file that cannot be written.
  std::optional<PerfilError> MissingExchangeDir() const;

 private:
  ExchangeDir exchange_;
  Sleeper* sleeper_;
  Capacities capacities_;
  StartMode mode_ = StartMode::Normal;
};

}  // namespace perfil::app
