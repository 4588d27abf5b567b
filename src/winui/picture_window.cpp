#include "winui/picture_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "winui/gdi_picture_painter.h"
#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// A profile is long and low: a wide window shows most of it fitted.
constexpr int kStartWidth = 1000;
constexpr int kStartHeight = 560;
// One wheel notch (WHEEL_DELTA) zooms by this factor, as in the Qt window.
constexpr double kZoomPerNotch = 1.25;

}  // namespace

PictureWindow::PictureWindow(HINSTANCE instance) : instance_(instance) {}

PictureWindow::~PictureWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void PictureWindow::Create() {
  WNDCLASSEXW windowClass{};
  if (!GetClassInfoExW(instance_, kPictureWindowClass, &windowClass)) {
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &PictureWindow::WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));  // IDC_HAND
    windowClass.hbrBackground = nullptr;  // painted whole, without flicker
    windowClass.lpszClassName = kPictureWindowClass;
    RegisterClassExW(&windowClass);
  }
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = std::min<int>(kStartWidth, (work.right - work.left) * 9 / 10);
  const int height = std::min<int>(kStartHeight, (work.bottom - work.top) * 9 / 10);
  window_ = CreateWindowExW(0, kPictureWindowClass, L"", WS_OVERLAPPEDWINDOW,
                            work.left + (work.right - work.left - width) / 2,
                            work.top + (work.bottom - work.top - height) / 2, width, height, owner_,
                            nullptr, instance_, this);
}

void PictureWindow::ShowPicture(Picture picture, PictureStyle style, const std::string& title) {
  if (window_ == nullptr) Create();
  picture_ = std::move(picture);
  style_ = std::move(style);
  viewport_.SetBox(picture_.Extents());
  SetWindowTextW(window_, WideFromUtf8(title).c_str());
  if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
  ShowWindow(window_, SW_SHOW);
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
      return 1;
    case WM_SIZE:
      if (viewport_.Fitted()) FitToClient();
      return 0;
    case WM_MOUSEWHEEL: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window_, &at);
      const double notches = GET_WHEEL_DELTA_WPARAM(wParam) / static_cast<double>(WHEEL_DELTA);
      viewport_.ZoomAt({static_cast<double>(at.x), static_cast<double>(at.y)},
                       std::pow(kZoomPerNotch, notches));
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONDOWN:
      dragFrom_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      dragging_ = true;
      SetCapture(window_);
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        viewport_.Pan(at.x - dragFrom_.x, at.y - dragFrom_.y);
        dragFrom_ = at;
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (dragging_) {
        dragging_ = false;
        if (message == WM_LBUTTONUP) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      FitToClient();
      return 0;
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
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  GdiPicturePainter painter(dc, viewport_.Mapping());
  PaintPicture(picture_, style_, painter);
}

}  // namespace perfil::winui
