/*
 * Holds the LandXML surface, alignment and grade line a window has chosen, and carries them from
 * the start-up questions through the first read to every run's request. Choose must succeed before
 * Read, which uses source_ directly. AddTo and KeepsSettings treat an empty source as the exchange
 * directory. Read writes back the names the reader settled on, so the requests that follow name
 * those.
 */
#include "app/window_landxml.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/options/option_checks.h"
#include "data/options/option_table.h"

namespace perfil::app {

bool WindowLandXml::Choose(const std::filesystem::path& file, const LandXmlContents& contents,
                           ChoicePort* choices, Language language, bool askDesign) {
  // Stays empty when the question has no lists, so SourceOf is given no answer.
  std::vector<int> answer;
  const ChoiceQuestion question = LandXmlQuestion(contents, file, language, askDesign);
  if (!question.lists.empty()) {
    // Asked once: every run of this window reads what is chosen now.
    if (choices == nullptr) return false;
    std::optional<std::vector<int>> chosen = choices->Choose(question);
    if (!chosen) return false;
    answer = std::move(*chosen);
  }
  std::optional<LandXmlSource> source = SourceOf(file, contents, answer, askDesign);
  if (!source) return false;
  // The grade lines belong to an alignment, so they are asked only once it is chosen. With a
  // single alignment this second question is not put here.
  if (askDesign && contents.alignments.size() > 1) {
    // The grade lines are the chosen alignment's: asked now it is known.
    const std::vector<std::string>& designs = DesignsOf(contents, *source);
    const ChoiceQuestion designQuestion = DesignQuestion(designs, file, source->alignment, language);
    if (!designQuestion.lists.empty()) {
      std::optional<std::vector<int>> chosen;
      if (choices != nullptr) chosen = choices->Choose(designQuestion);
      // Failure means a cancel, an answer that is not exactly one index, or an index PickDesign
      // rejects. source_ then keeps its previous value.
      if (!chosen || chosen->size() != 1 || !PickDesign(designs, chosen->front(), *source)) {
        return false;
      }
    }
  }
  source_ = std::move(source);
  return true;
}

WindowLandXml::Look WindowLandXml::Read(const RunOptions& options, const Capacities& capacities) {
  LandXmlChoice choice;
  choice.surface = source_->surface;
  choice.alignment = source_->alignment;
  choice.design = source_->design;
  choice.stationInterval = CheckedNumber(*FindOption("stationInterval"), options.stationInterval);
  choice.spiralTolerance = CheckedNumber(*FindOption("spiralTolerance"), options.spiralTolerance);
  // The read fills a WorkingData of its own, released on return; only its triangle count and the
  // start station leave it.
  auto read = std::make_unique<WorkingData>(capacities);
  const LandXmlReadReport report = ReadLandXmlFile(*read, source_->file, choice);
  source_->surface = report.surface;
  source_->alignment = report.alignment;
  source_->unitsDeclared = report.unitsDeclared;
  return {read->TriangleCount, ChainageText(report.startStation)};
}

void WindowLandXml::AddTo(RunRequest& request) const {
  if (!source_) return;
  request.terrain.landxml = source_->file;
  request.terrain.surface = source_->surface;
  request.terrain.alignment = source_->alignment;
  request.terrain.furtherSurfaces = source_->furtherSurfaces;
  request.design.profAlign = source_->design;
  // The field shows the start station read at start-up; what the user
  // types there wins, as --set startChainage does for perfil-batch.
  request.terrain.chainageFromLandXml = false;
  // The drawing's name carries the surface or the alignment only when the file holds several of
  // it.
  request.drawing =
      DrawingBeside(source_->file, request.mode, source_->severalSurfaces ? source_->surface : "",
                    source_->severalAlignments ? source_->alignment : "");
}

bool WindowLandXml::KeepsSettings(const ExchangeDir& exchange) const {
  if (!source_) return true;
  std::error_code ignored;
  // The ignored error_code makes a failed check count as no directory, so the settings are not
  // kept.
  return std::filesystem::is_directory(exchange.dir, ignored);
}

}  // namespace perfil::app
