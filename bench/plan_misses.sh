#!/usr/bin/env bash
# Where a plan run's memory misses go: the selection run on the walls of
# bench/gen_plan_tool's plan under callgrind's cache model, with a last-level
# cache smaller than the run's data (LL bytes, 1 MiB by default), so that a
# run of 100,000 lines misses as a run of millions does on a real cache.
# Prints the last-level read and write misses a line, then by function.
#
#   LINES=100000 LL=1048576 TOP=12 bash bench/plan_misses.sh
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

LINES=${LINES:-100000} LL=${LL:-1048576} TOP=${TOP:-12}
ensure_packages cmake make g++ valgrind
configure_native
build_tree "$BUILD/native" --target q729 gen_plan_tool >/dev/null

work="$BUILD/bench-plan-misses"
rm -rf "$work"
mkdir -p "$work"
cp "$BUILD/native/q729" "$ROOT/tests/tool/golden/selection_layered_walls/q729.dat" "$work"/
cd "$work"
"$BUILD/native/bench/gen_plan_tool" JWC_TEMP.TXT "$LINES" 2>/dev/null
count=$(( $(wc -l < JWC_TEMP.TXT) - 11 ))
valgrind --tool=callgrind --cache-sim=yes --LL="$LL,16,64" --callgrind-out-file=callgrind.out \
  ./q729 select >/dev/null 2>&1
callgrind_annotate --sort=DLmr,DLmw --show=DLmr,DLmw,Ir callgrind.out >annotate.txt
awk -v n="$count" '/PROGRAM TOTALS/ { gsub(",", "", $1); gsub(",", "", $3);
  printf "%d lines: %.1f last-level read misses a line, %.1f write misses\n", n, $1 / n, $3 / n }' annotate.txt
sed -n '/file:function/,$p' annotate.txt | sed -n "3,$((TOP + 2))p" | sed "s|$ROOT/||; s|/usr/include/c++/[0-9]*/||" | cut -c1-160
