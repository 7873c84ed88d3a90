#!/usr/bin/env bash
# Walls of a floor plan: the selection run on the centre lines of N x N rooms
# (bench/gen_plan_tool.cpp: long lines crossing, T's at the outer wall), with
# faces at +-75 and finishes at +-90 as two kinds of line, so that every
# junction is cleaned. At each size the whole run as a process against reading
# the same file alone (read_exchange_tool), side by side in one hyperfine run;
# the exchange file is restored before every run, outside the timing. Prints
# the medians, their ratio, the time per line and each process's peak memory
# against the file's size. BEFORE=FOLDER adds an earlier build's q729 from
# FOLDER to the same hyperfine runs (in a folder of its own, with the same
# presets), for a change's cost in time and memory measured side by side.
#
#   bash bench/plan_run.sh            (SIZES="1000 10000 100000" by default)
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

SIZES=${SIZES:-"1000 10000 100000"}
ensure_packages cmake make g++ googletest libbenchmark-dev hyperfine time
configure_native
build_tree "$BUILD/native" --target q729 read_exchange_tool gen_plan_tool >/dev/null

work="$BUILD/bench-plan-run"
rm -rf "$work"
mkdir -p "$work"
cp "$BUILD/native/q729" "$BUILD/native/bench/read_exchange_tool" "$work"/
cp "$ROOT/tests/tool/golden/selection_layered_walls/q729.dat" "$work"/
bench_earlier "$work"
cd "$work"
printf '%8s %12s %12s %7s %10s %12s %12s %9s' lines "run ms" "read ms" ratio "us/line" "run MiB" "read MiB" "file MiB"
[ -z "${BEFORE:-}" ] || printf ' %12s %13s %12s' "earlier ms" "run/earlier" "earlier MiB"
echo
for lines in $SIZES; do
  "$work/../native/bench/gen_plan_tool" "$work/input.txt" "$lines" 2>/dev/null
  hyperfine -N --warmup 2 --min-runs 10 --export-json result.json --style none \
    --prepare "$prepare" \
    --command-name "run" "$work/q729 select" \
    --command-name "read" "$work/read_exchange_tool $work/input.txt" "${earlier[@]}" >/dev/null
  cp input.txt JWC_TEMP.TXT
  run_kib=$( { /usr/bin/time -f "%M" ./q729 select; } 2>&1 | tail -1)
  read_kib=$( { /usr/bin/time -f "%M" ./read_exchange_tool input.txt >/dev/null; } 2>&1 | tail -1)
  earlier_kib=0
  if [ -n "${BEFORE:-}" ]; then
    cp input.txt earlier/JWC_TEMP.TXT
    earlier_kib=$( { /usr/bin/time -f "%M" ./earlier/q729 select; } 2>&1 | tail -1)
    cmp -s JWC_TEMP.TXT earlier/JWC_TEMP.TXT || { echo "the earlier build's result differs" >&2; exit 1; }
  fi
  count=$(( $(wc -l < input.txt) - 11 ))
  python3 - "$count" "$run_kib" "$read_kib" "$(stat -c %s input.txt)" "$earlier_kib" <<'PY'
import json, sys
count, run_kib, read_kib, size, earlier_kib = (int(a) for a in sys.argv[1:6])
r = {x["command"]: x for x in json.load(open("result.json"))["results"]}
run, read = r["run"]["median"], r["read"]["median"]
line = "%8d %12.2f %12.2f %7.2f %10.3f %12.1f %12.1f %9.1f" % (
    count, run * 1e3, read * 1e3, run / read, run / count * 1e6, run_kib / 1024, read_kib / 1024, size / 2**20)
if "earlier" in r:
    earlier = r["earlier"]["median"]
    line += " %12.2f %13.3f %12.1f" % (earlier * 1e3, run / earlier, earlier_kib / 1024)
print(line)
PY
done
