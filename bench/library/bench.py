#!/usr/bin/env python3
"""A job of many files through kodra-extract (its automatic --jobs) against the same tool runs made directly by
xargs -P N, for N = 1, 2, 4, 8, 12, the machine's cores and kodra-extract's own N (at most the files). Paired
runs: each round runs every contender in an order that turns from round to round, the output folder emptied
(untimed) before each run, and with --cold the inputs dropped from the page cache before each run too.

Prints the medians; kodra-extract's decision (its log line); the median of the rounds' ratios kodra-extract /
the best xargs -P N (the N whose median is least), and kodra-extract / xargs -P N at its own N; the ratio of
kodra-extract's median to the bound max(work / cores, longest file) (work: the runs one after another; the
longest: the slowest run alone of the three largest files). Exits 1 when a bar is missed.

  bench.py RUNS OUTDIR LINES [--cold] [--bars BEST,BOUND] [--ns N,N...] -- KODRA-EXTRACT-COMMAND...

--ns gives the N to compare with instead (kodra-extract's own is always one of them; the bound needs 1).

LINES holds the direct command lines, one per file (kodra-inspect --commands OUTDIR ...); with --cold each
line's input (its second word) is dropped from the cache before every run.
"""
import os, re, shlex, shutil, statistics, subprocess, sys, time

BEST_BAR = 1.10
BOUND_BAR = 1.10


def empty(folder):
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        else:
            os.remove(path)


def drop(inputs):
    for path in inputs:
        fd = os.open(path, os.O_RDONLY)
        try:
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


def timed(argv, folder, cold, stdin=None, keep=None):
    empty(folder)
    if cold:
        drop(cold)
    start = time.perf_counter_ns()
    with open(stdin, "rb") if stdin else open(os.devnull, "rb") as inp:
        done = subprocess.run(argv, stdin=inp, stdout=subprocess.PIPE if keep is not None else subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    took = (time.perf_counter_ns() - start) / 1e6
    if done.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], done.returncode))
    if keep is not None:
        keep.append(done.stdout.decode("utf-8", "replace"))
    return took


def xargs(n):
    return ["xargs", "-d", "\n", "-P", str(n), "-n", "1", "sh", "-c", 'eval "$1"', "sh"]


def main():
    args = sys.argv[1:]
    split = args.index("--")
    own, extract = args[:split], args[split + 1:]
    runs, folder, lines = int(own[0]), own[1], own[2]
    cold = "--cold" in own
    best_bar, bound_bar = BEST_BAR, BOUND_BAR
    if "--bars" in own:
        best_bar, bound_bar = (float(x) for x in own[own.index("--bars") + 1].split(","))
    with open(lines) as f:
        commands = [line.rstrip("\n") for line in f if line.strip()]
    # mkvextract FILE ...: the input is each line's second word.
    inputs = sorted({shlex.split(line)[1] for line in commands})
    dropped = inputs if cold else None
    cores = os.cpu_count() or 1

    said = []
    timed(extract, folder, dropped, keep=said)  # untimed: programs in memory; kodra-extract's decision read
    decision = re.search(r"^(\d+) files? at once.*$", said[0], re.M)
    own_n = int(decision.group(1)) if decision else 1
    wanted = (1, 2, 4, 8, 12, cores)
    if "--ns" in own:
        wanted = tuple(int(x) for x in own[own.index("--ns") + 1].split(","))
    ns = sorted({n for n in wanted if n <= len(commands)} | {own_n})
    contenders = {"kodra-extract": (extract, None)}
    for n in ns:
        contenders["xargs -P %d" % n] = (xargs(n), lines)
    names = list(contenders)
    for name in names[1:]:
        timed(contenders[name][0], folder, dropped, contenders[name][1])
    times = {name: [] for name in names}
    for r in range(runs):
        order = names[r % len(names):] + names[:r % len(names)]
        if r % 2:
            order.reverse()
        for name in order:
            times[name].append(timed(contenders[name][0], folder, dropped, contenders[name][1]))
    # The bound's longest file: the lines of the three largest inputs, each alone, the slowest of their
    # medians of three.
    largest = sorted(commands, key=lambda line: os.path.getsize(shlex.split(line)[1]), reverse=True)[:3]
    single = []
    for line in largest:
        with open(os.path.join(folder, "..", "one-line"), "w") as f:
            f.write(line + "\n")
        single.append(statistics.median(
            timed(["sh", os.path.join(folder, "..", "one-line")], folder, dropped) for _ in range(3)))
    os.remove(os.path.join(folder, "..", "one-line"))

    print("%d files, %d cores, %s cache, %d rounds" % (len(commands), cores, "cold" if cold else "warm", runs))
    print("kodra-extract: %s" % (decision.group(0) if decision else "no decision line (1 file at once)"))
    medians = {name: statistics.median(times[name]) for name in names}
    for name in names:
        print("%-16s median %9.1f ms" % (name, medians[name]))
    best = min(names[1:], key=lambda name: medians[name])
    at_own = "xargs -P %d" % own_n
    ratio_best = statistics.median(a / b for a, b in zip(times["kodra-extract"], times[best]))
    ratio_own = statistics.median(a / b for a, b in zip(times["kodra-extract"], times[at_own]))
    work, longest = medians.get("xargs -P 1"), max(single)
    bound = max(work / cores, longest) if work else None
    ratio_bound = medians["kodra-extract"] / bound if bound else 0.0
    print("best direct: %s" % best)
    print("kodra-extract / %s (the best): median ratio %.3f (bar %.2f)" % (best, ratio_best, best_bar))
    print("kodra-extract / %s (its own N): median ratio %.3f" % (at_own, ratio_own))
    if bound:
        print("bound max(work / cores, longest) = max(%.1f / %d, %.1f) = %.1f ms; kodra-extract / bound %.3f (bar %.2f)"
              % (work, cores, longest, bound, ratio_bound, bound_bar))
    print("kodra-extract / %s, ratio of the medians: %.3f" % (best, medians["kodra-extract"] / medians[best]))
    sys.exit(0 if ratio_best <= best_bar and ratio_bound <= bound_bar else 1)


if __name__ == "__main__":
    main()
