/*
 * Marks what a job puts on disk with its owner, and later removes what jobs that are gone left
 * behind. An owner record goes as plain text into a work folder's marker and in hexadecimal into
 * the job file; the sweeps read it back, compare it with this process and ask the disk whether the
 * owner still runs. Both sweeps filter by name first and hand work folders to sweepOne, which
 * undoes interrupted moves before it removes anything. Doubt about an owner's record or a work
 * folder's state mostly ends in leaving things in place. A separate probe at the end times
 * scattered reads to tell whether a disk seeks.
 */
#include "tool/JobDisk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "common/PathRules.h"
#include "common/TextUtil.h"
#include "tool/MoveJournal.h"

namespace kodra {

namespace {

// Shared by ownTag and processIdInName; it has to agree with the eight digits of ownTag's format,
// or names made here would no longer be recognised.
constexpr std::size_t kTagLength = 8;
// The job file's record is among its first lines; only that much of a job file is read for it (a record of
// a job's work folders in a thousand folders fits).
constexpr std::size_t kRecordBytes = 1024 * 1024;
constexpr std::size_t kMarkerBytes = 4 * 1024;
constexpr const char* kRecordWord = "kodra-job";

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The bytes are taken as unsigned, so that one above 127 in a UTF-8 path can't give a negative
// index: 0xe9 gives digits 14 and 9, "e9".
std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The reverse of hexOf, and as strict: an odd length or an uppercase digit gives none, while an
// empty text gives empty bytes. "6b" becomes 6 * 16 + 11 = 107, the letter k.
std::optional<std::string> bytesOf(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (!isLowerHex(hex[i]) || !isLowerHex(hex[i + 1])) return std::nullopt;
        const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
        out += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
    }
    return out;
}

// A field of a record, on one line of its own whatever it holds.
std::string oneLine(std::string value) {
    // Without this, a line break inside a host or user name would start a new line that
    // readOwnerText could take for another field, such as a second pid.
    for (char& c : value)
        if (c == '\n' || c == '\r') c = '_';
    return value;
}

std::string shown(const std::string& name) {
    return cleanNameText(name, nativePathStyle());
}

// Notes a leftover left alone, once for this disk.
void note(JobDisk& disk, const std::string& path, Message line, std::vector<Message>& lines) {
    // The path alone is the key: once noted, a leftover stays quiet for this disk object even if a
    // later sweep finds another reason to leave it.
    if (disk.notedLeftovers.insert(path).second) lines.push_back(std::move(line));
}

// Whether a record's process is ours to clean up after: this machine, this start of it, and the process gone.
enum class Owner { Gone, Running, OtherMachine, OtherBoot, OtherUser };

// The order matters: a process id means something only on the same machine and the same start of
// the system, so the process is asked about last.
Owner ownerState(JobDisk& disk, const OwnerRecord& owner, const OwnerRecord& me) {
    if (owner.host != me.host) return Owner::OtherMachine;
    if (owner.boot != me.boot) return Owner::OtherBoot;
    if (owner.user != me.user) return Owner::OtherUser;
    return disk.processGone(owner.pid, owner.start) ? Owner::Gone : Owner::Running;
}

// One work folder `name` in `folder` (which ends with a separator): removed when it is ours and its job is
// gone, its moves undone first.
void sweepOne(JobDisk& disk, const std::string& folder, const std::string& name, std::vector<Message>& lines) {
    const std::string path = folder + name;
    const std::optional<DiskEntry> entry = disk.entry(path);
    if (!entry || entry->kind != PlaceKind::Folder) return;  // a file or a link of that name isn't ours
    if (!entry->mine) {
        note(disk, path, Message::text(KODRA_TEXT("JobDisk", "Left alone: %1, another user's"), {shown(name)}), lines);
        return;
    }
    const std::string jobFolder = path + folder.back();  // with the folder's own separator
    const std::string marker = jobFolder + kMarkerName;
    const std::optional<std::string> text = disk.readFile(marker, kMarkerBytes);
    // A marker that can't be read and one that doesn't parse are treated alike: the folder has no
    // known owner and stays.
    const std::optional<OwnerRecord> owner = text ? readOwnerText(*text) : std::nullopt;
    if (!owner) {
        note(disk, path, Message::text(KODRA_TEXT("JobDisk", "Left alone: %1, it names no owner"), {shown(name)}),
             lines);
        return;
    }
    switch (ownerState(disk, *owner, disk.self())) {
        case Owner::OtherMachine:
            note(disk, path,
                 Message::text(KODRA_TEXT("JobDisk", "Left alone: %1, a job's of another machine (%2)"),
                               {shown(name), shown(owner->host)}),
                 lines);
            return;
        case Owner::OtherBoot:
            note(disk, path,
                 Message::text(
                     KODRA_TEXT("JobDisk", "Left alone: %1, from before the system was started, or another machine's"),
                     {shown(name)}),
                 lines);
            return;
        case Owner::OtherUser:
            note(disk, path, Message::text(KODRA_TEXT("JobDisk", "Left alone: %1, another user's"), {shown(name)}),
                 lines);
            return;
        case Owner::Running:
            return;  // a job that runs, here or in another process space
        case Owner::Gone:
            break;
    }
    // A lock held is a job that runs, whatever its process id says from here (another PID namespace).
    if (disk.markerLock(marker) == MarkerLock::Held) return;
    std::vector<std::string> undone;
    std::vector<Message> problems;
    // The undoing has to come before removeTree, which would delete whatever the interrupted job
    // still keeps in this folder. A folder that isn't clean stays, marker included, so a later
    // sweep can try again.
    const bool clean = undoJournals(disk, jobFolder, folder, undone, problems);
    if (!undone.empty()) {
        std::vector<std::string> names;
        for (const std::string& place : undone) names.push_back(shown(fileNamePart(place, nativePathStyle())));
        lines.push_back(Message::text(KODRA_TEXT("JobDisk", "Put back as it was before an interrupted job: %1"),
                                      {fewNames(names)}));
    }
    lines.insert(lines.end(), problems.begin(), problems.end());
    if (clean) {
        disk.removeTree(path);
    } else {
        note(disk, path,
             Message::text(KODRA_TEXT("JobDisk", "Kept: %1 holds what an interrupted job could not put back"),
                           {shown(name)}),
             lines);
    }
}

}  // namespace

