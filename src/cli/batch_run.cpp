#include "cli/batch_run.h"

#include <charconv>
#include <ctime>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "app/picture_actions.h"
#include "app/table_words.h"
#include "base/cp1252.h"
#include "base/exchange_dir.h"
#include "base/native_file.h"
#include "base/version.h"
#include "cli/batch_option_list.h"
#include "cli/batch_progress.h"
#include "cli/batch_words.h"
#include "data/readers/family_settings.h"
#include "data/options/settings_file.h"
#include "data/readers/terrain_reader.h"
#include "data/text/number_text.h"
#include "picture/pdf_writer.h"
#include "picture/png_writer.h"
#include "picture/svg_writer.h"
#include "run/landxml_writer.h"
#include "run/run_calculation.h"

namespace perfil::cli {
namespace {

// Short runs finish before a bar would help; only longer ones draw it.
constexpr double kProgressDelaySeconds = 1.0;

void Print(std::FILE* f, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), f);
  std::fflush(f);
}

void PrintLine(std::FILE* f, std::string_view text) {
  Print(f, "perfil-batch: " + std::string(text) + "\n");
}

std::string Count(long long n) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

ExchangeDir ExchangeOf(const BatchOptions& batch) {
  return batch.dir.empty() ? DefaultExchangeDir() : ExchangeDir{batch.dir};
}

// The options as a run takes them: perfil.cfg when present, then --set.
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

// The request as the quick mode has it: settings, the command line's
// choices, section mode. The run reads the terrain file once and applies the
// choice rules (no triangles: stations only, keep elevations) to what it
// finds. interpMode stays as loaded: the command line asks for what it wants
// with --set.
bool SetsOption(const BatchOptions& batch, std::string_view name);

// The language of what the files say (the table's header, the sheets'
// labels): --language's, else tolbec.ini's, like the window.
int FileLanguageIndex(const BatchOptions& batch, const ExchangeDir& exchange) {
  if (!batch.language.empty()) return static_cast<int>(BatchLanguage(batch.language));
  return ReadLanguageIndex(exchange.FamilySettings());
}

// The table in the conventions of the user's spreadsheet: as --table-style
// says, else as tolbec.ini's language, like the window; its header in
// --language's words, else tolbec.ini's language.
TableStyle TableStyleOf(const BatchOptions& batch, const ExchangeDir& exchange) {
  TableStyle style = TableStyleForLanguage(ReadLanguageIndex(exchange.FamilySettings()));
  if (batch.tableStyle == "pt") style = kPortugueseTable;
  if (batch.tableStyle == "en") style = kEnglishTable;
  style.header = app::TableHeaderForIndex(FileLanguageIndex(batch, exchange));
  return style;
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
  request.exhaustive = batch.exhaustive;
  if (batch.landxmlOut) {
    request.table = true;
    request.lineAsRead = true;
  }
  if (batch.landxml) {
    request.terrain.landxml = *batch.landxml;
    request.terrain.surface = batch.surface;
    request.terrain.alignment = batch.alignment;
    // The flags are the options of the same names, as --set gives them.
    if (batch.stationInterval) request.options.stationInterval = PlainNumber(*batch.stationInterval);
    if (batch.spiralTolerance) request.options.spiralTolerance = PlainNumber(*batch.spiralTolerance);
    request.terrain.chainageFromLandXml = !SetsOption(batch, "startChainage");
  }
  return request;
}

bool SetsOption(const BatchOptions& batch, std::string_view name) {
  for (const auto& set : batch.sets) {
    if (set.first == name) return true;
  }
  return false;
}

// What the LandXML output names and starts from: the names read, or the
// suite's own for a terrain file; stamped with the time of the run (UTC).
LandXmlOutput LandXmlOutputOf(const WorkingData& w, const RunResult& result,
                              std::vector<tptLinha> line) {
  LandXmlOutput out;
  if (result.landxml) {
    out.alignmentName = result.landxml->alignment;
    out.surfaceName = result.landxml->surface;
    out.geometry = result.landxml->geometry;
  }
  out.line = std::move(line);
  try {
    out.startChainage = ConvertOptionReal(w.options.startChainage, "startChainage");
  } catch (const PerfilError&) {
    out.startChainage = 0;  // sections do not use it
  }
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char date[16], time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
  std::strftime(time, sizeof time, "%H:%M:%S", &utc);
  out.date = date;
  out.time = time;
  return out;
}

// The pictures, once the run (and its drawing) is complete, and the tables
// the run wrote.
std::string WriteExtras(const BatchOptions& batch, const RunResult& result) {
  const app::Language language = app::LanguageOfIndex(FileLanguageIndex(batch, ExchangeOf(batch)));
  const SheetWords sheetWords = app::SheetWordsOf(
      [language](std::string_view text) { return app::TranslateText(text, language); });
  std::string written;
  if (batch.svg) {
    WriteSvg(*result.picture, result.pictureStyle, *batch.svg);
    written += ", " + batch.svg->string();
  }
  if (batch.png) {
    WritePng(*result.picture, result.pictureStyle,
             batch.pngWidth != 0 ? batch.pngWidth : kDefaultPngWidth, *batch.png);
    written += ", " + batch.png->string();
  }
  if (batch.pdf) {
    WritePdf(*result.picture, result.pictureStyle,
             PrintLayout(*result.picture, result.pictureStyle, Landscape(batch.paper), batch.fit,
                         TodayText(), sheetWords),
             *batch.pdf);
    written += ", " + batch.pdf->string();
  }
  for (const std::filesystem::path& table : result.report.tables) {
    written += ", " + (batch.table && table == *batch.table ? table.string() : PathToUtf8(table));
  }
  return written;
}

}  // namespace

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

