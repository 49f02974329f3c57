#include "common/ProgramFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/FileSystem.h"
#include "common/PathRules.h"
#include "common/Utf8Program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;
#endif

namespace kodra {

bool isExecutableFile(const std::string& path) {
#ifdef _WIN32
    const DWORD attributes = ::GetFileAttributesW(systemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
#endif
}

std::string toolOnPath() {
    const PathStyle style = nativePathStyle();
#ifdef _WIN32
    if (const wchar_t* programs = _wgetenv(L"ProgramFiles")) {
        const std::string installed = narrowed(programs) + "\\MKVToolNix\\" + toolFileName(style);
        if (isExecutableFile(installed)) return installed;
    }
    const wchar_t* widePath = _wgetenv(L"PATH");
    const std::string folders = widePath ? narrowed(widePath) : "";
    const char separator = ';';
#else
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    const char separator = ':';
#endif
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(separator, start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = withTrailingSeparator(folder, style) + toolFileName(style);
            if (isExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::string jobFileFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, buffer);
    return withTrailingSeparator(n > 0 && n <= MAX_PATH ? narrowed(std::wstring(buffer, n)) : absolutePath("."),
                                 PathStyle::Windows);
#else
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        struct stat info {};
        if (value && *value && ::stat(value, &info) == 0 && S_ISDIR(info.st_mode))
            return withTrailingSeparator(absolutePath(value), PathStyle::Posix);
    }
    return "/tmp/";
#endif
}

uint64_t availableMemory() {
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return ::GlobalMemoryStatusEx(&status) ? static_cast<uint64_t>(status.ullAvailPhys) : 0;
#else
    FILE* info = std::fopen("/proc/meminfo", "r");
    if (!info) return 0;
    char line[256];
    unsigned long long kilobytes = 0;
    while (std::fgets(line, sizeof line, info))
        if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) break;
    std::fclose(info);
    return static_cast<uint64_t>(kilobytes) * 1024;
#endif
}

std::string absolutePath(const std::string& path) {
#ifdef _WIN32
    const std::wstring in = widened(path);
    const DWORD size = ::GetFullPathNameW(in.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring out(size, L'\0');
    const DWORD written = ::GetFullPathNameW(in.c_str(), size, out.data(), nullptr);
    if (written == 0 || written >= size) return path;
    out.resize(written);
    // A path typed with "\\?\" is taken in its plain form; the calls add it back where they need it.
    return withoutExtendedLengthPrefix(narrowed(out));
#else
    if (!path.empty() && path[0] != '/') {
        std::vector<char> cwd(4096);
        if (::getcwd(cwd.data(), cwd.size())) return withTrailingSeparator(cwd.data(), PathStyle::Posix) + path;
    }
    return path;
#endif
}

std::string openFailure(const std::string& path) {
#ifdef _WIN32
    std::FILE* file = _wfopen(systemPath(path).c_str(), L"rb");
    if (!file) return localeTextToUtf8(std::strerror(errno));
    std::fclose(file);
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
#endif
    return {};
}

std::size_t commandLineLimit() {
#ifdef _WIN32
    // cmd's limit on a line: the job file holds the very lines the tool is started with, and a user may run
    // it by hand (process creation alone would take 32,767 characters).
    return 8191;
#else
    // What exec gives the job's shell and the tool: room for the arguments and the environment; each
    // entry costs its bytes, its end and a pointer.
    constexpr std::size_t kMargin = 16 * 1024;
    const long system = ::sysconf(_SC_ARG_MAX);
    std::size_t limit = system > 0 ? static_cast<std::size_t>(system) : 128 * 1024;
    std::size_t environment = 0;
    for (char** entry = environ; entry && *entry; ++entry) environment += std::strlen(*entry) + 1 + sizeof(char*);
    return limit > environment + kMargin ? limit - environment - kMargin : 4096;
#endif
}

}  // namespace kodra
