#include "app/landxml_source.h"

#include "base/native_file.h"
#include "words/error_text.h"

namespace perfil::app {
namespace {

// The question's texts (Portuguese; the dictionary carries them).
constexpr const char* kQuestionTitle = "Arquivo LandXML";
constexpr const char* kQuestionPrompt =
    "O arquivo %1 tem mais de uma superfície ou mais de um eixo. Escolha qual usar:";
constexpr const char* kSurfaceLabel = "Superfície";
constexpr const char* kAlignmentLabel = "Eixo";
constexpr const char* kOk = "OK";
constexpr const char* kCancel = "Cancelar";

}  // namespace

ChoiceQuestion LandXmlQuestion(const LandXmlContents& contents, const std::filesystem::path& file,
                               Language language) {
  const auto tr = [language](const char* portuguese) { return TranslateText(portuguese, language); };
  ChoiceQuestion question;
  if (contents.surfaces.size() > 1) question.lists.push_back({tr(kSurfaceLabel), contents.surfaces});
  if (contents.alignments.size() > 1) {
    question.lists.push_back({tr(kAlignmentLabel), contents.alignments});
  }
  question.title = tr(kQuestionTitle);
  question.prompt = FillIn(tr(kQuestionPrompt), {PathToUtf8(file.filename())});
  question.ok = tr(kOk);
  question.cancel = tr(kCancel);
  return question;
}

std::optional<LandXmlSource> SourceOf(const std::filesystem::path& file,
                                      const LandXmlContents& contents,
                                      const std::vector<int>& answer) {
  LandXmlSource source{file, {}, {}, contents.surfaces.size() > 1, contents.alignments.size() > 1};
  std::size_t next = 0;
  // Each kind with several names took one list of the answer, in order.
  const auto pick = [&](const std::vector<std::string>& names, std::string& chosen) {
    if (names.size() <= 1) return true;
    if (next >= answer.size()) return false;
    const int index = answer[next++];
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return false;
    chosen = names[static_cast<std::size_t>(index)];
    return true;
  };
  if (!pick(contents.surfaces, source.surface) || !pick(contents.alignments, source.alignment) ||
      next != answer.size()) {
    return std::nullopt;
  }
  return source;
}

std::string FileNamePart(std::string_view name) {
  std::string part;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool refused =
        u < 0x20 || u == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    part += refused ? '_' : c;
  }
  while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
  return part;
}

std::filesystem::path DrawingBeside(const std::filesystem::path& landxml, RunMode mode,
                                    const std::string& surface, const std::string& alignment) {
  std::string name = PathToUtf8(landxml.stem());
  for (const std::string* chosen : {&surface, &alignment}) {
    const std::string part = FileNamePart(*chosen);
    if (!part.empty()) name += "-" + part;
  }
  name += mode == RunMode::Sections ? "-secoes.dxf" : "-perfil.dxf";
  std::filesystem::path drawing = landxml;
  drawing.replace_filename(PathFromUtf8(name));
  return drawing;
}

std::string SourceCaption(const LandXmlSource& source) {
  std::string caption = PathToUtf8(source.file.filename());
  std::string names = source.surface;
  if (!source.alignment.empty()) names += (names.empty() ? "" : ", ") + source.alignment;
  if (!names.empty()) caption += " (" + names + ")";
  return caption;
}

}  // namespace perfil::app
