#!/usr/bin/env bash
# Opens the settings dialog of the Windows build under Wine on a private X
# server at 96, 120, 144 and 192 DPI (100 % to 200 %), in each of two font
# set-ups, and saves a screenshot of each:
#   plain        Wine without fonts of its own: "Tahoma" is found by fallback
#                (prefix build/wineprefix-screenshot)
#   fonts-wine   Wine's own fonts (Debian's fonts-wine, whose Tahoma has no
#                Japanese glyphs), put into this prefix only
#                (build/wineprefix-fonts-wine)
# as build/dialog_<set-up>_<dpi>.png (the dialog) with the dialog's own
# measurement of its layout beside it (.txt, see ui/LayoutReport_win32.h);
# build/dialog.png and build/dialog_fonts-wine.png are the 96-DPI shots.
# Fails when a run shows no dialog (the form's background colour RGB (192,
# 220, 192) is missing), when the dialog was not laid out at the DPI asked
# for, when its measurement finds a control covering another or a text cut,
# or when captions show boxes instead of glyphs: with boxes, "線種" and "線幅"
# (and the tabs ② and ③) are drawn alike.
# The sample presets of host/ fill the dialog.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

DPIS=${DPIS:-96 120 144 192}

ensure_packages g++-mingw-w64-x86-64-posix cmake wine wine64 xvfb xauth fonts-ipafont-gothic imagemagick
configure_win64
build_tree "$BUILD/win64" --target q729 >/dev/null

run="$BUILD/screenshot"
rm -rf "$run"
mkdir -p "$run"
cp "$BUILD/win64/q729.exe" "$run/"

