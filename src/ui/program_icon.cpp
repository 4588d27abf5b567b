/*
 * Turns the PNG bytes compiled into the program into a pixmap and wraps it as an icon; if decoding
 * fails the pixmap stays null and the icon is empty.
 */
#include "ui/program_icon.h"

#include <QPixmap>
#include <string_view>

namespace perfil::app {
// packaging/icon/perfil-256.png, compiled in.
std::string_view ProgramIconPng();
}  // namespace perfil::app

namespace perfil::ui {

QIcon ProgramIcon() {
  const std::string_view png = app::ProgramIconPng();
  QPixmap pixmap;
  pixmap.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()), "PNG");
  return QIcon(pixmap);
}

}  // namespace perfil::ui
