#include "data/readers/terrain_reader.h"

#include <algorithm>
#include <span>
#include <vector>
#include <charconv>
#include <cmath>
#include <exception>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/error.h"
#include "base/native_file.h"
#include "base/rounding.h"
#include "data/text/line_reader.h"
#include "data/text/number_text.h"
#include "data/readers/triangle_blocks.h"

namespace perfil {
namespace {

/// The longest number token the exchange file may hold.
constexpr std::size_t kMaxNumberLength = 64;

/// The line that ends the triangle list, exactly.
constexpr std::string_view kEndMarker = "FIM";

// The fewest bytes a record can take in the file (one-digit numbers, one-byte
// line ends, the file's last line without one): what the file's size can
// back of an announced count, so that a header announcing 10^12 triangles in
// a small file reserves nothing to speak of.
constexpr std::uintmax_t kLeastPointBytes = 8;
constexpr std::uintmax_t kLeastTriangleBytes = 17;

/// Slots worth reserving for `announced` records: no more than the
/// capacity, nor than the rest of the file can hold.
std::size_t Backed(long double announced, std::uintmax_t bytesLeft, std::uintmax_t leastBytes,
                   int capacity) {
  const long double most =
      std::min(static_cast<long double>(capacity), static_cast<long double>(bytesLeft / leastBytes));
  return static_cast<std::size_t>(std::max(0.0L, std::min(announced, most)));
}

/// A count for a message: whole numbers as digits, huge ones in exponent form.
std::string CountText(long double count) {
  if (count < 1e18L) return std::to_string(static_cast<long long>(count));
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, count);
  return std::string(text, result.ptr);
}

/// Reads the values of one attempt; every failure is a PerfilError naming the
/// file and the line.
class TerrainScanner {
 public:
  explicit TerrainScanner(const std::filesystem::path& path) : in_(path) {}

  [[noreturn]] void Fail(const std::string& what, long line) const {
    ErrorFacts facts;
    facts.fault = Fault::FileFormat;
    throw PerfilError(ErrorKind::Input, what, in_.fileName(), line, std::move(facts));
  }

  [[noreturn]] void FailAtEnd(const char* where) const {
    Fail(std::string("the file ends ") + where, in_.lineNumber() + 1);
  }

  std::string_view NumberToken(const char* where) {
    std::string_view token;
    if (!in_.NextToken(token)) FailAtEnd(where);
    if (token.size() > kMaxNumberLength) {
      Fail("a number of more than 64 characters", in_.lineNumber());
    }
    return token;
  }

  long double Real(const char* where) {
    const std::string_view token = NumberToken(where);
    const auto value = ParseDecimalReal(token);
    if (!value) Fail(NotANumber(token), in_.lineNumber());
    return *value;
  }

  double Double(const char* where) {
    const std::string_view token = NumberToken(where);
    const auto value = ParseDecimalDouble(token);
    if (!value) Fail(NotANumber(token), in_.lineNumber());
    return *value;
  }

  /// A count: rounded, halves to even; below 1 means none.
  long double Count(const char* where) { return AsCount(Real(where)); }

  /// As Count, but the end of the file reads as none.
  long double CountOrNone() {
    std::string_view token;
    if (!in_.NextToken(token)) return 0;
    const auto value = token.size() <= kMaxNumberLength ? ParseDecimalReal(token) : std::nullopt;
    if (!value) Fail(NotANumber(token), in_.lineNumber());
    return AsCount(*value);
  }

  bool Text(std::string_view& line) { return in_.NextLine(line); }

  LineReader& lines() { return in_; }

  long lineNumber() const { return in_.lineNumber(); }

  static long double AsCount(long double value) {
    const long double rounded = RoundHalfEven(value);
    return rounded < 1 ? 0 : rounded;
  }

  static std::string NotANumber(std::string_view token) {
    return "expected a number, found '" + std::string(token) + "'";
  }

