/*
 * Tells which buttons get a keyboard mnemonic, and marks a caption's first letter as one.
 */
#include "app/mnemonics.h"

namespace perfil::app {

bool HasMnemonic(ControlId id) {
  return id == ControlId::Button1 || id == ControlId::Button2 || id == ControlId::Button3 ||
         id == ControlId::dxButton1;
}

std::string WithMnemonic(std::string_view caption) {
  std::string marked = "&";
  for (const char c : caption) {
    // Doubling each "&" keeps it literal: "A&B" becomes "&A&&B".
    if (c == '&') marked += '&';
    marked += c;
  }
  return marked;
}

}  // namespace perfil::app
