#include "common/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "common/NameKey.h"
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

namespace {

// flags: FILE_FLAG_OPEN_REPARSE_POINT for the entry itself, or none for what it leads to.
std::optional<FileIdentity> identity(const std::string& path, DWORD flags) {
    const HANDLE file = ::CreateFileW(widened(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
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

}  // namespace

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    return identity(path, 0);
}

std::optional<FileIdentity> entryIdentity(const std::string& path) {
    return identity(path, FILE_FLAG_OPEN_REPARSE_POINT);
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

namespace {

std::optional<FileIdentity> identity(const std::string& path, bool followLink) {
    struct stat info {};
    if ((followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) return std::nullopt;
    FileIdentity id;
    id.device = static_cast<uint64_t>(info.st_dev);
    id.number = static_cast<uint64_t>(info.st_ino);
    id.size = static_cast<int64_t>(info.st_size);
    id.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return id;
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    return identity(path, true);
}

std::optional<FileIdentity> entryIdentity(const std::string& path) {
    return identity(path, false);
}

#endif

std::function<bool(const std::string&)> isOneOf(const std::vector<std::string>& inputs, bool renamedIntoPlace) {
    std::set<std::pair<uint64_t, uint64_t>> files;       // device, number
    std::multimap<std::string, FileIdentity> spellings;  // by the name key of the input's file name
    for (const std::string& input : inputs) {
        if (const auto id = fileIdentity(input)) {
            files.emplace(id->device, id->number);
            spellings.emplace(nameKey(fileNamePart(input, nativePathStyle())), *id);
        }
    }
    return [files = std::move(files), spellings = std::move(spellings), renamedIntoPlace](const std::string& path) {
        const auto id = renamedIntoPlace ? entryIdentity(path) : fileIdentity(path);
        if (!id) return false;
        if (files.count({id->device, id->number}) > 0) return true;
        const auto [first, last] = spellings.equal_range(nameKey(fileNamePart(path, nativePathStyle())));
        return std::any_of(first, last, [&id](const auto& input) {
            const FileIdentity& file = input.second;
            return file.device == id->device && file.size == id->size && file.modified == id->modified;
        });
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
