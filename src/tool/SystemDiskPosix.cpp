// The system's disk on POSIX (JobDisk.h).
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <climits>
#include <cstdlib>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "tool/JobDisk.h"

namespace kodra {

namespace {

// A lone "/" stays, since it names the root; "/a/b//" becomes "/a/b".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Missing parents are made first, by a call on the shorter path: with only "/a" present, "/a/b/c"
// makes "/a/b" and then itself. A folder that exists ends the recursion. reason is set only when
// the result is false.
bool makeFolders(const std::string& path, mode_t mode, std::string& reason) {
    const std::string folder = withoutTrailingSlashes(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        reason = std::strerror(ENOTDIR);
        return false;
    }
    const std::size_t slash = folder.rfind('/');
    // The requested mode is for the last folder alone; parents get 0777 less the umask.
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash), 0777, reason)) return false;
    // EEXIST is no failure: another process may have made the folder since the stat above.
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// Removes what is at path (a folder with everything in it), through descriptors relative to the folder
// that holds it, so that a link is removed as a link and never followed.
void removeAt(int folderFd, const char* name) {
    // Files and links end here. Without AT_REMOVEDIR a folder makes unlinkat fail, and it is
    // emptied below first.
    if (::unlinkat(folderFd, name, 0) == 0 || errno == ENOENT) return;
    const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // fdopendir takes over fd, so closedir closes it; fd is closed directly only when fdopendir
    // fails.
    if (DIR* dir = ::fdopendir(fd)) {
        // The names are gathered before any is removed, because removing entries during the
        // readdir walk could change what it still returns.
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        for (const std::string& child : names) removeAt(::dirfd(dir), child.c_str());
        ::closedir(dir);
    } else {
        ::close(fd);
    }
    ::unlinkat(folderFd, name, AT_REMOVEDIR);
}

}  // namespace

bool SystemDisk::makePrivateFolder(const std::string& path, std::string& reason) {
    return makeFolders(path, 0700, reason);
}

std::optional<uint64_t> SystemDisk::fileSize(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a file gives its target's size; a folder or a device gives
    // no value.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

bool SystemDisk::exists(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link whose target is gone still exists.
    return ::lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> SystemDisk::namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    // readdir promises no order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool SystemDisk::moveReplacing(const std::string& from, const std::string& to, std::string& reason) {
    // rename would let a folder replace an empty folder, so a folder as target is refused
    // beforehand.
    if (placeKind(to) == PlaceKind::Folder) {
        reason = std::strerror(EISDIR);
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    reason = std::strerror(errno);
    return false;
}

void SystemDisk::removeTree(const std::string& path) {
    const std::string clean = withoutTrailingSlashes(path);
    const std::size_t slash = clean.rfind('/');
    // "/a/b" gives "/a" and "b", "/b" gives "/" and "b", and a bare "b" is looked up in ".".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : clean.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    removeAt(fd, clean.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
    ::close(fd);
}

bool SystemDisk::processAlive(int64_t processId) {
    // kill would take 0 or a negative number as a process group.
    if (processId <= 0) return false;
    // Signal 0 only checks and sends nothing. EPERM means that the process exists but belongs to
    // someone else.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

namespace {

// The first character of a sysfs attribute: '1' rotating, '0' not; none when it can't be read.
std::optional<char> attribute(const std::string& path) {
    std::ifstream in(path);
    char c = 0;
    if (!(in >> c)) return std::nullopt;
    return c;
}

}  // namespace

bool rotatingDevice(uint64_t major, uint64_t minor, const std::string& sysfsRoot) {
    const std::string device = sysfsRoot + "/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
    if (const auto own = attribute(device + "/queue/rotational")) return *own == '1';
    // A partition has no queue of its own: its disk's is the folder above it.
    char resolved[PATH_MAX];
    // The device entry is a link: 8:1 may resolve to ".../block/sda/sda1", whose parent "sda" has
    // the queue.
    if (!::realpath(device.c_str(), resolved)) return false;
    const std::string real = resolved;
    const std::size_t slash = real.rfind('/');
    if (slash == std::string::npos) return false;
    const auto parent = attribute(real.substr(0, slash) + "/queue/rotational");
    return parent && *parent == '1';
}

bool onRotatingDisk(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    // st_dev is the device that holds the file. One without a block device, such as tmpfs, has no
    // entry in sysfs and counts as not rotating.
    return rotatingDevice(major(info.st_dev), minor(info.st_dev));
}

}  // namespace kodra
