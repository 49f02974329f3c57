// libFuzzer target over the reader's public operations: the input is opened from memory and walked as one
// whole inspection (readerwalk: the window's calls in their order, and the ones it skips too). Broken
// promises of the interface (a text without its zero inside the buffer, a write past it, a detail text
// outside the attachment buffer, an answer out of its range) abort, so the fuzzer reports them like a crash.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Inc_matroska.h"
#include "ReaderInternal.h"
#include "content/Formats.h"
#include "inspection/Inspection.h"
#include "readerwalk/ReaderWalk.h"

namespace {

constexpr size_t kGuard = 32;

void checkText(const std::vector<char>& buffer) {
    if (std::memchr(buffer.data(), 0, mtrTextBufferSize) == nullptr) std::abort();
    for (size_t i = mtrTextBufferSize; i < buffer.size(); ++i) {
        if (buffer[i] != 'g') std::abort();
    }
}

void checkDetail(const char* text, const std::vector<char>& buffer) {
    if (text == nullptr) return;
    if (text < buffer.data() || text >= buffer.data() + mtrTextBufferSize) std::abort();
    if (std::memchr(text, 0, static_cast<size_t>(buffer.data() + mtrTextBufferSize - text)) == nullptr) std::abort();
}

// The buffer checks, right after each call that writes into the buffer.
class BufferChecks : public kodra::ReaderWalkObserver {
public:
    explicit BufferChecks(const std::vector<char>& buffer) : m_buffer(buffer) {}
    void afterText(int32_t, const char*) override { checkText(m_buffer); }
    void afterAttachment(const TMtrAttachment& record, const char*) override {
        checkDetail(record.FileName, m_buffer);
        checkDetail(record.FirstDetail, m_buffer);
        checkDetail(record.SecondDetail, m_buffer);
        checkText(m_buffer);
    }

private:
    const std::vector<char>& m_buffer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMtrHandle handle = kodra::mtr::openMemory(data, size);
    if (handle == 0) return 0;
    std::vector<char> buffer(mtrTextBufferSize + kGuard, 'g');
    BufferChecks checks(buffer);
    kodra::WalkOptions options;
    options.everyTrackQuestion = true;
    options.textBuffer = buffer.data();
    options.observer = &checks;
    const kodra::MatroskaAnswers a = kodra::walkMatroska(kodra::linkedMatroskaReader(), handle, options);
    if (handle != 0) std::abort();

    // The window's duration line on these answers, by the window's own functions: the sanitizers check their
    // arithmetic on whatever a file gives.
    volatile size_t durationLength = kodra::FormatDuration(kodra::durationSeconds(a.timeScale, a.durationTicks)).size();
    (void)durationLength;
    for (const kodra::TrackAnswers& t : a.tracks) {
        if (t.language.empty()) std::abort();  // "und" at least
        for (const int64_t flag : {t.defaultFlag, t.forcedFlag}) {
            if (flag != 0 && flag != 1) std::abort();
        }
        if (t.byteCount < -1) std::abort();
    }
    if (a.tagCount < 0) std::abort();
    if (a.fileSize != static_cast<int64_t>(size)) std::abort();
    if (a.expectedFileSize < 0) std::abort();
    for (size_t i = 0; i < a.attachments.size(); ++i) {
        if (a.attachments[i].uid != static_cast<int64_t>(i) + 1) std::abort();
        // No FileData larger than the input can be taken, as none is read.
        const int64_t dataSize = a.attachments[i].dataSize;
        if (dataSize < -1 || dataSize > static_cast<int64_t>(size)) std::abort();
    }
    if (a.chapterIndicator < 0) std::abort();
    return 0;
}
