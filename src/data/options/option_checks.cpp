/*
 * Checks option texts against the table's kinds and ranges, throwing an OptionFault that carries
 * the option's name, its text, a fault code and an English reason. CheckOptionText dispatches by
 * kind to CheckedNumber, CheckLayerName or the text-size lookup, while OptionUsedBy tells which
 * options a run in a given mode reads.
 */
#include "data/options/option_checks.h"

#include <cmath>
#include <optional>
#include <string>

#include "data/options/choice_rules.h"
#include "data/options/text_sizes.h"
#include "data/text/number_text.h"

namespace perfil {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Every refusal passes through here; more carries facts such as the bounds, the length limit or
// the offending character, beside the reason.
[[noreturn]] void Refuse(const OptionSpec& option, std::string_view text, Fault fault,
                         const std::string& reason, ErrorFacts more = {}) {
  throw OptionFault(std::string(option.name), std::string(text), fault, reason, std::move(more));
}

// Bytes below 0x20 and DEL count as control characters; UTF-8 bytes of 0x80 and above pass.
bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool OptionUsedBy(const OptionSpec& option, bool sectionMode, const RunOptions& options,
                  bool landxml) {
  switch (option.use) {
    case OptionUse::LandXml:
      return landxml;
    case OptionUse::Both:
      return true;
    case OptionUse::Profile:
      return !sectionMode;
    case OptionUse::Sections:
      if (!sectionMode) return false;
      // pointSpacing counts only when PointSpacingUsed, that is when interpMode is not 1; other
      // Sections options count in any sections run.
      return option.number != &RunNumbers::pointSpacing || PointSpacingUsed(options);
  }
  // Reached only for a use value outside the enumerators.
  return false;
}

long double CheckedNumber(const OptionSpec& option, std::string_view text) {
  const auto parsed = ParseDecimalReal(TrimBlanks(text));
  if (!parsed || !std::isfinite(*parsed)) {
    Refuse(option, text, Fault::NotANumber, Quoted(text) + " is not a valid floating point value");
  }
  const long double v = *parsed;
  const NumberRange& range = option.range;
  switch (range.sign) {
    // A Divisor refuses exactly zero with its own fault, then falls through so a negative value is
    // refused as not positive: 0 gives Zero, -2 gives NotPositive.
    case NumberRange::Divisor:
      if (v == 0) Refuse(option, text, Fault::Zero, Quoted(text) + " gives a division by zero");
      [[fallthrough]];
    case NumberRange::Positive:
      if (!(v > 0)) Refuse(option, text, Fault::NotPositive, Quoted(text) + " must be greater than zero");
      break;
    case NumberRange::NonNegative:
      if (v < 0) Refuse(option, text, Fault::Negative, Quoted(text) + " must not be negative");
      break;
    case NumberRange::Any:
      break;
  }
  // The bounds apply only when high exceeds low, so a 0..0 range skips them; vScale, low 0.1,
  // still refuses 0.05 as out of range.
  if (range.high > range.low && (v < range.low || v > range.high)) {
    ErrorFacts bounds;
    bounds.low = PlainNumber(range.low);
    bounds.high = PlainNumber(range.high);
    Refuse(option, text, Fault::OutOfRange,
           Quoted(text) + " is outside the range " + bounds.low + " to " + bounds.high, bounds);
  }
  return v;
}

void CheckLayerName(const OptionSpec& option, std::string_view name) {
  if (name.empty()) Refuse(option, name, Fault::LayerNameEmpty, "a layer name must not be empty");
  if (name.size() > kMaxLayerNameLength) {
    ErrorFacts limit;
    limit.limit = static_cast<long>(kMaxLayerNameLength);
    Refuse(option, name, Fault::LayerNameLong,
           "a layer name must not be longer than " + std::to_string(kMaxLayerNameLength) +
               " characters",
           limit);
  }
  // The first forbidden or control byte stops the check; a control byte is named in the reason but
  // not echoed.
  for (const char c : name) {
    if (IsControl(c) || kLayerNameForbidden.find(c) != std::string_view::npos) {
      ErrorFacts which;
      which.detail = std::string(1, c);
      const std::string shown =
          IsControl(c) ? "a control character" : "'" + which.detail + "'";
      Refuse(option, name, Fault::LayerNameChar,
             Quoted(name) + " holds " + shown + ", which no layer name may hold (none of " +
                 std::string(kLayerNameForbidden) + " nor control characters)",
             which);
    }
  }
}

// An unknown size would give every text a height of nothing: the labels
// would vanish from the drawing without a word.
std::string CheckOptionText(const OptionSpec& option, std::string_view text) {
  switch (option.kind) {
    case OptionKind::Number:
      CheckedNumber(option, text);
      break;
    case OptionKind::Layer:
      CheckLayerName(option, text);
      break;
    case OptionKind::Size:
      // A known size returns its key instead of the typed text, "2,5mm" becoming "2_5mm"; Refuse
      // never returns, so nothing falls into the Choice case.
      if (const std::optional<std::string> key = TextSizeKey(text)) return *key;
      Refuse(option, text, Fault::UnknownTextSize,
             Quoted(text) + " is not a text size; the sizes are " + TextSizeList() +
                 " (2.5mm, 2,5mm, 2.5 and 2,5 are read as 2_5mm)");
    case OptionKind::Choice:
    case OptionKind::Text:
    case OptionKind::Check:
      break;
  }
  // The other kinds return the text unchanged; the converted number is discarded here, only its
  // check matters.
  return std::string(text);
}

}  // namespace perfil
