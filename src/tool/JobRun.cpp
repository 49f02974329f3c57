#include "tool/JobRun.h"

#include <algorithm>

#include "common/NameKey.h"
#include "common/PathRules.h"
#include "common/TextUtil.h"
#include "content/ExtractOptions.h"
#include "planning/OutputNames.h"
#include "tool/LineCutter.h"
#include "tool/MoveJournal.h"
#include "tool/OutputCheck.h"
#include "tool/OutputRules.h"

namespace kodra {

namespace {

// The tool's lines logged under a failure: its last ones that are no progress report.
constexpr std::size_t kLastLines = 20;
// Its complaints kept for the log, at most: a tool that warns for every frame doesn't flood it.
constexpr std::size_t kComplaints = 100;
// The numbers " (N)" tried for an output whose place is taken, at most.
constexpr int kMostNumbers = 100000;
// Names a log line lists before "and N more".
constexpr std::size_t kNamesInALine = 5;

Message fewNames(const std::vector<std::string>& names) {
    return someNames(names, kNamesInALine, KODRA_COUNTED("JobRun", "%1 and %n more"));
}

// The percentage a progress report gives, if it gives one.
void takePercent(int& percent, const std::string& progressText) {
    if (const auto given = progressNumber(progressText)) percent = std::clamp(*given, 0, 100);
}

// Two places are one where their names are one name (NameKey.h): the output folder may be on a file
// system that doesn't tell letter case or the forms of an accent apart.
std::string placeKey(const std::string& path) {
    return nameKey(path);
}

// The work folder that couldn't be made, and why.
Message noWorkFolder(const std::string& folder, const std::string& reason) {
    return Message::text(KODRA_TEXT("JobRun", "Cannot make the work folder %1: %2"), {folder, reason});
}

}  // namespace

JobRun::JobRun(const JobPlan& plan, std::size_t atOnce, FileRunner& runner, JobDisk& disk)
    : m_plan(plan),
      m_atOnce(std::max<std::size_t>(atOnce, 1)),
      m_runner(runner),
      m_disk(disk),
      m_files(plan.files.size()) {
    for (const FileJob& job : plan.files)
        for (const PlannedOutput& output : job.outputs) m_places.insert(placeKey(output.path));
}

std::string JobRun::fileName(std::size_t index) const {
    if (index < m_names.size()) return m_names[index];
    // The input's name is the file's text too: it is shown, never read as a line of our own.
    return cleanNameText(fileNamePart(m_plan.files[index].input, nativePathStyle()), nativePathStyle());
}

void JobRun::start() {
    if (m_started) return;
    m_started = true;
    for (const FileJob& job : m_plan.files) {
        if (const std::optional<FileIdentity> id = m_disk.fileAt(job.input)) m_inputs.push_back(*id);
    }
    std::string reason;
    if (!m_plan.workFolder.empty()) {
        const PathStyle style = nativePathStyle();
        const std::string own = fileNamePart(m_plan.workFolder.substr(0, m_plan.workFolder.size() - 1), style);
        for (Message& line : sweepWorkFolders(m_disk, m_plan.outputFolder, own))
            m_log.push_back({LogLine::kJobNote, false, std::move(line)});
        // An earlier job's of this process, if it couldn't be removed: only once nothing in it belongs at a place.
        std::vector<std::string> undone;
        std::vector<Message> problems;
        if (!m_disk.exists(m_plan.workFolder) ||
            undoJournals(m_disk, m_plan.workFolder, m_plan.outputFolder, undone, problems)) {
            m_disk.removeTree(m_plan.workFolder);
            m_jobFolderMade = makeWorkFolder(m_disk, m_plan.workFolder, reason);
        } else {
            reason = "it holds what an earlier job could not put back";
        }
    }
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const FileJob& job = m_plan.files[i];
        if (job.runs.empty()) {
            fileDone(i, FileResult::Skipped, {});
        } else if (!m_plan.workFolder.empty() && !m_jobFolderMade) {
            fileDone(i, FileResult::Failed, {noWorkFolder(m_plan.workFolder, reason)}, "no work folder: " + reason);
        }
    }
    flushLog();
    startMore();
    finishIfDone();
}

