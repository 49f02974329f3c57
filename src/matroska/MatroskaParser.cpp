#include "MatroskaParser.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

#include "EbmlReader.h"
#include "TextNumbers.h"

namespace kodra::mtr {

uint64_t SegmentModel::timestampScaleOrDefault() const {
    // Zero is no valid scale; it would also zero every duration.
    return timestampScale.value_or(0) != 0 ? *timestampScale : 1000000;
}

std::string TrackModel::languageOrDefault() const {
    if (languageBcp47 && !languageBcp47->empty()) return *languageBcp47;
    // Language's default is English: a track without one is English, as mkvmerge reads it (and as older
    // mkvmerge versions write English tracks). An empty one names no language.
    if (!language) return "eng";
    return language->empty() ? "und" : *language;
}

int64_t SegmentModel::durationTicks() const {
    if (!duration || !std::isfinite(*duration)) return 0;
    constexpr double kLimit = 9.2e18;  // inside int64 range, so the rounding below is defined
    const double clamped = std::clamp(*duration, -kLimit, kLimit);
    return roundHalfAway(clamped);
}

namespace {

constexpr size_t kMaxSeekTargets = 1024;
constexpr size_t kMaxSeekHeads = 8;
constexpr size_t kMaxTopLevelBeforeSegment = 16;
constexpr size_t kMaxStatisticsUids = 4 * kMaxTracks;
// A real file's statistics have one writer (two at most, in a file whose Tags were edited): more distinct
// writers than this are noise, and their statistics are not believed.
constexpr size_t kMaxStatisticsSources = 64;
// The largest AttachedFile whose payload may be read over with its headers (parseAttachments).
constexpr uint64_t kSmallAttachedFile = 4 * 1024;
constexpr size_t kAttachmentsBeforeEstimate = 32;

bool isTopLevelId(uint32_t value) {
    switch (value) {
        case id::kEbml:
        case id::kSegment:
        case id::kSeekHead:
        case id::kInfo:
        case id::kTracks:
        case id::kCluster:
        case id::kCues:
        case id::kAttachments:
        case id::kChapters:
        case id::kTags:
            return true;
        default:
            return false;
    }
}

bool isFatal(Status st) {
    return st == Status::kIoError || st == Status::kLimit;
}

// A child that failed on its own (a leaf of a bad width) is skipped; a read failure or a spent budget
// ends everything.
Status keepGoing(Status st) {
    return isFatal(st) ? st : Status::kOk;
}

// A master element is described by a table of rows, one per child element ID it reads: the row says
// which field of the model M the child fills. A new field is one row.
template <class M>
struct FieldRow;

template <class M>
struct DataSizeOf {  // the child's size from its header; its data is not read
    std::optional<uint64_t> M::*field;
};
template <class M>
struct DateOf {  // a date element (EbmlReader::readDate)
    std::optional<int64_t> M::*field;
};
template <class M>
struct CountOf {  // how many such children there are
    uint64_t M::*field;
};
template <class M>
struct AppendTo {  // each nonzero value, up to cap of them
    std::vector<uint64_t> M::*field;
    size_t cap;
};
template <class M>
struct Within {  // a master child whose own children fill the same model
    const FieldRow<M>* rows;
    size_t count;
};

template <class M>
struct FieldRow {
    using Model = M;
    uint32_t id;
    std::variant<std::optional<uint64_t> M::*, std::optional<double> M::*, std::optional<std::string> M::*,
                 DataSizeOf<M>, DateOf<M>, CountOf<M>, AppendTo<M>, Within<M>>
        target;
};

template <class M>
constexpr bool leavesOnly(const FieldRow<M>* rows, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (std::holds_alternative<Within<M>>(rows[i].target)) return false;
    return true;
}

// A master child's rows, which must all be leaves: the tables nest one level at most, so how deep a walk
// goes is fixed here (three levels below a Segment-level element at most), never by the file's nesting.
template <const auto& Rows>
constexpr auto within() {
    using Model = typename std::remove_const_t<std::remove_extent_t<std::remove_reference_t<decltype(Rows)>>>::Model;
    static_assert(leavesOnly(Rows, std::size(Rows)), "a master child's table holds leaves only");
    return Within<Model>{Rows, std::size(Rows)};
}

struct EbmlHeaderModel {
    std::optional<std::string> docType;
};
// The DocTypes of the files read: Matroska's and WebM's.
constexpr std::string_view kMatroskaDocTypes[] = {"matroska", "webm"};
struct SeekModel {
    std::optional<uint64_t> target;
    std::optional<uint64_t> position;
};
struct TagModel {
    std::vector<uint64_t> trackUids;
};
struct SimpleTagModel {
    std::optional<std::string> name;
    std::optional<std::string> value;
};
struct CuePointModel {
    std::vector<uint64_t> trackNumbers;
};

constexpr FieldRow<EbmlHeaderModel> kEbmlHeaderRows[] = {{id::kDocType, &EbmlHeaderModel::docType}};
constexpr FieldRow<SeekModel> kSeekRows[] = {{id::kSeekId, &SeekModel::target},
                                             {id::kSeekPosition, &SeekModel::position}};
constexpr FieldRow<SegmentModel> kInfoRows[] = {{id::kTimestampScale, &SegmentModel::timestampScale},
                                                {id::kDuration, &SegmentModel::duration},
                                                {id::kMuxingApp, &SegmentModel::muxingApp},
                                                {id::kWritingApp, &SegmentModel::writingApp},
                                                {id::kDateUtc, DateOf<SegmentModel>{&SegmentModel::dateUtc}}};
constexpr FieldRow<TrackModel> kAudioRows[] = {{id::kSamplingFrequency, &TrackModel::samplingFrequency},
                                               {id::kChannels, &TrackModel::channels}};
constexpr FieldRow<TrackModel> kVideoRows[] = {{id::kPixelWidth, &TrackModel::pixelWidth},
                                               {id::kPixelHeight, &TrackModel::pixelHeight}};
constexpr FieldRow<TrackModel> kTrackEntryRows[] = {{id::kTrackNumber, &TrackModel::number},
                                                    {id::kTrackUid, &TrackModel::uid},
                                                    {id::kTrackType, &TrackModel::type},
                                                    {id::kCodecId, &TrackModel::codecId},
                                                    {id::kName, &TrackModel::name},
                                                    {id::kLanguage, &TrackModel::language},
                                                    {id::kLanguageBcp47, &TrackModel::languageBcp47},
                                                    {id::kFlagDefault, &TrackModel::flagDefault},
                                                    {id::kFlagForced, &TrackModel::flagForced},
                                                    {id::kDefaultDuration, &TrackModel::defaultDuration},
                                                    {id::kAudio, within<kAudioRows>()},
                                                    {id::kVideo, within<kVideoRows>()}};
constexpr FieldRow<AttachmentModel> kAttachedFileRows[] = {
    {id::kFileName, &AttachmentModel::fileName},
    {id::kFileMimeType, &AttachmentModel::mimeType},
    {id::kFileDescription, &AttachmentModel::description},
    {id::kFileData, DataSizeOf<AttachmentModel>{&AttachmentModel::dataSize}}};
constexpr FieldRow<SegmentModel> kEditionEntryRows[] = {
    {id::kChapterAtom, CountOf<SegmentModel>{&SegmentModel::chapterAtoms}}};
constexpr FieldRow<SegmentModel> kChaptersRows[] = {{id::kEditionEntry, within<kEditionEntryRows>()}};
constexpr FieldRow<TagModel> kTargetsRows[] = {
    {id::kTagTrackUid, AppendTo<TagModel>{&TagModel::trackUids, kMaxTracks}}};
constexpr FieldRow<SimpleTagModel> kSimpleTagRows[] = {{id::kTagName, &SimpleTagModel::name},
                                                       {id::kTagString, &SimpleTagModel::value}};
constexpr FieldRow<CuePointModel> kCueTrackPositionsRows[] = {
    {id::kCueTrack, AppendTo<CuePointModel>{&CuePointModel::trackNumbers, kMaxTracks}}};
constexpr FieldRow<CuePointModel> kCuePointRows[] = {{id::kCueTrackPositions, within<kCueTrackPositionsRows>()}};

class Parser {
public:
    explicit Parser(ByteSource& source) : m_reader(source) {}

