#pragma once
// Whether a folder can take a job's outputs, decided from what the file system says of the folder and
// of the folders above it (asked through a probe, so that the rule runs on plain data in tests).
#include <functional>
#include <string>

#include "common/Message.h"
#include "common/PathRules.h"

namespace kodra {

struct PathState {
    bool exists = false;
    bool isFolder = false;
    bool writable = false;
};
using PathProbe = std::function<PathState(const std::string& path)>;

// Empty when the output folder (an absolute path) can be written: it is a folder the user can write in,
// or it isn't there and its nearest existing folder above it is one (the tool makes the folders it
// writes into). Otherwise why not, in words for the user, naming the path at fault; the message is the
// same for the window's translation.
// The folder typed into the output box as the job takes it: a leading "~" (alone or before a separator)
// is the home folder; a path that is still relative is taken in the input's folder (relative gives true
// then, so that the user can be told). Absolute: on POSIX from '/', on Windows from a drive ("C:\", "C:/")
// or "\\server\share"; a path from the current drive's root ("\films") takes the input's drive.
struct TypedFolder {
    std::string path;
    bool relative = false;
};
TypedFolder typedFolder(const std::string& typed, const std::string& home, const std::string& inputFolder,
                        PathStyle style);

std::string outputFolderProblem(const std::string& folder, const PathProbe& probe, PathStyle style);
Message outputFolderProblemMessage(const std::string& folder, const PathProbe& probe, PathStyle style);

}  // namespace kodra
