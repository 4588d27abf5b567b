// What perfil-batch says, in one language per run: English unless
// --language chooses Portuguese or Spanish. The sentences are the window's
// dictionary's (src/app/dictionary.tsv), so both programs say a thing the
// same way, and numbers are written as the language writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/language.h"
#include "base/error.h"
#include "data/readers/landxml_reader.h"

namespace perfil::cli {

/// The language --language names ("pt", "es", "en"); English for anything
/// else, the empty text included.
app::Language BatchLanguage(std::string_view code);

class BatchWords {
 public:
  explicit BatchWords(app::Language language = app::Language::English) : language_(language) {}

  app::Language language() const { return language_; }

  /// A sentence of the dictionary (its Portuguese key) in the run's language,
  /// with %1, %2, ... filled in.
  std::string Say(std::string_view portuguese, std::initializer_list<std::string> args = {}) const;
  /// A whole number, or a number written with ".", in the language's form.
  std::string Number(long long n) const;
  std::string Number(std::string_view plain) const;

  /// An error: in English as "<file>:<line>: <reason>"; in the other
  /// languages the window's sentence, options named as --set names them.
  std::string Error(const PerfilError& error) const;
  /// The run's abort message (no elevation anywhere).
  std::string Aborted() const;
  /// A settings file read only in part.
  std::string SettingsWarning(const PerfilError& error) const;
  /// "3 stations without elevation: E11, E12, E13", the labels cut after ten.
  std::string MissingElevations(const std::vector<std::string>& labels) const;
  /// What was read from a LandXML file (surface, alignment, faces left out, units).
  std::string LandXml(const LandXmlReadReport& report) const;
  /// The sections drawing that holds no section.
  std::string NoSection() const;
  /// "profile: N points, N triangles, N rows, " or "sections: N points, N triangles, ".
  std::string Counts(bool sections, long long points, long long triangles, long long rows) const;
  /// "N entities, 0.52 s".
  std::string EntitiesAndTime(long long entities, double seconds) const;
  std::string OutOfMemory() const;

 private:
  app::Language language_;
};

}  // namespace perfil::cli
