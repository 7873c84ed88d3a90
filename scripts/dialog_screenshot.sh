#!/usr/bin/env bash
# Opens the settings dialog of the Windows build under Wine on a private X
# server and saves a screenshot: build/dialog_screenshot.png (the whole screen)
# and build/dialog.png (the dialog's window). Fails when the shot shows no
# dialog, that is when the form's background colour RGB (192, 220, 192) is
# missing from it. The sample presets of host/ fill the dialog.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

ensure_packages g++-mingw-w64-x86-64-posix cmake wine wine64 xvfb xauth fonts-ipafont-gothic imagemagick
configure_win64
build_tree "$BUILD/win64" --target q729 >/dev/null

run="$BUILD/screenshot"
rm -rf "$run"
mkdir -p "$run"
cp "$BUILD/win64/q729.exe" "$run/"
cp "$ROOT/host/q729.dat" "$run/q729.dat"
shot="$BUILD/dialog_screenshot.png"
window="$BUILD/dialog.png"
rm -f "$shot" "$window"

wine_env
start_xvfb
winePid=
cleanup() {
  [ -n "$winePid" ] && kill "$winePid" 2>/dev/null
  wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT

(cd "$run" && exec wine ./q729.exe) >/dev/null 2>&1 &
winePid=$!

# Pixels of the form's background colour in a screenshot.
formPixels() {
  convert "$1" -alpha off -fill black +opaque 'rgb(192,220,192)' -fill white -opaque 'rgb(192,220,192)' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The dialog needs a few seconds (Wine starts, the lists fill); wait until it
# is painted, and a moment more so that every control is drawn.
count=0
for _ in $(seq 1 60); do
  sleep 1
  import -window root "$shot" 2>/dev/null || continue
  count=$(formPixels "$shot")
  [ "$count" -gt 20000 ] && break
done
sleep 2
import -window root "$shot"
count=$(formPixels "$shot")

# The dialog's window: the bounding box of everything that is not the empty screen.
convert "$shot" -trim +repage "$window" 2>/dev/null || cp "$shot" "$window"
echo "screenshot: $shot ($(identify -format '%wx%h' "$window") dialog in $window), $count pixels of the form's colour"
[ "$count" -gt 20000 ]
