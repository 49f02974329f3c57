#include "inspection/Inspection.h"

#include <cstring>

#include "common/TextUtil.h"

namespace kodra {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

int32_t low32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// One text buffer for the whole inspection, as the reader contract has it: texts are read right after
// each call, and the buffer is not emptied between property calls.
class TextBuffer {
public:
    TextBuffer() : m_bytes(mtrTextBufferSize, '\0') {}
    char* data() { return m_bytes.data(); }
    void clear() { std::memset(m_bytes.data(), 0, m_bytes.size()); }
    // The text up to its zero, never past the buffer's end.
    std::string text() const { return std::string(m_bytes.data(), strnlen(m_bytes.data(), m_bytes.size())); }
    // A text the reader handed back by address: bounded by the buffer when it points into it.
    std::string textAt(const char* at) const {
        if (!at) return {};
        const char* begin = m_bytes.data();
        const char* end = begin + m_bytes.size();
        if (at >= begin && at < end) return std::string(at, strnlen(at, static_cast<std::size_t>(end - at)));
        return std::string(at);
    }

private:
    std::vector<char> m_bytes;
};

}  // namespace

int32_t durationSeconds(int64_t timeScaleResult, int64_t durationTicks) {
    const int64_t timeScale = low32(timeScaleResult);
    const auto product = static_cast<int64_t>(static_cast<uint64_t>(timeScale) * static_cast<uint64_t>(durationTicks));
    return low32(product / kNanosecondsPerSecond);
}

std::string trackCountLine(int32_t count) {
    if (count >= 2) return std::to_string(count) + " Tracks found.";
    if (count == 1) return "Only one Track found.";
    return "No Track found.";
}

std::string attachmentItemText(const char* fileName, const char* firstDetail, const char* secondDetail, int64_t uid) {
    const auto text = [](const char* t) { return t ? std::string(t) : std::string(); };
    return "Attachments: " + text(fileName) + " (" + text(firstDetail) + "," + text(secondDetail) +
           "), UID: " + std::to_string(uid);
}

std::vector<ContentItem> listedItems(const InspectionResult& file, const std::string& path, PathStyle style) {
    std::vector<ContentItem> items = file.items;
    if (file.hasChapters) items.push_back(kindItem(ItemKind::Chapters));
    if (file.hasTags) items.push_back(kindItem(ItemKind::Tags));
    if (file.hasChapters && file.hasTags && asciiLower(extensionPart(path, style)) == ".mka")
        items.push_back(kindItem(ItemKind::Cuesheet));
    return items;
}

std::string trackDetails(const std::string& language, const std::string& name, bool isDefault, bool isForced) {
    std::string out = " [" + language + "]";
    if (!name.empty()) out += " \"" + name + "\"";
    if (isDefault && isForced) out += " (default, forced)";
    else if (isDefault) out += " (default)";
    else if (isForced) out += " (forced)";
    return out;
}

std::string cutShortLine(int64_t fileSize, int64_t expectedFileSize, const NumberSeparators& separators) {
    if (fileSize < 0 || expectedFileSize <= fileSize) return {};
    const auto bytes = [&separators](int64_t n) { return FormatNumber(static_cast<double>(n), 20, 0, separators); };
    return "The file seems cut short: " + bytes(fileSize) + " of " + bytes(expectedFileSize) + " bytes.";
}

