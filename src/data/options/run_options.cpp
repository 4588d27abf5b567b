/*
 * Maps option names to RunOptions fields through the option table, and converts texts to and from
 * those fields. FindField resolves a name: it rejects the three derived names and otherwise
 * suggests the closest known name. SetField picks its check by the member pointer the table entry
 * holds: an int mode, a string text or a bool flag. The constructor applies each table default
 * through SetField, so defaults pass the same checks as values set by name.
 */
#include "data/options/run_options.h"

#include <charconv>

#include "base/error.h"
#include "data/options/closest_name.h"
#include "data/text/number_text.h"
#include "data/options/option_table.h"

namespace perfil {
namespace {

const OptionSpec& FindField(std::string_view name) {
  if (const OptionSpec* option = FindOption(name)) return *option;
  // These derived fields are not in the option table, so they get their own error instead of a
  // closest-name suggestion.
  if (name == "textHeight" || name == "exaggeration" || name == "labelRowCount") {
    throw PerfilError(ErrorKind::Options, "derived by the run; it cannot be set",
                      std::string(name));
  }
  std::string message = "unknown option '" + std::string(name) + "'";
  if (const auto closest = ClosestName(name, RunOptionNames())) {
    message += "; did you mean '" + std::string(*closest) + "'?";
  }
  throw PerfilError(ErrorKind::Options, message);
}

[[noreturn]] void BadValue(std::string_view name, std::string_view value, const char* expected) {
  throw PerfilError(ErrorKind::Options,
                    "'" + std::string(value) + "' is not a valid value; expected " + expected,
                    std::string(name));
}

void SetField(RunOptions& options, const OptionSpec& field, std::string_view value) {
  if (const auto* mode = std::get_if<int RunOptions::*>(&field.member)) {
    // -1 is the radio group with nothing selected, as the settings file may hold it.
    const auto index = ParseDecimalInteger(TrimBlanks(value));
    // After trimming blanks, only -1, 0 or 1 is accepted; "2" or "x" throws with the field's name.
    if (!index || *index < -1 || *index > 1) BadValue(field.name, value, "0 or 1");
    options.**mode = static_cast<int>(*index);
  } else if (const auto* text = std::get_if<std::string RunOptions::*>(&field.member)) {
    // Text fields are stored as given, untrimmed and unchecked; ConvertOptionReal converts numeric
    // texts when a run needs them.
    options.**text = std::string(value);
  } else {
    const std::string_view flag = TrimBlanks(value);
    // After trimming, a flag must be exactly "1" or "0"; "true" throws.
    if (flag != "1" && flag != "0") BadValue(field.name, value, "1 or 0");
    options.*std::get<bool RunOptions::*>(field.member) = flag == "1";
  }
}

}  // namespace

RunOptions::RunOptions() {
  for (const OptionSpec& option : OptionTable()) SetField(*this, option, option.defaultText);
}

const std::vector<std::string_view>& RunOptionNames() {
  // The list is built on the first call and reused after that.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const OptionSpec& option : OptionTable()) all.push_back(option.name);
    return all;
  }();
  return names;
}

void SetRunOption(RunOptions& options, std::string_view name, std::string_view value) {
  SetField(options, FindField(name), value);
}

std::string GetRunOption(const RunOptions& options, std::string_view name) {
  return OptionText(options, FindField(name));
}

long double ConvertOptionReal(std::string_view text, std::string_view fieldName) {
  if (const auto value = ParseDecimalReal(TrimBlanks(text))) return *value;
  throw PerfilError(ErrorKind::Options,
                    "'" + std::string(text) + "' is not a valid floating point value",
                    std::string(fieldName));
}

}  // namespace perfil
