#!/usr/bin/env bash
# The selection run on 100,000 selected lines in chains of random lengths
# (bench/gen_selection_tool.cpp), two ticked rows: the whole run as a process
# (read, write every selected entity back, chain, draw 200,000 lines, write the
# result) against reading the same file alone (read_exchange_tool), side by
# side in one hyperfine run. The exchange file is restored before every run,
# outside the timing. Prints the medians, their ratio and each process's peak
# memory.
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
"$BUILD/native/bench/gen_selection_tool" "$work/input.txt" "$LINES"

cd "$work"
hyperfine -N --warmup 2 --min-runs 15 --export-json result.json \
  --prepare "cp $work/input.txt $work/JWC_TEMP.TXT" \
  --command-name "selection run" "$work/q729 select" \
  --command-name "reading alone" "$work/read_exchange_tool $work/input.txt"

cp input.txt JWC_TEMP.TXT
/usr/bin/time -f "selection run: peak memory %M KiB" ./q729 select
echo "result: $(wc -l < JWC_TEMP.TXT) lines, $(grep -c '^hd' JWC_TEMP.TXT) erase command"
/usr/bin/time -f "reading alone: peak memory %M KiB" ./read_exchange_tool input.txt
python3 - <<'PY'
import json
r = {x["command"]: x for x in json.load(open("result.json"))["results"]}
run, read = r["selection run"]["median"], r["reading alone"]["median"]
print("median selection run %.1f ms, reading alone %.1f ms, ratio %.2f" % (run * 1e3, read * 1e3, run / read))
PY
