#pragma once
// The file system as the job engine and its drivers see it: an interface, so that the engine's tables
// run against a disk of their own making, and the system's disk (one implementation file per platform).
// Paths are UTF-8. Nothing here follows a link at the last component of a path unless it says so: the job
// replaces and removes directory entries, never what a link points to.
//
// What is ours in an output folder or the runtime folder, and what a cleanup may remove:
//
//   what                      made                               removed by a later start when
//   ------------------------  ---------------------------------  -----------------------------------------
//   work folder               owner-only, holding the marker     its name is exactly .kodra-PID-TAG, it is
//   .kodra-PID-TAG/           "owner" (host, boot, PID, the      a real folder (no link) of this user, its
//                             process's start, user), locked     marker names this host and this boot, the
//                             while the job runs                 marker's lock is free and its process gone
//                                                                (PID and start time); an unfinished move
//                                                                of its outputs is undone first (MoveJournal.h)
//   job file                  owner-only; its first lines        its name is exactly kodraX-PID-TAG.bat, it
//   kodraX-PID-TAG.bat        record its owner and the work      is a regular file of this user, and its
//                             folders of its job                 owner's process is gone (host, boot, PID and
//                                                                start); the work folders it names are swept
//                                                                as above first
//
// Anything else is left alone; what looks like ours but belongs to another machine, another start of the
// system or another user is left too, and noted once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/FileSystem.h"
#include "common/Message.h"

namespace kodra {

enum class MoveResult { Moved, Taken, Failed };

// Who runs a job: what a work folder's marker and a job file record of their owner.
struct OwnerRecord {
    std::string host;   // the machine's name
    std::string boot;   // this start of the system (Linux: its boot id); empty where the system has none
    int64_t pid = 0;    // the process
    std::string start;  // when that process started, in the system's terms; with the PID, it names one process
    std::string user;   // the user it runs as (a user id, a SID)
    bool operator==(const OwnerRecord& o) const {
        return host == o.host && boot == o.boot && pid == o.pid && start == o.start && user == o.user;
    }
};

// The lock of a marker, as another process finds it.
enum class MarkerLock { Held, Free, Unknown };

class JobDisk {
public:
    virtual ~JobDisk() = default;
    // Makes the folder (and its parents); the folder itself readable by its owner only. True when it is
    // there afterwards; else reason says why.
    virtual bool makePrivateFolder(const std::string& path, std::string& reason) = 0;
    // A regular file's size; none for anything else (a link, a FIFO, a folder, nothing).
    virtual std::optional<uint64_t> fileSize(const std::string& path) = 0;
    // The directory entry at the path; none when nothing is there (a dangling link is there).
    virtual std::optional<DiskEntry> entry(const std::string& path) = 0;
    // Who the file a path names is, links followed (an input of the job).
    virtual std::optional<FileIdentity> fileAt(const std::string& path) = 0;
    // The names in a folder, sorted (none for a folder that isn't there).
    virtual std::vector<std::string> namesIn(const std::string& folder) = 0;
    // Renames `from` to `to` in one step. replace: whatever entry is at `to` (not a folder) is replaced;
    // else an entry there stops it (Taken) and nothing moves. Where the system can't refuse in the same
    // step, the place is looked at just before. Windows: the rename has reached the disk when it returns.
    virtual MoveResult move(const std::string& from, const std::string& to, bool replace, std::string& reason) = 0;
    // Swaps the entries at a and b in one step. False when it can't; unsupported then tells whether the
    // system or the file system has no such step (then nothing was tried).
    virtual bool exchange(const std::string& a, const std::string& b, bool& unsupported, std::string& reason) = 0;
    // What was written to a file, or the entries of a folder, reach the disk (a folder: nothing to do where
    // renames reach the disk by themselves).
    virtual bool flush(const std::string& path, std::string& reason) = 0;
    // A file of the program's own made (or made anew: a link there is replaced, never written through) with
    // this text, readable by its owner only (executable: runnable by the owner too); durable: flushed to the
    // disk, the folder's entry too.
    virtual bool writeFile(const std::string& path, const std::string& text, bool durable, std::string& reason,
                           bool executable = false) = 0;
    // A regular file's first `limit` bytes; none for anything else.
    virtual std::optional<std::string> readFile(const std::string& path, std::size_t limit) = 0;
    // Removes a file (a link as a link).
    virtual void removeFile(const std::string& path) = 0;
    // Removes the folder with everything in it; links in it are removed, never followed.
    virtual void removeTree(const std::string& path) = 0;
    // Takes the lock of a marker file and keeps it until unlockMarker (or the process ends).
    virtual bool lockMarker(const std::string& path, std::string& reason) = 0;
    virtual void unlockMarker(const std::string& path) = 0;
    // Whether some process holds the marker's lock; asks without keeping it. Unknown: the file system
    // can't tell.
    virtual MarkerLock markerLock(const std::string& path) = 0;
    // This process as a marker records it.
    virtual OwnerRecord self() = 0;
    // Whether the process a record names is gone: no process of that id runs, or the one that does
    // started at another time.
    virtual bool processGone(int64_t pid, const std::string& start) = 0;
    // The mark a downloaded file carries (Windows' Mark-of-the-Web: its "Zone.Identifier" stream, the zone
    // and where it came from), as it is; none when the file has none, or the system keeps no such mark.
    virtual std::optional<std::string> downloadMark(const std::string& path) = 0;
    // Gives a regular file that mark, replacing one it had. A file system that keeps no streams (FAT, some
    // shares) can't hold it, and that is no failure: true, as there. False with the reason otherwise.
    virtual bool setDownloadMark(const std::string& path, const std::string& mark, std::string& reason) = 0;

