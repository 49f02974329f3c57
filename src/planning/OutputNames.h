#pragma once
// The names of a job's output files. Every name that comes from the file being read (an attachment's
// name) is reduced to something that can only name a file inside the output folder, and no two outputs of
// one job share a path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "common/PathRules.h"

namespace kodra {

// The longest file name (one path component) the file systems take, in bytes: 255 on Linux; Windows
// counts 255 UTF-16 units, which 255 bytes of UTF-8 never exceed.
inline constexpr std::size_t kNameLimit = 255;

// A file name split for shortening and numbering: stem + tail, where the tail ("_track1.h264",
// ".ttf") is kept whole and the stem is what gets shortened.
struct NameParts {
    std::string stem;
    std::string tail;
};

// An attachment's name as the file gives it, made safe for the output folder: only its last path
// component counts ('/' and the style's separators), control characters become '_', and on Windows so do
// the characters its file systems refuse (< > : " | ? * and a final dot or blank). A name left empty,
// "." or ".." becomes "attachment" + id. The extension (the last dot and what follows, when it is short
// and the dot doesn't begin the name) is the tail.
NameParts attachmentNameParts(const std::string& nameInFile, int64_t id, PathStyle style);

// stem + number + tail in at most `limit` bytes: the stem loses bytes from its end (never inside a UTF-8
// sequence); when even number + tail don't fit, they are cut too.
std::string fittedName(const NameParts& name, std::size_t limit = kNameLimit, const std::string& number = {});

// The paths one job has handed out. On Windows two paths that differ only in letter case are one.
class TakenPaths {
public:
    explicit TakenPaths(PathStyle style) : m_style(style) {}
    // folder + a name that no earlier call gave out: the fitted name, else the fitted name numbered
    // " (2)", " (3)" and so on before its tail.
    std::string claim(const std::string& folder, const NameParts& name);

private:
    std::string key(const std::string& path) const;
    PathStyle m_style;
    std::unordered_set<std::string> m_taken;
};

}  // namespace kodra