void JobRun::startMore() {
    if (m_aborting) return;
    std::size_t running = filesRunning();
    for (std::size_t i = 0; i < m_files.size() && running < m_atOnce; ++i) {
        if (m_files[i].state != File::State::Waiting) continue;
        startFile(i);
        running += m_files[i].state == File::State::Running;
    }
}

void JobRun::startFile(std::size_t index) {
    const FileJob& job = m_plan.files[index];
    std::string reason;
    if (!job.workFolder.empty() && !m_disk.makePrivateFolder(job.workFolder, reason)) {
        fileDone(index, FileResult::Failed, {noWorkFolder(job.workFolder, reason)}, "no work folder: " + reason);
        return;
    }
    m_files[index].state = File::State::Running;
    m_runner.start(index);
}

void JobRun::line(std::size_t index, const std::string& text, bool whole) {
    if (index >= m_files.size()) return;
    File& file = m_files[index];
    if (file.state != File::State::Running && file.state != File::State::Stopping) return;
    // What is kept of a line is what the runners keep of it (LineCutter.h), whatever runner hands it in.
    std::string kept = text.substr(0, LineCutter::kMostLineBytes);
    if (!whole) {
        // A progress report ends with a CR, so it comes whole; an unfinished one may still move the bar.
        takePercent(file.percent, readToolLine(kept).progressText);
        file.unfinished = std::move(kept);
        return;
    }
    file.unfinished.clear();
    keepLine(file, kept);
}

void JobRun::keepLine(File& file, const std::string& text) {
    const ToolLine parts = readToolLine(text);
    if (!parts.progressText.empty()) {
        takePercent(file.percent, parts.progressText);
        return;
    }
    const std::size_t place = file.lines++;
    if ((isToolError(text) || isToolWarning(text)) && file.complaints.size() < kComplaints)
        file.complaints.emplace_back(place, text);
    file.lastLines.emplace_back(place, text);
    if (file.lastLines.size() > kLastLines) file.lastLines.pop_front();
}

void JobRun::ended(std::size_t index, const RunEnd& end) {
    if (index >= m_files.size()) return;
    File& file = m_files[index];
    if (file.state != File::State::Running && file.state != File::State::Stopping) return;
    if (!file.unfinished.empty()) keepLine(file, file.unfinished);
    file.unfinished.clear();
    finishRun(index, end);
    startMore();
    finishIfDone();
}

