#include "tool/JobRun.h"

#include <algorithm>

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

}  // namespace

JobRun::JobRun(const JobPlan& plan, std::size_t atOnce, FileRunner& runner, JobDisk& disk, JobObserver& observer)
    : m_plan(plan),
      m_atOnce(std::max<std::size_t>(atOnce, 1)),
      m_runner(runner),
      m_disk(disk),
      m_observer(observer),
      m_files(plan.files.size()),
      m_places([&disk](const std::string& path) { return disk.exists(path); }, nativePathStyle()) {
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        for (const PlannedOutput& output : plan.files[i].outputs) m_places.take(output.path);
        if (!plan.files[i].runs.empty()) m_files[i].weight = weight(i);
        m_whole += m_files[i].weight;
    }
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
    // The job's folder in each output folder that a file with runs writes into, after sweeping what jobs no
    // longer running left there.
    const PathStyle style = nativePathStyle();
    m_folderMade.assign(m_plan.folders.size(), false);
    std::vector<std::string> reasons(m_plan.folders.size());
    std::vector<bool> used(m_plan.folders.size(), false);
    for (const FileJob& job : m_plan.files)
        if (!job.runs.empty()) used[job.folder] = true;
    for (std::size_t k = 0; k < m_plan.folders.size(); ++k) {
        const OutputFolder& folder = m_plan.folders[k];
        if (folder.work.empty() || !used[k]) continue;
        const std::string own = fileNamePart(folder.work.substr(0, folder.work.size() - 1), style);
        for (const Message& line : sweepWorkFolders(m_disk, folder.path, own)) m_observer.noted(*this, line);
        // An earlier job's of this process, if it couldn't be removed: only once nothing in it belongs at a place.
        std::vector<std::string> undone;
        std::vector<Message> problems;
        if (!m_disk.exists(folder.work) || undoJournals(m_disk, folder.work, folder.path, undone, problems)) {
            m_disk.removeTree(folder.work);
            m_folderMade[k] = makeWorkFolder(m_disk, folder.work, reasons[k]);
        } else {
            reasons[k] = "it holds what an earlier job could not put back";
        }
    }
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const FileJob& job = m_plan.files[i];
        const OutputFolder& folder = m_plan.folders[job.folder];
        if (job.runs.empty()) {
            fileDone(i, FileResult::Skipped);
        } else if (!folder.work.empty() && !m_folderMade[job.folder]) {
            failedWithoutRun(i, folder.work, reasons[job.folder]);
        }
    }
    startMore();
    finishIfDone();
}

void JobRun::startMore() {
    if (m_aborting) return;
    if (m_order.empty()) {
        // Several at once, the largest work first: a big file started last would run on alone after all the
        // others. One at a time, the order makes no job shorter: the files' own.
        for (std::size_t i = 0; i < m_files.size(); ++i) m_order.push_back(i);
        if (m_atOnce > 1)
            std::stable_sort(m_order.begin(), m_order.end(),
                             [this](std::size_t a, std::size_t b) { return m_files[a].weight > m_files[b].weight; });
    }
    std::size_t running = filesRunning();
    for (std::size_t k = 0; k < m_order.size() && running < m_atOnce; ++k) {
        const std::size_t i = m_order[k];
        if (m_files[i].state != File::State::Waiting) continue;
        startFile(i);
        running += m_files[i].state == File::State::Running;
    }
}

void JobRun::startFile(std::size_t index) {
    const FileJob& job = m_plan.files[index];
    std::string reason;
    if (!job.workFolder.empty() && !m_disk.makePrivateFolder(job.workFolder, reason)) {
        failedWithoutRun(index, job.workFolder, reason);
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
        takePercent(file, readToolLine(kept).progressText);
        file.unfinished = std::move(kept);
        return;
    }
    file.unfinished.clear();
    keepLine(file, kept);
}

void JobRun::keepLine(File& file, const std::string& text) {
    const ToolLine parts = readToolLine(text);
    if (!parts.progressText.empty()) {
        takePercent(file, parts.progressText);
        return;
    }
    // A blank line (the tool ends its error message with one) says nothing.
    if (text.find_first_not_of(" \t\r") == std::string::npos) return;
    const std::size_t place = file.lines++;
    if ((isToolError(text) || isToolWarning(text)) && file.complaints.size() < kComplaints)
        file.complaints.emplace_back(place, text);
    file.lastLines.emplace_back(place, text);
    if (file.lastLines.size() > kLastLines) file.lastLines.pop_front();
}

