/* Uses the shared library through its C header alone: the record layout documented in the header, and
 * one inspection of a fixture (exit status 0 when everything holds). */
#include <stdio.h>
#include <string.h>

#include "Inc_matroska.h"

/* Expects a local int named failures in the calling function. A failed condition is printed and
   counted but does not stop the run, so later checks still execute. The do/while wrapper makes the
   macro one statement, usable after an if without braces. */
#define CHECK(cond)                                                            \
    do {                                                                       \
        if (!(cond)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                        \
        }                                                                      \
    } while (0)

/* Picks the expected offset by pointer width; both values become size_t, the type offsetof and
   sizeof yield. */
#define AT(off32, off64) (sizeof(void*) == 8 ? (size_t)(off64) : (size_t)(off32))

static char buffer[mtrTextBufferSize];

int main(void) {
    int failures = 0;
    TMtrHandle handle = 0;
    TMtrAttachment attachment;
    TMtrChapterQuery query;
    const int64_t one = 1;

    /* These offsets pin a layout without alignment padding: Buffer sits at 20, not a multiple of
       8, so FileName follows at 20 + 4 = 24 with 4-byte pointers and at 20 + 8 = 28 with 8-byte
       ones. */
    CHECK(offsetof(TMtrAttachment, Uid) == 12);
    CHECK(offsetof(TMtrAttachment, Buffer) == 20);
    CHECK(offsetof(TMtrAttachment, FileName) == AT(24, 28));
    CHECK(offsetof(TMtrAttachment, FirstDetail) == AT(32, 44));
    CHECK(sizeof(TMtrAttachment) == AT(48, 64));
    CHECK(offsetof(TMtrChapterQuery, ChapterIndicator) == AT(64, 68));
    CHECK(sizeof(TMtrChapterQuery) == AT(84, 88));

    mtrOpenRead(KODRA_TEST_DATA "/av_sub_chap_att.mkv", &handle);
    CHECK(handle != 0);
    CHECK(mtrGetSegmentProperty(handle, mtrSegmentTrackCount, NULL) == 3);
    mtrGetTrackProperty(handle, mtrTrackCodecId, 1, buffer);
    CHECK(strcmp(buffer, "A_AAC") == 0);
    mtrGetTrackProperty(handle, mtrTrackLanguage, 1, buffer);
    CHECK(strcmp(buffer, "und") == 0);
    mtrGetTrackProperty(handle, mtrTrackName, 1, buffer);
    /* The buffer still held "und" from the previous call, so a leading terminator shows that an
       empty name was written over it. */
    CHECK(buffer[0] == '\0');
    CHECK(mtrGetTrackProperty(handle, mtrTrackDefaultFlag, 1, NULL) == 1);
    CHECK(mtrGetTrackProperty(handle, mtrTrackForcedFlag, 1, NULL) == 0);
    CHECK(mtrGetTrackProperty(handle, mtrTrackByteCount, 1, NULL) == 3212);
    CHECK(mtrGetSegmentProperty(handle, mtrSegmentTagCount, NULL) == 3);
    CHECK(mtrGetSegmentProperty(handle, mtrSegmentFileSize, NULL) == 11366);
    CHECK(mtrGetSegmentProperty(handle, mtrSegmentExpectedFileSize, NULL) == 11366);
    CHECK(mtrGetAttachmentProperty(handle, mtrAttachmentDataSize, 0, NULL) == 21);
    CHECK(mtrGetAttachmentProperty(handle, mtrAttachmentDataSize, 1, NULL) == 189);
    CHECK(mtrGetAttachmentProperty(handle, mtrAttachmentDataSize, 2, NULL) == 0);

    memset(&attachment, 0, sizeof attachment);
    memset(buffer, 0, sizeof buffer);
    /* Must come after the memset, which would zero it again. */
    attachment.Size = (int32_t)sizeof attachment;
    attachment.Index = 1;
    attachment.BufferSize = mtrTextBufferSize;
    attachment.Buffer = buffer;
    mtrGetAttachment(handle, &attachment);
    CHECK(attachment.Uid == 2);
    /* The NULL test comes first because strcmp on a null pointer is undefined. */
    CHECK(attachment.FileName != NULL && strcmp(attachment.FileName, "cover.png") == 0);
    CHECK(attachment.FirstDetail != NULL && strcmp(attachment.FirstDetail, "image/png") == 0);
    CHECK(attachment.SecondDetail == NULL);

    memset(&query, 0, sizeof query);
    query.Size = (int32_t)sizeof query;
    /* The query holds only the address, so the variable must stay alive through the call. */
    query.One = &one;
    query.OneFlag = 1;
    mtrGetChapter(handle, &query);
    CHECK(query.ChapterIndicator > 0);

    /* Takes the handle's address, which lets the call reset the caller's variable to 0. */
    mtrClose(&handle);
    CHECK(handle == 0);

    mtrOpenRead(KODRA_TEST_DATA "/README.md", &handle);
    CHECK(handle == 0);
    if (failures == 0) printf("C interface: all checks passed\n");
    /* Returns 1 for any number of failures, since a raw count such as 256 could be truncated to a
       status of 0. */
    return failures == 0 ? 0 : 1;
}
