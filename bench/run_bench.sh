#!/usr/bin/env bash
# Times whole perfil-batch runs on generated terrains and prints the ratios
# the program is held to. Usage: bench/run_bench.sh BUILD_DIR
# PERFIL_BENCH_LARGE=0 leaves out the 5-million-triangle terrains (two files
# of about 750 MB each and two LandXML files of one and two surfaces,
# generated on the first run).
# The terrains are generated once under BUILD_DIR/bench-data (same seed, same
# bytes every time). Each run is timed five times (PERFIL_BENCH_RUNS) and the
# median counts: on a shared machine the best of a few runs swings with
# whatever else is running. Times are CPU seconds (user + system) of the whole
# process, to the millisecond: waiting for a core is not the program's time.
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

RUNS=${PERFIL_BENCH_RUNS:-5}
# median: the middle of the numbers read, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# children_cpu: CPU seconds of the finished children, from the children's line
# of the shell's `times` ("0m0.120s 0m0.031s") read on standard input.
children_cpu() {
  sed -n 2p | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/);
                     printf "%.4f\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }'
}

# best DIR EXPECTED_STATUS ARGS...: prints "seconds peak_kB": the median CPU
# time of RUNS runs and the largest peak memory among them.
best() {
  local dir=$1 expected=$2; shift 2
  local peak=0 times="" report status m
  for _ in $(seq "$RUNS"); do
    report=$("$TIME" -o "$DATA/time.txt" -f "%M" "$BATCH" --dir "$dir" --out "$dir/out.DXF" "$@" \
      >/dev/null 2>"$DATA/stderr.txt"; echo "$?"; times)
    status=$(sed -n 1p <<<"$report")
    if [ "$status" -ne "$expected" ]; then
      echo "run_bench: perfil-batch $* exited $status:" >&2
      cat "$DATA/stderr.txt" >&2
      exit 2
    fi
    times+=$(sed -n '2,$p' <<<"$report" | children_cpu)$'\n'
    m=$(tail -1 "$DATA/time.txt")
    if [ "$m" -gt "$peak" ]; then peak=$m; fi
  done
  echo "$(printf "%s" "$times" | median) $peak"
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
  mbps=$(awk "BEGIN{printf \"%.0f\", $bytes / 1e6 / ${READ[$n]}}")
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
mbps=$(awk "BEGIN{printf \"%.0f\", ($bytes - $smallBytes) / 1e6 / (${READ[$big]} - ${READ[$small]})}")
target "reading in whole runs, beyond the fixed start-up cost:" "$mbps" ">=" 250 " MB/s"
mb=$(awk "BEGIN{printf \"%.1f\", ${MEM[$big]} / 1024}")
target "peak memory of the 500k runs:" "$mb" "<=" 150 " MB"

# cpu EXPECTED_STATUS COMMAND...: the median CPU seconds of RUNS runs of
# COMMAND alone (no time program around it: the 25-line example takes a few
# milliseconds, and wc -l less).
cpu() {
  local expected=$1; shift
  local times="" report status
  for _ in $(seq "$RUNS"); do
    report=$("$@" >/dev/null 2>&1; echo "$?"; times)
    status=$(sed -n 1p <<<"$report")
    if [ "$status" != "$expected" ]; then
      echo "run_bench: $* exited $status" >&2
      exit 1
    fi
    times+=$(sed -n '2,$p' <<<"$report" | children_cpu)$'\n'
  done
  printf "%s" "$times" | median
}
# precise DIR EXPECTED_STATUS ARGS...: "seconds peak_kB" of perfil-batch.
precise() {
  local dir=$1 expected=$2; shift 2
  local t m
  t=$(cpu "$expected" "$BATCH" --dir "$dir" --out "$dir/out.DXF" "$@")
  read -r _ m < <(best "$dir" "$expected" "$@")
  echo "$t $m"
}

# The terrain file's own example: one triangle, two stations, 25 lines.
tiny=$DATA/example-25
mkdir -p "$tiny"
printf '%s\r\n' 0 1000 2000 2 E0 0 0 0 0 E1 20 0 101 0 1 -5 -5 100 30 -5 101 0 10 102 FIM \
  >"$tiny/dtm.tri"
read -r t m < <(precise "$tiny" 0)
target "the 25-line example, whole process CPU:" "$(awk "BEGIN{printf \"%.1f\", $t * 1000}")" \
  "<=" 10 " ms"
target "the 25-line example, peak memory:" "$(awk "BEGIN{printf \"%.1f\", $m / 1024}")" "<=" 8 " MB"

# Full-precision text (every value with 17 significant digits), as most
# surveying programs write it: 500k and 5M triangles.
echo
echo "Full-precision terrains (every value %.17g):"
printf "%-9s %8s %8s %9s %9s %9s %9s %8s %8s %8s %9s\n" triangles MB wc_l_s read_s profile_s \
  sect_s sides_s peak_MB prof/rd sect/rd read_MB/s
FULL=(500000)
[ "${PERFIL_BENCH_LARGE:-1}" != 0 ] && FULL+=(5000000)
declare -A FREAD FPROF FCOUNT FBYTES
for n in "${FULL[@]}"; do
  prof=$DATA/full-profile-$n
  sect=$DATA/full-sections-$n
  generate "$prof" --triangles "$n" --precision full
  generate "$sect" --triangles "$n" --precision full --stations 1000 --spacing 1
  FBYTES[$n]=$(stat -L -c %s "$prof/dtm.tri")
  wcl=$(cpu 0 wc -l "$prof/dtm.tri")
  read -r FREAD[$n] mr < <(precise "$prof" 2 --set hScale=x)
  read -r FPROF[$n] mp < <(precise "$prof" 0 --set interpMode=1)
  # The triangle count stands after the N five-line points (N on line 4).
  FCOUNT[$n]=$(awk 'NR == 4 { n = $1 + 0 } NR == 5 + 5 * n { print $1 + 0; exit }' "$prof/dtm.tri")
  sectRead=$(cpu 2 "$BATCH" --dir "$sect" --out "$sect/out.DXF" --set hScale=x)
  read -r s0 m0 < <(precise "$sect" 0 --sections --set interpMode=0 --set pointSpacing=5 \
    --set leftWidth=50 --set rightWidth=50)
  read -r s1 m1 < <(precise "$sect" 0 --sections --set interpMode=1 --set leftWidth=50 \
    --set rightWidth=50)
  peak=$(printf "%s\n" "$mr" "$mp" "$m0" "$m1" | sort -n | tail -1)
  printf "%-9s %8.1f %8s %9s %9s %9s %9s %8.1f %8s %8s %9.0f\n" "${FCOUNT[$n]}" \
    "$(awk "BEGIN{print ${FBYTES[$n]}/1e6}")" "$wcl" "${FREAD[$n]}" "${FPROF[$n]}" "$s0" "$s1" \
    "$(awk "BEGIN{print $peak/1024}")" "$(ratio "${FPROF[$n]}" "${FREAD[$n]}")" \
    "$(ratio "$(awk "BEGIN{print ($s0 > $s1) ? $s0 : $s1}")" "$sectRead")" \
    "$(awk "BEGIN{print ${FBYTES[$n]} / 1e6 / ${FREAD[$n]}}")"
  if [ "$n" = 500000 ]; then
    target "500k: profile at triangle sides / wc -l of the same file:" \
      "$(ratio "${FPROF[$n]}" "$wcl")" "<=" 8
    target "500k: reading alone, whole process, of CPU time:" \
      "$(awk "BEGIN{printf \"%.0f\", ${FBYTES[$n]} / 1e6 / ${FREAD[$n]}}")" ">=" 600 " MB/s"
  else
    # Limit: 1.5 x the triangles as doubles (9 x 8 bytes each).
    limit=$(awk "BEGIN{printf \"%.1f\", 1.5 * 72 * ${FCOUNT[$n]} / 1048576}")
    target "5M: peak memory:" "$(awk "BEGIN{printf \"%.1f\", $peak / 1024}")" "<=" "$limit" " MB"
    target "5M: profile at triangle sides / reading alone:" "$(ratio "${FPROF[$n]}" "${FREAD[$n]}")" \
      "<=" 1.2
    target "5M: sections 1000 x 21 / reading alone:" "$(ratio "$s0" "$sectRead")" "<=" 1.2
    target "5M: sections at triangle sides / reading alone:" "$(ratio "$s1" "$sectRead")" "<=" 1.2
  fi
done
if [ -n "${FPROF[5000000]:-}" ]; then
  a=500000 b=5000000
  echo "  profile run, CPU nanoseconds per added triangle 500k->5M:" \
    "$(awk "BEGIN{printf \"%.0f\", (${FPROF[$b]} - ${FPROF[$a]}) * 1e9 / (${FCOUNT[$b]} - ${FCOUNT[$a]})}")" \
    "(reading alone: $(awk "BEGIN{printf \"%.0f\", (${FREAD[$b]} - ${FREAD[$a]}) * 1e9 / (${FCOUNT[$b]} - ${FCOUNT[$a]})}"))"
fi

# Further surfaces: the profile of a LandXML file of two 5M-triangle surfaces
# (the same triangles, the second 1 m higher), both drawn, against the same
# terrain as a file of one surface. A second surface of the same size should
# cost about its own reading and sampling: at most 2.2 x.
if [ "${PERFIL_BENCH_LARGE:-1}" != 0 ]; then
  n=5000000
  two=$DATA/landxml-two-$n
  mkdir -p "$two"
  [ -s "$two/one.xml" ] || "$MAKE" --seed 1 --triangles "$n" --landxml-surfaces 1 \
    --out "$two/one.xml" >/dev/null
  [ -s "$two/two.xml" ] || "$MAKE" --seed 1 --triangles "$n" --landxml-surfaces 2 \
    --out "$two/two.xml" >/dev/null
  read -r t1 m1 < <(best "$two" 0 --landxml "$two/one.xml" --set interpMode=1)
  read -r tg mg < <(best "$two" 0 --landxml "$two/two.xml" --surface Terreno --set interpMode=1)
  read -r t2 m2 < <(best "$two" 0 --landxml "$two/two.xml" --surface Terreno \
    --surface "Superficie 2" --set interpMode=1)
  echo
  echo "Two surfaces of $n triangles (LandXML, profile at triangle sides):"
  echo "  one surface: $t1 s, $(awk "BEGIN{printf \"%.0f\", $m1 / 1024}") MB;" \
    "the ground of two: $tg s, $(awk "BEGIN{printf \"%.0f\", $mg / 1024}") MB;" \
    "both drawn: $t2 s, $(awk "BEGIN{printf \"%.0f\", $m2 / 1024}") MB"
  target "two surfaces drawn / one surface:" "$(ratio "$t2" "$t1")" "<=" 2.2
fi

# The Qt window on the largest full-precision terrain: how soon it shows,
# and the longest pause in its painting while "Calcular" runs (the run is on
# a thread of its own). Figures only: a shared machine's display timings
# make no target.
WINDOW_BENCH=$BUILD/bench/perfil-window-bench
if [ -x "$WINDOW_BENCH" ]; then
  n=${FULL[${#FULL[@]}-1]}
  win=$DATA/window-$n
  mkdir -p "$win"
  ln -sf "$DATA/full-profile-$n/dtm.tri" "$win/dtm.tri"
  rm -f "$win/perfil.cfg" "$win/perfil.DXF"
  display=()
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then display=(xvfb-run -a); fi
  echo
  echo "The window on ${FCOUNT[$n]} triangles:"
  "${display[@]}" "$WINDOW_BENCH" "$win" | sed 's/^/  /'
fi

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
