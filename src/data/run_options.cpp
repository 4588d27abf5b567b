/*
 * Sets and reads RunOptions fields by name, as text. Each name in kFields maps to a member
 * pointer, and the variant alternative it holds decides how a value is checked: an int mode index,
 * text kept as typed, or a 0/1 check box. SetRunOption validates the value and then writes it.
 * GetRunOption writes the same forms back, so a value it returns is accepted again by
 * SetRunOption. ConvertOptionReal turns a stored text field into a long double when the run needs
 * the number.
 */
#include "data/run_options.h"

#include <array>
#include <charconv>
#include <variant>

#include "base/error.h"
#include "data/number_text.h"

namespace perfil {
namespace {

/// A settable field: a mode index, a text as typed, or a check box.
using FieldRef = std::variant<int RunOptions::*, std::string RunOptions::*, bool RunOptions::*>;

// Pairs an option's name with the RunOptions member it sets.
struct Field {
  std::string_view name;
  FieldRef member;
};

// In declaration order; the derived values (textHeight, exaggeration,
// labelRowCount) are the run's to set and are left out.
const std::array<Field, 30> kFields{{
    {"interpMode", &RunOptions::interpMode},
    {"reinterpMode", &RunOptions::reinterpMode},
    {"pointSpacing", &RunOptions::pointSpacing},
    {"leftWidth", &RunOptions::leftWidth},
    {"rightWidth", &RunOptions::rightWidth},
    {"hScale", &RunOptions::hScale},
    {"vScale", &RunOptions::vScale},
    {"textSizeName", &RunOptions::textSizeName},
    {"profileGridElevStep", &RunOptions::profileGridElevStep},
    {"profileGridChainStep", &RunOptions::profileGridChainStep},
    {"sectionGridElevStep", &RunOptions::sectionGridElevStep},
    {"sectionGridDistStep", &RunOptions::sectionGridDistStep},
    {"profileLayer", &RunOptions::profileLayer},
    {"profileFrameLayer", &RunOptions::profileFrameLayer},
    {"profileGridLayer", &RunOptions::profileGridLayer},
    {"profileColor", &RunOptions::profileColor},
    {"profileFrameColor", &RunOptions::profileFrameColor},
    {"profileGridColor", &RunOptions::profileGridColor},
    {"sectionLayer", &RunOptions::sectionLayer},
    {"sectionFrameLayer", &RunOptions::sectionFrameLayer},
    {"sectionGridLayer", &RunOptions::sectionGridLayer},
    {"sectionColor", &RunOptions::sectionColor},
    {"sectionFrameColor", &RunOptions::sectionFrameColor},
    {"sectionGridColor", &RunOptions::sectionGridColor},
    {"startChainage", &RunOptions::startChainage},
    {"drawStations", &RunOptions::drawStations},
    {"drawStationGaps", &RunOptions::drawStationGaps},
    {"drawChainage", &RunOptions::drawChainage},
    {"drawElevations", &RunOptions::drawElevations},
    {"drawSectionsInPlan", &RunOptions::drawSectionsInPlan},
}};

// A linear search over the table. The three derived names get their own message naming the field;
// any other unknown name gets a generic one.
const Field& FindField(std::string_view name) {
  for (const Field& f : kFields) {
    if (f.name == name) return f;
  }
  if (name == "textHeight" || name == "exaggeration" || name == "labelRowCount") {
    throw PerfilError(ErrorKind::Options, "derived by the run; it cannot be set",
                      std::string(name));
  }
  throw PerfilError(ErrorKind::Options, "unknown option '" + std::string(name) + "'");
}

// Being noreturn lets callers test and throw on one line with no else branch. The message quotes
// the value untrimmed, as it was given.
[[noreturn]] void BadValue(std::string_view name, std::string_view value, const char* expected) {
  throw PerfilError(ErrorKind::Options,
                    "'" + std::string(value) + "' is not a valid value; expected " + expected,
                    std::string(name));
}

}  // namespace

const std::vector<std::string_view>& RunOptionNames() {
  // Built once on the first call, in table order. The views point at string literals, which live
  // as long as the program.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Field& f : kFields) all.push_back(f.name);
    return all;
  }();
  return names;
}

void SetRunOption(RunOptions& options, std::string_view name, std::string_view value) {
  const Field& field = FindField(name);
  if (const auto* mode = std::get_if<int RunOptions::*>(&field.member)) {
    // -1 is the radio group with nothing selected, as the settings file may hold it.
    const auto index = ParseDecimalInteger(TrimBlanks(value));
    // Values -1, 0 and 1 pass after trimming: " 1 " gives 1, while "2" or "x" throw.
    if (!index || *index < -1 || *index > 1) BadValue(name, value, "0 or 1");
    options.**mode = static_cast<int>(*index);
  } else if (const auto* text = std::get_if<std::string RunOptions::*>(&field.member)) {
    // Text is stored untrimmed; numeric text is checked only later, by ConvertOptionReal.
    options.**text = std::string(value);
  } else {
    const std::string_view flag = TrimBlanks(value);
    if (flag != "1" && flag != "0") BadValue(name, value, "1 or 0");
    // Only the bool alternative is left here, so std::get cannot throw.
    options.*std::get<bool RunOptions::*>(field.member) = flag == "1";
  }
}

std::string GetRunOption(const RunOptions& options, std::string_view name) {
  const Field& field = FindField(name);
  if (const auto* mode = std::get_if<int RunOptions::*>(&field.member)) {
    // std::to_string gives "-1", "0" or "1", the same forms SetRunOption accepts.
    return std::to_string(options.**mode);
  }
  if (const auto* text = std::get_if<std::string RunOptions::*>(&field.member)) {
    return options.**text;
  }
  return options.*std::get<bool RunOptions::*>(field.member) ? "1" : "0";
}

long double ConvertOptionReal(std::string_view text, std::string_view fieldName) {
  // Blanks around the number are trimmed. On failure the error names the field and quotes the text
  // as given.
  if (const auto value = ParseDecimalReal(TrimBlanks(text))) return *value;
  throw PerfilError(ErrorKind::Options,
                    "'" + std::string(text) + "' is not a valid floating point value",
                    std::string(fieldName));
}

}  // namespace perfil
