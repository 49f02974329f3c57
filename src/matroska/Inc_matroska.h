/* The Matroska reader's public interface: seven operations with C linkage over our own EBML reader.
 *
 * The library never throws across this interface and never crashes on a bad file: every call leaves
 * well-formed output (a text property always leaves a zero-terminated text, empty when the element is
 * absent; a float property always stores its cell; attachment texts are null or valid texts), and a file
 * that can't be read as Matroska gives a zero handle. Several files may be open at once.
 *
 * Records are packed to 4 bytes so that the fields before the first address keep the offsets of the
 * 32-bit interface; from the first address on the offsets follow the platform's address width:
 *
 *   TMtrAttachment            32-bit   64-bit         TMtrChapterQuery         32-bit   64-bit
 *   Size                          0        0          Size                         0        0
 *   Index                         4        4          One (-> int64 1)             4        4
 *   BufferSize                    8        8          Zero1                        8       12
 *   Uid                          12       12          Zero2                       12       16
 *   Buffer                       20       20          OneFlag                     16       20
 *   FileName                     24       28          Reserved1[44]               20       24
 *   SecondDetail                 28       36          ChapterIndicator            64       68
 *   FirstDetail                  32       44          Reserved2[16]               68       72
 *   Reserved[12]                 36       52          sizeof                      84       88
 *   sizeof                       48       64
 */
#ifndef KODRA_INC_MATROSKA_H
#define KODRA_INC_MATROSKA_H

#include <stddef.h>
#include <stdint.h>

#if defined(KODRAMTR_STATIC)
#define MTR_API /* linked statically: the tests and the fuzzer */
#elif defined(_WIN32)
#if defined(KODRAMTR_BUILD)
#define MTR_API __declspec(dllexport)
#else
#define MTR_API __declspec(dllimport)
#endif
#else
#define MTR_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Every operation that asks a property answers an unknown property id, a bad handle and an index out of
 * range with the empty answer: the result 0, and one zero byte stored in the destination when one is
 * passed (an empty text; for a float property a zero cell). "Absent" below means the element is not in
 * the file; an empty (zero-length) number element counts as absent, so its default applies. */

/* clang-format off */
/* Segment properties (mtrGetSegmentProperty). */
#define mtrSegmentTimeScale 257       /* result: nanoseconds per tick (TimestampScale; default 1000000) */
#define mtrSegmentMuxingApp 258       /* text buffer: MuxingApp; empty when absent */
#define mtrSegmentWritingApp 259      /* text buffer: WritingApp; empty when absent */
#define mtrSegmentDuration 261        /* result: Duration in whole ticks; 0 when absent or not a number */
#define mtrSegmentTrackCount 262      /* result: number of TrackEntry elements; 0 when none */
#define mtrSegmentAttachmentCount 263 /* result: number of attachments mkvextract extracts (AttachedFile elements
                                         with a FileData and a MIME type, of every Attachments element, in
                                         file order); 0 when none */
#define mtrSegmentTagCount 264          /* result: number of Tag elements in the Segment's Tags; 0: no tags */
#define mtrSegmentFileSize 265          /* result: the file's size in bytes */
#define mtrSegmentExpectedFileSize 266  /* result: the file size the Segment's declared size implies (the
                                           Segment's data start + its size); 0 when its size is unknown */

/* Track properties (mtrGetTrackProperty).
 *
 * A track's statistics (its bit rate and byte count) come from the Tag whose Targets name its TrackUID, as
 * mkvmerge writes them, and count only when they are current, as mkvtoolnix decides it: the Tag's
 * _STATISTICS_WRITING_APP is the Segment's writing application (Info's WritingApp, byte for byte; neither
 * missing nor empty), and where both are dated, its _STATISTICS_WRITING_DATE_UTC ("YYYY-MM-DD HH:MM:SS",
 * UTC) is not before Info's DateUTC taken in whole seconds, rounded down (a date that can't be read is
 * before any). A file changed by a program that copies the tags without counting the tracks again (a cut
 * by ffmpeg, tags edited to name another program) keeps statistics that no longer describe it: a track
 * whose statistics are not current is a track without statistics. */
#define mtrTrackChannels 3           /* result: Channels (default 1) */
#define mtrTrackCodecId 5            /* text buffer: CodecID; empty when absent */
#define mtrTrackSamplingFrequency 18 /* float cell: SamplingFrequency (default 8000) */
#define mtrTrackNumber 20            /* result: TrackNumber; 0 when absent */
#define mtrTrackType 21              /* result: TrackType (1 video, 2 audio, 17 subtitles); 0 when absent */
#define mtrTrackBitRate 23           /* float cell: bits per second, the track's current BPS statistics
                                        tag; 0 when not known */
