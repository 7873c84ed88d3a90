#!/usr/bin/env bash
# Curved walls: the selection run on N x N rooms with rounded corners
# (bench/gen_rounded_rooms_tool.cpp), faces at +-75 and finishes at +-90 as two
# kinds of line, against the same plan with the corner arcs left out, side by
# side in one hyperfine run per size; the exchange file is restored before every
# run, outside the timing. Prints the medians, their ratio and each run's peak
# memory.
#
#   bash bench/curved_run.sh            (SIZES="1000 10000 100000" by default)
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

SIZES=${SIZES:-"1000 10000 100000"}
ensure_packages cmake make g++ googletest libbenchmark-dev hyperfine time
configure_native
build_tree "$BUILD/native" --target q729 gen_rounded_rooms_tool >/dev/null

work="$BUILD/bench-curved-run"
rm -rf "$work"
mkdir -p "$work/arcs" "$work/lines"
for kind in arcs lines; do
  cp "$BUILD/native/q729" "$ROOT/tests/tool/golden/selection_layered_walls/q729.dat" "$work/$kind"/
done
printf '%10s %12s %12s %7s %10s %10s\n' entities "arcs ms" "lines ms" ratio "arcs MiB" "lines MiB"
for size in $SIZES; do
  "$BUILD/native/bench/gen_rounded_rooms_tool" "$work/arcs/input.txt" "$size" 2>/dev/null
  "$BUILD/native/bench/gen_rounded_rooms_tool" "$work/lines/input.txt" "$size" lines 2>/dev/null
  hyperfine -N --warmup 2 --min-runs 10 --export-json "$work/result.json" --style none \
    --prepare "cp $work/arcs/input.txt $work/arcs/JWC_TEMP.TXT" --command-name "arcs" "$work/arcs/q729 select" \
    --prepare "cp $work/lines/input.txt $work/lines/JWC_TEMP.TXT" --command-name "lines" "$work/lines/q729 select" >/dev/null
  peaks=()
  for kind in arcs lines; do
    cp "$work/$kind/input.txt" "$work/$kind/JWC_TEMP.TXT"
    peaks+=("$( { /usr/bin/time -f "%M" "$work/$kind/q729" select; } 2>&1 | tail -1)")
  done
  count=$(( $(wc -l < "$work/arcs/input.txt") - 11 ))
  python3 - "$work/result.json" "$count" "${peaks[@]}" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
count, arcs_kib, lines_kib = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
a, l = r["arcs"]["median"], r["lines"]["median"]
print("%10d %12.2f %12.2f %7.2f %10.1f %10.1f" % (count, a * 1e3, l * 1e3, a / l, arcs_kib / 1024, lines_kib / 1024))
PY
done
