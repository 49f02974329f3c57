#pragma once
// The running of a planned job: which files run (up to N at once), what each one's end means, what the
// log says and how far the job is. A plain state machine with no process and no clock in it, fed with
// events by its driver (the window, kodra-extract): it starts and stops files through a FileRunner and
// reaches the disk only through a JobDisk.
//
// A file of the job, from the job's start:
//
//   state      event                          next       what is done
//   ---------  -----------------------------  ---------  ------------------------------------------------
//   (start)    it has no run                  skipped    "Skipped: NAME (no German audio track)"
//   (start)    it has runs                    waiting
//   waiting    a place is free (fewer than N  running    its work folder made, runner.start (with N > 1
//              files run)                                the files wait by decreasing work, their planned
//                                                        outputs' sizes: the largest first)
//   waiting    abort                          not        "Not started: NAME"
//                                             started
//   running    line                           running    its percentage from a progress line; the
//                                                        tool's complaints and last lines kept
//   running    ended, exit < 2, its outputs   completed  its outputs moved from the work folder to their
//              all written as regular files              places all or none (MoveJournal.h): a place
//              (and no track cut under half              that something holds which the user didn't
//              its current statistics)                   agree to replace (it appeared during the job,
//                                                        it is an input) gets the next free " (N)"
//                                                        name ("Written as"); further files the tool
//                                                        wrote go too ("Also written:")
//   running    ended otherwise (exit >= 2, a  failed     "Not written:", "Not a file:", "Incomplete:",
//              signal, not started, an                   the tool's last lines; the moves made undone;
//              output missing, not a file or             the work folder thrown away; what was there
//              cut, a move that fails)                   stays ("Kept as it was:")
//   running    abort                          stopping   runner.stop
//   stopping   ended                          aborted    the work folder thrown away
//
// The job: start() makes the job's work folder in each output folder its files write into (owner-only, with
// its locked marker: JobDisk.h), after sweeping what jobs no longer running left there, and starts the first
// files; it has ended once every file has, and then its work folders are removed (one kept only where a move
// could not be undone: what it holds belongs at places) and its last line logged: "Extraction completed.",
// "Extraction completed (1 file skipped).", "Extraction failed." or "Extraction aborted.".
//
// What the views are told (JobRecord.h): each file's end as a record, in the order of the files (a file that
// ends before an earlier one waits for it), and the job's end; the views word them (JobWords.cpp). The
// percentage is the job's share of bytes done, each file weighed by its planned outputs' sizes (by its input's
// size where a track has no statistics).
//
// Events come one at a time from the driver's loop; the runner never calls back from inside start or
// stop, so nothing here is reentered.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Message.h"
#include "content/JobPlan.h"
#include "planning/OutputNames.h"
#include "tool/JobDisk.h"
#include "tool/JobRecord.h"

namespace kodra {

// Starts and stops one file's part of the job (its process tree); the file's lines and its end come
// back to the engine as events.
class FileRunner {
public:
    virtual ~FileRunner() = default;
    virtual void start(std::size_t file) = 0;
    // Asks the file's process tree to end; its end comes later, as for any run.
    virtual void stop(std::size_t file) = 0;
};

// How a file's process ended, as both runners give it.
struct RunEnd {
    uint32_t status = 0;  // its exit status; 128 + N when signal N ended it; 127 when not started
    // The runner was asked to stop the run (abort) before it reported its end, however it then ended: by
    // itself, by the polite request or by force.
    bool stopped = false;
    // The line could not be started at all; a started program's own exit status 127 is not this.
    bool notStarted = false;
    std::string reason;  // why not, when not started: "LINE doesn't exist." or the error of process creation
};

class JobRun {
public:
    // plan: as planned (and lives as long as this); atOnce: how many files may run at the same time; the
    // observer is told what happens.
    JobRun(const JobPlan& plan, std::size_t atOnce, FileRunner& runner, JobDisk& disk, JobObserver& observer);

    void start();
    // A line the file's run printed; whole is false for the beginning of a line whose end hasn't come.
    void line(std::size_t file, const std::string& text, bool whole);
    void ended(std::size_t file, const RunEnd& end);
    void abort();