    std::optional<SegmentModel> run() {
        if (!readEbmlHeader()) return std::nullopt;
        if (!findSegment()) return std::nullopt;
        scanTopLevel();
        visitSeekTargets();
        resolveStatistics();
        gatherAttachments();
        return std::move(m_model);
    }

    std::unordered_map<uint64_t, uint64_t> cuePointsAt(const SegmentModel::CuesPlace& place) {
        m_segmentEnd = place.segmentEnd;
        ElementHeader h;
        if (m_reader.readHeader(place.position, m_segmentEnd, 0, h) != Status::kOk || h.id != id::kCues) return {};
        uint64_t stopped = 0;
        parseCues(h, &stopped);
        return std::move(m_cuePoints);
    }

    uint64_t bytesRead() const { return m_reader.bytesRead(); }

private:
    // What one Tag says of the statistics of the tracks its Targets name: of each SimpleTag name, the first
    // value that reads as one (the writer's texts as they stand).
    struct TagStatistics {
        std::optional<double> bitRate;
        std::optional<int64_t> byteCount;
        std::optional<std::string> writingApp;
        std::optional<std::string> writingDate;

        bool complete() const { return bitRate && byteCount && writingApp && writingDate; }
        void take(const std::string& name, std::string&& value) {
            if (name == "BPS" && !bitRate) bitRate = parseDecimal(value);
            if (name == "NUMBER_OF_BYTES" && !byteCount) byteCount = parseCount(value);
            if (name == "_STATISTICS_WRITING_APP" && !writingApp) writingApp = std::move(value);
            if (name == "_STATISTICS_WRITING_DATE_UTC" && !writingDate) writingDate = std::move(value);
        }
    };
    // Who wrote a Tag's statistics, and when.
    struct StatisticsSource {
        std::optional<std::string> writingApp;
        bool dated = false;           // the Tag has a _STATISTICS_WRITING_DATE_UTC
        std::optional<int64_t> date;  // ... in seconds since 2001, when it reads as a date
        bool operator<(const StatisticsSource& other) const {
            return std::tie(writingApp, dated, date) < std::tie(other.writingApp, other.dated, other.date);
        }
    };
    // The source of statistics whose writer is one too many (kMaxStatisticsSources): never believed.
    static constexpr size_t kNoSource = kMaxStatisticsSources;
    // A track's statistics as its Tags give them, each with the index of its source.
    struct Statistics {
        std::optional<double> bitRate;
        std::optional<int64_t> byteCount;
        size_t bitRateSource = kNoSource;
        size_t byteCountSource = kNoSource;
    };

