// The text sizes a run offers, by the names the settings file and the window's
// size box use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace perfil {

/// The text sizes and their heights on paper, in the order they are tested.
struct TextSize {
  const char* name;
  double millimetres;
};
inline constexpr TextSize TextSizeTable[] = {
    {"1mm", 1},   {"1_5mm", 1.5}, {"2mm", 2}, {"2_5mm", 2.5}, {"3mm", 3},
    {"3_5mm", 3.5}, {"4mm", 4},   {"4_5mm", 4.5}, {"5mm", 5}, {"6mm", 6},
    {"7mm", 7},   {"8mm", 8},     {"9mm", 9}, {"10mm", 10}};

/// The table's key for a size as a user may write it: the key itself, or the
/// millimetres with "." or "," and with or without "mm" ("2.5mm", "2,5mm",
/// "2.5", "2,5", "2,5 mm" and "2_5mm" all give "2_5mm"). Empty for anything else.
/// The key is also the text style of the drawing, so only keys reach it.
std::optional<std::string> TextSizeKey(std::string_view typed);

/// "1mm, 1_5mm, ..., 10mm": for messages.
std::string TextSizeList();

}  // namespace perfil
