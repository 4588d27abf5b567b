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
};

/// The question for a file with several surfaces or alignments: a list for
/// each kind that has more than one. No lists when there is nothing to ask.
ChoiceQuestion LandXmlQuestion(const LandXmlContents& contents, const std::filesystem::path& file,
                               Language language);

/// The names the answer picks (an answer of the question above, one index
/// per list asked), or the file's only ones. Nothing for an answer that
/// does not fit the question.
std::optional<LandXmlSource> SourceOf(const std::filesystem::path& file,
                                      const LandXmlContents& contents,
                                      const std::vector<int>& answer);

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

/// What the title says of the source: "obra.xml (Terreno, Eixo 1)".
std::string SourceCaption(const LandXmlSource& source);

}  // namespace perfil::app