std::string ownName(const std::string& prefix, int64_t processId, const std::string& tag) {
    return prefix + std::to_string(processId) + "-" + tag;
}

std::string ownTag(uint32_t random) {
    // Room for the eight digits and the ending zero. Small numbers are padded: 0x1a2b gives
    // "00001a2b", so the length is the same for any 32-bit value.
    char text[kTagLength + 1];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(random));
    return text;
}

// Accepts just what ownName builds, so that a user's file with a similar name is not taken for a
// leftover. ".kodra-4711-1a2b3c4d" leaves the middle "4711-1a2b3c4d": the dash is at 4, the id is
// 4711 and the tag has eight digits.
int64_t processIdInName(const std::string& name, const std::string& prefix, const std::string& suffix) {
    // The length check keeps prefix and suffix from overlapping, which would make the length of
    // the middle wrap around below.
    if (!startsWith(name, prefix) || name.size() < prefix.size() + suffix.size()) return 0;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    // At most ten digits, so the sum below can't overflow 64 bits. A leading zero is refused,
    // which leaves one spelling per id and also rules out 0, the value that means no match.
    if (dash == std::string::npos || dash == 0 || dash > 10 || middle[0] == '0') return 0;
    int64_t id = 0;
    for (std::size_t at = 0; at < dash; ++at) {
        if (middle[at] < '0' || middle[at] > '9') return 0;
        id = id * 10 + (middle[at] - '0');
    }
    const std::string tag = middle.substr(dash + 1);
    if (tag.size() != kTagLength) return 0;
    for (const char c : tag)
        if (!isLowerHex(c)) return 0;
    return id;
}

