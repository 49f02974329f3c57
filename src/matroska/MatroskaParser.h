#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ByteSource.h"

namespace kodra::mtr {

// What one inspection can ask about a file, read once when it is opened. Optional fields tell "absent"
// from a value; the defaults of the format are applied by the accessors, not stored. A track's statistics
// are kept only where they are current (Inc_matroska.h says when).
struct TrackModel {
    std::optional<uint64_t> number;
    std::optional<uint64_t> type;
    std::optional<uint64_t> uid;
    std::optional<std::string> codecId;
    std::optional<double> samplingFrequency;
    std::optional<uint64_t> channels;
    std::optional<uint64_t> pixelWidth;        // Video's PixelWidth
    std::optional<uint64_t> pixelHeight;       // Video's PixelHeight
    std::optional<uint64_t> defaultDuration;   // nanoseconds per frame
    std::optional<double> bitRate;             // bits per second, from the track's "BPS" statistics tag, where current
    std::optional<std::string> language;       // Language (ISO 639-2)
    std::optional<std::string> languageBcp47;  // LanguageBCP47
    std::optional<std::string> name;
    std::optional<uint64_t> flagDefault;
    std::optional<uint64_t> flagForced;
    std::optional<int64_t> byteCount;  // from the track's "NUMBER_OF_BYTES" statistics tag, where current

    double samplingFrequencyOrDefault() const { return samplingFrequency.value_or(8000.0); }
    uint64_t channelsOrDefault() const { return channels.value_or(1); }
    // LanguageBCP47 unless empty, else Language ("und" when empty), else Language's default, "eng".
    std::string languageOrDefault() const;
    bool isDefault() const { return flagDefault.value_or(1) != 0; }
    bool isForced() const { return flagForced.value_or(0) != 0; }
};

struct AttachmentModel {
    std::optional<std::string> fileName;
    std::optional<std::string> mimeType;
    std::optional<std::string> description;
    std::optional<uint64_t> dataSize;  // FileData's size, from its element header
};

struct SegmentModel {
    std::optional<uint64_t> timestampScale;
    std::optional<double> duration;  // in ticks, as stored
    std::optional<std::string> muxingApp;
    std::optional<std::string> writingApp;
    std::optional<int64_t> dateUtc;  // DateUTC: nanoseconds since 2001-01-01 00:00:00 UTC
    std::vector<TrackModel> tracks;
    // The attachments mkvextract can extract, in its order (its identifier is the position + 1): those of
    // every Attachments element, in file order, that hold a FileData and a MIME type.
    std::vector<AttachmentModel> attachments;
    uint64_t chapterAtoms = 0;  // ChapterAtom elements directly under an EditionEntry
    uint64_t tagCount = 0;      // Tag elements directly under the Segment's Tags
    uint64_t fileSize = 0;
    std::optional<uint64_t> segmentEnd;  // the Segment's data start + its declared size; none when unknown
    // Where the first Cues' header is, and the end of what it may span: the index is read only when
    // its points are asked for (countCuePoints), since it can be far larger than all the rest.
    struct CuesPlace {
        uint64_t position = 0;
        uint64_t segmentEnd = 0;
    };
    std::optional<CuesPlace> cues;

    uint64_t timestampScaleOrDefault() const;
    int64_t durationTicks() const;  // Duration rounded to whole ticks; 0 when absent or not a number
};

// Caps that keep a hostile file from costing more than a real one.
constexpr size_t kMaxTracks = 4096;
constexpr size_t kMaxAttachments = 65536;
constexpr uint64_t kMaxMetadataElement = 16ull * 1024 * 1024;  // bytes of one metadata element walked
// How much of a Segment without a seek index is read at its end for what lies after the Clusters: first
// what mkvmerge and ffmpeg write there (Tags, a SeekHead, the end of the Cues), more when that isn't enough.
constexpr uint64_t kTailWindow = 16 * 1024;
constexpr uint64_t kWideTailWindow = 1024 * 1024;

struct ParseStats {
    uint64_t bytesRead = 0;
};

// Reads the EBML header and the first Segment's metadata. Empty when the source is not Matroska (no
// EBML header or one whose own size can't be read, a DocType other than "matroska" or "webm", or no
// Segment after the header). A header child that can't be read ends the header, not the file (see
// readEbmlHeader); a file that is damaged further on still gives whatever could be read before the damage.
std::optional<SegmentModel> parseMatroska(ByteSource& source, ParseStats* stats = nullptr);

// The CuePoints of the Cues at `place` that name each track number (a point counts once per track it
// names); empty when there is no Cues element there. At most kMaxTracks numbers.
std::unordered_map<uint64_t, uint64_t> countCuePoints(ByteSource& source, const SegmentModel::CuesPlace& place,
                                                      ParseStats* stats = nullptr);

}  // namespace kodra::mtr