    struct Range {
        uint64_t begin;
        uint64_t end;
        bool untilTopLevel;  // unknown size: ends before the first element of the Segment's level
        uint64_t readAhead;  // how far reads may run ahead (0: exact reads only)
    };

    // Walks the children in range, handing each header to visit. Returns the walk's status and, through
    // stoppedAt, where the content ended (the next sibling's position for an unknown-size master).
    template <class Visit>
    Status walk(const Range& range, Visit&& visit, uint64_t* stoppedAt = nullptr) {
        uint64_t pos = range.begin;
        Status result = Status::kOk;
        while (pos < range.end) {
            ElementHeader child;
            const Status st = m_reader.readHeader(pos, range.end, range.readAhead, child);
            if (st == Status::kEndOfData) break;
            if (st != Status::kOk) {
                result = st;
                break;
            }
            if (range.untilTopLevel && isTopLevelId(child.id)) break;
            if (child.unknownSize) {
                result = Status::kMalformed;  // only Segment-level masters may leave their size open
                break;
            }
            const Status visited = keepGoing(visit(child));
            if (visited != Status::kOk) {
                result = visited;
                break;
            }
            pos = child.end();
        }
        if (stoppedAt != nullptr) *stoppedAt = pos;
        return result;
    }

    // The range of a Segment-level metadata master: its data, cut to the metadata cap; an unknown size
    // runs to the end of the Segment. Reads may run on to the header after it, which the scan reads next.
    Range denseRange(const ElementHeader& h) const {
        const uint64_t end = h.unknownSize ? m_segmentEnd : h.end();
        const uint64_t capped = std::min(end, h.dataStart + kMaxMetadataElement);
        const uint64_t readAhead = capped == end ? std::min(end + kMaxHeaderLength, m_segmentEnd) : capped;
        return Range{h.dataStart, capped, h.unknownSize, readAhead};
    }
    static Range childRange(const ElementHeader& h, uint64_t readAhead) {
        return Range{h.dataStart, h.end(), false, readAhead};
    }

    // Walks the children in range and fills model by the rows; children without a row are skipped.
    // A leaf is read as far ahead as the range allows, and at least with the header after it (within
    // the range), so that a child costs one read where reads may not run ahead.
    template <class M>
    Status parseFields(const Range& range, const FieldRow<M>* rows, size_t count, M& model,
                       uint64_t* stoppedAt = nullptr) {
        return walk(
            range,
            [&](const ElementHeader& c) {
                const FieldRow<M>* row =
                    std::find_if(rows, rows + count, [&](const FieldRow<M>& r) { return r.id == c.id; });
                if (row == rows + count) return Status::kOk;
                const uint64_t readAhead = std::max(range.readAhead, std::min(c.end() + kMaxHeaderLength, range.end));
                return std::visit([&](const auto& target) { return fill(c, readAhead, range, model, target); },
                                  row->target);
            },
            stoppedAt);
    }
    template <class M, size_t N>
    Status parseFields(const Range& range, const FieldRow<M> (&rows)[N], M& model, uint64_t* stoppedAt = nullptr) {
        return parseFields(range, rows, N, model, stoppedAt);
    }

