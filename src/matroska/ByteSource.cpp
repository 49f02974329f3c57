#include "ByteSource.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>

#include <string>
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
    FileSource(HANDLE file, uint64_t size) : m_file(file), m_size(size) {}
    ~FileSource() override { ::CloseHandle(m_file); }
    uint64_t size() const override { return m_size; }
    bool readAt(uint64_t pos, void* out, size_t n) override {
        if (pos > m_size || n > m_size - pos) return false;
        auto* dst = static_cast<char*>(out);
        while (n > 0) {
            // A positioned read: the offset goes with the call, no file pointer is shared.
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(pos & 0xFFFFFFFFU);
            at.OffsetHigh = static_cast<DWORD>(pos >> 32);
            const DWORD want = n > 0x40000000U ? 0x40000000U : static_cast<DWORD>(n);
            DWORD got = 0;
            if (!::ReadFile(m_file, dst, want, &got, &at) || got == 0) return false;  // shrunk: truncated
            dst += got;
            n -= got;
            pos += got;
        }
        return true;
    }

private:
    HANDLE m_file;
    uint64_t m_size;
};

// The path is UTF-8, as every text of the program; the file is opened through the wide API, so any
// name opens, whatever the ANSI code page holds. Null for text that isn't UTF-8.
HANDLE openWide(const char* path) {
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (length <= 1) return INVALID_HANDLE_VALUE;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), length) != length)
        return INVALID_HANDLE_VALUE;
    // Others may go on writing, renaming or deleting the file meanwhile, as on POSIX.
    return ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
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
    const HANDLE file = openWide(path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // Only files on disk (a folder doesn't open without backup semantics): a pipe or a device has no
    // size to bound the reads by.
    LARGE_INTEGER size{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        ::CloseHandle(file);
        return nullptr;
    }
    return std::make_unique<FileSource>(file, static_cast<uint64_t>(size.QuadPart));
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
