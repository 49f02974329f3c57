// The system's disk on POSIX (JobDisk.h).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/mman.h>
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

// Errors that say the system or the file system has no such rename, rather than that it failed.
bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP || error == EPERM;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string readSmall(const char* path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text, '\0');
    return text;
}

std::string trimmedLine(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

// When the process started, in clock ticks since the system started (/proc/PID/stat's 22nd field); empty
// when it can't be read.
std::string startTime(int64_t pid) {
    const std::string stat = readSmall(("/proc/" + std::to_string(pid) + "/stat").c_str());
    const std::size_t name = stat.rfind(')');  // the command's name may hold blanks and brackets
    if (name == std::string::npos) return {};
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    for (int n = 3; n <= 22; ++n)
        if (!(fields >> field)) return {};
    return field;
}

}  // namespace

struct SystemDisk::Locks {
    std::map<std::string, int> held;  // marker path -> the descriptor that holds its lock
};

SystemDisk::SystemDisk() : m_locks(new Locks) {}

SystemDisk::~SystemDisk() {
    for (const auto& [path, fd] : m_locks->held) ::close(fd);
    delete m_locks;
}

bool SystemDisk::makePrivateFolder(const std::string& path, std::string& reason) {
    return makeFolders(path, 0700, reason);
}

std::optional<uint64_t> SystemDisk::fileSize(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

std::optional<DiskEntry> SystemDisk::entry(const std::string& path) {
    return diskEntry(path);
}

std::optional<FileIdentity> SystemDisk::fileAt(const std::string& path) {
    return fileIdentity(path);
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

MoveResult SystemDisk::move(const std::string& from, const std::string& to, bool replace, std::string& reason) {
    if (replace) {
        if (placeKind(to) == PlaceKind::Folder) {
            reason = std::strerror(EISDIR);
            return MoveResult::Failed;
        }
        if (::rename(from.c_str(), to.c_str()) == 0) return MoveResult::Moved;
        reason = std::strerror(errno);
        return MoveResult::Failed;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return MoveResult::Moved;
    if (errno == EEXIST) return MoveResult::Taken;
    if (!unsupported(errno)) {
        reason = std::strerror(errno);
        return MoveResult::Failed;
    }
    // A file system without that rename (a FUSE one, an old NFS): a new link refuses a name taken as well.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return MoveResult::Moved;
    }
    if (errno == EEXIST) return MoveResult::Taken;
    // Nor links (FAT, exFAT): the place is looked at just before the rename, the nearest there is.
    if (placeKind(to) != PlaceKind::None) return MoveResult::Taken;
    if (::rename(from.c_str(), to.c_str()) == 0) return MoveResult::Moved;
    reason = std::strerror(errno);
    return MoveResult::Failed;
}

bool SystemDisk::exchange(const std::string& a, const std::string& b, bool& isUnsupported, std::string& reason) {
    isUnsupported = false;
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
    isUnsupported = unsupported(errno);
    reason = std::strerror(errno);
    return false;
}

bool SystemDisk::flush(const std::string& path, std::string& reason) {
    const int fd = ::open(withoutTrailingSlashes(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) reason = std::strerror(errno);
    ::close(fd);
    return ok;
}

bool SystemDisk::writeFile(const std::string& path, const std::string& text, bool durable, std::string& reason,
                           bool executable) {
    // Written beside and renamed over: a reader finds the old text or the new, whole.
    const std::string part = path + ".part";
    const int fd =
        ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, executable ? 0700 : 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, executable ? 0700 : 0600) == 0 && writeAll(fd, text) && (!durable || ::fsync(fd) == 0);
    if (!ok) reason = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && ::rename(part.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(part.c_str());
        return false;
    }
    if (!durable) return true;
    const std::size_t slash = path.rfind('/');
    return flush(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash), reason);
}

// No POSIX file system keeps Windows' mark: a file has none, and nothing is to be given.
std::optional<std::string> SystemDisk::downloadMark(const std::string&) {
    return std::nullopt;
}

bool SystemDisk::setDownloadMark(const std::string&, const std::string&, std::string&) {
    return true;
}

std::optional<std::string> SystemDisk::readFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.emplace();
        char buffer[16 * 1024];
        while (text->size() < limit) {
            const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - text->size()));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            text->append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return text;
}

void SystemDisk::removeFile(const std::string& path) {
    ::unlink(path.c_str());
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

bool SystemDisk::lockMarker(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // flock, not fcntl's locks: those are the process's, so a lock taken twice in one process (a test, two
    // jobs of one window) would never be seen as held. NFS carries flock to the server.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (auto [it, fresh] = m_locks->held.emplace(path, fd); !fresh) {
        ::close(it->second);
        it->second = fd;
    }
    return true;
}

void SystemDisk::unlockMarker(const std::string& path) {
    const auto found = m_locks->held.find(path);
    if (found == m_locks->held.end()) return;
    ::close(found->second);
    m_locks->held.erase(found);
}

MarkerLock SystemDisk::markerLock(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return MarkerLock::Unknown;
    MarkerLock state = MarkerLock::Free;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) state = errno == EWOULDBLOCK ? MarkerLock::Held : MarkerLock::Unknown;
    ::close(fd);  // gives the shared lock up again
    return state;
}

