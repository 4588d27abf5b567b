/*
 * Shows a picture in a top-level window of its own, with a menu bar to fit it, save it, copy it,
 * print it and page through its sheets. ShowPicture replaces the picture, creating the window when
 * there is none. It builds the drawable scene either on the spot or on a worker thread that posts
 * kSceneBuilt when done. WM_PAINT draws the scene through the viewport, or the current sheet when
 * the page view is shown. UpdateSheetMenu keeps the menu's checks, greying and sheet label in step
 * with the page view after every change. When the window is destroyed, the next ShowPicture makes
 * it again.
 */
#include "winui/picture_window.h"

#include <cderr.h>
#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/error.h"
#include "base/native_file.h"
#include "picture/png_writer.h"
#include "winui/gdi_picture_painter.h"
#include "winui/picture_files.h"
#include "winui/print_range.h"
#include "winui/window_basics.h"
#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// A profile is long and low: a wide window shows most of it fitted.
constexpr int kStartWidth = 1000;
constexpr int kStartHeight = 560;

// Grey around the page view's sheet, as in the Qt window.
constexpr COLORREF kAroundTheSheet = RGB(128, 128, 128);
// The menu bar's places of the popups and of the sheet's label.
constexpr UINT kPrintMenu = 3;
// Positions count the bar's items in the order Create appends them: fit 0, save 1, copy 2, print
// popup 3, sheets 4, paper popup 5. Inserting an item before either popup shifts these.
constexpr UINT kPaperMenu = 5;

// The printer set to `paper` lying across. A1 and A0 have no paper number
// of their own: by their size (tenths of millimetres, upright).
void SetPaper(DEVMODEW& mode, Paper paper) {
  // Always landscape. A4 to A2 use the printer's standard paper numbers; A1 and A0 fall through to
  // a custom size.
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
  switch (paper) {
    case Paper::A4: mode.dmPaperSize = DMPAPER_A4; return;
    case Paper::A3: mode.dmPaperSize = DMPAPER_A3; return;
    case Paper::A2: mode.dmPaperSize = DMPAPER_A2; return;
    case Paper::A1:
    case Paper::A0: break;
  }
  // The custom fields hold the upright paper in tenths of a millimetre, so the across size's
  // height becomes the width. For an across size of 841 by 594 mm, the width is 5940 and the
  // length 8410.
  const SheetSize across = Landscape(paper);
  mode.dmPaperSize = 0;
  mode.dmPaperWidth = static_cast<short>(std::lround(across.height * 10));
  mode.dmPaperLength = static_cast<short>(std::lround(across.width * 10));
  mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
}

}  // namespace

PictureWindow::PictureWindow(HINSTANCE instance) : instance_(instance) {}

PictureWindow::~PictureWindow() {
  // A scene still being built reads picture_ through this object, so the destructor waits for it
  // before anything goes.
  if (building_.valid()) building_.wait();
  if (window_ != nullptr) DestroyWindow(window_);
}

