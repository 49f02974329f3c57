#pragma once
// The file system as the job engine and its drivers see it: an interface, so that the engine's tables
// run against a disk of their own making, and the system's disk (one implementation file per platform).
// Paths are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/FileSystem.h"

namespace kodra {

class JobDisk {
public:
    virtual ~JobDisk() = default;
    // Makes the folder (and its parents); the folder itself readable by its owner only. True when it is
    // there afterwards; else reason says why.
    virtual bool makePrivateFolder(const std::string& path, std::string& reason) = 0;
    // A regular file's size (links followed); none for anything else.
    virtual std::optional<uint64_t> fileSize(const std::string& path) = 0;
    // Whether anything is at that path, a dangling link too.
    virtual bool exists(const std::string& path) = 0;
    // The names in a folder, sorted (none for a folder that isn't there).
    virtual std::vector<std::string> namesIn(const std::string& folder) = 0;
    // Moves a file with one rename, replacing whatever directory entry is at `to` (a file, a link, a
    // FIFO: never written through); a folder there is not replaced. False with a reason when it fails.
    virtual bool moveReplacing(const std::string& from, const std::string& to, std::string& reason) = 0;
    // Removes the folder with everything in it; links in it are removed, never followed.
    virtual void removeTree(const std::string& path) = 0;
    // Whether the process with that id is running.
    virtual bool processAlive(int64_t processId) = 0;
};

// The system's own file system.
class SystemDisk : public JobDisk {
public:
    bool makePrivateFolder(const std::string& path, std::string& reason) override;
    std::optional<uint64_t> fileSize(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::vector<std::string> namesIn(const std::string& folder) override;
    bool moveReplacing(const std::string& from, const std::string& to, std::string& reason) override;
    void removeTree(const std::string& path) override;
    bool processAlive(int64_t processId) override;
};

// The prefixes of the names a running wizard (or kodra-extract) gives what is its own: the job's work folder
// in the output folder, the job file.
inline constexpr const char* kWorkFolderPrefix = ".kodra-";
inline constexpr const char* kJobFilePrefix = "kodraX-";

// A name of the process's own: PREFIX + ID + "-" + TAG (".kodra-4711-1a2b3c4d"); the tag, random, tells it
// from a name that an earlier process of the same id left.
std::string ownName(const std::string& prefix, int64_t processId, const std::string& tag);

// The process id in a name of the form PREFIX + ID + "-" + ..., or 0 when it isn't one
// (".kodra-4711-1a2b3c4d" with the prefix ".kodra-" gives 4711).
int64_t processIdInName(const std::string& name, const std::string& prefix);

// Removes what wizards that no longer run left in a folder: every entry whose name is PREFIX + ID + "-"
// + ... where no process ID runs (and ID isn't ours). Work folders (kWorkFolderPrefix), job files
// (kJobFilePrefix).
void removeLeftovers(JobDisk& disk, const std::string& folder, const std::string& prefix, int64_t ownProcessId);

// Whether the block device major:minor is a rotating disk, as sysfs (at root, normally "/sys") tells:
// dev/block/MAJ:MIN/queue/rotational, or for a partition its disk's. Unknown counts as not rotating.
bool rotatingDevice(uint64_t major, uint64_t minor, const std::string& sysfsRoot = "/sys");
// The same for the device that holds a file (Linux; Windows: the volume's seek penalty).
bool onRotatingDisk(const std::string& path);

}  // namespace kodra
