// The text sizes a run offers, by the names the settings file and the window's
// size box use.
#pragma once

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

}  // namespace perfil
