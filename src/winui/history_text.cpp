#include "winui/history_text.h"

#include <cctype>
#include <charconv>

#include "base/utf8.h"

namespace perfil::winui {
namespace {

// The tag's name in lower case, "/tr" for a closing tag.
std::string TagName(std::string_view tag) {
  std::string name;
  for (const char c : tag) {
    if (std::isspace(static_cast<unsigned char>(c)) || c == '>') break;
    name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return name;
}

// Decodes the entity at the start of `text` ("&amp;"); returns its length, 0
// when it is not one (the '&' is then kept as it is).
std::size_t AppendEntity(std::string& out, std::string_view text) {
  const std::size_t end = text.find(';');
  if (end == std::string_view::npos || end > 10) return 0;
  const std::string_view name = text.substr(1, end - 1);
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [entity, c] : kNamed) {
    if (name == entity) {
      out.push_back(c);
      return end + 1;
    }
  }
  if (name == "nbsp") {
    out.push_back(' ');
    return end + 1;
  }
  if (name.size() > 1 && name.front() == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    unsigned value = 0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (result.ec == std::errc() && result.ptr == digits.data() + digits.size() && value > 0 &&
        value <= 0x10FFFF) {
      AppendUtf8(out, static_cast<char32_t>(value));
      return end + 1;
    }
  }
  return 0;
}

// Blanks at the end of the text so far go before a line break or a cell.
void TrimBlanks(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
}

// The document ends with its last text, not with empty lines.
void TrimLineEnds(std::string& out) {
  while (!out.empty() && (out.back() == ' ' || out.back() == '\r' || out.back() == '\n')) {
    out.pop_back();
  }
}

}  // namespace

std::string PlainTextFromHtml(std::string_view html) {
  std::string out;
  bool inHead = false;
  bool cellsInRow = false;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const std::size_t close = html.find('>', i);
      if (close == std::string_view::npos) break;
      const std::string name = TagName(html.substr(i + 1, close - i - 1));
      i = close + 1;
      if (name == "head" || name == "style" || name == "title") inHead = true;
      if (name == "/head" || name == "/style" || name == "/title") inHead = false;
      if (name == "td" || name == "th") {
        TrimBlanks(out);
        // A blank before the tab: a heading as wide as the tab stop
        // ("FECHA") would otherwise touch its value.
        if (cellsInRow) out += " \t";
        cellsInRow = true;
      } else if (name == "/tr" || name == "br" || name == "br/" || name == "/p" || name == "/ul") {
        TrimBlanks(out);
        if (!out.empty() && out.back() != '\n') out += "\r\n";
        if (name == "/tr") cellsInRow = false;
      } else if (name == "/table") {
        out += "\r\n";  // a blank line between releases
      } else if (name == "li") {
        TrimBlanks(out);
        out += "\r\n\t\xE2\x80\xA2 ";
      }
      continue;
    }
    if (inHead) {
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ' && out.back() != '\n' && out.back() != '\t') out += ' ';
      ++i;
      continue;
    }
    if (c == '&') {
      if (const std::size_t length = AppendEntity(out, html.substr(i))) {
        i += length;
        continue;
      }
    }
    out.push_back(c);
    ++i;
  }
  TrimLineEnds(out);
  return out;
}

}  // namespace perfil::winui
