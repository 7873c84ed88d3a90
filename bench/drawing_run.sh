#!/usr/bin/env bash
# A whole drawing run as a process (ten rows on a 98-segment polyline, 980
# lines) against the start-up floor: a program built the same way that only
# starts and exits. First the native build, then q729.exe under Wine against a
# floor .exe of the same build (Wine's own start-up dominates there). The
# exchange file is restored before every run, outside the timing; the result is
# checked against the golden file afterwards.
#
# The two commands take turns in rounds (hyperfine times all runs of one
# command before the other's, so a machine that changes speed half-way would
# tilt a single call), and everything runs on one processor: a Wine process and
# its server then hand over on the same core instead of waking the other one,
# which otherwise spreads Wine's start-up between about 12 and 60 ms at random.
# Prints the medians and ratios over all rounds, and the median of the rounds'
# own ratios.
#
#   bench/drawing_run.sh            native and Wine
#   bench/drawing_run.sh --native   native only
#   bench/drawing_run.sh --profile  where the native run's time goes: its
#                                   instructions (callgrind) and page faults
#                                   against the floor's, and its instructions
#                                   by function (TOP lines, default 25)
# RUNS (default 600 native, 120 under Wine) sets the number of timed runs of
# each command, ROUNDS (default 10) the rounds they are split into, CPU the
# processor (default the last one; CPU= runs unpinned). BEFORE=FOLDER adds an
# earlier build's q729 and q729.exe from FOLDER to the same rounds, for a
# change's cost measured side by side.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

with_wine=true profiling=false
case "${1:-}" in
  --native) with_wine=false ;;
  --profile) with_wine=false profiling=true ;;
esac

case_dir="$ROOT/tests/tool/golden/ten_rows_98_segments"
work="$BUILD/bench-drawing-run"
rounds=${ROUNDS:-10}
cpu=${CPU-$(($(nproc) - 1))}
pin=()
[ -n "$cpu" ] && pin=(taskset -c "$cpu")
rm -rf "$work"

# check_result NAME TOOL [FOLDER]: one more run, whose result in FOLDER (the
# current folder) must be the golden file's; the exchange file is left restored
# for the next.
check_result() {
  local at=${3:-.}
  cp input.txt "$at/JWC_TEMP.TXT"
  $2
  if ! cmp -s "$at/JWC_TEMP.TXT" "$case_dir/expected.txt"; then
    echo "$1: the result differs from the golden file" >&2
    exit 1
  fi
  cp input.txt "$at/JWC_TEMP.TXT"
}

# compare NAME RUNS TOOL FLOOR [EARLIER]: the commands in alternating rounds,
# then the figures.
compare() {
  local name=$1 runs=$2 tool=$3 floor=$4 earlier=${5:-} dir="$work/$1" round per extra=()
  local prepare="cp $dir/input.txt $dir/JWC_TEMP.TXT"
  per=$(((runs + rounds - 1) / rounds))
  cd "$dir"
  if [ -n "$earlier" ]; then
    extra=(--command-name "$name earlier build" "$earlier")
    prepare="sh -c '$prepare && cp $dir/input.txt $dir/earlier/JWC_TEMP.TXT'"
  fi
  for ((round = 1; round <= rounds; round++)); do
    "${pin[@]}" hyperfine -N --style none --warmup 5 --runs "$per" --export-json "round$round.json" \
      --prepare "$prepare" \
      --command-name "$name drawing run" "$tool" \
      --command-name "$name start-up floor" "$floor" "${extra[@]}" >/dev/null
  done
  check_result "$name" "$tool"
  [ -z "$earlier" ] || check_result "$name earlier build" "$earlier" earlier
  python3 - "$name" "$rounds" "${cpu:-none}" <<'PY'
import json, statistics, sys
name, rounds, cpu = sys.argv[1], int(sys.argv[2]), sys.argv[3]
run, floor, ratios, cpu_run, cpu_floor = [], [], [], [], []
earlier, earlier_ratios = [], []
for r in range(1, rounds + 1):
    a, b, *c = json.load(open("round%d.json" % r))["results"]
    if c:
        earlier += c[0]["times"]
        earlier_ratios.append(statistics.median(c[0]["times"]) / statistics.median(b["times"]))
    run += a["times"]; floor += b["times"]
    ratios.append(statistics.median(a["times"]) / statistics.median(b["times"]))
    cpu_run.append(a["user"] + a["system"]); cpu_floor.append(b["user"] + b["system"])
m_run, m_floor = statistics.median(run), statistics.median(floor)
print("%s (%d runs each in %d rounds, processor %s): drawing run median %.3f ms (quartiles %.3f to %.3f), "
      "start-up floor %.3f ms (%.3f to %.3f); ratio of the medians %.2f, median of the rounds' ratios %.2f; "
      "user + system %.3f ms against %.3f ms"
      % (name, len(run), rounds, cpu, m_run * 1e3, *(q * 1e3 for q in statistics.quantiles(run)[::2]),
         m_floor * 1e3, *(q * 1e3 for q in statistics.quantiles(floor)[::2]), m_run / m_floor, statistics.median(ratios),
         statistics.mean(cpu_run) * 1e3, statistics.mean(cpu_floor) * 1e3))
if earlier:
    m_earlier = statistics.median(earlier)
    print("%s earlier build: median %.3f ms (quartiles %.3f to %.3f); ratio of the medians to the floor %.2f, "
          "median of the rounds' ratios %.2f; this build against it %.3f"
          % (name, m_earlier * 1e3, *(q * 1e3 for q in statistics.quantiles(earlier)[::2]), m_earlier / m_floor,
             statistics.median(earlier_ratios), m_run / m_earlier))
PY
}