// Called once the tool has ended; a second call for the same file finds it Done and does nothing.
// A last line without a line end is kept first, as finishRun() reads the collected lines. Only
// then is the place free for startMore().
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
    FileRecord& record = file.record;
    const FileJob& job = m_plan.files[index];
    if (file.state == File::State::Stopping || end.stopped) {
        throwAway(index);
        fileDone(index, FileResult::Aborted);
        return;
    }
    const PathStyle style = nativePathStyle();
    // What the run left is looked at as it is: a link, a FIFO or a device where an output should be is
    // never taken for one (nor moved), whatever it points to.
    std::vector<std::string> extras;
    std::set<std::string> planned;
    for (const PlannedOutput& output : job.outputs) {
        planned.insert(fileNamePart(output.workPath, style));
        const std::optional<DiskEntry> at = m_disk.entry(output.workPath);
        if (at && at->kind != PlaceKind::File) record.notFiles.push_back(fileNamePart(output.path, style));
    }
    if (!job.workFolder.empty()) {
        for (const std::string& name : m_disk.namesIn(job.workFolder)) {
            if (planned.count(name)) continue;
            const std::optional<DiskEntry> at = m_disk.entry(job.workFolder + name);
            if (at && at->kind == PlaceKind::File)
                extras.push_back(name);
            else
                record.notFiles.push_back(cleanNameText(name, style));
        }
    }
    const auto named = [](const std::vector<std::string>& names, const PlannedOutput& output, PathStyle s) {
        return std::find(names.begin(), names.end(), fileNamePart(output.path, s)) != names.end();
    };
    const FileSizeOf sizeOf = [this](const std::string& path) { return m_disk.fileSize(path); };
    bool failed = end.notStarted || end.status >= 2;
    for (const PlannedOutput& output : notWritten(job.outputs, sizeOf))
        if (!named(record.notFiles, output, style)) record.notWritten.push_back(fileNamePart(output.path, style));
    for (const PlannedOutput& output : failed ? incomplete(job.outputs, sizeOf) : cutShort(job.outputs, sizeOf))
        if (!named(record.notWritten, output, style)) record.incomplete.push_back(fileNamePart(output.path, style));

    // The tool's complaints, and under a failure also its last lines, in the order it wrote them.
    failed = failed || !record.notWritten.empty() || !record.incomplete.empty() || !record.notFiles.empty();
    std::vector<std::pair<std::size_t, std::string>> toolLines = file.complaints;
    if (failed) toolLines.insert(toolLines.end(), file.lastLines.begin(), file.lastLines.end());
    std::sort(toolLines.begin(), toolLines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    toolLines.erase(std::unique(toolLines.begin(), toolLines.end()), toolLines.end());
    for (auto& [place, text] : toolLines) record.toolLines.push_back(std::move(text));

    record.cause = end.notStarted               ? FailCause::NotStarted
                   : end.status >= 2            ? FailCause::ExitStatus
                   : !record.notWritten.empty() ? FailCause::NotWritten
                   : !record.notFiles.empty()   ? FailCause::NotAFile
                   : !record.incomplete.empty() ? FailCause::Incomplete
                                                : FailCause::None;
    record.exitStatus = end.status;
    if (end.notStarted) record.why = end.reason;
    if (!failed && moveOutputs(index, extras)) {
        if (!job.workFolder.empty()) {
            m_disk.removeTree(job.workFolder);
            m_disk.removeTree(movesFolder(m_plan.folderOf(index).work, index));
        }
        fileDone(index, FileResult::Completed);
        return;
    }
    if (record.cause == FailCause::None) record.cause = FailCause::NotMoved;
    throwAway(index);
    fileDone(index, FileResult::Failed);
}

void JobRun::failedWithoutRun(std::size_t index, const std::string& folder, const std::string& reason) {
    FileRecord& record = m_files[index].record;
    record.cause = FailCause::NoWorkFolder;
    record.folder = folder;
    record.why = reason;
    fileDone(index, FileResult::Failed);
}

