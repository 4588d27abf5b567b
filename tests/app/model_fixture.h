// A window model on a scratch exchange directory, with fake ports that record
// what the model asked of the front end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window_model.h"
#include "support/exchange_files.h"
#include "support/test_support.h"

namespace perfil::app::testing {

struct FakePorts final : MessagePort, HelpViewer, HistoryPort, WindowShell, Sleeper, PicturePort,
                         ChoicePort, FilePort {
  struct PictureCall {
    Picture picture;
    PictureStyle style;
    std::string title;
  };
  struct HelpCall {
    std::string file;
    int command;
    std::uintptr_t data;
  };
  std::vector<std::string> messages;
  std::vector<HelpCall> helpCalls;
  bool helpViewerFound = true;
  int histories = 0, closes = 0, minimised = 0, shown = 0;
  std::vector<int> pauses;
  std::vector<PictureCall> pictures;
  /// Runs inside each pause, as the view's event processing would.
  std::function<void()> duringPause;
  /// Runs inside a box, before the user confirms it.
  std::function<void()> duringMessage;

  void ShowError(const std::string& text) override {
    messages.push_back(text);
    if (duringMessage) duringMessage();
  }
  bool Show(const std::string& file, int command, std::uintptr_t data) override {
    helpCalls.push_back({file, command, data});
    return helpViewerFound;
  }
  /// Our own manual's pages asked for: (language, topic).
  std::vector<std::pair<Language, std::string>> manualCalls;
  bool manualInstalled = false;
  bool ShowManual(Language language, std::string_view topic) override {
    manualCalls.emplace_back(language, std::string(topic));
    return manualInstalled;
  }
  void ShowHistory() override { ++histories; }
  void CloseWindow() override { ++closes; }
  void Minimise() override { ++minimised; }
  void ShowNormal() override { ++shown; }
  void SleepMs(int milliseconds) override {
    pauses.push_back(milliseconds);
    if (duringPause) duringPause();
  }

  void ShowPicture(Picture picture, PictureStyle style, const std::string& title) override {
    pictures.push_back({std::move(picture), std::move(style), title});
  }

  /// The questions asked, and what the user answers (nothing: Cancel).
  std::vector<ChoiceQuestion> questions;
  std::optional<std::vector<int>> answer;
  std::optional<std::vector<int>> Choose(const ChoiceQuestion& question) override {
    questions.push_back(question);
    return answer;
  }

  /// The file dialogs opened (title, filter, start), and what the user picks
  /// (nothing: Cancel).
  struct FileCall {
    std::string title, filter, start;
  };
  std::vector<FileCall> fileCalls;
  std::optional<std::string> picked;
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                      const std::string& start) override {
    fileCalls.push_back({title, filter, start});
    return picked;
  }

  WindowPorts Ports() {
    WindowPorts ports{this, this, this, this, this, this};
    ports.choices = this;
    ports.files = this;
    return ports;
  }
};

struct ModelFixture {
  perfil::testing::ScratchDir dir;
  /// What a run may hold: small, as the tests' terrains are.
  Capacities capacities{1000, 1000};
  FakePorts ports;
  std::unique_ptr<WindowModel> model =
      std::make_unique<WindowModel>(ExchangeDir{dir.path()}, ports.Ports(), capacities);

  ExchangeDir Exchange() const { return ExchangeDir{dir.path()}; }
  void Write(const std::filesystem::path& file, const std::string& bytes) const {
    perfil::testing::WriteBytes(file, bytes);
  }
  /// A terrain file with `triangles` triangles (0: the line only).
  void Terrain(int triangles, double elevation = 100) const {
    Write(Exchange().TerrainFile(), perfil::testing::TerrainFile(triangles, elevation));
  }
  WindowModel& Start(StartMode mode = StartMode::Normal) {
    model->Start(mode);
    return *model;
  }
  /// The status file's bytes, or "<none>" when it does not exist.
  std::string Status() const {
    const auto file = Exchange().StatusFile();
    return std::filesystem::exists(file) ? perfil::testing::ReadBytes(file) : "<none>";
  }
  std::string Text(ControlId id) const { return model->Text(id); }
};

}  // namespace perfil::app::testing