void PictureWindow::Create() {
  WNDCLASSEXW windowClass{};
  // The class is registered only the first time for this instance; later windows reuse it.
  if (!GetClassInfoExW(instance_, kPictureWindowClass, &windowClass)) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &PictureWindow::WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
    windowClass.hIcon = ProgramIcon(instance_);
    windowClass.hbrBackground = nullptr;  // painted whole, without flicker
    windowClass.lpszClassName = kPictureWindowClass;
    RegisterClassExW(&windowClass);
  }
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The window starts at 1000 by 560, but no larger than nine tenths of the work area. For
  // example, a 1024 by 600 work area gives 921 by 540.
  const int width = std::min<int>(kStartWidth, (work.right - work.left) * 9 / 10);
  const int height = std::min<int>(kStartHeight, (work.bottom - work.top) * 9 / 10);
  // The actions on the menu bar, "Imprimir…" with our two ways of printing.
  HMENU bar = CreateMenu();
  HMENU print = CreatePopupMenu();
  // The captions start empty; Retranslate fills them, by command id or, for the two popups, by
  // position.
  AppendMenuW(bar, MF_STRING, kFit, L"");
  AppendMenuW(bar, MF_STRING, kSaveAs, L"");
  AppendMenuW(bar, MF_STRING, kCopy, L"");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(print), L"");
  AppendMenuW(print, MF_STRING, kPrintAtScale, L"");
  AppendMenuW(print, MF_STRING, kPrintOneSheet, L"");
  // The page view: on or off, its paper and fit, the sheets turned, the
  // sheet shown at the bar's right end.
  HMENU paper = CreatePopupMenu();
  AppendMenuW(bar, MF_STRING, kSheets, L"");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(paper), L"");
  // Each paper takes the id kFirstPaper plus its index. HandleMessage's default case and
  // UpdateSheetMenu's radio range both rely on this.
  for (const Paper p : app::kPagePapers) {
    AppendMenuW(paper, MF_STRING, kFirstPaper + app::IndexOfPaper(p),
                WideFromUtf8(app::PaperName(p)).c_str());
  }
  AppendMenuW(paper, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(paper, MF_STRING, kOneSheetPage, L"");
  AppendMenuW(bar, MF_STRING, kPreviousSheet, L"");
  AppendMenuW(bar, MF_STRING, kNextSheet, L"");
  // Disabled so it takes no clicks, and right-justified to sit at the bar's right end.
  AppendMenuW(bar, MF_STRING | MF_DISABLED | MF_RIGHTJUSTIFY, kSheetLabel, L"");
  window_ = CreateWindowExW(0, kPictureWindowClass, L"", WS_OVERLAPPEDWINDOW,
                            work.left + (work.right - work.left - width) / 2,
                            work.top + (work.bottom - work.top - height) / 2, width, height, owner_,
                            bar, instance_, this);
}

void PictureWindow::Retranslate() {
  // The sheet words are taken into style_, so the page view and printed sheets use the current
  // language too.
  captions_ = app::CaptionsOfPictures(translate_, false);
  style_.words = captions_.sheetWords;
  HMENU bar = GetMenu(window_);
  // Without a window there is no menu; only the captions and style are updated.
  if (bar == nullptr) return;
  const auto set = [](HMENU menu, UINT item, bool byPosition, const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(wide.c_str());
    SetMenuItemInfoW(menu, item, byPosition ? TRUE : FALSE, &info);
  };
  set(bar, kFit, false, captions_.fit);
  set(bar, kSaveAs, false, captions_.saveAs);
  set(bar, kCopy, false, captions_.copy);
  set(bar, kPrintMenu, true, captions_.print);
  HMENU print = GetSubMenu(bar, kPrintMenu);
  set(print, kPrintAtScale, false, captions_.atScale);
  set(print, kPrintOneSheet, false, captions_.oneSheet);
  set(bar, kSheets, false, captions_.sheetView);
  set(bar, kPaperMenu, true, captions_.paper);
  set(GetSubMenu(bar, kPaperMenu), kOneSheetPage, false, captions_.oneSheet);
  set(bar, kPreviousSheet, false, captions_.previousSheet);
  set(bar, kNextSheet, false, captions_.nextSheet);
  // The sheet label is built in the language as well, so it is redone here.
  UpdateSheetMenu();
}

