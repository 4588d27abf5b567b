#include "app/window_form.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "app/field_meanings.h"
#include "app/option_controls.h"
#include "app/status_file.h"
#include "app/text_encoding.h"
#include "app/window_texts.h"
#include "data/options/choice_rules.h"
#include "data/options/option_checks.h"
#include "data/options/text_sizes.h"
#include "data/text/number_text.h"
#include "dxf/number_format.h"
#include "picture/layer_colours.h"
#include "words/error_text.h"
#include "words/user_numbers.h"

namespace perfil::app {
namespace {

constexpr const char* kSectionTitle = "Interpolação de Seções Transversais";
constexpr const char* kSectionFirstItem = "Distância";

const char* const kHorizontalScales[] = {"100",  "200",  "250",   "500",   "1000",
                                         "2000", "5000", "10000", "50000", "100000"};
const char* const kVerticalScales[] = {"10",  "20",   "25",   "50",   "100",   "200",   "250",
                                       "500", "1000", "2000", "5000", "10000", "50000", "100000"};

std::optional<long double> NumberIn(std::string_view text) {
  const auto value = ParseDecimalReal(TrimBlanks(text));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool IsNumberField(ControlId id) {
  const OptionSpec* option = OptionOf(id);
  return option != nullptr && option->kind == OptionKind::Number;
}

// The colour fields: kept as typed, read only by the pictures, which take
// an AutoCAD colour number from them and the layer's default otherwise.
bool IsColourField(ControlId id) { return ValueKindOf(id) == ValueKind::Whole; }

/// What a run would refuse in a field's text, by the run's own checks.
std::optional<PerfilError> FaultOf(ControlId id, const std::string& utf8) {
  const OptionSpec* option = OptionOf(id);
  if (option == nullptr) return std::nullopt;
  try {
    CheckOptionText(*option, Cp1252FromUtf8(utf8));
  } catch (const PerfilError& e) {
    return e;
  }
  return std::nullopt;
}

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

WindowForm::WindowForm(std::string (*versionText)()) : versionText_(versionText) {
  for (const char* item : kHorizontalScales) S(ControlId::eh).items.emplace_back(item);
  for (const char* item : kVerticalScales) S(ControlId::ev).items.emplace_back(item);
  RefreshCaptions();
  RefreshVisibility();
  Show(RunOptions{});
  S(ControlId::Edit3).enabled = true;
}

void WindowForm::SetLanguage(Language language) {
  language_ = language;
  RefreshCaptions();
  ShowSizesInLanguage();
  Notify(ControlId::Window);
}

// The size list and a size of the list in the field as the language writes
// them ("2,5 mm"); what is collected and saved is the settings file's own
// name ("2_5mm"), which every reader of the file knows.
void WindowForm::ShowSizesInLanguage() {
  ControlState& size = S(ControlId::cbb);
  size.items.clear();
  for (const TextSize& entry : TextSizeTable) {
    size.items.push_back(TextSizeForUser(entry.name, language_));
  }
  if (const auto key = TextSizeKey(size.text))
    SetText(ControlId::cbb, TextSizeForUser(*key, language_));
}

void WindowForm::SetLayout(WindowLayout layout) {
  layout_ = layout;
  RefreshCaptions();
  RefreshVisibility();
  Notify(ControlId::Window);
}

void WindowForm::SetSource(std::string caption, bool withoutUnits) {
  sourceCaption_ = std::move(caption);
  withoutUnits_ = withoutUnits;
  landxml_ = true;
  RefreshCaptions();
  RefreshVisibility();
  Notify(ControlId::Window);
}

void WindowForm::RefreshCaptions() {
  for (const ControlDesign& row : ControlTable()) {
    if (!row.caption.empty()) S(row.id).text = Caption(row.id, layout_, language_);
  }
  const std::string version = versionText_ != nullptr ? versionText_() : FileVersionText();
  title_ = Tr("Perfil Versão ") + version + " - Sistema Varelo";
  if (landxml_) {
    // A file without Units may be in feet: the window cannot tell, but says
    // how it reads it, in the title rather than in a box to dismiss.
    const std::string units =
        withoutUnits_ ? Tr(", sem Units no arquivo: comprimentos lidos como metros") : "";
    title_ = sourceCaption_ + units + " - " + title_;
  }
  RefreshHints();
}

void WindowForm::RefreshVisibility() {
  for (const ControlDesign& row : ControlTable()) {
    S(row.id).visible = ShownIn(row.id, layout_) &&
                        (landxml_ ? !DirectoryOnly(row.id) : !LandXmlOnly(row.id));
  }
  // The bar runs across the places of "Calcular" and "Visualizar".
  S(ControlId::Button1).visible = !barShown_;
  S(ControlId::Button3).visible = !barShown_;
  S(ControlId::pb1).visible = barShown_;
}

void WindowForm::ShowBar(bool shown) {
  barShown_ = shown;
  S(ControlId::pb1).position = 0;
  if (!shown) S(ControlId::pb1).maximum = 100;
  RefreshVisibility();
  Notify(ControlId::Window);
}

void WindowForm::MoveBar(int position, int maximum) {
  ControlState& bar = S(ControlId::pb1);
  bar.maximum = maximum;
  bar.position = position;
  Notify(ControlId::pb1);
}

void WindowForm::SetSelected(ControlId group, int index) {
  S(group).selected = index;
  for (const ControlDesign& row : ControlTable()) {
    if (row.parent == group && row.kind == ControlKind::RadioItem) {
      S(row.id).checked = row.radioIndex == index;
    }
  }
}

void WindowForm::ApplyRules() {
  RunOptions o;
  o.interpMode = S(ControlId::interp).selected;
  o.reinterpMode = S(ControlId::rg3).selected;
  perfil::ApplyChoiceRules(o, triangles_);
  SetSelected(ControlId::interp, o.interpMode);
  SetSelected(ControlId::rg3, o.reinterpMode);
  S(ControlId::Edit3).enabled = PointSpacingUsed(o);
}

void WindowForm::ShowChoicesUsed(const RunOptions& used) {
  SetSelected(ControlId::interp, used.interpMode);
  SetSelected(ControlId::rg3, used.reinterpMode);
  S(ControlId::Edit3).enabled = PointSpacingUsed(used);
}

/// Marks the field when a run would refuse its text; the hint says why.
void WindowForm::Validate(ControlId id) {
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
  // No run refuses a colour field, but one without a colour number does
  // nothing: marked, with why first.
  if (IsColourField(id) && !ColourNumber(s.text)) {
    s.invalid = true;
    s.hint = Tr(kNoColourNumber) + "\n" + s.hint;
    return;
  }
  std::string takes;
  if (IsNumberField(id)) {
    takes = Tr(kNumberHint);
  } else if (id == ControlId::cbb) {
    takes = FillIn(Tr(kSizeHint), {TextSizeListForUser(language_)});
  }
  if (!takes.empty()) s.hint += (s.hint.empty() ? "" : "\n") + takes;
}

void WindowForm::RefreshHints() {
  for (const OptionControl& binding : OptionControls()) Validate(binding.control);
  // The grade line's table is no option: the run reads the file and says
  // what is wrong in it.
  S(ControlId::Edit23).hint = Tr(FieldMeaning(ControlId::Edit23));
}

void WindowForm::SetText(ControlId id, std::string text) {
  S(id).text = std::move(text);
  Validate(id);
}

void WindowForm::MarkField(const PerfilError& e) {
  if (e.option().empty()) return;
  std::optional<ControlId> control = ControlForOption(e.option());
  if (!control && e.fault() == Fault::NoExaggeration) control = ControlId::eh;
  if (!control) return;
  S(*control).invalid = true;
  S(*control).hint = Describe(e);
  Notify(*control);
}

std::string WindowForm::FieldCaption(ControlId field) const {
  std::string name;
  for (ControlId label : FieldLabels(field)) {
    if (!name.empty()) name += ' ';
    name += LabelPart(State(label).text);
  }
  const ControlId group = Design(field).parent;
  if (group == ControlId::Window) return name;
  const std::string groupName = GroupPart(State(group).text);
  return name.empty() ? groupName : name + " (" + groupName + ")";
}

std::string WindowForm::Describe(const PerfilError& e) const {
  return ErrorText(e, language_, [this](std::string_view option) {
    const std::optional<ControlId> control = ControlForOption(option);
    return control ? FieldCaption(*control) : std::string();
  });
}

void WindowForm::Edit(ControlId id, std::string_view text) {
  std::string value(text);
  if (IsNumberField(id)) {
    // Portuguese and Spanish users type a decimal comma; the field holds the
    // point form that every reader of the settings file accepts.
    std::replace(value.begin(), value.end(), ',', '.');
  }
  SetText(id, std::move(value));
  Notify(id);
  if (id == ControlId::eh) {
    // The scale link: the vertical scale follows at a tenth of the horizontal.
    // A text that is no number yet (typing is under way) leaves it alone; the
    // field is marked and "Calcular" says what is wrong.
    if (const auto h = NumberIn(S(ControlId::eh).text)) {
      SetText(ControlId::ev, FormatGeneral(*h / 10));
      Notify(ControlId::ev);
    }
  }
}

bool WindowForm::Choose(ControlId group, int index) {
  if (Design(group).kind == ControlKind::RadioItem) {
    index = Design(group).radioIndex;
    group = Design(group).parent;
  }
  if (group != ControlId::interp && group != ControlId::rg3) return false;
  index = std::clamp(index, -1, 1);
  (group == ControlId::interp ? ownInterp_ : ownReinterp_) = index;
  SetSelected(group, index);
  ApplyRules();
  Notify(ControlId::Window);
  return true;
}

RunOptions WindowForm::Collect() const {
  RunOptions o;
  for (const OptionControl& binding : OptionControls()) {
    const ControlState& s = State(binding.control);
    const OptionMember& member = binding.option->member;
    if (const auto* choice = std::get_if<int RunOptions::*>(&member)) {
      o.** choice = s.selected;
    } else if (const auto* text = std::get_if<std::string RunOptions::*>(&member)) {
      o.** text = Cp1252FromUtf8(s.text);
    } else {
      o.*std::get<bool RunOptions::*>(member) = s.checked;
    }
  }
  if (const auto key = TextSizeKey(State(ControlId::cbb).text)) o.textSizeName = *key;
  return o;
}

void WindowForm::Show(const RunOptions& o) {
  for (const OptionControl& binding : OptionControls()) {
    const OptionMember& member = binding.option->member;
    if (const auto* choice = std::get_if<int RunOptions::*>(&member)) {
      SetSelected(binding.control, std::clamp(o.**choice, -1, 1));
    } else if (const auto* text = std::get_if<std::string RunOptions::*>(&member)) {
      SetText(binding.control, Utf8FromCp1252(o.**text));
    } else {
      S(binding.control).checked = o.*std::get<bool RunOptions::*>(member);
    }
  }
  ShowSizesInLanguage();
  ownInterp_ = S(ControlId::interp).selected;
  ownReinterp_ = S(ControlId::rg3).selected;
  Notify(ControlId::Window);
}

RunOptions WindowForm::Saved(RunOptions shown) const {
  shown.interpMode = ownInterp_;
  shown.reinterpMode = ownReinterp_;
  return shown;
}

}  // namespace perfil::app