bool JobRun::isInput(const FileIdentity& id) const {
    return std::any_of(m_inputs.begin(), m_inputs.end(),
                       [&id](const FileIdentity& input) { return input.sameFile(id); });
}

std::vector<std::string> JobRun::numberedPlaces(const std::vector<std::string>& group) {
    const PathStyle style = nativePathStyle();
    const std::string first = fileNamePart(group.front(), style);
    const std::size_t dot = first.rfind('.');
    const std::string stem = dot != std::string::npos && dot > 0 ? first.substr(0, dot) : first;
    std::vector<std::string> tails;
    for (const std::string& place : group) tails.push_back(fileNamePart(place, style).substr(stem.size()));
    return m_places.claimTogether(folderPart(group.front(), style), stem, tails);
}

bool JobRun::moveOutputs(std::size_t index, const std::vector<std::string>& extras) {
    const FileJob& job = m_plan.files[index];
    const OutputFolder& folder = m_plan.folderOf(index);
    FileRecord& record = m_files[index].record;
    const PathStyle style = nativePathStyle();
    std::string reason;
    // What is written from a downloaded file carries the file's mark as it is, before it takes its place (the
    // renames carry it), as archivers mark what they unpack: the system then warns before an attachment that
    // is a program runs. An output that can't be marked moves nowhere.
    const std::optional<std::string> mark = m_disk.downloadMark(job.input);
    const auto marked = [&](const std::string& path, const std::string& place) {
        if (!mark || m_disk.setDownloadMark(path, *mark, reason)) return true;
        record.moveProblems.push_back(Message::text(KODRA_TEXT("JobRun", "Not given its input's download mark: %1: %2"),
                                                    {fileNamePart(place, style), reason}));
        return false;
    };
    if (job.workFolder.empty()) {  // written in place
        for (const PlannedOutput& output : job.outputs)
            if (!marked(output.path, output.path)) return false;
        return true;
    }
    const std::string aside = movesFolder(folder.work, index);
    if (!m_disk.makePrivateFolder(aside, reason)) {
        record.moveProblems.push_back(
            Message::text(KODRA_TEXT("JobRun", "Cannot make the work folder %1: %2"), {aside, reason}));
        return false;
    }
    // Every place looked at again, right before the first rename: what the user agreed to replace is
    // replaced; anything else there (it appeared during the job, it is an input) keeps its place, and the
    // output takes the next free name, with its companions (VobSub's .sub beside the .idx).
    std::vector<FileMove> moves;
    std::vector<FileRecord::WrittenAs> renamed;
    for (std::size_t i = 0; i < job.outputs.size();) {
        std::size_t end = i + 1;
        while (end < job.outputs.size() && job.outputs[end].companion) ++end;
        std::vector<FileMove> group;
        std::vector<std::string> wanted;
        std::vector<std::pair<std::size_t, bool>> takenBy;  // its place in the group, whether by an input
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
                    takenBy.emplace_back(group.size(), isInput(at->id));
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
            for (const auto& [k, input] : takenBy)
                renamed.push_back({fileNamePart(places[k], style), fileNamePart(wanted[k], style), input});
        }
        moves.insert(moves.end(), group.begin(), group.end());
        i = end;
    }
    // What else the tool wrote goes with the outputs, under a name that replaces nothing.
    std::vector<std::size_t> extraMoves;
    for (const std::string& name : extras) {
        FileMove move;
        move.work = job.workFolder + name;
        move.place = folder.path + name;
        move.aside = aside + std::to_string(moves.size());
        if (const std::optional<DiskEntry> at = m_disk.entry(move.work)) move.newId = at->id;
        move.place = numberedPlaces({move.place}).front();  // its own name where that is free
        extraMoves.push_back(moves.size());
        moves.push_back(std::move(move));
    }
    for (const FileMove& move : moves)
        if (!marked(move.work, move.place)) return false;
    const auto nextFree = [this](const std::string& place) { return numberedPlaces({place}).front(); };
    MovesMade made = makeMoves(m_disk, moves, aside + kJournalName, folder.path, folder.work, nextFree);
    if (!made.done) {
        record.moveProblems = std::move(made.lines);
        for (const std::string& place : made.undone) record.undone.push_back(fileNamePart(place, style));
        m_files[index].keep = !made.restored;
        return false;
    }
    record.writtenAs = std::move(renamed);
    for (const std::size_t at : extraMoves)
        record.alsoWritten.push_back(cleanNameText(fileNamePart(moves[at].place, style), style));
    return true;
}