InspectionResult inspectMatroska(const std::string& path8bit, const NumberSeparators& separators, PathStyle style,
                                 const MatroskaReaderCalls& reader) {
    InspectionResult result;
    TextBuffer buffer;
    TMtrHandle handle = 0;
    reader.openRead(path8bit.c_str(), &handle);
    if (handle == 0) return result;
    result.valid = true;

    result.summary.push_back("Selection of a Matroska File...");
    result.summary.push_back("Parsing " + fileNamePart(path8bit, style) + " ...");
    reader.segmentProperty(handle, mtrSegmentMuxingApp, buffer.data());
    result.summary.push_back("Muxing App found: " + buffer.text());
    reader.segmentProperty(handle, mtrSegmentWritingApp, buffer.data());
    result.summary.push_back("Writing App found: " + buffer.text());

    const int64_t timeScale = reader.segmentProperty(handle, mtrSegmentTimeScale, nullptr);
    const int64_t ticks = reader.segmentProperty(handle, mtrSegmentDuration, nullptr);
    result.summary.push_back("File Duration: " + FormatDuration(durationSeconds(timeScale, ticks)));

    const int32_t trackCount = low32(reader.segmentProperty(handle, mtrSegmentTrackCount, nullptr));
    result.summary.push_back(trackCountLine(trackCount));

    // The float cells keep their values from one track to the next; the reader always stores them.
    float samplingFrequency = 0;
    float bitRate = 0;
    for (int32_t i = 0; i < trackCount; ++i) {
        ContentItem track;
        track.kind = ItemKind::Track;
        track.trackPosition = i;
        std::string item = "Track " + std::to_string(reader.trackProperty(handle, mtrTrackNumber, i, nullptr));
        const int32_t type = low32(reader.trackProperty(handle, mtrTrackType, i, nullptr));
        if (type == 1) {
            item += ": video (";
        } else if (type == 2) {
            reader.trackProperty(handle, mtrTrackSamplingFrequency, i, &samplingFrequency);
            const int64_t channels = reader.trackProperty(handle, mtrTrackChannels, i, nullptr);
            item += ": audio (" + FormatNumber(samplingFrequency, 6, 0, separators) + " Hz, " +
                    std::to_string(channels) + " ch, ";
        } else if (type == 17) {
            item += ": subtitles (";
        } else {
            item += ": other (";
        }
        reader.trackProperty(handle, mtrTrackCodecId, i, buffer.data());
        track.codecId = buffer.text();
        item += track.codecId + ")";
        if (reader.trackProperty(handle, mtrTrackBitRateFlag, i, nullptr) == 1) {
            reader.trackProperty(handle, mtrTrackBitRate, i, &bitRate);
            item += " - " + FormatNumber(static_cast<double>(bitRate) / 1000.0, 8, 2, separators) + " kbps";
        }
        track.trackType = type;
        reader.trackProperty(handle, mtrTrackLanguage, i, buffer.data());
        track.language = buffer.text();
        reader.trackProperty(handle, mtrTrackName, i, buffer.data());
        track.name = buffer.text();
        track.isDefault = reader.trackProperty(handle, mtrTrackDefaultFlag, i, nullptr) != 0;
        track.isForced = reader.trackProperty(handle, mtrTrackForcedFlag, i, nullptr) != 0;
        track.byteCount = reader.trackProperty(handle, mtrTrackByteCount, i, nullptr);
        track.cuePoints = reader.trackProperty(handle, mtrTrackCuePoints, i, nullptr);
        item += trackDetails(track.language, track.name, track.isDefault, track.isForced);
        track.text = std::move(item);
        result.items.push_back(std::move(track));
    }

    const int32_t attachmentCount = low32(reader.segmentProperty(handle, mtrSegmentAttachmentCount, nullptr));
    TMtrAttachment record{};
    for (int32_t i = 0; i < attachmentCount; ++i) {
        buffer.clear();
        record.Size = static_cast<int32_t>(sizeof(TMtrAttachment));
        record.Index = i;
        record.BufferSize = mtrTextBufferSize;
        record.Buffer = buffer.data();
        // A reader that leaves an output untouched must not hand us the previous attachment's texts.
        record.Uid = 0;
        record.FileName = record.FirstDetail = record.SecondDetail = nullptr;
        reader.attachment(handle, &record);
        ContentItem attachment;
        attachment.kind = ItemKind::Attachment;
        attachment.attachmentId = record.Uid;
        attachment.fileName = buffer.textAt(record.FileName);
        attachment.mimeType = buffer.textAt(record.FirstDetail);
        attachment.text = attachmentItemText(attachment.fileName.c_str(), buffer.textAt(record.FirstDetail).c_str(),
                                             buffer.textAt(record.SecondDetail).c_str(), record.Uid);
        attachment.size = reader.attachmentProperty(handle, mtrAttachmentDataSize, i, nullptr);
        result.items.push_back(std::move(attachment));
    }

    const int64_t one = 1;
    TMtrChapterQuery query{};
    query.Size = static_cast<int32_t>(sizeof(TMtrChapterQuery));
    query.One = &one;
    query.Zero1 = 0;
    query.Zero2 = 0;
    query.OneFlag = 1;
    reader.chapter(handle, &query);
    result.hasChapters = query.ChapterIndicator > 0;

    result.hasTags = reader.segmentProperty(handle, mtrSegmentTagCount, nullptr) > 0;
    const int64_t fileSize = reader.segmentProperty(handle, mtrSegmentFileSize, nullptr);
    const int64_t expectedFileSize = reader.segmentProperty(handle, mtrSegmentExpectedFileSize, nullptr);
    result.cutShort = cutShortLine(fileSize, expectedFileSize, separators);
    if (!result.cutShort.empty()) result.summary.push_back(result.cutShort);

    reader.close(&handle);
    return result;
}

}  // namespace kodra
