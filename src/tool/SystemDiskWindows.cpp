// The system's disk on Windows (JobDisk.h): the wide API, paths UTF-8 inside.
#include <windows.h>
#include <winioctl.h>

#include <algorithm>

#include "common/Utf8Program.h"
#include "tool/JobDisk.h"

namespace kodra {

namespace {

std::wstring wide(const std::string& path) {
    std::wstring out = widened(path);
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

bool makeFolders(const std::wstring& folder, std::string& reason) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        reason = systemReason(ERROR_DIRECTORY);
        return false;
    }
    const std::size_t slash = folder.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 2 && !makeFolders(folder.substr(0, slash), reason)) return false;
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        reason = systemReason(::GetLastError());
        return false;
    }
    return true;
}

void removeWide(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    // A link (a reparse point) is removed itself, never followed.
    if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW found;
        const HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..") removeWide(path + L"\\" + name);
            } while (::FindNextFileW(find, &found));
            ::FindClose(find);
        }
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (folder)
        ::RemoveDirectoryW(path.c_str());
    else
        ::DeleteFileW(path.c_str());
}

}  // namespace

bool SystemDisk::makePrivateFolder(const std::string& path, std::string& reason) {
    // A new folder under the user's own takes the user's rights, which keep other users out.
    return makeFolders(wide(path), reason);
}

std::optional<uint64_t> SystemDisk::fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool SystemDisk::exists(const std::string& path) {
    return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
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

bool SystemDisk::moveReplacing(const std::string& from, const std::string& to, std::string& reason) {
    if (placeKind(to) == PlaceKind::Folder) {
        reason = systemReason(ERROR_DIRECTORY);
        return false;
    }
    if (::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    reason = systemReason(::GetLastError());
    return false;
}

void SystemDisk::removeTree(const std::string& path) {
    removeWide(wide(path));
}

bool SystemDisk::processAlive(int64_t processId) {
    if (processId <= 0) return false;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}

bool rotatingDevice(uint64_t, uint64_t, const std::string&) {
    return false;  // no sysfs: onRotatingDisk asks the volume itself
}

bool onRotatingDisk(const std::string& path) {
    wchar_t volume[MAX_PATH];
    if (!::GetVolumePathNameW(wide(path).c_str(), volume, MAX_PATH)) return false;
    std::wstring device = volume;  // "C:\"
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

}  // namespace kodra
