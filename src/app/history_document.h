// The update-history document shown by the "Histórico" dialog: our releases
// as an HTML table (DATA, VERSÃO, ALTERAÇÕES), carried inside the program.
#pragma once

#include <string_view>

namespace perfil::app {

/// The document's UTF-8 HTML.
std::string_view HistoryDocumentHtml();

}  // namespace perfil::app
