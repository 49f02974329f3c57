#pragma once

// Walks a handle through the reader interface (readerwalk: the window's calls in their order, and the ones
// it skips too) and keeps every answer, checking on the way that each text answer is a zero-terminated text
// inside its buffer and that nothing is written past it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Inc_matroska.h"
#include "readerwalk/ReaderWalk.h"

namespace kodra::mtr::test {

using TrackAnswers = kodra::TrackAnswers;
using AttachmentAnswers = kodra::AttachmentAnswers;
using Answers = kodra::MatroskaAnswers;

// The buffer starts filled with 'x'; the walk never clears it between property calls, and before each
// attachment record it zeroes only its first byte, as the window does it. The guard after it must stay 'x'.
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

// The interface's promises, checked around each call of the walk.
class AnswerChecks : public ReaderWalkObserver {
public:
    explicit AnswerChecks(TextBuffer& buffer) : m_buffer(buffer) {}
    void beforeFloat(float& cell) override { cell = -1; }  // the cell must be stored on every call
    void beforeChapter(TMtrChapterQuery& query) override { query.ChapterIndicator = -7; }  // ... and the indicator
    void afterText(int32_t property, const char*) override {
        SCOPED_TRACE("property " + std::to_string(property));
        m_buffer.text();
    }
    void afterAttachment(const TMtrAttachment& record, const char* buffer) override {
        SCOPED_TRACE("attachment " + std::to_string(record.Index));
        for (const char* p : {record.FileName, record.FirstDetail, record.SecondDetail}) {
            if (p == nullptr) continue;
            ASSERT_GE(p, buffer);
            ASSERT_LT(p, buffer + mtrTextBufferSize);
            EXPECT_NE(std::memchr(p, 0, static_cast<size_t>(buffer + mtrTextBufferSize - p)), nullptr)
                << "attachment text without its zero inside the buffer";
        }
        m_buffer.text();
    }

private:
    TextBuffer& m_buffer;
};

// Walks handle, whatever it is (zero and closed handles must answer cleanly too), and closes it.
inline Answers inspect(TMtrHandle handle) {
    TextBuffer buffer;
    AnswerChecks checks(buffer);
    WalkOptions options;
    options.everyTrackQuestion = true;
    options.textBuffer = buffer.data();
    options.observer = &checks;
    const Answers a = walkMatroska(linkedMatroskaReader(), handle, options);
    EXPECT_EQ(handle, 0u) << "close leaves a zero handle";
    for (const TrackAnswers& t : a.tracks) {
        EXPECT_GE(t.samplingFrequency, 0.0f);
        EXPECT_GE(t.bitRate, 0.0f);
        EXPECT_GE(t.byteCount, -1);
    }
    for (const AttachmentAnswers& attachment : a.attachments) EXPECT_GE(attachment.dataSize, -1);
    return a;
}

inline std::string fixturePath(const std::string& name) {
    return std::string(KODRA_TEST_DATA) + "/" + name;
}

// The whole file's bytes; none when it can't be read.
inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace kodra::mtr::test
