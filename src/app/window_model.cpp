#include "app/window_model.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "app/error_text.h"
#include "app/help_router.h"
#include "base/native_file.h"
#include "app/option_controls.h"
#include "app/status_file.h"
#include "app/text_encoding.h"
#include "base/native_file.h"
#include "data/options/choice_rules.h"
#include "data/options/option_checks.h"
#include "data/text/number_text.h"
#include "data/readers/terrain_reader.h"
#include "data/options/text_sizes.h"
#include "dxf/number_format.h"
#include "data/readers/family_settings.h"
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
constexpr const char* kSectionFirstItem = "Distância";

// The window's own messages (Portuguese; the dictionary carries them).
constexpr const char* kNoHelpViewer =
    "Nenhum visualizador de ajuda (CHM) foi encontrado. Arquivo procurado: %1";
constexpr const char* kNoHelpFile = "A ajuda não pode ser aberta: o arquivo %1 não existe.";
constexpr const char* kStatusNotWritten = "O arquivo de situação %1 não pôde ser gravado: %2.";
constexpr const char* kCloseAgain = "Clique em Sair ou feche a janela outra vez para sair sem ele.";
constexpr const char* kStationsWithoutElevation = "Estacas sem cota do terreno (%1): %2.";
constexpr const char* kAndMore = "e mais %1";
constexpr const char* kNoSectionMetTerrain =
    "Nenhuma seção encontrou o terreno: o desenho não tem nenhuma seção.";
constexpr const char* kNumberHint = "Digite um número, por exemplo 2.5.";
constexpr const char* kSizeHint = "Tamanhos: %1.";
constexpr const char* kProfilePreviewTitle = "Visualização do Perfil";
constexpr const char* kSectionPreviewTitle = "Visualização das Seções";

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

StartMode StartModeFromArguments(std::span<const std::string> arguments) {
  if (arguments.empty()) return StartMode::Normal;
  if (arguments.front() == "Rapido") return StartMode::Quick;
  if (arguments.front() == "Secoes") return StartMode::Sections;
  return StartMode::Normal;
}

struct WindowModel::Impl {
  Impl(WindowModel& owner, WorkingData& workingData, ExchangeDir exchangeDir,
       WindowPorts windowPorts)
      : self(owner),
        data(workingData),
        exchange(std::move(exchangeDir)),
        ports(windowPorts),
        help(*windowPorts.help, exchange.HelpFile().string()),
        worker(windowPorts.worker != nullptr ? *windowPorts.worker : inlineWorker) {}

  WindowModel& self;
  WorkingData& data;
  ExchangeDir exchange;
  WindowPorts ports;
  TdmHTMLHelp help;
  InlineWorker inlineWorker;
  RunWorker& worker;
  Listener listener;
  /// The stop request of the run going on (or of the last one).
  std::shared_ptr<CancelToken> cancel;
  /// Closed by the user while a run went on: the window closes once it has stopped.
  bool closeWhenStopped = false;

  std::array<ControlState, kControlCount> states;
  WindowLayout layout = WindowLayout::Profile;
  Language language = Language::Portuguese;
  StartMode mode = StartMode::Normal;
  std::string title;
  bool running = false;
  bool closed = false;
  bool drawingDone = false;
  bool statusFailureShown = false;
  /// The choices as the user made them (or the settings file held them):
  /// what is saved. The groups show them as the terrain allows.
  int ownInterp = 0;
  int ownReinterp = 1;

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

  /// What a run would refuse in a field's text, by the run's own checks.
  static std::optional<PerfilError> FaultOf(ControlId id, const std::string& utf8) {
    const OptionSpec* option = OptionOf(id);
    if (option == nullptr) return std::nullopt;
    const std::string text = Cp1252FromUtf8(utf8);
    try {
      switch (option->kind) {
        case OptionKind::Number:
          CheckedNumber(*option, text);
          break;
        case OptionKind::Layer:
          CheckLayerName(*option, text);
          break;
        case OptionKind::Size:
          if (!TextSizeKey(text)) {
            throw OptionFault(std::string(option->name), text, Fault::UnknownTextSize,
                              "not a text size");
          }
          break;
        case OptionKind::Choice:
        case OptionKind::Text:
        case OptionKind::Check:
          break;
      }
    } catch (const PerfilError& e) {
      return e;
    }
    return std::nullopt;
  }

