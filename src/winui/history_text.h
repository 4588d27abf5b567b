// The update history is kept as a small HTML document (the Qt window shows it
// as rich text); the Windows dialog shows it as plain text in an edit view.
#pragma once

#include <string>
#include <string_view>

namespace perfil::winui {

/// The text of an HTML document (UTF-8) as lines ending in CR LF: a table row
/// per line with its cells separated by a tab, each list item on a line of
/// its own after a tab and a bullet, blanks collapsed, the common entities
/// decoded. Only what the history document uses is understood.
std::string PlainTextFromHtml(std::string_view html);

}  // namespace perfil::winui