# profile: native only. Instructions (callgrind) and minor page faults of the
# drawing run and of its floor, then the run's instructions by function.
profile() {
  local dir="$work/native" name
  ensure_packages valgrind
  cd "$dir"
  check_result native "$dir/q729 2"
  for name in q729 startup_floor_tool; do
    cp input.txt JWC_TEMP.TXT
    valgrind --tool=callgrind --callgrind-out-file="$name.callgrind" "./$name" 2 2>/dev/null
  done
  python3 - "${TOP:-25}" <<'PY'
import os, re, shutil, statistics, subprocess, sys
top = int(sys.argv[1])
names = ["q729", "startup_floor_tool"]
instructions = {name: int(re.search(r"^(?:summary|totals): (\d+)", open(name + ".callgrind").read(), re.M).group(1))
                for name in names}
# Whole processes in alternating runs, the exchange file restored before each.
faults = {name: [] for name in names}
for _ in range(100):
    for name in names:
        shutil.copyfile("input.txt", "JWC_TEMP.TXT")
        pid = os.posix_spawn("./" + name, [name, "2"], os.environ)
        faults[name].append(os.wait4(pid, 0)[2].ru_minflt)
shutil.copyfile("input.txt", "JWC_TEMP.TXT")
run, floor = instructions["q729"], instructions["startup_floor_tool"]
print("instructions: drawing run %d, start-up floor %d (%.1fx)" % (run, floor, run / floor))
print("page faults (median of 100): drawing run %d, start-up floor %d"
      % (statistics.median(faults["q729"]), statistics.median(faults["startup_floor_tool"])))
# "count (share) file:function(arguments) [object]": a function stands in one
# line per source file inlined into it; its largest count is its own.
annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "q729.callgrind"],
                           capture_output=True, text=True, check=True).stdout
best = {}
for line in annotated.splitlines():
    m = re.match(r"\s*([\d,]+) \(\s*([\d.]+)%\)\s+\S*?:([^(\[]+)", line)
    if m and not m.group(3).startswith(("0x", "(below main)")):
        name = m.group(3).strip().lstrip(":")
        best[name] = max(best.get(name, (0, "")), (int(m.group(1).replace(",", "")), m.group(2)))
print("where the drawing run's instructions go (inclusive, the largest functions):")
for name, (count, share) in sorted(best.items(), key=lambda item: -item[1][0])[:top]:
    print("%9d %5s%%  %s" % (count, share, name))
PY
}

# lay NAME FILES...: a folder with the tool, its floor, the presets and the input.
lay() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cp "${@:2}" "$case_dir/q729.dat" "$dir"/
  cp "$case_dir/JWC_TEMP.TXT" "$dir/input.txt"
}

# earlier NAME PROGRAM: the earlier build's PROGRAM laid in a folder of its own
# beside NAME's (it reads the presets beside itself and writes the exchange file
# there), or nothing without BEFORE.
earlier() {
  [ -n "${BEFORE:-}" ] || return 0
  local dir="$work/$1/earlier"
  mkdir -p "$dir"
  cp "$BEFORE/$2" "$case_dir/q729.dat" "$dir"/
}

ensure_packages cmake make g++ googletest libbenchmark-dev hyperfine
configure_native
build_tree "$BUILD/native" --target q729 startup_floor_tool >/dev/null
lay native "$BUILD/native/q729" "$BUILD/native/bench/startup_floor_tool"
# Every shared library costs each start its mapping and relocation.
echo "native q729 loads: $(readelf -d "$BUILD/native/q729" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | xargs)"
if $profiling; then
  profile
  exit 0
fi
earlier native q729
compare native "${RUNS:-600}" "$work/native/q729 2" "$work/native/startup_floor_tool" \
  "${BEFORE:+$work/native/earlier/q729 2}"

if $with_wine; then
  ensure_packages g++-mingw-w64-x86-64-posix wine wine64
  configure_win64
  build_tree "$BUILD/win64" --target q729 startup_floor_tool >/dev/null
  lay wine "$BUILD/win64/q729.exe" "$BUILD/win64/bench/startup_floor_tool.exe"
  wine_env
  # One Wine server for all runs, as on a desktop where Wine already runs, on
  # the same processor as the runs; stopped (ours only, by its prefix) at the end.
  wineserver -k 2>/dev/null || true
  "${pin[@]}" wineserver -p
  trap 'wineserver -k 2>/dev/null || true' EXIT
  earlier wine q729.exe
  compare wine "${RUNS:-120}" "wine $work/wine/q729.exe 2" "wine $work/wine/startup_floor_tool.exe" \
    "${BEFORE:+wine $work/wine/earlier/q729.exe 2}"
fi
