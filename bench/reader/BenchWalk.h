/* The walk of src/readerwalk/ReaderWalk.h written again in C, for the benchmark: the same calls in the same
 * order (the walk's own, kodra-inspect's: no cue points), so that the benchmark measures what an inspection
 * asks, from a process that loads nothing but libc and the reader library.
 * tests/unit/readerwalk/BenchWalkTest.cpp checks that the two make the same calls. */
#ifndef KODRA_BENCH_WALK_H
#define KODRA_BENCH_WALK_H

#ifdef __cplusplus
extern "C" {
#endif

/* Opens path and asks it everything, printing the answers to stdout when print is not 0. Returns 0 when
 * the reader gives a zero handle (then nothing more is asked), else 1. */
int kodraBenchWalk(const char* path, int print);

#ifdef __cplusplus
}
#endif

#endif /* KODRA_BENCH_WALK_H */