void PictureWindow::UpdateSheetMenu() {
  HMENU bar = window_ != nullptr ? GetMenu(window_) : nullptr;
  if (bar == nullptr) return;
  const bool shown = pageView_.Shown();
  const auto enable = [bar](UINT item, bool on) {
    EnableMenuItem(bar, item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  CheckMenuItem(bar, kSheets, MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
  enable(kFit, !shown);
  // The paper popup has no id and is greyed by position; its items are reachable only while the
  // page view is shown.
  EnableMenuItem(bar, kPaperMenu, MF_BYPOSITION | (shown ? MF_ENABLED : MF_GRAYED));
  enable(kPreviousSheet, shown && pageView_.CanGoBack());
  enable(kNextSheet, shown && pageView_.CanGoForward());
  HMENU paper = GetSubMenu(bar, kPaperMenu);
  const UINT chosen = kFirstPaper + static_cast<UINT>(app::IndexOfPaper(pageView_.ChosenPaper()));
  // Checking one id in the range kFirstPaper to kFirstPaper + 4 clears the other ids in that
  // range.
  CheckMenuRadioItem(paper, kFirstPaper, kFirstPaper + 4, chosen, MF_BYCOMMAND);
  CheckMenuItem(paper, kOneSheetPage, MF_BYCOMMAND | (pageView_.Fitted() ? MF_CHECKED : MF_UNCHECKED));
  // The label: a disabled item drawn as text, not greyed.
  const std::wstring label = WideFromUtf8(shown ? pageView_.Label() : std::string());
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<wchar_t*>(label.c_str());
  SetMenuItemInfoW(bar, kSheetLabel, FALSE, &info);
  // Changes to items on the bar itself do not repaint it; DrawMenuBar does.
  DrawMenuBar(window_);
}

void PictureWindow::ShowSheets(bool on) {
  if (window_ == nullptr) return;
  // The wait cursor shows while Show lays out the sheets; the class's hand cursor returns on the
  // next mouse move.
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT while laid out
  pageView_.Show(on, picture_, style_);
  UpdateSheetMenu();
  InvalidateRect(window_, nullptr, FALSE);
}

void PictureWindow::ChoosePaper(Paper paper, bool fit) {
  if (window_ == nullptr) return;
  pageView_.Choose(paper, fit, picture_, style_);
  UpdateSheetMenu();
  InvalidateRect(window_, nullptr, FALSE);
}

void PictureWindow::TurnSheet(bool forward) {
  // A turn the page view refuses leaves the menu and the picture as they are.
  if (window_ == nullptr || !pageView_.Turn(forward)) return;
  UpdateSheetMenu();
  InvalidateRect(window_, nullptr, FALSE);
}

void PictureWindow::Complain(const std::string& message, const std::string& reason) const {
  std::string text = message;
  // Only the first "%1" is replaced; a message without one is shown unchanged. Without a message
  // port, nothing is shown.
  const auto at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, reason);
  if (messages_ != nullptr) messages_->ShowError(text);
}

void PictureWindow::SaveAs() {
  // The dialog opens in the proposed PNG path's folder, with its file name already in the box.
  const std::filesystem::path proposed = app::ProposedPicturePath(style_, app::PictureFormat::Png);
  std::wstring file = proposed.filename().wstring();
  file.resize(MAX_PATH * 4, L'\0');
  const std::wstring folder = proposed.parent_path().wstring();
  const std::wstring title = WideFromUtf8(captions_.saveTitle);
  static const wchar_t kFilters[] = L"PNG (*.png)\0*.png\0SVG (*.svg)\0*.svg\0";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  dialog.lpstrFilter = kFilters;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.c_str();
  dialog.lpstrTitle = title.c_str();
  // A name typed without an extension gets ".png".
  dialog.lpstrDefExt = L"png";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  // A cancelled or failed dialog saves nothing.
  if (!GetSaveFileNameW(&dialog)) return;
  file.resize(file.find(L'\0'));
  SaveTo(file);
}

bool PictureWindow::SaveTo(const std::wstring& path) {
  const std::filesystem::path file(path);
  try {
    // A path whose extension names no known format is saved as PNG.
    const auto format = app::FormatOfPath(file).value_or(app::PictureFormat::Png);
    if (format == app::PictureFormat::Pdf) {
      // Not a failure: this build writes no PDF, and the notice says what
      // does (it is UTF-8 already, unlike the core's reasons below).
      if (messages_ != nullptr) messages_->ShowWarning(captions_.cannotSave);
      return false;
    }
    if (format == app::PictureFormat::Png) {
      // PNG goes through GDI+ and is written atomically. Every other format except PDF goes
      // through the core's SavePicture.
      WriteFileAtomically(file, GdiPlusPng(picture_, style_, kDefaultPngWidth), "the picture");
    } else {
      app::SavePicture(picture_, style_, format, file);
    }
    return true;
  } catch (const PerfilError& e) {
    // PerfilError's reason is CP1252 text and is converted to UTF-8; any other exception's text is
    // passed on unchanged.
    Complain(captions_.saveFailed, Utf8FromCp1252(e.reason()));
  } catch (const std::exception& e) {
    Complain(captions_.saveFailed, e.what());
  }
  return false;
}

bool PictureWindow::CopyToClipboard() {
  HDC screen = GetDC(window_);
  // Both forms are drawn at the PNG's default width against the window's DC before the clipboard
  // is opened.
  HENHMETAFILE metafile = PictureMetafile(picture_, style_, screen, kDefaultPngWidth);
  HBITMAP bitmap = PictureBitmap(picture_, style_, screen, kDefaultPngWidth);
  ReleaseDC(window_, screen);
  bool done = false;
  if (OpenClipboard(window_)) {
    EmptyClipboard();
    // The clipboard owns what it took.
    if (metafile != nullptr && SetClipboardData(CF_ENHMETAFILE, metafile) != nullptr) metafile = nullptr;
    if (bitmap != nullptr && SetClipboardData(CF_BITMAP, bitmap) != nullptr) bitmap = nullptr;
    // True only when the clipboard took both forms.
    done = metafile == nullptr && bitmap == nullptr;
    CloseClipboard();
  }
  if (metafile != nullptr) DeleteEnhMetaFile(metafile);
  if (bitmap != nullptr) DeleteObject(bitmap);
  return done;
}

void PictureWindow::Print(bool fit) {
  // The system's print dialog, on the page view's paper (A4 unless chosen
  // there) lying across, unless the user chooses another.
  const Paper proposed = pageView_.ChosenPaper();
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window_;
  // PD_RETURNDEFAULT fetches the default printer's settings without showing anything. Its DEVMODE
  // is then set to the proposed paper, which the real dialog below starts from.
  dialog.Flags = PD_RETURNDEFAULT;
  if (PrintDlgW(&dialog) && dialog.hDevMode != nullptr) {
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(dialog.hDevMode))) {
      SetPaper(*mode, proposed);
      GlobalUnlock(dialog.hDevMode);
    }
  }
  // The second call keeps the hDevMode and hDevNames filled in by the first. PD_RETURNDC asks for
  // the chosen printer's DC.
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  // The page range counts the sheets on the paper proposed; a range past the
  // sheets of the paper chosen is cut to them.
  OfferPageRange(dialog, app::PrintSheetCount(picture_, style_, Landscape(proposed), fit));
  const BOOL chosen = PrintDlgW(&dialog);
  if (chosen && dialog.hDC != nullptr) {
    // Turned before the range is read and the document starts, because the layout depends on how
    // the paper lies.
    TurnPrinterFor(dialog.hDC, dialog.hDevMode, fit);
    const ChosenSheets range = ChosenRange(dialog);
    PrintTo(dialog.hDC, fit, {}, range.from, range.to);
    DeleteDC(dialog.hDC);
  } else if (!chosen && CommDlgExtendedError() == PDERR_NODEFAULTPRN) {
    Complain(captions_.printFailed, captions_.noPrinter);
  }
  // The dialog's handles are freed whether the user printed or cancelled.
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
}

