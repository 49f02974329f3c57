#include "ByteSource.h"

#include <cstring>

#if defined(_WIN32)
#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kodra::mtr {

bool MemorySource::readAt(uint64_t pos, void* out, size_t n) {
    if (pos > m_size || n > m_size - pos) return false;
    if (n > 0) std::memcpy(out, m_data + pos, n);
    return true;
}

namespace {

#if defined(_WIN32)
class FileSource : public ByteSource {
public:
    FileSource(std::FILE* file, uint64_t size) : m_file(file), m_size(size) {}
    ~FileSource() override { std::fclose(m_file); }
    uint64_t size() const override { return m_size; }
    bool readAt(uint64_t pos, void* out, size_t n) override {
        if (pos > m_size || n > m_size - pos) return false;
        if (_fseeki64(m_file, static_cast<long long>(pos), SEEK_SET) != 0) return false;
        return std::fread(out, 1, n, m_file) == n;
    }

private:
    std::FILE* m_file;
    uint64_t m_size;
};
#else
class FileSource : public ByteSource {
public:
    FileSource(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
    ~FileSource() override { ::close(m_fd); }
    uint64_t size() const override { return m_size; }
    bool readAt(uint64_t pos, void* out, size_t n) override {
        if (pos > m_size || n > m_size - pos) return false;
        auto* dst = static_cast<char*>(out);
        while (n > 0) {
            const ssize_t got = ::pread(m_fd, dst, n, static_cast<off_t>(pos));
            if (got <= 0) return false;  // a file shrinking under us reads as truncated
            dst += got;
            n -= static_cast<size_t>(got);
            pos += static_cast<uint64_t>(got);
        }
        return true;
    }

private:
    int m_fd;
    uint64_t m_size;
};
#endif

}  // namespace

std::unique_ptr<ByteSource> openFileSource(const char* path) {
    if (path == nullptr || *path == '\0') return nullptr;
#if defined(_WIN32)
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return nullptr;
    setvbuf(file, nullptr, _IONBF, 0);
    if (_fseeki64(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    const long long end = _ftelli64(file);
    if (end < 0) {
        std::fclose(file);
        return nullptr;
    }
    return std::make_unique<FileSource>(file, static_cast<uint64_t>(end));
#else
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the type is only known once it is open.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Only regular files: a directory, a pipe or a device has no size to bound the reads by.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileSource>(fd, static_cast<uint64_t>(st.st_size));
#endif
}

}  // namespace kodra::mtr
