/*
 * Pauses on the window's thread while still handling paint, posted and sent messages, so the
 * window redraws during the pause while keys and mouse stay queued.
 */
#include "winui/painting_sleeper.h"

#include <windows.h>

namespace perfil::winui {

void DispatchAllButInput() {
  MSG message{};
  constexpr UINT kNotInput = PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
  while (PeekMessageW(&message, nullptr, 0, 0, kNotInput)) {
    if (message.message == WM_QUIT) {
      // For the loop that owns it.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PaintingSleeper::SleepMs(int milliseconds) {
  // A negative or zero time returns after one pass over the waiting messages.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds > 0 ? milliseconds : 0);
  for (;;) {
    DispatchAllButInput();
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return;
    // Wakes on a new paint, posted, sent or timer message, or when the time left runs out, then
    // loops to dispatch and check the deadline again.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                              QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_TIMER);
  }
}

}  // namespace perfil::winui
