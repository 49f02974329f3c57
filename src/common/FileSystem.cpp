#include "common/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "common/PathRules.h"
#include "common/TextUtil.h"
#include "common/Utf8Program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace kodra {

#ifdef _WIN32
PlaceKind placeKind(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(widened(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PlaceKind::None;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PlaceKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PlaceKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PlaceKind::Device;
    return PlaceKind::File;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    const HANDLE file = ::CreateFileW(widened(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!ok) return std::nullopt;
    FileIdentity id;
    id.device = info.dwVolumeSerialNumber;
    id.number = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    id.modified = static_cast<int64_t>((static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                       info.ftLastWriteTime.dwLowDateTime);
    return id;
}

#else
PlaceKind placeKind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return PlaceKind::None;
    if (S_ISLNK(info.st_mode)) return PlaceKind::Link;
    if (S_ISDIR(info.st_mode)) return PlaceKind::Folder;
    if (S_ISFIFO(info.st_mode)) return PlaceKind::Fifo;
    if (S_ISREG(info.st_mode)) return PlaceKind::File;
    return PlaceKind::Device;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileIdentity id;
    id.device = static_cast<uint64_t>(info.st_dev);
    id.number = static_cast<uint64_t>(info.st_ino);
    id.size = static_cast<int64_t>(info.st_size);
    id.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return id;
}

#endif

std::function<bool(const std::string&)> isOneOf(const std::vector<std::string>& inputs, bool renamedIntoPlace) {
    std::vector<FileIdentity> identities;
    std::unordered_set<std::string> names;
    for (const std::string& input : inputs) {
        if (const auto id = fileIdentity(input)) identities.push_back(*id);
        names.insert(asciiLower(fileNamePart(input, nativePathStyle())));
    }
    return [identities, names, renamedIntoPlace](const std::string& path) {
        if (renamedIntoPlace && names.count(asciiLower(fileNamePart(path, nativePathStyle()))) == 0) return false;
        const auto id = fileIdentity(path);
        if (!id) return false;
        for (const FileIdentity& input : identities)
            if (input.sameFile(*id)) return true;
        return false;
    };
}

namespace {

namespace fs = std::filesystem;

void walk(const fs::path& folder, const std::vector<std::string>& extensions, FolderWalk& out) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        out.unreadable.emplace_back(folder.u8string(), localeTextToUtf8(error.message().c_str()));
        return;
    }
    std::vector<std::pair<std::string, fs::path>> entries;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::string name = it->path().filename().u8string();
        if (!name.empty() && name[0] != '.') entries.emplace_back(name, it->path());
    }
    if (error) out.unreadable.emplace_back(folder.u8string(), localeTextToUtf8(error.message().c_str()));
    std::sort(entries.begin(), entries.end());
    for (const auto& [name, path] : entries) {
        const fs::file_status status = fs::symlink_status(path, error);
        if (error) continue;
        if (fs::is_directory(status)) {
            walk(path, extensions, out);
        } else if (fs::is_regular_file(status)) {
            for (const std::string& extension : extensions) {
                if (name.size() > extension.size() && endsWithAnyCase(name, extension)) {
                    out.files.push_back(path.u8string());
                    break;
                }
            }
        }
    }
}

}  // namespace

FolderWalk filesUnder(const std::string& folder, const std::vector<std::string>& extensions) {
    FolderWalk out;
    walk(fs::u8path(folder), extensions, out);
    return out;
}

}  // namespace kodra