    const JobPlan& plan() const { return m_plan; }
    // How the file ended (its result None until it has).
    const FileRecord& record(std::size_t file) const { return m_files[file].record; }
    bool finished() const { return m_finished; }
    bool aborting() const { return m_aborting; }
    // The whole job's share done, 0 to 100.
    int percent() const;
    std::size_t filesDone() const;           // ended one way or another
    std::size_t filesRunning() const;        // running or stopping
    bool isRunning(std::size_t file) const;  // started and not yet ended: running or stopping
    // The job's work in bytes (what weighs its files: their planned outputs' sizes) and the part of it done.
    uint64_t bytesTotal() const { return m_whole; }
    uint64_t bytesDone() const { return m_done / 100; }
    std::size_t fileCount() const { return m_plan.files.size(); }
    FileResult result(std::size_t file) const { return m_files[file].record.result; }
    // The file's name as the log shows it: by default the input's file name, made fit to be shown.
    std::string fileName(std::size_t file) const;
    // Other names for the files (a library's files are told apart by their paths), one per file of the
    // plan, shown as they are: the caller makes them fit to be shown. Before start.
    void setFileNames(std::vector<std::string> names) { m_names = std::move(names); }
    // The job completed: every file that had something to extract did (others skipped).
    bool completed() const;
    std::size_t skipped() const;

private:
    struct File {
        enum class State { Waiting, Running, Stopping, Done } state = State::Waiting;
        int percent = 0;
        uint64_t weight = 0;  // its share of the job's work (0: nothing to run)
        // The tool's complaints ("Error: ", "Warning: ") and its last lines that are no progress report,
        // each with its place in the output.
        std::vector<std::pair<std::size_t, std::string>> complaints;
        std::deque<std::pair<std::size_t, std::string>> lastLines;
        std::size_t lines = 0;
        std::string unfinished;  // the beginning of a line whose end hasn't come
        bool keep = false;       // its work folder holds what a failed move could not put back
        FileRecord record;
    };

    void startMore();
    void startFile(std::size_t index);
    void keepLine(File& file, const std::string& text);
    void takePercent(File& file, const std::string& progressText);
    void setPercent(File& file, int percent);
    void finishRun(std::size_t index, const RunEnd& end);
    // The file's outputs (and `extras`, other files the tool wrote) moved into place, all or none; false
    // (its record saying why) when they can't be.
    bool moveOutputs(std::size_t index, const std::vector<std::string>& extras);
    // Places for outputs whose own are taken (an output and its companions, which share a stem): their
    // names numbered " (N)" by the planner's rule, the same N, free on the disk and among the job's places.
    std::vector<std::string> numberedPlaces(const std::vector<std::string>& group);
    bool isInput(const FileIdentity& id) const;
    void throwAway(std::size_t index);
    void fileDone(std::size_t index, FileResult result);
    void failedWithoutRun(std::size_t index, const std::string& folder, const std::string& reason);
    // Tells the observer of the files that have ended, as far as the order of the files allows.
    void tellEnded();
    void finishIfDone();
    uint64_t weight(std::size_t index) const;

    const JobPlan& m_plan;
    std::size_t m_atOnce;
    FileRunner& m_runner;
    JobDisk& m_disk;
    JobObserver& m_observer;
    std::vector<File> m_files;
    std::vector<std::string> m_names;
    std::size_t m_nextToTell = 0;
    std::vector<std::size_t> m_order;  // the files by decreasing work: the order they start in
    uint64_t m_whole = 0;              // the job's work: its files' weights
    uint64_t m_done = 0;               // the sum of each file's weight times its percentage
    bool m_started = false;
    bool m_aborting = false;
    bool m_finished = false;
    std::vector<bool> m_folderMade;      // the job's folder in each of its output folders made
    std::vector<FileIdentity> m_inputs;  // who the job's inputs are: no output replaces one
    // Every place the job's outputs have (planned or given since): no other takes one, nor one that
    // something holds on the disk.
    TakenPaths m_places;
};

// Why a file with no run is skipped: the first thing of the selection it lacks ("no German audio track"),
// else "nothing of the selection".
Message skipReason(const FileJob& job);

// How many files of a job run at once, and what decided it.
struct AtOnce {
    enum class Limit { Chosen, Cores, Files, Memory, Disk };
    std::size_t files = 1;
    Limit limit = Limit::Files;
    std::size_t cores = 0;
    // What the inputs' disks were found to be: Yes when one seeks, else the verdict that took the most
    // looking (a rotating disk's flag not believed, its files cached, its reads fast); `seeking`: the input
    // whose disk seeks.
    DiskSeeks disk = DiskSeeks::No;
    std::string seeking;
};

// How many files run at once: `chosen` when the user chose a number (1 to mostFilesAtOnce(cores)), else
// automatic: the number of cores, at most the number of files and as many as half the memory available
// (`memory` bytes; 0: not known) holds at 40 MB a run, and 1 when an input's disk seeks (several readers at
// once would make it seek).
AtOnce filesAtOnce(int chosen, std::size_t cores, std::size_t files, DiskSeeks disk, uint64_t memory = 0);
// The same for a plan: the files that have something to run, and their inputs' disks (asked of them in
// order until one seeks; not asked when the number is chosen).
AtOnce filesAtOnce(int chosen, std::size_t cores, const JobPlan& plan,
                   const std::function<DiskSeeks(const std::string& input)>& diskSeeks, uint64_t memory = 0);
// The decision as the log says it: "8 files at once: 15 cores, the disk doesn't seek", "1 file at once: the
// disk of NAME seeks", "3 files at once, as chosen".
Message atOnceLine(const AtOnce& atOnce, const std::string& seekingName);
// The plan's files that have something to run.
std::size_t filesWithRuns(const JobPlan& plan);

}  // namespace kodra
