#pragma once
// A job as both drivers (the window, kodra-extract) run it: made from the plan, its settings, the disk and a
// view, it owns everything they set up around the engine: the job file (written with its record of owner and
// work folder, removed at the end unless kept), how many files run at once, and the engine itself (JobRun.h),
// which sweeps the output folder's leftovers and makes the work folder. Each driver makes one, gives it a
// runner, feeds the engine the runner's events and words what its view is told.
//
//   Job job(plan, config, disk, view);                       plan: as planned, the places agreed to
//   Runner runner([&job](f) { return job.commandsOf(f); });  replace noted (agreeToReplace)
//   if (!job.start(runner, reason)) ...                      the job file can't be written: nothing runs
//   ... job.run().line / ended / abort, until job.run().finished()
//
// Before any job, a driver claims its job file's name (claimJobFile): that sweeps the runtime folder of what
// killed wizards and kodra-extracts left, their work folders included (JobDisk.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Message.h"
#include "common/PathRules.h"
#include "content/JobPlan.h"
#include "tool/JobDisk.h"
#include "tool/JobRun.h"

namespace kodra {

struct JobConfig {
    std::string jobFile;       // the job file's path (claimJobFile)
    bool keepJobFile = false;  // the job file stays after the job (the window's, removed at exit)
    int filesAtOnce = 0;       // chosen, 1 to mostFilesAtOnce(cores); 0: automatic
    std::size_t cores = 0;     // the machine's cores; 0: asked of the system
    uint64_t memory = 0;       // the memory available, in bytes; 0: asked of the system
    // Whether an input's disk seeks (automatic files at once: JobDisk.h's diskSeeks); none: no input's does.
    std::function<DiskSeeks(const std::string& input)> diskSeeks;
    std::vector<std::string> fileNames;  // the files' names as the views show them; empty: the inputs' names
    PathStyle style = nativePathStyle();
};

class Job {
public:
    Job(JobPlan plan, JobConfig config, JobDisk& disk, JobObserver& view);
    // Removes the job file, unless kept.
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // The command lines that run file `file`'s part, one after another while each exits with 0 or 1
    // (ChildRunner.h): the file's runs themselves, the tool started directly. On Windows no setting of the
    // user's cmd (AutoRun, delayed expansion) nor a '%' in a path changes a job; on Posix no shell reads
    // the whole job file for each file (for a job of a thousand small files that took as long as the
    // tool). The job file is the record of the job, which a user can run by hand.
    std::vector<std::string> commandsOf(std::size_t file) const;
    // Writes the job file and starts the engine with the runner; false with the reason when the job file
    // can't be written (nothing runs then, and run() is not to be asked).
    bool start(FileRunner& runner, std::string& reason);
    JobRun& run() { return *m_run; }
    const JobRun& run() const { return *m_run; }
    const JobPlan& plan() const { return m_plan; }
    // How many files run at once in this job.
    std::size_t filesAtOnce() const { return m_atOnce.files; }

private:
    JobPlan m_plan;
    JobConfig m_config;
    JobDisk& m_disk;
    JobObserver& m_view;
    AtOnce m_atOnce;
    bool m_written = false;
    std::unique_ptr<JobRun> m_run;
};

// The job file's name claimed in `folder` (the runtime folder: ProgramFiles.h's jobFileFolder) for this process
// (its id and `tag`, ownTag's), after the folder has been swept of what gone processes left there; the sweep's
// lines for the log.
struct JobFileClaim {
    std::string path;
    std::vector<Message> notes;
};
JobFileClaim claimJobFile(JobDisk& disk, const std::string& folder, const std::string& tag);

// The job file of a plan written at `path`, with its record of this process and the plan's work folder,
// readable and runnable by the owner only, made anew (a link there is replaced, never written through).
bool writeJobFile(JobDisk& disk, const std::string& path, const JobPlan& plan, PathStyle style, std::string& reason);

}  // namespace kodra
