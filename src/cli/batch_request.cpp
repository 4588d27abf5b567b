#include "cli/batch_request.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "data/options/settings_file.h"
#include "data/readers/family_settings.h"
#include "data/text/number_text.h"
#include "words/table_words.h"

namespace perfil::cli {
namespace {

bool SetsOption(const BatchOptions& batch, std::string_view name) {
  for (const auto& set : batch.sets) {
    if (set.first == name) return true;
  }
  return false;
}

// The table in the conventions of the user's spreadsheet: as --table-style
// says, else as tolbec.ini's language, like the window; its header in
// --language's words, else tolbec.ini's language.
TableStyle TableStyleOf(const BatchOptions& batch, const ExchangeDir& exchange) {
  TableStyle style = TableStyleForLanguage(ReadLanguageIndex(exchange.FamilySettings()));
  if (batch.tableStyle == "pt") style = kPortugueseTable;
  if (batch.tableStyle == "en") style = kEnglishTable;
  style.header = TableHeaderFor(FileLanguage(batch, exchange));
  return style;
}

// The terrain and the line from a LandXML file, shaped by its flags.
void AddLandXml(const BatchOptions& batch, RunRequest& request) {
  request.terrain.landxml = *batch.landxml;
  request.terrain.surface = batch.surface;
  request.terrain.furtherSurfaces = batch.furtherSurfaces;
  request.terrain.alignment = batch.alignment;
  // The flags are the options of the same names, as --set gives them.
  if (batch.stationInterval) request.options.stationInterval = PlainNumber(*batch.stationInterval);
  if (batch.spiralTolerance) request.options.spiralTolerance = PlainNumber(*batch.spiralTolerance);
  request.terrain.chainageFromLandXml = !SetsOption(batch, "startChainage");
}

}  // namespace

ExchangeDir ExchangeOf(const BatchOptions& batch) {
  return batch.dir.empty() ? DefaultExchangeDir() : ExchangeDir{batch.dir};
}

Language FileLanguage(const BatchOptions& batch, const ExchangeDir& exchange) {
  if (!batch.language.empty()) return BatchLanguage(batch.language);
  return LanguageOfIndex(ReadLanguageIndex(exchange.FamilySettings()));
}

void ApplyOverrides(const BatchOptions& batch, RunOptions& options) {
  for (const auto& [name, value] : batch.sets) {
    try {
      SetRunOption(options, name, value);
    } catch (const PerfilError& e) {
      // Say that the command line, not a file, holds the bad value. The
      // facts stay for the other languages' sentences, the option's name
      // only in the text (where the English line has always had it).
      ErrorFacts facts = e.facts();
      facts.option.clear();
      throw PerfilError(ErrorKind::Options, "--set: " + std::string(e.what()), {}, 0,
                        std::move(facts));
    }
  }
}

void LoadOptions(RunOptions& options, const ExchangeDir& exchange, const BatchOptions& batch,
                 const BatchStreams& streams) {
  if (std::filesystem::exists(exchange.SettingsFile())) {
    const SettingsLoadResult loaded = LoadSettings(exchange.SettingsFile(), options);
    if (loaded.error) {
      PrintLine(streams.err,
                BatchWords(BatchLanguage(batch.language)).SettingsWarning(*loaded.error));
    }
  }
  ApplyOverrides(batch, options);
}

RunRequest BatchRequest(const ExchangeDir& exchange, const BatchOptions& batch,
                        const BatchStreams& streams) {
  RunRequest request;
  LoadOptions(request.options, exchange, batch, streams);
  request.mode = batch.sections ? RunMode::Sections : RunMode::Profile;
  request.exchange = exchange;
  if (batch.out) request.drawing = *batch.out;
  request.discardDrawing = batch.noDrawing;
  request.picture = batch.svg || batch.png || batch.pdf;
  request.tableFile = batch.table;
  request.tableStyle = TableStyleOf(batch, exchange);
  request.volumesFile = batch.volumes;
  if (batch.swellFactor) request.swellFactor = static_cast<double>(*batch.swellFactor);
  request.exhaustive = batch.exhaustive;
  if (batch.landxmlOut) {
    request.table = true;
    request.lineAsRead = true;
  }
  if (batch.landxml) AddLandXml(batch, request);
  if (batch.designPvi) request.design.pviTable = *batch.designPvi;
  request.design.profAlign = batch.design;
  return request;
}

}  // namespace perfil::cli