void JobRun::finishRun(std::size_t index, const RunEnd& end) {
    File& file = m_files[index];
    const FileJob& job = m_plan.files[index];
    std::vector<Message> lines;
    if (file.state == File::State::Stopping || end.stopped) {
        throwAway(index, lines);
        fileDone(index, FileResult::Aborted, std::move(lines));
        return;
    }
    const PathStyle style = nativePathStyle();
    // What the run left is looked at as it is: a link, a FIFO or a device where an output should be is
    // never taken for one (nor moved), whatever it points to.
    std::vector<std::string> notFiles, extras;
    std::set<std::string> planned;
    for (const PlannedOutput& output : job.outputs) {
        planned.insert(fileNamePart(output.workPath, style));
        const std::optional<DiskEntry> at = m_disk.entry(output.workPath);
        if (at && at->kind != PlaceKind::File) notFiles.push_back(fileNamePart(output.path, style));
    }
    if (!job.workFolder.empty()) {
        for (const std::string& name : m_disk.namesIn(job.workFolder)) {
            if (planned.count(name)) continue;
            const std::optional<DiskEntry> at = m_disk.entry(job.workFolder + name);
            if (at && at->kind == PlaceKind::File)
                extras.push_back(name);
            else
                notFiles.push_back(cleanNameText(name, style));
        }
    }
    const FileSizeOf sizeOf = [this](const std::string& path) { return m_disk.fileSize(path); };
    bool failed = end.notStarted || end.status >= 2;
    std::vector<PlannedOutput> missing;
    for (const PlannedOutput& output : notWritten(job.outputs, sizeOf))
        if (std::find(notFiles.begin(), notFiles.end(), fileNamePart(output.path, style)) == notFiles.end())
            missing.push_back(output);
    std::vector<PlannedOutput> cut;
    for (const PlannedOutput& output : failed ? incomplete(job.outputs, sizeOf) : cutShort(job.outputs, sizeOf)) {
        const bool named = std::any_of(missing.begin(), missing.end(),
                                       [&output](const PlannedOutput& m) { return m.path == output.path; });
        if (!named) cut.push_back(output);
    }
    failed = failed || !missing.empty() || !cut.empty() || !notFiles.empty();

    // The tool's complaints, and under a failure also its last lines, in the order it wrote them.
    std::vector<std::pair<std::size_t, std::string>> toolLines = file.complaints;
    if (failed) toolLines.insert(toolLines.end(), file.lastLines.begin(), file.lastLines.end());
    std::sort(toolLines.begin(), toolLines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    toolLines.erase(std::unique(toolLines.begin(), toolLines.end()), toolLines.end());
    if (end.notStarted)
        lines.push_back(end.reason.empty() ? Message::text(KODRA_TEXT("JobRun", "Could not start: the job file"))
                                           : Message::text(KODRA_TEXT("JobRun", "Could not start: %1"), {end.reason}));
    // The tool's lines as it wrote them.
    for (const auto& [place, text] : toolLines) lines.emplace_back(text);
    for (const PlannedOutput& output : missing)
        lines.push_back(Message::text(KODRA_TEXT("JobRun", "Not written: %1"), {fileNamePart(output.path, style)}));
    for (const std::string& name : notFiles)
        lines.push_back(Message::text(KODRA_TEXT("JobRun", "Not a file: %1"), {name}));
    for (const PlannedOutput& output : cut)
        lines.push_back(Message::text(KODRA_TEXT("JobRun", "Incomplete: %1"), {fileNamePart(output.path, style)}));

    const auto count = [](std::size_t n, const char* what) {
        return (n == 1 ? std::string("an output ") : std::to_string(n) + " outputs ") + what;
    };
    std::string reason = end.notStarted      ? std::string("could not be started")
                         : end.status >= 2   ? "exit status " + std::to_string(end.status)
                         : !missing.empty()  ? count(missing.size(), "not written")
                         : !notFiles.empty() ? count(notFiles.size(), "not a file")
                         : !cut.empty()      ? count(cut.size(), "incomplete")
                                             : std::string();
    if (!failed && moveOutputs(index, extras, lines)) {
        if (!job.workFolder.empty()) {
            m_disk.removeTree(job.workFolder);
            m_disk.removeTree(movesFolder(m_plan.workFolder, index));
        }
        fileDone(index, FileResult::Completed, std::move(lines));
        return;
    }
    if (reason.empty()) reason = "an output could not be moved into place";
    throwAway(index, lines);
    fileDone(index, FileResult::Failed, std::move(lines), std::move(reason));
}

bool JobRun::isInput(const FileIdentity& id) const {
    return std::any_of(m_inputs.begin(), m_inputs.end(),
                       [&id](const FileIdentity& input) { return input.sameFile(id); });
}

std::vector<std::string> JobRun::numberedPlaces(const std::vector<std::string>& group) {
    const PathStyle style = nativePathStyle();
    for (int n = 2; n <= kMostNumbers; ++n) {
        std::vector<std::string> places;
        bool free = true;
        for (const std::string& wanted : group) {
            const std::string name = fileNamePart(wanted, style);
            const std::size_t dot = name.rfind('.');
            const bool split = dot != std::string::npos && dot > 0;
            const NameParts parts{split ? name.substr(0, dot) : name, split ? name.substr(dot) : std::string()};
            places.push_back(folderPart(wanted, style) + fittedName(parts, kNameLimit, " (" + std::to_string(n) + ")"));
            free = free && !m_places.count(placeKey(places.back())) && !m_disk.exists(places.back());
        }
        // Past the last number tried the places are taken as they are: the moves refuse a place that is
        // taken, so nothing is replaced all the same.
        if (free || n == kMostNumbers) {
            for (const std::string& place : places) m_places.insert(placeKey(place));
            return places;
        }
    }
    return group;
}

bool JobRun::moveOutputs(std::size_t index, const std::vector<std::string>& extras, std::vector<Message>& lines) {
    const FileJob& job = m_plan.files[index];
    if (job.workFolder.empty()) return true;  // written in place
    const PathStyle style = nativePathStyle();
    const std::string aside = movesFolder(m_plan.workFolder, index);
    std::string reason;
    if (!m_disk.makePrivateFolder(aside, reason)) {
        lines.push_back(noWorkFolder(aside, reason));
        return false;
    }
    // Every place looked at again, right before the first rename: what the user agreed to replace is
    // replaced; anything else there (it appeared during the job, it is an input) keeps its place, and the
    // output takes the next free name, with its companions (VobSub's .sub beside the .idx).
    std::vector<FileMove> moves;
    std::vector<Message> notes;
    for (std::size_t i = 0; i < job.outputs.size();) {
        std::size_t end = i + 1;
        while (end < job.outputs.size() && job.outputs[end].companion) ++end;
        std::vector<FileMove> group;
        std::vector<std::string> wanted;
        std::vector<std::pair<std::size_t, Message>> groupNotes;  // by the output's place in the group
        bool taken = false;
        for (std::size_t k = i; k < end; ++k) {
            const PlannedOutput& output = job.outputs[k];
            FileMove move;
            move.work = output.workPath;
            move.place = output.path;
            move.aside = aside + std::to_string(moves.size() + group.size());
            if (const std::optional<DiskEntry> at = m_disk.entry(output.workPath)) move.newId = at->id;
            if (const std::optional<DiskEntry> at = m_disk.entry(output.path)) {
                const bool agreed = at->kind != PlaceKind::Folder && output.replaces &&
                                    output.replaces->sameFile(at->id) && !isInput(at->id);
                if (agreed) {
                    move.replace = true;
                    move.oldId = at->id;
                } else {
                    taken = true;
                    groupNotes.emplace_back(
                        group.size(),
                        Message::text(isInput(at->id) ? KODRA_TEXT("JobRun", "%1 is an input of the job")
                                                      : KODRA_TEXT("JobRun", "%1 appeared during the job"),
                                      {fileNamePart(output.path, style)}));
                }
            }
            wanted.push_back(output.path);
            group.push_back(std::move(move));
        }
        if (taken) {
            const std::vector<std::string> places = numberedPlaces(wanted);
            for (std::size_t k = 0; k < group.size(); ++k) {
                group[k].place = places[k];
                group[k].replace = false;
            }
            for (auto& [k, note] : groupNotes)
                notes.push_back(Message::text(KODRA_TEXT("JobRun", "Written as %1: %2"),
                                              {fileNamePart(places[k], style), std::move(note)}));
        }
        moves.insert(moves.end(), group.begin(), group.end());
        i = end;
    }
    // What else the tool wrote goes with the outputs, under a name that replaces nothing.
    std::vector<std::size_t> extraMoves;
    for (const std::string& name : extras) {
        FileMove move;
        move.work = job.workFolder + name;
        move.place = m_plan.outputFolder + name;
        move.aside = aside + std::to_string(moves.size());
        if (const std::optional<DiskEntry> at = m_disk.entry(move.work)) move.newId = at->id;
        if (m_places.count(placeKey(move.place)) || m_disk.exists(move.place))
            move.place = numberedPlaces({move.place}).front();
        else
            m_places.insert(placeKey(move.place));
        extraMoves.push_back(moves.size());
        moves.push_back(std::move(move));
    }
    const auto nextFree = [this](const std::string& place) { return numberedPlaces({place}).front(); };
    MovesMade made = makeMoves(m_disk, moves, aside + kJournalName, m_plan.outputFolder, m_plan.workFolder, nextFree);
    if (!made.done) {
        lines.insert(lines.end(), made.lines.begin(), made.lines.end());
        if (!made.undone.empty()) {
            std::vector<std::string> names;
            for (const std::string& place : made.undone) names.push_back(fileNamePart(place, style));
            lines.push_back(Message::text(KODRA_TEXT("JobRun", "Undone: %1"), {fewNames(names)}));
        }
        m_files[index].keep = !made.restored;
        return false;
    }
    lines.insert(lines.end(), notes.begin(), notes.end());
    for (const std::size_t at : extraMoves)
        lines.push_back(Message::text(KODRA_TEXT("JobRun", "Also written: %1"),
                                      {cleanNameText(fileNamePart(moves[at].place, style), style)}));
    return true;
}

// After a failure or an abort: what the run wrote goes, and what was at the outputs' places stays.
void JobRun::throwAway(std::size_t index, std::vector<Message>& lines) {
    const FileJob& job = m_plan.files[index];
    const PathStyle style = nativePathStyle();
    if (job.workFolder.empty()) return;  // written in place: nothing to throw away
    // What a failed move could not put back stays where it is, with its journal, for a cleanup to finish.
    if (m_files[index].keep) return;
    std::vector<std::string> written;
    for (const std::string& name : m_disk.namesIn(job.workFolder)) written.push_back(cleanNameText(name, style));
    m_disk.removeTree(job.workFolder);
    m_disk.removeTree(movesFolder(m_plan.workFolder, index));
    std::vector<std::string> kept;
    for (const PlannedOutput& output : job.outputs)
        if (m_disk.exists(output.path)) kept.push_back(fileNamePart(output.path, style));
    if (!written.empty()) lines.push_back(Message::text(KODRA_TEXT("JobRun", "Thrown away: %1"), {fewNames(written)}));
    if (!kept.empty()) lines.push_back(Message::text(KODRA_TEXT("JobRun", "Kept as it was: %1"), {fewNames(kept)}));
}

void JobRun::fileDone(std::size_t index, FileResult result, std::vector<Message> lines, std::string reason) {
    File& file = m_files[index];
    file.state = File::State::Done;
    file.result = result;
    file.reason = std::move(reason);
    file.headed = true;
    if (result == FileResult::Completed) file.percent = 100;
    // A file of several is named on the line that says how it ended; a file skipped or never started is
    // named even alone.
    const bool named = m_files.size() > 1;
    const FileJob& job = m_plan.files[index];
    switch (result) {
        case FileResult::Skipped:
            lines.insert(lines.begin(),
                         Message::text(KODRA_TEXT("JobRun", "Skipped: %1 (%2)"), {fileName(index), skipReason(job)}));
            break;
        case FileResult::NotStarted:
            lines.insert(lines.begin(), Message::text(KODRA_TEXT("JobRun", "Not started: %1"), {fileName(index)}));
            break;
        default:
            file.headed = named;
            if (named)
                lines.insert(lines.begin(),
                             Message::text(result == FileResult::Completed ? KODRA_TEXT("JobRun", "Completed: %1")
                                           : result == FileResult::Failed  ? KODRA_TEXT("JobRun", "Failed: %1")
                                                                           : KODRA_TEXT("JobRun", "Aborted: %1"),
                                           {fileName(index)}));
    }
    file.log = std::move(lines);
    flushLog();
}

void JobRun::flushLog() {
    while (m_nextToLog < m_files.size() && m_files[m_nextToLog].state == File::State::Done) {
        const std::size_t index = m_nextToLog++;
        File& file = m_files[index];
        for (std::size_t i = 0; i < file.log.size(); ++i)
            m_log.push_back({index, i == 0 && file.headed, std::move(file.log[i])});
        file.log.clear();
    }
}

void JobRun::abort() {
    if (!m_started || m_finished) return;
    m_aborting = true;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        File& file = m_files[i];
        if (file.state == File::State::Waiting) {
            fileDone(i, FileResult::NotStarted, {});
        } else if (file.state == File::State::Running) {
            file.state = File::State::Stopping;
            m_runner.stop(i);
        }
    }
    finishIfDone();
}