    bool exists(const std::string& path) { return entry(path).has_value(); }

    // What a cleanup noted and left alone, so that each is noted once while the disk is in use.
    std::set<std::string> notedLeftovers;
};

// The system's own file system.
class SystemDisk : public JobDisk {
public:
    SystemDisk();
    ~SystemDisk() override;
    SystemDisk(const SystemDisk&) = delete;
    SystemDisk& operator=(const SystemDisk&) = delete;

    bool makePrivateFolder(const std::string& path, std::string& reason) override;
    std::optional<uint64_t> fileSize(const std::string& path) override;
    std::optional<DiskEntry> entry(const std::string& path) override;
    std::optional<FileIdentity> fileAt(const std::string& path) override;
    std::vector<std::string> namesIn(const std::string& folder) override;
    MoveResult move(const std::string& from, const std::string& to, bool replace, std::string& reason) override;
    bool exchange(const std::string& a, const std::string& b, bool& unsupported, std::string& reason) override;
    bool flush(const std::string& path, std::string& reason) override;
    bool writeFile(const std::string& path, const std::string& text, bool durable, std::string& reason,
                   bool executable = false) override;
    std::optional<std::string> readFile(const std::string& path, std::size_t limit) override;
    void removeFile(const std::string& path) override;
    void removeTree(const std::string& path) override;
    bool lockMarker(const std::string& path, std::string& reason) override;
    void unlockMarker(const std::string& path) override;
    MarkerLock markerLock(const std::string& path) override;
    OwnerRecord self() override;
    bool processGone(int64_t pid, const std::string& start) override;
    std::optional<std::string> downloadMark(const std::string& path) override;
    bool setDownloadMark(const std::string& path, const std::string& mark, std::string& reason) override;

