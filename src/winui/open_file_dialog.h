// The system's "Open" dialog for a file the window reads (the grade line's
// table of PVIs), as the model's file port.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/window_ports.h"

namespace perfil::winui {

class OpenFileDialog final : public app::FilePort {
 public:
  void SetOwner(HWND owner) { owner_ = owner; }
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter,
                                      const std::string& start) override;

 private:
  HWND owner_ = nullptr;
};

/// The dialog's filter list for `filter` ("PVI tables (*.csv *.txt)"): that
/// entry with its patterns ("*.csv;*.txt"), then every file ("*.*"), each a
/// pair of NUL-ended texts, the list ended by one more NUL.
std::wstring OpenFilterList(const std::string& filter);

}  // namespace perfil::winui