void JobRun::finishIfDone() {
    if (m_finished || !m_started) return;
    for (const File& file : m_files)
        if (file.state != File::State::Done) return;
    m_finished = true;
    if (m_jobFolderMade) {
        const bool keep = std::any_of(m_files.begin(), m_files.end(), [](const File& f) { return f.keep; });
        releaseWorkFolder(m_disk, m_plan.workFolder, keep);
    }
    flushLog();
    const std::size_t skips = skipped();
    if (m_aborting)
        m_log.push_back({LogLine::kJob, false, Message::text(KODRA_TEXT("JobRun", "Extraction aborted."))});
    else if (!completed())
        m_log.push_back({LogLine::kJob, false, Message::text(KODRA_TEXT("JobRun", "Extraction failed."))});
    else if (skips > 0)
        m_log.push_back({LogLine::kJob, false,
                         Message::counted(KODRA_COUNTED("JobRun", "Extraction completed (%n files skipped)."),
                                          "Extraction completed (%n file skipped).", static_cast<int64_t>(skips))});
    else
        m_log.push_back({LogLine::kJob, false, Message::text(KODRA_TEXT("JobRun", "Extraction completed."))});
}

std::vector<std::string> JobRun::takeLog() {
    std::vector<std::string> lines;
    for (const Message& line : takeLogMessages()) lines.push_back(line.english());
    return lines;
}

