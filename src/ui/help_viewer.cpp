/*
 * Opens help files in an external CHM reader found on the PATH and shows the program's own manual
 * in a ManualWindow. Show tries the configured reader names in order. ShowManual looks up the
 * language's page under the application directory, creates the window on first use and keeps
 * reusing it.
 */
#include "ui/help_viewer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <utility>

#include "app/help_manual.h"
#include "app/help_router.h"
#include "base/native_file.h"

namespace perfil::ui {

DesktopHelpViewer::DesktopHelpViewer(QStringList programs) : programs_(std::move(programs)) {}

bool DesktopHelpViewer::Show(const std::string& file, int command, std::uintptr_t) {
  if (command == app::kHhCloseAll) return true;
  const QString path = QString::fromStdString(file);
  // A missing file fails before any reader is searched for.
  if (!QFileInfo::exists(path)) return false;
  // The first reader found is the only one launched; if starting it fails, false is returned
  // without trying the next.
  for (const QString& program : programs_) {
    const QString found = QStandardPaths::findExecutable(program);
    // The file is one argument: no shell ever sees it.
    if (!found.isEmpty()) return QProcess::startDetached(found, {path});
  }
  return false;
}

bool DesktopHelpViewer::ShowManual(Language language, std::string_view topic) {
  const auto page = app::FindManual(
      language, app::ManualFolders(PathFromUtf8(QCoreApplication::applicationDirPath().toStdString())));
  if (!page) return false;
  // One window serves every later call, which then only changes its page.
  if (!manual_) manual_ = std::make_unique<ManualWindow>();
  manual_->ShowPage(QString::fromStdString(PathToUtf8(*page)),
                    QString::fromUtf8(topic.data(), static_cast<qsizetype>(topic.size())));
  return true;
}

}  // namespace perfil::ui