    struct Locks;

private:
    Locks* m_locks;
};

// The prefixes of the names a running wizard (or kodra-extract) gives what is its own: the job's work folder
// in the output folder, the job file.
inline constexpr const char* kWorkFolderPrefix = ".kodra-";
inline constexpr const char* kJobFilePrefix = "kodraX-";
inline constexpr const char* kJobFileSuffix = ".bat";
// The marker in a work folder.
inline constexpr const char* kMarkerName = "owner";

// A name of the process's own: PREFIX + ID + "-" + TAG (".kodra-4711-1a2b3c4d"); the tag, random, tells it
// from a name that an earlier process of the same id left.
std::string ownName(const std::string& prefix, int64_t processId, const std::string& tag);
// A tag for ownName: 8 lowercase hexadecimal digits of a random number.
std::string ownTag(uint32_t random);

// The process id in a name of exactly the form PREFIX + ID + "-" + TAG + SUFFIX, TAG as ownTag makes it
// (".kodra-4711-1a2b3c4d" with the prefix ".kodra-" gives 4711); 0 for any other name.
int64_t processIdInName(const std::string& name, const std::string& prefix, const std::string& suffix = {});

// A record as text, a line per field ("host=...", "boot=...", "pid=...", "start=...", "user=..."), and back;
// a text that doesn't hold a host and a PID is none.
std::string ownerText(const OwnerRecord& owner);
std::optional<OwnerRecord> readOwnerText(const std::string& text);

// The job file's record of its owner and its work folders (one in each output folder): a comment line of
// the job file (the fields in hexadecimal, so that nothing in a path can end the comment), and back from the
// job file's first bytes.
std::string jobRecordLine(const OwnerRecord& owner, const std::vector<std::string>& workFolders);
struct JobRecord {
    OwnerRecord owner;
    std::vector<std::string> workFolders;
};
std::optional<JobRecord> readJobRecord(const std::string& jobFileText);

// The job's work folder made: owner-only, its marker written (this process as the disk gives it) and
// locked until releaseWorkFolder, where the file system has locks. False with the reason when it can't be.
bool makeWorkFolder(JobDisk& disk, const std::string& folder, std::string& reason);
// The lock given up and the folder removed with everything in it; keep: the folder stays (something in it
// could not be put back where it belongs).
void releaseWorkFolder(JobDisk& disk, const std::string& folder, bool keep = false);

// The work folders in `folder` that jobs no longer running left there, removed by the rules above (each
// unfinished move undone first); `own` (a work folder's name) is never touched. The lines say what was put
// back, and what was left alone that looks like ours, each of the latter once for this disk.
std::vector<Message> sweepWorkFolders(JobDisk& disk, const std::string& folder, const std::string& own);
// The job files in `folder` (the runtime folder) whose owners are gone, removed by the rules above, the work
// folders each names swept first; `own` (a job file's name) is never touched.
std::vector<Message> sweepJobFiles(JobDisk& disk, const std::string& folder, const std::string& own);

// What an input's disk was found to be, for how many files of a job run at once: whether several readers at
// once would make it seek, and why not.
enum class DiskSeeks {
    No,         // the disk says it doesn't rotate, or nothing is known of it
    Virtual,    // it says it rotates, but it is a virtual machine's or the kernel's own device
    Cached,     // it says it rotates, but the file is in memory
    FastReads,  // it says it rotates, but a few direct reads take what a disk that doesn't seek takes
    Yes,        // it seeks
};

// What sysfs (at root, normally "/sys") tells of the block device major:minor: dev/block/MAJ:MIN/queue/
// rotational, or for a partition its disk's. The flag is believed only for a real disk: a virtual machine's
// disk (virtio, Xen, Hyper-V, VMware...) or one the kernel makes (loop, nbd, zram) is Virtual; a device
// mapper or md device seeks when a device it is built on does. Unknown counts as No.
DiskSeeks deviceSeeks(uint64_t major, uint64_t minor, const std::string& sysfsRoot = "/sys");
#ifndef _WIN32
// Whether every page of the file is in the page cache: reading it seeks nothing.
bool pagesCached(const std::string& path);
#endif
// Whether a few reads of the file's blocks, far apart and past the cache, take what seeks take (true where
// such reads can't be made).
bool readsSeek(const std::string& path);
// The probe behind readsSeek: a few reads of kProbeBlock bytes at offsets far apart, in an order that jumps,
// each timed; true when their median takes what a seek takes (several milliseconds), and where the file is
// too small to tell or a read fails. `read` reads the block at an offset (a multiple of kProbeBlock).
inline constexpr std::size_t kProbeBlock = 4096;
bool probeSeeks(uint64_t fileSize, const std::function<bool(uint64_t offset)>& read,
                const std::function<double()>& clockMs = {});
// Whether several readers at once of the file would make its disk seek: its device says it rotates and is
// believed (deviceSeeks; Windows: the volume's seek penalty), the file isn't in the cache, and a few direct
// reads of it seek.
DiskSeeks diskSeeks(const std::string& path);

}  // namespace kodra
