#!/bin/sh
# ./run test in a folder that an older ./run bench left configured without
# the window, the tests and the debug information still configures all
# three; and ./run bench now leaves the folder alone.
#   after_bench.sh SOURCE_DIR SCRATCH_DIR
set -eu
ROOT=$1
SCRATCH=$2
rm -rf "$SCRATCH" "$SCRATCH-bench"
cmake -S "$ROOT" -B "$SCRATCH" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPERFIL_TESTS=OFF \
  -DPERFIL_UI=OFF >/dev/null

has() { grep -q "^$1\$" "$SCRATCH/CMakeCache.txt" || { echo "missing after $2: $1" >&2; exit 1; }; }

export PERFIL_BUILD_DIR="$SCRATCH" PERFIL_RUN_CONFIGURE_ONLY=1
"$ROOT/run" test
for option in PERFIL_UI:BOOL=ON PERFIL_TESTS:BOOL=ON CMAKE_BUILD_TYPE:STRING=RelWithDebInfo; do
  has "$option" "./run test"
done
[ -f "$SCRATCH/tests/ui/CTestTestfile.cmake" ] || { echo "no Qt tests after ./run test" >&2; exit 1; }

"$ROOT/run" bench
for option in PERFIL_UI:BOOL=ON PERFIL_TESTS:BOOL=ON CMAKE_BUILD_TYPE:STRING=RelWithDebInfo; do
  has "$option" "./run bench"
done
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$SCRATCH-bench/CMakeCache.txt" ||
  { echo "./run bench did not use its own folder" >&2; exit 1; }
rm -rf "$SCRATCH" "$SCRATCH-bench"
echo "ok"
