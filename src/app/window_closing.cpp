// Closing: the status file written before the window goes, and what
// happens when it cannot be.
#include "app/window_model.h"

#include <string>

#include "app/error_text.h"
#include "app/status_file.h"
#include "app/window_messages.h"
#include "app/window_model_impl.h"

namespace perfil::app {
/// Writes the status and closes. `always`: close even when the status file
/// cannot be written (the quick mode must end whatever happens).
bool WindowModel::Impl::CloseWindow(bool always) {
  if (!MayClose(always)) return false;
  closed = true;
  ports.shell->CloseWindow();
  return true;
}

/// Writes the status file. When it cannot be written the user is told
/// once and the window stays, so that they can free the file or the
/// folder; the next close goes through whatever happens, for a window
/// that cannot be closed would keep the calling program waiting forever.
bool WindowModel::Impl::MayClose(bool always) {
  // dtm.esp answers the surveying program that started this window; a
  // window on a LandXML file was started by a user, and leaves it alone.
  if (landxml) return true;
  try {
    WriteStatusFile(exchange.StatusFile(), self.StatusToWrite());
    return true;
  } catch (const PerfilError& e) {
    if (statusFailureShown) return true;
    statusFailureShown = true;
    std::string message =
        FillIn(Tr(kStatusNotWritten), {e.file(), SystemReasonText(e, language)});
    if (!always) message += " " + Tr(kCloseAgain);
    ShowMessage(message);
    return always;
  }
}

bool WindowModel::CloseRequested() {
  Impl& m = *impl_;
  if (m.closed) return true;
  if (m.running) {
    m.StopAndClose();
    return false;
  }
  if (!m.MayClose(false)) return false;
  m.closed = true;
  return true;
}

bool WindowModel::IsClosed() const { return impl_->closed; }

int WindowModel::StatusToWrite() const { return impl_->drawingDone ? 1 : 0; }

void WindowModel::Sair() {
  Impl& m = *impl_;
  if (m.closed) return;
  if (m.running) {
    m.StopAndClose();
    return;
  }
  m.CloseWindow(false);
}

}  // namespace perfil::app
