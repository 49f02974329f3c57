#include "BenchWalk.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "Inc_matroska.h"

static char buffer[mtrTextBufferSize];

static int32_t low32(int64_t value) {
    return (int32_t)(uint32_t)(uint64_t)value;
}

int kodraBenchWalk(const char* path, int print) {
    TMtrHandle handle = 0;
    int32_t i, tracks, attachments;
    int64_t scale, duration;
    const int64_t one = 1;
    /* One cell each for all tracks, as the walk has them. */
    float frequency = 0, bitRate = 0;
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
    tracks = low32(mtrGetSegmentProperty(handle, mtrSegmentTrackCount, NULL));
    if (print) printf("timestamp_scale=%" PRId64 " duration_ticks=%" PRId64 " tracks=%d\n", scale, duration, tracks);
    for (i = 0; i < tracks; ++i) {
        const int64_t number = mtrGetTrackProperty(handle, mtrTrackNumber, i, NULL);
        const int64_t type = mtrGetTrackProperty(handle, mtrTrackType, i, NULL);
        int64_t channels = 0, width = 0, height = 0, frameNs = 0, flag, isDefault, isForced, bytes;
        if (low32(type) == 2) {
            mtrGetTrackProperty(handle, mtrTrackSamplingFrequency, i, &frequency);
            channels = mtrGetTrackProperty(handle, mtrTrackChannels, i, NULL);
        }
        if (low32(type) == 1) {
            width = mtrGetTrackProperty(handle, mtrTrackPixelWidth, i, NULL);
            height = mtrGetTrackProperty(handle, mtrTrackPixelHeight, i, NULL);
            frameNs = mtrGetTrackProperty(handle, mtrTrackDefaultDuration, i, NULL);
        }
        mtrGetTrackProperty(handle, mtrTrackCodecId, i, buffer);
        if (print) printf("track %d: number=%" PRId64 " type=%" PRId64 " codec=%s", i, number, type, buffer);
        flag = mtrGetTrackProperty(handle, mtrTrackBitRateFlag, i, NULL);
        if (flag == 1) mtrGetTrackProperty(handle, mtrTrackBitRate, i, &bitRate);
        if (print)
            printf(" freq=%g ch=%" PRId64 " bps_flag=%" PRId64 " bps=%g", low32(type) == 2 ? (double)frequency : 0.0,
                   channels, flag, flag == 1 ? (double)bitRate : 0.0);
        mtrGetTrackProperty(handle, mtrTrackLanguage, i, buffer);
        if (print && low32(type) == 1)
            printf(" pixels=%" PRId64 "x%" PRId64 " frame_ns=%" PRId64, width, height, frameNs);
        if (print) printf(" language=%s", buffer);
        mtrGetTrackProperty(handle, mtrTrackName, i, buffer);
        if (print) printf(" name=%s", buffer);
        isDefault = mtrGetTrackProperty(handle, mtrTrackDefaultFlag, i, NULL);
        isForced = mtrGetTrackProperty(handle, mtrTrackForcedFlag, i, NULL);
        bytes = mtrGetTrackProperty(handle, mtrTrackByteCount, i, NULL);
        if (print) printf(" default=%" PRId64 " forced=%" PRId64 " bytes=%" PRId64 "\n", isDefault, isForced, bytes);
    }
    attachments = low32(mtrGetSegmentProperty(handle, mtrSegmentAttachmentCount, NULL));
    for (i = 0; i < attachments; ++i) {
        TMtrAttachment record;
        int64_t size;
        buffer[0] = '\0'; /* the empty text the record asks for, as the walk gives it */
        memset(&record, 0, sizeof record);
        record.Size = (int32_t)sizeof record;
        record.Index = i;
        record.BufferSize = mtrTextBufferSize;
        record.Buffer = buffer;
        mtrGetAttachment(handle, &record);
        size = mtrGetAttachmentProperty(handle, mtrAttachmentDataSize, i, NULL);
        if (print)
            printf("attachment %d: uid=%" PRId64 " name=%s first=%s second=%s size=%" PRId64 "\n", i, record.Uid,
                   record.FileName ? record.FileName : "(null)", record.FirstDetail ? record.FirstDetail : "(null)",
                   record.SecondDetail ? record.SecondDetail : "(null)", size);
    }
    memset(&chapters, 0, sizeof chapters);
    chapters.Size = (int32_t)sizeof chapters;
    chapters.One = &one;
    chapters.OneFlag = 1;
    mtrGetChapter(handle, &chapters);
    if (print) printf("chapters=%d\n", chapters.ChapterIndicator);
    {
        const int64_t tags = mtrGetSegmentProperty(handle, mtrSegmentTagCount, NULL);
        const int64_t fileSize = mtrGetSegmentProperty(handle, mtrSegmentFileSize, NULL);
        const int64_t expected = mtrGetSegmentProperty(handle, mtrSegmentExpectedFileSize, NULL);
        const int64_t unusual = mtrGetSegmentProperty(handle, mtrSegmentDocType, buffer);
        if (print)
            printf("tags=%" PRId64 " file_size=%" PRId64 " expected_file_size=%" PRId64 "\n", tags, fileSize, expected);
        if (print) printf("doc_type=%s unusual=%" PRId64 "\n", buffer, unusual);
    }
    mtrClose(&handle);
    return 1;
}