OwnerRecord SystemDisk::self() {
    OwnerRecord me;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) me.host = host;
    me.boot = trimmedLine(readSmall("/proc/sys/kernel/random/boot_id"));
    me.pid = static_cast<int64_t>(::getpid());
    me.start = startTime(me.pid);
    me.user = currentUser();
    return me;
}

bool SystemDisk::processGone(int64_t pid, const std::string& start) {
    if (pid <= 0) return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
    if (start.empty()) return false;
    // Another process of that id started at another time; unknown (no /proc): taken for the same.
    const std::string now = startTime(pid);
    return !now.empty() && now != start;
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

namespace {

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The folder of a block device in sysfs, links resolved; empty when there is none.
std::string resolvedFolder(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// The disk of a device folder: the folder itself where it has a queue, else (a partition) the one above.
std::string diskOf(const std::string& device) {
    if (attribute(device + "/queue/rotational")) return device;
    const std::size_t slash = device.rfind('/');
    return slash == std::string::npos ? std::string() : device.substr(0, slash);
}

// A disk whose rotational flag says nothing of what lies under it: a virtual machine's disk (virtio, Xen,
// Hyper-V, VMware and the like), or a device the kernel makes (loop, nbd, zram, device mapper, md).
bool virtualDisk(const std::string& disk) {
    if (contains(disk, "/devices/virtual/") || contains(disk, "/virtio") || contains(disk, "/vmbus") ||
        contains(disk, "/xen"))
        return true;
    std::ifstream in(disk + "/device/vendor");
    std::string vendor;
    in >> vendor;
    return vendor == "VMware" || vendor == "VMware," || vendor == "QEMU" || vendor == "VBOX" || vendor == "Msft";
}

// Whether the disk seeks, as far as sysfs can tell: its flag says so and is believed, or (a device mapper or
// md device) one of the devices it is built on seeks; Virtual where a flag said so but isn't believed.
DiskSeeks seeks(const std::string& disk, int depth) {
    const auto flag = attribute(disk + "/queue/rotational");
    if (!flag || *flag != '1') return DiskSeeks::No;
    if (!virtualDisk(disk)) return DiskSeeks::Yes;
    if (depth >= 8) return DiskSeeks::Virtual;
    DIR* slaves = ::opendir((disk + "/slaves").c_str());
    if (!slaves) return DiskSeeks::Virtual;  // loop, nbd, zram: nothing under it to believe
    DiskSeeks under = DiskSeeks::Virtual;
    while (const dirent* entry = ::readdir(slaves)) {
        if (entry->d_name[0] == '.') continue;
        const std::string slave = resolvedFolder(disk + "/slaves/" + entry->d_name);
        if (!slave.empty() && seeks(diskOf(slave), depth + 1) == DiskSeeks::Yes) {
            under = DiskSeeks::Yes;
            break;
        }
    }
    ::closedir(slaves);
    return under;
}

}  // namespace

DiskSeeks deviceSeeks(uint64_t major, uint64_t minor, const std::string& sysfsRoot) {
    const std::string device =
        resolvedFolder(sysfsRoot + "/dev/block/" + std::to_string(major) + ":" + std::to_string(minor));
    if (device.empty()) return DiskSeeks::No;
    const std::string disk = diskOf(device);
    return disk.empty() ? DiskSeeks::No : seeks(disk, 0);
}

bool pagesCached(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool cached = false;
    const long page = ::sysconf(_SC_PAGESIZE);
    // Up to 64 GiB are looked at; a larger file is taken for one that isn't.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && page > 0 && info.st_size <= (int64_t{64} << 30)) {
        const auto size = static_cast<std::size_t>(info.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            std::vector<unsigned char> resident((size + static_cast<std::size_t>(page) - 1) /
                                                static_cast<std::size_t>(page));
            cached = ::mincore(map, size, resident.data()) == 0 &&
                     std::all_of(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; });
            ::munmap(map, size);
        }
    }
    ::close(fd);
    return cached;
}

bool readsSeek(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECT);
    if (fd < 0) return true;  // no direct reads here: the disk's word stands
    struct stat info {};
    void* buffer = nullptr;
    bool slow = true;
    if (::fstat(fd, &info) == 0 && ::posix_memalign(&buffer, kProbeBlock, kProbeBlock) == 0) {
        slow = probeSeeks(static_cast<uint64_t>(info.st_size), [&](uint64_t offset) {
            return ::pread(fd, buffer, kProbeBlock, static_cast<off_t>(offset)) == static_cast<ssize_t>(kProbeBlock);
        });
        std::free(buffer);
    }
    ::close(fd);
    return slow;
}

DiskSeeks diskSeeks(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return DiskSeeks::No;
    // A flag that says the disk seeks is believed only where reading the file would make it seek.
    // The device's word, once for each: a job of a thousand files asks the same few.
    static std::mutex lock;
    static std::map<dev_t, DiskSeeks> devices;
    DiskSeeks device;
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto known = devices.find(info.st_dev);
        device = known != devices.end() ? known->second
                                        : (devices[info.st_dev] = deviceSeeks(major(info.st_dev), minor(info.st_dev)));
    }
    if (device != DiskSeeks::Yes) return device;
    if (pagesCached(path)) return DiskSeeks::Cached;
    return readsSeek(path) ? DiskSeeks::Yes : DiskSeeks::FastReads;
}

}  // namespace kodra
