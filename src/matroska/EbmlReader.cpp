#include "EbmlReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kodra::mtr {

namespace {

// Upper bound on element headers read for one file: generous for real files (a 1 GB file without a
// seek index has a few thousand Clusters), small enough that no input can keep the reader busy.
constexpr uint64_t kHeaderBudget = 4'000'000;

int vintLength(uint8_t first) {
    for (int i = 0; i < 8; ++i) {
        if (first & (0x80u >> i)) return i + 1;
    }
    return 0;  // 0x00 starts no valid variable-length integer
}

}  // namespace

EbmlReader::EbmlReader(ByteSource& source)
    : m_source(source), m_fileSize(source.size()), m_headerBudget(kHeaderBudget), m_window(new uint8_t[kWindowSize]) {}

Status EbmlReader::readBytes(uint64_t pos, size_t n, uint64_t readAheadEnd, uint8_t* out) {
    if (pos > m_fileSize || n > m_fileSize - pos) return Status::kIoError;
    if (n == 0) return Status::kOk;
    if (pos >= m_windowPos && pos - m_windowPos <= m_windowLength && n <= m_windowLength - (pos - m_windowPos)) {
        std::memcpy(out, m_window.get() + (pos - m_windowPos), n);
        return Status::kOk;
    }
    if (n > kWindowSize) {
        if (!m_source.readAt(pos, out, n)) return Status::kIoError;
        m_bytesRead += n;
        return Status::kOk;
    }
    uint64_t fillEnd = std::min<uint64_t>({pos + kWindowSize, std::max<uint64_t>(readAheadEnd, pos + n), m_fileSize});
    const auto fill = static_cast<size_t>(fillEnd - pos);
    m_windowLength = 0;
    if (!m_source.readAt(pos, m_window.get(), fill)) return Status::kIoError;
    m_bytesRead += fill;
    m_windowPos = pos;
    m_windowLength = fill;
    std::memcpy(out, m_window.get(), n);
    return Status::kOk;
}

size_t EbmlReader::copyFromWindow(uint64_t pos, size_t n, uint8_t* out) const {
    if (pos < m_windowPos || pos - m_windowPos >= m_windowLength) return 0;
    const auto offset = static_cast<size_t>(pos - m_windowPos);
    const size_t k = std::min(n, m_windowLength - offset);
    std::memcpy(out, m_window.get() + offset, k);
    return k;
}

HeaderDecode decodeHeader(const uint8_t* bytes, size_t have, uint32_t& idValue, int& headerLength, uint64_t& size,
                          bool& unknownSize) {
    if (have < 1) return HeaderDecode::kNeedMore;
    const int idLength = vintLength(bytes[0]);
    if (idLength == 0 || idLength > 4) return HeaderDecode::kMalformed;
    if (have < static_cast<size_t>(idLength) + 1) return HeaderDecode::kNeedMore;
    const uint8_t sizeFirst = bytes[idLength];
    const int sizeLength = vintLength(sizeFirst);
    if (sizeLength == 0) return HeaderDecode::kMalformed;
    if (have < static_cast<size_t>(idLength + sizeLength)) return HeaderDecode::kNeedMore;
    idValue = 0;
    for (int i = 0; i < idLength; ++i) idValue = (idValue << 8) | bytes[i];
    size = sizeFirst & (0xFFu >> sizeLength);
    bool allOnes = size == (0xFFu >> sizeLength);
    for (int i = 1; i < sizeLength; ++i) {
        const uint8_t b = bytes[idLength + i];
        size = (size << 8) | b;
        allOnes = allOnes && b == 0xFF;
    }
    unknownSize = allOnes;
    headerLength = idLength + sizeLength;
    return HeaderDecode::kOk;
}

