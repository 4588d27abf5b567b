/*
 * Turns perfil-batch's arguments into a BatchOptions in one pass from left to right, then checks
 * how the options fit together, and builds the --help text. ArgCursor walks the span and hands
 * each option its value, taken after "=" or from the next argument. Small value helpers each check
 * one value and throw UsageError with a message naming the option. Every check that involves more
 * than one option runs only after the loop, so it does not depend on where those options stand.
 * BatchUsageText fills in defaults and the settings list from the option table.
 */
#include "cli/batch_args.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/cp1252.h"
#include "base/native_file.h"
#include "cli/batch_option_list.h"
#include "data/options/closest_name.h"
#include "data/options/option_table.h"
#include "data/text/number_text.h"
#include "picture/pdf_writer.h"
#include "picture/png_writer.h"

namespace perfil::cli {
namespace {

// The long options, for the hint after a misspelt one.
constexpr std::array<std::string_view, 21> kLongOptions = {
    "--dir",     "--sections",  "--set",       "--out",
    "--exhaustive", "--list-settings", "--version", "--help",
    "--landxml", "--surface",   "--alignment", "--station-interval",
    "--spiral-tolerance", "--landxml-out", "--language", "--design",
    "--design-pvi", "--volumes", "--swell-factor", "--mass-png", "--mass-svg"};

// Builds the message for an option that no branch of ParseBatchArgs knows. When ClosestName finds
// a near long option in kLongOptions, it is added as a hint; otherwise the message names only the
// unknown option.
std::string UnknownOption(std::string_view name) {
  std::string message = "unknown option '" + std::string(name) + "'";
  if (const auto closest = ClosestName(name, kLongOptions)) {
    message += "; did you mean '" + std::string(*closest) + "'?";
  }
  return message;
}

// An option and, for "--opt=value", the value written after the sign.
struct Split {
  // The text before the first "=", or the whole argument when it has none.
  std::string_view name;
  // Set only for "--opt=value". "--out=" gives a value that is present but empty, which PathValue
  // and NameValue then refuse.
  std::optional<std::string_view> inlineValue;
};

// Splits at the first "=", so "--set=a=b" gives the name "--set" and the value "a=b".
Split SplitOption(std::string_view arg) {
  const auto eq = arg.find('=');
  if (eq == std::string_view::npos) return {arg, std::nullopt};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

// Walks the arguments once, in order. next_ is the index of the first argument not yet taken, and
// each value an option consumes advances it, so the main loop never sees that value as an option.
class ArgCursor {
 public:
  explicit ArgCursor(std::span<const std::string_view> args) : args_(args) {}
  bool Done() const { return next_ >= args_.size(); }
  // Must only be called when Done() is false; the index is not checked.
  std::string_view Take() { return args_[next_++]; }

  /// The option's value when it may be left out: after "=", or the next
  /// argument unless that is another option; empty when there is none.
  std::string_view OptionalValue(const Split& opt) {
    if (opt.inlineValue) return *opt.inlineValue;
    // A next argument beginning with "-" is left for the main loop as an option, so such a value
    // can only be given after "=". "--design --sections" sets an empty design name and still turns
    // on --sections.
    if (Done() || args_[next_].starts_with("-")) return {};
    return Take();
  }

  /// The option's value: after "=" or the next argument.
  std::string_view Value(const Split& opt) {
    if (opt.inlineValue) return *opt.inlineValue;
    // Unlike OptionalValue, this takes the next argument whatever it begins with: "--out
    // --sections" makes "--sections" the output path.
    if (Done()) throw UsageError(std::string(opt.name) + " needs a value");
    return Take();
  }

 private:
  // A view only: the caller's strings must outlive the cursor.
  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
};

void RejectValue(const Split& opt) {
  // Flags accept no "=value": "--sections=1" is refused, not read as on.
  if (opt.inlineValue) throw UsageError(std::string(opt.name) + " takes no value");
}

std::filesystem::path PathValue(const Split& opt, std::string_view value, bool alreadySet) {
  // The repeat check comes before the empty check, so a second, empty --out reports the repeat.
  if (alreadySet) throw UsageError(std::string(opt.name) + " given more than once");
  if (value.empty()) throw UsageError(std::string(opt.name) + " needs a non-empty path");
  // The command line is UTF-8 on every system (see main.cpp).
  return PathFromUtf8(value);
}

std::pair<std::string, std::string> SetValue(std::string_view value) {
  const auto eq = value.find('=');
  // eq == 0 refuses an empty name such as "=5". The value may be empty, and may itself hold "=",
  // since only the first one splits.
  if (eq == std::string_view::npos || eq == 0) {
    throw UsageError("--set needs name=value, got '" + std::string(value) + "'");
  }
  // Layer names and texts go into the drawing as Windows-1252 bytes.
  auto converted = Cp1252FromUtf8Exactly(value.substr(eq + 1));
  if (!converted) {
    throw UsageError("--set " + std::string(value.substr(0, eq)) +
                     ": the value is not UTF-8 text that Windows-1252 can hold");
  }
  std::string name(value.substr(0, eq));
  // "12,5" is 12.5, as a Portuguese or Spanish user writes it; the options
  // keep the point form that every reader of perfil.cfg accepts.
  if (const OptionSpec* option = FindOption(name); option && option->kind == OptionKind::Number) {
    // Only options of kind Number get the comma turned into a point: "hScale=12,5" is stored as
    // "12.5", while a text option keeps its commas. A name FindOption does not know is left
    // unchanged here.
    std::replace(converted->begin(), converted->end(), ',', '.');
  }
  return {std::move(name), std::move(*converted)};
}

int PixelsValue(std::string_view value) {
  int pixels = 0;
  // from_chars takes no leading blanks or "+" and must consume the whole text, so "2000px" and "
  // 2000" are refused. A number past int's range returns an error code and is refused too.
  const auto r = std::from_chars(value.data(), value.data() + value.size(), pixels);
  if (r.ec != std::errc() || r.ptr != value.data() + value.size() || pixels < 1 ||
      pixels > kMaxPngSide) {
    throw UsageError("--png-width needs a whole number of pixels from 1 to " +
                     std::to_string(kMaxPngSide) + ", got '" + std::string(value) + "'");
  }
  return pixels;
}

// zeroAllowed separates --station-interval, where 0 means stations only at the geometry's own
// points, from --spiral-tolerance, which must be above 0.
long double MetresValue(const Split& opt, std::string_view value, bool alreadySet, bool zeroAllowed) {
  if (alreadySet) throw UsageError(std::string(opt.name) + " given more than once");
  std::string text(value);
  // A decimal comma is accepted: "2,5" becomes "2.5" and parses as 2.5 metres. Blanks around the
  // number are trimmed before parsing.
  std::replace(text.begin(), text.end(), ',', '.');
  const auto metres = ParseDecimalReal(TrimBlanks(text));
  // The finiteness test keeps infinity and NaN out, whatever the parser returns.
  if (!metres || !std::isfinite(*metres) || *metres < 0 || (!zeroAllowed && *metres == 0)) {
    throw UsageError(std::string(opt.name) + " needs a number of metres" +
                     (zeroAllowed ? " (0 or more)" : " greater than 0") + ", got '" +
                     std::string(value) + "'");
  }
  return *metres;
}

// Whether the run has a surface besides the ground to measure against: a
// LandXML run naming two surfaces.
bool HasFinishedSurface(const BatchOptions& o) { return o.landxml && !o.furtherSurfaces.empty(); }

long double FactorValue(const Split& opt, std::string_view value, bool alreadySet) {
  if (alreadySet) throw UsageError(std::string(opt.name) + " given more than once");
  std::string text(value);
  std::replace(text.begin(), text.end(), ',', '.');
  const auto factor = ParseDecimalReal(TrimBlanks(text));
  // Only a finite value above 0 passes: 1.25 and "0,9" (read as 0.9) are accepted, while 0 and -1
  // are not.
  if (!factor || !std::isfinite(*factor) || *factor <= 0) {
    throw UsageError(std::string(opt.name) + " needs a number greater than 0 (1.25: the cut " +
                     "swells by a quarter as fill), got '" + std::string(value) + "'");
  }
  return *factor;
}

// alreadySet lets --surface, which may be repeated, pass false, while the other names refuse a
// second use. An empty name is always refused.
std::string NameValue(const Split& opt, std::string_view value, bool alreadySet) {
  if (alreadySet) throw UsageError(std::string(opt.name) + " given more than once");
  if (value.empty()) throw UsageError(std::string(opt.name) + " needs a name");
  return std::string(value);
}

// The volumes and the mass diagram come from the cut and fill of the
// sections between the ground and a finished surface: a run without both
// would write nothing true.
void RequireVolumesRun(const BatchOptions& o) {
  // Any one of these three outputs makes this a volumes run. --swell-factor given with none of
  // them is refused.
  const bool asked = o.volumes || o.massPng || o.massSvg;
  if (o.swellFactor && !asked) {
    throw UsageError("--swell-factor needs --volumes, --mass-png or --mass-svg");
  }
  if (!asked) return;
  // The message names the first output asked for, in the order --volumes, --mass-png, --mass-svg.
  // So "--mass-svg a --volumes b" without --sections reports --volumes.
  const std::string what = o.volumes ? "--volumes" : o.massPng ? "--mass-png" : "--mass-svg";
  if (!o.sections) {
    throw UsageError(what + " needs --sections: the volumes come from the cross sections' cut "
                            "and fill areas, and a profile run has none");
  }
  // Needs --landxml and at least two --surface options: the first is the ground, and
  // furtherSurfaces holds the rest.
  if (!HasFinishedSurface(o)) {
    throw UsageError(what + " needs a finished surface: --landxml FILE with two --surface "
                            "options, the ground first, then the finished surface");
  }
}

}  // namespace

// Options are handled one per pass of the loop. Flags set a bool, value options take their value
// through the cursor and refuse a repeat, and anything else ends the parse with a UsageError.
BatchOptions ParseBatchArgs(std::span<const std::string_view> args) {
  BatchOptions o;
  // o.paper holds A4 by default and o.paperSize is cleared for a named paper, so neither field
  // shows whether --paper was given. This flag does, both for the repeat check and for "--paper
  // needs --pdf".
  bool paperGiven = false;
  ArgCursor cursor(args);
  while (!cursor.Done()) {
    const std::string_view arg = cursor.Take();
    const Split opt = SplitOption(arg);
    if (opt.name == "--help" || opt.name == "-h") {
      RejectValue(opt);
      o.help = true;
    } else if (opt.name == "--version") {
      RejectValue(opt);
      o.version = true;
    } else if (opt.name == "--sections") {
      RejectValue(opt);
      o.sections = true;
    } else if (opt.name == "--exhaustive") {
      RejectValue(opt);
      o.exhaustive = true;
    } else if (opt.name == "--list-settings") {
      RejectValue(opt);
      o.listSettings = true;
    } else if (opt.name == "--dir") {
      // dir has no optional wrapper, so empty means not given. This works because PathValue never
      // stores an empty path.
      o.dir = PathValue(opt, cursor.Value(opt), !o.dir.empty());
    } else if (opt.name == "--out") {
      o.out = PathValue(opt, cursor.Value(opt), o.out.has_value());
    } else if (opt.name == "--svg") {
      o.svg = PathValue(opt, cursor.Value(opt), o.svg.has_value());
    } else if (opt.name == "--png") {
      o.png = PathValue(opt, cursor.Value(opt), o.png.has_value());
    } else if (opt.name == "--png-width") {
      // 0 marks the width as not given. PixelsValue never returns 0, so a second --png-width is
      // always caught.
      if (o.pngWidth != 0) throw UsageError("--png-width given more than once");
      o.pngWidth = PixelsValue(cursor.Value(opt));
    } else if (opt.name == "--pdf") {
      o.pdf = PathValue(opt, cursor.Value(opt), o.pdf.has_value());
    } else if (opt.name == "--paper") {
      if (paperGiven) throw UsageError("--paper given more than once");
      const std::string_view value = cursor.Value(opt);
      const auto paper = PaperNamed(value);
      // A paper name wins and clears the custom size; WIDTHxHEIGHT is tried only when no name
      // matches.
      o.paperSize = paper ? std::nullopt : PaperSizeNamed(value);
      if (!paper && !o.paperSize) {
        throw UsageError("--paper needs A4, A3, A2, A1, A0 or WIDTHxHEIGHT in millimetres (" +
                         std::to_string(static_cast<int>(kSmallestPaperMm)) + " to " +
                         std::to_string(static_cast<int>(kLargestPaperMm)) + "), got '" +
                         std::string(value) + "'");
      }
      // o.paper stays A4 when a custom size is given; paperSize then holds that size.
      if (paper) o.paper = *paper;
      paperGiven = true;
    } else if (opt.name == "--fit") {
      RejectValue(opt);
      o.fit = true;
    } else if (opt.name == "--title") {
      // Empty means not given, and NameValue refuses an empty text, so the repeat test is exact;
      // the same holds for --author and --company.
      o.title = NameValue(opt, cursor.Value(opt), !o.title.empty());
    } else if (opt.name == "--author") {
      o.author = NameValue(opt, cursor.Value(opt), !o.author.empty());
    } else if (opt.name == "--company") {
      o.company = NameValue(opt, cursor.Value(opt), !o.company.empty());
    } else if (opt.name == "--table") {
      o.table = PathValue(opt, cursor.Value(opt), o.table.has_value());
    } else if (opt.name == "--table-style") {
      // tableStyle and language also use empty for not given. Each value is checked against the
      // accepted codes before it is stored.
      if (!o.tableStyle.empty()) throw UsageError("--table-style given more than once");
      const std::string_view style = cursor.Value(opt);
      if (style != "pt" && style != "en") {
        throw UsageError("--table-style takes pt (';' and decimal comma) or en (',' and '.'), not '" +
                         std::string(style) + "'");
      }
      o.tableStyle = std::string(style);
    } else if (opt.name == "--language") {
      if (!o.language.empty()) throw UsageError("--language given more than once");
      const std::string_view language = cursor.Value(opt);
      if (language != "pt" && language != "es" && language != "en") {
        throw UsageError("--language takes pt, es or en, not '" + std::string(language) + "'");
      }
      o.language = std::string(language);
    } else if (opt.name == "--no-dxf") {
      RejectValue(opt);
      o.noDrawing = true;
    } else if (opt.name == "--landxml") {
      o.landxml = PathValue(opt, cursor.Value(opt), o.landxml.has_value());
    } else if (opt.name == "--landxml-out") {
      o.landxmlOut = PathValue(opt, cursor.Value(opt), o.landxmlOut.has_value());
    } else if (opt.name == "--surface") {
      // The first is the ground; each further one is drawn beside it.
      std::string name = NameValue(opt, cursor.Value(opt), false);
      // The first --surface fills surface and every later one is appended, so the order given
      // decides which surface is the ground.
      if (o.surface.empty()) {
        o.surface = std::move(name);
      } else {
        o.furtherSurfaces.push_back(std::move(name));
      }
    } else if (opt.name == "--alignment") {
      o.alignment = NameValue(opt, cursor.Value(opt), !o.alignment.empty());
    } else if (opt.name == "--design") {
      if (o.design) throw UsageError("--design given more than once");
      // The name is taken only when one follows. Without it, design holds an empty string, which
      // still counts as a value, so has_value() tells that the option was given.
      o.design = std::string(cursor.OptionalValue(opt));
    } else if (opt.name == "--design-pvi") {
      o.designPvi = PathValue(opt, cursor.Value(opt), o.designPvi.has_value());
    } else if (opt.name == "--volumes") {
      o.volumes = PathValue(opt, cursor.Value(opt), o.volumes.has_value());
    } else if (opt.name == "--swell-factor") {
      o.swellFactor = FactorValue(opt, cursor.Value(opt), o.swellFactor.has_value());
    } else if (opt.name == "--mass-png") {
      o.massPng = PathValue(opt, cursor.Value(opt), o.massPng.has_value());
    } else if (opt.name == "--mass-svg") {
      o.massSvg = PathValue(opt, cursor.Value(opt), o.massSvg.has_value());
    } else if (opt.name == "--station-interval") {
      o.stationInterval = MetresValue(opt, cursor.Value(opt), o.stationInterval.has_value(), true);
    } else if (opt.name == "--spiral-tolerance") {
      o.spiralTolerance = MetresValue(opt, cursor.Value(opt), o.spiralTolerance.has_value(), false);
    } else if (opt.name == "--set") {
      // Repeats are allowed and kept in command-line order.
      o.sets.push_back(SetValue(cursor.Value(opt)));
    } else if (arg.starts_with("-")) {
      throw UsageError(UnknownOption(opt.name));
    } else {
      throw UsageError("unexpected argument '" + std::string(arg) + "'");
    }
  }
  // The width serves both PNG images.
  if (o.pngWidth != 0 && !o.png && !o.massPng) {
    // One width serves both PNG images, so either --png or --mass-png gives it a use.
    throw UsageError("--png-width needs --png or --mass-png");
  }
  // The checks from here on run in a fixed order, and the first one that fails is the only error
  // reported.
  if (!o.landxml) {
    for (const auto& [given, name] : {std::pair{!o.surface.empty(), "--surface"},
                                      std::pair{!o.alignment.empty(), "--alignment"},
                                      std::pair{o.stationInterval.has_value(), "--station-interval"},
                                      std::pair{o.spiralTolerance.has_value(), "--spiral-tolerance"},
                                      std::pair{o.design.has_value(), "--design"}}) {
      // Each of these LandXML-only options is refused by its own name when no LandXML file is
      // read.
      if (given) throw UsageError(std::string(name) + " needs --landxml");
    }
    // The same options by their names: ignored on a dtm.tri run, they would
    // look accepted.
    for (const auto& [name, value] : o.sets) {
      const OptionSpec* option = FindOption(name);
      // The same refusal applies to settings given by --set whose table entry is marked for
      // LandXML use. An unknown name is skipped here, since FindOption gives null for it.
      if (option != nullptr && option->use == OptionUse::LandXml) {
        throw UsageError("--set " + name + " needs --landxml");
      }
    }
  }
  // --design and --design-pvi each give a grade line, so both at once is refused.
  if (o.design && o.designPvi) {
    throw UsageError("--design and --design-pvi contradict each other: one grade line at a time");
  }
  // Runs after the LandXML checks, so a --surface without --landxml is reported as needing
  // --landxml before any volumes message.
  RequireVolumesRun(o);
  // The PDF-only options (paper, fit and the three title-block texts) each need --pdf.
  if (paperGiven && !o.pdf) throw UsageError("--paper needs --pdf");
  if (o.fit && !o.pdf) throw UsageError("--fit needs --pdf");
  for (const auto& [given, name] : {std::pair{!o.title.empty(), "--title"},
                                    std::pair{!o.author.empty(), "--author"},
                                    std::pair{!o.company.empty(), "--company"}}) {
    if (given && !o.pdf) throw UsageError(std::string(name) + " needs --pdf");
  }
  // PdfBuilt() decides this by the build, so the same command line can succeed with one build and
  // fail with another.
  if (o.pdf && !PdfBuilt()) {
    throw UsageError("--pdf: this build of perfil-batch cannot write PDF (it has no cairo); "
                     "write an SVG picture instead");
  }
  // --out names the DXF's path, which --no-dxf leaves unwritten.
  if (o.noDrawing && o.out) throw UsageError("--no-dxf and --out contradict each other");
  // Lists every other output the run can write; with none of them, a --no-dxf run would write
  // nothing.
  if (o.noDrawing && !o.svg && !o.png && !o.pdf && !o.table && !o.landxmlOut && !o.volumes &&
      !o.massPng && !o.massSvg) {
    throw UsageError(
        "--no-dxf needs --svg, --png, --pdf, --table, --volumes, --mass-png, --mass-svg or "
        "--landxml-out: there would be nothing to write");
  }
  return o;
}

namespace {

// An option's default as the option table gives it.
std::string DefaultOf(std::string_view option) {
  return std::string(FindOption(option)->defaultText);
}

}  // namespace

// Built afresh at each call. The two defaults and the settings list come from the option table, so
// the help text follows it. The exit statuses at its end match the ExitCode values.
std::string BatchUsageText() {
  return "Usage: perfil-batch [options]\n"
         "Runs one calculation from an exchange directory: reads dtm.tri and, when\n"
         "present, perfil.cfg, and writes perfil.DXF (or secoes.DXF with --sections).\n"
         "With --landxml the terrain and the line come from a LandXML file instead.\n"
         "\n"
         "Options:\n"
         "  --dir DIR          exchange directory (default: $VARELO_DIR, else ~/varelo)\n"
         "  --sections         cross sections at every station instead of the profile\n"
         "  --set NAME=VALUE   override one setting after perfil.cfg is read (repeatable);\n"
         "                     the settings are listed below; a number may use a\n"
         "                     decimal comma (hScale=12,5 is 12.5), and a text size\n"
         "                     may be written 2.5mm, 2,5mm or 2.5 for 2_5mm\n"
         "  --out FILE         write the drawing to FILE instead of the exchange directory\n"
         "  --svg FILE         also write the drawing as an SVG picture\n"
         "  --png FILE         also write the drawing as a PNG image\n"
         "  --png-width PIXELS width of the PNG images, --png's and --mass-png's (default\n"
         "                     2000; the height follows)\n"
         "  --pdf FILE         also write the drawing as a PDF at its scale (1:hScale) on\n"
         "                     as few numbered sheets as it needs, each with a title\n"
         "                     block: the profile in stretches of chainage, the\n"
         "                     sections whole in columns\n"
         "  --paper SIZE       the PDF's paper: A4 (default), A3, A2, A1, A0 or\n"
         "                     WIDTHxHEIGHT in millimetres (420x297); turned where\n"
         "                     that saves sheets\n"
         "  --fit              the PDF on one sheet instead, as large as it fits (the\n"
         "                     title block states the scale that holds)\n"
         "  --title TEXT       the title on the PDF's title block (also --author TEXT,\n"
         "                     --company TEXT)\n"
         "  --table FILE       also write the profile (or the sections) as a CSV table:\n"
         "                     UTF-8, lengths and elevations to the millimetre, in the\n"
         "                     conventions of tolbec.ini's language (Portuguese and\n"
         "                     Spanish: ';' between fields and the decimal comma;\n"
         "                     English: ',' and '.'); also beside the drawing when\n"
         "                     writeTable=1\n"
         "  --table-style pt|en  the table's conventions whatever the language: pt for\n"
         "                     ';' and ',', en for ',' and '.'\n"
         "  --language pt|es|en  the language of the messages (default English) and of\n"
         "                     the table's header (default tolbec.ini's language)\n"
         "  --no-dxf           write no DXF drawing, only the files asked for above\n"
         "  --landxml FILE     read the terrain (a Surface) and the line (an Alignment)\n"
         "                     from a LandXML file instead of dtm.tri; feet are\n"
         "                     converted to metres; startChainage is the alignment's\n"
         "                     staStart unless --set gives it\n"
         "  --surface NAME     the LandXML surface to read (needed if there are several);\n"
         "                     given again, each further surface (a finished surface,\n"
         "                     another survey) is drawn beside the first, the ground,\n"
         "                     on a layer of its own, and tabulated against it; with\n"
         "                     --sections the second is the finished surface: its cut\n"
         "                     and fill are hatched and measured (--volumes); a third\n"
         "                     and further ones are drawn and tabulated, not measured\n"
         "  --alignment NAME   the LandXML alignment to read (needed if there are several)\n"
         "  --station-interval METRES  stations along the alignment every METRES of\n"
         "                     station, labelled 1+240.000, besides every point where\n"
         "                     its geometry changes (default " +
         DefaultOf("stationInterval") +
         "; 0: those points only)\n"
         "  --spiral-tolerance METRES  how far the chords that stand for a spiral may\n"
         "                     stray from it (default " +
         DefaultOf("spiralTolerance") +
         ")\n"
         "  --design [NAME]    draw the grade line of the LandXML alignment: its ProfAlign\n"
         "                     NAME (PVI, ParaCurve, UnsymParaCurve, CircCurve); without\n"
         "                     NAME its only one. The profile shows it with its PVIs and\n"
         "                     grades, and two band rows (its elevation, cut + / fill -\n"
         "                     at every station); the sections mark it at the centre\n"
         "                     line; the table gains its two columns\n"
         "  --design-pvi FILE  the grade line from a table of PVIs instead, one a line:\n"
         "                     chainage; elevation; vertical curve length (a symmetric\n"
         "                     parabola; empty or 0: none), with ';' and the decimal\n"
         "                     comma or ',' and '.'; with dtm.tri or --landxml\n"
         "  --landxml-out FILE also write the profile (Profile/ProfSurf, a piece between\n"
         "                     gaps) or the sections (CrossSects) as LandXML 1.2, with\n"
         "                     the alignment, in metres, and the grade line as a\n"
         "                     ProfAlign\n"
         "  --volumes FILE     with --sections and a finished surface (a second\n"
         "                     --surface): the earthwork volumes as a CSV table, one row\n"
         "                     per station: station, chainage, cut and fill areas (m2),\n"
         "                     cut and fill volumes since the previous station (average\n"
         "                     end areas, m3), running cut, running fill and the mass\n"
         "                     ordinate; in the table's conventions (--table-style)\n"
         "  --swell-factor F   cubic metres of fill one cubic metre of cut makes (default\n"
         "                     1; 1.25 swells, 0.9 shrinks): the mass ordinate is the\n"
         "                     running cut times F less the running fill\n"
         "  --mass-png FILE    the mass diagram (the mass ordinate against chainage) as a\n"
         "                     PNG image; --mass-svg FILE as SVG; with --pdf it is also\n"
         "                     the last sheet\n"
         "  --exhaustive       test every triangle for every point (no spatial index)\n"
         "  --list-settings    print every setting with its value after perfil.cfg and\n"
         "                     --set, its default and its meaning; draw nothing\n"
         "  --version          print the program name and version\n"
         "  -h, --help         show this text\n"
         "\n"
         "Settings (NAME=DEFAULT):\n" +
         OptionHelpText() +
         "\n"
         "Exit status: 0 drawing written, 1 aborted (no elevation), 2 bad usage or\n"
         "option, 3 unreadable input, 4 output failure.\n";
}

}  // namespace perfil::cli
