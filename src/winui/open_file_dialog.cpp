/*
 * Puts up the system's Open dialog. OpenFilterList turns one filter caption into the dialog's
 * NUL-separated list of pairs. OpenFile fills the dialog's structure from the start path and
 * returns the chosen path in UTF-8, or nothing when the dialog is cancelled or fails.
 */
#include "winui/open_file_dialog.h"

#include <commdlg.h>

#include <filesystem>

#include "winui/wide_text.h"

namespace perfil::winui {

std::wstring OpenFilterList(const std::string& filter) {
  // The patterns are what the entry shows in parentheses, blank-separated.
  std::string patterns = "*.*";
  // rfind takes the last parentheses, so earlier ones in the caption do not matter. For "PVI
  // tables (*.csv *.txt)" open is 11 and close is 23, and the patterns become "*.csv;*.txt".
  const std::size_t open = filter.rfind('(');
  const std::size_t close = filter.rfind(')');
  // With no parentheses, or empty ones, the entry's patterns stay "*.*".
  if (open != std::string::npos && close != std::string::npos && close > open + 1) {
    patterns = filter.substr(open + 1, close - open - 1);
    for (char& c : patterns) {
      if (c == ' ') c = ';';
    }
  }
  std::wstring list = WideFromUtf8(filter);
  list += L'\0';
  list += WideFromUtf8(patterns);
  list += L'\0';
  list += L"*.*";
  list += L'\0';
  list += L"*.*";
  list += L'\0';
  list += L'\0';
  return list;
}

std::optional<std::string> OpenFileDialog::OpenFile(const std::string& title,
                                                    const std::string& filter,
                                                    const std::string& start) {
  // A file to start at opens its folder with its name in the box; a folder opens itself.
  const std::filesystem::path at(WideFromUtf8(start));
  std::error_code ignored;
  // An empty start gives an empty folder, so lpstrInitialDir stays null. is_directory reports a
  // missing path as false through the error code instead of throwing, and such a path is taken as
  // a file name.
  const bool folder = start.empty() || std::filesystem::is_directory(at, ignored);
  std::wstring file = folder ? std::wstring() : at.filename().wstring();
  // Padded with NULs so the dialog has room to write a long path; after success the text is cut at
  // the first NUL.
  file.resize(MAX_PATH * 4, L'\0');
  const std::wstring initial = folder ? at.wstring() : at.parent_path().wstring();
  const std::wstring caption = WideFromUtf8(title);
  const std::wstring filters = OpenFilterList(filter);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filters.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
  dialog.lpstrTitle = caption.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  file.resize(file.find(L'\0'));
  return Utf8FromWide(file);
}

}  // namespace perfil::winui
