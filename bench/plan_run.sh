#!/usr/bin/env bash
# Walls of a floor plan: the selection run on the centre lines of N x N rooms
# (bench/gen_plan_tool.cpp: long lines crossing, T's at the outer wall), with
# faces at +-75 and finishes at +-90 as two kinds of line, so that every
# junction is cleaned. At each size the whole run as a process against reading
# the same file alone (read_exchange_tool), side by side in one hyperfine run;
# the exchange file is restored before every run, outside the timing. Prints
# the medians, their ratio, the time per line and each process's peak memory
# against the file's size. BASELINE=<a q729 built from another commit> runs that
# program too, in the same hyperfine run, and adds its time per line, its peak
# and this tree's time over its own.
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
bench_baseline "$work" "$ROOT/tests/tool/golden/selection_layered_walls/q729.dat"
cd "$work"
printf '%8s %12s %12s %7s %10s %12s %12s %9s' lines "run ms" "read ms" ratio "us/line" "run MiB" "read MiB" "file MiB"
[ -n "${BASELINE:-}" ] && printf ' %12s %12s %10s' "base us/line" "base MiB" "run/base"
echo
for lines in $SIZES; do
  "$work/../native/bench/gen_plan_tool" "$work/input.txt" "$lines" 2>/dev/null
  hyperfine -N --warmup 2 --min-runs 10 --export-json result.json --style none \
    --prepare "cp $work/input.txt $work/JWC_TEMP.TXT" --prepare "cp $work/input.txt $work/JWC_TEMP.TXT" "${baseline_prepare[@]}" \
    --command-name "run" "$work/q729 select" \
    --command-name "read" "$work/read_exchange_tool $work/input.txt" "${baseline_command[@]}" >/dev/null
  cp input.txt JWC_TEMP.TXT
  run_kib=$( { /usr/bin/time -f "%M" ./q729 select; } 2>&1 | tail -1)
  read_kib=$( { /usr/bin/time -f "%M" ./read_exchange_tool input.txt >/dev/null; } 2>&1 | tail -1)
  base_kib=0
  if [ -n "${BASELINE:-}" ]; then
    cp input.txt baseline/JWC_TEMP.TXT
    base_kib=$( { /usr/bin/time -f "%M" ./baseline/q729 select; } 2>&1 | tail -1)
    cmp -s JWC_TEMP.TXT baseline/JWC_TEMP.TXT || echo "baseline result differs at $lines lines"
  fi
  count=$(( $(wc -l < input.txt) - 11 ))
  python3 - "$count" "$run_kib" "$read_kib" "$(stat -c %s input.txt)" "$base_kib" <<'PY'
import json, sys
count, run_kib, read_kib, size, base_kib = (int(a) for a in sys.argv[1:6])
r = {x["command"]: x for x in json.load(open("result.json"))["results"]}
run, read = r["run"]["median"], r["read"]["median"]
row = "%8d %12.2f %12.2f %7.2f %10.3f %12.1f %12.1f %9.1f" % (
    count, run * 1e3, read * 1e3, run / read, run / count * 1e6, run_kib / 1024, read_kib / 1024, size / 2**20)
if "baseline" in r:
    base = r["baseline"]["median"]
    row += " %12.3f %12.1f %10.3f" % (base / count * 1e6, base_kib / 1024, run / base)
print(row)
PY
done