void PictureWindow::TurnPrinterFor(HDC printer, HGLOBAL devMode, bool fit) {
  if (devMode == nullptr) return;
  try {
    // The sheets may lie the other way round where that takes fewer of them:
    // the printer is turned to them before the document starts.
    const SheetSize paper = PrinterSheet(printer);
    const SheetLayout layout = app::PrintSheets(picture_, style_, paper, fit);
    // When the layout's sheet and the paper are both wide or both tall, the printer stays as it
    // is. A 297 by 210 sheet on 297 by 210 paper returns here, while a 210 by 297 sheet turns the
    // printer.
    if ((layout.size.width > layout.size.height) == (paper.width > paper.height)) return;
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(devMode))) {
      mode->dmOrientation = static_cast<short>(
          mode->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE);
      mode->dmFields |= DM_ORIENTATION;
      // ResetDCW applies the turned mode to the DC before PrintTo starts the document.
      ResetDCW(printer, mode);
      GlobalUnlock(devMode);
    }
  } catch (const PerfilError&) {
    // PrintTo makes the same layout and says what is wrong with it.
  }
}

bool PictureWindow::PrintTo(HDC printer, bool fit, const std::wstring& outputFile, int from,
                            int to) {
  try {
    // The paper is read again after any turn, so the layout matches the paper as it is now held.
    SheetLayout layout = app::PrintSheets(picture_, style_, PrinterSheet(printer), fit);
    // from and to come from the print dialog's page range; KeepSheetRange cuts a range that runs
    // past the sheets.
    app::KeepSheetRange(layout, from, to);
    PrintSheetsOn(printer, picture_, style_, layout, outputFile);
    return true;
  } catch (const PerfilError& e) {
    Complain(captions_.printFailed, Utf8FromCp1252(e.reason()));
  }
  return false;
}

