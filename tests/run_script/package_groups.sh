#!/bin/sh
# Each command of ./run installs what it uses: the demo only what building
# and running perfil-batch needs, and the test command (what CI runs on a
# clean machine) everything any command needs.
#   package_groups.sh SOURCE_DIR
set -eu
ROOT=$1
list() { PERFIL_RUN_LIST_PACKAGES=1 "$ROOT/run" "$1"; }
fail() { echo "$*" >&2; exit 1; }

demo=$(list demo)
for needed in g++ cmake ninja-build libcairo2 librapidxml-dev; do
  echo "$demo" | grep -qx "$needed" || fail "./run demo does not install $needed"
done
# cairo's headers come unpacked, without the development packages
# libcairo2-dev depends on.
for heavy in libcairo2-dev qt6-base-dev googletest g++-mingw-w64-x86-64-posix wine64 clang-14 lintian \
  libreoffice-calc-nogui libbenchmark-dev xvfb; do
  echo "$demo" | grep -qx "$heavy" && fail "./run demo installs $heavy, which it does not use"
done

all=$(list test)
for command in demo build windows bench fuzz package screenshots; do
  for p in $(list "$command"); do
    echo "$all" | grep -qx "$p" || fail "./run test does not install $p, which ./run $command needs"
  done
done
for needed in libcairo2-dev pkg-config qt6-base-dev googletest xvfb g++-mingw-w64-x86-64-posix wine64 \
  clang-14; do
  echo "$all" | grep -qx "$needed" || fail "./run test does not install $needed"
done
echo "ok"
