#include "cli/batch_outputs.h"

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "cli/batch_request.h"
#include "picture/mass_diagram.h"
#include "picture/pdf_writer.h"
#include "picture/sheet_plan.h"
#include "picture/png_writer.h"
#include "picture/svg_writer.h"
#include "run/landxml_writer.h"
#include "words/sheet_words.h"

namespace perfil::cli {
namespace {

// What the LandXML output names and starts from: the names read, or the
// suite's own for a terrain file; stamped with the time of the run (UTC).
LandXmlOutput LandXmlOutputOf(const RunResult& result, std::vector<tptLinha> line) {
  LandXmlOutput out;
  if (result.landxml) {
    out.alignmentName = result.landxml->alignment;
    out.surfaceName = result.landxml->surface;
    out.geometry = result.landxml->geometry;
  }
  out.line = std::move(line);
  if (result.design) out.design = result.design->profile;
  out.furtherSurfaces = result.furtherSurfaces;
  try {
    out.startChainage = ConvertOptionReal(result.options->startChainage, "startChainage");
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

std::vector<MassPoint> MassPointsOf(const std::vector<VolumeRow>& rows) {
  std::vector<MassPoint> points;
  points.reserve(rows.size());
  // The line reaches a station from the one before where the volume between
  // them is known.
  for (const VolumeRow& r : rows) {
    points.push_back({r.chainage, r.massOrdinate, r.cutVolume.has_value()});
  }
  return points;
}

}  // namespace

std::vector<std::filesystem::path> WriteOutputs(const BatchOptions& batch, RunResult& result) {
  std::vector<std::filesystem::path> written;
  const Language language = FileLanguage(batch, ExchangeOf(batch));
  const Translator translate = [language](std::string_view text) {
    return TranslateText(text, language);
  };
  // The mass diagram, in the language of the files, when the run has volumes.
  std::shared_ptr<const Picture> massDiagram;
  if (result.volumes) {
    massDiagram = std::make_shared<const Picture>(
        MassDiagramPicture(MassPointsOf(*result.volumes), MassDiagramWordsOf(translate)));
  }
  if (massDiagram && batch.massSvg) {
    WriteSvg(*massDiagram, MassDiagramStyle(), *batch.massSvg);
    written.push_back(*batch.massSvg);
  }
  if (massDiagram && batch.massPng) {
    WritePng(*massDiagram, MassDiagramStyle(),
             batch.pngWidth != 0 ? batch.pngWidth : kDefaultPngWidth, *batch.massPng);
    written.push_back(*batch.massPng);
  }
  if (batch.svg) {
    WriteSvg(*result.picture, result.pictureStyle, *batch.svg);
    written.push_back(*batch.svg);
  }
  if (batch.png) {
    WritePng(*result.picture, result.pictureStyle,
             batch.pngWidth != 0 ? batch.pngWidth : kDefaultPngWidth, *batch.png);
    written.push_back(*batch.png);
  }
  if (batch.pdf) {
    PictureStyle style = result.pictureStyle;
    style.title = batch.title;
    style.author = batch.author;
    style.company = batch.company;
    // The sheets' texts in the language of the files, like the table's header.
    style.words = SheetWordsOf(translate);
    const SheetSize paper = batch.paperSize ? *batch.paperSize : Landscape(batch.paper);
    SheetLayout layout = PrintLayout(*result.picture, style, paper, batch.fit, TodayText());
    if (massDiagram && !result.volumes->empty()) {
      AppendMassDiagramSheet(layout, massDiagram, style.words,
                             ChainageRange(result.volumes->front().chainage,
                                           result.volumes->back().chainage, style.words));
    }
    WritePdf(*result.picture, style, layout, *batch.pdf);
    written.push_back(*batch.pdf);
  }
  for (const std::filesystem::path& table : result.report.tables) written.push_back(table);
  if (batch.landxmlOut) {
    WriteLandXmlResult(*result.table, LandXmlOutputOf(result, std::move(result.lineAsRead)),
                       *batch.landxmlOut);
    written.push_back(*batch.landxmlOut);
  }
  return written;
}

}  // namespace perfil::cli
