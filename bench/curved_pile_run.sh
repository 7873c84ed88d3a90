#!/usr/bin/env bash
# The curved cleanup's worst case: the selection run on a pile of circles over
# one place (bench/gen_curved_pile_tool.cpp), faces at +-75 and finishes at
# +-90 as two kinds of line, this tree's program against that of another commit
# (BASE, main by default, built once in its own tree), side by side in one
# hyperfine run per form and size; the exchange file is restored before every
# run, outside the timing. Prints the medians, their ratio and each run's peak
# memory. LARGE sizes are run by this tree's program alone (the other may take
# hours there), to show how its time grows.
#
#   bash bench/curved_pile_run.sh    (BASE=main, RUNS=5, CONCENTRIC="2000 4000 8000",
#                                     THROUGH="250 500 1000", LARGE="5000 20000 80000" by default)
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

BASE=${BASE:-main}
RUNS=${RUNS:-5}
CONCENTRIC=${CONCENTRIC:-"2000 4000 8000"}
THROUGH=${THROUGH:-"250 500 1000"}
LARGE=${LARGE:-"5000 20000 80000"}
ensure_packages cmake make g++ googletest libbenchmark-dev hyperfine time
configure_native
build_tree "$BUILD/native" --target q729 gen_curved_pile_tool >/dev/null

# The other commit's program, from its own sources.
base_tree="$BUILD/bench-base"
base_commit=$(git -C "$ROOT" rev-parse "$BASE")
if [ "$(cat "$base_tree/commit" 2>/dev/null)" != "$base_commit" ]; then
  rm -rf "$base_tree"
  mkdir -p "$base_tree/src"
  git -C "$ROOT" archive "$base_commit" | tar -x -C "$base_tree/src"
  cmake -S "$base_tree/src" -B "$base_tree/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQ729_BENCH=OFF -DQ729_TESTS=OFF >/dev/null
  cmake --build "$base_tree/build" --parallel "$JOBS" --target q729 >/dev/null
  echo "$base_commit" > "$base_tree/commit"
fi

work="$BUILD/bench-curved-pile"
rm -rf "$work"
mkdir -p "$work/new" "$work/base"
cp "$BUILD/native/q729" "$work/new"/
cp "$base_tree/build/q729" "$work/base"/
for kind in new base; do cp "$ROOT/tests/tool/golden/selection_layered_walls/q729.dat" "$work/$kind"/; done
printf '%-11s %8s %12s %12s %9s %9s %9s\n' form circles "new ms" "$BASE ms" ratio "new MiB" "$BASE MiB"
run() {
  local form=$1 size=$2
  "$BUILD/native/bench/gen_curved_pile_tool" "$work/input.txt" "$size" "$form"
  hyperfine -N --runs "$RUNS" --export-json "$work/result.json" --style none \
    --prepare "cp $work/input.txt $work/new/JWC_TEMP.TXT" --command-name new "$work/new/q729 select" \
    --prepare "cp $work/input.txt $work/base/JWC_TEMP.TXT" --command-name base "$work/base/q729 select" >/dev/null
  local peaks=()
  for kind in new base; do
    cp "$work/input.txt" "$work/$kind/JWC_TEMP.TXT"
    peaks+=("$( { /usr/bin/time -f "%M" "$work/$kind/q729" select; } 2>&1 | tail -1)")
  done
  python3 - "$work/result.json" "$form" "$size" "${peaks[@]}" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
n, b = r["new"]["median"], r["base"]["median"]
print("%-11s %8s %12.1f %12.1f %9.3f %9.1f %9.1f" % (sys.argv[2], sys.argv[3], n * 1e3, b * 1e3, n / b,
                                                   int(sys.argv[4]) / 1024, int(sys.argv[5]) / 1024))
PY
}
for size in $CONCENTRIC; do run concentric "$size"; done
for size in $THROUGH; do run through "$size"; done

printf '\n%-11s %8s %12s %9s %12s\n' form circles "new ms" "new MiB" "us a circle"
for form in concentric through; do
  for size in $LARGE; do
    "$BUILD/native/bench/gen_curved_pile_tool" "$work/input.txt" "$size" "$form"
    hyperfine -N --runs "$RUNS" --export-json "$work/result.json" --style none \
      --prepare "cp $work/input.txt $work/new/JWC_TEMP.TXT" --command-name new "$work/new/q729 select" >/dev/null
    cp "$work/input.txt" "$work/new/JWC_TEMP.TXT"
    peak=$( { /usr/bin/time -f "%M" "$work/new/q729" select; } 2>&1 | tail -1)
    python3 - "$work/result.json" "$form" "$size" "$peak" <<'PY'
import json, sys
n = json.load(open(sys.argv[1]))["results"][0]["median"]
print("%-11s %8s %12.1f %9.1f %12.2f" % (sys.argv[2], sys.argv[3], n * 1e3, int(sys.argv[4]) / 1024, n * 1e6 / int(sys.argv[3])))
PY
  done
done
