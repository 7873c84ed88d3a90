#!/usr/bin/env bash
# The reader as a whole process against awk and python3 splitting the same
# file into fields (the floor of any transformation that reads the file) and
# awk reading numbers from it, as a transformation written in awk does, on
# 1,000,000-entity files: gen_exchange_tool's UTF-8 and CP932 files and a CP932
# file of an outside generator (bench/gen_exchange.py). Then the reader's peak
# memory against the file size on crafted files that once made it blow up; a
# file that the store's budget refuses is reported as refused. Runs alternate
# between the programs so that all see the same load; the figures are medians
# of RUNS runs (default 15) of each process's own times.
#
#   bash bench/reader_vs_awk.sh [--no-crafted]
#
# BEFORE=<an older read_exchange_tool> adds that build to the same alternating
# runs, for a before-and-after figure from one run.
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

ensure_packages cmake make g++ googletest libbenchmark-dev mawk gawk time python3
configure_native
build_tree "$BUILD/native" --target read_exchange_tool gen_exchange_tool q729 >/dev/null

RUNS=${RUNS:-15}
work="$BUILD/bench-reader"
mkdir -p "$work"
tools="$BUILD/native/bench"
[ -f "$work/utf8.txt" ] || "$tools/gen_exchange_tool" "$work/utf8.txt" 1000000 utf8
[ -f "$work/cp932.txt" ] || "$tools/gen_exchange_tool" "$work/cp932.txt" 1000000 cp932
[ -f "$work/outside.txt" ] || python3 "$ROOT/bench/gen_exchange.py" "$work/outside.txt" 1000000

