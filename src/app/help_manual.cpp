/*
 * Locates the HTML manual for a language and names the anchor for a control. ManualFileName picks
 * the page, ManualFolders lists the places to search in order, and FindManual returns that page
 * from the first folder holding it. HelpTopic groups labels and group boxes under the anchor of
 * the fields they caption.
 */
#include "app/help_manual.h"

#include <system_error>

namespace perfil::app {

// Portuguese and any value the switch does not list share the final return, so a page name is
// always produced.
std::string ManualFileName(Language language) {
  switch (language) {
    case Language::Spanish:
      return "perfil-es.html";
    case Language::English:
      return "perfil-en.html";
    case Language::Portuguese:
      break;
  }
  return "perfil-pt.html";
}

std::string_view HelpTopic(ControlId id) {
  using C = ControlId;
  // A label or frame shares its fields' anchor, so F1 on a caption lands on the same topic as on
  // the field it names; for example, Label1, GroupBox1, eh and ev all give "eh".
  switch (id) {
    case C::interp:
      return "interp";
    case C::rg3:
      return "rg3";
    case C::GroupBox1:
    case C::Label1:
    case C::Label2:
    case C::eh:
    case C::ev:
      return "eh";
    case C::Label3:
    case C::Label13:
    case C::cbb:
      return "cbb";
    case C::gb3:
    case C::b3:
    case C::Edit1:
    case C::Edit2:
    case C::Edit6:
    case C::Edit11:
    case C::Edit12:
    case C::Edit13:
    case C::Edit14:
    case C::Edit15:
    case C::Edit16:
    case C::Edit17:
    case C::Edit18:
    case C::Edit19:
      return "layers";
    case C::gb4:
    case C::Edit3:
    case C::Edit4:
    case C::Edit5:
      return "Edit3";
    case C::box3:
    case C::Edit7:
    case C::Edit8:
      return "Edit7";
    case C::box4:
    case C::Edit9:
    case C::Edit10:
      return "Edit9";
    case C::b5:
    case C::gb5:
    case C::cb1:
    case C::cb2:
    case C::cb3:
    case C::cb4:
    case C::Edit20:
    case C::cbsp:
    case C::cbcsv:
      return "desenhar";
    case C::Label5:
    case C::Edit21:
    case C::Label6:
    case C::Edit22:
      return "landxml";
    case C::Label7:
    case C::Edit23:
    case C::Button4:
      return "greide";
    case C::Button1:
    case C::Button2:
    case C::Button3:
    case C::dxButton1:
    case C::Button5:
      return "botoes";
    default:
      break;
  }
  return "janela";
}

// The order is the search order: the installed share folder first, then help beside the program,
// and the build's source folder last when it is defined. An installed page therefore wins over one
// in the sources.
std::vector<std::filesystem::path> ManualFolders(const std::filesystem::path& programDir) {
  std::vector<std::filesystem::path> folders{programDir / ".." / "share" / "perfil" / "help",
                                             programDir / "help"};
#ifdef PERFIL_SOURCE_HELP_DIR
  folders.emplace_back(PERFIL_SOURCE_HELP_DIR);
#endif
  return folders;
}

std::optional<std::filesystem::path> FindManual(Language language,
                                                const std::vector<std::filesystem::path>& folders) {
  const std::string name = ManualFileName(language);
  for (const std::filesystem::path& folder : folders) {
    // The error_code overload makes a missing or unreadable folder count as not found instead of
    // throwing, so the search goes on to the next folder.
    std::error_code ec;
    const std::filesystem::path page = folder / name;
    // lexically_normal folds the ".." of the share entry, so
    // "bin/../share/perfil/help/perfil-pt.html" comes back as "share/perfil/help/perfil-pt.html".
    if (std::filesystem::is_regular_file(page, ec)) return page.lexically_normal();
  }
  return std::nullopt;
}

}  // namespace perfil::app
