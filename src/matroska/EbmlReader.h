#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ByteSource.h"

namespace kodra::mtr {

// Element IDs the reader knows, with their length marker bits kept (as written in the file).
namespace id {
constexpr uint32_t kEbml = 0x1A45DFA3;
constexpr uint32_t kDocType = 0x4282;
constexpr uint32_t kVoid = 0xEC;
constexpr uint32_t kCrc32 = 0xBF;
constexpr uint32_t kSegment = 0x18538067;
constexpr uint32_t kSeekHead = 0x114D9B74;
constexpr uint32_t kSeek = 0x4DBB;
constexpr uint32_t kSeekId = 0x53AB;
constexpr uint32_t kSeekPosition = 0x53AC;
constexpr uint32_t kInfo = 0x1549A966;
constexpr uint32_t kTimestampScale = 0x2AD7B1;
constexpr uint32_t kMuxingApp = 0x4D80;
constexpr uint32_t kWritingApp = 0x5741;
constexpr uint32_t kDuration = 0x4489;
constexpr uint32_t kDateUtc = 0x4461;
constexpr uint32_t kTracks = 0x1654AE6B;
constexpr uint32_t kTrackEntry = 0xAE;
constexpr uint32_t kTrackNumber = 0xD7;
constexpr uint32_t kTrackUid = 0x73C5;
constexpr uint32_t kTrackType = 0x83;
constexpr uint32_t kCodecId = 0x86;
constexpr uint32_t kName = 0x536E;
constexpr uint32_t kLanguage = 0x22B59C;
constexpr uint32_t kLanguageBcp47 = 0x22B59D;
constexpr uint32_t kFlagDefault = 0x88;
constexpr uint32_t kFlagForced = 0x55AA;
constexpr uint32_t kAudio = 0xE1;
constexpr uint32_t kSamplingFrequency = 0xB5;
constexpr uint32_t kChannels = 0x9F;
constexpr uint32_t kDefaultDuration = 0x23E383;
constexpr uint32_t kVideo = 0xE0;
constexpr uint32_t kPixelWidth = 0xB0;
constexpr uint32_t kPixelHeight = 0xBA;
constexpr uint32_t kCluster = 0x1F43B675;
constexpr uint32_t kCues = 0x1C53BB6B;
constexpr uint32_t kCuePoint = 0xBB;
constexpr uint32_t kCueTrackPositions = 0xB7;
constexpr uint32_t kCueTrack = 0xF7;
constexpr uint32_t kAttachments = 0x1941A469;
constexpr uint32_t kAttachedFile = 0x61A7;
constexpr uint32_t kFileName = 0x466E;
constexpr uint32_t kFileMimeType = 0x4660;
constexpr uint32_t kFileDescription = 0x467E;
constexpr uint32_t kFileData = 0x465C;
constexpr uint32_t kChapters = 0x1043A770;
constexpr uint32_t kEditionEntry = 0x45B9;
constexpr uint32_t kChapterAtom = 0xB6;
constexpr uint32_t kTags = 0x1254C367;
constexpr uint32_t kTag = 0x7373;
constexpr uint32_t kTargets = 0x63C0;
constexpr uint32_t kTagTrackUid = 0x63C5;
constexpr uint32_t kSimpleTag = 0x67C8;
constexpr uint32_t kTagName = 0x45A3;
constexpr uint32_t kTagString = 0x4487;
}  // namespace id

// The longest text the reader keeps: the caller's 20480-byte buffer less the ending zero.
constexpr size_t kMaxTextLength = 20479;
// The longest element header: a 4-byte ID and an 8-byte size.
constexpr size_t kMaxHeaderLength = 12;
// The most one read fills the reader's window with: the longest a read that runs ahead can be.
constexpr size_t kWindowSize = 16 * 1024;

struct ElementHeader {
    uint32_t id = 0;
    uint64_t start = 0;      // offset of the ID
    uint64_t dataStart = 0;  // offset of the first data byte
    uint64_t size = 0;       // data size; meaningless when unknownSize
    bool unknownSize = false;
    uint64_t end() const { return dataStart + size; }
};

// Decodes the element header in bytes[0, have) without reading: its ID (marker bits kept), its length
// and its data size (unknownSize when all its value bits are set).
enum class HeaderDecode { kOk, kNeedMore, kMalformed };
HeaderDecode decodeHeader(const uint8_t* bytes, size_t have, uint32_t& id, int& headerLength, uint64_t& size,
                          bool& unknownSize);

enum class Status {
    kOk,
    kEndOfData,  // the parent (or the file) ends here: a normal end
    kIoError,    // the bytes could not be read (the file is shorter than its elements say)
    kMalformed,  // an invalid ID or size, or an element that overflows its parent
    kLimit,      // a work or size limit was reached
};

// Reads EBML elements from a ByteSource through one small window. A read may run ahead to fill the
// window, but never past the "read-ahead end" the caller gives, so a parser can read dense metadata in
// a few calls yet never pull in the bytes of a Cluster or of a large attachment's payload. Without read-ahead
// a read takes what it is asked for, and a header read its longest form: the first few bytes of an
// element's own data may come with its header, nothing beyond.
class EbmlReader {
public:
    explicit EbmlReader(ByteSource& source);

