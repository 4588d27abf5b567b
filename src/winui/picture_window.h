// The window of "Visualizar" on Windows: the drawing of a run painted with
// GDI from the picture's entities (the same ones the SVG holds), beside the
// main window. Zoom with the wheel about the cursor, pan by dragging, fit
// again with a double click or "Ajustar"; save it as SVG or PNG, copy it
// (enhanced metafile and bitmap), print it at the drawing's scale across
// numbered sheets or fitted to one, from the window's menu bar. "Folhas"
// shows the sheets instead, page by page, on the paper chosen: those the
// print gets.
#pragma once

#include <windows.h>

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/page_view.h"
#include "app/picture_actions.h"
#include "app/window_ports.h"
#include "picture/picture_scene.h"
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
  /// The main window's language for the menu and the dialogs.
  void SetTranslator(Translator translate) { translate_ = std::move(translate); }
  /// Where the window's complaints go (the model's message boxes).
  void SetMessages(app::MessagePort* messages) { messages_ = messages; }

  /// The menu's commands (WM_COMMAND identifiers).
  enum Command : int {
    kFit = 101,
    kSaveAs,
    kCopy,
    kPrintAtScale,
    kPrintOneSheet,
    kSheets,         ///< the page view on or off
    kOneSheetPage,   ///< the page view's sheets fitted to one
    kPreviousSheet,
    kNextSheet,
    kSheetLabel,        ///< the sheet shown, "Folha 2/5": a label, not a command
    kFirstPaper = 120,  ///< + the paper's place in the list (A4 .. A0)
  };
  /// The page view on or off ("Folhas").
  void ShowSheets(bool on);
  /// The page view's paper (A4 .. A0) and fit; the sheets laid out anew.
  void ChoosePaper(Paper paper, bool fit);
  /// The next or the previous sheet in the page view.
  void TurnSheet(bool forward);
  const app::PageView& Pages() const { return pageView_; }
  /// "Salvar como…" once the file is chosen: SVG or PNG by the extension.
  /// Says what went wrong through the message port and returns false.
  bool SaveTo(const std::wstring& path);
  /// "Copiar": an enhanced metafile and a bitmap on the clipboard.
  bool CopyToClipboard();
  /// What a print does once the printer is chosen: sheets `from` to `to`
  /// (counted from 1; 0, 0: every sheet) on `printer` (to `outputFile` when
  /// not empty). False after saying what went wrong.
  bool PrintTo(HDC printer, bool fit, const std::wstring& outputFile = {}, int from = 0,
               int to = 0);
  const PictureStyle& Style() const { return style_; }
  const app::PictureCaptions& Captions() const { return captions_; }

  /// Opens the window (made on first use, or again after its owner went)
  /// and shows `picture` fitted in it.
  void ShowPicture(Picture picture, PictureStyle style, const std::string& title) override;

  /// Null until a picture has been shown, and after the window has gone.
  HWND Handle() const { return window_; }
  const Picture& Shown() const { return picture_; }
  /// Whether the picture's scene is ready (built aside for a large one).
  bool Ready() const { return scene_ != nullptr; }
  /// Posted by the thread that built the scene.
  static constexpr UINT kSceneBuilt = WM_APP + 7;
  const PictureViewport& Viewport() const { return viewport_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Create();
  void Paint(HDC dc, const RECT& area) const;
  void PaintPageView(HDC dc, const RECT& area) const;
  /// The page view's menu items as its state is: enabled, checked, the label.
  void UpdateSheetMenu();
  void FitToClient();
  void Retranslate();
  void SaveAs();
  void Print(bool fit);
  /// Turns the printer's paper to the way the sheets lie.
  void TurnPrinterFor(HDC printer, HGLOBAL devMode, bool fit);
  void Complain(const std::string& message, const std::string& reason) const;

  HINSTANCE instance_;
  HWND owner_ = nullptr;
  HWND window_ = nullptr;
  Translator translate_ = [](std::string_view text) { return std::string(text); };
  app::PictureCaptions captions_;
  app::MessagePort* messages_ = nullptr;
  Picture picture_;
  PictureStyle style_;
  PictureViewport viewport_;
  app::PageView pageView_;
  std::shared_ptr<const PictureScene> scene_;
  std::future<std::shared_ptr<const PictureScene>> building_;
  POINT dragFrom_{};
  bool dragging_ = false;
};

}  // namespace perfil::winui
