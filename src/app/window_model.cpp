#include "app/window_model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "app/help_router.h"
#include "app/option_controls.h"
#include "app/status_file.h"
#include "app/text_encoding.h"
#include "base/native_file.h"
#include "data/options/choice_rules.h"
#include "data/text/number_text.h"
#include "data/readers/terrain_reader.h"
#include "data/options/text_sizes.h"
#include "dxf/number_format.h"
#include "data/readers/family_settings.h"
#include "run/option_error.h"
#include "run/run_calculation.h"
#include "data/options/settings_file.h"
#include "picture/picture.h"

namespace perfil::app {
namespace {

const char* const kHorizontalScales[] = {"100",  "200",  "250",   "500",   "1000",
                                         "2000", "5000", "10000", "50000", "100000"};
const char* const kVerticalScales[] = {"10",  "20",   "25",   "50",   "100",   "200",   "250",
                                       "500", "1000", "2000", "5000", "10000", "50000", "100000"};

constexpr const char* kSectionTitle = "Interpolação de Seções Transversais";
constexpr const char* kSectionSizeLabel = "Seção";
constexpr const char* kSectionFirstItem = "Distância";

// The window's own messages (Portuguese; the dictionary carries them).
constexpr const char* kNotANumber =
    "%1: \"%2\" não é um número válido. Digite um número, por exemplo 2.5 (a vírgula também "
    "serve).";
constexpr const char* kNotPositive = "%1: \"%2\" deve ser maior que zero.";
constexpr const char* kNegative = "%1: \"%2\" não pode ser negativo.";
constexpr const char* kZero = "%1: \"%2\" não pode ser zero.";
constexpr const char* kTooManyPoints =
    "%1: \"%2\" gera seções com mais de %3 pontos; use uma distância maior.";
constexpr const char* kUnknownTextSize = "%1: \"%2\" não é um tamanho de texto. Tamanhos: %3.";
constexpr const char* kNoExaggeration =
    "As escalas 1/%1 e 1/%2 não dão um exagero vertical utilizável.";
constexpr const char* kNoHelpViewer =
    "Nenhum visualizador de ajuda (CHM) foi encontrado. Arquivo procurado: %1";
constexpr const char* kNoHelpFile = "A ajuda não pode ser aberta: o arquivo %1 não existe.";
constexpr const char* kNumberHint = "Digite um número, por exemplo 2.5.";
constexpr const char* kSizeHint = "Tamanhos: %1.";
constexpr const char* kProfilePreviewTitle = "Visualização do Perfil";
constexpr const char* kSectionPreviewTitle = "Visualização das Seções";

std::string Format(std::string text, std::initializer_list<std::string> args) {
  int n = 1;
  for (const std::string& arg : args) {
    const std::string mark = "%" + std::to_string(n++);
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), arg);
  }
  return text;
}

