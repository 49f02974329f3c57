#include "shell/FolderCheck.h"

namespace kodra {

namespace {
// The path without its final separators; a root ("/", "C:\") keeps its own.
std::string withoutTrailingSeparators(std::string path, PathStyle style) {
    while (path.size() > 1 && isPathSeparator(path.back(), style) && path[path.size() - 2] != ':') path.pop_back();
    return path;
}
}  // namespace

std::string outputFolderProblem(const std::string& folder, const PathProbe& probe, PathStyle style) {
    std::string path = withoutTrailingSeparators(folder, style);
    if (path.empty()) return "no folder is given";
    const PathState own = probe(path);
    if (own.exists) {
        if (!own.isFolder) return path + " is a file, not a folder";
        if (!own.writable) return "you can't write in " + path;
        return {};
    }
    // The first existing path above it decides whether it can be made.
    for (;;) {
        const std::string parent = withoutTrailingSeparators(folderPart(path, style), style);
        if (parent.empty() || parent == path) return "it can't be made: " + path + " isn't there";
        path = parent;
        const PathState above = probe(path);
        if (!above.exists) continue;
        if (!above.isFolder) return "it can't be made: " + path + " is a file";
        if (!above.writable) return "it can't be made: you can't write in " + path;
        return {};
    }
}

}  // namespace kodra
