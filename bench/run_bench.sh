#!/usr/bin/env bash
# Times whole perfil-batch runs on generated terrains and prints the ratios
# the program is held to. Usage: bench/run_bench.sh BUILD_DIR
# The terrains are generated once under BUILD_DIR/bench-data (same seed, same
# bytes every time). Each run is timed three times; the best time counts.
# Times are CPU seconds (user + system) of the whole process: the machine is
# shared, and waiting for a core is not the program's time.
# Exit status: 0 every target met, 1 a target missed, 2 nothing to measure
# with (a program missing, or a run that ended otherwise than expected).
set -euo pipefail
BUILD=$(cd "${1:?usage: run_bench.sh BUILD_DIR}" && pwd)
BATCH=$BUILD/src/cli/perfil-batch
MAKE=$BUILD/tools/perfil-make-terrain
BENCH=$BUILD/bench/perfil-bench
DATA=$BUILD/bench-data
TIME=/usr/bin/time
for tool in "$BATCH" "$MAKE" "$TIME"; do
  [ -x "$tool" ] || { echo "run_bench: $tool is missing" >&2; exit 2; }
done
mkdir -p "$DATA"

SIZES=(10000 100000 500000)

# generate DIR ARGS...: a terrain directory, made once.
generate() {
  local dir=$1; shift
  mkdir -p "$dir"
  [ -s "$dir/dtm.tri" ] || "$MAKE" --seed 1 --out "$dir/dtm.tri" "$@" >/dev/null
}

# best DIR EXPECTED_STATUS ARGS...: prints "seconds peak_kB" of the fastest of three runs.
best() {
  local dir=$1 expected=$2; shift 2
  local bestTime="" bestMem=0
  for _ in 1 2 3; do
    local status=0
    "$TIME" -o "$DATA/time.txt" -f "%U %S %M" "$BATCH" --dir "$dir" --out "$dir/out.DXF" "$@" \
      >/dev/null 2>"$DATA/stderr.txt" || status=$?
    if [ "$status" -ne "$expected" ]; then
      echo "run_bench: perfil-batch $* exited $status:" >&2
      cat "$DATA/stderr.txt" >&2
      exit 2
    fi
    local user sys m t
    read -r user sys m < <(tail -1 "$DATA/time.txt")
    t=$(awk "BEGIN{print $user + $sys}")
    if [ -z "$bestTime" ] || awk "BEGIN{exit !($t < $bestTime)}"; then bestTime=$t; fi
    if [ "$m" -gt "$bestMem" ]; then bestMem=$m; fi
  done
  echo "$bestTime $bestMem"
}

ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"inf\" }"; }
# target TEXT VALUE OP LIMIT [UNIT]: prints one target line with its verdict and
# counts the misses (a value that is not a number, such as an "inf" ratio, is one).
MISSED=0
target() {
  local verdict=ok
  if ! [[ $2 =~ ^[0-9]+([.][0-9]+)?$ ]] || ! awk "BEGIN{ exit !($2 $3 $4) }"; then
    verdict=MISSED
    MISSED=$((MISSED + 1))
  fi
  echo "  $1 $2${5:-} ($3 $4${5:-}) $verdict"
}

