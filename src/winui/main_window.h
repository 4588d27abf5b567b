// The main window on Windows: one native control per row of the window
// model's control table, at its design rectangle (widened where a language's
// captions need it), in 8 pt MS Sans Serif. It shows the model's state and
// hands every user event to the model; it decides nothing itself.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_model.h"

namespace perfil::winui {

class MainWindow final : public app::WindowShell {
 public:
  /// Creates the window and its controls, hidden.
  explicit MainWindow(HINSTANCE instance);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  /// Binds the controls to `model`, which must outlive the window, and shows
  /// its state. The model is built with this window as its shell, so binding
  /// comes second.
  void Bind(app::WindowModel& model);

  HWND Handle() const { return window_; }
  HWND Control(app::ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
  /// True once the window has been taken off the screen for good.
  bool IsClosed() const { return closed_; }

  /// Keys the window takes before its controls see them (F1). True when the
  /// message has been handled and must not be dispatched.
  bool PreTranslate(const MSG& message);
  /// The control `focus` belongs to (the window when none).
  app::ControlId ControlOf(HWND focus) const;

  void CloseWindow() override;
  void Minimise() override;
  void ShowNormal() override;

  /// What the window does with the message its run's thread posts (the run's
  /// progress and result wait in the worker): deliver them.
  void OnRunEvents(std::function<void()> deliver) { deliverRunEvents_ = std::move(deliver); }
  /// Posted from the run's thread; any thread may post it.
  static constexpr UINT kRunEventsMessage = WM_APP + 1;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(HINSTANCE instance);
  /// Pixels `id` needs to show `caption` whole, in its font.
  int CaptionWidth(app::ControlId id, std::string_view caption) const;
  /// Stretches the design's widths so every caption fits (see design_fit.h).
  void FitDesignToFont();
  void OnCommand(app::ControlId id, int code);
  LRESULT OnEditColour(HDC dc, HWND edit);
  void Refresh(app::ControlId id);
  void RefreshAll();
  void PlaceAll();
  /// Every control at its stretched design rectangle in `layout`.
  void PlaceControls(app::WindowLayout layout);

  HWND window_ = nullptr;
  app::WindowModel* model_ = nullptr;
  std::array<HWND, app::kControlCount> controls_{};
  /// The lists last put into each combo box, to refill only on a change.
  std::array<std::vector<std::string>, app::kControlCount> items_{};
  /// The factor the design's widths are stretched by in this font.
  double widthFactor_ = 1;
  HFONT font_ = nullptr;
  HFONT titleFont_ = nullptr;
  HBRUSH invalidBrush_ = nullptr;
  /// The view is writing the model's state into a control: the control's
  /// change notifications are its own echo, not the user's.
  bool updating_ = false;
  bool closed_ = false;
  std::function<void()> deliverRunEvents_;
};

/// The window's message loop: runs until the window has closed.
int RunMessageLoop(MainWindow& window);

/// The command identifier of a control (also its dialog control id).
int CommandId(app::ControlId id);

}  // namespace perfil::winui
