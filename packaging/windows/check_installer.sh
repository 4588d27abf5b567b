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
for f in perfil.exe perfil-batch.exe LEIAME.txt exemplo/dtm.tri exemplo/perfil.cfg exemplo/perfil.xml exemplo/obra.xml \
         help/perfil-pt.html help/perfil-es.html help/perfil-en.html desinstalar.exe; do
  [ -f "$INSTALLED/$f" ] || fail "not installed: $f"
done
# Our icon, not Windows' default one: every picture of perfil.ico is held as
# it is in the file by the installer's resources and by perfil.exe's (which
# the Start menu's shortcut, Explorer and the taskbar show).
has_icon() {
  python3 - "$HERE/../icon/perfil.ico" "$1" <<'PY'
import struct, sys
ico = open(sys.argv[1], "rb").read()
exe = open(sys.argv[2], "rb").read()
count = struct.unpack_from("<H", ico, 4)[0]
for i in range(count):
    size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
    if ico[offset:offset + size] not in exe:
        sys.exit(1)
PY
}
has_icon "$SETUP" || fail "the installer does not carry the program's icon"
has_icon "$INSTALLED/perfil.exe" || fail "perfil.exe does not carry the program's icon"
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
echo "installer: installs to Program Files with the icon and the manual, runs, uninstalls cleanly"
