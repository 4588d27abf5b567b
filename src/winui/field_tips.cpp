#include "winui/field_tips.h"

#include <commctrl.h>

#include "winui/wide_text.h"

namespace perfil::winui {
namespace {

// Wide enough for a sentence, narrow enough that "\n" and long texts wrap.
constexpr int kTipWidth = 420;
// Long hints (a refused value's reason) stay up long enough to be read.
constexpr int kShownMilliseconds = 20000;

TTTOOLINFOW ToolOf(HWND owner, HWND control, wchar_t* text) {
  TTTOOLINFOW tool{};
  // The size of the oldest layout that has every field used here: accepted
  // by every version of the common controls.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  return tool;
}

}  // namespace

FieldTips::~FieldTips() {
  if (tips_ != nullptr) DestroyWindow(tips_);
}

void FieldTips::Create(HWND owner, HINSTANCE instance) {
  owner_ = owner;
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                          instance, nullptr);
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
  SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, kShownMilliseconds);
}

void FieldTips::Set(HWND control, const std::string& utf8) {
  if (tips_ == nullptr || control == nullptr) return;
  std::wstring text = WideFromUtf8(utf8);
  const auto known = texts_.find(control);
  if (known != texts_.end() && known->second == text) return;
  TTTOOLINFOW tool = ToolOf(owner_, control, text.data());
  if (known == texts_.end()) {
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  texts_[control] = std::move(text);
}

std::string FieldTips::Text(HWND control) const {
  if (tips_ == nullptr) return {};
  wchar_t buffer[1024] = {};
  TTTOOLINFOW tool = ToolOf(owner_, control, buffer);
  SendMessageW(tips_, TTM_GETTEXTW, sizeof buffer / sizeof buffer[0], reinterpret_cast<LPARAM>(&tool));
  return Utf8FromWide(buffer);
}

}  // namespace perfil::winui
