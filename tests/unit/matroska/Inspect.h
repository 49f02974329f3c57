#pragma once

// Runs an inspection's calls through the public interface and keeps every answer, checking on the way
// that each text answer is a zero-terminated text inside its buffer.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Inc_matroska.h"

namespace kodra::mtr::test {

struct TrackAnswers {
    int64_t number = 0;
    int64_t type = 0;
    std::string codecId;
    float samplingFrequency = 0;
    int64_t channels = 0;
    int64_t bitRateFlag = 0;
    float bitRate = 0;
    std::string language;
    std::string name;
    int64_t defaultFlag = 0;
    int64_t forcedFlag = 0;
    int64_t byteCount = 0;
};

struct AttachmentAnswers {
    int64_t uid = 0;
    std::optional<std::string> fileName;
    std::optional<std::string> firstDetail;
    std::optional<std::string> secondDetail;
    int64_t dataSize = 0;
};

struct Answers {
    std::string muxingApp;
    std::string writingApp;
    int64_t timeScale = 0;
    int64_t durationTicks = 0;
    int64_t trackCount = 0;
    int64_t attachmentCount = 0;
    int32_t chapterIndicator = 0;
    int64_t tagCount = 0;
    int64_t fileSize = 0;
    int64_t expectedFileSize = 0;
    std::vector<TrackAnswers> tracks;
    std::vector<AttachmentAnswers> attachments;
};

// The buffer starts filled with 'x' and is never cleared between calls, as the window does it.
class TextBuffer {
public:
    TextBuffer() : m_bytes(mtrTextBufferSize + kGuard, 'x') {}
    char* data() { return m_bytes.data(); }
    std::string text() {
        const void* zero = std::memchr(m_bytes.data(), 0, mtrTextBufferSize);
        EXPECT_NE(zero, nullptr) << "text without its zero inside the buffer";
        for (size_t i = mtrTextBufferSize; i < m_bytes.size(); ++i) {
            EXPECT_EQ(m_bytes[i], 'x') << "written past the buffer at " << i;
        }
        return zero ? std::string(m_bytes.data()) : std::string();
    }

private:
    static constexpr size_t kGuard = 64;
    std::vector<char> m_bytes;
};

inline std::optional<std::string> textOrNull(const char* p) {
    return p ? std::optional<std::string>(p) : std::nullopt;
}

inline Answers inspect(TMtrHandle handle) {
    Answers a;
    TextBuffer buffer;
    mtrGetSegmentProperty(handle, mtrSegmentMuxingApp, buffer.data());
    a.muxingApp = buffer.text();
    mtrGetSegmentProperty(handle, mtrSegmentWritingApp, buffer.data());
    a.writingApp = buffer.text();
    a.timeScale = mtrGetSegmentProperty(handle, mtrSegmentTimeScale, nullptr);
    a.durationTicks = mtrGetSegmentProperty(handle, mtrSegmentDuration, nullptr);
    a.trackCount = mtrGetSegmentProperty(handle, mtrSegmentTrackCount, nullptr);
    for (int32_t i = 0; i < a.trackCount && i < 10000; ++i) {
        TrackAnswers t;
        t.number = mtrGetTrackProperty(handle, mtrTrackNumber, i, nullptr);
        t.type = mtrGetTrackProperty(handle, mtrTrackType, i, nullptr);
        t.samplingFrequency = -1;  // the cell must be stored on every call
        mtrGetTrackProperty(handle, mtrTrackSamplingFrequency, i, &t.samplingFrequency);
        t.channels = mtrGetTrackProperty(handle, mtrTrackChannels, i, nullptr);
        mtrGetTrackProperty(handle, mtrTrackCodecId, i, buffer.data());
        t.codecId = buffer.text();
        t.bitRateFlag = mtrGetTrackProperty(handle, mtrTrackBitRateFlag, i, nullptr);
        t.bitRate = -1;
        mtrGetTrackProperty(handle, mtrTrackBitRate, i, &t.bitRate);
        mtrGetTrackProperty(handle, mtrTrackLanguage, i, buffer.data());
        t.language = buffer.text();
        mtrGetTrackProperty(handle, mtrTrackName, i, buffer.data());
        t.name = buffer.text();
        t.defaultFlag = mtrGetTrackProperty(handle, mtrTrackDefaultFlag, i, nullptr);
        t.forcedFlag = mtrGetTrackProperty(handle, mtrTrackForcedFlag, i, nullptr);
        t.byteCount = mtrGetTrackProperty(handle, mtrTrackByteCount, i, nullptr);
        EXPECT_GE(t.samplingFrequency, 0.0f);
        EXPECT_GE(t.bitRate, 0.0f);
        EXPECT_GE(t.byteCount, -1);
        a.tracks.push_back(t);
    }
    a.attachmentCount = mtrGetSegmentProperty(handle, mtrSegmentAttachmentCount, nullptr);
    for (int32_t i = 0; i < a.attachmentCount && i < 100000; ++i) {
        std::vector<char> text(mtrTextBufferSize, '\0');
        TMtrAttachment record{};
        record.Size = sizeof record;
        record.Index = i;
        record.BufferSize = mtrTextBufferSize;
        record.Buffer = text.data();
        mtrGetAttachment(handle, &record);
        for (const char* p : {record.FileName, record.FirstDetail, record.SecondDetail}) {
            if (p == nullptr) continue;
            EXPECT_GE(p, text.data());
            EXPECT_LT(p + std::strlen(p), text.data() + text.size());
        }
        const int64_t dataSize = mtrGetAttachmentProperty(handle, mtrAttachmentDataSize, i, nullptr);
        EXPECT_GE(dataSize, -1);
        a.attachments.push_back({record.Uid, textOrNull(record.FileName), textOrNull(record.FirstDetail),
                                 textOrNull(record.SecondDetail), dataSize});
    }
    a.tagCount = mtrGetSegmentProperty(handle, mtrSegmentTagCount, nullptr);
    a.fileSize = mtrGetSegmentProperty(handle, mtrSegmentFileSize, nullptr);
    a.expectedFileSize = mtrGetSegmentProperty(handle, mtrSegmentExpectedFileSize, nullptr);
    const int64_t one = 1;
    TMtrChapterQuery query{};
    query.Size = sizeof query;
    query.One = &one;
    query.OneFlag = 1;
    query.ChapterIndicator = -7;
    mtrGetChapter(handle, &query);
    a.chapterIndicator = query.ChapterIndicator;
    return a;
}

inline std::string fixturePath(const std::string& name) {
    return std::string(KODRA_TEST_DATA) + "/" + name;
}

}  // namespace kodra::mtr::test
