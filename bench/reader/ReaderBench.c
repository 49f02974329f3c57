/* Runs one inspection's calls on a file through the shared library, the way the window does (BenchWalk.c:
 * the walk written in C), and prints what it got plus the process's bytes read and peak memory:
 *   kodra_reader_bench [-q] FILE [REPEATS]
 * The answers go to stdout, except with -q: then it makes the same calls and prints no answer, for a
 * comparison with a program that prints nothing either. "bytes_read=N" and "read_calls=N" (from /proc/self/io rchar and
 * syscr, counted from the first call on) and "peak_rss_kib=N" to stderr. Written in C so that the process loads nothing
 * but libc and the reader library, like any small client of its C interface. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

#include "BenchWalk.h"

/* One counter of /proc/self/io ("rchar: %lld", "syscr: %lld"), -1 when there is none. */
static long long ioCounter(const char* format) {
    char line[128];
    long long value = -1;
    FILE* io = fopen("/proc/self/io", "r");
    if (io == NULL) return -1;
    while (fgets(line, sizeof line, io) != NULL) {
        if (sscanf(line, format, &value) == 1) break;
    }
    fclose(io);
    return value;
}

int main(int argc, char** argv) {
    int repeats, i, ok = 1, quiet = 0;
    long long before, after, callsBefore, callsAfter;
    struct rusage usage;
    if (argc > 1 && strcmp(argv[1], "-q") == 0) {
        quiet = 1;
        ++argv;
        --argc;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: %s [-q] FILE [REPEATS]\n", argv[0]);
        return 2;
    }
    repeats = argc > 2 ? atoi(argv[2]) : 1;
    callsBefore = ioCounter("syscr: %lld");
    before = ioCounter("rchar: %lld");
    for (i = 0; i < repeats; ++i) ok = kodraBenchWalk(argv[1], !quiet && i == 0) && ok;
    after = ioCounter("rchar: %lld");
    callsAfter = ioCounter("syscr: %lld");
    memset(&usage, 0, sizeof usage);
    getrusage(RUSAGE_SELF, &usage);
    /* The first figures count the /proc reads themselves: only the differences are the inspection's, less
     * the three /proc reads that the read calls' difference spans (one read each). */
    fprintf(stderr, "bytes_read=%lld read_calls=%lld peak_rss_kib=%ld\n", after - before, callsAfter - callsBefore - 3,
            usage.ru_maxrss);
    return ok ? 0 : 1;
}
