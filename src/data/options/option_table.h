// The one list of run options. Each option's name (the RunOptions field and
// the command line's --set name), its line in perfil.cfg, its default text,
// its kind, which runs read it, its range and a one-line meaning are written
// here once; the settings file, the command line, the run's checks, the
// window model and the help texts all read this table. Which window control
// shows an option is the window's business (app/option_controls.cpp).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "data/options/run_options.h"

namespace perfil {

/// How an option is held and how its text is read.
enum class OptionKind {
  Choice,  ///< a radio group's selected index: 0, 1, or -1 for nothing selected
  Number,  ///< a number kept as typed; the run converts it ("." separator)
  Text,    ///< a text kept as typed (colour numbers)
  Layer,   ///< a layer name of the drawing, kept as typed
  Size,    ///< the text-size box: one of the TextSizeTable names
  Check,   ///< a check box: "1" checked, "0" clear
};

/// Which run reads an option: the others leave it alone. LandXml options
/// shape the line read from a LandXML file, in either mode.
enum class OptionUse { Both, Profile, Sections, LandXml };

/// What a run may take from a Number option, and how it says a value is
/// not: a value of the wrong sign is "not positive" (or "negative", or "zero"
/// for a divisor), anything else outside low..high is "out of range". A range
/// of 0..0 leaves the number unchecked.
struct NumberRange {
  enum Sign { Any, NonNegative, Positive, Divisor };
  Sign sign = Any;
  long double low = 0;
  long double high = 0;
};

/// The RunOptions member an option lives in.
using OptionMember = std::variant<int RunOptions::*, std::string RunOptions::*, bool RunOptions::*>;

struct OptionSpec {
  std::string_view name;         ///< RunOptions field; the command line's --set name
  int settingsLine;              ///< 1-based line in perfil.cfg; 0 = not kept there
  std::string_view defaultText;  ///< the default, in the option's text form
  OptionKind kind;
  std::string_view meaning;  ///< one line, for --help and --list-settings
  OptionMember member;
  OptionUse use = OptionUse::Both;
  /// Number options: the converted value's place in RunNumbers, and its range.
  long double RunNumbers::*number = nullptr;
  NumberRange range{};
};

/// The longest layer name a drawing may hold, and the characters none may hold.
inline constexpr std::size_t kMaxLayerNameLength = 255;
inline constexpr std::string_view kLayerNameForbidden = "<>/\\\":;?*|=`";

/// Every settable option, in the order of perfil.cfg; options not kept in the
/// file (settingsLine 0) come last. The run's derived values (textHeight,
/// exaggeration, labelRowCount) are not options and are not listed.
std::span<const OptionSpec> OptionTable();

/// The option of that name (exact, case included), or nullptr.
const OptionSpec* FindOption(std::string_view name);

/// The option's meaning with what it accepts, for --help and --list-settings
/// ("horizontal scale denominator (1/hScale); from 1 to 1000000").
std::string OptionMeaning(const OptionSpec& option);

/// The option's current value in its text form ("1"/"0" for check boxes, the
/// index for choices, the text as it stands otherwise).
std::string OptionText(const RunOptions& options, const OptionSpec& option);

}  // namespace perfil
