// The system's disk on Windows (JobDisk.h): the wide API, paths UTF-8 inside.
#include <aclapi.h>
#include <sddl.h>
#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <map>
#include <vector>

#include "common/FileSystem.h"
#include "common/Utf8Program.h"
#include "tool/JobDisk.h"

namespace kodra {

namespace {

// Every path of the disk's calls, at any length (FileSystem.h's systemPath).
std::wstring wide(const std::string& path) {
    std::wstring out = systemPath(path);
    while (out.size() > 3 && (out.back() == L'\\' || out.back() == L'/')) out.pop_back();
    return out;
}

std::string systemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = n ? std::wstring(text, n) : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L'.'))
        message.pop_back();
    return narrowed(message);
}

// Paths are UTF-8 down to each call, so that a folder deep in a tree gets "\\?\" where it is long.
bool makeFolders(const std::string& folder, std::string& reason) {
    const DWORD attributes = ::GetFileAttributesW(wide(folder).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        reason = systemReason(ERROR_DIRECTORY);
        return false;
    }
    const std::size_t slash = folder.find_last_of("\\/");
    if (slash != std::string::npos && slash > 2 && !makeFolders(folder.substr(0, slash), reason)) return false;
    if (!::CreateDirectoryW(wide(folder).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        reason = systemReason(::GetLastError());
        return false;
    }
    return true;
}

void removeEntry(const std::string& path) {
    const std::wstring name = wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    // A link (a reparse point) is removed itself, never followed.
    if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW found;
        const HANDLE find = ::FindFirstFileW((name + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring entry = found.cFileName;
                if (entry != L"." && entry != L"..") removeEntry(path + "\\" + narrowed(entry));
            } while (::FindNextFileW(find, &found));
            ::FindClose(find);
        }
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (folder)
        ::RemoveDirectoryW(name.c_str());
    else
        ::DeleteFileW(name.c_str());
}

// When the process started (its creation time, in 100 ns units); empty when it can't be asked.
std::string startTime(int64_t pid) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return {};
    FILETIME created, ended, kernel, user;
    std::string text;
    if (::GetProcessTimes(process, &created, &ended, &kernel, &user))
        text = std::to_string((static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime);
    ::CloseHandle(process);
    return text;
}

}  // namespace

struct SystemDisk::Locks {
    std::map<std::string, HANDLE> held;  // marker path -> the handle that holds its lock
};

SystemDisk::SystemDisk() : m_locks(new Locks) {}

SystemDisk::~SystemDisk() {
    for (const auto& [path, handle] : m_locks->held) ::CloseHandle(handle);
    delete m_locks;
}

bool SystemDisk::makePrivateFolder(const std::string& path, std::string& reason) {
    // A new folder under the user's own takes the user's rights, which keep other users out.
    return makeFolders(path, reason);
}

std::optional<uint64_t> SystemDisk::fileSize(const std::string& path) {
    const std::optional<DiskEntry> at = entry(path);
    if (!at || at->kind != PlaceKind::File) return std::nullopt;
    return static_cast<uint64_t>(at->id.size);
}

std::optional<DiskEntry> SystemDisk::entry(const std::string& path) {
    return diskEntry(path);
}

std::optional<FileIdentity> SystemDisk::fileAt(const std::string& path) {
    return fileIdentity(path);
}

std::vector<std::string> SystemDisk::namesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE find = ::FindFirstFileW((wide(folder) + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(narrowed(name));
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

MoveResult SystemDisk::move(const std::string& from, const std::string& to, bool replace, std::string& reason) {
    if (replace && placeKind(to) == PlaceKind::Folder) {
        reason = systemReason(ERROR_DIRECTORY);
        return MoveResult::Failed;
    }
    // Written through: the rename is on the disk when it returns, as the folder's flush is on POSIX.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (::MoveFileExW(wide(from).c_str(), wide(to).c_str(), flags)) return MoveResult::Moved;
    const DWORD error = ::GetLastError();
    if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) return MoveResult::Taken;
    reason = systemReason(error);
    return MoveResult::Failed;
}

bool SystemDisk::exchange(const std::string&, const std::string&, bool& isUnsupported, std::string& reason) {
    isUnsupported = true;  // no such step: the file is moved aside, then the new one in
    reason = systemReason(ERROR_NOT_SUPPORTED);
    return false;
}

bool SystemDisk::flush(const std::string& path, std::string& reason) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    const HANDLE file =
        ::CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = systemReason(::GetLastError());
        return false;
    }
    const bool ok = ::FlushFileBuffers(file);
    if (!ok) reason = systemReason(::GetLastError());
    ::CloseHandle(file);
    return ok;
}

