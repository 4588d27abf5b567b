// The window on a LandXML file instead of the exchange directory's dtm.tri:
// which surface and alignment it reads (asked once, when there is a choice),
// and where its drawing goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_ports.h"
#include "data/readers/landxml_reader.h"
#include "run/run_calculation.h"
#include "words/language.h"

namespace perfil::app {

/// The file and what the window reads from it. Names are UTF-8, as the file
/// holds them; empty takes the file's only one.
struct LandXmlSource {
  std::filesystem::path file;
  std::string surface;
  std::string alignment;
  /// The file holds several surfaces (alignments): the name was chosen, and
  /// the drawing's name carries it.
  bool severalSurfaces = false;
  bool severalAlignments = false;
  /// The file declares its Units; without them lengths are read as metres,
  /// and the window says so.
  bool unitsDeclared = true;
  /// The grade line chosen among the alignment's ProfAligns (UTF-8, as
  /// --design takes it); none: the drawing has no grade line.
  std::optional<std::string> design{};
  /// The surfaces drawn besides `surface`, the ground (a finished surface, a
  /// second survey): ticked in the question, in the file's order, each once
  /// and never the ground itself. Empty: the ground alone, as always.
  std::vector<std::string> furtherSurfaces{};
};

/// The question for a file with several surfaces or alignments: a list for
/// each kind that has more than one. Several surfaces also give, right after
/// the ground's list, the check boxes of the surfaces drawn with it (none
/// ticked: the ground alone, as a file of one surface draws). A file of one alignment with grade
/// lines (ProfAligns) adds their list (DesignList); with several alignments
/// the grade line is asked once the alignment is chosen (DesignQuestion).
/// No lists when there is nothing to ask. `askDesign` false leaves the
/// grade line out of every question (the quick mode asks nothing it need not).
ChoiceQuestion LandXmlQuestion(const LandXmlContents& contents, const std::filesystem::path& file,
                               Language language, bool askDesign = true);

/// The list of an alignment's grade lines, by name, and last "(nenhum)" for
/// none. With one grade line it is preselected (the window offers it); with
/// several, none is, so that the user picks one. Nothing when there are none.
std::optional<ChoiceList> DesignList(const std::vector<std::string>& designs, Language language);

/// The question of the grade line alone, for the alignment chosen among
/// several (`designs`: its ProfAligns; none: no lists).
ChoiceQuestion DesignQuestion(const std::vector<std::string>& designs,
                              const std::filesystem::path& file, const std::string& alignment,
                              Language language);

/// The grade line DesignList preselects: the only one, or none of several.
std::optional<std::string> DefaultDesign(const std::vector<std::string>& designs);

/// The grade line an index of DesignList picks into `source` (the last
/// index: none). False for an index outside the list.
bool PickDesign(const std::vector<std::string>& designs, int index, LandXmlSource& source);

/// The grade lines of the alignment `source` names (its only one when it
/// names none); empty when it has none.
const std::vector<std::string>& DesignsOf(const LandXmlContents& contents,
                                          const LandXmlSource& source);

/// The surfaces drawn besides `ground`: those of `surfaces` whose entry in
/// `ticked` (one per surface) is 1, in the file's order, the ground and a
/// name already taken left out. Nothing when `ticked` does not fit (another
/// length, an entry neither 0 nor 1).
std::optional<std::vector<std::string>> FurtherSurfaces(const std::vector<std::string>& surfaces,
                                                        const std::string& ground,
                                                        const std::vector<int>& ticked);

/// The names the answer picks (an answer of LandXmlQuestion, one index per
/// list asked, one entry per check box), or the file's only ones; the grade line, when not asked
/// (`askDesign` as the question had it), is DefaultDesign's. Nothing for an
/// answer that does not fit the question.
std::optional<LandXmlSource> SourceOf(const std::filesystem::path& file,
                                      const LandXmlContents& contents,
                                      const std::vector<int>& answer, bool askDesign = true);

/// Where a window run on a LandXML file writes: beside the file, named after
/// it ("obra.xml" gives "obra-perfil.dxf" or "obra-secoes.dxf"; the table,
/// when asked for, takes the drawing's name with ".csv"). The surface and the
/// alignment chosen among several (UTF-8; empty: the file's only one) join
/// the name, made fit for a file name: "obra-Terreno 2-Eixo 1-perfil.dxf",
/// so a run on another alignment does not replace the drawing of the first.
std::filesystem::path DrawingBeside(const std::filesystem::path& landxml, RunMode mode,
                                    const std::string& surface = {},
                                    const std::string& alignment = {});

/// `name` fit to be part of a file name on every system: the characters
/// Windows refuses (\ / : * ? " < > | and control characters) become "_",
/// trailing dots and blanks go. UTF-8 in and out.
std::string FileNamePart(std::string_view name);

/// What the title says of the source: "obra.xml (Terreno, Eixo 1)", the
/// surfaces drawn with the ground ("obra.xml (Terreno + Projeto, Eixo 1)")
/// and the grade line when one is drawn: "obra.xml (Terreno, Eixo 1, Greide 1)".
std::string SourceCaption(const LandXmlSource& source);

}  // namespace perfil::app