    uint64_t fileSize() const { return m_fileSize; }
    uint64_t bytesRead() const { return m_bytesRead; }

    // Reads the header at pos of an element that must lie within [pos, parentEnd). Checks that the ID
    // and size are valid and that a known size fits inside parentEnd (else kMalformed). Counts toward
    // the element budget (kLimit when spent).
    // A header costs at most one read: none when the window holds it, else one that fills the window
    // (pos < readAheadEnd) or takes min(kMaxHeaderLength, parentEnd - pos) bytes.
    // allowOverflow takes a size beyond parentEnd as it stands (a Segment of a cut-off file).
    Status readHeader(uint64_t pos, uint64_t parentEnd, uint64_t readAheadEnd, ElementHeader& out,
                      bool allowOverflow = false);

    // Leaf values. Integers of more than 8 bytes and floats of other than 0, 4 or 8 bytes are
    // kMalformed; an empty integer or float reads as absent (the element's default applies).
    Status readUnsigned(const ElementHeader& h, uint64_t readAheadEnd, std::optional<uint64_t>& out);
    Status readFloat(const ElementHeader& h, uint64_t readAheadEnd, std::optional<double>& out);
    // A date: a signed count of nanoseconds in 8 bytes; one of other than 0 or 8 bytes is kMalformed, an
    // empty one reads as absent.
    Status readDate(const ElementHeader& h, uint64_t readAheadEnd, std::optional<int64_t>& out);
    // At most kMaxTextLength bytes are read; the text ends at its first zero byte, and a cut that
    // splits a UTF-8 sequence drops the partial sequence.
    Status readString(const ElementHeader& h, uint64_t readAheadEnd, std::string& out);

    Status readBytes(uint64_t pos, size_t n, uint64_t readAheadEnd, uint8_t* out);
    // The element's 0 to 8 bytes as a big-endian number; none for an empty element.
    Status readBigEndian(const ElementHeader& h, uint64_t readAheadEnd, std::optional<uint64_t>& out);

private:
    // Copies what the window holds of [pos, pos + n) from pos on; returns the bytes copied.
    size_t copyFromWindow(uint64_t pos, size_t n, uint8_t* out) const;

    ByteSource& m_source;
    uint64_t m_fileSize;
    uint64_t m_bytesRead = 0;
    uint64_t m_headerBudget;
    // Not zeroed: only what a read fills is used, so a small read touches only the pages it fills.
    std::unique_ptr<uint8_t[]> m_window;
    uint64_t m_windowPos = 0;
    size_t m_windowLength = 0;
};

}  // namespace kodra::mtr
