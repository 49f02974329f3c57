// The operations of Inc_matroska.h over MatroskaParser. A file is parsed whole when it is opened
// (metadata only, the index left out) and closed again at once; the handle names the parsed model. The
// index is read, from the file opened again, only when a track's cue points are first asked for. Every
// entry point checks its arguments and catches everything, so neither an exception nor a bad argument
// crosses the interface.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "ByteSource.h"
#include "Inc_matroska.h"
#include "MatroskaParser.h"
#include "ReaderInternal.h"

namespace kodra::mtr {

namespace {

constexpr size_t kMaxOpenHandles = 65536;

struct OpenFile {
    SegmentModel model;
    // The source again, for the index (a file by its name; bytes in memory the caller keeps alive).
    std::function<std::unique_ptr<ByteSource>()> reopen;
    // CuePoints by track number, read at the first question.
    mutable std::once_flag cuesRead;
    mutable std::unordered_map<uint64_t, uint64_t> cuePoints;

    uint64_t cuePointsOf(const TrackModel& track) const {
        if (!model.cues || !track.number) return 0;
        std::call_once(cuesRead, [this] {
            try {
                if (std::unique_ptr<ByteSource> source = reopen ? reopen() : nullptr)
                    cuePoints = countCuePoints(*source, *model.cues);
            } catch (...) {
                cuePoints.clear();  // as if there were no index
            }
        });
        const auto found = cuePoints.find(*track.number);
        return found == cuePoints.end() ? 0 : found->second;
    }
};

// Handles are never zero and not reused while open; several threads may open, ask and close at once.
// Lookups hand out shared ownership, so a close racing a query can't free the model under it.
class HandleTable {
public:
    TMtrHandle add(std::shared_ptr<const OpenFile> file) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_files.size() >= kMaxOpenHandles) return 0;
        do {
            ++m_next;
        } while (m_next == 0 || m_files.count(m_next) != 0);
        m_files.emplace(m_next, std::move(file));
        return m_next;
    }
    std::shared_ptr<const OpenFile> find(TMtrHandle handle) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_files.find(handle);
        return found == m_files.end() ? nullptr : found->second;
    }
    void remove(TMtrHandle handle) {
        std::shared_ptr<const OpenFile> released;
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_files.find(handle);
        if (found == m_files.end()) return;
        released = std::move(found->second);
        m_files.erase(found);
    }
    size_t size() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_files.size();
    }

private:
    std::mutex m_mutex;
    std::unordered_map<TMtrHandle, std::shared_ptr<const OpenFile>> m_files;
    TMtrHandle m_next = 0;
};

HandleTable& handles() {
    static HandleTable table;
    return table;
}

TMtrHandle openSource(ByteSource& source, std::function<std::unique_ptr<ByteSource>()> reopen) {
    std::optional<SegmentModel> model = parseMatroska(source);
    if (!model) return 0;
    auto file = std::make_shared<OpenFile>();
    file->model = std::move(*model);
    file->reopen = std::move(reopen);
    return handles().add(std::move(file));
}