    template <class M>
    Status fill(const ElementHeader& c, uint64_t readAhead, const Range&, M& model, std::optional<uint64_t> M::*field) {
        return m_reader.readUnsigned(c, readAhead, model.*field);
    }
    template <class M>
    Status fill(const ElementHeader& c, uint64_t readAhead, const Range&, M& model, std::optional<double> M::*field) {
        return m_reader.readFloat(c, readAhead, model.*field);
    }
    template <class M>
    Status fill(const ElementHeader& c, uint64_t readAhead, const Range&, M& model,
                std::optional<std::string> M::*field) {
        return readText(c, readAhead, model.*field);
    }
    template <class M>
    Status fill(const ElementHeader& c, uint64_t, const Range&, M& model, const DataSizeOf<M>& target) {
        model.*(target.field) = c.size;
        return Status::kOk;
    }
    template <class M>
    Status fill(const ElementHeader& c, uint64_t readAhead, const Range&, M& model, const DateOf<M>& target) {
        return m_reader.readDate(c, readAhead, model.*(target.field));
    }
    template <class M>
    Status fill(const ElementHeader&, uint64_t, const Range&, M& model, const CountOf<M>& target) {
        ++(model.*(target.field));
        return Status::kOk;
    }
    template <class M>
    Status fill(const ElementHeader& c, uint64_t readAhead, const Range&, M& model, const AppendTo<M>& target) {
        std::optional<uint64_t> value;
        const Status st = m_reader.readUnsigned(c, readAhead, value);
        std::vector<uint64_t>& list = model.*(target.field);
        if (value && *value != 0 && list.size() < target.cap) list.push_back(*value);
        return st;
    }
    template <class M>
    Status fill(const ElementHeader& c, uint64_t, const Range& range, M& model, const Within<M>& target) {
        return parseFields(childRange(c, range.readAhead), target.rows, target.count, model);
    }

    static bool isMatroskaDocType(const std::string& docType) {
        return std::find(std::begin(kMatroskaDocTypes), std::end(kMatroskaDocTypes), docType) !=
               std::end(kMatroskaDocTypes);
    }

    // The EBML header names the kind of file in its DocType ("matroska" when absent). A child of the
    // header that can't be read (a size of more than 8 octets, an unknown size, an ID or size that
    // overflows the header) ends the header's parse, as the tool reads such a header: the Segment is
    // still looked for at the header's own declared end. The DocType is then the one read before the
    // damage; when none was, the header passes only when its bytes hold "matroska" or "webm", so that a
    // damaged header can't make just any EBML file pass for Matroska.
    bool readEbmlHeader() {
        ElementHeader h;
        const uint64_t limit = std::min<uint64_t>(m_reader.fileSize(), 64 * 1024);
        if (m_reader.readHeader(0, m_reader.fileSize(), 0, h) != Status::kOk) return false;
        if (h.id != id::kEbml || h.unknownSize || h.size > limit) return false;
        // Reads may run on to the header after it (the Segment's).
        EbmlHeaderModel header;
        const uint64_t readAhead = std::min(h.end() + kMaxHeaderLength, m_reader.fileSize());
        const Status st = parseFields(childRange(h, readAhead), kEbmlHeaderRows, header);
        if (isFatal(st)) return false;
        m_position = h.end();
        if (header.docType) return isMatroskaDocType(*header.docType);
        if (st == Status::kOk) return true;
        std::vector<uint8_t> payload(static_cast<size_t>(h.size));
        if (m_reader.readBytes(h.dataStart, payload.size(), readAhead, payload.data()) != Status::kOk) return false;
        const auto holds = [&](std::string_view word) {
            return std::search(payload.begin(), payload.end(), word.begin(), word.end()) != payload.end();
        };
        return std::any_of(std::begin(kMatroskaDocTypes), std::end(kMatroskaDocTypes), holds);
    }

    bool findSegment() {
        for (size_t i = 0; i < kMaxTopLevelBeforeSegment; ++i) {
            ElementHeader h;
            if (m_reader.readHeader(m_position, m_reader.fileSize(), 0, h, true) != Status::kOk) return false;
            if (h.id == id::kSegment) {
                m_segmentStart = h.dataStart;
                m_model.fileSize = m_reader.fileSize();
                if (!h.unknownSize) m_model.segmentEnd = h.end();
                // A Segment that claims more than the file holds is a cut-off file: read what is there.
                m_segmentEnd = h.unknownSize ? m_reader.fileSize() : std::min(h.end(), m_reader.fileSize());
                return true;
            }
            if ((h.id != id::kVoid && h.id != id::kCrc32) || h.unknownSize || h.end() > m_reader.fileSize())
                return false;
            m_position = h.end();
        }
        return false;
    }

