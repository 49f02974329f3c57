#pragma once
// The mkvextract command lines: the job built from the ticked content list items, the batch file's bytes,
// and the listings started directly. Pure text work on 8-bit texts; the window reads its controls into
// JobInput and writes the results back.
//
// A job is one run of the tool, the input file first and then one mode per kind of ticked item:
//   "TOOL" "IN" tracks 0:"OUT/BASE_track1.h264" 2:"OUT/BASE_track3.srt"
//        [timestamps_v2 0:"OUT/BASE_track1_timestamps.txt" ...] [cues 0:"OUT/BASE_track1_cues.txt" ...]
//        attachments 1:"OUT/a.ttf" chapters -s "OUT/BASE_Chapters.txt" cuesheet "OUT/BASE.cue"
//        tags "OUT/BASE_Tags.xml"
// (one line). The tool writes every output itself. Track selectors are the track's position in the file
// (what mkvextract takes); the file name keeps that position + 1. Attachment selectors are the reader's
// identifiers. Every number comes from the reader; every text from the file is a quoted path piece.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/PathRules.h"
#include "planning/ContentItem.h"
#include "planning/OutputNames.h"

namespace kodra {

struct JobInput {
    std::vector<ContentItem> ticked;  // the ticked items, in list order
    std::string inputPath;            // edOpen
    std::string outputFolder;         // edSave; a separator is added when it lacks one
    std::string toolPrefix;           // '"' + the tool's folder, raw (see makeToolPrefix)
    bool xmlFormat = false;           // rbXML marked
    bool timestamps = false;          // "Timestamps": each ticked track's timestamps too
    bool cues = false;                // "Cues": each ticked track's index entries too, where it has any
    PathStyle style = nativePathStyle();
};

// One file the job is to write, and how to tell that it was written: it must exist, have the expected
// size when one is known, and not be empty when it is a text the tool always writes something into.
struct PlannedOutput {
    ItemKind kind = ItemKind::Track;  // the item it comes from
    std::string path;                 // as the tool gets it (before quoting)
    int64_t expectedSize = -1;        // an attachment's size in the file; -1: not known
    bool nonEmpty = false;            // chapters, cue sheet, tags, timestamps, cues
    // About how many bytes it takes: an attachment's size, a track's from the file's statistics; -1: not
    // known (the texts, which are small).
    int64_t estimate = -1;
};

struct Job {
    std::string commandLine;  // empty when nothing is ticked
    std::vector<PlannedOutput> outputs;
};

// The job for one input file. Output paths are claimed in `taken`, so that no two outputs of a job (of one
// file or of several) share a path; names derived from the input's own name are claimed before the
// attachments' names, so an attachment never takes the name of a track or chapters output.
Job planJob(const JobInput& in, TakenPaths& taken);
Job planJob(const JobInput& in);

// The batch file's bytes: on Posix a "#!/bin/sh" line, the command line and one LF; on Windows a line
// "@chcp 65001 >nul" (cmd then reads the UTF-8 line that follows as UTF-8), the command line and one
// CR LF. An empty command line gives "#!/bin/sh\n\n" or "@chcp 65001 >nul\r\n\r\n".
std::string batchFileText(const std::string& commandLine, PathStyle style);

// The batch of a job of several files, run once: the same first line, then for each file with a run
// (an empty line is a file without one) its line and a line that prints the file's end mark
// "#kodra:TOKEN:INDEX:STATUS" (INDEX: its place in `commandLines`; STATUS: the tool's exit status).
// The token, new for every job, keeps a file's own texts from passing for a mark.
std::string batchFileText(const std::vector<std::string>& commandLines, const std::string& token, PathStyle style);

// A line of that batch's output that ends with a file's end mark; `before`: what the tool printed on
// the line before the mark (its last line may lack an end).
struct FileEnd {
    std::size_t index = 0;
    uint32_t exitStatus = 0;
    std::string before;
};
std::optional<FileEnd> readFileEnd(const std::string& line, const std::string& token);

// '"' + the folder part of the tool's path (up to its last separator; empty when there is none), raw:
// the builders escape it when they put it in a line.
std::string makeToolPrefix(const std::string& toolPath, PathStyle style);
// The tool the prefix stands for: its folder and the fixed file name ("mkvextract", "mkvextract.exe").
std::string toolFromPrefix(const std::string& toolPrefix, PathStyle style);

// The listings, run directly (no batch file); they print to standard output:
//   "TOOL" "IN" chapters -s -      "TOOL" "IN" chapters -      "TOOL" "IN" cuesheet -
enum class Listing { SimpleChapters, XmlChapters, Cuesheet };
std::string listingCommand(const std::string& toolPath, const std::string& input, Listing listing, PathStyle style);

}  // namespace kodra