# measure NAME COMMAND...: one run, appended as "name wall user sys maxrss_kb status" to the log:
# times to the microsecond (wait4), peak memory and status from /usr/bin/time, a small
# process to fork from, whose own share of the times is a fraction of a millisecond.
timer='import os, subprocess, sys, time
log, name, command = sys.argv[1], sys.argv[2], sys.argv[3:]
peak = log + ".peak"
start = time.perf_counter()
child = subprocess.Popen(["/usr/bin/time", "-f", "%M %x", "-o", peak] + command,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(child.pid, 0)
wall = time.perf_counter() - start
child.returncode = os.waitstatus_to_exitcode(status)
rss, code = open(peak).read().split()[-2:]
with open(log, "a") as f:
    f.write(f"{name} {wall:.6f} {usage.ru_utime:.6f} {usage.ru_stime:.6f} {rss} {code}\n")'
measure() {
  local name=$1; shift
  python3 -c "$timer" "$work/times.log" "$name" "$@"
}

# Bytes, not characters, for every program, as the reader reads them.
export LC_ALL=C
split_py='import sys
n = 0
for line in open(sys.argv[1], "rb"):
    n += len(line.split())
print(n)'
: > "$work/times.log"
files=(utf8 cp932 outside)
for encoding in "${files[@]}"; do
  file="$work/$encoding.txt"
  cat "$file" > /dev/null  # in the page cache for all
  for _ in $(seq "$RUNS"); do
    measure "reader-$encoding" "$tools/read_exchange_tool" "$file"
    [ -z "${BEFORE:-}" ] || measure "before-$encoding" "$BEFORE" "$file"
    measure "mawk-$encoding" mawk '{n += NF} END {print n}' "$file"
    measure "gawk-$encoding" gawk '{n += NF} END {print n}' "$file"
    measure "mawksum-$encoding" mawk '{s += $1 + $2 + $3 + $4} END {print s}' "$file"
    measure "python-$encoding" python3 -c "$split_py" "$file"
  done
done

crafted=()
if [ "${1:-}" != "--no-crafted" ]; then
  python3 - "$work" <<'PY'
import os, sys
w = sys.argv[1]
def write(name, chunks):
    path = os.path.join(w, name)
    if not os.path.exists(path):
        with open(path, "wb") as f:
            for c in chunks:
                f.write(c)
MB = 1 << 20
# Texts that inherit one long font name.
write("font.txt", [b'cn"$' + b"F" * 100000 + b"\r\n", b"ch 0 0 1 0 \"x\r\n" * 8000])
# 100 MB of minimal records of one kind each.
write("lines.txt", [b"0 0 0 0\r\n" * (100 * MB // 9)])
write("points.txt", [b"pt 0 0\r\n" * (100 * MB // 8)])
write("texts.txt", [b"ch 0 0 1 0 x\r\n" * (100 * MB // 14)])
# One line of 100 MB, 100 MB of NUL after a record, 100 MB of empty lines.
write("longline.txt", [b"ch 0 0 1 0 \"", b"x" * (100 * MB), b"\r\n"])
write("nul.txt", [b"hp1 0 0\r\n", b"\0" * (100 * MB)])
write("empty.txt", [b"\r\n" * (50 * MB)])
# A preset file of 100 MB of empty lines beside a small exchange file.
os.makedirs(os.path.join(w, "preset"), exist_ok=True)
write("preset/q729.dat", [b"\r\n" * (50 * MB)])
write("preset/input.txt", [b"hp1 0 0\r\nhp2 100 0\r\n"])
PY
  crafted=(font lines points texts longline nul empty)
  for name in "${crafted[@]}"; do
    measure "crafted-$name" "$tools/read_exchange_tool" "$work/$name.txt"
  done
  cp "$BUILD/native/q729" "$work/preset/"
  cp "$work/preset/input.txt" "$work/preset/JWC_TEMP.TXT"
  measure "crafted-preset" "$work/preset/q729" 2
fi

python3 - "$work" "${crafted[@]}" <<'PY'
import os, statistics, sys
work, crafted = sys.argv[1], sys.argv[2:]
runs = {}
for line in open(os.path.join(work, "times.log")):
    parts = line.split()
    if len(parts) != 6 or parts[0].startswith("Command"):
        continue
    name, wall, user, sys_, rss, status = parts
    runs.setdefault(name, []).append((float(wall), float(user) + float(sys_), int(rss) / 1024, int(status), float(sys_)))
def med(name, k):
    return statistics.median(r[k] for r in runs[name])
others = (("mawk", "mawk '{n += NF}'"), ("gawk", "gawk '{n += NF}'"),
          ("mawksum", "mawk '{s += $1+$2+$3+$4}'"), ("python", "python3 split()"))
for enc in ("utf8", "cp932", "outside"):
    size = os.path.getsize(os.path.join(work, enc + ".txt")) / 2**20
    r, b = "reader-" + enc, "before-" + enc
    print(f"{enc}: {size:.1f} MiB, {len(runs[r])} runs each, medians")
    print(f"  {'':28} {'wall s':>7} {'cpu s':>7} {'of it sys':>9} {'peak MiB':>9}   reader/this: wall   cpu")
    rows = ([("before", b)] if b in runs else []) + [("reader", r)] + [(label, p + "-" + enc) for p, label in others]
    for label, name in rows:
        line = f"  {label:28} {med(name, 0):7.4f} {med(name, 1):7.4f} {med(name, 4):9.4f} {med(name, 2):9.1f}"
        if name != r:
            line += f"   {med(r, 0) / med(name, 0):12.2f}x {med(r, 1) / med(name, 1):5.2f}x"
        print(line)
    print(f"  reader peak memory {med(r, 2) / size:.2f}x the file")
for name in crafted + (["preset"] if crafted else []):
    path = os.path.join(work, "preset/q729.dat" if name == "preset" else name + ".txt")
    size = os.path.getsize(path) / 2**20
    wall, cpu, rss, status, _ = runs["crafted-" + name][0]
    if status != 0:
        print(f"crafted {name:9} {size:7.1f} MiB file, refused (over the store's budget), peak {rss:7.1f} MiB")
    else:
        print(f"crafted {name:9} {size:7.1f} MiB file, peak {rss:7.1f} MiB = {rss / size:5.2f}x the file")
PY