void PictureWindow::ShowPicture(Picture picture, PictureStyle style, const std::string& title) {
  if (window_ == nullptr) Create();
  if (building_.valid()) building_.wait();  // it reads the picture replaced here
  scene_.reset();
  picture_ = std::move(picture);
  style_ = std::move(style);
  style_.words = captions_.sheetWords;  // the sheets in the window's language
  // When BuildSceneAside declines, the scene is built here and shown straight away.
  if (!BuildSceneAside(picture_)) {
    scene_ = std::make_shared<const PictureScene>(picture_, style_);
  } else {
    // Built on a thread of its own; the window shows it when it comes.
    building_ = std::async(std::launch::async, [this, window = window_, style = style_] {
      auto scene = std::make_shared<const PictureScene>(picture_, style);
      // The message can arrive just before the future is ready; get() then waits out the rest of
      // the build.
      PostMessageW(window, kSceneBuilt, 0, 0);
      return scene;
    });
  }
  viewport_.SetBox(picture_.Extents());
  SetWindowTextW(window_, WideFromUtf8(title).c_str());
  Retranslate();  // the main window's language may have changed
  pageView_.Replace(picture_, style_);
  UpdateSheetMenu();
  if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
  ShowWindow(window_, SW_SHOW);
  // Every new picture starts fitted to the client area.
  FitToClient();
  SetForegroundWindow(window_);
}

