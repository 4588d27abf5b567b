// The fixed exchange directory shared with the surveying program, and the
// names of the files in it.
#pragma once

#include <filesystem>

namespace perfil {

struct ExchangeDir {
  std::filesystem::path dir;

  std::filesystem::path TerrainFile() const { return dir / "dtm.tri"; }
  std::filesystem::path SettingsFile() const { return dir / "perfil.cfg"; }
  /// What only the window keeps, beside perfil.cfg (app/window_extras.h).
  std::filesystem::path WindowExtrasFile() const { return dir / "perfil-janela.cfg"; }
  std::filesystem::path ProfileDrawing() const { return dir / "perfil.DXF"; }
  std::filesystem::path SectionDrawing() const { return dir / "secoes.DXF"; }
  std::filesystem::path ProfileTable() const { return dir / "perfil.csv"; }
  std::filesystem::path SectionTable() const { return dir / "secoes.csv"; }
  std::filesystem::path StatusFile() const { return dir / "dtm.esp"; }
  std::filesystem::path FamilySettings() const { return dir / "tolbec.ini"; }
  std::filesystem::path HelpFile() const { return dir / "varelo.chm"; }
};

/// c:\varelo\ on Windows; elsewhere $VARELO_DIR, else ~/varelo/.
ExchangeDir DefaultExchangeDir();

}  // namespace perfil
