#include "tool/JobEvents.h"

#include <nlohmann/json.hpp>

#include "common/PathRules.h"

namespace kodra {

namespace {

using json = nlohmann::ordered_json;

constexpr int kEventSchema = 1;

json event(const char* kind) {
    return {{"event", kind}, {"schema", kEventSchema}};
}

std::string line(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

const char* resultWord(FileResult result) {
    switch (result) {
        case FileResult::Completed:
            return "completed";
        case FileResult::Failed:
            return "failed";
        case FileResult::Skipped:
            return "skipped";
        case FileResult::Aborted:
            return "aborted";
        case FileResult::NotStarted:
            return "not_started";
        case FileResult::None:
            break;
    }
    return "none";
}

// Where a completed file's outputs are: their planned places, but for those written under another name as
// their places were taken, and the further files the tool wrote beside them.
json outputsOf(const JobRun& run, std::size_t file) {
    json outputs = json::array();
    const FileRecord& record = run.record(file);
    if (record.result != FileResult::Completed) return outputs;
    for (const PlannedOutput& output : run.plan().files[file].outputs) {
        const std::string name = fileNamePart(output.path, nativePathStyle());
        std::string place = output.path;
        for (const FileRecord::WrittenAs& as : record.writtenAs)
            if (as.wanted == name) place = output.path.substr(0, output.path.size() - name.size()) + as.written;
        outputs.push_back(place);
    }
    for (const std::string& name : record.alsoWritten) outputs.push_back(run.plan().outputFolder + name);
    return outputs;
}

}  // namespace

void JobEvents::noted(const JobRun&, const Message& text) {
    m_pending += note(text.english());
}

std::string JobEvents::note(const std::string& text) {
    json noted = event("note");
    noted["text"] = text;
    return line(noted);
}

void JobEvents::fileEnded(const JobRun& run, std::size_t file) {
    const FileRecord& record = run.record(file);
    const FileJob& job = run.plan().files[file];
    json ended = event("file_ended");
    ended["file"] = file;
    ended["input"] = job.input;
    ended["name"] = run.fileName(file);
    ended["result"] = resultWord(record.result);
    const Message failure = failureReason(record);
    ended["reason"] = record.result == FileResult::Skipped ? json(skipReason(job).english())
                      : !failure.empty()                   ? json(failure.english())
                                                           : json(nullptr);
    const bool toolDecided = record.result == FileResult::Completed ||
                             (record.result == FileResult::Failed && record.cause != FailCause::NotStarted &&
                              record.cause != FailCause::NoWorkFolder);
    ended["exit_status"] = toolDecided ? json(record.exitStatus) : json(nullptr);
    ended["outputs"] = outputsOf(run, file);
    ended["not_written"] = record.notWritten;
    json lines = json::array();
    for (const Message& message : fileBody(run, file)) lines.push_back(message.english());
    ended["lines"] = std::move(lines);
    m_pending += line(ended);
}

std::string JobEvents::update(const JobRun& run) {
    std::string out;
    if (!m_announced) {
        m_announced = true;
        m_started.assign(run.fileCount(), false);
        json started = event("job_started");
        started["files"] = run.fileCount();
        started["output_folder"] = run.plan().outputFolder;
        out += line(started);
    }
    // A file that starts and ends between two updates is told as started before its end.
    for (std::size_t i = 0; i < run.fileCount(); ++i) {
        const FileResult result = run.result(i);
        const bool ran = run.isRunning(i) || result == FileResult::Completed || result == FileResult::Failed ||
                         result == FileResult::Aborted;
        if (!ran || m_started[i]) continue;
        m_started[i] = true;
        json started = event("file_started");
        started["file"] = i;
        started["input"] = run.plan().files[i].input;
        started["name"] = run.fileName(i);
        out += line(started);
    }
    out += std::exchange(m_pending, {});
    const int percent = run.percent();
    if (percent != m_percent || run.filesDone() != m_filesDone || run.filesRunning() != m_filesRunning) {
        m_percent = percent;
        m_filesDone = run.filesDone();
        m_filesRunning = run.filesRunning();
        json progress = event("progress");
        progress["percent"] = percent;
        progress["bytes_done"] = run.bytesDone();
        progress["bytes_total"] = run.bytesTotal();
        progress["files_done"] = m_filesDone;
        progress["files_running"] = m_filesRunning;
        out += line(progress);
    }
    return out;
}

std::string JobEvents::fileSkipped(const std::string& input, const std::string& name, const std::string& reason) {
    json skipped = event("file_skipped");
    skipped["input"] = input;
    skipped["name"] = name;
    skipped["reason"] = reason;
    return line(skipped);
}

std::string JobEvents::interrupted(bool endNow) {
    json stop = event("interrupted");
    stop["end_now"] = endNow;
    return line(stop);
}

std::string JobEvents::jobEnded(const JobTally& tally, bool interrupted, int exitStatus, int64_t elapsedMs) {
    json ended = event("job_ended");
    ended["result"] = interrupted ? "interrupted" : exitStatus == 0 ? "completed" : "failed";
    ended["completed"] = tally.completed;
    ended["failed"] = tally.failed;
    ended["skipped"] = tally.skipped;
    ended["aborted"] = tally.aborted;
    ended["not_started"] = tally.notStarted;
    ended["not_matroska"] = tally.notMatroska;
    ended["exit_status"] = exitStatus;
    ended["elapsed_ms"] = elapsedMs;
    return line(ended);
}

}  // namespace kodra
