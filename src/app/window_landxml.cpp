// The window on a LandXML file: the one question of which surface and
// alignment, the file read at start-up, and the run's request on it.
#include "app/window_model.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/window_model_impl.h"
#include "data/options/option_checks.h"
#include "data/options/option_table.h"
#include "data/readers/landxml_reader.h"

namespace perfil::app {

bool WindowModel::Impl::OpenLandXml(const std::filesystem::path& file) {
  LandXmlContents contents;
  const auto listFailure = FailureOf([&] { contents = ListLandXml(file); });
  std::vector<int> answer;
  if (!listFailure) {
    const ChoiceQuestion question = LandXmlQuestion(contents, file, language);
    if (!question.lists.empty()) {
      // Asked once: every run of this window reads what is chosen now.
      if (ports.choices == nullptr) return false;
      std::optional<std::vector<int>> chosen = ports.choices->Choose(question);
      if (!chosen) return false;
      answer = std::move(*chosen);
    }
  }
  std::optional<LandXmlSource> source = SourceOf(file, contents, answer);
  if (!source) return false;
  landxml = std::move(*source);

  // Read now, as dtm.tri is: the choice rules meet its triangles, the start
  // chainage shows the alignment's start station, and what is wrong with the
  // file is said at once (the run reads it again and says it again).
  const auto readFailure = listFailure ? listFailure : FailureOf([&] {
    const RunOptions options = self.CollectOptions();
    LandXmlChoice choice;
    choice.surface = landxml->surface;
    choice.alignment = landxml->alignment;
    choice.stationInterval = CheckedNumber(*FindOption("stationInterval"), options.stationInterval);
    choice.spiralTolerance = CheckedNumber(*FindOption("spiralTolerance"), options.spiralTolerance);
    auto read = std::make_unique<WorkingData>(capacities);
    const LandXmlReadReport report = ReadLandXmlFile(*read, file, choice);
    triangles = read->TriangleCount;
    landxml->surface = report.surface;
    landxml->alignment = report.alignment;
    landxml->unitsDeclared = report.unitsDeclared;
    SetText(ControlId::Edit20, ChainageText(report.startStation));
  });
  RefreshCaptions();
  RefreshVisibility();
  Notify(ControlId::Window);
  if (readFailure) ShowMessage(*readFailure);
  return true;
}

void WindowModel::Impl::AddLandXml(RunRequest& request) const {
  if (!landxml) return;
  request.terrain.landxml = landxml->file;
  request.terrain.surface = landxml->surface;
  request.terrain.alignment = landxml->alignment;
  // The field shows the start station read at start-up; what the user
  // types there wins, as --set startChainage does for perfil-batch.
  request.terrain.chainageFromLandXml = false;
  request.drawing =
      DrawingBeside(landxml->file, request.mode, landxml->severalSurfaces ? landxml->surface : "",
                    landxml->severalAlignments ? landxml->alignment : "");
}

bool WindowModel::Impl::KeepsSettings() const {
  if (!landxml) return true;
  std::error_code ignored;
  return std::filesystem::is_directory(exchange.dir, ignored);
}

}  // namespace perfil::app
