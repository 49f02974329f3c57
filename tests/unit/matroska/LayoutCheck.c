/* The record layout of Inc_matroska.h, checked by a C compiler: the header is C, and its records have
 * the offsets its table documents for this platform's address width. */
#include <stddef.h>

#include "Inc_matroska.h"

#define KODRA_ADDR_64 (sizeof(void*) == 8)
/* Takes the offset for 4-byte addresses first and the one for 8-byte addresses second. */
#define KODRA_AT(off32, off64) (KODRA_ADDR_64 ? (size_t)(off64) : (size_t)(off32))

int kodraLayoutMismatches(void);

/* Each comparison yields 0 or 1, so the sum is the number of wrong offsets and sizes; 0 means the
   layout holds. */
int kodraLayoutMismatches(void) {
    int bad = 0;
    bad += offsetof(TMtrAttachment, Size) != 0;
    bad += offsetof(TMtrAttachment, Index) != 4;
    bad += offsetof(TMtrAttachment, BufferSize) != 8;
    bad += offsetof(TMtrAttachment, Uid) != 12;
    /* Buffer starts at 20 for either width, though 20 is no multiple of 8: no alignment padding
       may precede it. */
    bad += offsetof(TMtrAttachment, Buffer) != 20;
    bad += offsetof(TMtrAttachment, FileName) != KODRA_AT(24, 28);
    bad += offsetof(TMtrAttachment, SecondDetail) != KODRA_AT(28, 36);
    bad += offsetof(TMtrAttachment, FirstDetail) != KODRA_AT(32, 44);
    bad += offsetof(TMtrAttachment, Reserved) != KODRA_AT(36, 52);
    bad += sizeof(TMtrAttachment) != KODRA_AT(48, 64);

    bad += offsetof(TMtrChapterQuery, Size) != 0;
    bad += offsetof(TMtrChapterQuery, One) != 4;
    /* One is as wide as an address, so what follows lies 4 bytes further on 64-bit: 8 becomes 12,
       the total 84 becomes 88. */
    bad += offsetof(TMtrChapterQuery, Zero1) != KODRA_AT(8, 12);
    bad += offsetof(TMtrChapterQuery, Zero2) != KODRA_AT(12, 16);
    bad += offsetof(TMtrChapterQuery, OneFlag) != KODRA_AT(16, 20);
    bad += offsetof(TMtrChapterQuery, Reserved1) != KODRA_AT(20, 24);
    bad += offsetof(TMtrChapterQuery, ChapterIndicator) != KODRA_AT(64, 68);
    bad += offsetof(TMtrChapterQuery, Reserved2) != KODRA_AT(68, 72);
    bad += sizeof(TMtrChapterQuery) != KODRA_AT(84, 88);
    return bad;
}
