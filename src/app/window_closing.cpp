/*
 * Decides whether the window may close by writing the status file; a failed write can hold the
 * window back once.
 */
#include "app/window_closing.h"

#include <string>

#include "app/status_file.h"
#include "app/window_texts.h"
#include "base/error.h"
#include "words/error_text.h"

namespace perfil::app {

WindowClosing::Verdict WindowClosing::MayClose(bool always, Language language) {
  if (!answersStatus_) return {};
  try {
    WriteStatusFile(statusFile_, StatusToWrite());
    return {};
  } catch (const PerfilError& e) {
    if (failureShown_) return {};
    failureShown_ = true;
    std::string message = FillIn(TranslateText(kStatusNotWritten, language),
                                 {e.file(), SystemReasonText(e, language)});
    if (!always) message += " " + TranslateText(kCloseAgain, language);
    // mayClose equals `always`. Without it the window stays, and since failureShown_ is already
    // set, the next attempt closes.
    return {always, std::move(message)};
  }
}

}  // namespace perfil::app