std::vector<Message> JobRun::takeLogMessages() {
    std::vector<Message> lines;
    lines.reserve(m_log.size());
    for (Logged& line : m_log) lines.push_back(std::move(line.message));
    m_log.clear();
    return lines;
}

std::vector<LogLine> JobRun::takeLogLines() {
    std::vector<LogLine> lines;
    lines.reserve(m_log.size());
    for (const Logged& line : m_log) lines.push_back({line.file, line.heading, line.message.english()});
    m_log.clear();
    return lines;
}

bool JobRun::completed() const {
    if (!m_finished || m_aborting) return false;
    return std::all_of(m_files.begin(), m_files.end(), [](const File& f) {
        return f.result == FileResult::Completed || f.result == FileResult::Skipped;
    });
}

std::size_t JobRun::skipped() const {
    return static_cast<std::size_t>(
        std::count_if(m_files.begin(), m_files.end(), [](const File& f) { return f.result == FileResult::Skipped; }));
}

std::size_t JobRun::filesDone() const {
    return static_cast<std::size_t>(std::count_if(m_files.begin(), m_files.end(), [](const File& f) {
        return f.state == File::State::Done && f.result != FileResult::Skipped;
    }));
}

std::size_t JobRun::filesRunning() const {
    return static_cast<std::size_t>(std::count_if(m_files.begin(), m_files.end(), [](const File& f) {
        return f.state == File::State::Running || f.state == File::State::Stopping;
    }));
}