std::string ownerText(const OwnerRecord& owner) {
    return "host=" + oneLine(owner.host) + "\nboot=" + oneLine(owner.boot) + "\npid=" + std::to_string(owner.pid) +
           "\nstart=" + oneLine(owner.start) + "\nuser=" + oneLine(owner.user) + "\n";
}

std::optional<OwnerRecord> readOwnerText(const std::string& text) {
    OwnerRecord owner;
    bool host = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Split at the first equals sign, so a value may hold more of them. Lines without one and
        // unknown keys are skipped; of a repeated key the last counts.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "host") {
            owner.host = value;
            host = true;
        } else if (key == "boot") {
            owner.boot = value;
        } else if (key == "pid") {
            char* end = nullptr;
            const long long pid = std::strtoll(value.c_str(), &end, 10);
            // The whole value must be a positive number: "4711x" stops at the x and voids the
            // record, instead of naming process 4711.
            if (value.empty() || *end != '\0' || pid <= 0) return std::nullopt;
            owner.pid = pid;
        } else if (key == "start") {
            owner.start = value;
        } else if (key == "user") {
            owner.user = value;
        }
    }
    // Boot, start and user may be missing and stay empty; they then have to match or be judged as
    // empty values by ownerState.
    if (!host || owner.pid <= 0) return std::nullopt;
    return owner;
}

// Hexadecimal holds no spaces, so the fields can be split at spaces again even when a path
// contains some.
std::string jobRecordLine(const OwnerRecord& owner, const std::vector<std::string>& workFolders) {
    std::string line = std::string(kRecordWord) + " " + hexOf(ownerText(owner));
    for (const std::string& folder : workFolders) line += " " + hexOf(folder);
    return line;
}

std::optional<JobRecord> readJobRecord(const std::string& jobFileText) {
    std::istringstream in(jobFileText.substr(0, kRecordBytes));
    std::string line;
    while (std::getline(in, line)) {
        // The word is looked for anywhere in the line, so whatever starts the comment in the job
        // file's style doesn't matter. The first line that holds it decides: if its record is
        // broken, later lines are not tried.
        const std::size_t at = line.find(kRecordWord);
        if (at == std::string::npos) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line.substr(at + std::char_traits<char>::length(kRecordWord)));
        std::string owner, folder;
        words >> owner;
        const auto ownerBytes = bytesOf(owner);
        const std::optional<OwnerRecord> record = ownerBytes ? readOwnerText(*ownerBytes) : std::nullopt;
        if (!record) return std::nullopt;
        JobRecord job{*record, {}};
        while (words >> folder) {
            const auto folderBytes = bytesOf(folder);
            // One unreadable folder voids the whole record, so the sweep never works from a partly
            // decoded list.
            if (!folderBytes) return std::nullopt;
            if (!folderBytes->empty()) job.workFolders.push_back(*folderBytes);
        }
        return job;
    }
    return std::nullopt;
}

bool makeWorkFolder(JobDisk& disk, const std::string& folder, std::string& reason) {
    if (!disk.makePrivateFolder(folder, reason)) return false;
    const std::string marker = withTrailingSeparator(folder, nativePathStyle()) + kMarkerName;
    if (!disk.writeFile(marker, ownerText(disk.self()), false, reason)) {
        // A folder without a marker names no owner, and later sweeps would leave it alone for
        // good, so it is removed right away.
        disk.removeTree(folder);
        return false;
    }
    // A file system without locks (some network shares) still takes the job: the marker's process tells
    // a cleanup then, as it does for a leftover of a job that is gone.
    std::string noLock;
    disk.lockMarker(marker, noLock);
    return true;
}

