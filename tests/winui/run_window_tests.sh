#!/bin/sh
# Runs the window's test executable under wine on the current (virtual)
# display, in the test session's prefix, after two settings of that prefix:
# - Debian's wine does not find the fonts of its own fonts-wine package: copy
#   them into the prefix, so the window gets MS Sans Serif (its design font)
#   and the caption buttons their Marlett symbols instead of substitutes;
# - there is no window manager on the virtual display: wine's windows are
#   left unmanaged, else closing each one waits two seconds for a manager.
set -e
fonts=${WINEPREFIX:-$HOME/.wine}/drive_c/windows/Fonts
if [ -d /usr/share/wine/fonts ] && [ ! -e "$fonts/sserife.fon" ]; then
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/* "$fonts/"
fi
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
exec sh "$(dirname "$0")/../windows/wine_test.sh" "$@"
