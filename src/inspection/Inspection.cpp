#include "inspection/Inspection.h"

#include <functional>
#include <optional>

#include "common/FileSystem.h"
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

Message trackCountMessage(int32_t count) {
    if (count >= 2) return Message::counted(KODRA_COUNTED("Inspection", "%n Tracks found."), nullptr, count);
    if (count == 1) return Message::text(KODRA_TEXT("Inspection", "Only one Track found."));
    return Message::text(KODRA_TEXT("Inspection", "No Track found."));
}

Message attachmentItemMessage(const char* fileName, const char* firstDetail, const char* secondDetail, int64_t uid) {
    const auto text = [](const char* t) { return t ? std::string(t) : std::string(); };
    return Message::text(KODRA_TEXT("Inspection", "Attachments: %1 (%2,%3), UID: %4"),
                         {text(fileName), text(firstDetail), text(secondDetail), std::to_string(uid)});
}

std::vector<ContentItem> listedItems(const InspectionResult& file, const std::string& path, PathStyle style) {
    std::vector<ContentItem> items = file.items;
    if (file.hasChapters) items.push_back(kindItem(ItemKind::Chapters));
    if (file.hasTags) items.push_back(kindItem(ItemKind::Tags));
    if (listsCuesheet(file, path, style)) items.push_back(kindItem(ItemKind::Cuesheet));
    return items;
}

bool listsCuesheet(const InspectionResult& file, const std::string& path, PathStyle style) {
    return file.hasChapters && file.hasTags && asciiLower(extensionPart(path, style)) == ".mka";
}

Message trackDetailsMessage(const std::string& language, const std::string& name, bool isDefault, bool isForced) {
    std::vector<Message> parts{" [" + language + "]"};
    //: A track's name, quoted.
    if (!name.empty())
        parts.insert(parts.end(), {std::string(" "), Message::text(KODRA_TEXT("Inspection", "\"%1\""), {name})});
    if (isDefault || isForced) {
        parts.emplace_back(" ");
        parts.push_back(Message::text(isDefault && isForced ? KODRA_TEXT("Inspection", "(default, forced)")
                                      : isDefault           ? KODRA_TEXT("Inspection", "(default)")
                                                            : KODRA_TEXT("Inspection", "(forced)")));
    }
    return Message::sequence(std::move(parts));
}

Message docTypeMessage(const std::string& docType, bool unusual) {
    if (!unusual) return {};
    if (docType.empty()) return Message::text(KODRA_TEXT("Inspection", "No DocType (read as Matroska)"));
    //: DocType is the name of a field of the file's header; %1 is its value as the file has it.
    return Message::text(KODRA_TEXT("Inspection", "DocType: %1 (read as Matroska)"), {docType});
}

Message cutShortMessage(int64_t fileSize, int64_t expectedFileSize, const NumberSeparators& separators) {
    if (fileSize < 0 || expectedFileSize <= fileSize) return {};
    const auto bytes = [&separators](int64_t n) { return FormatNumber(static_cast<double>(n), 20, 0, separators); };
    return Message::text(KODRA_TEXT("Inspection", "The file seems cut short: %1 of %2 bytes."),
                         {bytes(fileSize), bytes(expectedFileSize)});
}

InspectionResult inspectMatroska(const std::string& path8bit, const NumberSeparators& separators, PathStyle style,
                                 const MatroskaReaderCalls& reader, CuePoints cuePoints) {
    WalkOptions options;
    options.cuePoints = cuePoints == CuePoints::Read;
    std::optional<MatroskaAnswers> answers = walkMatroskaFile(reader, openablePath(path8bit).c_str(), options);
    if (!answers) return {};
    return inspectAnswers(std::move(*answers), path8bit, separators, style);
}