    // Reads the Segment's elements in file order up to the first Cluster. Without a seek index so far,
    // the elements at the Segment's end come next (scanTail); where that explains no end, the scan goes
    // on to the end, hopping over each Cluster by its size. A Cluster of unknown size ends the scan.
    void scanTopLevel() {
        uint64_t pos = m_segmentStart;
        bool tailLooked = false;
        while (pos < m_segmentEnd) {
            ElementHeader h;
            if (m_reader.readHeader(pos, m_segmentEnd, 0, h) != Status::kOk) return;
            if (h.id == id::kCluster) {
                noteUnknownSize(h);
                if (h.unknownSize || m_seekHeads > 0) return;
                if (!tailLooked) {
                    tailLooked = true;
                    if (scanTail(h.start)) return;
                }
                pos = h.end();
                continue;
            }
            uint64_t next = 0;
            if (!visitTopLevel(h, &next)) return;
            pos = next;
        }
    }

    static bool isTailElement(uint32_t value) {
        return value == id::kVoid || (isTopLevelId(value) && value != id::kEbml && value != id::kSegment);
    }

    // Where mkvmerge and ffmpeg put Cues, Tags and a second SeekHead without a seek index in front:
    // after the Clusters, at the Segment's end. The last kTailWindow bytes (kWideTailWindow when those
    // explain nothing) after firstCluster are read, and an element there counts as one of the
    // Segment's when the elements from it on follow each other exactly to the Segment's end (a Cluster
    // may run past the end of a file cut short). Those that are metadata are parsed. True when such an
    // element other than Void was found: then the elements from there to the end are known, and those
    // between the Clusters are taken to be Clusters (no Cluster is hopped over).
    bool scanTail(uint64_t firstCluster) {
        const bool cutShort =
            m_segmentEnd == m_reader.fileSize() && (!m_model.segmentEnd || *m_model.segmentEnd > m_reader.fileSize());
        for (const uint64_t window : {kTailWindow, kWideTailWindow}) {
            const uint64_t from = m_segmentEnd - std::min<uint64_t>(window, m_segmentEnd - firstCluster);
            const auto n = static_cast<size_t>(m_segmentEnd - from);
            std::vector<uint8_t> bytes(n);
            if (m_reader.readBytes(from, n, m_segmentEnd, bytes.data()) != Status::kOk) return false;
            // chained[i]: the elements from from + i on follow each other to the end (n: the end itself).
            std::vector<uint8_t> chained(n + 1, 0);
            chained[n] = 1;
            std::vector<size_t> metadata;  // starts of the chained elements to parse, last first
            bool found = false;
            for (size_t i = n; i-- > 0;) {
                uint32_t elementId = 0;
                int headerLength = 0;
                uint64_t size = 0;
                bool unknownSize = false;
                if (decodeHeader(bytes.data() + i, n - i, elementId, headerLength, size, unknownSize) !=
                        HeaderDecode::kOk ||
                    unknownSize || !isTailElement(elementId))
                    continue;
                const uint64_t dataLeft = n - i - static_cast<size_t>(headerLength);
                const bool chains = size <= dataLeft ? chained[i + static_cast<size_t>(headerLength) + size] != 0
                                                     : cutShort && elementId == id::kCluster;
                if (!chains) continue;
                chained[i] = 1;
                found = found || elementId != id::kVoid;
                if (elementId != id::kVoid && elementId != id::kCluster) metadata.push_back(i);
            }
            if (found) {
                for (auto at = metadata.rbegin(); at != metadata.rend() && !m_stop; ++at) {
                    ElementHeader h;
                    if (m_reader.readHeader(from + *at, m_segmentEnd, 0, h) != Status::kOk) continue;
                    uint64_t next = 0;
                    visitTopLevel(h, &next);
                }
                return true;
            }
            if (from == firstCluster) break;  // the window held all there is
        }
        return false;
    }

    // Parses one Segment-level element; false when what follows it can't be located.
    bool visitTopLevel(const ElementHeader& h, uint64_t* next) {
        *next = h.end();
        if (!m_visited.insert(h.start).second) return true;
        noteUnknownSize(h);
        Status st = Status::kOk;
        uint64_t stopped = h.end();
        switch (h.id) {
            case id::kSeekHead:
                st = parseSeekHead(h, &stopped);
                break;
            case id::kInfo:
                st = parseInfo(h, &stopped);
                break;
            case id::kTracks:
                st = parseTracks(h, &stopped);
                break;
            case id::kAttachments:
                st = parseAttachments(h, &stopped);
                break;
            case id::kChapters:
                st = parseChapters(h, &stopped);
                break;
            case id::kTags:
                st = parseTags(h, &stopped);
                break;
            case id::kCues:
                // Only the first counts; one of unknown size is walked to learn where it ends.
                if (!m_model.cues) m_model.cues = SegmentModel::CuesPlace{h.start, m_segmentEnd};
                if (h.unknownSize) st = parseCues(h, &stopped);
                break;
            default:
                // Void and anything unknown: skipped unread.
                if (h.unknownSize) return false;
                break;
        }
        if (st == Status::kLimit) m_stop = true;
        if (h.unknownSize) *next = stopped;
        return !m_stop && (!h.unknownSize || st == Status::kOk);
    }

