/*
 * Turns exceptions and run results into texts in the form's language and passes the warnings to
 * the port. MessageOf describes a PerfilError through the form, so fields are named by their
 * captions. Other exceptions give their own text, converted from Windows-1252. TellWhatWasLeftOut
 * may show more than one warning for a single result.
 */
#include "app/window_messages.h"

#include <string>
#include <vector>

#include "app/text_encoding.h"
#include "app/window_texts.h"
#include "dxf/number_format.h"
#include "words/error_text.h"
#include "words/user_numbers.h"

namespace perfil::app {

std::string WindowMessages::MessageOf(const std::exception& e) const {
  if (const auto* error = dynamic_cast<const PerfilError*>(&e)) return form_.Describe(*error);
  return Utf8FromCp1252(e.what());
}

std::string WindowMessages::StationList(const std::vector<std::string>& labels) const {
  // At most ten labels are listed. For example, 13 labels show ten, then kAndMore filled with "3".
  constexpr std::size_t kShown = 10;
  std::string list;
  for (std::size_t i = 0; i < labels.size() && i < kShown; ++i) {
    if (i > 0) list += ", ";
    list += Utf8FromCp1252(labels[i]);
  }
  if (labels.size() > kShown) {
    list += " " + FillIn(form_.Tr(kAndMore), {std::to_string(labels.size() - kShown)});
  }
  return list;
}

void WindowMessages::TellWhatWasLeftOut(const RunResult& result) {
  // Each overlap adds one line, with its ends as fixed three-decimal numbers written in the user's
  // style.
  if (result.design && !result.design->overlaps.empty()) {
    // The grade line is broken where its curves overlap: said once, every stretch in it.
    std::string text;
    for (const DesignOverlap& o : result.design->overlaps) {
      if (!text.empty()) text += "\n";
      const auto metres = [this](double v) {
        return NumberForUser(FormatFixed(v, 15, 3), form_.CurrentLanguage());
      };
      text += FillIn(form_.Tr(kCurvesOverlap), {metres(o.from), metres(o.to)});
    }
    port_.ShowWarning(text);
  }
  // When a sections run met no terrain, this warning replaces the list of stations without
  // elevation.
  if (result.mode == RunMode::Sections && result.sectionsWithTerrain == 0) {
    port_.ShowWarning(form_.Tr(kNoSectionMetTerrain));
    return;
  }
  const auto& missing = result.stationsWithoutElevation;
  if (missing.empty()) return;
  port_.ShowWarning(FillIn(form_.Tr(kStationsWithoutElevation),
                           {std::to_string(missing.size()), StationList(missing)}));
}

// kAbortMessage is Windows-1252, so it is converted before it is translated.
void WindowMessages::ShowAbort() { Show(form_.Tr(Utf8FromCp1252(kAbortMessage))); }

}  // namespace perfil::app
