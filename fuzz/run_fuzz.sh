#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-14, ASan + UBSan) and runs each for
# SECONDS, two at a time at low priority, starting from the corpus kept in
# fuzz/corpus/<target>/. New inputs go to a scratch corpus, not into the repo;
# crashes, hangs and leaks land in build-fuzz/findings/<target>/.
#   fuzz/run_fuzz.sh SECONDS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_EACH=${1:-60}
shift || true
BUILD=${PERFIL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(terrain_reader landxml_reader settings_file family_settings whole_run pvi_table)

CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPERFIL_FUZZ=ON -DPERFIL_TESTS=OFF -DPERFIL_UI=OFF -DPERFIL_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j 2 --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1

run_one() {
  local t=$1
  local work="$BUILD/corpus/$t" findings="$BUILD/findings/$t"
  mkdir -p "$work" "$findings"
  # -timeout: a run that takes seconds on a tiny input is a hang (a loop that
  # never ends or a grid of billions of lines).
  local rc=0
  nice -n 10 "$BUILD/fuzz/fuzz_$t" "$work" "$ROOT/fuzz/corpus/$t" \
    -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$BUILD/findings/$t.log" 2>&1 || rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/findings/$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz_$t: exit $rc, $runs executions, log $BUILD/findings/$t.log"
  return $rc
}

status=0
pids=()
for t in "${TARGETS[@]}"; do
  run_one "$t" &
  pids+=($!)
  # Two at a time: the machine is shared.
  if [ ${#pids[@]} -eq 2 ]; then
    for p in "${pids[@]}"; do wait "$p" || status=1; done
    pids=()
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