bool SystemDisk::writeFile(const std::string& path, const std::string& text, bool durable, std::string& reason, bool) {
    const std::wstring part = wide(path + ".part");
    const HANDLE file =
        ::CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = systemReason(::GetLastError());
        return false;
    }
    DWORD written = 0;
    bool ok =
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    if (ok && durable) ok = ::FlushFileBuffers(file);
    if (!ok) reason = systemReason(::GetLastError());
    ::CloseHandle(file);
    if (ok && !::MoveFileExW(part.c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        reason = systemReason(::GetLastError());
    }
    if (!ok) ::DeleteFileW(part.c_str());
    return ok;
}

std::optional<std::string> SystemDisk::readFile(const std::string& path, std::size_t limit) {
    const std::optional<DiskEntry> at = entry(path);
    if (!at || at->kind != PlaceKind::File) return std::nullopt;
    const HANDLE file =
        ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[16 * 1024];
    while (text.size() < limit) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min(sizeof buffer, limit - text.size()));
        if (!::ReadFile(file, buffer, want, &got, nullptr) || got == 0) break;
        text.append(buffer, got);
    }
    ::CloseHandle(file);
    return text;
}

// The mark is the file's alternate stream "Zone.Identifier" (a few lines of text: "[ZoneTransfer]",
// "ZoneId=3", where it came from); a rename carries it along with the file.
namespace {
constexpr const char* kMarkStream = ":Zone.Identifier";
constexpr DWORD kMarkLimit = 64 * 1024;  // far beyond any real one
}  // namespace

