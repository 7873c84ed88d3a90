#!/usr/bin/env bash
# The selection run on 100,000 selected lines in chains of random lengths
# (bench/gen_selection_tool.cpp), two ticked rows: the whole run as a process
# (read, write every selected entity back, chain, draw 200,000 lines, write the
# result) against reading the same file alone (read_exchange_tool), side by
# side in one hyperfine run. The exchange file is restored before every run,
# outside the timing. Prints the medians, their ratio, the time per line and
# each process's peak memory. BEFORE=FOLDER adds an earlier build's q729 from
# FOLDER to the same hyperfine run (in a folder of its own, with the same
# presets) and prints its median, time per line and peak beside this tree's.
#
#   LINES=1000000 BEFORE=/tmp/main-build bash bench/selection_run.sh
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

LINES=${LINES:-100000}
ensure_packages cmake make g++ googletest libbenchmark-dev hyperfine time
configure_native
build_tree "$BUILD/native" --target q729 read_exchange_tool gen_selection_tool >/dev/null

work="$BUILD/bench-selection-run"
rm -rf "$work"
mkdir -p "$work"
cp "$BUILD/native/q729" "$BUILD/native/bench/read_exchange_tool" "$work"/
cp "$ROOT/tests/tool/golden/presets/wall-10-and-minus-5.dat" "$work/q729.dat"
bench_earlier "$work"
"$BUILD/native/bench/gen_selection_tool" "$work/input.txt" "$LINES"

cd "$work"
hyperfine -N --warmup 2 --min-runs 15 --export-json result.json \
  --prepare "$prepare" \
  --command-name "selection run" "$work/q729 select" \
  --command-name "reading alone" "$work/read_exchange_tool $work/input.txt" "${earlier[@]}"

cp input.txt JWC_TEMP.TXT
/usr/bin/time -f "selection run: peak memory %M KiB" ./q729 select
echo "result: $(wc -l < JWC_TEMP.TXT) lines, $(grep -c '^hd' JWC_TEMP.TXT) erase command"
/usr/bin/time -f "reading alone: peak memory %M KiB" ./read_exchange_tool input.txt
if [ -n "${BEFORE:-}" ]; then
  cp input.txt earlier/JWC_TEMP.TXT
  /usr/bin/time -f "earlier build: peak memory %M KiB" ./earlier/q729 select
  cmp -s JWC_TEMP.TXT earlier/JWC_TEMP.TXT && echo "earlier build's result: the same bytes" || echo "earlier build's result: DIFFERS"
fi
python3 - "$LINES" <<'PY'
import json, sys
lines = max(1, int(sys.argv[1]))
r = {x["command"]: x for x in json.load(open("result.json"))["results"]}
run, read = r["selection run"]["median"], r["reading alone"]["median"]
print("median selection run %.1f ms (%.3f us/line), reading alone %.1f ms, ratio %.2f" % (
    run * 1e3, run / lines * 1e6, read * 1e3, run / read))
if "earlier" in r:
    earlier = r["earlier"]["median"]
    print("median earlier build %.1f ms (%.3f us/line); this tree / earlier %.3f" % (
        earlier * 1e3, earlier / lines * 1e6, run / earlier))
PY
