#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kodra::mtr {

// Random access to the bytes of one file. Reads are small and positioned; nothing maps or loads the
// whole file, so the cost of an inspection follows the metadata, not the media data.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Reads exactly n bytes at pos; false when the range is not wholly inside the source or I/O fails.
    virtual bool readAt(uint64_t pos, void* out, size_t n) = 0;
};

// A regular file opened read-only; null when the path names no readable regular file.
std::unique_ptr<ByteSource> openFileSource(const char* path);

// The source over bytes the caller keeps alive (fuzzing and tests).
class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint64_t size() const override { return m_size; }
    bool readAt(uint64_t pos, void* out, size_t n) override;

private:
    const uint8_t* m_data;
    size_t m_size;
};

}  // namespace kodra::mtr