# The font files of fonts-wine, unpacked under build/ without installing the
# package: installed, it would change Wine for every prefix of the machine.
wine_fonts() {
  local dir="$BUILD/fonts-wine"
  if ! ls "$dir"/tahoma.ttf >/dev/null 2>&1; then
    local download
    download=$(mktemp -d)
    (cd "$download" && { apt-get download fonts-wine >/dev/null 2>&1 ||
      { apt-get update -qq && apt-get download fonts-wine >/dev/null 2>&1; }; })
    mkdir -p "$dir"
    dpkg-deb -x "$download"/fonts-wine_*.deb "$download/unpacked"
    cp "$download"/unpacked/usr/share/wine/fonts/* "$dir/"
    rm -rf "$download"
  fi
  echo "$dir"
}

# The form's background colour as white, everything else black.
formMask() { convert "$1" -alpha off -fill black +opaque 'rgb(192,220,192)' -fill white -opaque 'rgb(192,220,192)' "${@:2}"; }

# crop SHOT X Y W H OUT
crop() { convert "$1" -crop "$4x$5+$2+$3" +repage "$6"; }

# Two crops of different captions must differ, and show more than one colour.
differ() {
  local colours
  colours=$(convert "$1" -format '%k' info:)
  [ "$colours" -gt 1 ] || return 1
  [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]
}

# The rectangle "x y w h" of a control in the layout report, in client pixels.
rectOf() { awk -v name="$2" '$1 == "control" && $2 == name { print $3, $4, $5, $6; exit }' "$1"; }

# shoot SETUP DPI: one dialog run in the current Wine prefix at that DPI; checks it.
shoot() {
  local setup=$1 dpi=$2
  local name="$setup at $dpi DPI" shot="$run/screen_${setup}_$dpi.png" window="$BUILD/dialog_${setup}_$dpi.png"
  local report="$BUILD/dialog_${setup}_$dpi.txt"
  rm -f "$shot" "$window" "$report"
  # Read by every Wine process at its start: the next one runs at this DPI.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  cp "$ROOT/host/q729.dat" "$run/q729.dat"
  (cd "$run" && Q729_LAYOUT_REPORT="Z:$report" exec wine ./q729.exe) >/dev/null 2>&1 &
  winePid=$!

  # The report is written once the dialog has painted; the picture and the
  # lists may still be drawing, so the screen is taken until two shots agree
  # (on a busy machine that can take a while).
  for _ in $(seq 1 120); do
    grep -q '^end' "$report" 2>/dev/null && break
    sleep 0.5
  done
  local previous="$run/previous.png"
  rm -f "$previous"
  for _ in $(seq 1 20); do
    sleep 0.5
    import -window root "$shot" 2>/dev/null || continue
    if [ -f "$previous" ] && [ "$(compare -metric AE "$shot" "$previous" null: 2>&1 || true)" = 0 ]; then
      break
    fi
    cp "$shot" "$previous"
  done
  rm -f "$previous"
  kill "$winePid" 2>/dev/null || true
  wait "$winePid" 2>/dev/null || true
  winePid=
  wineserver -k 2>/dev/null || true

  if ! grep -q '^end' "$report" 2>/dev/null || [ ! -f "$shot" ]; then
    echo "$name: no dialog (no layout report)"
    return 1
  fi
  convert "$shot" -trim +repage "$window" 2>/dev/null || cp "$shot" "$window"
  local count
  count=$(formMask "$shot" -format '%[fx:int(mean*w*h+0.5)]' info:)
  if [ "$count" -le 20000 ]; then
    echo "$name: no dialog in $window ($count pixels of the form's colour)"
    return 1
  fi
  local shown
  shown=$(awk '$1 == "dpi" { print $2 }' "$report")
  if [ "$shown" != "$dpi" ]; then
    echo "$name: the dialog was laid out at ${shown:-no} DPI"
    return 1
  fi
  if grep -q '^problem' "$report"; then
    echo "$name: the layout shows less than it holds (see $window):"
    grep '^problem' "$report" | head -n 20
    return 1
  fi

  # The client area is the bounding box of the form's colour; the captions
  # and tabs stand where the report puts them.
  local box x y
  box=$(formMask "$shot" -format '%@' info:)
  x=$(echo "$box" | cut -d+ -f2)
  y=$(echo "$box" | cut -d+ -f3)
  local parts="$run/parts_${setup}_$dpi" ok=1
  mkdir -p "$parts"
  local label rx ry rw rh
  for label in Label3 Label4 TabControl1/2 TabControl1/3; do
    read -r rx ry rw rh <<< "$(rectOf "$report" "$label")"
    crop "$shot" $((x + rx + 3)) $((y + ry + 3)) $((rw - 6)) $((rh - 6)) "$parts/${label//\//_}.png"
  done
  differ "$parts/Label3.png" "$parts/Label4.png" || ok=0
  differ "$parts/TabControl1_2.png" "$parts/TabControl1_3.png" || ok=0
  if [ $ok = 0 ]; then
    echo "$name: the captions show boxes instead of glyphs (see $window)"
    return 1
  fi
  echo "$name: $(identify -format '%wx%h' "$window") dialog in $window, nothing covered or cut, glyphs shown"
}

winePid=
cleanup() {
  [ -n "$winePid" ] && kill "$winePid" 2>/dev/null
  wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb

status=0
# Prefixes of this script's own: the DPI set here must not reach the Windows suite's.
wine_env "$BUILD/wineprefix-screenshot"
for dpi in $DPIS; do shoot plain "$dpi" || status=1; done

fonts=$(wine_fonts)
wine_env "$BUILD/wineprefix-fonts-wine"
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp "$fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
for dpi in $DPIS; do shoot fonts-wine "$dpi" || status=1; done

cp "$BUILD/dialog_plain_96.png" "$BUILD/dialog.png" 2>/dev/null || true
cp "$BUILD/dialog_fonts-wine_96.png" "$BUILD/dialog_fonts-wine.png" 2>/dev/null || true
if [ $status = 0 ]; then
  echo "screenshots: $BUILD/dialog_{plain,fonts-wine}_{${DPIS// /,}}.png, nothing covered or cut, glyphs in all"
else
  echo "screenshots: a check failed; see $BUILD/dialog_*.png and the reports beside them"
fi
exit $status
