// Runs one inspection's six-operation sequence on a file through the shared library, the way the
// window does, and prints what it got plus the process's bytes read and peak memory:
//   kodra_reader_bench FILE [REPEATS]
// The answers go to stdout; "bytes_read=N" (from /proc/self/io rchar, Linux) and "peak_rss_kib=N" to
// stderr, so a timing script can discard the former.

#include <sys/resource.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Inc_matroska.h"

namespace {

long long readChars() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return -1;
}

bool inspect(const char* path, bool print) {
    std::vector<char> buffer(mtrTextBufferSize, '\0');
    TMtrHandle handle = 0;
    mtrOpenRead(path, &handle);
    if (handle == 0) {
        std::printf("not matroska\n");
        return false;
    }
    mtrGetSegmentProperty(handle, mtrSegmentMuxingApp, buffer.data());
    if (print) std::printf("muxing_app=%s\n", buffer.data());
    mtrGetSegmentProperty(handle, mtrSegmentWritingApp, buffer.data());
    if (print) std::printf("writing_app=%s\n", buffer.data());
    const int64_t scale = mtrGetSegmentProperty(handle, mtrSegmentTimeScale, nullptr);
    const int64_t duration = mtrGetSegmentProperty(handle, mtrSegmentDuration, nullptr);
    const auto tracks = static_cast<int32_t>(mtrGetSegmentProperty(handle, mtrSegmentTrackCount, nullptr));
    if (print) std::printf("timestamp_scale=%" PRId64 " duration_ticks=%" PRId64 " tracks=%d\n", scale, duration, tracks);
    for (int32_t i = 0; i < tracks; ++i) {
        const int64_t number = mtrGetTrackProperty(handle, mtrTrackNumber, i, nullptr);
        const int64_t type = mtrGetTrackProperty(handle, mtrTrackType, i, nullptr);
        float frequency = 0;
        int64_t channels = 0;
        if (type == 2) {
            mtrGetTrackProperty(handle, mtrTrackSamplingFrequency, i, &frequency);
            channels = mtrGetTrackProperty(handle, mtrTrackChannels, i, nullptr);
        }
        mtrGetTrackProperty(handle, mtrTrackCodecId, i, buffer.data());
        const int64_t flag = mtrGetTrackProperty(handle, mtrTrackBitRateFlag, i, nullptr);
        float bitRate = 0;
        if (flag == 1) mtrGetTrackProperty(handle, mtrTrackBitRate, i, &bitRate);
        if (print)
            std::printf("track %d: number=%" PRId64 " type=%" PRId64 " codec=%s freq=%g ch=%" PRId64
                        " bps_flag=%" PRId64 " bps=%g\n",
                        i, number, type, buffer.data(), static_cast<double>(frequency), channels, flag,
                        static_cast<double>(bitRate));
    }
    const auto attachments = static_cast<int32_t>(mtrGetSegmentProperty(handle, mtrSegmentAttachmentCount, nullptr));
    for (int32_t i = 0; i < attachments; ++i) {
        std::memset(buffer.data(), 0, buffer.size());
        TMtrAttachment record{};
        record.Size = sizeof record;
        record.Index = i;
        record.BufferSize = mtrTextBufferSize;
        record.Buffer = buffer.data();
        mtrGetAttachment(handle, &record);
        if (print)
            std::printf("attachment %d: uid=%" PRId64 " name=%s first=%s second=%s\n", i, record.Uid,
                        record.FileName ? record.FileName : "(null)", record.FirstDetail ? record.FirstDetail : "(null)",
                        record.SecondDetail ? record.SecondDetail : "(null)");
    }
    const int64_t one = 1;
    TMtrChapterQuery chapters{};
    chapters.Size = sizeof chapters;
    chapters.One = &one;
    chapters.OneFlag = 1;
    mtrGetChapter(handle, &chapters);
    if (print) std::printf("chapters=%d\n", chapters.ChapterIndicator);
    mtrClose(&handle);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [REPEATS]\n", argv[0]);
        return 2;
    }
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 1;
    const long long before = readChars();
    bool ok = true;
    for (int i = 0; i < repeats; ++i) ok = inspect(argv[1], i == 0) && ok;
    const long long after = readChars();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "bytes_read=%lld peak_rss_kib=%ld\n", after - before, usage.ru_maxrss);
    return ok ? 0 : 1;
}
