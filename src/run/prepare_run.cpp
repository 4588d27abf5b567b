/*
 * Converts and checks each option the run's mode reads, in the order of the option table, and
 * stores every checked number in RunNumbers. It then derives the text height, the exaggeration and
 * the label row count back into the options. In section mode it also bounds the points of a cross
 * line.
 */
#include "run/prepare_run.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "base/error.h"
#include "data/options/choice_rules.h"
#include "data/options/option_checks.h"
#include "data/options/option_table.h"
#include "data/options/text_sizes.h"

namespace perfil {
namespace {

// Each enabled band row adds one, so the count runs from 0 to 4.
int CountLabelRows(const RunOptions& o) {
  return int{o.drawStations} + int{o.drawStationGaps} + int{o.drawChainage} +
         int{o.drawElevations};
}

// Left points, the station, right points: a cross line must fit in the line's arrays.
void RequireCrossLineFits(const RunOptions& o, const RunNumbers& n, int capacity) {
  // With widths 10 and 10 and a spacing of 1, a cross line has 20 + 3 = 23 points. That fits a
  // capacity of 23 but not one of 22.
  const long double points = (n.leftWidth + n.rightWidth) / n.pointSpacing + 3;
  if (points <= static_cast<long double>(capacity)) return;
  ErrorFacts limit;
  limit.limit = static_cast<long>(capacity);
  throw OptionFault("pointSpacing", o.pointSpacing, Fault::TooManyPoints,
                    "'" + o.pointSpacing + "' makes cross lines of more than " +
                        std::to_string(capacity) + " points",
                    limit);
}

}  // namespace

RunNumbers CheckRunOptions(RunOptions& o, bool sectionMode, int linePointCapacity,
                           bool landxml) {
  RunNumbers n;
  for (const OptionSpec& option : OptionTable()) {
    if (!OptionUsedBy(option, sectionMode, o, landxml)) continue;
    // Only options held as text members are checked here.
    const auto* member = std::get_if<std::string RunOptions::*>(&option.member);
    if (member == nullptr) continue;
    std::string& text = o.**member;
    // The checked text replaces what was given, for example a text size's spelling turned into its
    // key.
    text = CheckOptionText(option, text);
    if (option.kind == OptionKind::Number && option.number != nullptr) {
      // Number options with a RunNumbers member store their converted value there.
      n.*option.number = CheckedNumber(option, text);
    }
  }

  // For example, hScale 1000 and a 2.5 mm size give a text height of 2.5. An unmatched name leaves
  // textHeight as it was.
  for (const TextSize& size : TextSizeTable) {
    if (o.textSizeName == size.name) {
      o.textHeight =
          static_cast<double>(n.hScale * 0.001L * static_cast<long double>(size.millimetres));
      break;
    }
  }
  // hScale 1000 over vScale 100 gives 10. A zero vScale gives inf or nan, and a zero hScale gives
  // 0; both are rejected.
  const long double exaggeration = n.hScale / n.vScale;
  if (!std::isfinite(static_cast<double>(exaggeration)) || exaggeration == 0) {
    throw OptionFault("hScale / vScale", o.hScale + " / " + o.vScale, Fault::NoExaggeration,
                      "'" + o.hScale + "' / '" + o.vScale + "' is not a usable exaggeration");
  }
  o.exaggeration = static_cast<double>(exaggeration);
  o.labelRowCount = CountLabelRows(o);
  if (sectionMode && PointSpacingUsed(o)) RequireCrossLineFits(o, n, linePointCapacity);
  return n;
}

void PrepareRun(WorkingData& w, bool landxml) {
  w.numbers = CheckRunOptions(w.options, w.SectionMode, w.capacity.linePoints, landxml);
}

}  // namespace perfil
