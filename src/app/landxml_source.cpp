/*
 * Builds the choice questions for a LandXML file and turns their answers back into a
 * LandXmlSource, from which it then derives the drawing's file name and the title caption.
 * LandXmlQuestion and SourceOf must agree on the order of entries: the surface list, one box per
 * surface, the alignment list, then the grade-line list. SourceOf reads the answer with one cursor
 * in that order and rejects an answer with entries missing or left over. DesignsOf pairs
 * grade-line lists with alignments by index.
 */
#include "app/landxml_source.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/native_file.h"
#include "words/error_text.h"

namespace perfil::app {
namespace {

// The question's texts (Portuguese; the dictionary carries them).
constexpr const char* kQuestionTitle = "Arquivo LandXML";
// FillIn puts the file's name in place of %1; in kDesignPrompt, %2 takes the alignment's name.
constexpr const char* kQuestionPrompt =
    "O arquivo %1 tem mais de uma superfície ou mais de um eixo. Escolha qual usar:";
constexpr const char* kSurfaceLabel = "Superfície do terreno";
constexpr const char* kFurtherLabel = "Desenhar também";
constexpr const char* kAlignmentLabel = "Eixo";
constexpr const char* kChoosePrompt = "Escolha o que usar do arquivo %1:";
constexpr const char* kDesignPrompt =
    "O eixo %2 do arquivo %1 tem greide (ProfAlign). Escolha qual desenhar:";
constexpr const char* kDesignLabel = "Greide";
constexpr const char* kNoDesign = "(nenhum)";
constexpr const char* kOk = "OK";
constexpr const char* kCancel = "Cancelar";

// A static empty vector lets DesignsOf return a reference that outlives the call when it has no
// list to give.
const std::vector<std::string> kNoNames;

// Only the title and the two buttons are filled here; each caller adds its own lists and prompt.
ChoiceQuestion Question(Language language) {
  ChoiceQuestion question;
  question.title = TranslateText(kQuestionTitle, language);
  question.ok = TranslateText(kOk, language);
  question.cancel = TranslateText(kCancel, language);
  return question;
}

}  // namespace

ChoiceQuestion LandXmlQuestion(const LandXmlContents& contents, const std::filesystem::path& file,
                               Language language, bool askDesign) {
  const auto tr = [language](const char* portuguese) { return TranslateText(portuguese, language); };
  ChoiceQuestion question = Question(language);
  // The second list carries the same names in the same order, so entry i of the answer's boxes
  // refers to surface i, as SourceOf reads them.
  if (contents.surfaces.size() > 1) {
    question.lists.push_back({tr(kSurfaceLabel), contents.surfaces});
    question.lists.push_back({tr(kFurtherLabel), contents.surfaces, 0, true});
  }
  if (contents.alignments.size() > 1) {
    question.lists.push_back({tr(kAlignmentLabel), contents.alignments});
  }
  // The grade lines belong to one alignment: asked here only when the file
  // has no other.
  std::optional<ChoiceList> designs;
  if (askDesign && contents.alignments.size() == 1 && !contents.designs.empty()) {
    designs = DesignList(contents.designs.front(), language);
  }
  if (designs) question.lists.push_back(std::move(*designs));
  // With a grade-line list the file has one alignment, so the general prompt is used; without one,
  // the prompt about several surfaces or alignments.
  question.prompt = FillIn(tr(designs ? kChoosePrompt : kQuestionPrompt), {PathToUtf8(file.filename())});
  return question;
}

std::optional<ChoiceList> DesignList(const std::vector<std::string>& designs, Language language) {
  if (designs.empty()) return std::nullopt;
  ChoiceList list{TranslateText(kDesignLabel, language), designs};
  list.items.push_back(TranslateText(kNoDesign, language));
  // One design gives 0, that design. Three designs give 3, the "(nenhum)" entry appended after
  // them.
  list.preselected = designs.size() == 1 ? 0 : static_cast<int>(designs.size());
  return list;
}

ChoiceQuestion DesignQuestion(const std::vector<std::string>& designs,
                              const std::filesystem::path& file, const std::string& alignment,
                              Language language) {
  ChoiceQuestion question = Question(language);
  if (auto list = DesignList(designs, language)) question.lists.push_back(std::move(*list));
  question.prompt =
      FillIn(TranslateText(kDesignPrompt, language), {PathToUtf8(file.filename()), alignment});
  return question;
}

std::optional<std::string> DefaultDesign(const std::vector<std::string>& designs) {
  if (designs.size() != 1) return std::nullopt;
  return designs.front();
}

bool PickDesign(const std::vector<std::string>& designs, int index, LandXmlSource& source) {
  // The valid range is 0 to size inclusive, because the list shown has one more entry than
  // designs: with two designs, 2 means none and 3 is refused.
  if (index < 0 || static_cast<std::size_t>(index) > designs.size()) return false;
  if (static_cast<std::size_t>(index) == designs.size()) {
    source.design.reset();
  } else {
    source.design = designs[static_cast<std::size_t>(index)];
  }
  return true;
}

const std::vector<std::string>& DesignsOf(const LandXmlContents& contents,
                                          const LandXmlSource& source) {
  // Design lists run parallel to the alignments, one per alignment; when the counts differ, no
  // list can be matched and none is returned.
  if (contents.designs.size() != contents.alignments.size()) return kNoNames;
  for (std::size_t i = 0; i < contents.alignments.size(); ++i) {
    // With no alignment named, only a file of exactly one alignment matches, at i = 0. A named
    // alignment matches by exact name, and the first equal name wins.
    const bool chosen = source.alignment.empty() ? contents.alignments.size() == 1
                                                 : contents.alignments[i] == source.alignment;
    if (chosen) return contents.designs[i];
  }
  return kNoNames;
}

std::optional<std::vector<std::string>> FurtherSurfaces(const std::vector<std::string>& surfaces,
                                                        const std::string& ground,
                                                        const std::vector<int>& ticked) {
  if (ticked.size() != surfaces.size()) return std::nullopt;
  std::vector<std::string> further;
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    // Any value other than 0 or 1 makes the whole answer fail rather than counting as ticked.
    if (ticked[i] != 0 && ticked[i] != 1) return std::nullopt;
    // The ground is drawn as the ground; a name the file holds twice is
    // still one surface to the reader.
    const bool taken = surfaces[i] == ground ||
                       std::find(further.begin(), further.end(), surfaces[i]) != further.end();
    // Surfaces {A, B, A} with ground B and ticks {1, 1, 1} give {A}: B is the ground, and the
    // second A is already taken.
    if (ticked[i] == 1 && !taken) further.push_back(surfaces[i]);
  }
  return further;
}