printf "%-9s %8s %9s %9s %9s %9s %8s %8s %8s %9s\n" triangles MB read_s profile_s sect_s sides_s prof/rd sect/rd side/rd read_MB/s
declare -A READ PROFILE SECT SIDES MEM
for n in "${SIZES[@]}"; do
  prof=$DATA/profile-$n
  sect=$DATA/sections-$n
  generate "$prof" --triangles "$n"
  # 1000 stations close together, so that most of the line stays on the terrain.
  generate "$sect" --triangles "$n" --stations 1000 --spacing 1
  bytes=$(stat -c %s "$prof/dtm.tri")
  # A run stopped by a bad option right after reading: the reading alone
  # (the command line reads the file at start-up and again in the run).
  read -r READ[$n] _ < <(best "$prof" 2 --set hScale=x)
  read -r PROFILE[$n] MEM[$n] < <(best "$prof" 0 --set interpMode=1)
  read -r SECT[$n] m1 < <(best "$sect" 0 --sections --set interpMode=0 --set pointSpacing=5 \
    --set leftWidth=50 --set rightWidth=50)
  read -r SIDES[$n] m2 < <(best "$sect" 0 --sections --set interpMode=1 --set leftWidth=50 \
    --set rightWidth=50)
  MEM[$n]=$(printf "%s\n" "${MEM[$n]}" "$m1" "$m2" | sort -n | tail -1)
  mbps=$(awk "BEGIN{printf \"%.0f\", 2 * $bytes / 1e6 / ${READ[$n]}}")
  printf "%-9s %8.1f %9s %9s %9s %9s %8s %8s %8s %9s\n" "$n" "$(awk "BEGIN{print $bytes/1e6}")" \
    "${READ[$n]}" "${PROFILE[$n]}" "${SECT[$n]}" "${SIDES[$n]}" \
    "$(ratio "${PROFILE[$n]}" "${READ[$n]}")" "$(ratio "${SECT[$n]}" "${READ[$n]}")" \
    "$(ratio "${SIDES[$n]}" "${READ[$n]}")" "$mbps"
done

big=500000
bytes=$(stat -c %s "$DATA/profile-$big/dtm.tri")
echo
echo "Targets (500k triangles unless said):"
target "profile at triangle sides / reading alone:" "$(ratio "${PROFILE[$big]}" "${READ[$big]}")" "<=" 1.5
target "sections 1000 x 21 at spacing / reading:  " "$(ratio "${SECT[$big]}" "${READ[$big]}")" "<=" 1.5
target "sections at triangle sides / reading:     " "$(ratio "${SIDES[$big]}" "${READ[$big]}")" "<=" 2
marginal() { awk "BEGIN{printf \"%.2f\", (${PROFILE[$2]} - ${PROFILE[$1]}) * 1e6 / ($2 - $1)}"; }
echo "  profile run, CPU microseconds per added triangle: 10k->100k $(marginal 10000 100000)," \
  "100k->500k $(marginal 100000 500000) (linear when about equal)"
small=${SIZES[0]}
smallBytes=$(stat -c %s "$DATA/profile-$small/dtm.tri")
mbps=$(awk "BEGIN{printf \"%.0f\", 2 * ($bytes - $smallBytes) / 1e6 / (${READ[$big]} - ${READ[$small]})}")
target "reading in whole runs, beyond the fixed start-up cost:" "$mbps" ">=" 250 " MB/s"
mb=$(awk "BEGIN{printf \"%.1f\", ${MEM[$big]} / 1024}")
target "peak memory of the 500k runs:" "$mb" "<=" 150 " MB"

if [ -x "$BENCH" ]; then
  json=$("$BENCH" --benchmark_filter='Interpolate(Indexed|Exhaustive)|ReadTerrain/500000' \
    --benchmark_format=json 2>/dev/null)
  lines=$(python3 - "$json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.loads(sys.argv[1])["benchmarks"]}
indexed = runs["InterpolateIndexed/500000"]["perPoint"]
exhaustive = runs["InterpolateExhaustive/500000"]["perPoint"]
speedup = exhaustive / indexed
print(f"  interpolation of 50,000 points: indexed {indexed * 50000:.3f} s, exhaustive "
      f"{exhaustive * 50000:.0f} s (from a sample), {speedup:.0f} x (>= 5000) "
      f"{'ok' if speedup >= 5000 else 'MISSED'}")
reader = runs["ReadTerrain/500000"]["bytes_per_second"] / 1e6
print(f"  reader alone, in-process: {reader:.0f} MB/s (>= 250) {'ok' if reader >= 250 else 'MISSED'}")
PY
  ) || { echo "run_bench: the in-process benchmarks could not be read" >&2; exit 2; }
  echo "$lines"
  MISSED=$((MISSED + $(grep -c MISSED <<<"$lines" || true)))
fi

if [ "$MISSED" -gt 0 ]; then
  echo "run_bench: $MISSED target(s) missed" >&2
  exit 1
fi