 private:
  LineReader in_;
};

void ReadHeader(TerrainScanner& in, WorkingData& w) {
  // An empty or half-written header is what a file still being written looks
  // like, so it fails the attempt rather than reading as an empty terrain.
  in.Real("inside the header");
  w.OriginX = in.Real("inside the header");
  w.OriginY = in.Real("inside the header");
  w.OriginYAsRead = w.OriginY;
}

void ReadLinePoints(TerrainScanner& in, WorkingData& w) {
  const long double announced = in.Count("inside the header");
  if (announced > w.capacity.linePoints) {
    in.Fail("the file announces " + CountText(announced) + " line points; at most " +
                std::to_string(w.capacity.linePoints) + " fit",
            in.lineNumber());
  }
  const auto count = static_cast<std::int32_t>(announced);
  const std::size_t backed =
      Backed(announced, in.lines().BytesLeft(), kLeastPointBytes, w.capacity.linePoints) + 1;
  w.LinePoints.reserve(backed);
  w.ProfileRows.reserve(backed);
  // The count only ever covers points this attempt has stored completely.
  w.LinePointCount = 0;
  w.lineGeometry.clear();  // the points alone tell the line
  for (std::int32_t i = 1; i <= count; ++i) {
    w.GrowLine(i, "The terrain file's line");
    tptLinha& p = w.LinePoints[static_cast<std::size_t>(i)];
    std::string_view label;
    if (!in.Text(label)) in.FailAtEnd("inside the line points");
    p.label.assign(label);
    p.x = in.Double("inside the line points");
    p.y = in.Double("inside the line points");
    p.z = in.Double("inside the line points");
    p.bulge = in.Real("inside the line points");
    p.flag = 1;
    w.LinePointCount = i;
  }
}

/// Stores `t` as the triangle after the last one stored.
void StoreTriangle(WorkingData& w, const TriangleRec& t) {
  const auto at = static_cast<std::size_t>(w.TriangleCount) + 1;
  if (at < w.Triangles.size()) {
    w.Triangles[at] = t;
  } else {
    w.Triangles.push_back(t);
  }
  ++w.TriangleCount;
}

/// Triangles in bulk, up to `most`, as far as the file is in the common
/// form; what is left (and every message) goes through ReadTriangleBlock.
void ReadTrianglesInBulk(LineReader& in, WorkingData& w, long double most,
                         std::span<TriangleRec> batch) {
  while (w.TriangleCount < most) {
    const auto room = static_cast<std::size_t>(
        std::min(static_cast<long double>(batch.size()), most - w.TriangleCount));
    const ParsedBlocks got =
        ParseTriangleBlocks(in.WholeLines(), batch.first(room));
    for (std::size_t k = 0; k < got.triangles; ++k) StoreTriangle(w, batch[k]);
    in.Consume(got.bytes, got.lines);
    if (got.triangles == room) continue;
    if (!got.needMore || !in.ReadMore()) return;
  }
}

/// One block line by line: false at the end marker.
bool ReadTriangleBlock(TerrainScanner& in, WorkingData& w) {
  const std::int32_t capacity = w.capacity.triangles;
  std::string_view first;
  if (!in.Text(first)) in.FailAtEnd("inside the triangles, without \"FIM\"");
  if (first == kEndMarker) return false;
  if (w.TriangleCount == capacity) {
    in.Fail("more than " + std::to_string(capacity) + " triangles; at most " +
                std::to_string(capacity) + " fit",
            in.lineNumber());
  }
  const auto x1 = ParseDecimalDouble(TrimBlanks(first));
  if (!x1) {
    in.Fail("expected a number or \"FIM\", found '" + std::string(first) + "'", in.lineNumber());
  }
  TriangleRec t;
  t.x1 = *x1;
  t.y1 = in.Double("inside a triangle");
  t.z1 = in.Double("inside a triangle");
  t.x2 = in.Double("inside a triangle");
  t.y2 = in.Double("inside a triangle");
  t.z2 = in.Double("inside a triangle");
  t.x3 = in.Double("inside a triangle");
  t.y3 = in.Double("inside a triangle");
  t.z3 = in.Double("inside a triangle");
  StoreTriangle(w, t);
  return true;
}

void ReadTriangles(TerrainScanner& in, WorkingData& w) {
  // A file that stops right after its line holds no triangulation.
  const long double announced = in.CountOrNone();
  w.TriangleCount = 0;
  ++w.terrainGeneration;  // another terrain from here on, whatever its count
  // Room for what the file can hold, reserved at once: growing by doubling
  // would copy the triangles and, for a while, hold them twice.
  w.Triangles.reserve(
      Backed(announced, in.lines().BytesLeft(), kLeastTriangleBytes, w.capacity.triangles) + 1);
  const long double most = std::min(announced, static_cast<long double>(w.capacity.triangles));
  std::vector<TriangleRec> batch(256);
  while (w.TriangleCount < announced) {
    ReadTrianglesInBulk(in.lines(), w, most, batch);
    if (w.TriangleCount >= announced) return;
    if (!ReadTriangleBlock(in, w)) return;
  }
}

}  // namespace

void ReadTerrainFileOnce(WorkingData& w, const std::filesystem::path& path) {
  TerrainScanner in(path);
  ReadHeader(in, w);
  ReadLinePoints(in, w);
  ReadTriangles(in, w);
}

TerrainReadResult ReadTerrainFile(WorkingData& w, const std::filesystem::path& path,
                                  Sleeper& sleeper) {
  TerrainReadResult result;
  // The surveying program makes the file, never the directory: a missing
  // directory will not appear while the reader waits.
  const std::filesystem::path dir = path.parent_path();
  std::error_code ec;
  if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
    ErrorFacts facts;
    facts.fault = Fault::NoExchangeDir;
    facts.system = SystemReason::NoDirectory;
    result.attempts = 1;
    result.lastError = PerfilError(ErrorKind::Input, "the exchange directory does not exist",
                                   PathToUtf8(dir), 0, std::move(facts));
    return result;
  }
  for (int attempt = 1; attempt <= kTerrainReadAttempts; ++attempt) {
    result.attempts = attempt;
    try {
      ReadTerrainFileOnce(w, path);
      result.ok = true;
      result.lastError.reset();
      return result;
    } catch (const PerfilError& e) {
      result.lastError = e;
    } catch (const std::exception& e) {
      // Out of memory for an absurdly long line, and the like.
      result.lastError = PerfilError(ErrorKind::Input, e.what(), PathToUtf8(path));
    }
    if (attempt < kTerrainReadAttempts) sleeper.SleepMs(kTerrainRetryPauseMs);
  }
  return result;
}

}  // namespace perfil
