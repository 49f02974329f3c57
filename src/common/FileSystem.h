#pragma once
// What is at a path, and who a file is: the questions the job asks of the file system about its inputs
// and its outputs' places, on either platform. UTF-8 paths.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/PathRules.h"

namespace kodra {

#ifdef _WIN32
// The path as the wide API takes it at any length, for every open, create, move and remove of the
// programs: a path of kLongPathFrom units or more is made whole (GetFullPathNameW: from the drive's root,
// '\\' only, "." and ".." resolved) and given "\\?\" (PathRules.h's extendedLengthPath); a shorter one is
// left to the system's own reading, which also finds a device name in it. longFrom 0: every path is.
std::wstring systemPath(const std::string& path, std::size_t longFrom = kLongPathFrom);
#endif
// The same as UTF-8, for what widens a path itself (the reader library); elsewhere the path as it is.
std::string openablePath(const std::string& path);

// The name under which the file system keeps the entry at a path: on Windows its long name where the
// path gives its short (8.3) one ("MOVIE2~1.MKV": "Movie.2024.1080p.mkv"); otherwise, and where nothing is
// there, the path's own file name.
std::string entryName(const std::string& path);

// What is at a path (an output's place before the job): nothing, a regular file, a symbolic link (dangling or
// not), a FIFO, a device or socket, or a folder (which no output may replace).
enum class PlaceKind { None, File, Link, Fifo, Device, Folder };

// What is at a path, links not followed.
PlaceKind placeKind(const std::string& path);
// Whether a folder is at the path, links followed.
bool isFolder(const std::string& path);

// Who a file is: its device and file number (links followed), its size and the time it was last
// written; none when nothing is there. Two paths name the same file exactly when device and number agree.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t number = 0;
    int64_t size = -1;
    int64_t modified = 0;  // in the system's own unit
    bool sameFile(const FileIdentity& other) const { return device == other.device && number == other.number; }
    bool operator==(const FileIdentity& o) const { return sameFile(o) && size == o.size && modified == o.modified; }
};
std::optional<FileIdentity> fileIdentity(const std::string& path);
// Who the directory entry at a path is: as fileIdentity, but a link at the last component is the link
// itself (the folders on the way are followed).
std::optional<FileIdentity> entryIdentity(const std::string& path);

// A directory entry as it is, links not followed at the last component: what it is, who it is, and whether
// the user the program runs as owns it (Windows: its owner is the user, or the user's default owner, the
// Administrators group of an elevated administrator). None when nothing is there; a dangling link is there.
struct DiskEntry {
    PlaceKind kind = PlaceKind::None;
    FileIdentity id;  // the entry's own device and number (a link's, not its target's); a file's size
    bool mine = false;
};
std::optional<DiskEntry> diskEntry(const std::string& path);
// The user the program runs as, as a text that names one user on this machine ("uid 1000"; a SID).
std::string currentUser();

// A check for paths that are one of the files at `inputs` (each input being the file it names, links
// followed): no output may take an input's place. A path is one when what it names is an input's file
// (the same device and number), whatever its name: with renamedIntoPlace the directory entry at the path
// (a rename replaces an entry and never writes through one: a link to an input is not the input, a link
// to its folder on the way is followed), otherwise the file the tool would write through links. A file
// system that folds names may give each spelling of a name a number of its own (exFAT through FUSE
// does), so a path whose file name is one name with an input's (NameKey.h) is one as well when what it
// names has that input's device, size and time. One look at the disk per path that an entry of its folder
// could be (each folder's names read once, at the first path asked in it).
std::function<bool(const std::string&)> isOneOf(const std::vector<std::string>& inputs, bool renamedIntoPlace);

// The files under a folder whose names end in one of `extensions` (".mkv", in any letter case), the whole
// tree walked: each folder's entries in the order a file manager shows them (naturalNameLess: "ep2" before
// "ep10"), files and folders alike, a folder's files where its name sorts. Links are not followed (neither
// to files nor to folders), and hidden entries (a name beginning with '.', a job's work folder among them)
// are left out. Folders that can't be read are named in `unreadable` with the reason.
struct FolderWalk {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> unreadable;  // folder, reason
};
FolderWalk filesUnder(const std::string& folder, const std::vector<std::string>& extensions);

}  // namespace kodra