// After a failure or an abort: what the run wrote goes, and what was at the outputs' places stays.
void JobRun::throwAway(std::size_t index) {
    const FileJob& job = m_plan.files[index];
    FileRecord& record = m_files[index].record;
    const PathStyle style = nativePathStyle();
    if (job.workFolder.empty()) return;  // written in place: nothing to throw away
    // What a failed move could not put back stays where it is, with its journal, for a cleanup to finish.
    if (m_files[index].keep) return;
    for (const std::string& name : m_disk.namesIn(job.workFolder))
        record.thrownAway.push_back(cleanNameText(name, style));
    m_disk.removeTree(job.workFolder);
    m_disk.removeTree(movesFolder(m_plan.folderOf(index).work, index));
    for (const PlannedOutput& output : job.outputs)
        if (m_disk.exists(output.path)) record.kept.push_back(fileNamePart(output.path, style));
}

void JobRun::fileDone(std::size_t index, FileResult result) {
    File& file = m_files[index];
    file.state = File::State::Done;
    file.record.result = result;
    if (result == FileResult::Completed) setPercent(file, 100);
    tellEnded();
}

void JobRun::tellEnded() {
    while (m_nextToTell < m_files.size() && m_files[m_nextToTell].state == File::State::Done)
        m_observer.fileEnded(*this, m_nextToTell++);
}

void JobRun::abort() {
    if (!m_started || m_finished) return;
    m_aborting = true;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        File& file = m_files[i];
        if (file.state == File::State::Waiting) {
            fileDone(i, FileResult::NotStarted);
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
    std::vector<bool> keep(m_plan.folders.size(), false);
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i].keep) keep[m_plan.files[i].folder] = true;
    for (std::size_t k = 0; k < m_folderMade.size(); ++k)
        if (m_folderMade[k]) releaseWorkFolder(m_disk, m_plan.folders[k].work, keep[k]);
    tellEnded();
    m_observer.jobEnded(*this);
}

bool JobRun::completed() const {
    if (!m_finished || m_aborting) return false;
    return std::all_of(m_files.begin(), m_files.end(), [](const File& f) {
        return f.record.result == FileResult::Completed || f.record.result == FileResult::Skipped;
    });
}

std::size_t JobRun::skipped() const {
    return static_cast<std::size_t>(std::count_if(
        m_files.begin(), m_files.end(), [](const File& f) { return f.record.result == FileResult::Skipped; }));
}

std::size_t JobRun::filesDone() const {
    return static_cast<std::size_t>(std::count_if(m_files.begin(), m_files.end(), [](const File& f) {
        return f.state == File::State::Done && f.record.result != FileResult::Skipped;
    }));
}

// A file being stopped still counts, as it holds its place until its end is reported.
std::size_t JobRun::filesRunning() const {
    return static_cast<std::size_t>(std::count_if(m_files.begin(), m_files.end(), [](const File& f) {
        return f.state == File::State::Running || f.state == File::State::Stopping;
    }));
}

bool JobRun::isRunning(std::size_t file) const {
    const File::State state = m_files[file].state;
    return state == File::State::Running || state == File::State::Stopping;
}

// A file's share in the job's percentage: the sum of its outputs' estimates in bytes. A negative
// estimate means unknown; for track data the input's size then replaces the whole sum, for other
// outputs nothing is added. It is at least 1, so that a file with runs always counts.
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
    if (m_whole == 0) return m_finished ? 100 : 0;
    return std::clamp(static_cast<int>(m_done / m_whole), 0, 100);
}

void JobRun::takePercent(File& file, const std::string& progressText) {
    if (const auto given = progressNumber(progressText)) setPercent(file, std::clamp(*given, 0, 100));
}

void JobRun::setPercent(File& file, int percent) {
    // Kept as the sum, so that the job's share costs nothing to ask for after every line of every file.
    m_done = m_done - file.weight * static_cast<uint64_t>(file.percent) + file.weight * static_cast<uint64_t>(percent);
    file.percent = percent;
}

