#include "winui/picture_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "picture/layer_colours.h"
#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// A profile is long and low: a wide window shows most of it fitted.
constexpr int kStartWidth = 1000;
constexpr int kStartHeight = 560;
// One wheel notch (WHEEL_DELTA) zooms by this factor, as in the Qt window.
constexpr double kZoomPerNotch = 1.25;
// Texts smaller than this many pixels are left out: nobody can read them.
constexpr double kSmallestTextPixels = 2;

POINT Pixel(const PictureViewport& viewport, double x, double y) {
  const ViewPoint p = viewport.ToPixel(x, y);
  // Far outside the window after a strong zoom: GDI takes 32-bit
  // coordinates but draws reliably only within a much smaller range.
  constexpr double kLimit = 1e7;
  return {static_cast<LONG>(std::lround(std::fmax(-kLimit, std::fmin(kLimit, p.x)))),
          static_cast<LONG>(std::lround(std::fmax(-kLimit, std::fmin(kLimit, p.y))))};
}

// One font per size and angle while a picture is painted.
class Fonts {
 public:
  ~Fonts() {
    for (auto& entry : fonts_) DeleteObject(entry.second);
  }
  HFONT Get(int emPixels, int tenthsOfDegree) {
    const auto key = std::make_pair(emPixels, tenthsOfDegree);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
      // A negative height asks for the em size, as the SVG's font-size does.
      HFONT font = CreateFontW(-emPixels, 0, tenthsOfDegree, tenthsOfDegree, FW_NORMAL, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                               ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
      it = fonts_.emplace(key, font).first;
    }
    return it->second;
  }

 private:
  std::map<std::pair<int, int>, HFONT> fonts_;
};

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
  SetBkMode(dc, TRANSPARENT);
  Fonts fonts;
  const double scale = viewport_.Scale();
  for (const PictureLayer* layer : picture_.DrawingOrder(style_)) {
    const LayerLook look = LookOf(*layer, style_);
    const COLORREF colour = RGB(look.red, look.green, look.blue);
    HPEN pen = CreatePen(PS_SOLID, static_cast<int>(std::lround(look.lineWidth)), colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    std::vector<POINT> points;
    for (const auto& polyline : layer->polylines) {
      if (polyline.size() < 2) continue;
      points.assign(1, Pixel(viewport_, polyline[0].x, polyline[0].y));
      for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const auto arc = ArcPoints(polyline[i], polyline[i + 1]);
        for (std::size_t k = 1; k < arc.size(); ++k) points.push_back(Pixel(viewport_, arc[k].x, arc[k].y));
      }
      Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
    for (const PictureLine& l : layer->lines) {
      const POINT ends[2] = {Pixel(viewport_, l.x1, l.y1), Pixel(viewport_, l.x2, l.y2)};
      Polyline(dc, ends, 2);
    }
    SetTextColor(dc, colour);
    for (const PictureText& t : layer->texts) {
      const double em = t.height / kCapHeightPerEm * scale;
      if (em < kSmallestTextPixels || em > 10000) continue;
      const int tenths = static_cast<int>(std::lround(t.rotation * 10));
      SelectObject(dc, fonts.Get(static_cast<int>(std::lround(em)), tenths));
      POINT at{};
      if (t.centred) {
        // The capitals' middle stands on the point: the baseline is half a
        // capital height below it, across the text's direction.
        const double r = t.rotation * 3.14159265358979323846 / 180;
        at = Pixel(viewport_, t.x + t.height / 2 * std::sin(r), t.y - t.height / 2 * std::cos(r));
        SetTextAlign(dc, TA_CENTER | TA_BASELINE | TA_NOUPDATECP);
      } else {
        at = Pixel(viewport_, t.x, t.y);
        SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
      }
      const std::wstring text = WideFromUtf8(t.text);
      TextOutW(dc, at.x, at.y, text.c_str(), static_cast<int>(text.size()));
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
}

}  // namespace perfil::winui
