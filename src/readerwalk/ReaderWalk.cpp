#include "readerwalk/ReaderWalk.h"

#include <algorithm>

#include <cstring>

namespace kodra {

namespace {

int32_t low32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

class TextBuffer {
public:
    explicit TextBuffer(char* given) : m_data(given) {
        if (!m_data) {
            m_own.assign(mtrTextBufferSize, '\0');
            m_data = m_own.data();
        }
    }
    char* data() { return m_data; }
    // All an attachment record needs of the buffer (Inc_matroska.h): an empty text at its start. The reader
    // writes each text it reports with its zero, so the rest is never read as it was.
    void empty() { m_data[0] = '\0'; }
    // The text up to its zero, never past the buffer's end.
    std::string text() const { return std::string(m_data, strnlen(m_data, mtrTextBufferSize)); }
    // A text the reader handed back by address: bounded by the buffer when it points into it.
    std::optional<std::string> textAt(const char* at) const {
        if (!at) return std::nullopt;
        const char* end = m_data + mtrTextBufferSize;
        if (at >= m_data && at < end) return std::string(at, strnlen(at, static_cast<std::size_t>(end - at)));
        return std::string(at);
    }

private:
    char* m_data;
    std::vector<char> m_own;
};

class Walk {
public:
    Walk(const MatroskaReaderCalls& reader, TMtrHandle& handle, const WalkOptions& options)
        : m_reader(reader), m_handle(handle), m_options(options), m_buffer(options.textBuffer) {}

    MatroskaAnswers run() {
        MatroskaAnswers a;
        a.muxingApp = segmentText(mtrSegmentMuxingApp);
        a.writingApp = segmentText(mtrSegmentWritingApp);
        a.timeScale = m_reader.segmentProperty(m_handle, mtrSegmentTimeScale, nullptr);
        a.durationTicks = m_reader.segmentProperty(m_handle, mtrSegmentDuration, nullptr);
        a.trackCount = m_reader.segmentProperty(m_handle, mtrSegmentTrackCount, nullptr);
        a.tracks.reserve(reserved(a.trackCount));
        for (int32_t i = 0; i < low32(a.trackCount); ++i) a.tracks.push_back(track(i));
        a.attachmentCount = m_reader.segmentProperty(m_handle, mtrSegmentAttachmentCount, nullptr);
        a.attachments.reserve(reserved(a.attachmentCount));
        for (int32_t i = 0; i < low32(a.attachmentCount); ++i) a.attachments.push_back(attachment(i));
        a.chapterIndicator = chapterIndicator();
        a.tagCount = m_reader.segmentProperty(m_handle, mtrSegmentTagCount, nullptr);
        a.fileSize = m_reader.segmentProperty(m_handle, mtrSegmentFileSize, nullptr);
        a.expectedFileSize = m_reader.segmentProperty(m_handle, mtrSegmentExpectedFileSize, nullptr);
        a.docType = segmentText(mtrSegmentDocType, &a.unusualDocType);
        if (m_options.details) a.durationNs = m_reader.segmentProperty(m_handle, mtrSegmentDurationNs, nullptr);
        m_reader.close(&m_handle);
        return a;
    }

private:
    ReaderWalkObserver* observer() const { return m_options.observer; }

    // Room for a count the reader gives, up to what any file holds: a reader that says more is read as far
    // as it answers, the list growing as it goes.
    static std::size_t reserved(int64_t count) {
        return static_cast<std::size_t>(std::clamp<int32_t>(low32(count), 0, 1 << 16));
    }

    std::string segmentText(int32_t property, int64_t* result = nullptr) {
        const int64_t answer = m_reader.segmentProperty(m_handle, property, m_buffer.data());
        if (result) *result = answer;
        if (observer()) observer()->afterText(property, m_buffer.data());
        return m_buffer.text();
    }

    std::string trackText(int32_t property, int32_t index) {
        m_reader.trackProperty(m_handle, property, index, m_buffer.data());
        if (observer()) observer()->afterText(property, m_buffer.data());
        return m_buffer.text();
    }

    float trackFloat(int32_t property, int32_t index, float& cell) {
        if (observer()) observer()->beforeFloat(cell);
        m_reader.trackProperty(m_handle, property, index, &cell);
        return cell;
    }

    int64_t trackNumber(int32_t property, int32_t index) {
        return m_reader.trackProperty(m_handle, property, index, nullptr);
    }

