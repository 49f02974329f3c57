#pragma once
// kodra-extract --json: the job as events for a program that drives it (a queue, a web front end), one JSON
// object per line, the engine's third view beside the window and JobStatus. Every event has "event" (its
// kind) and "schema" (1; a field keeps its name and meaning within a schema number, new fields may come):
//
//   event          when                                 fields
//   ------------   ----------------------------------   -------------------------------------------------
//   job_started    the engine has started               files (in the job), output_folder (where one
//                                                       folder takes every output)
//   note           a line about the job before any      text
//                  file's (what the sweeps of leftovers
//                  in the runtime and output folders
//                  did)
//   file_started   a file's tool has been started       file (its index in the job), input, name
//   progress       the job's share done has changed     percent, bytes_done, bytes_total (the estimate
//                                                       of what the job writes), files_done, files_running
//   file_ended     a file has ended, in the order of    file, input, name, result (completed, failed,
//                  the files                            skipped, aborted, not_started), reason (why it
//                                                       failed or was skipped; null otherwise),
//                                                       exit_status (null unless its tool's decided),
//                                                       outputs (the files it wrote, where they are),
//                                                       not_written, lines (what the log says of it)
//   file_skipped   a file left out before the job       input, name, reason (not Matroska, its outputs
//                                                       are there)
//   interrupted    a signal asked the job to stop       end_now (a second one: the files are ended at once)
//   job_ended      everything has ended                 result (completed, failed, interrupted), completed,
//                                                       failed, skipped, aborted, not_started,
//                                                       not_matroska, exit_status, elapsed_ms
//
// Texts from the files and the tool are written as JSON requires them (escaped, invalid UTF-8 replaced by
// U+FFFD). Pure text: the caller writes what it gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tool/JobRun.h"
#include "tool/JobStatus.h"

namespace kodra {

class JobEvents : public JobObserver {
public:
    void noted(const JobRun& run, const Message& line) override;
    void fileEnded(const JobRun& run, std::size_t file) override;
    void jobEnded(const JobRun&) override {}

    // The lines for what the engine told since the last call, and for what changed since: files started, the
    // share done. The first call also gives job_started.
    std::string update(const JobRun& run);
    bool hasNews() const { return !m_pending.empty(); }
    // A line about the job of the program's own (what the sweep of the runtime folder did).
    static std::string note(const std::string& text);
    // A file the program left out before the job.
    static std::string fileSkipped(const std::string& input, const std::string& name, const std::string& reason);
    static std::string interrupted(bool endNow);
    static std::string jobEnded(const JobTally& tally, bool interrupted, int exitStatus, int64_t elapsedMs);

private:
    // The file's tool was started (it runs, or ran to an end of its own or an abort's).
    static bool ran(const JobRun& run, std::size_t file);
    // file_started, unless the file has been told as started already.
    std::string started(const JobRun& run, std::size_t file);

    std::string m_pending;
    bool m_announced = false;
    std::vector<bool> m_started;
    int m_percent = -1;
    std::size_t m_filesDone = 0, m_filesRunning = 0;
};

}  // namespace kodra
