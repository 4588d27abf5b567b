// The window's start: the parts' start-up steps in their order (the status
// file forgotten, the settings, the terrain or the LandXML file, the choice
// rules, the mode, the language) before the window shows.
#include <filesystem>

#include "app/window_extras.h"
#include "app/window_model.h"
#include "app/window_model_impl.h"
#include "data/readers/landxml_reader.h"

namespace perfil::app {

bool WindowModel::Impl::ExchangeDirMissing() {
  // A LandXML file brings its own terrain and line, and the drawing goes
  // beside it: the folder is not needed.
  if (landxml.Active()) return false;
  const std::optional<PerfilError> missing = startup.MissingExchangeDir();
  if (missing) messages.Show(form.Describe(*missing));
  return missing.has_value();
}

bool WindowModel::Impl::OpenLandXml(const std::filesystem::path& file) {
  LandXmlContents contents;
  const auto listFailure = messages.FailureOf([&] { contents = ListLandXml(file); });
  // The quick mode asks only what it cannot do without: which surface and
  // alignment; the grade line is the one the question would offer.
  const bool askDesign = startup.Mode() != StartMode::Quick;
  if (!landxml.Choose(file, contents, ports.choices, form.CurrentLanguage(), askDesign)) {
    return false;
  }
  // dtm.esp answers the surveying program that started a window; a window
  // on a LandXML file was started by a user, and leaves it alone.
  closing.LeaveStatusAlone();

  // Read now, as dtm.tri is: the choice rules meet its triangles, the start
  // chainage shows the alignment's start station, and what is wrong with the
  // file is said at once (the run reads it again and says it again).
  const auto readFailure = listFailure ? listFailure : messages.FailureOf([&] {
    const WindowLandXml::Look look = landxml.Read(form.Collect(), job.Limits());
    form.SetTriangles(look.triangles);
    form.SetText(ControlId::Edit20, look.startChainage);
  });
  form.SetSource(SourceCaption(*landxml.Source()), !landxml.Source()->unitsDeclared);
  if (readFailure) messages.Show(*readFailure);
  return true;
}

void WindowModel::Start(StartMode mode) { Start(StartArguments{mode, {}}); }

void WindowModel::Start(const StartArguments& arguments) {
  Impl& m = *impl_;
  const StartMode mode = arguments.mode;
  m.startup.SetMode(mode);
  const bool onLandXml = !arguments.landxml.empty();

  // Only the surveying program's starts answer through dtm.esp.
  if (!onLandXml) m.startup.ForgetStatus();
  // Texts of the start-up (the quick run's messages) are in Portuguese: the
  // language is read once the start-up is over.
  SetLanguage(Language::Portuguese);

  // The window's own settings: a damaged file gives empty texts.
  m.sheetTexts = ReadSheetTexts(WindowSettingsFile(m.exchange));

  RunOptions options = CollectOptions();
  if (const auto settings = m.startup.ReadSettings(options)) {
    // Lines read before a bad one are kept, the others keep their defaults,
    // and start-up goes on: one damaged line must not cost the whole window.
    ShowOptions(options);
    if (settings->error) m.messages.Show(m.form.Describe(*settings->error));
  }

  if (onLandXml) {
    // No calling program waits for this window: its question and messages
    // come in the user's language from the start.
    SetLanguage(m.startup.FamilyLanguage());
    if (!m.OpenLandXml(arguments.landxml)) {
      m.closing.MarkClosed();
      m.ports.shell->CloseWindow();
      return;
    }
  } else {
    m.form.SetTriangles(m.startup.TerrainTriangles());
    m.form.SetText(ControlId::Edit23, WindowExtras::Load(m.exchange.WindowExtrasFile())
                                          .Get(WindowExtras::kDesignPvi));
  }
  ApplyChoiceRules();

  switch (mode) {
    case StartMode::Quick:
      m.ports.shell->Minimise();
      ChoiceChanged(ControlId::interp, 1);
      StartRun();
      // A run refused before it started; otherwise its end closes the window.
      if (!m.Busy()) m.CloseWindow(true);
      return;
    case StartMode::Sections:
      SetLayout(WindowLayout::Section);
      break;
    case StartMode::Normal:
      break;
  }
  SetLanguage(m.startup.FamilyLanguage());
  m.ports.shell->ShowNormal();
  m.ExchangeDirMissing();
}

}  // namespace perfil::app
