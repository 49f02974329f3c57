/* Runs one inspection's six-operation sequence on a file through the shared library, the way the window
 * does, and prints what it got plus the process's bytes read and peak memory:
 *   kodra_reader_bench FILE [REPEATS]
 * The answers go to stdout; "bytes_read=N" and "read_calls=N" (from /proc/self/io rchar and syscr,
 * counted from the first call on) and "peak_rss_kib=N" to stderr. Written in C so that the process loads
 * nothing but libc and the reader library, like any small client of its C interface. */
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

#include "Inc_matroska.h"

static char buffer[mtrTextBufferSize];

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

static int inspect(const char* path, int print) {
    TMtrHandle handle = 0;
    int32_t i, tracks, attachments;
    int64_t scale, duration;
    const int64_t one = 1;
    TMtrChapterQuery chapters;

    mtrOpenRead(path, &handle);
    if (handle == 0) {
        if (print) printf("not matroska\n");
        return 0;
    }
    mtrGetSegmentProperty(handle, mtrSegmentMuxingApp, buffer);
    if (print) printf("muxing_app=%s\n", buffer);
    mtrGetSegmentProperty(handle, mtrSegmentWritingApp, buffer);
    if (print) printf("writing_app=%s\n", buffer);
    scale = mtrGetSegmentProperty(handle, mtrSegmentTimeScale, NULL);
    duration = mtrGetSegmentProperty(handle, mtrSegmentDuration, NULL);
    tracks = (int32_t)mtrGetSegmentProperty(handle, mtrSegmentTrackCount, NULL);
    if (print) printf("timestamp_scale=%" PRId64 " duration_ticks=%" PRId64 " tracks=%d\n", scale, duration, tracks);
    for (i = 0; i < tracks; ++i) {
        const int64_t number = mtrGetTrackProperty(handle, mtrTrackNumber, i, NULL);
        const int64_t type = mtrGetTrackProperty(handle, mtrTrackType, i, NULL);
        float frequency = 0, bitRate = 0;
        int64_t channels = 0, flag;
        if (type == 2) {
            mtrGetTrackProperty(handle, mtrTrackSamplingFrequency, i, &frequency);
            channels = mtrGetTrackProperty(handle, mtrTrackChannels, i, NULL);
        }
        mtrGetTrackProperty(handle, mtrTrackCodecId, i, buffer);
        flag = mtrGetTrackProperty(handle, mtrTrackBitRateFlag, i, NULL);
        if (flag == 1) mtrGetTrackProperty(handle, mtrTrackBitRate, i, &bitRate);
        if (print)
            printf("track %d: number=%" PRId64 " type=%" PRId64 " codec=%s freq=%g ch=%" PRId64 " bps_flag=%" PRId64
                   " bps=%g\n",
                   i, number, type, buffer, (double)frequency, channels, flag, (double)bitRate);
    }
    attachments = (int32_t)mtrGetSegmentProperty(handle, mtrSegmentAttachmentCount, NULL);
    for (i = 0; i < attachments; ++i) {
        TMtrAttachment record;
        memset(buffer, 0, sizeof buffer);
        memset(&record, 0, sizeof record);
        record.Size = (int32_t)sizeof record;
        record.Index = i;
        record.BufferSize = mtrTextBufferSize;
        record.Buffer = buffer;
        mtrGetAttachment(handle, &record);
        if (print)
            printf("attachment %d: uid=%" PRId64 " name=%s first=%s second=%s\n", i, record.Uid,
                   record.FileName ? record.FileName : "(null)", record.FirstDetail ? record.FirstDetail : "(null)",
                   record.SecondDetail ? record.SecondDetail : "(null)");
    }
    memset(&chapters, 0, sizeof chapters);
    chapters.Size = (int32_t)sizeof chapters;
    chapters.One = &one;
    chapters.OneFlag = 1;
    mtrGetChapter(handle, &chapters);
    if (print) printf("chapters=%d\n", chapters.ChapterIndicator);
    mtrClose(&handle);
    return 1;
}

int main(int argc, char** argv) {
    int repeats, i, ok = 1;
    long long before, after, callsBefore, callsAfter;
    struct rusage usage;
    if (argc < 2) {
        fprintf(stderr, "usage: %s FILE [REPEATS]\n", argv[0]);
        return 2;
    }
    repeats = argc > 2 ? atoi(argv[2]) : 1;
    callsBefore = ioCounter("syscr: %lld");
    before = ioCounter("rchar: %lld");
    for (i = 0; i < repeats; ++i) ok = inspect(argv[1], i == 0) && ok;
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
