// The program's icon (a terrain profile over a sheet's grid) for the windows.
#pragma once

#include <QIcon>

namespace perfil::ui {

/// The icon the program's windows carry (the application's default).
QIcon ProgramIcon();

}  // namespace perfil::ui
