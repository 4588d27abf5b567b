// The one error type of the core. Expected outcomes (an aborted run) are
// values, not errors; this is for what stops a run or a read.
//
// An error says what went wrong twice: once in English (reason(), what the
// command line prints), and once as a fault with its arguments (the file,
// the line, the option and its text, the system's reason), from which each
// front end words the message in its own language.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace perfil {

/// The class of an error: what perfil-batch's exit code tells.
enum class ErrorKind {
  Options,  ///< a run option or command-line value is unusable
  Input,    ///< an input file is missing, unreadable or malformed
  Output,   ///< a file could not be written
};

/// What went wrong. The comment names the arguments each fault fills.
enum class Fault {
  Other,  ///< only reason() says it

  // A run option: option(), value().
  NotANumber,       ///< not a decimal number at all (nan, inf and beyond the range too)
  NotPositive,      ///< must be greater than zero
  Negative,         ///< must not be negative
  Zero,             ///< a divisor of zero
  OutOfRange,       ///< outside low() .. high()
  TooManyPoints,    ///< a section spacing that gives more than limit() points
  UnknownTextSize,  ///< a text size outside the size table
  NoExaggeration,   ///< hScale / vScale gives no usable exaggeration; value() "h / v"
  LayerNameEmpty,   ///< an empty layer name
  LayerNameChar,    ///< a character no layer name may hold; detail() is that character
  LayerNameLong,    ///< a layer name of more than limit() characters
  TooManyGridLines, ///< a grid step that would draw more than limit() lines

  // A file: file(), and line() where it applies; system() for the reason.
  NoExchangeDir,    ///< the exchange directory (file()) does not exist
  FileMissing,      ///< an input file does not exist
  FileUnreadable,   ///< an input file exists but cannot be read
  FileFormat,       ///< an input file holds something unexpected at line()
  CannotWrite,      ///< an output file cannot be written
  TooManyEntities,  ///< the drawing would hold more than limit() entities

  // A LandXML file: file(), and line() where it applies.
  XmlMalformed,      ///< not well-formed XML; detail() holds the parser's words
  XmlEmpty,          ///< nothing but blanks
  NotLandXml,        ///< well-formed XML whose root is not LandXML
  XmlNoSurface,      ///< no Surface at all
  XmlNoAlignment,    ///< no Alignment at all
  XmlMissingPoint,   ///< a face names a point (value()) that Pnts does not hold
  XmlFlatPoint,      ///< a point (value()) without elevation
  XmlBadFace,        ///< a degenerate or repeated face
  XmlLineOffSurface, ///< the alignment (value()) touches no face of the surface (detail())
  XmlUnusable,       ///< anything else the reader cannot use; reason() says what

  // A table of PVIs (a grade line): file(), line() (0: the table as a
  // whole), field() the column (1 chainage, 2 elevation, 3 curve length, 4
  // one too many; 0 none), value() the field's text, detail() the problem:
  // one of the kPvi* keys below.
  PviTable,
};

/// What is wrong in a table of PVIs (ErrorFacts::detail of Fault::PviTable).
inline constexpr const char* kPviNotANumber = "not a number";
inline constexpr const char* kPviDecimalPoint = "decimal point";  ///< "." in a ";" table
inline constexpr const char* kPviMissing = "missing";
inline constexpr const char* kPviTooManyFields = "too many fields";
inline constexpr const char* kPviNegative = "negative";
inline constexpr const char* kPviNotIncreasing = "not increasing";
inline constexpr const char* kPviCurvesOverlap = "curves overlap";
inline constexpr const char* kPviCurvePastPvi = "curve past a PVI";
inline constexpr const char* kPviFirstCurve = "first PVI curved";
inline constexpr const char* kPviLastCurve = "last PVI curved";
inline constexpr const char* kPviTooFew = "too few";  ///< value(): how many there are

/// Why the system refused a file, as far as a user can act on it.
enum class SystemReason {
  None,
  Permission,  ///< no permission (or a read-only file or directory)
  DiskFull,    ///< no space left (or over the quota)
  HeldOpen,    ///< another program holds the file open (a spreadsheet, a viewer)
  NoDirectory, ///< the folder the file goes in does not exist
  IsDirectory, ///< a folder stands where the file should be
  Other,       ///< anything else: detail() holds the system's own text
};

/// The reason of a failed file operation, from the C library's or the
/// file system's error code.
SystemReason SystemReasonOf(const std::error_code& error);
/// As above for an errno value.
SystemReason SystemReasonOfErrno(int error);

/// What makes a drawing big: for sections, the stations times the points of
/// each cross line (the point spacing over the two widths); for the profile,
/// the points of the line and the stations annotated on its rows. Values are
/// the options' texts as given.
struct DrawingBulk {
  bool sections = false;
  long stations = 0;
  long points = 0;  ///< the profile's line, after densification
  std::string pointSpacing, leftWidth, rightWidth;  ///< sections
  int annotationRows = 0;  ///< profile: the rows drawn under each station
};

/// Everything about an error besides its class and English text. Texts are
/// Windows-1252 bytes where they come from the data (value), UTF-8 where they
/// are paths (file).
struct ErrorFacts {
  Fault fault = Fault::Other;
  std::string option;  ///< the option's name ("hScale")
  std::string value;   ///< the offending text as given
  std::string low, high;  ///< OutOfRange: the accepted range, as texts
  long limit = 0;      ///< TooManyPoints, LayerNameLong, TooManyGridLines, TooManyEntities
  SystemReason system = SystemReason::None;
  std::string detail;  ///< the system's text for SystemReason::Other; LayerNameChar's character
  int field = 0;       ///< PviTable: the column, from 1
  /// TooManyEntities: what the drawing is made of, as the run knew it, so
  /// that the message can name what the user can change.
  DrawingBulk bulk;
};

/// The facts of a file fault.
ErrorFacts FileFacts(Fault fault, SystemReason system = SystemReason::None,
                     std::string detail = {});

/// Message form: "<file>:<line>: <what>" (file and line omitted when
/// unknown), or "<option>: <what>" for an option.
class PerfilError : public std::runtime_error {
 public:
  PerfilError(ErrorKind kind, std::string what, std::string file = {}, long line = 0,
              ErrorFacts facts = {});

  ErrorKind kind() const noexcept { return kind_; }
  const std::string& file() const noexcept { return file_; }
  long line() const noexcept { return line_; }
  /// The bare reason in English, without file and line.
  const std::string& reason() const noexcept { return reason_; }

  Fault fault() const noexcept { return facts_.fault; }
  const std::string& option() const noexcept { return facts_.option; }
  const std::string& value() const noexcept { return facts_.value; }
  const std::string& low() const noexcept { return facts_.low; }
  const std::string& high() const noexcept { return facts_.high; }
  long limit() const noexcept { return facts_.limit; }
  SystemReason system() const noexcept { return facts_.system; }
  const std::string& detail() const noexcept { return facts_.detail; }
  int field() const noexcept { return facts_.field; }
  const ErrorFacts& facts() const noexcept { return facts_; }

 private:
  ErrorKind kind_;
  std::string file_;
  long line_;
  std::string reason_;
  ErrorFacts facts_;
};

/// An unusable run option: what() is "<option>: <reason>".
PerfilError OptionFault(std::string option, std::string value, Fault fault, std::string reason,
                        ErrorFacts more = {});

}  // namespace perfil
