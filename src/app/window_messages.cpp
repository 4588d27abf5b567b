// What the window says: errors of the core with fields named by their
// captions, the abort, and what a drawing leaves out.
#include "app/window_model.h"

#include <optional>
#include <string>
#include <vector>

#include "app/error_text.h"
#include "app/option_controls.h"
#include "app/text_encoding.h"
#include "app/window_messages.h"
#include "app/window_model_impl.h"

namespace perfil::app {
namespace {

// "Horizontal:" -> "Horizontal"; "Escalas: 1/" -> "Escalas".
std::string LabelPart(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
  return text;
}
std::string GroupPart(std::string text) {
  const std::size_t colon = text.find(':');
  return LabelPart(colon == std::string::npos ? text : text.substr(0, colon));
}

}  // namespace

void WindowModel::Impl::ShowMessage(const std::string& utf8) { ports.messages->ShowError(utf8); }

// A field named as the window shows it: "Cotas (Distâncias da Grade no Perfil)".
std::string WindowModel::Impl::FieldCaption(ControlId field) {
  std::string name;
  for (ControlId label : FieldLabels(field)) {
    if (!name.empty()) name += ' ';
    name += LabelPart(S(label).text);
  }
  const ControlId group = Design(field).parent;
  if (group == ControlId::Window) return name;
  const std::string groupName = GroupPart(S(group).text);
  return name.empty() ? groupName : name + " (" + groupName + ")";
}

/// An error of the core as the window says it, fields named by their captions.
std::string WindowModel::Impl::Describe(const PerfilError& e) {
  return ErrorText(e, language, [this](std::string_view option) {
    const std::optional<ControlId> control = ControlForOption(option);
    return control ? FieldCaption(*control) : std::string();
  });
}

std::string WindowModel::Impl::MessageOf(const std::exception& e) {
  if (const auto* error = dynamic_cast<const PerfilError*>(&e)) return Describe(*error);
  return Utf8FromCp1252(e.what());
}

/// "E11, E12, ... E20 e mais 5": the first ten labels, then how many more.
std::string WindowModel::Impl::StationList(const std::vector<std::string>& labels) {
  constexpr std::size_t kShown = 10;
  std::string list;
  for (std::size_t i = 0; i < labels.size() && i < kShown; ++i) {
    if (i > 0) list += ", ";
    list += Utf8FromCp1252(labels[i]);
  }
  if (labels.size() > kShown) {
    list += " " + FillIn(Tr(kAndMore), {std::to_string(labels.size() - kShown)});
  }
  return list;
}

/// After a drawing: what it leaves out, as the command line says it too.
void WindowModel::Impl::TellWhatWasLeftOut(const RunResult& result) {
  if (result.mode == RunMode::Sections && result.sectionsWithTerrain == 0) {
    ports.messages->ShowWarning(Tr(kNoSectionMetTerrain));
    return;
  }
  const auto& missing = result.stationsWithoutElevation;
  if (missing.empty()) return;
  ports.messages->ShowWarning(FillIn(Tr(kStationsWithoutElevation),
                                     {std::to_string(missing.size()), StationList(missing)}));
}

// The abort, in the window's language.
void WindowModel::Impl::ShowAbort() { ShowMessage(Tr(Utf8FromCp1252(kAbortMessage))); }

}  // namespace perfil::app
