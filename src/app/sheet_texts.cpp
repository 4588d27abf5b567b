#include "app/sheet_texts.h"

#include <array>
#include <fstream>
#include <vector>

#include "app/error_text.h"
#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/utf8.h"

namespace perfil::app {
namespace {

constexpr const char* kFileName = "perfil-janela.cfg";
// A file larger than this is not one the window wrote: read as damaged.
constexpr std::streamsize kMostBytes = 64 * 1024;

// The names of the lines, in the order a new file lists them.
constexpr std::array<std::string_view, 3> kNames = {"sheetTitle", "sheetAuthor", "sheetCompany"};

std::string SheetTexts::*const kMembers[] = {&SheetTexts::title, &SheetTexts::author,
                                              &SheetTexts::company};

constexpr const char* kTooLong = "No máximo %1 caracteres.";
constexpr const char* kControl = "Sem quebras de linha nem caracteres de controle.";
constexpr const char* kNotInCodePage =
    "O caractere \"%1\" não pode ser gravado (o arquivo é Windows-1252).";

/// The file's lines without their line ends; nothing for a file that is
/// missing, unreadable or too large.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string bytes(static_cast<std::size_t>(kMostBytes) + 1, '\0');
  in.read(bytes.data(), kMostBytes + 1);
  if (in.bad() || in.gcount() > kMostBytes) return {};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

/// Which of kNames `line` sets, and where its value starts.
std::optional<std::size_t> NameOf(std::string_view line, std::size_t& valueAt) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (line.substr(0, equals) == kNames[i]) {
      valueAt = equals + 1;
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path WindowSettingsFile(const ExchangeDir& exchange) {
  return exchange.dir / kFileName;
}

std::string TrimmedSheetText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

std::optional<std::string> SheetTextFault(std::string_view utf8, Language language) {
  // Bytes that are no character are what the code page cannot hold either.
  std::u32string characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, at);
    if (!c) ++at;
    characters.push_back(c.value_or(U'\uFFFD'));
  }
  for (const char32_t c : characters) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return TranslateText(kControl, language);
  }
  for (const char32_t c : characters) {
    if (c == U'\uFFFD' || !EncodeCp1252(c)) {
      std::string shown;
      AppendUtf8(shown, c);
      return FillIn(TranslateText(kNotInCodePage, language), {shown});
    }
  }
  if (characters.size() > kMaxSheetTextLength) {
    return FillIn(TranslateText(kTooLong, language), {std::to_string(kMaxSheetTextLength)});
  }
  return std::nullopt;
}

SheetTexts ReadSheetTexts(const std::filesystem::path& file) {
  SheetTexts texts;
  std::array<bool, kNames.size()> seen{};
  for (const std::string& line : Lines(file)) {
    std::size_t valueAt = 0;
    const std::optional<std::size_t> name = NameOf(line, valueAt);
    if (!name || seen[*name]) continue;
    seen[*name] = true;
    std::string value = TrimmedSheetText(Utf8FromCp1252(std::string_view(line).substr(valueAt)));
    if (!SheetTextFault(value, Language::English)) texts.*kMembers[*name] = std::move(value);
  }
  return texts;
}

void SaveSheetTexts(const std::filesystem::path& file, const SheetTexts& texts) {
  std::vector<std::string> lines = Lines(file);
  // A file that ended with a line break reads as one empty line more.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::array<bool, kNames.size()> written{};
  std::string bytes;
  const auto lineOf = [&texts](std::size_t name) {
    return std::string(kNames[name]) + "=" +
           Cp1252FromUtf8(TrimmedSheetText(texts.*kMembers[name])) + "\r\n";
  };
  for (const std::string& line : lines) {
    std::size_t valueAt = 0;
    const std::optional<std::size_t> name = NameOf(line, valueAt);
    if (!name) {
      bytes += line + "\r\n";
    } else if (!written[*name]) {
      written[*name] = true;
      bytes += lineOf(*name);
    }
  }
  for (std::size_t name = 0; name < kNames.size(); ++name) {
    if (!written[name]) bytes += lineOf(name);
  }
  WriteFileAtomically(file, bytes, "the window's settings");
}

}  // namespace perfil::app
