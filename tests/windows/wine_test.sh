#!/bin/sh
# Runs one GoogleTest executable of the Windows build under wine:
#   wine_test.sh PROGRAM.exe [ARGUMENTS...]
# Once in a while wine fails to start a program at all: the test then ends in
# a few milliseconds, with an error status and not a line of output (wine's
# own messages are silenced in the test session). A test program that ran
# always prints GoogleTest's "[==========]" banner, even when a case fails;
# without it the program never ran, and it is started once more, this time
# with wine's error messages on, so that a second failure says why. A run
# that printed anything of its own is never repeated.
set -u
out=$(mktemp)
status=$(mktemp)
trap 'rm -f "$out" "$status"' EXIT

run_once() {
  { wine "$@" </dev/null 2>&1; echo $? >"$status"; } | tee "$out"
  return "$(cat "$status")"
}

run_once "$@" && exit 0
rc=$(cat "$status")
if grep -q '^\[==========\]' "$out"; then
  exit "$rc"
fi
echo "wine_test.sh: $1 ended with status $rc before printing anything;" \
     "starting it once more with wine's error messages on"
WINEDEBUG=err+all run_once "$@"
