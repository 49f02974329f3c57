// The system's disk as the job uses it, on real files in a folder of the test's own (POSIX).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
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
        EXPECT_TRUE(disk.moveReplacing(f.path + "new-" + name, f.path + "out/" + name, reason)) << reason;
        EXPECT_EQ(placeKind(f.path + "out/" + name), PlaceKind::File);
        EXPECT_EQ(f.read(std::string("out/") + name), name);
    }
    EXPECT_EQ(f.read("victim"), "keep me");
    EXPECT_FALSE(disk.exists(f.path + "victim3"));
    f.write("new-folder", "x");
    EXPECT_FALSE(disk.moveReplacing(f.path + "new-folder", f.path + "out/folder.txt", reason));
    EXPECT_FALSE(reason.empty());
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
    EXPECT_TRUE(disk.processAlive(getpid()));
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

// A rotating disk, as sysfs tells: the device's own queue, or for a partition its disk's.
TEST(SystemDisk, RotatingDiskFromSysfs) {
    Folder f;
    const std::string root = f.path + "sys";
    const auto make = [&](const std::string& path) { ASSERT_EQ(std::system(("mkdir -p '" + path + "'").c_str()), 0); };
    make(root + "/dev/block");
    make(root + "/devices/pci0/block/sda/sda1");
    make(root + "/devices/pci0/block/sda/queue");
    make(root + "/devices/pci0/block/nvme0n1/nvme0n1p2");
    make(root + "/devices/pci0/block/nvme0n1/queue");
    make(root + "/devices/virtual/block/dm-0/queue");
    std::ofstream(root + "/devices/pci0/block/sda/queue/rotational") << "1\n";
    std::ofstream(root + "/devices/pci0/block/nvme0n1/queue/rotational") << "0\n";
    std::ofstream(root + "/devices/virtual/block/dm-0/queue/rotational") << "1\n";
    const auto link = [&](const std::string& target, const std::string& name) {
        ASSERT_EQ(symlink(target.c_str(), (root + "/dev/block/" + name).c_str()), 0);
    };
    link("../../devices/pci0/block/sda", "8:0");
    link("../../devices/pci0/block/sda/sda1", "8:1");
    link("../../devices/pci0/block/nvme0n1/nvme0n1p2", "259:2");
    link("../../devices/virtual/block/dm-0", "253:0");
    EXPECT_TRUE(rotatingDevice(8, 0, root));
    EXPECT_TRUE(rotatingDevice(8, 1, root));
    EXPECT_FALSE(rotatingDevice(259, 2, root));
    EXPECT_TRUE(rotatingDevice(253, 0, root));
    EXPECT_FALSE(rotatingDevice(0, 42, root));  // unknown: not rotating
}
