#pragma once
// The names of a job's output files. Every text that comes from the file being read (an attachment's name,
// a track's name or language in a name template) and the input's own name are reduced to something that
// can only name a file inside the output folder, and no two outputs of one job share a path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/NameKey.h"
#include "common/PathRules.h"

namespace kodra {

// The longest file name (one path component) the file systems take, in bytes: 255 on Linux; Windows
// counts 255 UTF-16 units, which 255 bytes of UTF-8 never exceed.
inline constexpr std::size_t kNameLimit = 255;

// Where a name takes its number when another output has its name already: `at` bytes into its tail (0:
// right after the stem, "film_track1 (2).h264"), as " (2)", or dotted as ".2" ("film.de.2.ac3": a name
// that media players read as film + language + further words keeps film and language in front).
struct NumberPlace {
    std::size_t at = 0;
    bool dotted = false;
};

// A file name split for shortening and numbering: stem + tail, where the tail ("_track1.h264",
// ".ttf") is kept whole and the stem is what gets shortened.
struct NameParts {
    NameParts() = default;
    NameParts(std::string stemText, std::string tailText, NumberPlace place = {})
        : stem(std::move(stemText)), tail(std::move(tailText)), number(place) {}
    std::string stem;
    std::string tail;
    NumberPlace number;
};

// Whether Windows takes a file name for a device: the part before its first dot, final blanks and dots
// dropped, is CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, COM¹ to COM³, LPT¹ to LPT³, CONIN$ or
// CONOUT$, in any letter case ("nul.tar.gz", "COM1 .srt", "conout$").
bool isWindowsDeviceName(const std::string& name);

// A whole file name made safe: cleaned by cleanNameText (PathRules.h); on Windows a final dot or blank
// becomes '_' and a device name (isWindowsDeviceName) gets a '_' in front; the extension (the last dot and
// what follows, when it is short and the dot doesn't begin the name) is the tail. Empty, "." and ".." give
// an empty stem and tail.
NameParts safeNameParts(const std::string& name, PathStyle style);

// An attachment's name as the file gives it, made safe for the output folder: only its last path
// component counts, then safeNameParts; a name left empty, "." or ".." becomes "attachment" + id.
NameParts attachmentNameParts(const std::string& nameInFile, int64_t id, PathStyle style);

// stem + number + tail in at most `limit` bytes, the number at its place in the tail: the stem loses bytes
// from its end (never inside a UTF-8 sequence); when even number + tail don't fit, they are cut too. On
// Windows what the cut leaves follows the rules of safeNameParts again: a final dot or blank becomes '_', a
// device name gets a '_' in front.
std::string fittedName(const NameParts& name, std::size_t limit = kNameLimit, const std::string& number = {},
                       PathStyle style = PathStyle::Posix);

// The paths one job has handed out. Two paths are one when they are one name (NameKey.h: letter case in
// any script, a letter precomposed or not) on every platform: the output folder may be on a file system
// that doesn't tell them apart (a USB stick's exFAT or FAT, NTFS, a disk that normalises names).
class TakenPaths {
public:
    // reserved: a path no output may take, whatever was claimed (one of the job's inputs); may be empty.
    // style: the names' rules (fittedName).
    TakenPaths(std::function<bool(const std::string&)> reserved, PathStyle style)
        : m_reserved(std::move(reserved)), m_style(style) {}
    // For files that go together (VobSub's NAME.idx and NAME.sub), folder + stem + one of `tails` each, all
    // free under one number: paths that no earlier call gave out and that aren't reserved, the fitted names,
    // else the fitted names numbered " (2)", " (3)" and so on before their tails. The paths in the order
    // of the tails. place: where the number goes in each tail, and how it is written.
    std::vector<std::string> claimTogether(const std::string& folder, const std::string& stem,
                                           const std::vector<std::string>& tails, const NumberPlace& place = {});
    // A path given out already (by an earlier plan): no later claim gives it out again.
    void take(const std::string& path) { m_taken.insert(nameKey(path)); }

private:
    std::function<bool(const std::string&)> m_reserved;
    PathStyle m_style;
    std::unordered_set<std::string> m_taken;  // the name keys of the paths handed out
    // For each stem and tails (their name keys), the first number not yet tried.
    std::unordered_map<std::string, int> m_next;
};

}  // namespace kodra
