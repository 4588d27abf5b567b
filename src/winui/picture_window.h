// The window of "Visualizar" on Windows: the drawing of a run painted with
// GDI from the picture's entities (the same ones the SVG holds), beside the
// main window. Zoom with the wheel about the cursor, pan by dragging, fit
// again with a double click.
#pragma once

#include <windows.h>

#include <string>

#include "app/window_ports.h"
#include "picture/picture_viewport.h"

namespace perfil::winui {

inline constexpr wchar_t kPictureWindowClass[] = L"PerfilPictureWindow";

class PictureWindow final : public app::PicturePort {
 public:
  explicit PictureWindow(HINSTANCE instance);
  ~PictureWindow() override;
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  /// The main window: the picture window stays above it and goes with it.
  void SetOwner(HWND owner) { owner_ = owner; }

  /// Opens the window (made on first use, or again after its owner went)
  /// and shows `picture` fitted in it.
  void ShowPicture(Picture picture, PictureStyle style, const std::string& title) override;

  /// Null until a picture has been shown, and after the window has gone.
  HWND Handle() const { return window_; }
  const Picture& Shown() const { return picture_; }
  const PictureViewport& Viewport() const { return viewport_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Create();
  void Paint(HDC dc, const RECT& area) const;
  void FitToClient();

  HINSTANCE instance_;
  HWND owner_ = nullptr;
  HWND window_ = nullptr;
  Picture picture_;
  PictureStyle style_;
  PictureViewport viewport_;
  POINT dragFrom_{};
  bool dragging_ = false;
};

}  // namespace perfil::winui