Message skipReason(const FileJob& job) {
    if (!job.lackingMessages.empty()) return job.lackingMessages.front();
    return Message::text(KODRA_TEXT("JobRun", "nothing of the selection"));
}

AtOnce filesAtOnce(int chosen, std::size_t cores, std::size_t files, DiskSeeks disk, uint64_t memory) {
    AtOnce at;
    at.cores = cores;
    at.disk = disk;
    const auto most = static_cast<std::size_t>(mostFilesAtOnce(cores));
    if (chosen > 0) {
        at.files = std::min<std::size_t>(static_cast<std::size_t>(chosen), most);
        at.limit = AtOnce::Limit::Chosen;
        return at;
    }
    if (disk == DiskSeeks::Yes) {
        at.limit = AtOnce::Limit::Disk;
        return at;
    }
    // Half the memory there is, at what a run of the tool takes (about 22 to 34 MB whatever the file).
    constexpr uint64_t kRunMemory = 40ull * 1000 * 1000;
    const std::size_t fit = memory > 0 ? static_cast<std::size_t>(std::min<uint64_t>(memory / 2 / kRunMemory, 1u << 20))
                                       : static_cast<std::size_t>(-1);
    at.files = std::min(cores, most);
    at.limit = AtOnce::Limit::Cores;
    if (files < at.files) {
        at.files = files;
        at.limit = AtOnce::Limit::Files;
    }
    if (fit < at.files) {
        at.files = fit;
        at.limit = AtOnce::Limit::Memory;
    }
    at.files = std::max<std::size_t>(at.files, 1);
    return at;
}

AtOnce filesAtOnce(int chosen, std::size_t cores, const JobPlan& plan,
                   const std::function<DiskSeeks(const std::string& input)>& diskSeeks, uint64_t memory) {
    DiskSeeks disk = DiskSeeks::No;
    std::string seeking;
    for (const FileJob& file : plan.files) {
        if (chosen > 0 || file.runs.empty()) continue;
        const DiskSeeks found = diskSeeks(file.input);
        disk = std::max(disk, found);
        if (found == DiskSeeks::Yes) {
            seeking = file.input;
            break;
        }
    }
    AtOnce at = filesAtOnce(chosen, cores, filesWithRuns(plan), disk, memory);
    at.seeking = std::move(seeking);
    return at;
}

Message atOnceLine(const AtOnce& at, const std::string& seekingName) {
    const auto count = static_cast<int64_t>(at.files);
    switch (at.limit) {
        case AtOnce::Limit::Chosen:
            return Message::counted(KODRA_COUNTED("JobRun", "%n files at once, as chosen"), "1 file at once, as chosen",
                                    count);
        case AtOnce::Limit::Disk:
            return Message::text(KODRA_TEXT("JobRun", "1 file at once: the disk of %1 seeks"), {seekingName});
        default:
            break;
    }
    Message disk;
    switch (at.disk) {
        case DiskSeeks::Virtual:
            disk = Message::text(KODRA_TEXT("JobRun", "a virtual disk, which doesn't seek"));
            break;
        case DiskSeeks::Cached:
            disk = Message::text(KODRA_TEXT("JobRun", "the rotating disk's files are in memory"));
            break;
        case DiskSeeks::FastReads:
            disk = Message::text(KODRA_TEXT("JobRun", "the rotating disk reads without seeking"));
            break;
        default:
            disk = Message::text(KODRA_TEXT("JobRun", "the disk doesn't seek"));
            break;
    }
    const Message cores =
        Message::counted(KODRA_COUNTED("JobRun", "%n cores"), "1 core", static_cast<int64_t>(at.cores));
    if (at.limit == AtOnce::Limit::Memory)
        return Message::counted(KODRA_COUNTED("JobRun", "%n files at once: %1, memory for no more, %2"),
                                "1 file at once: %1, memory for no more, %2", count, {cores, disk});
    return Message::counted(KODRA_COUNTED("JobRun", "%n files at once: %1, %2"), "1 file at once: %1, %2", count,
                            {cores, disk});
}

std::size_t filesWithRuns(const JobPlan& plan) {
    return static_cast<std::size_t>(
        std::count_if(plan.files.begin(), plan.files.end(), [](const FileJob& file) { return !file.runs.empty(); }));
}

}  // namespace kodra