std::optional<std::string> SystemDisk::downloadMark(const std::string& path) {
    const HANDLE stream = ::CreateFileW(widened(path + kMarkStream).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (stream == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string mark;
    char buffer[4096];
    DWORD got = 0;
    while (mark.size() < kMarkLimit && ::ReadFile(stream, buffer, sizeof buffer, &got, nullptr) && got > 0)
        mark.append(buffer, got);
    ::CloseHandle(stream);
    mark.resize(std::min<std::size_t>(mark.size(), kMarkLimit));
    return mark;
}

bool SystemDisk::setDownloadMark(const std::string& path, const std::string& mark, std::string& reason) {
    const HANDLE stream = ::CreateFileW(widened(path + kMarkStream).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (stream == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // What a file system without streams answers for a name with a stream in it.
        if (error == ERROR_INVALID_NAME || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER)
            return true;
        reason = systemReason(error);
        return false;
    }
    DWORD written = 0;
    const bool whole =
        ::WriteFile(stream, mark.data(), static_cast<DWORD>(mark.size()), &written, nullptr) && written == mark.size();
    const DWORD error = ::GetLastError();
    ::CloseHandle(stream);
    if (!whole) reason = systemReason(error);
    return whole;
}

void SystemDisk::removeFile(const std::string& path) {
    const std::wstring name = wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        ::SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    ::DeleteFileW(name.c_str());
}

void SystemDisk::removeTree(const std::string& path) {
    removeEntry(path);
}

bool SystemDisk::lockMarker(const std::string& path, std::string& reason) {
    const HANDLE file = ::CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = systemReason(::GetLastError());
        return false;
    }
    OVERLAPPED at{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        reason = systemReason(::GetLastError());
        ::CloseHandle(file);
        return false;
    }
    if (auto [it, fresh] = m_locks->held.emplace(path, file); !fresh) {
        ::CloseHandle(it->second);
        it->second = file;
    }
    return true;
}

void SystemDisk::unlockMarker(const std::string& path) {
    const auto found = m_locks->held.find(path);
    if (found == m_locks->held.end()) return;
    ::CloseHandle(found->second);  // the lock goes with the handle
    m_locks->held.erase(found);
}

MarkerLock SystemDisk::markerLock(const std::string& path) {
    const HANDLE file =
        ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return MarkerLock::Unknown;
    OVERLAPPED at{};
    MarkerLock state = MarkerLock::Free;
    if (::LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        ::UnlockFileEx(file, 0, 1, 0, &at);
    else
        state = ::GetLastError() == ERROR_LOCK_VIOLATION ? MarkerLock::Held : MarkerLock::Unknown;
    ::CloseHandle(file);
    return state;
}

OwnerRecord SystemDisk::self() {
    OwnerRecord me;
    wchar_t host[256];
    DWORD size = 256;
    if (::GetComputerNameExW(ComputerNameDnsHostname, host, &size)) me.host = narrowed(std::wstring(host, size));
    // Windows has no boot id to read: the lock, which goes with the process, tells a leftover from a job.
    me.pid = static_cast<int64_t>(::GetCurrentProcessId());
    me.start = startTime(me.pid);
    me.user = currentUser();
    return me;
}

bool SystemDisk::processGone(int64_t pid, const std::string& start) {
    if (pid <= 0) return true;
    const HANDLE process =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!process) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = ::WaitForSingleObject(process, 0) != WAIT_TIMEOUT;
    ::CloseHandle(process);
    if (ended) return true;
    const std::string now = startTime(pid);
    return !start.empty() && !now.empty() && now != start;
}

DiskSeeks deviceSeeks(uint64_t, uint64_t, const std::string&) {
    return DiskSeeks::No;  // no sysfs: diskSeeks asks the volume itself
}

namespace {

// Whether the volume holding the file says a seek costs: its seek penalty.
bool seekPenalty(const std::string& path) {
    wchar_t volume[MAX_PATH];
    if (!::GetVolumePathNameW(wide(path).c_str(), volume, MAX_PATH)) return false;
    // "C:\", or "\\?\C:\" for a long path
    std::wstring device = widened(withoutExtendedLengthPrefix(narrowed(volume)));
    while (!device.empty() && device.back() == L'\\') device.pop_back();
    const HANDLE handle = ::CreateFileW((L"\\\\.\\" + device).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceSeekPenaltyProperty;
    query.QueryType = PropertyStandardQuery;
    DEVICE_SEEK_PENALTY_DESCRIPTOR penalty{};
    DWORD returned = 0;
    const bool ok = ::DeviceIoControl(handle, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof(query), &penalty,
                                      sizeof(penalty), &returned, nullptr);
    ::CloseHandle(handle);
    return ok && returned >= sizeof(penalty) && penalty.IncursSeekPenalty;
}

}  // namespace

bool readsSeek(const std::string& path) {
    // Unbuffered reads go to the disk, past the cache: sector-aligned offsets, sizes and buffer.
    const HANDLE file =
        ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_NO_BUFFERING | FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;  // no direct reads here: the volume's word stands
    LARGE_INTEGER size{};
    void* buffer = ::VirtualAlloc(nullptr, kProbeBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool slow = true;
    if (buffer && ::GetFileSizeEx(file, &size)) {
        slow = probeSeeks(static_cast<uint64_t>(size.QuadPart), [&](uint64_t offset) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            DWORD got = 0;
            return ::ReadFile(file, buffer, static_cast<DWORD>(kProbeBlock), &got, &at) && got == kProbeBlock;
        });
    }
    if (buffer) ::VirtualFree(buffer, 0, MEM_RELEASE);
    ::CloseHandle(file);
    return slow;
}

DiskSeeks diskSeeks(const std::string& path) {
    if (!seekPenalty(path)) return DiskSeeks::No;
    return readsSeek(path) ? DiskSeeks::Yes : DiskSeeks::FastReads;
}

}  // namespace kodra
