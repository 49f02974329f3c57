#pragma once

// Builds EBML byte strings for the malformed-input tests: el(id, {children...}) nests, the leaf helpers
// encode values the way muxers do. Sizes use the shortest length unless one is forced.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace kodra::mtr::test {

using Bytes = std::vector<uint8_t>;

inline void appendId(Bytes& out, uint32_t id) {
    int length = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
    for (int i = length - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(id >> (8 * i)));
}

// sizeLength 0 picks the shortest; 1..8 forces that length.
inline void appendSize(Bytes& out, uint64_t size, int sizeLength = 0) {
    if (sizeLength == 0) {
        sizeLength = 1;
        while (sizeLength < 8 && size >= (uint64_t{1} << (7 * sizeLength)) - 1) ++sizeLength;
    }
    const uint64_t marked = size | (uint64_t{1} << (7 * sizeLength));
    for (int i = sizeLength - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(marked >> (8 * i)));
}

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes el(uint32_t id, const Bytes& payload) {
    Bytes out;
    appendId(out, id);
    appendSize(out, payload.size());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}
inline Bytes el(uint32_t id, std::initializer_list<Bytes> children) {
    return el(id, cat(children));
}

// An element whose size field says `declared` whatever its payload is (overflows, absurd sizes).
inline Bytes elDeclared(uint32_t id, uint64_t declared, const Bytes& payload, int sizeLength = 8) {
    Bytes out;
    appendId(out, id);
    appendSize(out, declared, sizeLength);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline Bytes elUnknown(uint32_t id, const Bytes& payload) {
    Bytes out;
    appendId(out, id);
    out.push_back(0x01);
    for (int i = 0; i < 7; ++i) out.push_back(0xFF);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline Bytes uintEl(uint32_t id, uint64_t value, int width = 0) {
    Bytes payload;
    if (width == 0) {
        width = 1;
        while (width < 8 && (value >> (8 * width)) != 0) ++width;
    }
    for (int i = width - 1; i >= 0; --i) payload.push_back(static_cast<uint8_t>(i < 8 ? value >> (8 * i) : 0));
    return el(id, payload);
}

inline Bytes strEl(uint32_t id, const std::string& text) {
    return el(id, Bytes(text.begin(), text.end()));
}

inline Bytes floatEl(uint32_t id, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes payload;
    for (int i = 7; i >= 0; --i) payload.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return el(id, payload);
}
inline Bytes float32El(uint32_t id, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes payload;
    for (int i = 3; i >= 0; --i) payload.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return el(id, payload);
}

inline Bytes ebmlHeader(const std::string& docType = "matroska") {
    return el(0x1A45DFA3, {uintEl(0x4286, 1), uintEl(0x42F7, 1), strEl(0x4282, docType)});
}

// The reader believes a track's statistics only when the Tag that holds them names the Segment's own
// writing application: a hand-built file with statistics puts writtenBy() into its Info and
// statisticsWriter() into each statistics Tag.
inline const std::string kTestWriter = "mkvmerge v74.0.0 ('You Oughta Know') 64-bit";
inline Bytes writtenBy(const std::string& app = kTestWriter) {
    return strEl(0x5741, app);  // WritingApp
}
inline Bytes statisticsWriter(const std::string& app = kTestWriter) {
    return el(0x67C8, {strEl(0x45A3, "_STATISTICS_WRITING_APP"), strEl(0x4487, app)});  // SimpleTag, TagName, TagString
}

// Writes bytes as the whole file at path; true when every one was written.
inline bool writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

}  // namespace kodra::mtr::test
