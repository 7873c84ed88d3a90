#!/usr/bin/env bash
# Remakes the README's pictures under docs/: the sample drawing run of
# scripts/demo.sh, before and after, and a selection run on a plan's centre
# lines (the golden case of a small plan), before and after.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

bash "$ROOT/scripts/demo.sh" >/dev/null
mkdir -p "$ROOT/docs"
cp "$BUILD/demo/before.png" "$ROOT/docs/demo-before.png"
cp "$BUILD/demo/after.png" "$ROOT/docs/demo-after.png"

plan="$ROOT/tests/tool/golden/selection_plan"
walls="$BUILD/docs-walls"
rm -rf "$walls"
mkdir -p "$walls"
cp "$BUILD/native/q729" "$plan/JWC_TEMP.TXT" "$plan/q729.dat" "$walls"/
(cd / && "$walls/q729" select)
"$BUILD/native/q729-render" --size 700 "$plan/JWC_TEMP.TXT" "$ROOT/docs/walls-before.png"
"$BUILD/native/q729-render" --size 700 --result "$walls/JWC_TEMP.TXT" "$plan/JWC_TEMP.TXT" "$ROOT/docs/walls-after.png"
echo "docs/demo-before.png, docs/demo-after.png, docs/walls-before.png and docs/walls-after.png remade"
