/*
 * Words everything perfil-batch prints. Each sentence is a Portuguese key that TranslateText turns
 * into the chosen language, after which FillIn puts the arguments in for %1, %2 and so on. Numbers
 * are first written plainly with to_chars and then put in the language's form by Number. Print and
 * PrintLine write and flush at once, PrintLine adding the program's name; errors are worded by
 * DescribeError in English and by ErrorText otherwise.
 */
#include "cli/batch_wording.h"

#include <charconv>

#include "base/cp1252.h"
#include "base/native_file.h"
#include "words/error_text.h"
#include "words/user_numbers.h"

namespace perfil::cli {
namespace {

// The sentences, by their Portuguese keys in the dictionary; its English
// column holds what perfil-batch has always printed.
constexpr const char* kSettingsWarning =
    "aviso: %1 (as configurações daí em diante ficam com os valores padrão)";
// The singular or plural sentence is chosen by the count in MissingElevations.
constexpr const char* kOneMissing = "%1 estaca sem cota: %2";
constexpr const char* kManyMissing = "%1 estacas sem cota: %2";
constexpr const char* kAndMore = " e mais %1";
constexpr const char* kLandXmlRead = "landxml: superfície '%1', eixo '%2'";
// Appended once for each further surface drawn.
constexpr const char* kFurtherSurface = ", superfície '%1' desenhada junto";
constexpr const char* kOneInvisibleFace = ", %1 face invisível deixada de fora";
constexpr const char* kInvisibleFaces = ", %1 faces invisíveis deixadas de fora";
constexpr const char* kFeet = ", comprimentos em pés internacionais convertidos em metros";
constexpr const char* kSurveyFeet = ", comprimentos em pés topográficos americanos convertidos em metros";
constexpr const char* kNoUnits = ", sem Units no arquivo: comprimentos lidos como metros";
constexpr const char* kNoSection =
    "nenhuma seção transversal encontra o terreno: o desenho não tem nenhuma seção";
// Both counts sentences end in ", " because kEntitiesAndTime follows them.
constexpr const char* kProfileCounts = "perfil: %1 pontos, %2 triângulos, %3 linhas, ";
constexpr const char* kSectionCounts = "seções: %1 pontos, %2 triângulos, ";
constexpr const char* kEntitiesAndTime = "%1 entidades, %2 s";
constexpr const char* kOutOfMemory = "memória insuficiente";
constexpr const char* kDesignRead = "greide '%1': %2 PIVs";
constexpr const char* kCurvesOverlap =
    "as curvas verticais do greide se sobrepõem de %1 a %2: ali o greide não é definido nem "
    "desenhado";

std::string Count(long long n) {
  char buf[24];
  // 24 characters hold any long long, sign included.
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

std::string Seconds(double s) {
  char buf[32];
  // Two decimals: 1.5 becomes "1.50".
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, s, std::chars_format::fixed, 2).ptr);
}

// A chainage to the millimetre, with ".", for Number() to put in the language's form.
std::string Metres(double v) {
  char buf[64];
  // Three decimals: 1234.5 becomes "1234.500".
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr);
}

// A file the command line named is echoed as it was given; the others (the
// run's own names) as UTF-8.
std::string FileText(const BatchOptions& batch, const std::filesystem::path& file) {
  // Only the svg, png, pdf and table paths of the command line are compared; a match is echoed
  // with string(), anything else goes through PathToUtf8.
  for (const auto* given : {&batch.svg, &batch.png, &batch.pdf, &batch.table}) {
    if (*given && file == **given) return file.string();
  }
  return PathToUtf8(file);
}

}  // namespace

void Print(std::FILE* f, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), f);
  // Flushed after every write so each line appears at once.
  std::fflush(f);
}

void PrintLine(std::FILE* f, std::string_view text) {
  // Every line, the summary on the output stream included, starts with the program's name.
  Print(f, "perfil-batch: " + std::string(text) + "\n");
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
  // Reached for a kind outside the enumerators.
  return kExitOutput;
}

std::string DescribeError(const PerfilError& error) {
  std::string s;
  // A file takes precedence over an option name, and its line number shows only when positive:
  // "a.txt:12: reason" or "hScale: reason".
  if (!error.file().empty()) {
    s += error.file();
    if (error.line() > 0) s += ":" + Count(error.line());
    s += ": ";
  } else if (!error.option().empty()) {
    s += error.option() + ": ";
  }
  return s + Utf8FromCp1252(error.reason());
}

Language BatchLanguage(std::string_view code) {
  if (code == "pt") return Language::Portuguese;
  if (code == "es") return Language::Spanish;
  // Any other code, empty included, gives English.
  return Language::English;
}

std::string BatchWords::Say(std::string_view portuguese,
                            std::initializer_list<std::string> args) const {
  return FillIn(TranslateText(portuguese, language_), args);
}

std::string BatchWords::Number(long long n) const { return NumberForUser(n, language_); }

std::string BatchWords::Number(std::string_view plain) const {
  return NumberForUser(plain, language_);
}

