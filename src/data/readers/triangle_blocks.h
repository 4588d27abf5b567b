// The terrain file's triangle list in bulk: whole 9-line triangle blocks
// parsed straight from the read buffer, for the common form of the file.
// Anything else is left to the line-by-line reader, which judges it (the
// end marker, empty lines, malformed numbers and their messages).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "data/working/records.h"

namespace perfil {

struct ParsedBlocks {
  std::size_t triangles = 0;  ///< blocks parsed into the output
  std::size_t bytes = 0;      ///< bytes of `text` they took
  long lines = 0;             ///< lines they took
  /// The parse stopped at a block that `text` does not hold whole (rather
  /// than at one the line-by-line reader must judge, or a full output).
  bool needMore = false;
};

/// Parses blocks from the start of `text` (whole lines: it ends at a LF)
/// into `out`, until `out` is full or a block is not in the common form:
/// every line one number, blanks or tabs around it; on the lines after the
/// first, anything after the number and a blank is ignored. Numbers follow
/// the file's grammar and convert exactly as ParseDecimalDouble does.
ParsedBlocks ParseTriangleBlocks(std::string_view text, std::span<TriangleRec> out);

}  // namespace perfil
