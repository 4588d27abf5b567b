#include "data/readers/triangle_blocks.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "data/text/decimal_double.h"

namespace perfil {
namespace {

/// The longest number token a number line may hold.
constexpr std::ptrdiff_t kMaxNumberLength = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

enum class Scan { Ok, Irregular, Incomplete };

/// One number line starting at `p`. `firstOfBlock`: the whole line must be
/// the number (the first line of a block is a text line converted whole);
/// else the rest of the line after a blank is ignored, as on any number line.
/// On success `p` is at the start of the next line.
Scan NumberLine(const char*& p, const char* end, bool firstOfBlock, double& value) {
  if (p == end) return Scan::Incomplete;
  // Most lines are a bare number and a line end.
  if (IsDigit(*p) || (*p == '-' && end - p > 1 && IsDigit(p[1]))) {
    const auto [stop, ec] = DecimalToDouble(p, end, value);
    if (ec == std::errc() && stop - p <= kMaxNumberLength && stop != end && std::isfinite(value)) {
      // `text` ends at a LF, so a CR has a byte after it.
      if (stop[0] == '\r' && stop[1] == '\n') {
        p = stop + 2;
        return Scan::Ok;
      }
      if (stop[0] == '\n') {
        p = stop + 1;
        return Scan::Ok;
      }
    }
  }
  while (p != end && IsBlank(*p)) ++p;
  const char* token = p;
  // The grammar: optional sign, then a digit or the decimal point (no
  // "inf", "nan" or hexadecimal). from_chars takes "-" but not "+".
  if (p != end && *p == '+') ++p;
  const char* body = p;
  if (p != end && *p == '-' && token == body) ++p;
  if (p == end || !(IsDigit(*p) || *p == '.')) return Scan::Irregular;
  const auto [stop, ec] = DecimalToDouble(body, end, value);
  if (ec != std::errc() || !std::isfinite(value)) return Scan::Irregular;
  p = stop;
  // The token must end here: "12abc" is no number.
  if (p == end || !(IsBlank(*p) || IsLineEnd(*p))) return Scan::Irregular;
  if (p - token > kMaxNumberLength) return Scan::Irregular;
  if (firstOfBlock) {
    while (p != end && IsBlank(*p)) ++p;
    if (p == end || !IsLineEnd(*p)) return Scan::Irregular;
  } else {
    while (p != end && !IsLineEnd(*p)) ++p;
    if (p == end) return Scan::Irregular;
  }
  // CR LF, LF or a lone CR; `text` ends at a LF, so a CR has a byte after it.
  if (*p == '\r') ++p;
  if (p != end && *p == '\n') ++p;
  return Scan::Ok;
}

}  // namespace

ParsedBlocks ParseTriangleBlocks(std::string_view text, std::span<TriangleRec> out) {
  ParsedBlocks done;
  const char* const end = text.data() + text.size();
  const char* p = text.data();
  while (done.triangles < out.size()) {
    const char* blockStart = p;
    double v[9];
    Scan scan = Scan::Ok;
    for (int k = 0; k < 9 && scan == Scan::Ok; ++k) {
      scan = NumberLine(p, end, k == 0, v[k]);
    }
    if (scan != Scan::Ok) {
      done.needMore = scan == Scan::Incomplete;
      p = blockStart;
      break;
    }
    out[done.triangles++] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
    done.lines += 9;
  }
  done.bytes = static_cast<std::size_t>(p - text.data());
  return done;
}

}  // namespace perfil