    TrackAnswers track(int32_t i) {
        TrackAnswers t;
        t.number = trackNumber(mtrTrackNumber, i);
        t.type = trackNumber(mtrTrackType, i);
        if (m_options.everyTrackQuestion || low32(t.type) == 2) {
            t.samplingFrequency = trackFloat(mtrTrackSamplingFrequency, i, m_samplingFrequency);
            t.channels = trackNumber(mtrTrackChannels, i);
        }
        const bool video = m_options.everyTrackQuestion || low32(t.type) == 1;
        if (video) {
            t.pixelWidth = trackNumber(mtrTrackPixelWidth, i);
            t.pixelHeight = trackNumber(mtrTrackPixelHeight, i);
            t.defaultDuration = trackNumber(mtrTrackDefaultDuration, i);
        }
        t.codecId = trackText(mtrTrackCodecId, i);
        t.bitRateFlag = trackNumber(mtrTrackBitRateFlag, i);
        if (m_options.everyTrackQuestion || t.bitRateFlag == 1) t.bitRate = trackFloat(mtrTrackBitRate, i, m_bitRate);
        t.language = trackText(mtrTrackLanguage, i);
        t.name = trackText(mtrTrackName, i);
        t.defaultFlag = trackNumber(mtrTrackDefaultFlag, i);
        t.forcedFlag = trackNumber(mtrTrackForcedFlag, i);
        t.byteCount = trackNumber(mtrTrackByteCount, i);
        if (m_options.everyTrackQuestion || m_options.cuePoints) t.cuePoints = trackNumber(mtrTrackCuePoints, i);
        if (m_options.details) {
            t.uid = static_cast<uint64_t>(trackNumber(mtrTrackUid, i));
            t.languageStored = trackText(mtrTrackLanguageStored, i);
            t.languageBcp47 = trackText(mtrTrackLanguageBcp47, i);
            t.enabledFlag = trackNumber(mtrTrackEnabledFlag, i);
            if (!video) {
                t.defaultDuration = trackNumber(mtrTrackDefaultDuration, i);
                t.pixelWidth = trackNumber(mtrTrackPixelWidth, i);
                t.pixelHeight = trackNumber(mtrTrackPixelHeight, i);
            }
        }
        return t;
    }

    AttachmentAnswers attachment(int32_t i) {
        m_buffer.empty();
        TMtrAttachment record{};
        record.Size = static_cast<int32_t>(sizeof(TMtrAttachment));
        record.Index = i;
        record.BufferSize = mtrTextBufferSize;
        record.Buffer = m_buffer.data();
        m_reader.attachment(m_handle, &record);
        if (observer()) observer()->afterAttachment(record, m_buffer.data());
        AttachmentAnswers answers;
        answers.uid = record.Uid;
        answers.fileName = m_buffer.textAt(record.FileName);
        answers.firstDetail = m_buffer.textAt(record.FirstDetail);
        answers.secondDetail = m_buffer.textAt(record.SecondDetail);
        answers.dataSize = m_reader.attachmentProperty(m_handle, mtrAttachmentDataSize, i, nullptr);
        if (m_options.details)
            answers.fileUid =
                static_cast<uint64_t>(m_reader.attachmentProperty(m_handle, mtrAttachmentFileUid, i, nullptr));
        return answers;
    }

    int32_t chapterIndicator() {
        const int64_t one = 1;
        TMtrChapterQuery query{};
        query.Size = static_cast<int32_t>(sizeof(TMtrChapterQuery));
        query.One = &one;
        query.Zero1 = 0;
        query.Zero2 = 0;
        query.OneFlag = 1;
        if (observer()) observer()->beforeChapter(query);
        m_reader.chapter(m_handle, &query);
        return query.ChapterIndicator;
    }

    const MatroskaReaderCalls& m_reader;
    TMtrHandle& m_handle;
    const WalkOptions& m_options;
    TextBuffer m_buffer;
    // The float cells keep their values from one track to the next (a reader that left one alone would
    // show the last value stored); the reader always stores them.
    float m_samplingFrequency = 0;
    float m_bitRate = 0;
};

}  // namespace

MatroskaAnswers walkMatroska(const MatroskaReaderCalls& reader, TMtrHandle& handle, const WalkOptions& options) {
    return Walk(reader, handle, options).run();
}

std::optional<MatroskaAnswers> walkMatroskaFile(const MatroskaReaderCalls& reader, const char* path,
                                                const WalkOptions& options) {
    TMtrHandle handle = 0;
    reader.openRead(path, &handle);
    if (handle == 0) return std::nullopt;
    return walkMatroska(reader, handle, options);
}

}  // namespace kodra
