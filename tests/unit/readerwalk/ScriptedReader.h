#pragma once
// A scripted reader: it answers from a FakeFile, logs every call ("segment 258", "track 21 #0",
// "attachment #1", "attachment 1 #1", "chapter", ...), and notes every breach of the calling contract
// (wrong handle, wrong destination, an attachment buffer that doesn't start with an empty text, a call after
// close). One test program's reader:
// script() sets the file and forgets the calls and faults of the one before.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Inc_matroska.h"
#include "readerwalk/ReaderWalk.h"

namespace kodra::scripted {

struct FakeTrack {
    FakeTrack(int64_t number_ = 1, int64_t type_ = 1, std::string codec_ = {}, float frequency_ = 8000,
              int64_t channels_ = 1, int64_t bitRateFlag_ = 0, float bitRate_ = 0)
        : number(number_),
          type(type_),
          codec(std::move(codec_)),
          frequency(frequency_),
          channels(channels_),
          bitRateFlag(bitRateFlag_),
          bitRate(bitRate_) {}
    int64_t number;
    int64_t type;
    std::string codec;
    float frequency;
    int64_t channels;
    int64_t bitRateFlag;
    float bitRate;
    std::string language = "und";
    std::string name;
    int64_t defaultFlag = 0;
    int64_t forcedFlag = 0;
    int64_t byteCount = -1;
    int64_t cuePoints = 0;
    // What only a walk with details asks.
    int64_t uid = 0;
    std::string languageStored = "eng", languageBcp47;
    int64_t enabledFlag = 1, defaultDuration = 0, pixelWidth = 0, pixelHeight = 0;
};

struct FakeAttachment {
    std::string name, mime, description;  // written into the caller's buffer
    bool nullTexts = false;
    int64_t uid = 0;
    int64_t size = -1;
    int64_t fileUid = 0;
};

struct FakeFile {
    bool opens = true;
    std::string muxing = "libebml", writing = "mkvmerge";
    int64_t timeScale = 1000000, duration = 0;
    std::vector<FakeTrack> tracks;
    std::optional<int64_t> trackCount;  // default: the number of tracks
    std::vector<FakeAttachment> attachments;
    std::optional<int64_t> attachmentCount;
    int32_t chapterIndicator = 0;
    int64_t tagCount = 0;
    int64_t fileSize = 1000;
    int64_t expectedFileSize = 1000;
    std::string docType = "matroska";
    int64_t unusualDocType = 0;
    int64_t durationNs = 0;
};

inline constexpr TMtrHandle kHandle = 0x5EED;
inline FakeFile g_file;
inline std::vector<std::string> g_calls;
inline std::vector<std::string> g_faults;
inline const void* g_buffer = nullptr;
inline bool g_open = false;

inline void fault(const std::string& what) {
    g_faults.push_back(what);
}

inline void checkHandle(TMtrHandle handle, const char* call) {
    if (!g_open || handle != kHandle) fault(std::string(call) + " without an open handle");
}

inline void checkTextBuffer(void* destination, const char* call) {
    if (!destination) return fault(std::string(call) + ": null text buffer");
    if (!g_buffer) g_buffer = destination;
    if (destination != g_buffer) fault(std::string(call) + ": another text buffer");
}

inline void putText(void* destination, const std::string& text) {
    std::memcpy(destination, text.c_str(), text.size() + 1);
}

inline void fakeOpen(const char* fileName, TMtrHandle* handle) {
    g_calls.push_back(std::string("open ") + fileName);
    *handle = g_file.opens ? kHandle : 0;
    g_open = g_file.opens;
}

inline int64_t fakeSegment(TMtrHandle handle, int32_t property, void* destination) {
    g_calls.push_back("segment " + std::to_string(property));
    checkHandle(handle, "segment");
    const bool text =
        property == mtrSegmentMuxingApp || property == mtrSegmentWritingApp || property == mtrSegmentDocType;
    if (text) checkTextBuffer(destination, "segment");
    if (!text && destination) fault("segment " + std::to_string(property) + ": destination not null");
    switch (property) {
        case mtrSegmentMuxingApp:
            putText(destination, g_file.muxing);
            return 0;
        case mtrSegmentWritingApp:
            putText(destination, g_file.writing);
            return 0;
        case mtrSegmentTimeScale:
            return g_file.timeScale;
        case mtrSegmentDuration:
            return g_file.duration;
        case mtrSegmentTrackCount:
            return g_file.trackCount.value_or(static_cast<int64_t>(g_file.tracks.size()));
        case mtrSegmentAttachmentCount:
            return g_file.attachmentCount.value_or(static_cast<int64_t>(g_file.attachments.size()));
        case mtrSegmentTagCount:
            return g_file.tagCount;
        case mtrSegmentFileSize:
            return g_file.fileSize;
        case mtrSegmentExpectedFileSize:
            return g_file.expectedFileSize;
        case mtrSegmentDocType:
            putText(destination, g_file.docType);
            return g_file.unusualDocType;
        case mtrSegmentDurationNs:
            return g_file.durationNs;
        default:
            fault("unknown segment property");
            return 0;
    }
}

inline int64_t fakeTrack(TMtrHandle handle, int32_t property, int32_t index, void* destination) {
    g_calls.push_back("track " + std::to_string(property) + " #" + std::to_string(index));
    checkHandle(handle, "track");
    if (index < 0 || index >= static_cast<int32_t>(g_file.tracks.size())) {
        fault("track index out of range");
        return 0;
    }
    const FakeTrack& t = g_file.tracks[static_cast<std::size_t>(index)];
    const bool isFloat = property == mtrTrackSamplingFrequency || property == mtrTrackBitRate;
    const bool isText = property == mtrTrackCodecId || property == mtrTrackLanguage || property == mtrTrackName ||
                        property == mtrTrackLanguageStored || property == mtrTrackLanguageBcp47;
    if (isText) checkTextBuffer(destination, "track");
    if (isFloat && (!destination || destination == g_buffer)) fault("float property without its cell");
    if (!isFloat && !isText && destination) fault("whole-number property with a destination");
    switch (property) {
        case mtrTrackNumber:
            return t.number;
        case mtrTrackType:
            return t.type;
        case mtrTrackSamplingFrequency:
            std::memcpy(destination, &t.frequency, sizeof(float));
            return 0;
        case mtrTrackChannels:
            return t.channels;
        case mtrTrackCodecId:
            putText(destination, t.codec);
            return 0;
        case mtrTrackBitRateFlag:
            return t.bitRateFlag;
        case mtrTrackBitRate:
            std::memcpy(destination, &t.bitRate, sizeof(float));
            return 0;
        case mtrTrackLanguage:
            putText(destination, t.language);
            return 0;
        case mtrTrackName:
            putText(destination, t.name);
            return 0;
        case mtrTrackDefaultFlag:
            return t.defaultFlag;
        case mtrTrackForcedFlag:
            return t.forcedFlag;
        case mtrTrackByteCount:
            return t.byteCount;
        case mtrTrackCuePoints:
            return t.cuePoints;
        case mtrTrackUid:
            return t.uid;
        case mtrTrackLanguageStored:
            putText(destination, t.languageStored);
            return 0;
        case mtrTrackLanguageBcp47:
            putText(destination, t.languageBcp47);
            return 0;
        case mtrTrackEnabledFlag:
            return t.enabledFlag;
        case mtrTrackDefaultDuration:
            return t.defaultDuration;
        case mtrTrackPixelWidth:
            return t.pixelWidth;
        case mtrTrackPixelHeight:
            return t.pixelHeight;
        default:
            fault("unknown track property");
            return 0;
    }
}

inline void fakeAttachment(TMtrHandle handle, TMtrAttachment* record) {
    g_calls.push_back("attachment #" + std::to_string(record->Index));
    checkHandle(handle, "attachment");
    if (record->Size != static_cast<int32_t>(sizeof(TMtrAttachment))) fault("attachment record size");
    if (record->BufferSize != mtrTextBufferSize) fault("attachment buffer size");
    checkTextBuffer(record->Buffer, "attachment");
    // The record asks an empty text at the buffer's start (Inc_matroska.h); the rest may hold anything.
    if (record->Buffer[0] != 0) return fault("attachment buffer does not start with an empty text");
    for (uint8_t b : record->Reserved)
        if (b != 0) fault("attachment reserved bytes not zero");
    if (record->Index < 0 || record->Index >= static_cast<int32_t>(g_file.attachments.size()))
        return fault("attachment index out of range");
    const FakeAttachment& a = g_file.attachments[static_cast<std::size_t>(record->Index)];
    record->Uid = a.uid;
    if (a.nullTexts) {
        record->FileName = record->FirstDetail = record->SecondDetail = nullptr;
    } else {
        // Texts at spread-out places of the buffer, with leftovers after them for the next call to meet.
        putText(record->Buffer + 100, a.name);
        putText(record->Buffer + 5000, a.mime);
        putText(record->Buffer + 10000, a.description);
        std::memset(record->Buffer + 15000, 'x', 100);
        record->FileName = record->Buffer + 100;
        record->FirstDetail = record->Buffer + 5000;
        record->SecondDetail = record->Buffer + 10000;
    }
}

inline int64_t fakeAttachmentProperty(TMtrHandle handle, int32_t property, int32_t index, void* destination) {
    g_calls.push_back("attachment " + std::to_string(property) + " #" + std::to_string(index));
    checkHandle(handle, "attachment property");
    if (destination) fault("attachment property with a destination");
    if (property != mtrAttachmentDataSize && property != mtrAttachmentFileUid) fault("unknown attachment property");
    if (index < 0 || index >= static_cast<int32_t>(g_file.attachments.size())) {
        fault("attachment index out of range");
        return -1;
    }
    const FakeAttachment& a = g_file.attachments[static_cast<std::size_t>(index)];
    return property == mtrAttachmentFileUid ? a.fileUid : a.size;
}

inline void fakeChapter(TMtrHandle handle, TMtrChapterQuery* query) {
    g_calls.push_back("chapter");
    checkHandle(handle, "chapter");
    if (query->Size != static_cast<int32_t>(sizeof(TMtrChapterQuery))) fault("chapter record size");
    if (!query->One || *query->One != 1) fault("chapter record: no address of 1");
    if (query->Zero1 != 0 || query->Zero2 != 0 || query->OneFlag != 1) fault("chapter record request fields");
    for (uint8_t b : query->Reserved1)
        if (b != 0) fault("chapter record not zeroed");
    for (uint8_t b : query->Reserved2)
        if (b != 0) fault("chapter record not zeroed");
    if (query->ChapterIndicator != 0) fault("chapter indicator not zero on entry");
    query->ChapterIndicator = g_file.chapterIndicator;
}

inline void fakeClose(TMtrHandle* handle) {
    g_calls.push_back("close");
    checkHandle(*handle, "close");
    g_open = false;
    *handle = 0;
}

inline const MatroskaReaderCalls kFake{fakeOpen,    fakeSegment, fakeTrack, fakeAttachment, fakeAttachmentProperty,
                                       fakeChapter, fakeClose};
// The log of one track's questions in the walk's order: number, type, (audio: frequency, channels), codec,
// bit-rate flag (and the bit rate), language, name, default and forced flags, byte count (and cue points).
inline std::vector<std::string> trackCalls(int i, bool audio, bool picture, bool bitRate, bool cues) {
    const std::string n = " #" + std::to_string(i);
    std::vector<std::string> calls = {"track 20" + n, "track 21" + n};
    if (audio) calls.insert(calls.end(), {"track 18" + n, "track 3" + n});
    if (picture) calls.insert(calls.end(), {"track 43" + n, "track 44" + n, "track 42" + n});
    calls.insert(calls.end(), {"track 5" + n, "track 28" + n});
    if (bitRate) calls.push_back("track 23" + n);
    calls.insert(calls.end(), {"track 32" + n, "track 33" + n, "track 34" + n, "track 35" + n, "track 36" + n});
    if (cues) calls.push_back("track 37" + n);
    return calls;
}

inline void script(const FakeFile& file) {
    g_file = file;
    g_calls.clear();
    g_faults.clear();
    g_buffer = nullptr;
    g_open = false;
}

}  // namespace kodra::scripted
