// The window on a LandXML file instead of the exchange directory's dtm.tri:
// which surface and alignment it reads (asked once, when there is a choice),
// and where its drawing goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/window_ports.h"
#include "data/readers/landxml_reader.h"
#include "run/run_calculation.h"

namespace perfil::app {

/// The file and what the window reads from it. Names are UTF-8, as the file
/// holds them; empty takes the file's only one.
struct LandXmlSource {
  std::filesystem::path file;
  std::string surface;
  std::string alignment;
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
/// when asked for, takes the drawing's name with ".csv").
std::filesystem::path DrawingBeside(const std::filesystem::path& landxml, RunMode mode);

/// What the title says of the source: "obra.xml (Terreno, Eixo 1)".
std::string SourceCaption(const LandXmlSource& source);

}  // namespace perfil::app
