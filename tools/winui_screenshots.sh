#!/usr/bin/env bash
# Pictures of perfil.exe under wine on a virtual display: both layouts in the
# three languages, started as the surveying program starts it (the language
# from tolbec.ini, "Secoes" for the sections), one PNG per window; then a
# click on "Visualizar" and a PNG of the picture window (picture-*.png); for
# the profile, a field's tip, the save and print dialogs and the history
# (tooltip-*.png, save-dialog-*.png, print-dialog-*.png, history-*.png); then
# the window on a LandXML file and its question (landxml-*.png, choice-*.png).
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

# The picture window, by its title in any of the three languages.
picture_id() {
  xwininfo -root -tree | awk '/"Visualiza[^"]*": \(|Preview": \(/ { print $1; exit }'
}

# A left click at screen point X Y, through the X test extension.
click() {
  python3 - "$1" "$2" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
xtst.XTestFakeMotionEvent(d, -1, int(sys.argv[1]), int(sys.argv[2]), 0)
xtst.XTestFakeButtonEvent(d, 1, True, 0)
xtst.XTestFakeButtonEvent(d, 1, False, 0)
x11.XFlush(d)
x11.XCloseDisplay(d)
PY
}

# The pointer to screen point X Y, without a click (a tooltip shows).
point_at() {
  python3 - "$1" "$2" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
xtst.XTestFakeMotionEvent(d, -1, int(sys.argv[1]), int(sys.argv[2]), 0)
x11.XFlush(d)
x11.XCloseDisplay(d)
PY
}

# A key by its X keysym (0xFF1B Escape, 0xFF0D Return).
press_key() {
  python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
code = x11.XKeysymToKeycode(d, int(sys.argv[1], 16))
xtst.XTestFakeKeyEvent(d, code, True, 0)
xtst.XTestFakeKeyEvent(d, code, False, 0)
x11.XFlush(d)
x11.XCloseDisplay(d)
PY
}

# "x y w h" of a window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The screen point of a design point (client coordinates of the 546 x 289
# design) in the main window `$1`.
design_point() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  echo $((x + 4 + $2 * (w - 8) / 546)) $((y + 23 + $3 * (h - 27) / 289))
}

# Alt and the key of X keysym `$1` to the window that has the keyboard.
press_alt_key() {
  python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
alt = x11.XKeysymToKeycode(d, 0xFFE9); key = x11.XKeysymToKeycode(d, int(sys.argv[1], 16))
xtst.XTestFakeKeyEvent(d, alt, True, 0); xtst.XTestFakeKeyEvent(d, key, True, 0)
xtst.XTestFakeKeyEvent(d, key, False, 0); xtst.XTestFakeKeyEvent(d, alt, False, 0)
x11.XFlush(d)
x11.XCloseDisplay(d)
PY
}

# Alt+F4 to the window that has the keyboard.
close_active() { press_alt_key 0xFFC1; }

# A PNG of window `$1` into `$2`; a window gone meanwhile is only reported.
shoot() {
  import -window "$1" "png:$2" 2>/dev/null || echo "no picture of window $1 for $2" >&2
}

# The text size's tip (its centre at {257, 134}) over the profile window `$1` in
# language `$2`, taken from the screen with the window, since the tip is a
# window of its own.
tooltip_shot() {
  local id=$1 language=$2 x y w h
  read -r x y w h < <(geometry "$id")
  point_at $(design_point "$id" 257 134)
  sleep 2
  import -window root -crop "$((w + 260))x$((h))+$x+$y" "png:$OUT/tooltip-$language.png" ||
    echo "no tooltip picture (language $language)" >&2
  point_at 1 1
  sleep 0.5
}

# The picture window's save and print dialogs (Windows' own, in the system's
# language) in language `$2`, from the picture window `$1`, which then
# closes; then the history of the main window `$3`.
dialog_shots() {
  local picture=$1 language=$2 id=$3 x y w h dialog
  # The menu, by the keyboard whatever its words' widths: F10, then
  # "Ajustar", "Salvar como…", "Copiar", "Imprimir…" from left to right.
  read -r x y w h < <(geometry "$picture")
  click $((x + w / 2)) $((y + 10))
  press_key 0xFFC7 && press_key 0xFF53 && press_key 0xFF0D  # F10, Right, Return
  dialog=$(wait_for save_dialog_id)
  if [ -n "$dialog" ]; then
    sleep 1
    shoot "$dialog" "$OUT/save-dialog-$language.png"
    press_key 0xFF1B
  else
    echo "Salvar como showed no dialog (language $language)" >&2
  fi
  sleep 1
  # F10, Right three times, Down opens "Imprimir…" on its first item (at
  # the drawing's scale), Return.
  press_key 0xFFC7
  for _ in 1 2 3; do press_key 0xFF53; done
  press_key 0xFF54 && press_key 0xFF0D
  dialog=$(wait_for print_dialog_id)
  if [ -n "$dialog" ]; then
    sleep 1
    shoot "$dialog" "$OUT/print-dialog-$language.png"
    # Without a printer, wine says so, and so does the window after it.
    press_key 0xFF1B && sleep 1 && press_key 0xFF1B
  else
    echo "Imprimir showed no dialog (language $language)" >&2
  fi
  sleep 1
  click $((x + w / 2)) $((y + 10))
  close_active
  sleep 1
  # "Histórico" by its mnemonic, Alt+H, in the main window.
  read -r x y w h < <(geometry "$id")
  click $((x + w / 2)) $((y + 10))
  press_alt_key 0x0068
  dialog=$(wait_for history_id)
  if [ -n "$dialog" ]; then
    sleep 1
    shoot "$dialog" "$OUT/history-$language.png"
  else
    echo "Histórico showed no window (language $language)" >&2
  fi
}
# The first window on screen whose title matches the awk pattern $1.
viewable_titled() {
  local candidate
  for candidate in $(xwininfo -root -tree | awk -v pattern="$1" '$0 ~ pattern { print $1 }'); do
    if xwininfo -id "$candidate" 2>/dev/null | grep -q IsViewable; then
      echo "$candidate"
      return
    fi
  done
}
save_dialog_id() { viewable_titled '"(Salvar a figura|Guardar la figura|Save the picture)": \('; }
print_dialog_id() { viewable_titled '"(Print|Imprimir)": \('; }
history_id() { viewable_titled '"(Hist[^"]*rico de Atualiza[^"]*|Historial de Actualizaciones|Update History)": \('; }