#define mtrTrackBitRateFlag 28       /* result: 1 when the bit rate is known (default 0) */
#define mtrTrackLanguage 32     /* text: LanguageBCP47 where not empty, else Language ("und" when empty),
                                   else Language's default "eng" (as mkvmerge -J reads a track without one) */
#define mtrTrackName 33         /* text: Name; empty when absent */
#define mtrTrackDefaultFlag 34  /* result: FlagDefault (default 1); any value other than 0 reads as 1 */
#define mtrTrackForcedFlag 35   /* result: FlagForced (default 0); any value other than 0 reads as 1 */
#define mtrTrackByteCount 36    /* result: the track's current NUMBER_OF_BYTES statistics tag (matched
                                   by TagTrackUID like BPS); -1 when absent, not current or not a number
                                   (decimal digits, blanks around them allowed, at most 2^63 - 1) */
#define mtrTrackCuePoints 37    /* result: how many CuePoints of the file's index name the track (0: none;
                                   the tool extracts no cues for such a track). The index is read at the
                                   first such question of a handle, from the file opened again */
#define mtrTrackPixelWidth 38       /* result: Video's PixelWidth; 0 when absent (not a video track) */
#define mtrTrackPixelHeight 39      /* result: Video's PixelHeight; 0 when absent */
#define mtrTrackDefaultDuration 40  /* result: DefaultDuration, nanoseconds per frame; 0 when absent (then
                                       the frame rate is not known); at most 2^63 - 1 */

/* Attachment properties (mtrGetAttachmentProperty), by attachment index from 0. */
#define mtrAttachmentDataSize 1 /* result: bytes of the attachment's FileData; -1 when absent */
/* clang-format on */

/* The text buffer the caller owns; no text written, its zero included, exceeds it. */
#define mtrTextBufferSize 20480

typedef uint32_t TMtrHandle;

/* mtrGetAttachment writes the record's texts into Buffer one after the other from its start, each with its
 * zero and all within BufferSize bytes, and points FileName, SecondDetail and FirstDetail at them (null for a
 * text the file doesn't hold or that no longer fits). It reads nothing of the buffer, so the caller need not
 * zero it; the caller starts it with an empty text (its first byte zero), so that a record that points at no
 * text leaves the buffer holding an empty text, not one an earlier call left there. */
#pragma pack(push, 4)
typedef struct TMtrAttachment {
    int32_t Size;             /* in: sizeof(TMtrAttachment) */
    int32_t Index;            /* in: attachment index from 0 */
    int32_t BufferSize;       /* in: mtrTextBufferSize */
    int64_t Uid;              /* out: the identifier mkvextract takes (index + 1) */
    char* Buffer;             /* in: the caller's text buffer, starting with an empty text (see above) */
    const char* FileName;     /* out: FileName, or null */
    const char* SecondDetail; /* out: FileDescription, or null */
    const char* FirstDetail;  /* out: FileMimeType, or null */
    uint8_t Reserved[12];
} TMtrAttachment;

typedef struct TMtrChapterQuery {
    int32_t Size;       /* in: sizeof(TMtrChapterQuery) */
    const int64_t* One; /* in: address of an int64 holding 1 */
    int32_t Zero1;      /* in: 0 */
    int32_t Zero2;      /* in: 0 */
    int32_t OneFlag;    /* in: 1 */
    uint8_t Reserved1[44];
    int32_t ChapterIndicator; /* out: above zero when the file holds at least one chapter */
    uint8_t Reserved2[16];
} TMtrChapterQuery;
#pragma pack(pop)

/* Stores a nonzero handle in *handle, or zero when fileName can't be read as Matroska. */
MTR_API void mtrOpenRead(const char* fileName, TMtrHandle* handle);
MTR_API int64_t mtrGetSegmentProperty(TMtrHandle handle, int32_t property, void* destination);
MTR_API int64_t mtrGetTrackProperty(TMtrHandle handle, int32_t property, int32_t trackIndex, void* destination);
MTR_API void mtrGetAttachment(TMtrHandle handle, TMtrAttachment* record);
MTR_API int64_t mtrGetAttachmentProperty(TMtrHandle handle, int32_t property, int32_t attachmentIndex,
                                         void* destination);
MTR_API void mtrGetChapter(TMtrHandle handle, TMtrChapterQuery* record);
/* Releases the handle held in *handle and sets *handle to zero. */
MTR_API void mtrClose(TMtrHandle* handle);

#ifdef __cplusplus
}
#endif

#endif /* KODRA_INC_MATROSKA_H */
