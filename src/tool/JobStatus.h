#pragma once
// What kodra-extract shows of a running job: the engine's log and state as text for standard output, the
// window being the engine's other view. On a terminal, one status line redrawn in place ("3 of 12 done, 4
// running, 41 %, about 00:35 left") with only what needs reading printed above it; elsewhere (a pipe, a
// log file) a file's lines as it ends, and no status line. Pure text: the caller writes what it gives.
//
// A file's lines, by how it ended (its heading names it: "Failed: NAME: REASON", "Skipped: NAME (no German
// audio track)"; a job of one file gets its heading here, where the engine gives none):
//
//   ended         terminal                         plain
//   -----------   ------------------------------   ------------------------------
//   completed     its lines when it has any        heading and its lines
//                 besides the heading, headed
//   failed        heading: reason, its lines       heading: reason, its lines
//   skipped       heading                          heading
//   aborted       heading and its lines            heading and its lines
//   not started   -                                heading
//
// Every line shown is made fit to be shown (control characters become '_'): the tool's lines carry texts
// of the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tool/JobRun.h"

namespace kodra {

// What the job's files came to, the engine's and the program's own (files it never ran).
struct JobTally {
    std::size_t completed = 0, failed = 0, skipped = 0, aborted = 0, notStarted = 0;
    std::size_t notMatroska = 0;  // files that could not be read as Matroska, left out of the job
};

// A text made fit to be shown on a line of its own: a path the user gave or one under a folder the user gave,
// a line of the tool's.
std::string shownText(const std::string& text);

class JobStatus : public JobObserver {
public:
    explicit JobStatus(bool terminal) : m_terminal(terminal) {}

    // What the engine tells it, kept for the next update.
    void noted(const JobRun& run, const Message& line) override;
    void fileEnded(const JobRun& run, std::size_t file) override;
    void jobEnded(const JobRun&) override {}

    // The text for what the engine told since the last call, and the job as it is now.
    std::string update(const JobRun& run, int64_t elapsedMs);
    // The engine told something that update has not given yet.
    bool hasNews() const { return !m_pending.empty(); }
    // Lines of the program's own (a file it skips before the job runs), shown above the status line.
    std::string say(const std::vector<std::string>& lines);
    // The status line cleared and the job's last line: "Extraction failed: 9 completed, 1 failed, 2
    // skipped, 1 not Matroska (00:42)."; interrupted: "Extraction interrupted: ...".
    std::string finish(const JobTally& tally, bool interrupted, int64_t elapsedMs);

    // The status line of a job as it is now: "3 of 12 done, 4 running, 41 %, about 00:35 left".
    static std::string statusLine(const JobRun& run, int64_t elapsedMs);
    // What the engine's files came to, added to `tally`.
    static void count(const JobRun& run, JobTally& tally);

private:
    std::string cleared();

    bool m_terminal;
    std::string m_shown;    // the status line as it stands on the terminal
    std::string m_pending;  // what the engine told, worded, not yet shown
};

}  // namespace kodra
