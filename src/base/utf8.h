// UTF-8, the text of the window, the terminal and the files other programs
// read: one strict decoder and one encoder for every front end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace perfil {

/// Decodes the character at `pos` of `text` and moves `pos` past it.
/// Only well-formed UTF-8 is a character: nullopt, with `pos` unmoved, for a
/// byte that cannot start one, a sequence cut short or with a bad continuation
/// byte, an overlong form (C0 80 for U+0000), a surrogate (U+D800..U+DFFF) or
/// a value past U+10FFFF. `pos` must be before the end of `text`.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

/// Appends `c` to `out` as UTF-8, in one to four bytes. A surrogate or a
/// value past U+10FFFF, which no UTF-8 text may hold, is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

/// `text` with each byte that starts no well-formed character replaced by
/// U+FFFD: what another program may safely read as UTF-8.
std::string WellFormedUtf8(std::string_view text);

}  // namespace perfil
