// LandXML's question: the window on a LandXML file instead of dtm.tri asks
// once which surface and alignment to read (when the file holds several),
// reads them at start-up, and puts them in every run's request.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/landxml_source.h"
#include "app/window_ports.h"
#include "base/exchange_dir.h"
#include "data/readers/landxml_reader.h"
#include "data/working/working_data.h"
#include "run/run_calculation.h"
#include "words/language.h"

namespace perfil::app {

class WindowLandXml {
 public:
  /// The surface and alignment of `file` (of which `contents` lists the
  /// names; empty when the list could not be read), asked through `choices`
  /// when there is a choice, and the alignment's grade line (unless
  /// `askDesign` is false: the only one is then drawn, none of several).
  /// False when the user cancelled or could not be asked: the window then
  /// closes.
  bool Choose(const std::filesystem::path& file, const LandXmlContents& contents,
              ChoicePort* choices, Language language, bool askDesign = true);

  /// What start-up shows of the chosen surface and alignment.
  struct Look {
    std::int32_t triangles = 0;
    /// The alignment's start station, as the start chainage field shows it.
    std::string startChainage;
  };
  /// Reads the file as a run will (the interval and tolerance of `options`),
  /// keeping the names it read. Throws what the reader throws.
  Look Read(const RunOptions& options, const Capacities& capacities);

  /// The file and names chosen; empty on the exchange directory.
  const std::optional<LandXmlSource>& Source() const { return source_; }
  bool Active() const { return source_.has_value(); }

  /// The request reads the file and writes beside it (nothing on the
  /// exchange directory).
  void AddTo(RunRequest& request) const;
  /// Whether "Calcular" keeps the settings in perfil.cfg: always on dtm.tri;
  /// on a LandXML file only where the exchange directory exists.
  bool KeepsSettings(const ExchangeDir& exchange) const;

 private:
  std::optional<LandXmlSource> source_;
};

}  // namespace perfil::app