    void visitSeekTargets() {
        // New targets can appear while we go (a SeekHead pointing to another one), hence the index loop.
        for (size_t i = 0; i < m_targets.size() && !m_stop; ++i) {
            const auto [wanted, pos] = m_targets[i];
            if (m_visited.count(pos) != 0) continue;
            ElementHeader h;
            if (m_reader.readHeader(pos, m_segmentEnd, 0, h) != Status::kOk || h.id != wanted) continue;
            uint64_t next = 0;
            visitTopLevel(h, &next);
        }
    }

    Status parseSeekHead(const ElementHeader& h, uint64_t* next) {
        if (m_seekHeads >= kMaxSeekHeads) return Status::kOk;
        ++m_seekHeads;
        const Range range = denseRange(h);
        return walk(
            range,
            [&](const ElementHeader& seek) {
                if (seek.id != id::kSeek) return Status::kOk;
                SeekModel entry;
                const Status st = parseFields(childRange(seek, range.readAhead), kSeekRows, entry);
                if (entry.target && entry.position) addTarget(*entry.target, *entry.position);
                return st;
            },
            next);
    }

    void addTarget(uint64_t target, uint64_t relative) {
        switch (target) {
            case id::kSeekHead:
            case id::kInfo:
            case id::kTracks:
            case id::kAttachments:
            case id::kChapters:
            case id::kTags:
            case id::kCues:
                break;
            default:
                return;
        }
        if (relative >= m_segmentEnd - m_segmentStart || m_targets.size() >= kMaxSeekTargets) return;
        const uint64_t absolute = m_segmentStart + relative;
        const std::pair<uint32_t, uint64_t> entry{static_cast<uint32_t>(target), absolute};
        if (std::find(m_targets.begin(), m_targets.end(), entry) == m_targets.end()) m_targets.push_back(entry);
    }

    // Only the first Info counts; another is walked only to find where it ends.
    Status parseInfo(const ElementHeader& h, uint64_t* next) {
        const bool first = !m_haveInfo;
        m_haveInfo = true;
        return parseFields(denseRange(h), kInfoRows, first ? std::size(kInfoRows) : 0, m_model, next);
    }

    // Only the first Tracks counts, up to kMaxTracks entries.
    Status parseTracks(const ElementHeader& h, uint64_t* next) {
        const bool first = !m_haveTracks;
        m_haveTracks = true;
        const Range range = denseRange(h);
        return walk(
            range,
            [&](const ElementHeader& entry) {
                if (!first || entry.id != id::kTrackEntry || m_model.tracks.size() >= kMaxTracks) return Status::kOk;
                TrackModel track;
                const Status st = parseFields(childRange(entry, range.readAhead), kTrackEntryRows, track);
                m_model.tracks.push_back(std::move(track));
                return st;
            },
            next);
    }

    // A text element into its field; the field stays as it was when the text can't be read.
    Status readText(const ElementHeader& h, uint64_t readAhead, std::optional<std::string>& field) {
        std::string text;
        const Status st = m_reader.readString(h, readAhead, text);
        if (st == Status::kOk) field = std::move(text);
        return st;
    }

    // Attachments hold the payloads: only headers and the small text children are read, FileData is
    // stepped over by its size (which is all the reader keeps of it), and no read starts inside it.
    // An AttachedFile of at most kSmallAttachedFile bytes is read in blocks of the reader's window that
    // run on across the AttachedFiles after it (to the Attachments' end, never past it), so that a run of
    // small attachments costs a read per window, not a few per attachment; the small payloads come along
    // with their headers, and of a large payload after them at most one window. A larger AttachedFile is
    // read exactly: a text together with the header after it (bounded by the AttachedFile), so a text
    // child costs one read and its payload is not read at all.
    // Every Attachments element counts, each into its own group by its position (see gatherAttachments).
    Status parseAttachments(const ElementHeader& h, uint64_t* next) {
        const Range range{h.dataStart, h.unknownSize ? m_segmentEnd : h.end(), h.unknownSize, 0};
        std::vector<AttachmentModel>& files = m_attachmentGroups[h.start];
        const Status result = walk(
            range,
            [&](const ElementHeader& file) {
                if (file.id != id::kAttachedFile) return Status::kOk;
                if (files.size() == kAttachmentsBeforeEstimate && !h.unknownSize) {
                    // Room for as many as the element holds at the size of the first ones, so that a list of
                    // thousands is not copied again and again as it grows (memory is only taken as it fills).
                    const uint64_t each =
                        std::max<uint64_t>((file.start - range.begin) / kAttachmentsBeforeEstimate, 1);
                    const uint64_t expected = (range.end - range.begin) / each;
                    files.reserve(static_cast<size_t>(std::min<uint64_t>(expected + expected / 8, kMaxAttachments)));
                }
                AttachmentModel attachment;
                const uint64_t readAhead = file.size <= kSmallAttachedFile ? range.end : 0;
                const Status st = parseFields(childRange(file, readAhead), kAttachedFileRows, attachment);
                if (isExtractable(attachment)) keepAttachment(h.start, files, std::move(attachment));
                return st;
            },
            next);
        if (files.empty()) m_attachmentGroups.erase(h.start);
        return result;
    }

