#include "shell/FolderCheck.h"

#include <algorithm>

namespace kodra {

namespace {
// The path without its final separators; a root ("/", "C:\") keeps its own.
std::string withoutTrailingSeparators(std::string path, PathStyle style) {
    while (path.size() > 1 && isPathSeparator(path.back(), style) && path[path.size() - 2] != ':') path.pop_back();
    return path;
}
}  // namespace

TypedFolder typedFolder(const std::string& typed, const std::string& home, const std::string& inputFolder,
                        PathStyle style) {
    std::string path = typed;
    // Blanks around a pasted path are no part of it.
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
    while (!path.empty() && (path.front() == ' ' || path.front() == '\t')) path.erase(0, 1);
    if (path.empty()) return {};
    if (path[0] == '~' && !home.empty() && (path.size() == 1 || isPathSeparator(path[1], style)))
        path = withTrailingSeparator(home, style) + path.substr(std::min<std::size_t>(2, path.size()));
    const bool windows = style == PathStyle::Windows;
    const bool drive = windows && path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (drive && (path.size() == 2 || isPathSeparator(path[2], style))) return {path, false};
    if (isPathSeparator(path[0], style)) {
        if (!windows || (path.size() > 1 && isPathSeparator(path[1], style))) return {path, false};
        // "\films": the root of the input's drive.
        const bool inputDrive = inputFolder.size() >= 2 && inputFolder[1] == ':';
        return {inputDrive ? inputFolder.substr(0, 2) + path : path, !inputDrive};
    }
    if (inputFolder.empty()) return {path, true};
    return {withTrailingSeparator(inputFolder, style) + path, true};
}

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
