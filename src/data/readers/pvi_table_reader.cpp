/*
 * Turns a PVI table's text into grade-line PVIs. ParsePviTable (bytes in memory) and ReadPviTable
 * (through LineReader) both feed lines, numbered from 1, to a PviTableParser and then call Finish.
 * The parser keeps state across lines: whether a UTF-8 mark was seen, whether the header was
 * taken, the separator fixed by the first PVI line, and the PVIs read so far, each with its line.
 * Each line is checked against the one before it as it arrives; the checks that need the whole
 * table run in Finish. Every refusal throws a PerfilError naming the file, the line and the field.
 */
#include "data/readers/pvi_table_reader.h"

#include <optional>
#include <utility>

#include "base/cp1252.h"
#include "base/error.h"
#include "data/text/line_reader.h"
#include "data/text/number_text.h"

namespace perfil {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Indexed by field position 0 to 2. Fields refuses a fourth field, so Required never reads past
// this array.
constexpr const char* kFieldNames[] = {"field 1 (chainage)", "field 2 (elevation)",
                                       "field 3 (vertical curve length)"};

/// A header names the columns: it starts with no digit, sign, decimal mark
/// or separator, so a mistyped first PVI ("1..5;100", ";100") is refused,
/// not skipped.
bool StartsLikePvi(std::string_view line) {
  if (line.empty()) return false;
  const char c = line.front();
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == ';';
}

/// A PVI with the line it came from, for the checks that look back.
struct ReadPvi {
  Pvi pvi;
  double curveLength = 0;
  long line = 0;
};

/// Takes the table line by line; every refusal names the file and the line.
class PviTableParser {
 public:
  explicit PviTableParser(std::string fileName) : fileName_(std::move(fileName)) {}