void PictureWindow::FitToClient() {
  RECT client{};
  GetClientRect(window_, &client);
  viewport_.Fit(client.right - client.left, client.bottom - client.top);
  InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK PictureWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is the first message that carries lpCreateParams. Messages that come before it
  // find no pointer and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<PictureWindow*>(create->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<PictureWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT PictureWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(window_, &ps);
      RECT client{};
      GetClientRect(window_, &client);
      // Drawn off screen, then shown at once.
      HDC memory = CreateCompatibleDC(dc);
      // At least 1 by 1, so a client area of zero size still gets a bitmap to paint into.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1),
                                              std::max<LONG>(client.bottom, 1));
      HGDIOBJ old = SelectObject(memory, bitmap);
      Paint(memory, client);
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      // Asked to paint into another device (PrintWindow, the tests).
      RECT client{};
      GetClientRect(window_, &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased. WM_PAINT covers the whole client area
      // itself, so nothing is painted twice.
      return 1;
    case kSceneBuilt:
      // get() takes the scene and leaves the future invalid, so a later kSceneBuilt for the same
      // build changes nothing.
      if (building_.valid()) {
        scene_ = building_.get();
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_SIZE:
      // Only a fitted view follows the window's size; a zoomed or panned view keeps its scale.
      if (viewport_.Fitted()) FitToClient();
      return 0;
    case WM_KEYDOWN:
      if (pageView_.Shown() && (wParam == VK_PRIOR || wParam == VK_NEXT)) {
        TurnSheet(wParam == VK_NEXT);
        return 0;
      }
      break;
    case WM_MOUSEWHEEL: {
      if (pageView_.Shown()) return 0;  // the sheet stays whole
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The wheel message gives screen coordinates, and the zoom centres on the client point under
      // the cursor.
      ScreenToClient(window_, &at);
      // One notch is WHEEL_DELTA (120): a delta of 240 gives 2 notches, and a finer wheel's -60
      // gives -0.5.
      const double notches = GET_WHEEL_DELTA_WPARAM(wParam) / static_cast<double>(WHEEL_DELTA);
      viewport_.ZoomByWheel({static_cast<double>(at.x), static_cast<double>(at.y)}, notches);
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (pageView_.Shown()) return 0;
      dragFrom_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      dragging_ = true;
      // The capture keeps mouse moves coming while the drag leaves the window.
      SetCapture(window_);
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        viewport_.Pan(at.x - dragFrom_.x, at.y - dragFrom_.y);
        // Each move pans only by the distance since the previous move, and the start point moves
        // along with it.
        dragFrom_ = at;
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
    // A capture lost to another window ends the drag too. Only a button-up releases the capture,
    // because otherwise it is already gone.
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        if (message == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      if (!pageView_.Shown()) FitToClient();
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kFit:
          if (!pageView_.Shown()) FitToClient();
          return 0;
        case kSaveAs: SaveAs(); return 0;
        case kCopy: CopyToClipboard(); return 0;
        case kPrintAtScale: Print(false); return 0;
        case kPrintOneSheet: Print(true); return 0;
        case kSheets: ShowSheets(!pageView_.Shown()); return 0;
        // Toggles fitting to one sheet on the paper already chosen.
        case kOneSheetPage: ChoosePaper(pageView_.ChosenPaper(), !pageView_.Fitted()); return 0;
        case kPreviousSheet: TurnSheet(false); return 0;
        case kNextSheet: TurnSheet(true); return 0;
        default:
          // Any other id within the papers' range chooses that paper and keeps the current fit
          // setting.
          if (const int paper = LOWORD(wParam) - kFirstPaper;
              paper >= 0 && paper < static_cast<int>(std::size(app::kPagePapers))) {
            ChoosePaper(app::PaperAt(paper), pageView_.Fitted());
            return 0;
          }
          break;
      }
      break;
    case WM_NCDESTROY: {
      // Closed by the user, or gone with the main window: made again when
      // the next picture comes.
      const LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      window_ = nullptr;
      dragging_ = false;
      return result;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void PictureWindow::Paint(HDC dc, const RECT& area) const {
  if (pageView_.Shown()) {
    PaintPageView(dc, area);
    return;
  }
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // No scene yet means the worker is still building; the preparing text is shown until kSceneBuilt
  // arrives.
  if (scene_ == nullptr) {
    const std::wstring text = WideFromUtf8(captions_.preparing);
    RECT box = area;
    SetTextColor(dc, RGB(96, 96, 96));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  GdiPicturePainter painter(dc, viewport_.Mapping());
  // Painting is limited to the area being drawn.
  painter.ShowOnly({static_cast<double>(area.left), static_cast<double>(area.top),
                    static_cast<double>(area.right), static_cast<double>(area.bottom)});
  scene_->Paint(viewport_.Mapping(), area.right - area.left, area.bottom - area.top, painter);
}

void PictureWindow::PaintPageView(HDC dc, const RECT& area) const {
  HBRUSH grey = CreateSolidBrush(kAroundTheSheet);
  FillRect(dc, &area, grey);
  DeleteObject(grey);
  const app::SheetPages& pages = pageView_.Pages();
  // With no sheets there is nothing to place; the page view's reason is drawn on the grey instead.
  if (pages.Count() == 0) {
    // Why there is no sheet (too many at this scale on this paper).
    const std::wstring text = WideFromUtf8(pageView_.Refusal());
    RECT box{area.left + 20, area.top + 20, area.right - 20, area.bottom - 20};
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_WORDBREAK);
    return;
  }
  const SheetLayout& layout = pages.Layout();
  const app::SheetPlace place =
      app::PlaceSheet(layout.size, area.right - area.left, area.bottom - area.top);
  // A scale of zero or less, as in an area too small for the sheet, leaves only the grey.
  if (place.pixelsPerMm <= 0) return;
  // The white paper spans the sheet's size at the scale from its placed corner. A 297 by 210 mm
  // sheet at 2 pixels a millimetre placed at (10, 20) covers (10, 20) to (604, 440).
  const RECT paper{static_cast<LONG>(std::lround(area.left + place.left)),
                   static_cast<LONG>(std::lround(area.top + place.top)),
                   static_cast<LONG>(std::lround(area.left + place.left + layout.size.width * place.pixelsPerMm)),
                   static_cast<LONG>(std::lround(area.top + place.top + layout.size.height * place.pixelsPerMm))};
  FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The sheet's corner becomes GdiSheets' offset, so millimetre 0 lands on the white paper's
  // corner.
  GdiSheets sheet(dc, place.pixelsPerMm, area.left + place.left, area.top + place.top);
  perfil::PaintSheet(picture_, style_, layout, pages.Current(), sheet);
}

}  // namespace perfil::winui