ExitCode ExitCodeFor(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Options:
      return kExitUsage;
    case ErrorKind::Input:
      return kExitInput;
    case ErrorKind::Output:
      return kExitOutput;
  }
  return kExitOutput;
}

std::string DescribeError(const PerfilError& error) {
  std::string s;
  if (!error.file().empty()) {
    s += error.file();
    if (error.line() > 0) s += ":" + Count(error.line());
    s += ": ";
  } else if (!error.option().empty()) {
    s += error.option() + ": ";
  }
  return s + Utf8FromCp1252(error.reason());
}

int RunBatch(const BatchOptions& batch, const BatchStreams& streams, Sleeper& sleeper) {
  const double started = SteadySeconds();
  const BatchWords words(BatchLanguage(batch.language));
  std::unique_ptr<TerminalProgress> bar;
  try {
    // The arrays are large: keep them off the stack.
    auto w = std::make_unique<WorkingData>();
    const RunRequest request = BatchRequest(ExchangeOf(batch), batch, streams);

    if (streams.errIsTerminal) {
      bar = std::make_unique<TerminalProgress>(streams.err, kProgressDelaySeconds, SteadySeconds);
    }
    RunEnvironment env;
    env.sleeper = &sleeper;
    env.progress = bar.get();

    RunResult result = RunCalculation(*w, request, env);
    if (bar) bar->Finish();

    if (result.outcome != RunOutcome::Done) {
      PrintLine(streams.err, words.Aborted());
      return kExitAborted;
    }
    // The drawing is complete, but the run is not what was asked for.
    if (result.tableFailure) throw *result.tableFailure;
    const RunReport& report = result.report;
    // The profile has a row for every point of the (densified) line; a
    // section's rows belong to that section alone, and stations outside the
    // terrain get none, so the sections line counts only what is certain.
    std::string line =
        words.Counts(w->SectionMode, report.linePoints, report.triangles, w->LinePointCount);
    std::string extras = WriteExtras(batch, result);
    if (batch.landxmlOut) {
      WriteLandXmlResult(*result.table,
                         LandXmlOutputOf(*w, result, std::move(result.lineAsRead)),
                         *batch.landxmlOut);
      extras += ", " + PathToUtf8(*batch.landxmlOut);
    }
    line += words.EntitiesAndTime(report.entities, SteadySeconds() - started);
    if (!batch.noDrawing) line += ", " + PathToUtf8(report.drawing);
    PrintLine(streams.out, line + extras);
    if (result.landxml) PrintLine(streams.out, words.LandXml(*result.landxml));
    // What the drawing leaves out is said once, here.
    if (w->SectionMode && result.sectionsWithTerrain == 0) {
      PrintLine(streams.out, words.NoSection());
    } else if (!result.stationsWithoutElevation.empty()) {
      PrintLine(streams.out, words.MissingElevations(result.stationsWithoutElevation));
    }
    return kExitDone;
  } catch (const PerfilError& e) {
    if (bar) bar->Finish();
    PrintLine(streams.err, words.Error(e));
    return ExitCodeFor(e.kind());
  } catch (const std::bad_alloc&) {
    if (bar) bar->Finish();
    PrintLine(streams.err, words.OutOfMemory());
    return kExitOutput;
  } catch (const std::exception& e) {
    if (bar) bar->Finish();
    PrintLine(streams.err, e.what());
    return kExitOutput;
  }
}

int ListSettings(const BatchOptions& batch, const BatchStreams& streams) {
  try {
    RunOptions options;
    LoadOptions(options, ExchangeOf(batch), batch, streams);
    Print(streams.out, SettingsListing(options));
    return kExitDone;
  } catch (const PerfilError& e) {
    PrintLine(streams.err, BatchWords(BatchLanguage(batch.language)).Error(e));
    return ExitCodeFor(e.kind());
  }
}

int BatchMain(std::span<const std::string_view> args, const BatchStreams& streams) {
  BatchOptions batch;
  try {
    batch = ParseBatchArgs(args);
  } catch (const UsageError& e) {
    PrintLine(streams.err, e.what());
    Print(streams.err, "Try 'perfil-batch --help'.\n");
    return kExitUsage;
  }
  if (batch.help) {
    Print(streams.out, BatchUsageText());
    return kExitDone;
  }
  if (batch.version) {
    Print(streams.out, VersionLine("perfil-batch"));
    return kExitDone;
  }
  if (batch.listSettings) return ListSettings(batch, streams);
  ThreadSleeper sleeper;
  return RunBatch(batch, streams, sleeper);
}

}  // namespace perfil::cli
