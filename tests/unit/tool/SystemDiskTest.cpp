// The system's disk as the job uses it, on real files in a folder of the test's own (POSIX).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/FileSystem.h"
#include "tool/JobDisk.h"

using namespace kodra;

namespace {

class Folder {
public:
    Folder() {
        char tmpl[] = "/tmp/kodra-disk-XXXXXX";
        path = mkdtemp(tmpl);
        path += "/";
    }
    ~Folder() { std::system(("rm -rf '" + path + "'").c_str()); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path + name) << text; }
    std::string read(const std::string& name) const {
        std::ifstream in(path + name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string path;
};

}  // namespace

// An output is renamed into its place: whatever directory entry is there (a file, a link, a dangling
// link, a FIFO) is replaced, and nothing a link points to is ever written.
TEST(SystemDisk, MovesReplaceTheEntryNeverWhatItPointsTo) {
    Folder f;
    SystemDisk disk;
    f.write("victim", "keep me");
    ASSERT_EQ(mkdir((f.path + "out").c_str(), 0700), 0);
    ASSERT_EQ(symlink("../victim", (f.path + "out/cover.jpg").c_str()), 0);
    ASSERT_EQ(symlink("../victim3", (f.path + "out/font.ttf").c_str()), 0);  // dangling
    ASSERT_EQ(mkfifo((f.path + "out/subs.srt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((f.path + "out/folder.txt").c_str(), 0700), 0);
    EXPECT_EQ(placeKind(f.path + "out/cover.jpg"), PlaceKind::Link);
    EXPECT_EQ(placeKind(f.path + "out/font.ttf"), PlaceKind::Link);
    EXPECT_EQ(placeKind(f.path + "out/subs.srt"), PlaceKind::Fifo);
    EXPECT_EQ(placeKind(f.path + "out/folder.txt"), PlaceKind::Folder);
    EXPECT_EQ(placeKind(f.path + "victim"), PlaceKind::File);
    EXPECT_EQ(placeKind(f.path + "none"), PlaceKind::None);
    std::string reason;
    for (const char* name : {"cover.jpg", "font.ttf", "subs.srt"}) {
        f.write(std::string("new-") + name, name);
        EXPECT_EQ(disk.move(f.path + "new-" + name, f.path + "out/" + name, true, reason), MoveResult::Moved) << reason;
        EXPECT_EQ(placeKind(f.path + "out/" + name), PlaceKind::File);
        EXPECT_EQ(f.read(std::string("out/") + name), name);
    }
    EXPECT_EQ(f.read("victim"), "keep me");
    EXPECT_FALSE(disk.exists(f.path + "victim3"));
    f.write("new-folder", "x");
    EXPECT_EQ(disk.move(f.path + "new-folder", f.path + "out/folder.txt", true, reason), MoveResult::Failed);
    EXPECT_FALSE(reason.empty());
}

// A move that may replace nothing: whatever entry holds the place (a file, a link, a dangling link, a FIFO,
// a folder) stops it, and both stay as they were; a free place takes the file, who it is unchanged.
TEST(SystemDisk, MovesThatReplaceNothing) {
    Folder f;
    SystemDisk disk;
    f.write("held", "old");
    ASSERT_EQ(symlink("held", (f.path + "link").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (f.path + "dangling").c_str()), 0);
    ASSERT_EQ(mkfifo((f.path + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((f.path + "folder").c_str(), 0700), 0);
    f.write("new", "new");
    std::string reason;
    for (const char* place : {"held", "link", "dangling", "fifo", "folder"}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(disk.move(f.path + "new", f.path + place, false, reason), MoveResult::Taken);
        EXPECT_EQ(f.read("new"), "new");
    }
    EXPECT_EQ(f.read("held"), "old");
    EXPECT_EQ(placeKind(f.path + "dangling"), PlaceKind::Link);
    const auto before = disk.entry(f.path + "new");
    ASSERT_TRUE(before);
    EXPECT_EQ(disk.move(f.path + "new", f.path + "free", false, reason), MoveResult::Moved) << reason;
    const auto after = disk.entry(f.path + "free");
    ASSERT_TRUE(after);
    EXPECT_TRUE(before->id.sameFile(after->id));
    EXPECT_FALSE(disk.exists(f.path + "new"));
}

// Two entries swapped in one step, where the file system has that step; each keeps who it is.
TEST(SystemDisk, ExchangeSwapsTwoEntries) {
    Folder f;
    SystemDisk disk;
    f.write("a", "first");
    f.write("b", "second");
    const auto a = disk.entry(f.path + "a"), b = disk.entry(f.path + "b");
    bool unsupported = false;
    std::string reason;
    if (!disk.exchange(f.path + "a", f.path + "b", unsupported, reason)) {
        ASSERT_TRUE(unsupported) << reason;
        GTEST_SKIP() << "no exchange on this file system: " << reason;
    }
    EXPECT_EQ(f.read("a"), "second");
    EXPECT_EQ(f.read("b"), "first");
    EXPECT_TRUE(disk.entry(f.path + "a")->id.sameFile(b->id));
    EXPECT_TRUE(disk.entry(f.path + "b")->id.sameFile(a->id));
    EXPECT_FALSE(disk.exchange(f.path + "a", f.path + "none", unsupported, reason));
    EXPECT_FALSE(unsupported);
}

// The program's own small files: written whole (over a link, never through it), read only when regular.
TEST(SystemDisk, SmallFilesOfItsOwn) {
    Folder f;
    SystemDisk disk;
    f.write("victim", "keep me");
    ASSERT_EQ(symlink("victim", (f.path + "journal").c_str()), 0);
    EXPECT_FALSE(disk.readFile(f.path + "journal", 100));  // a link isn't read
    std::string reason;
    for (const bool durable : {false, true}) {
        ASSERT_TRUE(disk.writeFile(f.path + "journal", durable ? "two" : "one", durable, reason)) << reason;
        EXPECT_EQ(disk.readFile(f.path + "journal", 100), durable ? "two" : "one");
    }
    EXPECT_EQ(f.read("victim"), "keep me");
    EXPECT_EQ(placeKind(f.path + "journal"), PlaceKind::File);
    EXPECT_EQ(disk.readFile(f.path + "journal", 2), "tw");
    EXPECT_FALSE(disk.exists(f.path + "journal.part"));
    EXPECT_TRUE(disk.flush(f.path + "journal", reason)) << reason;
    EXPECT_TRUE(disk.flush(f.path, reason)) << reason;
    EXPECT_FALSE(disk.flush(f.path + "none", reason));
    ASSERT_EQ(mkfifo((f.path + "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(disk.readFile(f.path + "fifo", 100));  // and a FIFO isn't waited for
}

// A marker's lock is seen as held through any other descriptor, in this process too, until it is given up;
// a process is named by its id and its start, so a process of the same id started later is another.
TEST(SystemDisk, MarkersAndProcesses) {
    Folder f;
    SystemDisk disk;
    std::string reason;
    f.write("owner", "x");
    EXPECT_EQ(disk.markerLock(f.path + "owner"), MarkerLock::Free);
    ASSERT_TRUE(disk.lockMarker(f.path + "owner", reason)) << reason;
    EXPECT_EQ(disk.markerLock(f.path + "owner"), MarkerLock::Held);
    SystemDisk other;
    EXPECT_FALSE(other.lockMarker(f.path + "owner", reason));
    disk.unlockMarker(f.path + "owner");
    EXPECT_EQ(disk.markerLock(f.path + "owner"), MarkerLock::Free);
    EXPECT_EQ(disk.markerLock(f.path + "none"), MarkerLock::Unknown);

    const OwnerRecord me = disk.self();
    EXPECT_FALSE(me.host.empty());
    EXPECT_EQ(me.boot.size(), 36u);  // a UUID
    EXPECT_EQ(me.pid, getpid());
    EXPECT_FALSE(me.start.empty());
    EXPECT_EQ(me.user, "uid " + std::to_string(geteuid()));
    EXPECT_FALSE(disk.processGone(me.pid, me.start));
    EXPECT_FALSE(disk.processGone(me.pid, {}));
    EXPECT_TRUE(disk.processGone(me.pid, me.start + "1"));
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(disk.processGone(child, {}));
    EXPECT_TRUE(disk.entry(f.path + "owner")->mine);
}

// A work folder is its owner's alone, and is removed with everything in it, links removed as links.
TEST(SystemDisk, PrivateFoldersAndTheirRemoval) {
    Folder f;
    SystemDisk disk;
    std::string reason;
    ASSERT_TRUE(disk.makePrivateFolder(f.path + "out/.kodra-1-ab/3/", reason)) << reason;
    struct stat info {};
    ASSERT_EQ(stat((f.path + "out/.kodra-1-ab/3").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(mkdir((f.path + "elsewhere").c_str(), 0700), 0);
    f.write("elsewhere/precious", "x");
    ASSERT_EQ(symlink((f.path + "elsewhere").c_str(), (f.path + "out/.kodra-1-ab/3/link").c_str()), 0);
    f.write("out/.kodra-1-ab/3/part.h264", "partial");
    EXPECT_EQ(disk.namesIn(f.path + "out/.kodra-1-ab/3/"), (std::vector<std::string>{"link", "part.h264"}));
    EXPECT_EQ(disk.fileSize(f.path + "out/.kodra-1-ab/3/part.h264"), 7u);
    EXPECT_FALSE(disk.fileSize(f.path + "out/.kodra-1-ab/3/"));
    disk.removeTree(f.path + "out/.kodra-1-ab/");
    EXPECT_FALSE(disk.exists(f.path + "out/.kodra-1-ab"));
    EXPECT_EQ(f.read("elsewhere/precious"), "x");
    // A regular file where a folder would go: not made, and why.
    f.write("regular.txt", "");
    EXPECT_FALSE(disk.makePrivateFolder(f.path + "regular.txt/sub/", reason));
    EXPECT_FALSE(reason.empty());
}

// An output may not be an input, by identity: through a link to the inputs' folder too.
TEST(SystemDisk, InputsByIdentity) {
    Folder f;
    ASSERT_EQ(mkdir((f.path + "in").c_str(), 0700), 0);
    f.write("in/ep2.mkv", "matroska");
    f.write("in/other.mkv", "matroska");
    ASSERT_EQ(symlink((f.path + "in").c_str(), (f.path + "linked").c_str()), 0);
    ASSERT_EQ(symlink((f.path + "in/ep2.mkv").c_str(), (f.path + "in/alias.mkv").c_str()), 0);
    const auto byEntry = isOneOf({f.path + "in/ep2.mkv"}, true);
    EXPECT_TRUE(byEntry(f.path + "in/ep2.mkv"));
    EXPECT_TRUE(byEntry(f.path + "linked/ep2.mkv"));
    EXPECT_TRUE(byEntry(f.path + "linked/EP2.MKV") == false);  // no such entry on a case-sensitive disk
    EXPECT_FALSE(byEntry(f.path + "in/alias.mkv"));            // a rename replaces the link, not the input
    EXPECT_FALSE(byEntry(f.path + "in/other.mkv"));
    const auto throughLinks = isOneOf({f.path + "in/ep2.mkv"}, false);
    EXPECT_TRUE(throughLinks(f.path + "in/alias.mkv"));  // written through, it would be the input
    const auto before = fileIdentity(f.path + "in/ep2.mkv");
    ASSERT_TRUE(before);
    f.write("in/ep2.mkv", "matroska, and more");
    const auto after = fileIdentity(f.path + "in/ep2.mkv");
    EXPECT_TRUE(before->sameFile(*after));
    EXPECT_FALSE(*before == *after);
}

// A rotating disk, as sysfs tells: the device's own queue, or for a partition its disk's; believed only for
// a real disk (a virtual machine's, a loop device's flag says nothing), a device mapper device as the disks
// it is built on.
TEST(SystemDisk, RotatingDiskFromSysfs) {
    Folder f;
    const std::string root = f.path + "sys";
    const auto make = [&](const std::string& path) { ASSERT_EQ(std::system(("mkdir -p '" + path + "'").c_str()), 0); };
    const auto flag = [&](const std::string& disk, const char* value) {
        make(root + disk + "/queue");
        std::ofstream(root + disk + "/queue/rotational") << value << "\n";
    };
    make(root + "/dev/block");
    flag("/devices/pci0/block/sda", "1");
    make(root + "/devices/pci0/block/sda/sda1");
    flag("/devices/pci0/block/nvme0n1", "0");
    make(root + "/devices/pci0/block/nvme0n1/nvme0n1p2");
    flag("/devices/pci0/0000:00:04.0/virtio1/block/vda", "1");       // QEMU's default
    flag("/devices/pci0/host0/target0:0:0/0:0:0:0/block/sdb", "1");  // a VMware disk, by its vendor
    make(root + "/devices/pci0/host0/target0:0:0/0:0:0:0/block/sdb/device");
    std::ofstream(root + "/devices/pci0/host0/target0:0:0/0:0:0:0/block/sdb/device/vendor") << "VMware  \n";
    flag("/devices/virtual/block/loop0", "1");
    flag("/devices/virtual/block/dm-0", "1");  // built on sda
    make(root + "/devices/virtual/block/dm-0/slaves");
    flag("/devices/virtual/block/dm-1", "1");  // built on vda
    make(root + "/devices/virtual/block/dm-1/slaves");
    const auto link = [&](const std::string& target, const std::string& at) {
        ASSERT_EQ(symlink(target.c_str(), (root + at).c_str()), 0);
    };
    link("../../devices/pci0/block/sda", "/dev/block/8:0");
    link("../../devices/pci0/block/sda/sda1", "/dev/block/8:1");
    link("../../devices/pci0/block/nvme0n1/nvme0n1p2", "/dev/block/259:2");
    link("../../devices/pci0/0000:00:04.0/virtio1/block/vda", "/dev/block/254:0");
    link("../../devices/pci0/host0/target0:0:0/0:0:0:0/block/sdb", "/dev/block/8:16");
    link("../../devices/virtual/block/loop0", "/dev/block/7:0");
    link("../../devices/virtual/block/dm-0", "/dev/block/253:0");
    link("../../devices/virtual/block/dm-1", "/dev/block/253:1");
    link("../../../../pci0/block/sda/sda1", "/devices/virtual/block/dm-0/slaves/sda1");
    link("../../../../pci0/0000:00:04.0/virtio1/block/vda", "/devices/virtual/block/dm-1/slaves/vda");
    const struct {
        uint64_t major, minor;
        DiskSeeks seeks;
    } cases[] = {{8, 0, DiskSeeks::Yes},       {8, 1, DiskSeeks::Yes},       {259, 2, DiskSeeks::No},
                 {254, 0, DiskSeeks::Virtual}, {8, 16, DiskSeeks::Virtual},  {7, 0, DiskSeeks::Virtual},
                 {253, 0, DiskSeeks::Yes},     {253, 1, DiskSeeks::Virtual}, {0, 42, DiskSeeks::No}};
    for (const auto& c : cases) EXPECT_EQ(deviceSeeks(c.major, c.minor, root), c.seeks) << c.major << ":" << c.minor;
}

// A file whose pages are all in the cache is read without a seek; one dropped from it isn't. A few reads
// past the cache tell a disk that seeks from one that doesn't: this machine's disk answers at once.
TEST(SystemDisk, CachedFilesAndDisksThatSeek) {
    Folder f;
    f.write("film.mkv", std::string(4 << 20, 'x'));
    EXPECT_TRUE(pagesCached(f.path + "film.mkv"));
    const int fd = ::open((f.path + "film.mkv").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fsync(fd), 0);
    ASSERT_EQ(::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED), 0);
    ::close(fd);
    EXPECT_FALSE(pagesCached(f.path + "film.mkv"));
    EXPECT_FALSE(pagesCached(f.path + "none"));
    // No machine here has a disk that seeks; where direct reads can't be made (tmpfs) the disk's word stands.
    const int direct = ::open((f.path + "film.mkv").c_str(), O_RDONLY | O_DIRECT);
    if (direct >= 0) {
        ::close(direct);
        EXPECT_FALSE(readsSeek(f.path + "film.mkv"));
    } else {
        EXPECT_TRUE(readsSeek(f.path + "film.mkv"));
    }
}
