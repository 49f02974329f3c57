#!/usr/bin/env python3
"""Times whole-process runs of several commands, alternating them in one go (run 1 of each, then run 2 of
each, ...), and prints each command's median wall time, the median of its runs' ratios to the first
command's run of the same round, and the ratio of its median to the first command's.

  paired.py RUNS [--cold FILE]... -- NAME ARG... -- NAME ARG... [-- ...]

With --cold FILE, before every run of every command the file's pages are dropped from the page cache
(posix_fadvise DONTNEED), so each run reads it cold; the dropping is not timed. Output, one line each:
  NAME median_us=N pairs=P ratio=R
"""
import os, statistics, subprocess, sys, time


def drop(path):
    fd = os.open(path, os.O_RDONLY)
    try:
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)


def main():
    args = sys.argv[1:]
    runs = int(args.pop(0))
    cold = []
    while args and args[0] == "--cold":
        cold.append(args[1])
        args = args[2:]
    commands = []
    for word in args:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    for argv in commands:  # one untimed run each: binaries and everything but the cold file in cache
        subprocess.run(argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times = [[] for _ in commands]
    for _ in range(runs):
        for i, argv in enumerate(commands):
            for path in cold:
                drop(path)
            start = time.perf_counter_ns()
            subprocess.run(argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times[i].append(time.perf_counter_ns() - start)
    base = statistics.median(times[0])
    for argv, t in zip(commands, times):
        m = statistics.median(t)
        pairs = statistics.median(a / b for a, b in zip(t, times[0]))
        print("%s median_us=%d pairs=%.3f ratio=%.3f" % (argv[0], m / 1000, pairs, m / base))


if __name__ == "__main__":
    main()
