// libFuzzer target over the reader's public operations: the input is opened from memory and put through
// one whole inspection, the calls in the window's order. Broken promises of the interface (a text
// without its zero inside the buffer, a write past it, a detail text outside the attachment buffer)
// abort, so the fuzzer reports them like a crash.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Inc_matroska.h"
#include "ReaderInternal.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMtrHandle handle = kodra::mtr::openMemory(data, size);
    if (handle == 0) return 0;
    std::vector<char> buffer(mtrTextBufferSize + kGuard, 'g');
    mtrGetSegmentProperty(handle, mtrSegmentMuxingApp, buffer.data());
    checkText(buffer);
    mtrGetSegmentProperty(handle, mtrSegmentWritingApp, buffer.data());
    checkText(buffer);
    const auto scale = static_cast<int32_t>(mtrGetSegmentProperty(handle, mtrSegmentTimeScale, nullptr));
    const int64_t ticks = mtrGetSegmentProperty(handle, mtrSegmentDuration, nullptr);
    volatile int64_t product = static_cast<int64_t>(static_cast<uint64_t>(scale) * static_cast<uint64_t>(ticks));
    (void)product;
    const auto tracks = static_cast<int32_t>(mtrGetSegmentProperty(handle, mtrSegmentTrackCount, nullptr));
    for (int32_t i = 0; i < tracks; ++i) {
        mtrGetTrackProperty(handle, mtrTrackNumber, i, nullptr);
        if (static_cast<int32_t>(mtrGetTrackProperty(handle, mtrTrackType, i, nullptr)) == 2) {
            float cell = 0;
            mtrGetTrackProperty(handle, mtrTrackSamplingFrequency, i, &cell);
            mtrGetTrackProperty(handle, mtrTrackChannels, i, nullptr);
        }
        mtrGetTrackProperty(handle, mtrTrackCodecId, i, buffer.data());
        checkText(buffer);
        if (mtrGetTrackProperty(handle, mtrTrackBitRateFlag, i, nullptr) == 1) {
            float cell = 0;
            mtrGetTrackProperty(handle, mtrTrackBitRate, i, &cell);
        }
        mtrGetTrackProperty(handle, mtrTrackLanguage, i, buffer.data());
        checkText(buffer);
        if (buffer[0] == '\0') std::abort();  // "und" at least
        mtrGetTrackProperty(handle, mtrTrackName, i, buffer.data());
        checkText(buffer);
        for (const int32_t flag : {mtrTrackDefaultFlag, mtrTrackForcedFlag}) {
            const int64_t value = mtrGetTrackProperty(handle, flag, i, nullptr);
            if (value != 0 && value != 1) std::abort();
        }
        if (mtrGetTrackProperty(handle, mtrTrackByteCount, i, nullptr) < -1) std::abort();
    }
    if (mtrGetSegmentProperty(handle, mtrSegmentTagCount, nullptr) < 0) std::abort();
    if (mtrGetSegmentProperty(handle, mtrSegmentFileSize, nullptr) != static_cast<int64_t>(size)) std::abort();
    if (mtrGetSegmentProperty(handle, mtrSegmentExpectedFileSize, nullptr) < 0) std::abort();
    const auto attachments = static_cast<int32_t>(mtrGetSegmentProperty(handle, mtrSegmentAttachmentCount, nullptr));
    for (int32_t i = 0; i < attachments; ++i) {
        std::memset(buffer.data(), 0, mtrTextBufferSize);
        TMtrAttachment record{};
        record.Size = sizeof record;
        record.Index = i;
        record.BufferSize = mtrTextBufferSize;
        record.Buffer = buffer.data();
        mtrGetAttachment(handle, &record);
        if (record.Uid != static_cast<int64_t>(i) + 1) std::abort();
        checkDetail(record.FileName, buffer);
        checkDetail(record.FirstDetail, buffer);
        checkDetail(record.SecondDetail, buffer);
        checkText(buffer);
        // No FileData larger than the input can be taken, as none is read.
        const int64_t dataSize = mtrGetAttachmentProperty(handle, mtrAttachmentDataSize, i, nullptr);
        if (dataSize < -1 || dataSize > static_cast<int64_t>(size)) std::abort();
    }
    const int64_t one = 1;
    TMtrChapterQuery query{};
    query.Size = sizeof query;
    query.One = &one;
    query.OneFlag = 1;
    mtrGetChapter(handle, &query);
    if (query.ChapterIndicator < 0) std::abort();
    mtrClose(&handle);
    if (handle != 0) std::abort();
    return 0;
}
