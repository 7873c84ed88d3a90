#!/usr/bin/env python3
"""Writes a large host data file as a program other than ours would write it,
for the reader's benchmark beside the files of gen_exchange_tool: Python's own
CP932 encoder and number texts (coordinates with up to four decimals, now and
then the 17 digits of repr), entities in another mix, and LF line ends.

    python3 bench/gen_exchange.py <output file> <entities> [seed]
"""
import random
import sys

WORDS = ["寸法", "通り芯", "平面図", "基礎", "柱", "梁", "開口", "窓", "ドア", "階段", "ＲＣ造",
         "W=900", "H=2100", "１階床面", "仕上げ", "ｶﾀｶﾅ", "備考 欄"]


def number(r, x):
    if r.random() < 0.05:
        return repr(x)
    text = f"{x:.4f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def main():
    path, entities = sys.argv[1], int(sys.argv[2])
    r = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    coordinate = lambda: number(r, r.uniform(-50000, 50000))
    out = ["file=D:\\図面\\既存 建物.jww", "hk 0", "hzs 594 420", "hn -297 -210 297 210",
           "lg0", "ly0", "lc1", "lt1", "lw1", "cn3", 'cn"$ＭＳ ゴシック', "hp1 0 0", "hp2 1000 0"]
    written = 0
    while written < entities:
        kind = r.random()
        if r.random() < 0.02:
            out.append(r.choice(["lc", "lt", "ly"]) + str(r.randrange(1, 10)))
        if kind < 0.55:
            out.append(" ".join(coordinate() for _ in range(4)))
        elif kind < 0.62:
            out.append("pl")
            for _ in range(min(r.randrange(2, 8), entities - written)):
                out.append(" ".join(coordinate() for _ in range(4)))
                written += 1
            out.append("#")
            continue
        elif kind < 0.72:
            out.append(f"ci {coordinate()} {coordinate()} {number(r, r.uniform(1, 5000))}")
        elif kind < 0.77:
            out.append(f"ci {coordinate()} {coordinate()} {number(r, r.uniform(1, 5000))} "
                       f"{number(r, r.uniform(0, 360))} {number(r, r.uniform(0, 360))} 1 0")
        elif kind < 0.87:
            text = " ".join(r.choice(WORDS) for _ in range(r.randrange(1, 4)))
            out.append(f"ch {coordinate()} {coordinate()} {number(r, r.uniform(0, 40))} 0 \"{text}")
        elif kind < 0.92:
            out.append(f"pt {coordinate()} {coordinate()}")
        elif kind < 0.96:
            out.append("sl " + " ".join(coordinate() for _ in range(8)))
        else:
            out.append(f"BL {coordinate()} {coordinate()} {r.choice(WORDS)}")
        written += 1
        if len(out) >= 100000:
            flush(path, out)
    flush(path, out)


started = set()


def flush(path, lines):
    with open(path, "ab" if path in started else "wb") as f:
        f.write(("\n".join(lines) + "\n").encode("cp932"))
    started.add(path)
    lines.clear()


if __name__ == "__main__":
    main()
