#!/usr/bin/env bash
# Builds the release package dist/q729-multiline.zip: q729.exe (Windows build),
# the host registration files of host/ and the user readme. Works on a fresh
# clone: installs what is missing and builds what is stale.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

ensure_packages cmake make g++-mingw-w64-x86-64-posix googletest zip
configure_win64
build_tree "$BUILD/win64" --target q729 >/dev/null

stage="$BUILD/package/q729-multiline"
rm -rf "$stage"
mkdir -p "$stage" "$ROOT/dist"
cp "$BUILD/win64/q729.exe" "$stage/"
cp "$ROOT"/host/*.bat "$ROOT/host/readme.txt" "$stage/"

zipFile="$ROOT/dist/q729-multiline.zip"
rm -f "$zipFile"
# -X: no extra file attributes, -D: no folder entries; one top folder in the zip.
(cd "$BUILD/package" && zip -q -X -D -r "$zipFile" q729-multiline)
unzip -l "$zipFile"
echo "package: $zipFile"