uint64_t JobRun::weight(std::size_t index) const {
    const FileJob& job = m_plan.files[index];
    uint64_t bytes = 0;
    for (const PlannedOutput& output : job.outputs) {
        if (output.estimate >= 0) {
            bytes += static_cast<uint64_t>(output.estimate);
        } else if (output.isTrackData()) {
            // A track without statistics: the file weighs what the input does.
            return std::clamp<uint64_t>(job.inputSize > 0 ? static_cast<uint64_t>(job.inputSize) : 1, 1,
                                        uint64_t{1} << 50);
        }
    }
    // At most a petabyte a file: the job's sum of weights times 100 stays within 64 bits.
    return std::clamp<uint64_t>(bytes, 1, uint64_t{1} << 50);
}

int JobRun::percent() const {
    // In whole numbers: a file at 2 % of a job of one file is 2 %, not 1.99...
    uint64_t whole = 0, done = 0;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (m_plan.files[i].runs.empty()) continue;
        const uint64_t w = weight(i);
        whole += w;
        done += w * static_cast<uint64_t>(m_files[i].percent);
    }
    if (whole == 0) return m_finished ? 100 : 0;
    return std::clamp(static_cast<int>(done / whole), 0, 100);
}

Message skipReason(const FileJob& job) {
    // A plan made without messages of what its files lack has the English words alone.
    if (!job.lackingMessages.empty()) return job.lackingMessages.front();
    if (!job.lacking.empty()) return Message("no " + job.lacking.front());
    return Message::text(KODRA_TEXT("JobRun", "nothing of the selection"));
}

std::size_t filesAtOnce(int chosen, std::size_t cores, std::size_t files, bool onRotatingDisk) {
    constexpr auto kMostAtOnce = static_cast<std::size_t>(kMostFilesAtOnce);
    if (chosen > 0) return std::min<std::size_t>(static_cast<std::size_t>(chosen), kMostAtOnce);
    if (onRotatingDisk) return 1;
    return std::max<std::size_t>(1, std::min({cores, kMostAtOnce, files}));
}

std::size_t filesAtOnce(int chosen, std::size_t cores, const JobPlan& plan,
                        const std::function<bool(const std::string& input)>& onRotatingDisk) {
    bool rotating = false;
    for (const FileJob& file : plan.files) rotating = rotating || (!file.runs.empty() && onRotatingDisk(file.input));
    return filesAtOnce(chosen, cores, filesWithRuns(plan), rotating);
}

std::size_t filesWithRuns(const JobPlan& plan) {
    return static_cast<std::size_t>(
        std::count_if(plan.files.begin(), plan.files.end(), [](const FileJob& file) { return !file.runs.empty(); }));
}

}  // namespace kodra