  void Line(std::string_view line, long number) {
    if (number == 1 && line.starts_with(kUtf8Mark)) {
      line.remove_prefix(kUtf8Mark.size());
      utf8_ = true;
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#') return;
    // At most one header is taken, and only before the first PVI. A later line that does not start
    // like a PVI goes on to be parsed and is refused.
    if (pvis_.empty() && !headerSeen_ && !StartsLikePvi(line)) {
      headerSeen_ = true;
      return;
    }
    // The first PVI's line decides the convention: a header may have been
    // typed in another.
    if (!separator_) separator_ = line.find(';') != std::string_view::npos ? ';' : ',';
    const std::vector<std::string_view> fields = Fields(line, number);
    ReadPvi r;
    r.line = number;
    r.pvi.chainage = Required(fields, 0, number);
    r.pvi.elevation = Required(fields, 1, number);
    // The curve length is optional: a missing or empty third field leaves it at 0.
    if (fields.size() > 2 && !fields[2].empty()) r.curveLength = Required(fields, 2, number);
    if (r.curveLength < 0) {
      Fail(number, std::string(kFieldNames[2]) + ": a negative length, " + Quoted(fields[2]),
           kPviNegative, 3, fields[2]);
    }
    r.pvi.curve = SymmetricParabola(r.curveLength);
    // There is no previous PVI for the first line. That line is refused instead if it has a curve.
    if (!pvis_.empty()) FollowsPrevious(pvis_.back(), r, fields[0]);
    if (pvis_.empty() && r.curveLength > 0) {
      Fail(number,
           std::string(kFieldNames[2]) +
               ": the first PVI can have no vertical curve (there is no grade before it)",
           kPviFirstCurve, 3, fields[2]);
    }
    pvis_.push_back(r);
  }

  std::vector<Pvi> Finish() {
    if (pvis_.size() < 2) {
      Fail(0,
           "a grade line needs at least two PVIs; the file holds " + std::to_string(pvis_.size()),
           kPviTooFew, 0, std::to_string(pvis_.size()));
    }
    if (pvis_.back().curveLength > 0) {
      Fail(pvis_.back().line,
           std::string(kFieldNames[2]) +
               ": the last PVI can have no vertical curve (there is no grade after it)",
           kPviLastCurve, 3, PlainNumber(pvis_.back().curveLength));
    }
    std::vector<Pvi> out;
    out.reserve(pvis_.size());
    for (const ReadPvi& r : pvis_) out.push_back(r.pvi);
    return out;
  }

 private:
  /// Refuses the table at `line`: `what` in English, and for the other
  /// languages the problem (a kPvi* key), the field (from 1) and its text.
  [[noreturn]] void Fail(long line, const std::string& what, const char* problem, int field,
                         std::string_view value = {}) const {
    ErrorFacts facts;
    facts.fault = Fault::PviTable;
    facts.detail = problem;
    facts.field = field;
    // When the file began with the UTF-8 mark, the quoted value is converted to Windows-1252 for
    // the message.
    facts.value = utf8_ ? Cp1252FromUtf8(value) : std::string(value);
    throw PerfilError(ErrorKind::Input, what, fileName_, line, std::move(facts));
  }

  /// The field as the message quotes it, in the core's code page.
  std::string Quoted(std::string_view field) const {
    return "\"" + (utf8_ ? Cp1252FromUtf8(field) : std::string(field)) + "\"";
  }

  /// The line's fields, blanks trimmed; empty fields at its end dropped.
  std::vector<std::string_view> Fields(std::string_view line, long number) const {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
      // With no separator left, end is npos, and substr takes the rest of the line as the last
      // field.
      const std::size_t end = line.find(*separator_, start);
      fields.push_back(TrimBlanks(line.substr(start, end - start)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    if (fields.size() > 3) {
      Fail(number,
           "more than three fields (chainage" + std::string(1, *separator_) + " elevation" +
               std::string(1, *separator_) + " vertical curve length): " + Quoted(fields[3]) +
               " is field 4",
           kPviTooManyFields, 4, fields[3]);
    }
    return fields;
  }

  /// The field as a number in this file's convention, or none.
  std::optional<double> Number(std::string_view field) const {
    // In the ";" form a decimal point is refused, and commas become points for the parser.
    // "1234,5" reads as 1234.5, while "1.234" gives none and is reported as a decimal point below.
    if (*separator_ == ';') {
      if (field.find('.') != std::string_view::npos) return std::nullopt;
      std::string point(field);
      for (char& c : point) {
        if (c == ',') c = '.';
      }
      return ParseDecimalDouble(point);
    }
    return ParseDecimalDouble(field);
  }

  double Required(const std::vector<std::string_view>& fields, std::size_t i, long number) const {
    const std::string name = kFieldNames[i];
    // A field past the line's end and an empty field both count as missing.
    if (i >= fields.size() || fields[i].empty()) {
      Fail(number,
           name + " is missing: a PVI is chainage" + std::string(1, *separator_) + " elevation" +
               std::string(1, *separator_) + " vertical curve length",
           kPviMissing, static_cast<int>(i) + 1);
    }
    if (const auto value = Number(fields[i])) return *value;
    std::string why = name + ": " + Quoted(fields[i]) + " is not a number";
    const char* problem = kPviNotANumber;
    if (*separator_ == ';' && fields[i].find('.') != std::string_view::npos) {
      why += " (this file has \";\" between fields, so its numbers take the decimal comma)";
      problem = kPviDecimalPoint;
    }
    Fail(number, why, problem, static_cast<int>(i) + 1, fields[i]);
  }

  void FollowsPrevious(const ReadPvi& before, const ReadPvi& r, std::string_view chainage) const {
    // Written as a negation, so equal chainages are refused as well.
    if (!(r.pvi.chainage > before.pvi.chainage)) {
      Fail(r.line,
           std::string(kFieldNames[0]) + ": " + Quoted(chainage) + " does not follow the chainage " +
               PlainNumber(before.pvi.chainage) + " of line " + std::to_string(before.line) +
               " (chainages must increase)",
           kPviNotIncreasing, 1, chainage);
    }
    // Each curve reaches half its length either side of its PVI.
    const long double reach = (static_cast<long double>(before.curveLength) + r.curveLength) / 2;
    // Each curve reaches half its length either side of its PVI. PVIs at 100 and 200 with curves
    // of 120 and 100 reach 110 into a 100 m gap and overlap; kCurveTouchTolerance lets curves that
    // just touch pass.
    const long double room = static_cast<long double>(r.pvi.chainage) - before.pvi.chainage;
    if (reach > room + kCurveTouchTolerance) {
      const std::string between = " than the " + PlainNumber(room) + " m between them";
      if (before.curveLength > 0 && r.curveLength > 0) {
        Fail(r.line, std::string(kFieldNames[2]) + ": the curves of lines " +
                         std::to_string(before.line) + " and " + std::to_string(r.line) +
                         " overlap: their half lengths, " + PlainNumber(before.curveLength / 2.0L) +
                         " + " + PlainNumber(r.curveLength / 2.0L) + " m, are more" + between,
             kPviCurvesOverlap, 3, PlainNumber(r.curveLength));
      }
      // Here at most one of the two has a curve: with none, the reach is 0 and fits. The refusal
      // names the curved PVI's line.
      const ReadPvi& curved = before.curveLength > 0 ? before : r;
      const ReadPvi& bare = before.curveLength > 0 ? r : before;
      Fail(curved.line, std::string(kFieldNames[2]) + ": the curve of line " +
                            std::to_string(curved.line) + " reaches past the PVI of line " +
                            std::to_string(bare.line) + ": half its length, " +
                            PlainNumber(curved.curveLength / 2.0L) + " m, is more" + between,
           kPviCurvePastPvi, 3, PlainNumber(curved.curveLength));
    }
  }

  std::string fileName_;
  std::optional<char> separator_;
  bool utf8_ = false;
  bool headerSeen_ = false;
  std::vector<ReadPvi> pvis_;
};

}  // namespace

std::vector<Pvi> ParsePviTable(std::string_view bytes, const std::string& fileName) {
  PviTableParser parser(fileName);
  long number = 0;
  // Lines end at CR LF, LF or a lone CR, as LineReader reads them.
  std::size_t start = 0;
  // A line end on the last byte adds no empty line, because the loop stops once start reaches the
  // end.
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    const std::string_view line = bytes.substr(start, end - start);
    parser.Line(line, ++number);
    if (end == std::string_view::npos) break;
    // CR followed by LF counts as one line end: "a\r\nb" gives the lines "a" and "b".
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return parser.Finish();
}

std::vector<Pvi> ReadPviTable(const std::filesystem::path& file) {
  // Lines and their numbers come from LineReader; the parser's checks are the same as in
  // ParsePviTable.
  LineReader in(file);
  PviTableParser parser(in.fileName());
  std::string_view line;
  while (in.NextLine(line)) parser.Line(line, in.lineNumber());
  return parser.Finish();
}

}  // namespace perfil