  /// Marks the field when a run would refuse its text; the hint says why.
  void Validate(ControlId id) {
    ControlState& s = S(id);
    const std::optional<PerfilError> fault = FaultOf(id, s.text);
    s.invalid = fault.has_value();
    if (fault) {
      s.hint = Describe(*fault);
    } else if (IsNumberField(id)) {
      s.hint = Tr(kNumberHint);
    } else if (id == ControlId::cbb) {
      s.hint = FillIn(Tr(kSizeHint), {TextSizeList()});
    } else {
      s.hint.clear();
    }
  }

  void RefreshHints() {
    for (const OptionControl& binding : OptionControls()) Validate(binding.control);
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

  /// An error of the core as the window says it, fields named by their captions.
  std::string Describe(const PerfilError& e) {
    return ErrorText(e, language, [this](std::string_view option) {
      const std::optional<ControlId> control = ControlForOption(option);
      return control ? FieldCaption(*control) : std::string();
    });
  }

  std::string MessageOf(const std::exception& e) {
    if (const auto* error = dynamic_cast<const PerfilError*>(&e)) return Describe(*error);
    return Utf8FromCp1252(e.what());
  }

  // --- progress of a run: the bar that replaced "Calcular"

  /// On the window's thread: the bar as the run's last step left it.
  void ShowProgress(int position, int maximum) {
    if (!running) return;
    ControlState& bar = S(ControlId::pb1);
    bar.maximum = maximum;
    bar.position = position;
    Notify(ControlId::pb1);
  }

  /// On the run's side: each step of the run, sent to the window only when
  /// the bar moves by a whole percent (painting costs far more than a step).
  class PostedProgress final : public Progress {
   public:
    explicit PostedProgress(Impl& model) : model_(model) {}
    void SetMax(int max) override {
      max_ = max;
      shown_ = -1;
      SetPosition(position_);
    }
    void SetPosition(int position) override {
      position_ = position;
      const int percent =
          max_ > 0 ? static_cast<int>(100LL * std::clamp(position, 0, max_) / max_) : 0;
      if (percent == shown_) return;
      shown_ = percent;
      Impl* model = &model_;
      const int max = max_;
      model_.worker.Post([model, position, max] { model->ShowProgress(position, max); });
    }

   private:
    Impl& model_;
    int max_ = 100;
    int position_ = 0;
    int shown_ = -1;
  };

  // --- closing

  /// Writes the status and closes. `always`: close even when the status file
  /// cannot be written (the quick mode must end whatever happens).
  bool CloseWindow(bool always) {
    if (!MayClose(always)) return false;
    closed = true;
    ports.shell->CloseWindow();
    return true;
  }

  /// Writes the status file. When it cannot be written the user is told
  /// once and the window stays, so that they can free the file or the
  /// folder; the next close goes through whatever happens, for a window
  /// that cannot be closed would keep the calling program waiting forever.
  bool MayClose(bool always) {
    data.RunStatus = self.StatusToWrite();
    try {
      WriteStatusFile(exchange.StatusFile(), data.RunStatus);
      return true;
    } catch (const PerfilError& e) {
      if (statusFailureShown) return true;
      statusFailureShown = true;
      std::string message =
          FillIn(Tr(kStatusNotWritten), {e.file(), SystemReasonText(e, language)});
      if (!always) message += " " + Tr(kCloseAgain);
      ShowMessage(message);
      return always;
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
    } catch (const PerfilError& e) {
      MarkField(e);
      return Describe(e);
    } catch (const std::exception& e) {
      return MessageOf(e);
    }
    return std::nullopt;
  }

  /// Marks the field an option fault is about (both scales' fault marks the
  /// horizontal one, which the vertical one follows).
  void MarkField(const PerfilError& e) {
    if (e.option().empty()) return;
    std::optional<ControlId> control = ControlForOption(e.option());
    if (!control && e.fault() == Fault::NoExaggeration) control = ControlId::eh;
    if (!control) return;
    S(*control).invalid = true;
    S(*control).hint = Describe(e);
    Notify(*control);
  }

  /// "E11, E12, ... E20 e mais 5": the first ten labels, then how many more.
  std::string StationList(const std::vector<std::string>& labels) {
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
  void TellWhatWasLeftOut(const RunResult& result) {
    if (data.SectionMode && result.sectionsWithTerrain == 0) {
      ports.messages->ShowWarning(Tr(kNoSectionMetTerrain));
      return;
    }
    const auto& missing = result.stationsWithoutElevation;
    if (missing.empty()) return;
    ports.messages->ShowWarning(FillIn(Tr(kStationsWithoutElevation),
                                       {std::to_string(missing.size()), StationList(missing)}));
  }

  /// What comes back from a run: its result, or what stopped it.
  struct RunEnd {
    std::optional<RunResult> result;
    std::exception_ptr failure;
  };

  /// Hands `request` to the worker, which runs it on `w` (kept alive by
  /// `owned` when it is the run's own); `finish` receives what came out, on
  /// the window's thread. The window shows the bar meanwhile, and touches
  /// `w` only once `finish` is called.
  void Launch(const RunRequest& request, std::shared_ptr<WorkingData> owned, WorkingData& w,
              std::function<void(RunEnd&)> finish) {
    auto token = std::make_shared<CancelToken>();
    cancel = token;
    closeWhenStopped = false;
    StartShowingProgress();
    Sleeper* pauses = ports.sleeper;
    worker.Start([this, request, owned, &w, token, pauses, finish] {
      PostedProgress progress(*this);
      CancellableSleeper cutShort(*token);
      RunEnvironment env;
      env.sleeper = pauses != nullptr ? pauses : &cutShort;
      env.progress = &progress;
      env.cancel = token.get();
      auto end = std::make_shared<RunEnd>();
      try {
        end->result = RunCalculation(w, request, env);
      } catch (...) {
        end->failure = std::current_exception();
      }
      worker.Post([end, owned, finish] { finish(*end); });
    });
  }

  /// The user closes the window (close box, "Sair") while a run goes on: the
  /// run is asked to stop at its next step, and the window closes when it has.
  void StopAndClose() {
    closeWhenStopped = true;
    if (cancel) cancel->Request();
  }

  /// What stopped a run, as the window says it.
  std::optional<std::string> FailureText(const std::exception_ptr& failure) {
    return FailureOf([&] { std::rethrow_exception(failure); });
  }

  /// What the window asks of a run: its options, in its mode, on the files of
  /// its exchange directory.
  RunRequest WindowRequest() const {
    RunRequest request;
    request.options = self.CollectOptions();
    request.mode = layout == WindowLayout::Section ? RunMode::Sections : RunMode::Profile;
    request.exchange = exchange;
    request.tableStyle = TableStyleOfUser();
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

  /// The table in the conventions of the user's spreadsheet. The quick mode
  /// runs before the language is chosen, so it asks tolbec.ini itself.
  TableStyle TableStyleOfUser() const {
    const int index = mode == StartMode::Quick ? ReadLanguageIndex(exchange.FamilySettings())
                                               : static_cast<int>(language);
    return TableStyleForLanguage(index);
  }

  /// Nothing can be read or written without the exchange directory: said at
  /// once (true), not after the reader's pauses or as a settings file that
  /// cannot be written.
  bool ExchangeDirMissing() {
    std::error_code ignored;
    if (std::filesystem::is_directory(exchange.dir, ignored)) return false;
    ShowMessage(Describe(PerfilError(ErrorKind::Input, "the exchange directory does not exist",
                                     PathToUtf8(exchange.dir), 0,
                                     FileFacts(Fault::NoExchangeDir, SystemReason::NoDirectory))));
    return true;
  }

  /// `shown` with the choices the user made, not those the terrain forced:
  /// what the settings file keeps.
  RunOptions Saved(RunOptions shown) const {
    shown.interpMode = ownInterp;
    shown.reinterpMode = ownReinterp;
    return shown;
  }

  void StartShowingProgress() {
    running = true;
    S(ControlId::pb1).position = 0;
    RefreshVisibility();
    Notify(ControlId::Window);
  }

  // "Visualizar": the run of "Calcular" on working data of its own, with
  // the drawing kept in memory as a picture; no file is written and the
  // window (its fields, the status it will leave) stays as it was.
  void Preview() {
    if (ports.pictures == nullptr) return;  // a view without a picture window
    // Its own working data: the window's holds what start-up read, and a
    // run rewrites every array and run-state value it touches.
    auto preview = std::make_shared<WorkingData>(data.capacity);
    RunRequest request = WindowRequest();
    request.discardDrawing = true;
    request.picture = true;
    if (auto failure = FailureOf([&] { PrepareRequest(*preview, request); })) {
      ShowMessage(*failure);
      return;
    }

    std::string pictureTitle =
        Tr(request.mode == RunMode::Sections ? kSectionPreviewTitle : kProfilePreviewTitle);
    WorkingData& w = *preview;
    Launch(request, std::move(preview), w, [this, pictureTitle](RunEnd& end) {
      // Only the bar goes: the window's choices stay as the user left them.
      HideProgress();
      if (closeWhenStopped) {
        CloseWindow(false);
        return;
      }
      if (end.failure) {
        if (auto failure = FailureText(end.failure)) ShowMessage(*failure);
        return;
      }
      RunResult& result = *end.result;
      if (result.outcome == RunOutcome::Aborted) ShowAbort();
      if (result.outcome != RunOutcome::Done) return;
      ports.pictures->ShowPicture(std::move(*result.picture), std::move(result.pictureStyle),
                                  pictureTitle);
    });
  }

  void Run() {
    const RunRequest request = WindowRequest();
    // Conversion errors are reported before anything changes in the window.
    if (auto failure = FailureOf([&] { PrepareRequest(data, request); })) {
      Failed(*failure);
      return;
    }

    Launch(request, nullptr, data, [this](RunEnd& end) { RunEnded(end); });
  }

  void RunEnded(RunEnd& end) {
    running = false;
    drawingDone = end.result && end.result->outcome == RunOutcome::Done;
    if (closeWhenStopped) {
      // The user has closed the window: whatever the run came to, it closes
      // (with "1" only when the drawing was complete before the stop).
      BackToWaiting();
      CloseWindow(false);
      return;
    }
    if (end.failure) {
      if (auto failure = FailureText(end.failure)) Failed(*failure);
      return;
    }
    const RunResult& result = *end.result;
    if (result.outcome == RunOutcome::Aborted) ShowAbort();
    // The quick mode's calling program waits: it gets no questions.
    if (drawingDone && mode != StartMode::Quick) TellWhatWasLeftOut(result);
    if (result.tableFailure) {
      // The drawing is complete; the table could not be written (a
      // spreadsheet may hold the file open). The window stays, so that the
      // user can close that and calculate again.
      Failed(Describe(*result.tableFailure));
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

WindowModel::~WindowModel() {
  // A run still going reads and writes what the model holds: it stops first,
  // and what it would still have reported is dropped.
  if (impl_->running && impl_->cancel) impl_->cancel->Request();
  impl_->worker.Stop();
}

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
    if (loaded.error) m.ShowMessage(m.Describe(*loaded.error));
  }
  data.options = CollectOptions();

  // A terrain file that cannot be read leaves what was read; the run reads
  // it again and reports a failure then.
  ThreadSleeper pauses;
  ReadTerrainFile(data, m.exchange.TerrainFile(),
                  m.ports.sleeper != nullptr ? *m.ports.sleeper : static_cast<Sleeper&>(pauses));
  ApplyChoiceRules();

  switch (mode) {
    case StartMode::Quick:
      m.ports.shell->Minimise();
      ChoiceChanged(ControlId::interp, 1);
      StartRun();
      // A run refused before it started; otherwise its end closes the window.
      if (!m.closed && !m.running) m.CloseWindow(true);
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
  m.ExchangeDirMissing();
}

bool WindowModel::CloseRequested() {
  Impl& m = *impl_;
  if (m.closed) return true;
  if (m.running) {
    m.StopAndClose();
    return false;
  }
  if (!m.MayClose(false)) return false;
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
  // Every option the run will read is checked before anything is written:
  // a refused value must not reach perfil.cfg, where the next start, the
  // quick mode and perfil-batch would find it again.
  RunOptions checked = CollectOptions();
  if (auto failure = m.FailureOf([&] {
        CheckRunOptions(checked, m.data.SectionMode, m.data.capacity.linePoints);
      })) {
    m.ShowMessage(*failure);
    return;
  }
  if (m.ExchangeDirMissing()) return;
  // A size typed as "2,5" is kept as its key "2_5mm", which every reader of
  // the settings file knows.
  const std::string key = Utf8FromCp1252(checked.textSizeName);
  if (key != m.S(ControlId::cbb).text) {
    m.SetText(ControlId::cbb, key);
    m.Notify(ControlId::cbb);
  }
  try {
    SaveSettings(m.exchange.SettingsFile(), m.Saved(CollectOptions()));
  } catch (const std::exception& e) {
    m.ShowMessage(m.MessageOf(e));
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
  if (m.closed) return;
  if (m.running) {
    m.StopAndClose();
    return;
  }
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
  m.ShowMessage(FillIn(m.Tr(exists ? kNoHelpViewer : kNoHelpFile), {file}));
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
  m.ownInterp = m.S(ControlId::interp).selected;
  m.ownReinterp = m.S(ControlId::rg3).selected;
  m.Notify(ControlId::Window);
}

void WindowModel::ApplyChoiceRules() {
  impl_->ApplyRules();
  impl_->Notify(ControlId::Window);
}

WorkingData& WindowModel::Data() { return impl_->data; }
const ExchangeDir& WindowModel::Exchange() const { return impl_->exchange; }

}  // namespace perfil::app
