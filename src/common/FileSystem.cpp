#include "common/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "common/NameKey.h"
#include "common/PathRules.h"
#include "common/TextUtil.h"
#include "common/Utf8Program.h"

#ifdef _WIN32
#include <aclapi.h>
#include <sddl.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kodra {

#ifdef _WIN32
std::wstring systemPath(const std::string& path, std::size_t longFrom) {
    const std::wstring wide = widened(path);
    if (wide.size() < longFrom || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return wide;
    std::wstring whole(size, L'\0');
    const DWORD written = ::GetFullPathNameW(wide.c_str(), size, whole.data(), nullptr);
    if (written == 0 || written >= size) return wide;
    whole.resize(written);
    return widened(extendedLengthPath(narrowed(whole), longFrom));
}

std::string openablePath(const std::string& path) {
    return narrowed(systemPath(path));
}

std::string entryName(const std::string& path) {
    const std::wstring given = systemPath(path);
    const DWORD size = ::GetLongPathNameW(given.c_str(), nullptr, 0);
    std::wstring whole(size, L'\0');
    if (size == 0 || ::GetLongPathNameW(given.c_str(), whole.data(), size) != size - 1)
        return fileNamePart(path, PathStyle::Windows);
    whole.resize(size - 1);
    return fileNamePart(narrowed(whole), PathStyle::Windows);
}

bool isFolder(const std::string& path) {
    // The file's own attributes, a link followed: the C runtime's stat, under std::filesystem too, takes no
    // path of MAX_PATH or more.
    const HANDLE file =
        ::CreateFileW(systemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool folder = ::GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::CloseHandle(file);
    return folder;
}

PlaceKind placeKind(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(systemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PlaceKind::None;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PlaceKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PlaceKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PlaceKind::Device;
    return PlaceKind::File;
}

namespace {

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    FileIdentity id;
    id.device = info.dwVolumeSerialNumber;
    id.number = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    id.modified = static_cast<int64_t>((static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                       info.ftLastWriteTime.dwLowDateTime);
    return id;
}

// flags: FILE_FLAG_OPEN_REPARSE_POINT for the entry itself, or none for what it leads to.
std::optional<FileIdentity> identity(const std::string& path, DWORD flags) {
    const HANDLE file =
        ::CreateFileW(systemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = ::GetFileInformationByHandle(file, &info);
    ::CloseHandle(file);
    if (!ok) return std::nullopt;
    return identityOf(info);
}

// The SIDs a file this user makes may be owned by: the user's own, and the token's default owner.
std::vector<std::vector<unsigned char>> ownSids() {
    std::vector<std::vector<unsigned char>> sids;
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return sids;
    for (const TOKEN_INFORMATION_CLASS kind : {TokenUser, TokenOwner}) {
        DWORD size = 0;
        ::GetTokenInformation(token, kind, nullptr, 0, &size);
        std::vector<unsigned char> buffer(size);
        if (size == 0 || !::GetTokenInformation(token, kind, buffer.data(), size, &size)) continue;
        PSID sid = kind == TokenUser ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                                     : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
        const auto* bytes = static_cast<const unsigned char*>(sid);
        sids.emplace_back(bytes, bytes + ::GetLengthSid(sid));
    }
    ::CloseHandle(token);
    return sids;
}

bool ownedByMe(HANDLE file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS)
        return false;
    bool mine = false;
    for (std::vector<unsigned char>& sid : ownSids()) mine = mine || (owner && ::EqualSid(owner, sid.data()));
    ::LocalFree(descriptor);
    return mine;
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    return identity(path, 0);
}

std::optional<FileIdentity> entryIdentity(const std::string& path) {
    return identity(path, FILE_FLAG_OPEN_REPARSE_POINT);
}

std::optional<DiskEntry> diskEntry(const std::string& path) {
    std::wstring name = systemPath(path);  // a folder's path may end with separators: the folder is the entry
    while (name.size() > 3 && (name.back() == L'\\' || name.back() == L'/')) name.pop_back();
    // The entry itself: a link (a reparse point) is opened as such, never followed.
    const HANDLE file =
        ::CreateFileW(name.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DiskEntry entry;
    if (file == INVALID_HANDLE_VALUE) {
        // A device name answers no open of this kind; it is there all the same.
        const DWORD attributes = ::GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
        entry.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PlaceKind::Folder : PlaceKind::Device;
        return entry;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (::GetFileInformationByHandle(file, &info)) {
        entry.id = identityOf(info);
        const DWORD a = info.dwFileAttributes;
        entry.kind = (a & FILE_ATTRIBUTE_REPARSE_POINT) ? PlaceKind::Link
                     : (a & FILE_ATTRIBUTE_DIRECTORY)   ? PlaceKind::Folder
                     : (a & FILE_ATTRIBUTE_DEVICE)      ? PlaceKind::Device
                                                        : PlaceKind::File;
    } else {
        entry.kind = ::GetFileType(file) == FILE_TYPE_DISK ? PlaceKind::File : PlaceKind::Device;
    }
    entry.mine = ownedByMe(file);
    ::CloseHandle(file);
    return entry;
}

std::string currentUser() {
    const std::vector<std::vector<unsigned char>> sids = ownSids();
    if (sids.empty()) return {};
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(const_cast<unsigned char*>(sids.front().data()), &text)) return {};
    const std::string out = narrowed(text);
    ::LocalFree(text);
    return out;
}

#else
std::string openablePath(const std::string& path) {
    return path;
}

std::string entryName(const std::string& path) {
    return fileNamePart(path, PathStyle::Posix);
}

PlaceKind placeKind(const std::string& path) {
    const std::optional<DiskEntry> entry = diskEntry(path);
    return entry ? entry->kind : PlaceKind::None;
}

namespace {

FileIdentity identityOf(const struct stat& info) {
    FileIdentity id;
    id.device = static_cast<uint64_t>(info.st_dev);
    id.number = static_cast<uint64_t>(info.st_ino);
    id.size = static_cast<int64_t>(info.st_size);
    id.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return id;
}

}  // namespace

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> entryIdentity(const std::string& path) {
    const std::optional<DiskEntry> entry = diskEntry(path);
    if (!entry) return std::nullopt;
    return entry->id;
}

std::optional<DiskEntry> diskEntry(const std::string& path) {
    std::string bare = path;  // a folder's path may end with separators: the folder is the entry
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    struct stat info {};
    if (::lstat(bare.c_str(), &info) != 0) return std::nullopt;
    DiskEntry entry;
    entry.kind = S_ISLNK(info.st_mode)    ? PlaceKind::Link
                 : S_ISDIR(info.st_mode)  ? PlaceKind::Folder
                 : S_ISFIFO(info.st_mode) ? PlaceKind::Fifo
                 : S_ISREG(info.st_mode)  ? PlaceKind::File
                                          : PlaceKind::Device;
    entry.id = identityOf(info);
    entry.mine = info.st_uid == ::geteuid();
    return entry;
}

std::string currentUser() {
    return "uid " + std::to_string(::geteuid());
}

#endif

namespace {

// A folder's entry as a walk sees it, links not followed.
struct Listed {
    std::string name;
    PlaceKind kind = PlaceKind::File;
};

// The entries of a folder but "." and ".."; false (with the reason) when it can't be read, or read whole.
// Without `kinds` every entry is said to be a file (nothing is asked of it beyond its name).
bool listFolder(const std::string& folder, std::vector<Listed>& out, std::string& reason, bool kinds = true);

}  // namespace

std::function<bool(const std::string&)> isOneOf(const std::vector<std::string>& inputs, bool renamedIntoPlace) {
    std::set<std::pair<uint64_t, uint64_t>> files;       // device, number
    std::multimap<std::string, FileIdentity> spellings;  // by the name key of the input's file name
    for (const std::string& input : inputs) {
        if (const auto id = fileIdentity(input)) {
            files.emplace(id->device, id->number);
            spellings.emplace(nameKey(fileNamePart(input, nativePathStyle())), *id);
        }
    }
    // The name keys of each folder asked about, read once: a path whose name no entry there has is nothing,
    // and isn't looked at (a plan asks of thousands of names, most of them free). Nothing is known of a
    // folder that can't be read, and Windows finds a file by its short name too ("FILM~1.MKV"), which no
    // listing gives: such paths are looked at.
    using Keys = std::optional<std::set<std::string>>;
    auto folders = std::make_shared<std::map<std::string, Keys>>();
    const auto mayExist = [folders](const std::string& path) {
        const PathStyle style = nativePathStyle();
        const std::string name = fileNamePart(path, style), folder = folderPart(path, style);
        if (style == PathStyle::Windows && name.find('~') != std::string::npos) return true;
        auto found = folders->find(folder);
        if (found == folders->end()) {
            std::vector<Listed> listed;
            std::string reason;
            Keys keys;
            if (listFolder(folder.empty() ? "." : folder, listed, reason, false)) {
                keys.emplace();
                for (const Listed& entry : listed) keys->insert(nameKey(entry.name));
            } else if (!fileIdentity(folder.empty() ? "." : folder)) {
                keys.emplace();  // no folder there: nothing in it either
            }
            found = folders->emplace(folder, std::move(keys)).first;
        }
        return !found->second || found->second->count(nameKey(name)) > 0;
    };
    return [files = std::move(files), spellings = std::move(spellings), renamedIntoPlace,
            mayExist](const std::string& path) {
        if (!mayExist(path)) return false;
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

#ifdef _WIN32
// Through FindFirstFileW under "\\?\": the C runtime's folder reading, under std::filesystem too, takes no
// path of MAX_PATH or more.
bool listFolder(const std::string& folder, std::vector<Listed>& out, std::string& reason, bool) {
    WIN32_FIND_DATAW found;
    const HANDLE find =
        ::FindFirstFileW((systemPath(withTrailingSeparator(folder, PathStyle::Windows), 0) + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        reason = localeTextToUtf8(std::system_category().message(static_cast<int>(::GetLastError())).c_str());
        return false;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const DWORD a = found.dwFileAttributes;
        out.push_back({narrowed(name), (a & FILE_ATTRIBUTE_REPARSE_POINT) ? PlaceKind::Link
                                       : (a & FILE_ATTRIBUTE_DIRECTORY)   ? PlaceKind::Folder
                                       : (a & FILE_ATTRIBUTE_DEVICE)      ? PlaceKind::Device
                                                                          : PlaceKind::File});
    } while (::FindNextFileW(find, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(find);
    if (error == ERROR_NO_MORE_FILES) return true;
    reason = localeTextToUtf8(std::system_category().message(static_cast<int>(error)).c_str());
    return false;
}
#else
bool listFolder(const std::string& folder, std::vector<Listed>& out, std::string& reason, bool kinds) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(fs::u8path(folder), error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        if (!kinds) {
            out.push_back({it->path().filename().u8string(), PlaceKind::File});
            continue;
        }
        const fs::file_status status = fs::symlink_status(it->path(), error);
        if (error) {
            error.clear();  // gone meanwhile
            continue;
        }
        out.push_back({it->path().filename().u8string(), fs::is_directory(status)      ? PlaceKind::Folder
                                                         : fs::is_regular_file(status) ? PlaceKind::File
                                                                                       : PlaceKind::Link});
    }
    if (!error) return true;
    reason = localeTextToUtf8(error.message().c_str());
    return false;
}
#endif

void walk(const std::string& folder, const std::vector<std::string>& extensions, FolderWalk& out) {
    std::vector<Listed> listed;
    std::string reason;
    if (!listFolder(folder, listed, reason)) out.unreadable.emplace_back(folder, reason);
    std::vector<std::pair<std::string, PlaceKind>> entries;
    for (Listed& entry : listed)
        if (!entry.name.empty() && entry.name[0] != '.') entries.emplace_back(std::move(entry.name), entry.kind);
    std::sort(entries.begin(), entries.end(),
              [](const auto& one, const auto& other) { return naturalNameLess(one.first, other.first); });
    const std::string within = withTrailingSeparator(folder, nativePathStyle());
    for (const auto& [name, kind] : entries) {
        if (kind == PlaceKind::Folder) {
            walk(within + name, extensions, out);
        } else if (kind == PlaceKind::File) {
            for (const std::string& extension : extensions) {
                if (name.size() > extension.size() && endsWithAnyCase(name, extension)) {
                    out.files.push_back(within + name);
                    break;
                }
            }
        }
    }
}

}  // namespace

FolderWalk filesUnder(const std::string& folder, const std::vector<std::string>& extensions) {
    FolderWalk out;
    walk(folder, extensions, out);
    return out;
}

}  // namespace kodra