    // mkvextract numbers only the AttachedFiles that hold a FileData it can read (within its AttachedFile,
    // of a known size) and a MIME type that isn't empty; of a child given twice the last counts, as here.
    static bool isExtractable(const AttachmentModel& attachment) {
        return attachment.dataSize && attachment.mimeType && !attachment.mimeType->empty();
    }

    // Keeps at most kMaxAttachments, the first ones in file order whatever order the Attachments elements
    // are read in: when the list is full, a new one displaces the last one of a later element, else it
    // stays out (it comes after all those kept).
    void keepAttachment(uint64_t position, std::vector<AttachmentModel>& files, AttachmentModel attachment) {
        if (m_attachmentCount >= kMaxAttachments) {
            const auto last = std::prev(m_attachmentGroups.end());
            if (last->first <= position) return;
            last->second.pop_back();
            if (last->second.empty()) m_attachmentGroups.erase(last);
            --m_attachmentCount;
        }
        files.push_back(std::move(attachment));
        ++m_attachmentCount;
    }

    // The attachments as mkvextract numbers them: those of every Attachments element of the Segment, in
    // file order. It sees no element that follows one of unknown size (other than a Cluster's), so the
    // Attachments after the first such element are left out: it could extract none of theirs.
    void gatherAttachments() {
        for (auto& [position, files] : m_attachmentGroups) {
            if (m_unknownSizeAt && position > *m_unknownSizeAt) break;
            if (m_model.attachments.empty()) {
                m_model.attachments = std::move(files);
            } else {
                m_model.attachments.insert(m_model.attachments.end(), std::make_move_iterator(files.begin()),
                                           std::make_move_iterator(files.end()));
            }
        }
        m_attachmentGroups.clear();
    }

    // Notes a Segment-level element of unknown size (gatherAttachments).
    void noteUnknownSize(const ElementHeader& h) {
        if (h.unknownSize && (!m_unknownSizeAt || h.start < *m_unknownSizeAt)) m_unknownSizeAt = h.start;
    }

    Status parseChapters(const ElementHeader& h, uint64_t* next) {
        return parseFields(denseRange(h), kChaptersRows, m_model, next);
    }

    // Per-track statistics: a Tag whose Targets name TagTrackUIDs gives those tracks their bit rate when
    // its SimpleTag "BPS" holds a decimal number, and their byte count when its SimpleTag
    // "NUMBER_OF_BYTES" holds a count. For each track and each of the two, the first such value wins; who
    // wrote it and when (the same Tag's "_STATISTICS_WRITING_APP" and "_STATISTICS_WRITING_DATE_UTC") goes
    // with it, for resolveStatistics to judge once the Info, wherever it lies, has been read too.
    Status parseTags(const ElementHeader& h, uint64_t* next) {
        const Range range = denseRange(h);
        return walk(
            range,
            [&](const ElementHeader& tag) {
                if (tag.id != id::kTag) return Status::kOk;
                ++m_model.tagCount;
                TagModel model;
                TagStatistics found;
                const Status st = walk(childRange(tag, range.readAhead), [&](const ElementHeader& c) {
                    if (c.id == id::kTargets) return parseFields(childRange(c, range.readAhead), kTargetsRows, model);
                    if (c.id == id::kSimpleTag && !found.complete()) {
                        SimpleTagModel simple;
                        const Status read = parseFields(childRange(c, range.readAhead), kSimpleTagRows, simple);
                        if (simple.name && simple.value) found.take(*simple.name, std::move(*simple.value));
                        return read;
                    }
                    return Status::kOk;
                });
                if (!found.bitRate && !found.byteCount) return st;
                std::optional<size_t> source;  // registered only when a track takes a value of this Tag
                for (const uint64_t uid : model.trackUids) {
                    // Tracks can only have kMaxTracks UIDs: more distinct ones than that are noise.
                    if (m_statistics.size() >= kMaxStatisticsUids && m_statistics.count(uid) == 0) continue;
                    Statistics& stats = m_statistics[uid];
                    const bool takesBitRate = !stats.bitRate && found.bitRate;
                    const bool takesByteCount = !stats.byteCount && found.byteCount;
                    if ((takesBitRate || takesByteCount) && !source) source = sourceIndex(found);
                    if (takesBitRate) {
                        stats.bitRate = found.bitRate;
                        stats.bitRateSource = *source;
                    }
                    if (takesByteCount) {
                        stats.byteCount = found.byteCount;
                        stats.byteCountSource = *source;
                    }
                }
                return st;
            },
            next);
    }