# "Visualizar" (Button3) at the middle of its design place {232, 252, 100,
# 25}, the design's client area of 546 x 289 scaled to the window's own; the
# frame is 4 pixels at the sides and the bottom, 23 on top.
click_visualizar() {
  local x y w h
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  click $((x + 4 + 282 * (w - 8) / 546)) $((y + 23 + 264 * (h - 27) / 289))
}

# Prints what `$1` finds once it finds something, or nothing after 20 s.
wait_for() {
  local found=""
  for _ in $(seq 100); do
    found=$("$1")
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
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
    id=$(wait_for window_id)
    if [ -z "$id" ]; then
      echo "perfil.exe showed no window ($layout, language $language)" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    sleep 1  # the first paint
    shoot "$id" "$OUT/$layout-$language.png"
    [ "$layout" = perfil ] && tooltip_shot "$id" "$language"
    click_visualizar "$id"
    picture=$(wait_for picture_id)
    if [ -n "$picture" ]; then
      sleep 1
      shoot "$picture" "$OUT/picture-$layout-$language.png"
    else
      echo "Visualizar showed no picture window ($layout, language $language)" >&2
    fi
    if [ "$layout" = perfil ] && [ -n "$picture" ]; then dialog_shots "$picture" "$language" "$id"; fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The next window must not be mistaken for this one.
    for _ in $(seq 50); do [ -z "$(window_id)" ] && break; sleep 0.1; done
  done
done
# The window on a LandXML file with two surfaces and two alignments (the
# example's, doubled): the question (choice-*.png), answered with Enter, then
# the window with its LandXML row (landxml-*.png).
choice_id() {
  xwininfo -root -tree | awk '/"Arquivo LandXML"|"Archivo LandXML"|"LandXML File"/ { print $1; exit }'
}
press_enter() {
  python3 - <<'PY'
import ctypes
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
code = x11.XKeysymToKeycode(d, 0xFF0D)  # Return
xtst.XTestFakeKeyEvent(d, code, True, 0)
xtst.XTestFakeKeyEvent(d, code, False, 0)
x11.XFlush(d)
x11.XCloseDisplay(d)
PY
}
for language in 0 1 2; do
  work=$OUT/work/landxml-$language
  rm -rf "$work" && mkdir -p "$work"
  python3 - "$ROOT/examples/perfil.xml" "$work/duas.xml" <<'PY'
import copy, sys, xml.etree.ElementTree as ET
tree = ET.parse(sys.argv[1])
for parent in tree.getroot().iter():
    for child in list(parent):
        if child.tag.split('}')[-1] in ("Surface", "Alignment"):
            twin = copy.deepcopy(child)
            twin.set("name", child.get("name", "") + " 2")
            parent.append(twin)
tree.write(sys.argv[2], xml_declaration=True, encoding="utf-8")
PY
  { for _ in $(seq 16); do printf 'x\r\n'; done; printf '%s\r\n' "$language"; } >"$work/tolbec.ini"
  wine "$EXE" --dir "Z:${work//\//\\}" "Z:${work//\//\\}\\duas.xml" </dev/null >/dev/null 2>&1 &
  pid=$!
  id=$(wait_for choice_id)
  if [ -n "$id" ]; then
    sleep 1
    shoot "$id" "$OUT/choice-$language.png"
    press_enter
    id=$(wait_for window_id)
    if [ -n "$id" ]; then
      sleep 1
      shoot "$id" "$OUT/landxml-$language.png"
    else
      echo "perfil.exe showed no window after the question (language $language)" >&2
    fi
  else
    echo "perfil.exe asked no question on the LandXML file (language $language)" >&2
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for _ in $(seq 50); do [ -z "$(window_id)$(choice_id)" ] && break; sleep 0.1; done
done
rm -rf "$OUT/work"
echo "Screenshots in $OUT"
