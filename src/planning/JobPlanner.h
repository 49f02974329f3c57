#pragma once
// The job of the user's choices, planned in one pure call: every file's runs of the tool and the files
// they write, the line that says what the selection gives, and what each file lacks.
//
// A run of the tool takes the input file first and then one mode per kind of ticked item:
//   "TOOL" "IN" tracks 0:"WORK/BASE_track1.h264" --raw 2:"WORK/BASE_track3.raw"
//        [timestamps_v2 0:"WORK/BASE_track1_timestamps.txt" ...] [cues 0:"WORK/BASE_track1_cues.txt" ...]
//        attachments 1:"WORK/a.ttf" chapters -s "WORK/BASE_Chapters.txt" cuesheet "WORK/BASE.cue"
//        tags "WORK/BASE_Tags.xml"
// (one line; more than one only where the system's limit on a command line calls for it, each with its
// own modes). WORK is the file's work folder inside the output folder, from which each output is moved to
// its place once the run has ended well. Track selectors are the track's position in the file (what
// mkvextract takes); attachment selectors the reader's identifiers. Every number comes from the reader;
// every text from the file is a quoted path piece, through the name rules of OutputNames.h.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/PathRules.h"
#include "content/ContentItem.h"
#include "content/ExtractOptions.h"
#include "content/JobPlan.h"
#include "planning/NameTemplate.h"
#include "planning/Selection.h"

namespace kodra {

// One input of the job, as it was inspected.
struct JobFile {
    std::string path;
    std::vector<ContentItem> items;  // every item the wizard lists for it (Inspection.h's listedItems)
    int64_t size = -1;
};

struct JobOptions {
    ExtractOptions choices;
    std::string outputFolder;   // a separator is added when it lacks one
    bool besideInputs = false;  // each file's outputs go into its own folder instead
    std::string tool;           // the tool's path, as it was chosen
    // The name of the job's private folder inside each output folder (".kodra-PID-RANDOM"); file N's runs
    // write into its folder N inside it. Empty: the tool writes in the output folder itself.
    std::string workFolder;
    // The longest command line the system runs, in bytes (what a line and its words cost in the process
    // creation's space); 0: no limit.
    std::size_t commandLimit = 0;
    PathStyle style = nativePathStyle();
    // True for a path that is one of the job's inputs (through links too): no output may take it.
    std::function<bool(const std::string&)> isInput;
};

// The window's job: `ticks` are the first file's items' ticks; each ticked item also takes its like in
// every other file (Selection.h). A file that lacks something of the selection is named in the
// selection line; a file with nothing of it has no run.
JobPlan planJobs(const std::vector<JobFile>& files, const std::vector<bool>& ticks, const JobOptions& options);
// The command-line programs' job: the same selection applied to every file alike.
JobPlan planJobsBySelection(const std::vector<JobFile>& files, const SelectionOptions& selection,
                            const JobOptions& options);

}  // namespace kodra
