#!/usr/bin/env bash
# Pictures of perfil.exe under wine on a virtual display: both layouts in the
# three languages, started as the surveying program starts it (the language
# from tolbec.ini, "Secoes" for the sections), one PNG per window.
#   tools/winui_screenshots.sh WINDOWS_BUILD_DIR OUT_DIR
set -euo pipefail
BUILD=$(cd "$1" && pwd)
mkdir -p "$2"
OUT=$(cd "$2" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)
EXE=$BUILD/src/winui/perfil.exe

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$BUILD" "$OUT"
fi

export WINEPREFIX=${WINEPREFIX:-$BUILD/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's background processes would otherwise hold this script's pipes open.
wineserver -p </dev/null >/dev/null 2>&1
wineboot </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1 || true' EXIT
# The window's design font and wine's caption symbols; no window manager here.
fonts=$WINEPREFIX/drive_c/windows/Fonts
if [ -d /usr/share/wine/fonts ] && [ ! -e "$fonts/sserife.fon" ]; then
  mkdir -p "$fonts" && cp /usr/share/wine/fonts/* "$fonts/"
fi
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1

window_id() {
  xwininfo -root -tree | awk '/Sistema Varelo/ { print $1; exit }'
}

for layout in perfil secoes; do
  for language in 0 1 2; do
    work=$OUT/work/$layout-$language
    rm -rf "$work" && mkdir -p "$work"
    cp "$ROOT/examples/dtm.tri" "$ROOT/examples/perfil.cfg" "$work/"
    { for _ in $(seq 16); do printf 'x\r\n'; done; printf '%s\r\n' "$language"; } >"$work/tolbec.ini"
    args=(--dir "Z:${work//\//\\}")
    [ "$layout" = secoes ] && args+=(Secoes)
    wine "$EXE" "${args[@]}" </dev/null >/dev/null 2>&1 &
    pid=$!
    id=""
    for _ in $(seq 100); do
      id=$(window_id)
      [ -n "$id" ] && break
      sleep 0.2
    done
    if [ -z "$id" ]; then
      echo "perfil.exe showed no window ($layout, language $language)" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    sleep 1  # the first paint
    import -window "$id" "png:$OUT/$layout-$language.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The next window must not be mistaken for this one.
    for _ in $(seq 50); do [ -z "$(window_id)" ] && break; sleep 0.1; done
  done
done
rm -rf "$OUT/work"
echo "Screenshots in $OUT"
