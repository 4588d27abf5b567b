#!/bin/sh
# Starts or stops the wine session the Windows build's tests run in.
#   wine_session.sh start|stop     (WINEPREFIX names the private prefix)
# wine's background processes inherit the standard streams of whoever starts
# them and would keep a caller's pipes open for ever: the server and the
# prefix's services are therefore started here, detached from every pipe.
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the private wine prefix}"
export WINEDEBUG=${WINEDEBUG:--all}
# No download of Mono or Gecko: the tests need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
case "${1:-}" in
  start)
    mkdir -p "$WINEPREFIX"
    # A session left running by an interrupted earlier one would keep the
    # wait below from ever returning.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    # Creates the prefix the first time (some seconds), then only starts it,
    # and waits until every process of that start, the server included, has
    # ended: programs started while the prefix is still being written may
    # find the server going away under them.
    wine wineboot </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1 || true
    # One server for the whole session.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1
    echo "wine prefix ready: $WINEPREFIX"
    ;;
  stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
