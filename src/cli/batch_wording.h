// How perfil-batch words what happened: the summary line after a drawing,
// what the drawing leaves out, errors and warnings, and the exit codes. It
// speaks one language per run: English unless --language chooses Portuguese
// or Spanish. The sentences are the window's dictionary's
// (src/app/dictionary.tsv), so both programs say a thing the same way, and
// numbers are written as the language writes them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/batch_args.h"
#include "data/readers/landxml_reader.h"
#include "run/run_calculation.h"
#include "words/language.h"

namespace perfil::cli {

struct BatchStreams {
  std::FILE* out = stdout;  ///< the summary line
  std::FILE* err = stderr;  ///< warnings, errors, the abort message, progress
  bool errIsTerminal = false;
};

/// `text` as it stands, flushed at once.
void Print(std::FILE* f, std::string_view text);
/// "perfil-batch: <text>" and a new line.
void PrintLine(std::FILE* f, std::string_view text);

/// The exit code for an error that stopped a run.
ExitCode ExitCodeFor(ErrorKind kind);

/// One error as one line in English: "<file>:<line>: <what>", the reason
/// turned into UTF-8.
std::string DescribeError(const PerfilError& error);

/// The language --language names ("pt", "es", "en"); English for anything
/// else, the empty text included.
Language BatchLanguage(std::string_view code);

/// Everything perfil-batch says, in the run's language.
class BatchWords {
 public:
  explicit BatchWords(Language language = Language::English) : language_(language) {}

  Language language() const { return language_; }

  /// A sentence of the dictionary (its Portuguese key) in the run's language,
  /// with %1, %2, ... filled in.
  std::string Say(std::string_view portuguese, std::initializer_list<std::string> args = {}) const;
  /// A whole number, or a number written with ".", in the language's form.
  std::string Number(long long n) const;
  std::string Number(std::string_view plain) const;

  /// An error: in English as DescribeError says it; in the other languages
  /// the window's sentence, options named as --set names them.
  std::string Error(const PerfilError& error) const;
  /// The run's abort message (no elevation anywhere).
  std::string Aborted() const;
  /// A damaged perfil.cfg, as a warning: the run goes on.
  std::string SettingsWarning(const PerfilError& error) const;
  std::string OutOfMemory() const;

  /// "profile: 25 points, 120 triangles, 31 rows, 412 entities, 0.05 s,
  /// perfil.DXF, perfil.png": what a complete run made and wrote.
  std::string SummaryLine(const BatchOptions& batch, const RunResult& result, double seconds,
                          const std::vector<std::filesystem::path>& written) const;

  /// The lines that follow the summary: what a LandXML read found and what
  /// the drawing leaves out (stations without elevation, sections off the
  /// terrain).
  std::vector<std::string> AfterwordLines(const RunResult& result) const;

  /// "3 stations without elevation: E11, E12, E13", the labels cut after ten.
  std::string MissingElevations(const std::vector<std::string>& labels) const;
  /// What was read from a LandXML file: surface, alignment, faces left out,
  /// the units the lengths were converted from, or that the file names none.
  std::string LandXml(const LandXmlReadReport& report) const;

 private:
  Language language_;
};

}  // namespace perfil::cli