    // The index of the Tag's writer and date among those seen (kNoSource when that would be one too many).
    size_t sourceIndex(const TagStatistics& found) {
        StatisticsSource source{found.writingApp, found.writingDate.has_value(),
                                found.writingDate ? parseUtcDateSeconds(*found.writingDate) : std::nullopt};
        const auto known = m_sources.find(source);
        if (known != m_sources.end()) return known->second;
        if (m_sources.size() >= kMaxStatisticsSources) return kNoSource;
        const size_t index = m_sources.size();
        m_sources.emplace(std::move(source), index);
        return index;
    }

    // Which tracks the index names: a CuePoint counts once for each track its CueTrackPositions name.
    Status parseCues(const ElementHeader& h, uint64_t* next) {
        const Range range = denseRange(h);
        return walk(
            range,
            [&](const ElementHeader& point) {
                if (point.id != id::kCuePoint) return Status::kOk;
                CuePointModel model;
                const Status st = parseFields(childRange(point, range.readAhead), kCuePointRows, model);
                std::sort(model.trackNumbers.begin(), model.trackNumbers.end());
                model.trackNumbers.erase(std::unique(model.trackNumbers.begin(), model.trackNumbers.end()),
                                         model.trackNumbers.end());
                for (const uint64_t number : model.trackNumbers) {
                    if (m_cuePoints.size() >= kMaxTracks && m_cuePoints.count(number) == 0) continue;
                    ++m_cuePoints[number];
                }
                return st;
            },
            next);
    }

    // Statistics are believed only when they are current, as mkvtoolnix decides it: written by the
    // application that wrote the Segment (a program that changes a file without counting its tracks again,
    // such as a cut that copies the tags, leaves them naming their old writer), and, where both are dated,
    // not before the Segment (mkvmerge writes the two in the same second, or the statistics later).
    bool isCurrent(const StatisticsSource& source) const {
        const std::optional<std::string>& app = m_model.writingApp;
        if (!source.writingApp || source.writingApp->empty() || !app || *source.writingApp != *app) return false;
        if (!source.dated || !m_model.dateUtc) return true;
        return source.date && *source.date >= dateSeconds(*m_model.dateUtc);
    }

    void resolveStatistics() {
        std::vector<bool> current(kMaxStatisticsSources + 1, false);  // kNoSource's stays false
        for (const auto& [source, index] : m_sources) current[index] = isCurrent(source);
        for (TrackModel& track : m_model.tracks) {
            if (!track.uid) continue;
            const auto found = m_statistics.find(*track.uid);
            if (found == m_statistics.end()) continue;
            const Statistics& stats = found->second;
            if (current[stats.bitRateSource]) track.bitRate = stats.bitRate;
            if (current[stats.byteCountSource]) track.byteCount = stats.byteCount;
        }
    }

    EbmlReader m_reader;
    SegmentModel m_model;
    uint64_t m_position = 0;
    uint64_t m_segmentStart = 0;
    uint64_t m_segmentEnd = 0;
    size_t m_seekHeads = 0;
    bool m_haveInfo = false;
    bool m_haveTracks = false;
    bool m_stop = false;
    std::set<uint64_t> m_visited;
    std::vector<std::pair<uint32_t, uint64_t>> m_targets;
    std::unordered_map<uint64_t, Statistics> m_statistics;
    std::map<StatisticsSource, size_t> m_sources;        // each writer and date of statistics, with its index
    std::unordered_map<uint64_t, uint64_t> m_cuePoints;  // by track number
    // The attachments of each Attachments element read so far, by its position; none empty but the one
    // being read.
    std::map<uint64_t, std::vector<AttachmentModel>> m_attachmentGroups;
    size_t m_attachmentCount = 0;
    std::optional<uint64_t> m_unknownSizeAt;  // the first Segment-level element of unknown size
};

}  // namespace

std::optional<SegmentModel> parseMatroska(ByteSource& source, ParseStats* stats) {
    Parser parser(source);
    std::optional<SegmentModel> model = parser.run();
    if (stats != nullptr) stats->bytesRead = parser.bytesRead();
    return model;
}

std::unordered_map<uint64_t, uint64_t> countCuePoints(ByteSource& source, const SegmentModel::CuesPlace& place,
                                                      ParseStats* stats) {
    Parser parser(source);
    std::unordered_map<uint64_t, uint64_t> points = parser.cuePointsAt(place);
    if (stats != nullptr) stats->bytesRead = parser.bytesRead();
    return points;
}

}  // namespace kodra::mtr
