#!/usr/bin/env python3
"""Whole processes side by side: each command once per round, in turns, with
the prepare command run (untimed) before every run, so that a machine whose
speed changes tilts every command alike. Prints each command's median wall
time, its quartiles, its largest peak memory (max RSS; Linux keeps the
launching process's own across exec, about 15 MiB, so small figures are that
floor; /usr/bin/time -v gives the process's own) and its ratio to the first
command's median.

  python3 bench/alternate_runs.py --rounds 20 --prepare 'cp in.txt JWC_TEMP.TXT' \\
      'new:./q729 select' 'earlier:earlier/q729 select'
"""
import argparse
import os
import shlex
import statistics
import subprocess
import time


def run(argv):
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        raise SystemExit("%s ended with status %d" % (" ".join(argv), status))
    return elapsed, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--prepare", default="")
    parser.add_argument("commands", nargs="+", help="NAME:COMMAND")
    args = parser.parse_args()
    commands = [(c.split(":", 1)[0], shlex.split(c.split(":", 1)[1])) for c in args.commands]
    times = {name: [] for name, _ in commands}
    peaks = {name: 0 for name, _ in commands}
    for r in range(args.warmup + args.rounds):
        for name, argv in commands:
            if args.prepare:
                subprocess.run(args.prepare, shell=True, check=True)
            elapsed, peak = run(argv)
            if r >= args.warmup:
                times[name].append(elapsed)
                peaks[name] = max(peaks[name], peak)
    first = statistics.median(times[commands[0][0]])
    for name, _ in commands:
        q = statistics.quantiles(times[name])
        m = statistics.median(times[name])
        print("%-12s median %9.2f ms (quartiles %.2f to %.2f), peak %7.1f MiB, ratio %.3f"
              % (name, m * 1e3, q[0] * 1e3, q[2] * 1e3, peaks[name] / 1024, m / first))


main()
