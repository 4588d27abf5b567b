#include "ui/help_viewer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <utility>

#include "app/help_router.h"

namespace perfil::ui {

DesktopHelpViewer::DesktopHelpViewer(QStringList programs) : programs_(std::move(programs)) {}

bool DesktopHelpViewer::Show(const std::string& file, int command, std::uintptr_t) {
  if (command == app::kHhCloseAll) return true;
  const QString path = QString::fromStdString(file);
  if (!QFileInfo::exists(path)) return false;
  for (const QString& program : programs_) {
    const QString found = QStandardPaths::findExecutable(program);
    // The file is one argument: no shell ever sees it.
    if (!found.isEmpty()) return QProcess::startDetached(found, {path});
  }
  return false;
}

}  // namespace perfil::ui
