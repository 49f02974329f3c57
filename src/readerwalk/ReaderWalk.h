#pragma once
// One inspection's calls of the reader, in their order, in one place. The window and kodra-inspect (through
// inspectMatroska), the reader's tests and its fuzzer all walk a file with walkMatroska, so what they ask
// and in which order can't drift apart. The reader's benchmark, a C program, repeats the walk in C
// (bench/reader/BenchWalk.c); test_bench_walk fails when the two make different calls.
//
// The walk, with the property numbers of Inc_matroska.h:
//   open                                   (walkMatroskaFile; nothing more of a zero handle)
//   segment 258, 259, 257, 261, 262        muxing app, writing app, time scale, duration, track count
//   for each track i, 0 <= i < count:      20, 21, [18, 3], [43, 44, 42], 5, 28, [23], 32, 33, 34, 35, 36, [37],
//                                          [38 to 44]
//                                            [18, 3]: only for an audio track (21 is 2 in its low 32 bits),
//                                            [43, 44, 42]: only for a video track (21 is 1), [23]: only
//                                            when 28 returned 1, unless everyTrackQuestion; [37]: only with
//                                            cuePoints or everyTrackQuestion; [38 to 44]: only with details,
//                                            and 42 to 44 only for a track not asked them before
//   segment 263                            attachment count
//   for each attachment i:                 the record (the buffer's first byte zeroed first), then attachment
//                                            property 1, [2]: only with details
//   the chapter record
//   segment 264, 265, 266, 267, [268]      tag count, file size, expected file size, DocType, [duration in
//                                            nanoseconds: only with details]
//   close
// A count is the low 32 bits of its result, signed: none is asked when that is 0 or less.
//
// Destinations: one text buffer for the whole walk (texts are taken right after each call; the buffer is
// not emptied between property calls, and before each attachment record only its first byte is zeroed: an
// empty text, all that the record asks of it, Inc_matroska.h), one float cell for 18 and one
// for 23 that keep their values from one track to the next, a zeroed attachment record per attachment
// and a zeroed chapter record.
//
// This library knows the reader only by its header: it calls the operations it is handed, so the program
// (shared library), the tests (static reader) and the fuzzer (instrumented reader) each bring their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Inc_matroska.h"