// Texts are at most kMaxTextLength bytes by construction; the cut here keeps the buffer contract even so.
void writeText(void* destination, const std::string& text) {
    if (destination == nullptr) return;
    auto* out = static_cast<char*>(destination);
    const size_t n = std::min(text.size(), static_cast<size_t>(mtrTextBufferSize - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
void writeText(void* destination, const std::optional<std::string>& text) {
    writeText(destination, text ? *text : std::string());
}

void writeFloat(void* destination, double value) {
    if (destination == nullptr) return;
    const auto cell = static_cast<float>(value);
    std::memcpy(destination, &cell, sizeof cell);
}

// An unknown property or a bad handle or index: 0, an empty text when a buffer was passed (one zero
// byte fits a text buffer and a float cell alike), and a zero float cell for a float property.
int64_t emptyAnswer(int32_t property, bool track, void* destination) {
    if (destination == nullptr) return 0;
    if (track && (property == mtrTrackSamplingFrequency || property == mtrTrackBitRate)) {
        writeFloat(destination, 0.0);
    } else {
        static_cast<char*>(destination)[0] = '\0';
    }
    return 0;
}

int64_t segmentProperty(const SegmentModel& m, int32_t property, void* destination) {
    switch (property) {
        case mtrSegmentTimeScale:
            return static_cast<int64_t>(m.timestampScaleOrDefault());
        case mtrSegmentMuxingApp:
            writeText(destination, m.muxingApp);
            return 0;
        case mtrSegmentWritingApp:
            writeText(destination, m.writingApp);
            return 0;
        case mtrSegmentDuration:
            return m.durationTicks();
        case mtrSegmentTrackCount:
            return static_cast<int64_t>(m.tracks.size());
        case mtrSegmentAttachmentCount:
            return static_cast<int64_t>(m.attachments.size());
        case mtrSegmentTagCount:
            return static_cast<int64_t>(m.tagCount);
        case mtrSegmentFileSize:
            return static_cast<int64_t>(m.fileSize);
        case mtrSegmentExpectedFileSize:
            // A declared size is below 2^56, so the sum fits.
            return static_cast<int64_t>(m.segmentEnd.value_or(0));
        default:
            return emptyAnswer(property, false, destination);
    }
}

int64_t trackProperty(const OpenFile& file, const TrackModel& t, int32_t property, void* destination) {
    switch (property) {
        case mtrTrackChannels:
            return static_cast<int64_t>(t.channelsOrDefault());
        case mtrTrackCodecId:
            writeText(destination, t.codecId);
            return 0;
        case mtrTrackSamplingFrequency:
            writeFloat(destination, t.samplingFrequencyOrDefault());
            return 0;
        case mtrTrackNumber:
            return static_cast<int64_t>(t.number.value_or(0));
        case mtrTrackType:
            return static_cast<int64_t>(t.type.value_or(0));
        case mtrTrackBitRate:
            writeFloat(destination, t.bitRate.value_or(0.0));
            return 0;
        case mtrTrackBitRateFlag:
            return t.bitRate ? 1 : 0;
        case mtrTrackLanguage:
            writeText(destination, t.languageOrDefault());
            return 0;
        case mtrTrackName:
            writeText(destination, t.name);
            return 0;
        case mtrTrackDefaultFlag:
            return t.isDefault() ? 1 : 0;
        case mtrTrackForcedFlag:
            return t.isForced() ? 1 : 0;
        case mtrTrackByteCount:
            return t.byteCount.value_or(-1);
        case mtrTrackPixelWidth:
            return static_cast<int64_t>(std::min<uint64_t>(t.pixelWidth.value_or(0), INT64_MAX));
        case mtrTrackPixelHeight:
            return static_cast<int64_t>(std::min<uint64_t>(t.pixelHeight.value_or(0), INT64_MAX));
        case mtrTrackDefaultDuration:
            return static_cast<int64_t>(std::min<uint64_t>(t.defaultDuration.value_or(0), INT64_MAX));
        case mtrTrackCuePoints:
            return static_cast<int64_t>(std::min<uint64_t>(file.cuePointsOf(t), INT64_MAX));
        default:
            return emptyAnswer(property, true, destination);
    }
}

int64_t attachmentProperty(const AttachmentModel& a, int32_t property, void* destination) {
    switch (property) {
        case mtrAttachmentDataSize:
            // An element's size is below 2^56: it fits.
            return a.dataSize ? static_cast<int64_t>(*a.dataSize) : -1;
        default:
            return emptyAnswer(property, false, destination);
    }
}

// Lays the three texts out one after the other in the caller's buffer; each gets what room is left, and
// one that no longer fits (not even its zero) is reported as null.
class BufferWriter {
public:
    BufferWriter(char* buffer, size_t size) : m_buffer(buffer), m_size(size) {}
    const char* put(const std::optional<std::string>& text) {
        if (!text || m_buffer == nullptr || m_used >= m_size) return nullptr;
        char* out = m_buffer + m_used;
        const size_t n = std::min(text->size(), m_size - m_used - 1);
        std::memcpy(out, text->data(), n);
        out[n] = '\0';
        m_used += n + 1;
        return out;
    }

private:
    char* m_buffer;
    size_t m_size;
    size_t m_used = 0;
};

}  // namespace

TMtrHandle openMemory(const uint8_t* data, size_t size) {
    try {
        if (data == nullptr && size != 0) return 0;
        MemorySource source(data, size);
        return openSource(source, [data, size] { return std::make_unique<MemorySource>(data, size); });
    } catch (...) {
        return 0;
    }
}

size_t openHandleCount() {
    return handles().size();
}

}  // namespace kodra::mtr

using namespace kodra::mtr;

extern "C" {

MTR_API void mtrOpenRead(const char* fileName, TMtrHandle* handle) {
    if (handle == nullptr) return;
    *handle = 0;
    try {
        std::unique_ptr<ByteSource> source = openFileSource(fileName);
        if (!source) return;
        const std::string name = fileName;
        *handle = openSource(*source, [name] { return openFileSource(name.c_str()); });
    } catch (...) {
        *handle = 0;
    }
}

MTR_API int64_t mtrGetSegmentProperty(TMtrHandle handle, int32_t property, void* destination) {
    try {
        const auto file = handles().find(handle);
        if (!file) return emptyAnswer(property, false, destination);
        return segmentProperty(file->model, property, destination);
    } catch (...) {
        return 0;
    }
}

MTR_API int64_t mtrGetTrackProperty(TMtrHandle handle, int32_t property, int32_t trackIndex, void* destination) {
    try {
        const auto file = handles().find(handle);
        if (!file || trackIndex < 0 || static_cast<size_t>(trackIndex) >= file->model.tracks.size())
            return emptyAnswer(property, true, destination);
        return trackProperty(*file, file->model.tracks[static_cast<size_t>(trackIndex)], property, destination);
    } catch (...) {
        return 0;
    }
}

MTR_API void mtrGetAttachment(TMtrHandle handle, TMtrAttachment* record) {
    // A record of another size is not ours to write into.
    if (record == nullptr || record->Size != static_cast<int32_t>(sizeof(TMtrAttachment))) return;
    try {
        record->Uid = 0;
        record->FileName = nullptr;
        record->SecondDetail = nullptr;
        record->FirstDetail = nullptr;
        const auto file = handles().find(handle);
        const int32_t index = record->Index;
        if (!file || index < 0 || static_cast<size_t>(index) >= file->model.attachments.size()) return;
        const AttachmentModel& attachment = file->model.attachments[static_cast<size_t>(index)];
        // mkvextract selects an attachment by its 1-based position, so that is the identifier it takes.
        record->Uid = static_cast<int64_t>(index) + 1;
        const size_t size = record->BufferSize > 0 ? static_cast<size_t>(record->BufferSize) : 0;
        BufferWriter writer(record->Buffer, size);
        record->FileName = writer.put(attachment.fileName);
        record->FirstDetail = writer.put(attachment.mimeType);
        record->SecondDetail = writer.put(attachment.description);
    } catch (...) {
        record->FileName = nullptr;
        record->SecondDetail = nullptr;
        record->FirstDetail = nullptr;
    }
}

MTR_API int64_t mtrGetAttachmentProperty(TMtrHandle handle, int32_t property, int32_t attachmentIndex,
                                         void* destination) {
    try {
        const auto file = handles().find(handle);
        if (!file || attachmentIndex < 0 || static_cast<size_t>(attachmentIndex) >= file->model.attachments.size())
            return emptyAnswer(property, false, destination);
        return attachmentProperty(file->model.attachments[static_cast<size_t>(attachmentIndex)], property, destination);
    } catch (...) {
        return 0;
    }
}

MTR_API void mtrGetChapter(TMtrHandle handle, TMtrChapterQuery* record) {
    // The request fields are not needed to tell whether chapters exist, so they are not read (One is
    // never dereferenced).
    if (record == nullptr || record->Size != static_cast<int32_t>(sizeof(TMtrChapterQuery))) return;
    try {
        record->ChapterIndicator = 0;
        const auto file = handles().find(handle);
        if (!file) return;
        const uint64_t atoms = file->model.chapterAtoms;
        record->ChapterIndicator = atoms > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(atoms);
    } catch (...) {
        record->ChapterIndicator = 0;
    }
}

MTR_API void mtrClose(TMtrHandle* handle) {
    if (handle == nullptr) return;
    try {
        if (*handle != 0) handles().remove(*handle);
    } catch (...) {
    }
    *handle = 0;
}

}  // extern "C"