std::optional<long double> NumberIn(std::string_view text) {
  const auto value = ParseDecimalReal(TrimBlanks(text));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool IsNumberField(ControlId id) {
  const OptionSpec* option = OptionOf(id);
  return option != nullptr && option->kind == OptionKind::Number;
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

// The section layout puts other texts in three captions.
std::string Caption(ControlId id, WindowLayout layout, Language language) {
  std::string_view source = Design(id).caption;
  if (layout == WindowLayout::Section) {
    if (id == ControlId::Label4) source = kSectionTitle;
    if (id == ControlId::Label3) source = kSectionSizeLabel;
    if (id == ControlId::interpItem0) source = kSectionFirstItem;
  }
  return source.empty() ? std::string() : TranslateText(source, language);
}

StartMode StartModeFromArguments(std::span<const std::string> arguments) {
  if (arguments.empty()) return StartMode::Normal;
  if (arguments.front() == "Rapido") return StartMode::Quick;
  if (arguments.front() == "Secoes") return StartMode::Sections;
  return StartMode::Normal;
}

struct WindowModel::Impl final : Progress {
  Impl(WindowModel& owner, WorkingData& workingData, ExchangeDir exchangeDir,
       WindowPorts windowPorts)
      : self(owner),
        data(workingData),
        exchange(std::move(exchangeDir)),
        ports(windowPorts),
        help(*windowPorts.help, exchange.HelpFile().string()) {}

  WindowModel& self;
  WorkingData& data;
  ExchangeDir exchange;
  WindowPorts ports;
  TdmHTMLHelp help;
  Listener listener;

  std::array<ControlState, kControlCount> states;
  WindowLayout layout = WindowLayout::Profile;
  Language language = Language::Portuguese;
  StartMode mode = StartMode::Normal;
  std::string title;
  bool running = false;
  bool closed = false;
  bool drawingDone = false;
  int shownPercent = -1;

  ControlState& S(ControlId id) { return states[static_cast<std::size_t>(id)]; }

  void Notify(ControlId id) {
    if (listener) listener(id);
  }

  std::string Tr(std::string_view portuguese) const { return TranslateText(portuguese, language); }

  // --- captions, layout, language

  void RefreshCaptions() {
    for (const ControlDesign& row : ControlTable()) {
      if (!row.caption.empty()) S(row.id).text = Caption(row.id, layout, language);
    }
    const std::string version = ports.versionText != nullptr ? ports.versionText() : FileVersionText();
    title = Tr("Perfil Versão ") + version + " - Sistema Varelo";
    RefreshHints();
  }

  void RefreshVisibility() {
    for (const ControlDesign& row : ControlTable()) {
      S(row.id).visible = ShownIn(row.id, layout);
    }
    // The bar runs across the places of "Calcular" and "Visualizar".
    S(ControlId::Button1).visible = !running;
    S(ControlId::Button3).visible = !running;
    S(ControlId::pb1).visible = running;
  }

  // --- values

  void SetSelected(ControlId group, int index) {
    S(group).selected = index;
    for (const ControlDesign& row : ControlTable()) {
      if (row.parent == group && row.kind == ControlKind::RadioItem) {
        S(row.id).checked = row.radioIndex == index;
      }
    }
  }

  // Both choice rules: the triangulation decides what can be chosen, and
  // "Entre Pontos" is used only without "Lados Triangulos".
  void ApplyRules() {
    RunOptions o;
    o.interpMode = S(ControlId::interp).selected;
    o.reinterpMode = S(ControlId::rg3).selected;
    perfil::ApplyChoiceRules(o, data.TriangleCount);
    SetSelected(ControlId::interp, o.interpMode);
    SetSelected(ControlId::rg3, o.reinterpMode);
    S(ControlId::Edit3).enabled = PointSpacingUsed(o);
  }

  void Validate(ControlId id) {
    ControlState& s = S(id);
    if (IsNumberField(id)) {
      s.invalid = !NumberIn(s.text);
    } else if (id == ControlId::cbb) {
      s.invalid = !TextSizeKey(Cp1252FromUtf8(s.text));
    } else {
      s.invalid = false;
    }
  }

  void RefreshHints() {
    for (const ControlDesign& row : ControlTable()) {
      ControlState& s = S(row.id);
      if (IsNumberField(row.id)) s.hint = Tr(kNumberHint);
      if (row.id == ControlId::cbb) s.hint = Format(Tr(kSizeHint), {TextSizeList()});
    }
  }

  void SetText(ControlId id, std::string text) {
    S(id).text = std::move(text);
    Validate(id);
  }

  // --- messages

  void ShowMessage(const std::string& utf8) { ports.messages->ShowError(utf8); }

  // A field named as the window shows it: "Cotas (Distâncias da Grade no Perfil)".
  std::string FieldCaption(ControlId field) {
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

  std::string OptionMessage(const OptionError& e) {
    const std::string text = Utf8FromCp1252(e.text());
    if (e.problem() == OptionProblem::NoExaggeration) {
      return Format(Tr(kNoExaggeration), {S(ControlId::eh).text, S(ControlId::ev).text});
    }
    const std::optional<ControlId> control = ControlForOption(e.option());
    if (!control) return Utf8FromCp1252(e.what());
    const std::string field = FieldCaption(*control);
    switch (e.problem()) {
      case OptionProblem::NotANumber:
      case OptionProblem::NotFinite:
        return Format(Tr(kNotANumber), {field, text});
      case OptionProblem::NotPositive:
        return Format(Tr(kNotPositive), {field, text});
      case OptionProblem::Negative:
        return Format(Tr(kNegative), {field, text});
      case OptionProblem::Zero:
        return Format(Tr(kZero), {field, text});
      case OptionProblem::TooManyPoints:
        return Format(Tr(kTooManyPoints), {field, text, std::to_string(e.limit())});
      case OptionProblem::UnknownTextSize:
        return Format(Tr(kUnknownTextSize), {field, text, TextSizeList()});
      case OptionProblem::NoExaggeration:
        break;
    }
    return Utf8FromCp1252(e.what());
  }

  // --- progress of a run: the bar that replaced "Calcular"

  void SetMax(int max) override {
    S(ControlId::pb1).maximum = max;
    shownPercent = -1;
    SetPosition(S(ControlId::pb1).position);
  }

  void SetPosition(int position) override {
    ControlState& bar = S(ControlId::pb1);
    bar.position = position;
    // Painting costs far more than a step of the run: only whole percents.
    const int percent =
        bar.maximum > 0 ? static_cast<int>(100LL * std::clamp(position, 0, bar.maximum) / bar.maximum)
                        : 0;
    if (percent == shownPercent) return;
    shownPercent = percent;
    Notify(ControlId::pb1);
    ports.shell->PaintNow();
  }

  // --- closing

  /// Writes the status and closes. `always`: close even when the status file
  /// cannot be written (the quick mode must end whatever happens).
  bool CloseWindow(bool always) {
    if (!WriteStatus() && !always) return false;
    closed = true;
    ports.shell->CloseWindow();
    return true;
  }

  bool WriteStatus() {
    data.RunStatus = self.StatusToWrite();
    try {
      WriteStatusFile(exchange.StatusFile(), data.RunStatus);
      return true;
    } catch (const std::exception& e) {
      ShowMessage(Utf8FromCp1252(e.what()));
      return false;
    }
  }

  void HideProgress() {
    running = false;
    S(ControlId::pb1).position = 0;
    S(ControlId::pb1).maximum = 100;
    RefreshVisibility();
    Notify(ControlId::Window);
  }

  void BackToWaiting() {
    // The run's own read may have forced the choices: show what it used.
    SetSelected(ControlId::interp, data.options.interpMode);
    SetSelected(ControlId::rg3, data.options.reinterpMode);
    S(ControlId::Edit3).enabled = PointSpacingUsed(data.options);
    HideProgress();
  }

  /// Runs `step`; a failure comes back as the message the window shows.
  template <typename Step>
  std::optional<std::string> FailureOf(Step&& step) {
    try {
      step();
    } catch (const OptionError& e) {
      return OptionMessage(e);
    } catch (const std::exception& e) {
      return Utf8FromCp1252(e.what());
    }
    return std::nullopt;
  }

  /// A run's connections to this window: its progress, the reader's pauses.
  RunEnvironment WindowEnvironment() {
    RunEnvironment env;
    env.sleeper = ports.sleeper;
    env.progress = this;
    return env;
  }

  /// What the window asks of a run: its options, in its mode, on the files of
  /// its exchange directory.
  RunRequest WindowRequest() const {
    RunRequest request;
    request.options = self.CollectOptions();
    request.mode = layout == WindowLayout::Section ? RunMode::Sections : RunMode::Profile;
    request.exchange = exchange;
    return request;
  }

  // The abort, in the window's language.
  void ShowAbort() { ShowMessage(Tr(Utf8FromCp1252(kAbortMessage))); }

  void Failed(const std::string& message) {
    BackToWaiting();
    ShowMessage(message);
    // The calling program waits for the quick run: it must end (with "0"
    // unless the drawing was written).
    if (mode == StartMode::Quick) CloseWindow(true);
  }

  /// The text size as a run takes it, or the message shown (in the
  /// window's language) when it is none of the sizes. Checked before any
  /// file is written.
  std::optional<std::string> CheckedTextSize() {
    const std::string size = S(ControlId::cbb).text;
    const auto key = TextSizeKey(Cp1252FromUtf8(size));
    if (!key) {
      ShowMessage(Format(Tr(kUnknownTextSize), {FieldCaption(ControlId::cbb), size, TextSizeList()}));
    }
    return key;
  }

  void StartShowingProgress() {
    running = true;
    shownPercent = -1;
    S(ControlId::pb1).position = 0;
    RefreshVisibility();
    Notify(ControlId::Window);
    ports.shell->PaintNow();
  }

  // "Visualizar": the run of "Calcular" on working data of its own, with
  // the drawing kept in memory as a picture; no file is written and the
  // window (its fields, the status it will leave) stays as it was.
  void Preview() {
    if (ports.pictures == nullptr) return;  // a view without a picture window
    if (!CheckedTextSize()) return;
    // Its own working data: the window's holds what start-up read, and a
    // run rewrites every array and run-state value it touches.
    auto preview = std::make_unique<WorkingData>(data.capacity);
    RunRequest request = WindowRequest();
    request.discardDrawing = true;
    request.picture = true;
    if (auto failure = FailureOf([&] { PrepareRequest(*preview, request); })) {
      ShowMessage(*failure);
      return;
    }

    StartShowingProgress();
    RunResult result;
    const auto failure =
        FailureOf([&] { result = RunCalculation(*preview, request, WindowEnvironment()); });
    preview.reset();  // the picture is all that is kept
    // Only the bar goes: the window's choices stay as the user left them.
    HideProgress();
    if (failure) {
      ShowMessage(*failure);
      return;
    }
    if (result.outcome == RunOutcome::Aborted) ShowAbort();
    if (result.outcome != RunOutcome::Done) return;
    ports.pictures->ShowPicture(std::move(*result.picture), std::move(result.pictureStyle),
                                Tr(request.mode == RunMode::Sections ? kSectionPreviewTitle
                                                                     : kProfilePreviewTitle));
  }

  void Run() {
    const RunRequest request = WindowRequest();
    // Conversion errors are reported before anything changes in the window.
    if (auto failure = FailureOf([&] { PrepareRequest(data, request); })) {
      Failed(*failure);
      return;
    }

    StartShowingProgress();
    RunResult result;
    if (auto failure =
            FailureOf([&] { result = RunCalculation(data, request, WindowEnvironment()); })) {
      Failed(*failure);
      return;
    }
    running = false;
    drawingDone = result.outcome == RunOutcome::Done;
    if (result.outcome == RunOutcome::Aborted) ShowAbort();
    if (result.tableFailure) {
      // The drawing is complete; the table could not be written (a
      // spreadsheet may hold the file open). The window stays, so that the
      // user can close that and calculate again.
      Failed(Utf8FromCp1252(result.tableFailure->what()));
      return;
    }
    CloseWindow(mode == StartMode::Quick);
    if (!closed) {
      // The status file could not be written; the drawing is there, and the
      // user may close again.
      BackToWaiting();
    }
  }
};

WindowModel::WindowModel(WorkingData& data, ExchangeDir exchange, WindowPorts ports)
    : impl_(std::make_unique<Impl>(*this, data, std::move(exchange), ports)) {
  Impl& m = *impl_;
  for (const char* item : kHorizontalScales) m.S(ControlId::eh).items.emplace_back(item);
  for (const char* item : kVerticalScales) m.S(ControlId::ev).items.emplace_back(item);
  for (const TextSize& size : TextSizeTable) m.S(ControlId::cbb).items.emplace_back(size.name);
  m.RefreshCaptions();
  m.RefreshVisibility();
  ShowOptions(RunOptions{});
  m.S(ControlId::Edit3).enabled = true;
}

WindowModel::~WindowModel() = default;

void WindowModel::SetListener(Listener listener) { impl_->listener = std::move(listener); }

void WindowModel::Start(StartMode mode) {
  Impl& m = *impl_;
  m.mode = mode;
  WorkingData& data = m.data;

  std::error_code ignored;
  std::filesystem::remove(m.exchange.StatusFile(), ignored);
  data.RunStatus = 1;
  SetRunMode(data, RunMode::Profile);
  // Texts of the start-up (the quick run's messages) are in Portuguese: the
  // language is read once the start-up is over.
  SetLanguage(Language::Portuguese);

  if (std::filesystem::exists(m.exchange.SettingsFile(), ignored)) {
    RunOptions options = CollectOptions();
    const SettingsLoadResult loaded = LoadSettings(m.exchange.SettingsFile(), options);
    // Lines read before a bad one are kept, the others keep their defaults,
    // and start-up goes on: one damaged line must not cost the whole window.
    ShowOptions(options);
    if (!loaded.error.empty()) m.ShowMessage(Utf8FromCp1252(loaded.error));
  }
  data.options = CollectOptions();

  // A terrain file that cannot be read leaves what was read; the run reads
  // it again and reports a failure then.
  ReadTerrainFile(data, m.exchange.TerrainFile(), *m.ports.sleeper);
  ApplyChoiceRules();

  switch (mode) {
    case StartMode::Quick:
      m.ports.shell->Minimise();
      ChoiceChanged(ControlId::interp, 1);
      StartRun();
      if (!m.closed) m.CloseWindow(true);
      return;
    case StartMode::Sections:
      SetLayout(WindowLayout::Section);
      SetRunMode(data, RunMode::Sections);
      break;
    case StartMode::Normal:
      break;
  }
  SetLanguage(static_cast<Language>(ReadLanguageIndex(m.exchange.FamilySettings())));
  m.ports.shell->ShowNormal();
}

bool WindowModel::CloseRequested() {
  Impl& m = *impl_;
  if (m.closed) return true;
  if (m.running) return false;
  if (!m.WriteStatus()) return false;
  m.closed = true;
  return true;
}

bool WindowModel::IsClosed() const { return impl_->closed; }

int WindowModel::StatusToWrite() const { return impl_->drawingDone ? 1 : 0; }

const ControlState& WindowModel::State(ControlId id) const {
  return impl_->states[static_cast<std::size_t>(id)];
}

WindowLayout WindowModel::Layout() const { return impl_->layout; }
Language WindowModel::CurrentLanguage() const { return impl_->language; }
StartMode WindowModel::Mode() const { return impl_->mode; }
bool WindowModel::IsRunning() const { return impl_->running; }
const std::string& WindowModel::Title() const { return impl_->title; }

std::string WindowModel::Translate(std::string_view portuguese) const {
  return impl_->Tr(portuguese);
}

void WindowModel::Calcular() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  // A size typed as "2,5" is kept as its key "2_5mm", which every reader of
  // the settings file knows.
  // Any other size is refused before any file is written.
  const std::string size = m.S(ControlId::cbb).text;
  const auto key = m.CheckedTextSize();
  if (!key) return;
  if (Utf8FromCp1252(*key) != size) {
    m.SetText(ControlId::cbb, Utf8FromCp1252(*key));
    m.Notify(ControlId::cbb);
  }
  try {
    SaveSettings(m.exchange.SettingsFile(), CollectOptions());
  } catch (const std::exception& e) {
    m.ShowMessage(Utf8FromCp1252(e.what()));
    return;
  }
  StartRun();
}

void WindowModel::StartRun() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  m.Run();
}

void WindowModel::Visualizar() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  m.Preview();
}

