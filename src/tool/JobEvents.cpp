#include "tool/JobEvents.h"

#include "common/JsonWriter.h"
#include "common/PathRules.h"

namespace kodra {

namespace {

constexpr int64_t kEventSchema = 1;

// An event's line: its kind and schema, the fields `write` adds, the line's end.
template <typename Write>
std::string eventLine(const char* kind, const Write& write) {
    JsonWriter json;
    json.beginObject();
    json.key("event");
    json.text(kind);
    json.key("schema");
    json.number(kEventSchema);
    write(json);
    json.endObject();
    return std::string(json.result()) + "\n";
}

void field(JsonWriter& json, const char* key, const std::string& value) {
    json.key(key);
    json.text(value);
}
void field(JsonWriter& json, const char* key, uint64_t value) {
    json.key(key);
    json.number(value);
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
std::vector<std::string> outputsOf(const JobRun& run, std::size_t file) {
    std::vector<std::string> outputs;
    const FileRecord& record = run.record(file);
    if (record.result != FileResult::Completed) return outputs;
    for (const PlannedOutput& output : run.plan().files[file].outputs) {
        const std::string name = fileNamePart(output.path, nativePathStyle());
        std::string place = output.path;
        for (const FileRecord::WrittenAs& as : record.writtenAs)
            if (as.wanted == name) place = output.path.substr(0, output.path.size() - name.size()) + as.written;
        outputs.push_back(place);
    }
    for (const std::string& name : record.alsoWritten) outputs.push_back(run.plan().folderOf(file).path + name);
    return outputs;
}

// The file's tool ran to an end of its own: what ended it decided how the file did.
bool toolEnded(const FileRecord& record) {
    return record.result == FileResult::Completed ||
           (record.result == FileResult::Failed && record.cause != FailCause::NotStarted &&
            record.cause != FailCause::NoWorkFolder);
}

void fileFields(JsonWriter& json, const JobRun& run, std::size_t file) {
    field(json, "file", uint64_t{file});
    field(json, "input", run.plan().files[file].input);
    field(json, "name", run.fileName(file));
}

}  // namespace

void JobEvents::noted(const JobRun&, const Message& text) {
    m_pending += note(text.english());
}

std::string JobEvents::note(const std::string& text) {
    return eventLine("note", [&](JsonWriter& json) { field(json, "text", text); });
}

void JobEvents::fileEnded(const JobRun& run, std::size_t file) {
    const FileRecord& record = run.record(file);
    const FileJob& job = run.plan().files[file];
    // A file that started and ended since the last update is told as started right before its end.
    if (ran(run, file)) m_pending += started(run, file);
    m_pending += eventLine("file_ended", [&](JsonWriter& json) {
        fileFields(json, run, file);
        field(json, "result", resultWord(record.result));
        const Message failure = failureReason(record);
        json.key("reason");
        if (record.result == FileResult::Skipped)
            json.text(skipReason(job).english());
        else if (!failure.empty())
            json.text(failure.english());
        else
            json.null();
        json.key("exit_status");
        if (toolEnded(record))
            json.number(uint64_t{record.exitStatus});
        else
            json.null();
        json.key("outputs");
        json.texts(outputsOf(run, file));
        json.key("not_written");
        json.texts(record.notWritten);
        json.key("lines");
        json.beginArray();
        for (const Message& message : fileBody(run, file)) json.text(message.english());
        json.endArray();
    });
}

bool JobEvents::ran(const JobRun& run, std::size_t file) {
    return run.isRunning(file) || run.result(file) == FileResult::Aborted || toolEnded(run.record(file));
}

std::string JobEvents::started(const JobRun& run, std::size_t file) {
    if (m_started.size() != run.fileCount()) m_started.assign(run.fileCount(), false);
    if (m_started[file]) return {};
    m_started[file] = true;
    return eventLine("file_started", [&](JsonWriter& json) { fileFields(json, run, file); });
}

std::string JobEvents::update(const JobRun& run) {
    std::string out;
    if (!m_announced) {
        m_announced = true;
        out += eventLine("job_started", [&](JsonWriter& json) {
            field(json, "files", uint64_t{run.fileCount()});
            // A job whose outputs go beside their inputs has no one folder: each file's outputs say where.
            if (run.plan().folders.size() == 1) field(json, "output_folder", run.plan().folders.front().path);
        });
    }
    // What ended first, then the files that have started since and still run.
    out += std::exchange(m_pending, {});
    for (std::size_t i = 0; i < run.fileCount(); ++i)
        if (run.isRunning(i)) out += started(run, i);
    const int percent = run.percent();
    if (percent != m_percent || run.filesDone() != m_filesDone || run.filesRunning() != m_filesRunning) {
        m_percent = percent;
        m_filesDone = run.filesDone();
        m_filesRunning = run.filesRunning();
        out += eventLine("progress", [&](JsonWriter& json) {
            json.key("percent");
            json.number(int64_t{percent});
            field(json, "bytes_done", run.bytesDone());
            field(json, "bytes_total", run.bytesTotal());
            field(json, "files_done", uint64_t{m_filesDone});
            field(json, "files_running", uint64_t{m_filesRunning});
        });
    }
    return out;
}

std::string JobEvents::fileSkipped(const std::string& input, const std::string& name, const std::string& reason) {
    return eventLine("file_skipped", [&](JsonWriter& json) {
        field(json, "input", input);
        field(json, "name", name);
        field(json, "reason", reason);
    });
}

std::string JobEvents::interrupted(bool endNow) {
    return eventLine("interrupted", [&](JsonWriter& json) {
        json.key("end_now");
        json.boolean(endNow);
    });
}

std::string JobEvents::jobEnded(const JobTally& tally, bool interrupted, int exitStatus, int64_t elapsedMs) {
    return eventLine("job_ended", [&](JsonWriter& json) {
        field(json, "result", interrupted ? "interrupted" : exitStatus == 0 ? "completed" : "failed");
        field(json, "completed", uint64_t{tally.completed});
        field(json, "failed", uint64_t{tally.failed});
        field(json, "skipped", uint64_t{tally.skipped});
        field(json, "aborted", uint64_t{tally.aborted});
        field(json, "not_started", uint64_t{tally.notStarted});
        field(json, "not_matroska", uint64_t{tally.notMatroska});
        json.key("exit_status");
        json.number(int64_t{exitStatus});
        json.key("elapsed_ms");
        json.number(elapsedMs);
    });
}

}  // namespace kodra