std::optional<LandXmlSource> SourceOf(const std::filesystem::path& file,
                                      const LandXmlContents& contents,
                                      const std::vector<int>& answer, bool askDesign) {
  // The two "several" flags come from the counts alone. The surface and alignment names stay empty
  // when the file has only one of each.
  LandXmlSource source{file, {}, {}, contents.surfaces.size() > 1, contents.alignments.size() > 1};
  std::size_t next = 0;
  // Each kind with several names took one list of the answer, in order.
  const auto pick = [&](const std::vector<std::string>& names, std::string& chosen) {
    // A kind with one name or none took no list, so it consumes no entry and its name stays empty.
    if (names.size() <= 1) return true;
    if (next >= answer.size()) return false;
    const int index = answer[next++];
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return false;
    chosen = names[static_cast<std::size_t>(index)];
    return true;
  };
  if (!pick(contents.surfaces, source.surface)) return std::nullopt;
  if (contents.surfaces.size() > 1) {
    // The check boxes of the surfaces drawn with the ground, one entry each.
    const std::size_t boxes = contents.surfaces.size();
    // Here next is at most answer.size(), since pick consumed only an entry that was present, so
    // this unsigned subtraction cannot wrap.
    if (answer.size() - next < boxes) return std::nullopt;
    const std::vector<int> ticked(answer.begin() + static_cast<std::ptrdiff_t>(next),
                                  answer.begin() + static_cast<std::ptrdiff_t>(next + boxes));
    next += boxes;
    auto further = FurtherSurfaces(contents.surfaces, source.surface, ticked);
    if (!further) return std::nullopt;
    source.furtherSurfaces = std::move(*further);
  }
  if (!pick(contents.alignments, source.alignment)) return std::nullopt;
  // The default is set first, so when the grade line is not asked, a single design is drawn and
  // several give none.
  source.design = DefaultDesign(DesignsOf(contents, source));
  // The grade line of a file's only alignment came last, in the same question.
  if (askDesign && contents.alignments.size() == 1 && !DesignsOf(contents, source).empty()) {
    if (next >= answer.size() || !PickDesign(DesignsOf(contents, source), answer[next++], source)) {
      return std::nullopt;
    }
  }
  // Leftover entries mean the answer does not fit this question. For example, two surfaces and one
  // alignment with grade lines need 1 + 2 + 1 = 4 entries.
  if (next != answer.size()) return std::nullopt;
  return source;
}

std::string FileNamePart(std::string_view name) {
  std::string part;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes 0x80 and above pass through, so the multibyte UTF-8 sequences of accented names are
    // kept.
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
    // An empty part adds no hyphen, so a file with one surface and one alignment gives plain
    // "obra-perfil.dxf"; "Eixo:1" joins as "-Eixo_1".
    if (!part.empty()) name += "-" + part;
  }
  name += mode == RunMode::Sections ? "-secoes.dxf" : "-perfil.dxf";
  std::filesystem::path drawing = landxml;
  // replace_filename keeps the LandXML file's folder, so the drawing lands beside it.
  drawing.replace_filename(PathFromUtf8(name));
  return drawing;
}

std::string SourceCaption(const LandXmlSource& source) {
  std::string caption = PathToUtf8(source.file.filename());
  // Further surfaces are joined with " + ", and the alignment and design with ", ", each separator
  // left out while nothing comes before it. When every name is empty, the caption is just the file
  // name, with no parentheses.
  std::string names = source.surface;
  for (const std::string& further : source.furtherSurfaces) names += " + " + further;
  if (!source.alignment.empty()) names += (names.empty() ? "" : ", ") + source.alignment;
  if (source.design) names += (names.empty() ? "" : ", ") + *source.design;
  if (!names.empty()) caption += " (" + names + ")";
  return caption;
}

}  // namespace perfil::app
