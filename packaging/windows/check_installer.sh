#!/usr/bin/env bash
# Installs perfil-setup.exe silently into the build's wine prefix, runs the
# installed perfil-batch.exe, checks that c:\varelo\ was left alone, then
# uninstalls and checks that nothing is left.
#   check_installer.sh WINDOWS_BUILD_DIR SETUP_EXE
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SETUP=$2
HERE=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="$BUILD/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
SESSION="$HERE/../../tests/windows/wine_session.sh"
sh "$SESSION" start >/dev/null
trap 'sh "$SESSION" stop' EXIT

DRIVE="$WINEPREFIX/drive_c"
INSTALLED="$DRIVE/Program Files/Perfil"
fail() { echo "check_installer: $*" >&2; exit 1; }

varelo_before=$( [ -e "$DRIVE/varelo" ] && echo present || echo absent )
wine "$SETUP" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
for f in perfil-batch.exe LEIAME.txt exemplo/dtm.tri exemplo/perfil.cfg exemplo/perfil.xml desinstalar.exe; do
  [ -f "$INSTALLED/$f" ] || fail "not installed: $f"
done
wine "C:\\Program Files\\Perfil\\perfil-batch.exe" --help </dev/null >/dev/null 2>&1 ||
  fail "the installed perfil-batch.exe does not start"
varelo_after=$( [ -e "$DRIVE/varelo" ] && echo present || echo absent )
[ "$varelo_before" = "$varelo_after" ] || fail "the installer touched c:\\varelo\\"

# The uninstaller copies itself away and returns at once: wait for its work.
wine "C:\\Program Files\\Perfil\\desinstalar.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller failed"
for _ in $(seq 1 60); do
  [ -e "$INSTALLED" ] || break
  sleep 0.5
done
[ ! -e "$INSTALLED" ] || fail "the uninstaller left $INSTALLED"
echo "installer: installs to Program Files, runs, uninstalls cleanly"