InspectionResult inspectSummary(const MatroskaAnswers& a, const std::string& path8bit,
                                const NumberSeparators& separators, PathStyle style) {
    InspectionResult result;
    result.valid = true;
    result.summaryMessages = {
        Message::text(KODRA_TEXT("Inspection", "Selection of a Matroska File...")),
        Message::text(KODRA_TEXT("Inspection", "Parsing %1 ..."), {fileNamePart(path8bit, style)}),
        Message::text(KODRA_TEXT("Inspection", "Muxing App found: %1"), {a.muxingApp}),
        Message::text(KODRA_TEXT("Inspection", "Writing App found: %1"), {a.writingApp}),
        Message::text(KODRA_TEXT("Inspection", "File Duration: %1"),
                      {FormatDuration(durationSeconds(a.timeScale, a.durationTicks))}),
        trackCountMessage(low32(a.trackCount))};
    result.hasChapters = a.chapterIndicator > 0;
    result.hasTags = a.tagCount > 0;
    const Message docType = docTypeMessage(a.docType, a.unusualDocType == 1);
    if (!docType.empty()) result.summaryMessages.push_back(docType);
    result.cutShortMessage = cutShortMessage(a.fileSize, a.expectedFileSize, separators);
    if (!result.cutShortMessage.empty()) result.summaryMessages.push_back(result.cutShortMessage);
    return result;
}

void listItems(MatroskaAnswers& a, const NumberSeparators& separators, const std::function<void(ContentItem&&)>& take) {
    for (std::size_t i = 0; i < a.tracks.size(); ++i) {
        TrackAnswers& t = a.tracks[i];
        ContentItem track;
        track.kind = ItemKind::Track;
        track.trackPosition = static_cast<int32_t>(i);
        const int32_t type = low32(t.type);
        track.codecId = std::move(t.codecId);
        const std::string number = std::to_string(t.number);
        std::vector<Message> parts;
        if (type == 1) {
            parts.push_back(Message::text(KODRA_TEXT("Inspection", "Track %1: video (%2)"), {number, track.codecId}));
        } else if (type == 2) {
            parts.push_back(Message::text(KODRA_TEXT("Inspection", "Track %1: audio (%2 Hz, %3 ch, %4)"),
                                          {number, FormatNumber(t.samplingFrequency, 6, 0, separators),
                                           std::to_string(t.channels), track.codecId}));
        } else if (type == 17) {
            parts.push_back(
                Message::text(KODRA_TEXT("Inspection", "Track %1: subtitles (%2)"), {number, track.codecId}));
        } else {
            parts.push_back(Message::text(KODRA_TEXT("Inspection", "Track %1: other (%2)"), {number, track.codecId}));
        }
        if (t.bitRateFlag == 1) {
            parts.insert(parts.end(),
                         {std::string(" - "),
                          Message::text(KODRA_TEXT("Inspection", "%1 kbps"),
                                        {FormatNumber(static_cast<double>(t.bitRate) / 1000.0, 8, 2, separators)})});
        }
        track.trackType = type;
        track.language = std::move(t.language);
        track.name = std::move(t.name);
        track.isDefault = t.defaultFlag != 0;
        track.isForced = t.forcedFlag != 0;
        track.byteCount = t.byteCount;
        track.cuePoints = t.cuePoints;
        if (type == 2) {
            track.samplingFrequency = t.samplingFrequency;
            track.channels = t.channels;
        }
        if (type == 1) {
            track.pixelWidth = t.pixelWidth;
            track.pixelHeight = t.pixelHeight;
            track.frameDuration = t.defaultDuration;
        }
        parts.push_back(trackDetailsMessage(track.language, track.name, track.isDefault, track.isForced));
        track.label = Message::sequence(std::move(parts));
        take(std::move(track));
    }

    for (AttachmentAnswers& record : a.attachments) {
        ContentItem attachment;
        attachment.kind = ItemKind::Attachment;
        attachment.attachmentId = record.uid;
        attachment.fileName = std::move(record.fileName).value_or("");
        attachment.mimeType = std::move(record.firstDetail).value_or("");
        attachment.label = attachmentItemMessage(attachment.fileName.c_str(), attachment.mimeType.c_str(),
                                                 record.secondDetail.value_or("").c_str(), record.uid);
        attachment.size = record.dataSize;
        take(std::move(attachment));
    }
}

InspectionResult inspectAnswers(MatroskaAnswers a, const std::string& path8bit, const NumberSeparators& separators,
                                PathStyle style) {
    InspectionResult result = inspectSummary(a, path8bit, separators, style);
    result.items.reserve(a.tracks.size() + a.attachments.size());
    listItems(a, separators, [&result](ContentItem&& item) { result.items.push_back(std::move(item)); });
    return result;
}

}  // namespace kodra
