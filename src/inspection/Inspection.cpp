#include "inspection/Inspection.h"

#include <optional>

#include "common/TextUtil.h"

namespace kodra {

namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

int32_t low32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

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
    if (isDefault && isForced)
        out += " (default, forced)";
    else if (isDefault)
        out += " (default)";
    else if (isForced)
        out += " (forced)";
    return out;
}

std::string cutShortLine(int64_t fileSize, int64_t expectedFileSize, const NumberSeparators& separators) {
    if (fileSize < 0 || expectedFileSize <= fileSize) return {};
    const auto bytes = [&separators](int64_t n) { return FormatNumber(static_cast<double>(n), 20, 0, separators); };
    return "The file seems cut short: " + bytes(fileSize) + " of " + bytes(expectedFileSize) + " bytes.";
}

InspectionResult inspectMatroska(const std::string& path8bit, const NumberSeparators& separators, PathStyle style,
                                 const MatroskaReaderCalls& reader, CuePoints cuePoints) {
    InspectionResult result;
    WalkOptions options;
    options.cuePoints = cuePoints == CuePoints::Read;
    const std::optional<MatroskaAnswers> answers = walkMatroskaFile(reader, path8bit.c_str(), options);
    if (!answers) return result;
    const MatroskaAnswers& a = *answers;
    result.valid = true;

    result.summary.push_back("Selection of a Matroska File...");
    result.summary.push_back("Parsing " + fileNamePart(path8bit, style) + " ...");
    result.summary.push_back("Muxing App found: " + a.muxingApp);
    result.summary.push_back("Writing App found: " + a.writingApp);
    result.summary.push_back("File Duration: " + FormatDuration(durationSeconds(a.timeScale, a.durationTicks)));
    result.summary.push_back(trackCountLine(low32(a.trackCount)));

    for (std::size_t i = 0; i < a.tracks.size(); ++i) {
        const TrackAnswers& t = a.tracks[i];
        ContentItem track;
        track.kind = ItemKind::Track;
        track.trackPosition = static_cast<int32_t>(i);
        std::string item = "Track " + std::to_string(t.number);
        const int32_t type = low32(t.type);
        if (type == 1) {
            item += ": video (";
        } else if (type == 2) {
            item += ": audio (" + FormatNumber(t.samplingFrequency, 6, 0, separators) + " Hz, " +
                    std::to_string(t.channels) + " ch, ";
        } else if (type == 17) {
            item += ": subtitles (";
        } else {
            item += ": other (";
        }
        track.codecId = t.codecId;
        item += track.codecId + ")";
        if (t.bitRateFlag == 1) {
            item += " - " + FormatNumber(static_cast<double>(t.bitRate) / 1000.0, 8, 2, separators) + " kbps";
        }
        track.trackType = type;
        track.language = t.language;
        track.name = t.name;
        track.isDefault = t.defaultFlag != 0;
        track.isForced = t.forcedFlag != 0;
        track.byteCount = t.byteCount;
        track.cuePoints = t.cuePoints;
        item += trackDetails(track.language, track.name, track.isDefault, track.isForced);
        track.text = std::move(item);
        result.items.push_back(std::move(track));
    }

    for (const AttachmentAnswers& record : a.attachments) {
        ContentItem attachment;
        attachment.kind = ItemKind::Attachment;
        attachment.attachmentId = record.uid;
        attachment.fileName = record.fileName.value_or("");
        attachment.mimeType = record.firstDetail.value_or("");
        attachment.text = attachmentItemText(attachment.fileName.c_str(), attachment.mimeType.c_str(),
                                             record.secondDetail.value_or("").c_str(), record.uid);
        attachment.size = record.dataSize;
        result.items.push_back(std::move(attachment));
    }

    result.hasChapters = a.chapterIndicator > 0;
    result.hasTags = a.tagCount > 0;
    result.cutShort = cutShortLine(a.fileSize, a.expectedFileSize, separators);
    if (!result.cutShort.empty()) result.summary.push_back(result.cutShort);
    return result;
}

}  // namespace kodra
