#!/usr/bin/env bash
# Installs the native tree into a temporary prefix, builds tests/install's small
# program against it with find_package(q729) and runs it on the host sample:
# the result file must hold the line between its first two indicated points.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$BUILD/native" --prefix "$work/prefix" >/dev/null
cmake -S "$ROOT/tests/install" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
build_tree "$work/build" >/dev/null
"$work/build/consumer" "$ROOT/host/JWC_TEMP.TXT" "$work/result.txt"
[ -x "$work/prefix/bin/q729" ] || { echo "q729 not installed"; exit 1; }
tr -d '\r' < "$work/result.txt" | grep -qx '0 0 3640 0' || { echo "no line in the result:"; cat "$work/result.txt"; exit 1; }
echo "installed; a program built with find_package(q729) wrote $(wc -l < "$work/result.txt") result lines"