void WindowModel::Sair() {
  Impl& m = *impl_;
  if (m.running || m.closed) return;
  m.CloseWindow(false);
}

void WindowModel::Historico() {
  if (impl_->running || impl_->closed) return;
  impl_->ports.history->ShowHistory();
}

void WindowModel::HelpRequested() {
  Impl& m = *impl_;
  bool shown = false;
  m.help.Handle(kHelpContext, kMainWindowHelpContext, &shown);
  if (shown) return;
  const std::string file = m.help.File();
  std::error_code ec;
  const bool exists = std::filesystem::exists(std::filesystem::path(file), ec);
  m.ShowMessage(Format(m.Tr(exists ? kNoHelpViewer : kNoHelpFile), {file}));
}

void WindowModel::ButtonClicked(ControlId id) {
  switch (id) {
    case ControlId::Button1:
      Calcular();
      break;
    case ControlId::Button2:
      Sair();
      break;
    case ControlId::dxButton1:
      Historico();
      break;
    case ControlId::Button3:
      Visualizar();
      break;
    default:
      break;
  }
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
  if (m.closed || m.running) return;
  if (Design(group).kind == ControlKind::RadioItem) {
    index = Design(group).radioIndex;
    group = Design(group).parent;
  }
  if (group != ControlId::interp && group != ControlId::rg3) return;
  m.SetSelected(group, std::clamp(index, -1, 1));
  m.ApplyRules();
  m.Notify(ControlId::Window);
}

void WindowModel::CheckChanged(ControlId id, bool checked) {
  Impl& m = *impl_;
  if (m.closed || m.running) return;
  m.S(id).checked = checked;
  m.Notify(id);
}

void WindowModel::SetLanguage(Language language) {
  impl_->language = language;
  impl_->RefreshCaptions();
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
  RunOptions o = m.data.options;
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
  m.Notify(ControlId::Window);
}

void WindowModel::ApplyChoiceRules() {
  impl_->ApplyRules();
  impl_->Notify(ControlId::Window);
}

WorkingData& WindowModel::Data() { return impl_->data; }
const ExchangeDir& WindowModel::Exchange() const { return impl_->exchange; }

}  // namespace perfil::app
