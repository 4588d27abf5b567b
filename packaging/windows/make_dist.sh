#!/usr/bin/env bash
# Packs the Windows build into dist/: perfil-windows.zip (the programs, the
# example, a short README) and perfil-setup.exe, an NSIS installer.
#   make_dist.sh WINDOWS_BUILD_DIR DIST_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
mkdir -p "$2"
DIST=$(cd "$2" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
VERSION=$(sed -n 's/^project(Perfil VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")

STAGE="$BUILD/dist/Perfil"
rm -rf "$BUILD/dist" && mkdir -p "$STAGE/exemplo"
cp "$BUILD/src/cli/perfil-batch.exe" "$STAGE/"
# The window exists once its sources are in the tree.
if [ -f "$BUILD/src/winui/perfil.exe" ]; then cp "$BUILD/src/winui/perfil.exe" "$STAGE/"; fi
# Without their debugging information the programs are a fraction of the size.
for exe in "$STAGE"/*.exe; do x86_64-w64-mingw32-strip "$exe"; done
cp "$ROOT/examples/dtm.tri" "$ROOT/examples/perfil.cfg" "$ROOT/examples/perfil.xml" "$ROOT/examples/obra.xml" "$ROOT/examples/greide.csv" "$STAGE/exemplo/"
# The manual F1 opens where the family's help file is not installed.
mkdir -p "$STAGE/help"
cp "$ROOT"/packaging/help/perfil-*.html "$STAGE/help/"
# Texts for Windows users: Windows-1252 with CR LF, as Notepad expects them.
iconv -f UTF-8 -t WINDOWS-1252 "$HERE/LEIAME.txt" | sed 's/$/\r/' >"$STAGE/LEIAME.txt"
sed -i "s/@VERSION@/$VERSION/" "$STAGE/LEIAME.txt"
# Fixed times: the same tree makes the same zip.
find "$STAGE" -exec touch -d "2000-01-01 00:00:00Z" {} +

rm -f "$DIST/perfil-windows.zip" "$DIST/perfil-setup.exe"
(cd "$BUILD/dist" && TZ=UTC zip -q -X -r "$DIST/perfil-windows.zip" Perfil)
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSTAGE="$STAGE" -DOUTFILE="$DIST/perfil-setup.exe" \
  -DICON="$HERE/../icon/perfil.ico" \
  "$HERE/perfil.nsi"
echo "Windows packages: $DIST/perfil-windows.zip $DIST/perfil-setup.exe"