// With keep, the marker stays in the unlocked folder, so a later sweep can still identify the
// owner and retry once this process is gone.
void releaseWorkFolder(JobDisk& disk, const std::string& folder, bool keep) {
    disk.unlockMarker(withTrailingSeparator(folder, nativePathStyle()) + kMarkerName);
    if (!keep) disk.removeTree(folder);
}

std::vector<Message> sweepWorkFolders(JobDisk& disk, const std::string& folder, const std::string& own) {
    std::vector<Message> lines;
    // The name is only the first filter; sweepOne still checks kind, user, owner and lock.
    for (const std::string& name : disk.namesIn(folder))
        if (name != own && processIdInName(name, kWorkFolderPrefix) > 0) sweepOne(disk, folder, name, lines);
    return lines;
}

std::vector<Message> sweepJobFiles(JobDisk& disk, const std::string& folder, const std::string& own) {
    std::vector<Message> lines;
    const OwnerRecord me = disk.self();
    for (const std::string& name : disk.namesIn(folder)) {
        const int64_t pid = processIdInName(name, kJobFilePrefix, kJobFileSuffix);
        if (name == own || pid <= 0) continue;
        const std::string path = folder + name;
        const std::optional<DiskEntry> entry = disk.entry(path);
        if (!entry || entry->kind != PlaceKind::File || !entry->mine) continue;
        const std::optional<std::string> text = disk.readFile(path, kRecordBytes);
        if (!text) continue;
        const std::optional<JobRecord> record = readJobRecord(*text);
        if (!record) {
            // A job file that records no owner (as they once were): its process id alone tells.
            if (disk.processGone(pid, {})) disk.removeFile(path);
            continue;
        }
        // The id in the name must be the one recorded, so a job file renamed or copied under
        // another id is left alone.
        if (record->owner.pid != pid || ownerState(disk, record->owner, me) != Owner::Gone) continue;
        for (const std::string& recorded : record->workFolders) {
            // Adding a separator and cutting one off gives the same bare path whether or not the
            // record's path ended with one, so that its last part is the folder's name.
            const std::string work = withTrailingSeparator(recorded, nativePathStyle());
            const std::string bare = work.substr(0, work.size() - 1);
            const std::string workName = fileNamePart(bare, nativePathStyle());
            // A recorded path is swept only if its name has the work folder form with this job's
            // process id; a record that names some other folder can't get it removed.
            if (processIdInName(workName, kWorkFolderPrefix) == pid)
                sweepOne(disk, folderPart(bare, nativePathStyle()), workName, lines);
        }
        // The job file goes last: if this sweep is cut short, the next one still finds the record
        // of the work folders.
        disk.removeFile(path);
    }
    return lines;
}

// True is the answer in doubt: a file under 64 blocks (256 KiB), or a failed read, counts as
// seeking.
bool probeSeeks(uint64_t fileSize, const std::function<bool(uint64_t offset)>& read,
                const std::function<double()>& clockMs) {
    constexpr int kReads = 8;
    const uint64_t blocks = fileSize / kProbeBlock;
    if (blocks < 64) return true;
    const auto now = clockMs ? clockMs : [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    std::vector<double> ms;
    uint64_t at = blocks / 3;
    for (int i = 0; i < kReads; ++i) {
        // A generator with fixed constants, wrapping at 64 bits, makes the jumps repeatable
        // without a random source. For 1 MiB there are 256 blocks: the start value 85 leads to
        // block 64, then 143. The remainder keeps each read within the file's whole blocks.
        at = (at * 6364136223846793005ull + 1442695040888963407ull) % blocks;
        const double start = now();
        if (!read(at * kProbeBlock)) return true;
        ms.push_back(now() - start);
    }
    std::sort(ms.begin(), ms.end());
    // Of eight sorted times the fifth is taken, so three slow reads among fast ones don't count as
    // seeking, but four do.
    return ms[kReads / 2] >= 2.0;  // a seek takes several milliseconds; a flash or virtual disk's read well under one
}

}  // namespace kodra
