// The controls' state and its rules: captions for the layout and language,
// the choice rules, the marks on fields a run would refuse, and the options
// shown in and collected from the controls.
#include "app/window_model.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/error_text.h"
#include "app/field_meanings.h"
#include "app/option_controls.h"
#include "app/status_file.h"
#include "app/text_encoding.h"
#include "app/user_numbers.h"
#include "app/window_messages.h"
#include "app/window_model_impl.h"
#include "data/options/choice_rules.h"
#include "data/options/option_checks.h"
#include "data/options/text_sizes.h"
#include "data/text/number_text.h"
#include "dxf/number_format.h"

namespace perfil::app {
namespace {

constexpr const char* kSectionTitle = "Interpolação de Seções Transversais";
constexpr const char* kSectionFirstItem = "Distância";

std::optional<long double> NumberIn(std::string_view text) {
  const auto value = ParseDecimalReal(TrimBlanks(text));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool IsNumberField(ControlId id) {
  const OptionSpec* option = OptionOf(id);
  return option != nullptr && option->kind == OptionKind::Number;
}

}  // namespace

// The section layout puts other texts in two captions. The size's label
// keeps "Tamanho" ("do Texto"): it names the text size in both layouts.
std::string Caption(ControlId id, WindowLayout layout, Language language) {
  std::string_view source = Design(id).caption;
  if (layout == WindowLayout::Section) {
    if (id == ControlId::Label4) source = kSectionTitle;
    if (id == ControlId::interpItem0) source = kSectionFirstItem;
  }
  return source.empty() ? std::string() : TranslateText(source, language);
}

void WindowModel::Impl::RefreshCaptions() {
  for (const ControlDesign& row : ControlTable()) {
    if (!row.caption.empty()) S(row.id).text = Caption(row.id, layout, language);
  }
  const std::string version = ports.versionText != nullptr ? ports.versionText() : FileVersionText();
  title = Tr("Perfil Versão ") + version + " - Sistema Varelo";
  if (landxml) title = SourceCaption(*landxml) + " - " + title;
  RefreshHints();
}

void WindowModel::Impl::RefreshVisibility() {
  for (const ControlDesign& row : ControlTable()) {
    S(row.id).visible = ShownIn(row.id, layout) && (landxml || !LandXmlOnly(row.id));
  }
  // The bar runs across the places of "Calcular" and "Visualizar".
  S(ControlId::Button1).visible = !running;
  S(ControlId::Button3).visible = !running;
  S(ControlId::pb1).visible = running;
}

void WindowModel::Impl::SetSelected(ControlId group, int index) {
  S(group).selected = index;
  for (const ControlDesign& row : ControlTable()) {
    if (row.parent == group && row.kind == ControlKind::RadioItem) {
      S(row.id).checked = row.radioIndex == index;
    }
  }
}

// Both choice rules: the triangulation decides what can be chosen, and
// "Entre Pontos" is used only without "Lados Triangulos".
void WindowModel::Impl::ApplyRules() {
  RunOptions o;
  o.interpMode = S(ControlId::interp).selected;
  o.reinterpMode = S(ControlId::rg3).selected;
  perfil::ApplyChoiceRules(o, triangles);
  SetSelected(ControlId::interp, o.interpMode);
  SetSelected(ControlId::rg3, o.reinterpMode);
  S(ControlId::Edit3).enabled = PointSpacingUsed(o);
}

/// What a run would refuse in a field's text, by the run's own checks.
std::optional<PerfilError> WindowModel::Impl::FaultOf(ControlId id, const std::string& utf8) {
  const OptionSpec* option = OptionOf(id);
  if (option == nullptr) return std::nullopt;
  try {
    CheckOptionText(*option, Cp1252FromUtf8(utf8));
  } catch (const PerfilError& e) {
    return e;
  }
  return std::nullopt;
}

/// Marks the field when a run would refuse its text; the hint says why.
void WindowModel::Impl::Validate(ControlId id) {
  ControlState& s = S(id);
  const std::optional<PerfilError> fault = FaultOf(id, s.text);
  s.invalid = fault.has_value();
  if (fault) {
    s.hint = Describe(*fault);
    return;
  }
  // What the field means, with its unit, and what it takes.
  const std::string_view meaning = FieldMeaning(id);
  s.hint = meaning.empty() ? std::string() : Tr(meaning);
  std::string takes;
  if (IsNumberField(id)) {
    takes = Tr(kNumberHint);
  } else if (id == ControlId::cbb) {
    takes = FillIn(Tr(kSizeHint), {TextSizeListForUser(language)});
  }
  if (!takes.empty()) s.hint += (s.hint.empty() ? "" : "\n") + takes;
}

void WindowModel::Impl::RefreshHints() {
  for (const OptionControl& binding : OptionControls()) Validate(binding.control);
}

void WindowModel::Impl::SetText(ControlId id, std::string text) {
  S(id).text = std::move(text);
  Validate(id);
}

/// Marks the field an option fault is about (both scales' fault marks the
/// horizontal one, which the vertical one follows).
void WindowModel::Impl::MarkField(const PerfilError& e) {
  if (e.option().empty()) return;
  std::optional<ControlId> control = ControlForOption(e.option());
  if (!control && e.fault() == Fault::NoExaggeration) control = ControlId::eh;
  if (!control) return;
  S(*control).invalid = true;
  S(*control).hint = Describe(e);
  Notify(*control);
}

void WindowModel::TextEdited(ControlId id, std::string_view text) {
  Impl& m = *impl_;
  if (m.closed) return;
  std::string value(text);
  if (IsNumberField(id)) {
    // Portuguese and Spanish users type a decimal comma; the field holds the
    // point form that every reader of the settings file accepts.
    std::replace(value.begin(), value.end(), ',', '.');
  }
  m.SetText(id, std::move(value));
  m.Notify(id);
  if (id == ControlId::eh) {
    // The scale link: the vertical scale follows at a tenth of the horizontal.
    // A text that is no number yet (typing is under way) leaves it alone; the
    // field is marked and "Calcular" says what is wrong.
    if (const auto h = NumberIn(m.S(ControlId::eh).text)) {
      m.SetText(ControlId::ev, FormatGeneral(*h / 10));
      m.Notify(ControlId::ev);
    }
  }
}

void WindowModel::ChoiceChanged(ControlId group, int index) {
  Impl& m = *impl_;
  if (m.closed) return;
  if (m.running) {
    // The run has its choices (and the working data the rules read): the
    // view shows the model's again.
    m.Notify(ControlId::Window);
    return;
  }
  if (Design(group).kind == ControlKind::RadioItem) {
    index = Design(group).radioIndex;
    group = Design(group).parent;
  }
  if (group != ControlId::interp && group != ControlId::rg3) return;
  index = std::clamp(index, -1, 1);
  (group == ControlId::interp ? m.ownInterp : m.ownReinterp) = index;
  m.SetSelected(group, index);
  m.ApplyRules();
  m.Notify(ControlId::Window);
}

void WindowModel::CheckChanged(ControlId id, bool checked) {
  Impl& m = *impl_;
  if (m.closed) return;
  if (m.running) {
    m.Notify(id);
    return;
  }
  m.S(id).checked = checked;
  m.Notify(id);
}

// The size list and a size of the list in the field as the language writes
// them ("2,5 mm"); what is collected and saved is the settings file's own
// name ("2_5mm"), which every reader of the file knows.
void WindowModel::Impl::ShowSizesInLanguage() {
  ControlState& size = S(ControlId::cbb);
  size.items.clear();
  for (const TextSize& entry : TextSizeTable) size.items.push_back(TextSizeForUser(entry.name, language));
  if (const auto key = TextSizeKey(size.text)) SetText(ControlId::cbb, TextSizeForUser(*key, language));
}

void WindowModel::SetLanguage(Language language) {
  impl_->language = language;
  impl_->RefreshCaptions();
  impl_->ShowSizesInLanguage();
  impl_->Notify(ControlId::Window);
}

void WindowModel::SetLayout(WindowLayout layout) {
  impl_->layout = layout;
  impl_->RefreshCaptions();
  impl_->RefreshVisibility();
  impl_->Notify(ControlId::Window);
}

RunOptions WindowModel::CollectOptions() const {
  Impl& m = *impl_;
  RunOptions o;
  for (const OptionControl& binding : OptionControls()) {
    const ControlState& s = m.S(binding.control);
    const OptionMember& member = binding.option->member;
    if (const auto* choice = std::get_if<int RunOptions::*>(&member)) {
      o.**choice = s.selected;
    } else if (const auto* text = std::get_if<std::string RunOptions::*>(&member)) {
      o.**text = Cp1252FromUtf8(s.text);
    } else {
      o.*std::get<bool RunOptions::*>(member) = s.checked;
    }
  }
  if (const auto key = TextSizeKey(m.S(ControlId::cbb).text)) o.textSizeName = *key;
  return o;
}

void WindowModel::ShowOptions(const RunOptions& o) {
  Impl& m = *impl_;
  for (const OptionControl& binding : OptionControls()) {
    const OptionMember& member = binding.option->member;
    if (const auto* choice = std::get_if<int RunOptions::*>(&member)) {
      m.SetSelected(binding.control, std::clamp(o.**choice, -1, 1));
    } else if (const auto* text = std::get_if<std::string RunOptions::*>(&member)) {
      m.SetText(binding.control, Utf8FromCp1252(o.**text));
    } else {
      m.S(binding.control).checked = o.*std::get<bool RunOptions::*>(member);
    }
  }
  m.ShowSizesInLanguage();
  m.ownInterp = m.S(ControlId::interp).selected;
  m.ownReinterp = m.S(ControlId::rg3).selected;
  m.Notify(ControlId::Window);
}

void WindowModel::ApplyChoiceRules() {
  impl_->ApplyRules();
  impl_->Notify(ControlId::Window);
}

}  // namespace perfil::app