std::string BatchWords::Error(const PerfilError& error) const {
  if (language_ == Language::English) return DescribeError(error);
  // The command line names options as --set does. A --set value's error
  // carries the option's name in its text only ("--set: hScale: ...").
  const auto asGiven = [](std::string_view option) { return std::string(option); };
  constexpr std::string_view kSet = "--set: ";
  const std::string& reason = error.reason();
  // ApplyOverrides clears the option and puts its name in the text, as "--set: hScale: ...". This
  // takes "hScale" back out as the option fact so the translated sentence can name it; a reason
  // without a second colon, or a Fault::Other error, is worded as it is.
  if (error.option().empty() && error.fault() != Fault::Other && reason.starts_with(kSet)) {
    const std::size_t colon = reason.find(':', kSet.size());
    if (colon != std::string::npos) {
      ErrorFacts facts = error.facts();
      facts.option = reason.substr(kSet.size(), colon - kSet.size());
      // Same kind, reason, file and line as the error, with only the option fact added.
      const PerfilError named(error.kind(), reason, error.file(), error.line(), std::move(facts));
      return ErrorText(named, language_, asGiven);
    }
  }
  return ErrorText(error, language_, asGiven);
}

std::string BatchWords::Aborted() const {
  // The abort message is held in Windows-1252 and converted before it is looked up.
  return TranslateText(Utf8FromCp1252(kAbortMessage), language_);
}

std::string BatchWords::SettingsWarning(const PerfilError& error) const {
  return Say(kSettingsWarning, {Error(error)});
}

std::string BatchWords::OutOfMemory() const { return Say(kOutOfMemory); }

std::string BatchWords::SummaryLine(const BatchOptions& batch, const RunResult& result,
                                    double seconds,
                                    const std::vector<std::filesystem::path>& written) const {
  const RunReport& report = result.report;
  // The profile has a row for every point of the (densified) line; a
  // section's rows belong to that section alone, and stations outside the
  // terrain get none, so the sections line counts only what is certain.
  std::string line =
      result.mode == RunMode::Sections
          ? Say(kSectionCounts, {Number(report.linePoints), Number(report.triangles)})
          : Say(kProfileCounts,
                {Number(report.linePoints), Number(report.triangles), Number(report.rows)});
  // The seconds get two decimals first, then the language's form.
  line += Say(kEntitiesAndTime, {Number(report.entities), Number(Seconds(seconds))});
  // The drawing's path is named only when the drawing was kept.
  if (!batch.noDrawing) line += ", " + PathToUtf8(report.drawing);
  for (const std::filesystem::path& file : written) line += ", " + FileText(batch, file);
  return line;
}

std::vector<std::string> BatchWords::AfterwordLines(const RunResult& result) const {
  std::vector<std::string> lines;
  if (result.landxml) lines.push_back(LandXml(*result.landxml));
  if (result.design) {
    const DesignReport& design = *result.design;
    lines.push_back(Say(kDesignRead, {design.profile.name,
                                      Number(static_cast<long long>(design.profile.pvis.size()))}));
    for (const DesignOverlap& o : design.overlaps) {
      lines.push_back(Say(kCurvesOverlap, {Number(Metres(o.from)), Number(Metres(o.to))}));
    }
  }
  // What the drawing leaves out is said once, here.
  if (result.mode == RunMode::Sections && result.sectionsWithTerrain == 0) {
    lines.push_back(Say(kNoSection));
  } else if (!result.stationsWithoutElevation.empty()) {
    lines.push_back(MissingElevations(result.stationsWithoutElevation));
  }
  return lines;
}

std::string BatchWords::MissingElevations(const std::vector<std::string>& labels) const {
  // At most ten labels are listed: 13 labels show ten, then " e mais 3" in the language.
  constexpr std::size_t kShown = 10;
  std::string shown;
  for (std::size_t i = 0; i < labels.size() && i < kShown; ++i) {
    if (i > 0) shown += ", ";
    shown += Utf8FromCp1252(labels[i]);
  }
  if (labels.size() > kShown) {
    shown += Say(kAndMore, {Number(static_cast<long long>(labels.size() - kShown))});
  }
  const std::string count = Number(static_cast<long long>(labels.size()));
  // The singular sentence is only for exactly one label.
  return Say(labels.size() == 1 ? kOneMissing : kManyMissing, {count, shown});
}

std::string BatchWords::LandXml(const LandXmlReadReport& r) const {
  std::string line = Say(kLandXmlRead, {r.surface, r.alignment});
  for (const std::string& surface : r.furtherSurfaces) line += Say(kFurtherSurface, {surface});
  if (r.invisibleFaces > 0) {
    line += Say(r.invisibleFaces == 1 ? kOneInvisibleFace : kInvisibleFaces,
                {Number(r.invisibleFaces)});
  }
  // Only the exact unit names "foot" and "USSurveyFoot" add a sentence; any other unit adds
  // nothing.
  if (r.linearUnit == "foot") line += Say(kFeet);
  if (r.linearUnit == "USSurveyFoot") line += Say(kSurveyFeet);
  // A file without Units may be in feet: the run cannot tell, but can say.
  if (!r.unitsDeclared) line += Say(kNoUnits);
  return line;
}

}  // namespace perfil::cli