Status EbmlReader::readHeader(uint64_t pos, uint64_t parentEnd, uint64_t readAheadEnd, ElementHeader& out,
                              bool allowOverflow) {
    parentEnd = std::min(parentEnd, m_fileSize);
    if (pos >= parentEnd) return Status::kEndOfData;
    if (m_headerBudget == 0) return Status::kLimit;
    --m_headerBudget;

    uint8_t bytes[kMaxHeaderLength];
    const auto available = static_cast<size_t>(std::min<uint64_t>(kMaxHeaderLength, parentEnd - pos));
    uint32_t idValue = 0;
    int headerLength = 0;
    uint64_t size = 0;
    bool unknownSize = false;
    // What the window holds is used first. Otherwise one read: with read-ahead allowed it fills the window
    // from pos; without, it takes the header's longest form (never past the parent), so at most
    // kMaxHeaderLength - 2 bytes of the element's own data come along, never a byte of the next one's.
    const size_t inWindow = copyFromWindow(pos, available, bytes);
    HeaderDecode decoded = decodeHeader(bytes, inWindow, idValue, headerLength, size, unknownSize);
    if (decoded == HeaderDecode::kNeedMore && inWindow < available) {
        if (const Status st = readBytes(pos, available, readAheadEnd, bytes); st != Status::kOk) return st;
        decoded = decodeHeader(bytes, available, idValue, headerLength, size, unknownSize);
    }
    if (decoded != HeaderDecode::kOk) return Status::kMalformed;  // invalid, or longer than the parent leaves

    out.id = idValue;
    out.start = pos;
    out.dataStart = pos + static_cast<uint64_t>(headerLength);
    out.unknownSize = unknownSize;
    out.size = unknownSize ? 0 : size;
    if (!unknownSize && !allowOverflow && size > parentEnd - out.dataStart) return Status::kMalformed;
    if (size > std::numeric_limits<uint64_t>::max() - out.dataStart) return Status::kMalformed;  // overflows its parent
    return Status::kOk;
}

Status EbmlReader::readUnsigned(const ElementHeader& h, uint64_t readAheadEnd, std::optional<uint64_t>& out) {
    if (h.unknownSize || h.size > 8) return Status::kMalformed;
    return readBigEndian(h, readAheadEnd, out);
}

Status EbmlReader::readFloat(const ElementHeader& h, uint64_t readAheadEnd, std::optional<double>& out) {
    if (h.unknownSize || (h.size != 0 && h.size != 4 && h.size != 8)) return Status::kMalformed;
    std::optional<uint64_t> bits;
    const Status st = readBigEndian(h, readAheadEnd, bits);
    if (st != Status::kOk || !bits) {
        out.reset();
        return st;
    }
    if (h.size == 4) {
        float f = 0;
        const auto narrow = static_cast<uint32_t>(*bits);
        std::memcpy(&f, &narrow, sizeof f);
        out = static_cast<double>(f);
    } else {
        double d = 0;
        std::memcpy(&d, &*bits, sizeof d);
        out = d;
    }
    return Status::kOk;
}

Status EbmlReader::readDate(const ElementHeader& h, uint64_t readAheadEnd, std::optional<int64_t>& out) {
    if (h.unknownSize || (h.size != 0 && h.size != 8)) return Status::kMalformed;
    std::optional<uint64_t> bits;
    const Status st = readBigEndian(h, readAheadEnd, bits);
    if (st != Status::kOk || !bits) {
        out.reset();
        return st;
    }
    // Two's complement, spelled out: the conversion of a value above INT64_MAX is the implementation's
    // choice before C++20.
    constexpr uint64_t kSignBit = uint64_t{1} << 63;
    out = *bits < kSignBit ? static_cast<int64_t>(*bits) : -static_cast<int64_t>(~*bits) - 1;
    return Status::kOk;
}

Status EbmlReader::readBigEndian(const ElementHeader& h, uint64_t readAheadEnd, std::optional<uint64_t>& out) {
    if (h.size == 0) {  // present but empty: the element's default applies
        out.reset();
        return Status::kOk;
    }
    uint8_t bytes[8];
    const Status st = readBytes(h.dataStart, static_cast<size_t>(h.size), readAheadEnd, bytes);
    if (st != Status::kOk) return st;
    uint64_t value = 0;
    for (uint64_t i = 0; i < h.size; ++i) value = (value << 8) | bytes[i];
    out = value;
    return Status::kOk;
}

Status EbmlReader::readString(const ElementHeader& h, uint64_t readAheadEnd, std::string& out) {
    out.clear();
    if (h.unknownSize) return Status::kMalformed;
    const bool cut = h.size > kMaxTextLength;
    const auto n = static_cast<size_t>(cut ? kMaxTextLength : h.size);
    std::string text(n, '\0');
    const Status st = readBytes(h.dataStart, n, readAheadEnd, reinterpret_cast<uint8_t*>(text.data()));
    if (st != Status::kOk) return st;
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) {
        text.resize(zero);
    } else if (cut) {
        // Drop a UTF-8 sequence the cut left incomplete.
        size_t back = 0;
        while (back < 4 && back < text.size() &&
               (static_cast<unsigned char>(text[text.size() - 1 - back]) & 0xC0) == 0x80)
            ++back;
        if (back < text.size()) {
            const auto lead = static_cast<unsigned char>(text[text.size() - 1 - back]);
            const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (lead >= 0xC0 && need > back + 1) text.resize(text.size() - 1 - back);
        }
    }
    out = std::move(text);
    return Status::kOk;
}

}  // namespace kodra::mtr
