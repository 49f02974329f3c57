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
    return outputFolderProblemMessage(folder, probe, style).english();
}

Message outputFolderProblemMessage(const std::string& folder, const PathProbe& probe, PathStyle style) {
    std::string path = withoutTrailingSeparators(folder, style);
    if (path.empty()) return Message::text(KODRA_TEXT("FolderCheck", "no folder is given"));
    const PathState own = probe(path);
    if (own.exists) {
        if (!own.isFolder) return Message::text(KODRA_TEXT("FolderCheck", "%1 is a file, not a folder"), {path});
        if (!own.writable) return Message::text(KODRA_TEXT("FolderCheck", "you can't write in %1"), {path});
        return {};
    }
    // The first existing path above it decides whether it can be made.
    for (;;) {
        const std::string parent = withoutTrailingSeparators(folderPart(path, style), style);
        if (parent.empty() || parent == path)
            return Message::text(KODRA_TEXT("FolderCheck", "it can't be made: %1 isn't there"), {path});
        path = parent;
        const PathState above = probe(path);
        if (!above.exists) continue;
        if (!above.isFolder) return Message::text(KODRA_TEXT("FolderCheck", "it can't be made: %1 is a file"), {path});
        if (!above.writable)
            return Message::text(KODRA_TEXT("FolderCheck", "it can't be made: you can't write in %1"), {path});
        return {};
    }
}

}  // namespace kodra
