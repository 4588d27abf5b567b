/*
 * Cuts one language's section out of the embedded history source and wraps it in a minimal HTML
 * page. When that language has no section, the Portuguese one is used.
 */
#include "app/history_document.h"

#include <string>

namespace perfil::app {
namespace {

std::string_view LanguageCode(Language language) {
  switch (language) {
    case Language::Spanish:
      return "es";
    case Language::English:
      return "en";
    case Language::Portuguese:
      break;
  }
  return "pt";
}

// The section of history.html marked with the language (sections do not nest).
std::string_view SectionOf(std::string_view all, Language language) {
  // The opening tag must match character for character, quotes included: Spanish looks for <div
  // lang="es">.
  const std::string open = "<div lang=\"" + std::string(LanguageCode(language)) + "\">";
  const std::size_t start = all.find(open);
  if (start == std::string_view::npos) return {};
  const std::size_t body = start + open.size();
  // The first </div> after the tag ends the section, which holds only because sections do not
  // nest. With no closing tag, the section runs to the end of the source.
  const std::size_t end = all.find("</div>", body);
  return all.substr(body, end == std::string_view::npos ? std::string_view::npos : end - body);
}

}  // namespace

std::string HistoryDocumentHtml(Language language) {
  std::string_view section = SectionOf(HistoryDocumentHtml(), language);
  // If the Portuguese section is missing too, the page wraps an empty body.
  if (section.empty()) section = SectionOf(HistoryDocumentHtml(), Language::Portuguese);
  return "<html>\n<body style=\"font-family: sans-serif;\">" + std::string(section) +
         "</body>\n</html>\n";
}

}  // namespace perfil::app
