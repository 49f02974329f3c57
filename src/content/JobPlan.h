#pragma once
// A job as the planner gives it and the job engine runs it: for each input file, its runs of the tool and
// the files they are to write.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/FileSystem.h"
#include "common/Message.h"
#include "content/ContentItem.h"

namespace kodra {

// One file a run of the tool is to write, and how to tell that it was written whole: it must exist, have
// the expected size when one is known, and not be empty when it is a text the tool always writes
// something into.
struct PlannedOutput {
    ItemKind kind = ItemKind::Track;  // the item it comes from
    std::string path;                 // where it ends up: in the output folder
    std::string workPath;             // where the tool writes it: in the file's work folder (path when none)
    int64_t expectedSize = -1;        // an attachment's size in the file; -1: not known
    bool nonEmpty = false;            // chapters, cue sheet, tags, timestamps, cues
    // About how many bytes it takes: an attachment's size, a track's from the file's statistics; -1: not
    // known (the texts, which are small, and tracks without statistics). A track's estimate is on its main
    // output and covers the companions, which follow it in the plan with none of their own.
    int64_t estimate = -1;
    bool companion = false;  // written by the tool beside another output (VobSub's .sub beside the .idx)
    // What the user agreed may be replaced at `path`: the directory entry that was there when asked (links
    // not followed). None: nothing there is replaced; a place taken meanwhile gets another name.
    std::optional<FileIdentity> replaces;

    // A track's data itself: not its timestamps or cues, not a companion.
    bool isTrackData() const { return kind == ItemKind::Track && !nonEmpty && !companion; }
};

// One input file's part of the job.
struct FileJob {
    std::string input;       // its path
    int64_t inputSize = -1;  // its size when it was opened; -1: not known
    // The tool's command lines, run one after another: several only where one would pass the system's
    // limit on a command line. None: the selection takes nothing of this file.
    std::vector<std::string> runs;
    std::vector<PlannedOutput> outputs;
    std::size_t folder = 0;  // the folder of its outputs: the plan's folders[folder]
    std::string workFolder;  // the folder its runs write into, ending with a separator; empty: in place
    // What of the selection the file lacks, each as "no German audio track" (the first says why a file
    // with no run is skipped).
    std::vector<Message> lackingMessages;
};

// A folder the job writes into, and the job's private folder in it, where the runs of the files whose
// outputs go there write (each into a folder of its own inside it).
struct OutputFolder {
    std::string path;  // ending with a separator
    std::string work;  // ending with a separator; empty: none (the tool writes in place)
};

struct JobPlan {
    std::vector<FileJob> files;
    // One folder for the whole job, or (each file's outputs beside it) one per folder of the inputs, in the
    // order of their first files.
    std::vector<OutputFolder> folders;
    Message selectionMessage;  // what the selection gives in all the files, when there are several
    Message refusalMessage;    // why the job can't run as chosen, for the user; empty: it can

    const OutputFolder& folderOf(std::size_t file) const { return folders[files[file].folder]; }
};

}  // namespace kodra
