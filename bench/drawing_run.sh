#!/usr/bin/env bash
# A whole drawing run as a process (ten rows on a 98-segment polyline, 980
# lines) against the start-up floor of a program built the same way that only
# starts and exits. The exchange file is restored before every run, outside the
# timing. Prints hyperfine's comparison and the ratio of the means.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

ensure_packages cmake make g++ googletest libbenchmark-dev hyperfine
configure_native
build_tree "$BUILD/native" --target q729 startup_floor_tool >/dev/null

work="$BUILD/bench-drawing-run"
case_dir="$ROOT/tests/tool/golden/ten_rows_98_segments"
rm -rf "$work"
mkdir -p "$work"
cp "$BUILD/native/q729" "$BUILD/native/bench/startup_floor_tool" "$work"/
cp "$case_dir/q729.dat" "$work"/
cp "$case_dir/JWC_TEMP.TXT" "$work/input.txt"

cd "$work"
hyperfine -N --warmup 50 --min-runs 300 --export-json result.json \
  --prepare "cp $work/input.txt $work/JWC_TEMP.TXT" \
  --command-name "drawing run" "$work/q729 2" \
  --command-name "start-up floor" "$work/startup_floor_tool"
cmp -s JWC_TEMP.TXT "$case_dir/expected.txt" && echo "result matches the golden file"
python3 - <<'PY' 2>/dev/null || true
import json
r = json.load(open("result.json"))["results"]
print("ratio drawing run / start-up floor: %.2f" % (r[0]["mean"] / r[1]["mean"]))
PY
