// The words of the engine's records (JobRecord.h), for every view.
#include <algorithm>
#include <utility>

#include "common/PathRules.h"

#include "tool/JobRecord.h"
#include "tool/JobRun.h"

namespace kodra {

namespace {

void eachName(std::vector<Message>& lines, TextKey key, const std::vector<std::string>& names) {
    for (const std::string& name : names) lines.push_back(Message::text(key, {name}));
}

}  // namespace

Message fileHeading(const JobRun& run, std::size_t file, bool withReason) {
    const std::string name = run.fileName(file);
    const FileRecord& record = run.record(file);
    switch (record.result) {
        case FileResult::Skipped:
            return skippedLine(name, skipReason(run.plan().files[file]));
        case FileResult::NotStarted:
            return Message::text(KODRA_TEXT("JobRun", "Not started: %1"), {name});
        case FileResult::Completed:
            return Message::text(KODRA_TEXT("JobRun", "Completed: %1"), {name});
        case FileResult::Aborted:
            return Message::text(KODRA_TEXT("JobRun", "Aborted: %1"), {name});
        case FileResult::Failed:
            if (withReason) return Message::text(KODRA_TEXT("JobRun", "Failed: %1: %2"), {name, failureReason(record)});
            return Message::text(KODRA_TEXT("JobRun", "Failed: %1"), {name});
        case FileResult::None:
            break;
    }
    return {};
}

std::vector<Message> fileBody(const JobRun& run, std::size_t file) {
    const FileRecord& r = run.record(file);
    std::vector<Message> lines;
    if (r.cause == FailCause::NoWorkFolder)
        lines.push_back(Message::text(KODRA_TEXT("JobRun", "Cannot make the work folder %1: %2"), {r.folder, r.why}));
    if (r.cause == FailCause::NotStarted)
        lines.push_back(r.why.empty() ? Message::text(KODRA_TEXT("JobRun", "Could not start: the job file"))
                                      : Message::text(KODRA_TEXT("JobRun", "Could not start: %1"), {r.why}));
    // The tool's lines as it wrote them.
    for (const std::string& line : r.toolLines) lines.emplace_back(line);
    eachName(lines, KODRA_TEXT("JobRun", "Not written: %1"), r.notWritten);
    eachName(lines, KODRA_TEXT("JobRun", "Not a file: %1"), r.notFiles);
    eachName(lines, KODRA_TEXT("JobRun", "Incomplete: %1"), r.incomplete);
    lines.insert(lines.end(), r.moveProblems.begin(), r.moveProblems.end());
    if (!r.undone.empty()) lines.push_back(Message::text(KODRA_TEXT("JobRun", "Undone: %1"), {fewNames(r.undone)}));
    for (const FileRecord::WrittenAs& w : r.writtenAs)
        lines.push_back(
            Message::text(KODRA_TEXT("JobRun", "Written as %1: %2"),
                          {w.written, Message::text(w.input ? KODRA_TEXT("JobRun", "%1 is an input of the job")
                                                            : KODRA_TEXT("JobRun", "%1 appeared during the job"),
                                                    {w.wanted})}));
    eachName(lines, KODRA_TEXT("JobRun", "Also written: %1"), r.alsoWritten);
    std::vector<std::string> thrownAway;
    for (const std::string& name : r.thrownAway)
        if (std::find(r.kept.begin(), r.kept.end(), name) == r.kept.end()) thrownAway.push_back(name);
    if (!thrownAway.empty())
        lines.push_back(Message::text(KODRA_TEXT("JobRun", "Thrown away: %1"), {fewNames(thrownAway)}));
    if (!r.kept.empty())
        lines.push_back(Message::text(KODRA_TEXT("JobRun", "Your files were not touched: %1"), {fewNames(r.kept)}));
    return lines;
}

Message writtenLine(const JobRun& run, std::size_t file) {
    const FileRecord& r = run.record(file);
    if (r.result != FileResult::Completed) return {};
    const PathStyle style = nativePathStyle();
    std::vector<std::string> names;
    for (const PlannedOutput& output : run.plan().files[file].outputs) {
        const std::string name = cleanNameText(fileNamePart(output.path, style), style);
        const bool elsewhere = std::any_of(r.writtenAs.begin(), r.writtenAs.end(),
                                           [&](const FileRecord::WrittenAs& w) { return w.wanted == name; });
        if (!elsewhere) names.push_back(name);
    }
    if (names.empty()) return {};
    return Message::text(KODRA_TEXT("JobRun", "Written: %1"), {fewNames(names)});
}

Message failedFilesLine(const JobRun& run) {
    std::vector<std::string> names;
    for (std::size_t f = 0; f < run.fileCount(); ++f) {
        const FileResult result = run.record(f).result;
        if (result == FileResult::Failed || result == FileResult::Aborted) names.push_back(run.fileName(f));
    }
    if (names.empty()) return {};
    return Message::text(KODRA_TEXT("JobRun", "Not extracted: %1"), {fewNames(names)});
}

std::vector<Message> fileLines(const JobRun& run, std::size_t file) {
    std::vector<Message> lines = fileBody(run, file);
    const FileResult result = run.record(file).result;
    if (run.fileCount() > 1 || result == FileResult::Skipped || result == FileResult::NotStarted)
        lines.insert(lines.begin(), fileHeading(run, file));
    return lines;
}

Message failureReason(const FileRecord& r) {
    const auto count = static_cast<int64_t>(r.cause == FailCause::NotWritten ? r.notWritten.size()
                                            : r.cause == FailCause::NotAFile ? r.notFiles.size()
                                                                             : r.incomplete.size());
    switch (r.cause) {
        case FailCause::None:
            return {};
        case FailCause::NoWorkFolder:
            return Message::text(KODRA_TEXT("JobRun", "no work folder: %1"), {r.why});
        case FailCause::NotStarted:
            return Message::text(KODRA_TEXT("JobRun", "could not be started"));
        case FailCause::ExitStatus:
            return Message::text(KODRA_TEXT("JobRun", "exit status %1"), {std::to_string(r.exitStatus)});
        case FailCause::NotWritten:
            return Message::counted(KODRA_COUNTED("JobRun", "%n outputs not written"), "an output not written", count);
        case FailCause::NotAFile:
            return Message::counted(KODRA_COUNTED("JobRun", "%n outputs not a file"), "an output not a file", count);
        case FailCause::Incomplete:
            return Message::counted(KODRA_COUNTED("JobRun", "%n outputs incomplete"), "an output incomplete", count);
        case FailCause::NotMoved:
            return Message::text(KODRA_TEXT("JobRun", "an output could not be moved into place"));
    }
    return {};
}

Message jobEndLine(const JobRun& run) {
    if (run.aborting()) return Message::text(KODRA_TEXT("JobRun", "Extraction aborted."));
    if (!run.completed()) return Message::text(KODRA_TEXT("JobRun", "Extraction failed."));
    if (const std::size_t skips = run.skipped(); skips > 0)
        return Message::counted(KODRA_COUNTED("JobRun", "Extraction completed (%n files skipped)."),
                                "Extraction completed (%n file skipped).", static_cast<int64_t>(skips));
    return Message::text(KODRA_TEXT("JobRun", "Extraction completed."));
}

Message skippedLine(const std::string& name, const Message& reason) {
    return Message::text(KODRA_TEXT("JobRun", "Skipped: %1 (%2)"), {name, reason});
}

}  // namespace kodra