namespace kodra {

// The reader's operations; tests put a scripted reader in their place.
struct MatroskaReaderCalls {
    void (*openRead)(const char*, TMtrHandle*);
    int64_t (*segmentProperty)(TMtrHandle, int32_t, void*);
    int64_t (*trackProperty)(TMtrHandle, int32_t, int32_t, void*);
    void (*attachment)(TMtrHandle, TMtrAttachment*);
    int64_t (*attachmentProperty)(TMtrHandle, int32_t, int32_t, void*);
    void (*chapter)(TMtrHandle, TMtrChapterQuery*);
    void (*close)(TMtrHandle*);
};

// The operations of whichever reader the including program links (the shared library, or the static one of
// the tests and the fuzzer). Inline, so that a program that never asks for it needs no reader at all.
inline const MatroskaReaderCalls& linkedMatroskaReader() {
    static const MatroskaReaderCalls calls{mtrOpenRead,      mtrGetSegmentProperty,    mtrGetTrackProperty,
                                           mtrGetAttachment, mtrGetAttachmentProperty, mtrGetChapter,
                                           mtrClose};
    return calls;
}

// Results are kept whole (64 bits) as the reader gave them; texts up to their zero, never past the buffer.
struct TrackAnswers {
    int64_t number = 0;           // 20
    int64_t type = 0;             // 21
    std::string codecId;          // 5
    float samplingFrequency = 0;  // 18: the cell after the call; 0 when not asked
    int64_t channels = 0;         // 3; 0 when not asked
    int64_t bitRateFlag = 0;      // 28
    float bitRate = 0;            // 23: the cell after the call; 0 when not asked
    std::string language;         // 32
    std::string name;             // 33
    int64_t defaultFlag = 0;      // 34
    int64_t forcedFlag = 0;       // 35
    int64_t byteCount = 0;        // 36
    int64_t cuePoints = 0;        // 37; 0 when not asked
    // Asked with details only (but a video track's size and frame duration); otherwise as here.
    uint64_t uid = 0;              // 38, its bits
    std::string languageStored{};  // 39 (initialised: a table of the fields before it needs no value)
    std::string languageBcp47{};   // 40
    int64_t enabledFlag = 1;       // 41
    int64_t defaultDuration = 0;   // 42
    int64_t pixelWidth = 0;        // 43
    int64_t pixelHeight = 0;       // 44
};

struct AttachmentAnswers {
    int64_t uid = 0;                          // the record's identifier
    std::optional<std::string> fileName;      // null in the record: nullopt
    std::optional<std::string> firstDetail;   // the MIME type
    std::optional<std::string> secondDetail;  // the description
    int64_t dataSize = 0;                     // attachment property 1
    uint64_t fileUid = 0;                     // attachment property 2, its bits; asked with details only
};

struct MatroskaAnswers {
    std::string muxingApp;      // 258
    std::string writingApp;     // 259
    int64_t timeScale = 0;      // 257
    int64_t durationTicks = 0;  // 261
    int64_t trackCount = 0;     // 262
    std::vector<TrackAnswers> tracks;
    int64_t attachmentCount = 0;  // 263
    std::vector<AttachmentAnswers> attachments;
    int32_t chapterIndicator = 0;  // the chapter record's indicator
    int64_t tagCount = 0;          // 264
    int64_t fileSize = 0;          // 265
    int64_t expectedFileSize = 0;  // 266
    std::string docType;           // 267's text
    int64_t unusualDocType = 0;    // 267's result
    int64_t durationNs = 0;        // 268, asked with details only
};

// Told of the destinations around the calls, so that checks see what the reader did to them; the walk's
// answers alone can't show a write past the buffer or a text address outside it. Every hook does nothing
// unless overridden.
class ReaderWalkObserver {
public:
    virtual ~ReaderWalkObserver() = default;
    // Before 18 or 23: the float cell the reader must store, for a check to plant a value in it.
    virtual void beforeFloat(float& cell) { (void)cell; }
    // Before the chapter call: the record as the walk filled it (indicator 0).
    virtual void beforeChapter(TMtrChapterQuery& query) { (void)query; }
    // After a text property (258, 259, 5, 32, 33, 267), with the text buffer as the reader left it.
    virtual void afterText(int32_t property, const char* buffer) {
        (void)property;
        (void)buffer;
    }
    // After an attachment record: its texts (when not null) should point into the text buffer.
    virtual void afterAttachment(const TMtrAttachment& record, const char* buffer) {
        (void)record;
        (void)buffer;
    }
};

struct WalkOptions {
    // Also ask 18 and 3 of every track whatever its type, and 23 whatever 28 returned, at their places in
    // the order: the reader's tests and fuzzer check those answers too. The window asks only what it shows.
    bool everyTrackQuestion = false;
    // Also ask 37, a track's cue points: the reader then reads the file's index, which can be larger than
    // all the rest of its metadata. The window plans its "Cues" outputs by it; kodra-inspect never asks.
    bool cuePoints = false;
    // Also ask what only kodra-inspect --json reports (38 to 44, attachment property 2, 267 and 268), after
    // everything else of their track, attachment or segment, so that the other walks stay as they are.
    bool details = false;
    // The text buffer to hand the reader, at least mtrTextBufferSize bytes, taken as the caller left it
    // (a check may fill it with a pattern and keep guard bytes after it); null: a zeroed one of the walk's.
    char* textBuffer = nullptr;
    ReaderWalkObserver* observer = nullptr;
};

// Asks handle everything after the open, in the order above, then closes it (handle is then what close
// left there, zero). A zero or closed handle is asked like any other: the reader must answer it with empty
// answers, and its tests check that. The window never walks a zero handle (walkMatroskaFile).
MatroskaAnswers walkMatroska(const MatroskaReaderCalls& reader, TMtrHandle& handle, const WalkOptions& options = {});

// Opens the file and walks it; nullopt when the reader gives a zero handle, and then nothing is asked.
std::optional<MatroskaAnswers> walkMatroskaFile(const MatroskaReaderCalls& reader, const char* path,
                                                const WalkOptions& options = {});

}  // namespace kodra
