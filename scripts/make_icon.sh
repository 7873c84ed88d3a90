#!/usr/bin/env bash
# Redraws tool/q729.ico (three parallel lines, black, red and blue, on the
# dialog's green) in the sizes Windows asks for. Needs ImageMagick; the icon is
# kept in the repository, so a build never runs this.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Coordinates are drawn on a 48-pixel grid and scaled to each size.
scaled() { python3 -c "import sys; k=$1/48; print(' '.join(f'{float(v)*k:g}' for v in sys.argv[1:]))" "${@:2}"; }
pair() { local v; v=($(scaled "$@")); echo "${v[0]},${v[1]} ${v[2]},${v[3]}"; }
sizes=(16 24 32 48 256)
for s in "${sizes[@]}"; do
  thin=$(python3 -c "print(max(1, round(2*$s/48)))")
  thick=$(python3 -c "print(max(1, round(3*$s/48)))")
  convert -size "${s}x${s}" xc:none \
    -fill 'rgb(192,220,192)' -stroke 'rgb(60,110,60)' -strokewidth "$thin" \
    -draw "roundrectangle $(pair "$s" 1 1 47 47) $(pair "$s" 7 7 0 0 | cut -d' ' -f1)" \
    -fill none -strokewidth "$thick" \
    -stroke 'rgb(30,60,200)' -draw "line $(pair "$s" 8 26 40 6)" \
    -stroke 'rgb(20,20,20)' -draw "line $(pair "$s" 8 34 40 14)" \
    -stroke 'rgb(200,30,30)' -draw "line $(pair "$s" 8 42 40 22)" \
    "PNG32:$work/$s.png"
done
convert $(printf "$work/%s.png " "${sizes[@]}") "$ROOT/tool/q729.ico"
echo "$ROOT/tool/q729.ico"
