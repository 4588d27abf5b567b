#include "cli/batch_wording.h"

#include <charconv>

#include "base/native_file.h"
#include "base/cp1252.h"

namespace perfil::cli {
namespace {

std::string Count(long long n) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

std::string Seconds(double s) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, s, std::chars_format::fixed, 2).ptr);
}

// A file the command line named is echoed as it was given; the others (the
// run's own names) as UTF-8.
std::string FileText(const BatchOptions& batch, const std::filesystem::path& file) {
  for (const auto* given : {&batch.svg, &batch.png, &batch.pdf, &batch.table}) {
    if (*given && file == **given) return file.string();
  }
  return PathToUtf8(file);
}

// "3 stations without elevation: E11, E12, E13", the labels cut after ten.
std::string MissingElevationLine(const std::vector<std::string>& labels) {
  constexpr std::size_t kShown = 10;
  std::string line = Count(static_cast<long long>(labels.size())) +
                     (labels.size() == 1 ? " station" : " stations") + " without elevation: ";
  for (std::size_t i = 0; i < labels.size() && i < kShown; ++i) {
    if (i > 0) line += ", ";
    line += Utf8FromCp1252(labels[i]);
  }
  if (labels.size() > kShown) {
    line += " and " + Count(static_cast<long long>(labels.size() - kShown)) + " more";
  }
  return line;
}

// "landxml: surface 'S', alignment 'A', 1 invisible face left out, lengths in
// US survey feet converted to metres": the scales and text heights assume metres.
std::string LandXmlLine(const LandXmlReadReport& r) {
  std::string line = "landxml: surface '" + r.surface + "', alignment '" + r.alignment + "'";
  if (r.invisibleFaces > 0) {
    line += ", " + Count(r.invisibleFaces) +
            (r.invisibleFaces == 1 ? " invisible face" : " invisible faces") + " left out";
  }
  if (r.linearUnit == "foot") line += ", lengths in international feet converted to metres";
  if (r.linearUnit == "USSurveyFoot") line += ", lengths in US survey feet converted to metres";
  // A file without Units may be in feet: the run cannot tell, but can say.
  if (!r.unitsDeclared) line += ", no Units in the file: lengths read as metres";
  return line;
}

}  // namespace

void Print(std::FILE* f, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), f);
  std::fflush(f);
}

void PrintLine(std::FILE* f, std::string_view text) {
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

std::string SettingsWarning(const PerfilError& error) {
  return "warning: " + DescribeError(error) + " (the settings from there on keep their defaults)";
}

std::string SummaryLine(const BatchOptions& batch, const RunResult& result, double seconds,
                        const std::vector<std::filesystem::path>& written) {
  const RunReport& report = result.report;
  const bool sections = result.mode == RunMode::Sections;
  std::string line = sections ? "sections: " : "profile: ";
  line += Count(report.linePoints) + " points, " + Count(report.triangles) + " triangles, ";
  // The profile has a row for every point of the (densified) line; a
  // section's rows belong to that section alone, and stations outside the
  // terrain get none, so the sections line counts only what is certain.
  if (!sections) line += Count(report.rows) + " rows, ";
  line += Count(report.entities) + " entities, " + Seconds(seconds) + " s";
  if (!batch.noDrawing) line += ", " + PathToUtf8(report.drawing);
  for (const std::filesystem::path& file : written) line += ", " + FileText(batch, file);
  return line;
}

std::vector<std::string> AfterwordLines(const RunResult& result) {
  std::vector<std::string> lines;
  if (result.landxml) lines.push_back(LandXmlLine(*result.landxml));
  // What the drawing leaves out is said once, here.
  if (result.mode == RunMode::Sections && result.sectionsWithTerrain == 0) {
    lines.push_back("no cross line meets the terrain: the drawing holds no section");
  } else if (!result.stationsWithoutElevation.empty()) {
    lines.push_back(MissingElevationLine(result.stationsWithoutElevation));
  }
  return lines;
}

}  // namespace perfil::cli
