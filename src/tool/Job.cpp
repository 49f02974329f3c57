/*
 * Sets up one job around the engine: settles how many files run at once, writes the job file, then
 * creates and starts the JobRun. The order matters: run() has an engine only after start has
 * written the job file, and the destructor removes only a file that start wrote.
 */
#include "tool/Job.h"

#include <algorithm>
#include <thread>

#include "common/ProgramFiles.h"
#include "planning/CommandBuilder.h"

namespace kodra {

Job::Job(JobPlan plan, JobConfig config, JobDisk& disk, JobObserver& view)
    : m_plan(std::move(plan)), m_config(std::move(config)), m_disk(disk), m_view(view) {
    // A job that runs nothing makes no folder.
    if (filesWithRuns(m_plan) == 0)
        for (OutputFolder& folder : m_plan.folders) folder.work.clear();
    // hardware_concurrency may return 0 when it can't tell, so at least one core is assumed.
    const std::size_t cores =
        m_config.cores > 0 ? m_config.cores : std::max<std::size_t>(1, std::thread::hardware_concurrency());
    const auto seeks = m_config.diskSeeks ? m_config.diskSeeks : [](const std::string&) { return DiskSeeks::No; };
    const uint64_t memory = m_config.memory > 0 ? m_config.memory : availableMemory();
    m_atOnce = kodra::filesAtOnce(m_config.filesAtOnce, cores, m_plan, seeks, memory);
}

Job::~Job() {
    if (m_written && !m_config.keepJobFile) m_disk.removeFile(m_config.jobFile);
}

std::vector<std::string> Job::commandsOf(std::size_t file) const {
    return m_plan.files[file].runs;
}

bool Job::start(FileRunner& runner, std::string& reason) {
    // The job file comes before the engine, so that its record names the work folders before they
    // are made and a job killed at once can still be cleaned up.
    if (!writeJobFile(m_disk, m_config.jobFile, m_plan, m_config.style, reason)) return false;
    m_written = true;
    m_run = std::make_unique<JobRun>(m_plan, m_atOnce.files, runner, m_disk, m_view);
    if (!m_config.fileNames.empty()) m_run->setFileNames(m_config.fileNames);
    if (filesWithRuns(m_plan) > 1) {
        // Finds the seeking input's index for its shown name; when no input matches, the index
        // ends at files.size() and an empty name is passed.
        std::size_t seeking = 0;
        while (seeking < m_plan.files.size() && m_plan.files[seeking].input != m_atOnce.seeking) ++seeking;
        m_view.noted(*m_run, atOnceLine(m_atOnce, seeking < m_plan.files.size() ? m_run->fileName(seeking) : ""));
    }
    m_run->start();
    return true;
}

// Claims a name only and writes nothing. The folder must end with a separator, since the name is
// appended directly.
JobFileClaim claimJobFile(JobDisk& disk, const std::string& folder, const std::string& tag) {
    JobFileClaim claim;
    const std::string name = ownName(kJobFilePrefix, disk.self().pid, tag) + kJobFileSuffix;
    claim.notes = sweepJobFiles(disk, folder, name);
    claim.path = folder + name;
    return claim;
}

bool writeJobFile(JobDisk& disk, const std::string& path, const JobPlan& plan, PathStyle style, std::string& reason) {
    // The record names the job's work folders, for a later start to clean up after a job that was killed.
    std::vector<std::string> work;
    for (const OutputFolder& folder : plan.folders)
        if (!folder.work.empty()) work.push_back(folder.work);
    const std::string text = batchFileText(plan, style, jobRecordLine(disk.self(), work));
    return disk.writeFile(path, text, false, reason, true);
}

}  // namespace kodra
