#!/usr/bin/env python3
"""A library through kodra-extract against the same tool runs made directly: one after another, and as many at
once as kodra-extract runs (its automatic --jobs). Paired runs: each round runs the three in an order that
changes from round to round, the output folder emptied (untimed) before each run. Prints the medians, the
median of the rounds' ratios kodra-extract / one after another, and the median of the rounds' differences
kodra-extract - as many at once (kodra-extract's own start and end); exits 1 when a bar is missed.

  bench.py RUNS ATONCE OUTDIR LINES -- KODRA-EXTRACT-COMMAND...

LINES holds the direct command lines, one per file (kodra-inspect --commands OUTDIR ...).
"""
import os, shutil, statistics, subprocess, sys, time

RATIO_BAR = 0.30
OWN_MS_BAR = 20.0


def empty(folder):
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        else:
            os.remove(path)


def timed(argv, folder, stdin=None):
    empty(folder)
    start = time.perf_counter_ns()
    with open(stdin, "rb") if stdin else open(os.devnull, "rb") as inp:
        done = subprocess.run(argv, stdin=inp, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    took = (time.perf_counter_ns() - start) / 1e6
    if done.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], done.returncode))
    return took


def main():
    args = sys.argv[1:]
    runs, atonce, folder, lines = int(args[0]), int(args[1]), args[2], args[3]
    extract = args[5:]
    commands = {
        "kodra-extract": (extract, None),
        "one after another": (["sh", lines], None),
        "%d at once" % atonce: (["xargs", "-d", "\n", "-P", str(atonce), "-n", "1", "sh", "-c", 'eval "$1"', "sh"],
                                lines),
    }
    names = list(commands)
    for name in names:  # one untimed run each: programs and inputs in the page cache
        timed(commands[name][0], folder, commands[name][1])
    times = {name: [] for name in names}
    for r in range(runs):
        order = names[r % 3:] + names[:r % 3]
        if r % 2:
            order.reverse()
        for name in order:
            times[name].append(timed(commands[name][0], folder, commands[name][1]))
    serial, parallel = names[1], names[2]
    ratios = [a / b for a, b in zip(times[names[0]], times[serial])]
    own = [a - b for a, b in zip(times[names[0]], times[parallel])]
    print("cores %d, files at once %d, %d rounds" % (os.cpu_count(), atonce, runs))
    for name in names:
        print("%-20s median %8.1f ms" % (name, statistics.median(times[name])))
    ratio, own_ms = statistics.median(ratios), statistics.median(own)
    print("kodra-extract / one after another: median ratio %.3f (bar %.2f)" % (ratio, RATIO_BAR))
    print("kodra-extract - %s: median %+.1f ms (bar %.0f ms)" % (parallel, own_ms, OWN_MS_BAR))
    sys.exit(0 if ratio <= RATIO_BAR and own_ms <= OWN_MS_BAR else 1)


if __name__ == "__main__":
    main()
