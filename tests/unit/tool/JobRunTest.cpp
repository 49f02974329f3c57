// The job engine driven through its events by tables: a scripted runner that records what it is asked
// to start and stop, and a disk of the tests' own making, in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Bracketed.h"
#include "common/Message.h"
#include "common/TextUtil.h"
#include "content/ExtractOptions.h"
#include "tool/JobEvents.h"
#include "tool/JobRun.h"
#include "tool/JobStatus.h"
#include "tool/LineCutter.h"
#include "tool/OutputCheck.h"

using namespace kodra;

namespace {

// A file system in memory: folders, files (with sizes), small texts (markers, journals) and other entries
// (links, FIFOs), each entry with a number of its own and a download mark that a rename keeps (as a stream
// of Windows' file system goes with its file); paths as they come. It records
// what reaches the disk (flushes) and can be told to fail a rename into a place, to have no exchange, or
// to stop the process (an exception) after so many renames.
class MemoryDisk : public JobDisk {
public:
    std::set<std::string> folders;
    std::map<std::string, uint64_t> files;
    std::map<std::string, std::string> texts;
    std::map<std::string, PlaceKind> others;
    std::set<std::string> unmakable;           // folders that can't be made
    std::set<std::string> unmovable;           // places no rename takes or leaves (a mount on them)
    std::set<std::string> notMine;             // entries another user owns
    std::set<int64_t> alive;                   // process ids that run (with the start "s" + id)
    std::set<std::string> locked;              // markers whose lock a process holds
    std::map<std::string, std::string> marks;  // download marks (Windows' Zone.Identifier stream)
    std::set<std::string> unmarkable;          // files no mark can be given to (a disk that refuses)
    bool canExchange = true;
    int renamesLeft = -1;             // the process dies (Killed is thrown) at the rename after these; -1: never
    std::vector<std::string> events;  // "flush PATH", "rename FROM TO", "exchange A B", "write PATH" (durable)
    OwnerRecord me{"here", "boot-1", 7, "s7", "uid 1000"};
    struct Killed {};

    // A new entry at `path` (another file than any before it).
    void put(const std::string& path, uint64_t size) {
        files[path] = size;
        m_ids[path] = ++m_next;
    }
    uint64_t idOf(const std::string& path) { return identity(path); }
    // Another name of the file at `of`: a hard link, or on Windows the file's short (8.3) name.
    void link(const std::string& path, const std::string& of) {
        files[path] = files.at(of);
        m_ids[path] = identity(of);
    }

    bool makePrivateFolder(const std::string& path, std::string& reason) override {
        if (unmakable.count(path)) {
            reason = "Permission denied";
            return false;
        }
        folders.insert(path);
        return true;
    }
    std::optional<uint64_t> fileSize(const std::string& path) override {
        if (const auto found = files.find(path); found != files.end()) return found->second;
        if (const auto found = texts.find(path); found != texts.end()) return found->second.size();
        return std::nullopt;
    }
    std::optional<DiskEntry> entry(const std::string& path) override {
        DiskEntry at;
        if (files.count(path) || texts.count(path))
            at.kind = PlaceKind::File;
        else if (isFolder(path))
            at.kind = PlaceKind::Folder;
        else if (others.count(path))
            at.kind = others[path];
        else
            return std::nullopt;
        at.id.device = 1;
        at.id.number = identity(path);
        at.mine = !notMine.count(path) && !notMine.count(path + "/");
        return at;
    }
    std::optional<FileIdentity> fileAt(const std::string& path) override {
        const std::optional<DiskEntry> at = entry(path);
        if (!at) return std::nullopt;
        return at->id;
    }
    std::vector<std::string> namesIn(const std::string& folder) override {
        std::set<std::string> names;
        const auto collect = [&](const std::string& path) {
            if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) {
                std::string rest = path.substr(folder.size());
                names.insert(rest.substr(0, rest.find('/')));
            }
        };
        for (const auto& [path, size] : files) collect(path);
        for (const auto& [path, text] : texts) collect(path);
        for (const auto& [path, kind] : others) collect(path);
        for (const std::string& path : folders) collect(path);
        names.erase("");
        return {names.begin(), names.end()};
    }
    MoveResult move(const std::string& from, const std::string& to, bool replace, std::string& reason) override {
        if (unmovable.count(to) || unmovable.count(from)) {
            reason = "Device or resource busy";
            return MoveResult::Failed;
        }
        if (isFolder(to)) {
            if (!replace) return MoveResult::Taken;
            reason = "Is a directory";
            return MoveResult::Failed;
        }
        if (!replace && entry(to)) return MoveResult::Taken;
        if (!files.count(from) && !texts.count(from) && !others.count(from)) {
            reason = "No such file or directory";
            return MoveResult::Failed;
        }
        renamed();
        events.push_back("rename " + from + " " + to);
        const uint64_t id = identity(from);
        drop(to);
        if (files.count(from)) files[to] = files[from];
        if (texts.count(from)) texts[to] = texts[from];
        if (others.count(from)) others[to] = others[from];
        const auto mark = marks.find(from);
        const std::optional<std::string> moved = mark != marks.end() ? std::optional(mark->second) : std::nullopt;
        drop(from);
        m_ids[to] = id;
        if (moved) marks[to] = *moved;
        return MoveResult::Moved;
    }
    bool exchange(const std::string& a, const std::string& b, bool& unsupported, std::string& reason) override {
        unsupported = !canExchange;
        if (!canExchange) return false;
        if (unmovable.count(a) || unmovable.count(b)) {
            reason = "Device or resource busy";
            return false;
        }
        renamed();
        events.push_back("exchange " + a + " " + b);
        const uint64_t ida = identity(a), idb = identity(b);
        std::swap(files[a], files[b]);
        std::swap(marks[a], marks[b]);
        for (const std::string& path : {a, b})
            if (marks[path].empty()) marks.erase(path);
        m_ids[a] = idb;
        m_ids[b] = ida;
        return true;
    }
    bool flush(const std::string& path, std::string&) override {
        events.push_back("flush " + path);
        return true;
    }
    bool writeFile(const std::string& path, const std::string& text, bool durable, std::string&, bool) override {
        if (durable) events.push_back("write " + path);
        texts[path] = text;
        return true;
    }
    std::optional<std::string> readFile(const std::string& path, std::size_t limit) override {
        const auto found = texts.find(path);
        if (found == texts.end()) return std::nullopt;
        return found->second.substr(0, limit);
    }
    void removeFile(const std::string& path) override { drop(path); }
    void removeTree(const std::string& path) override {
        const auto under = [&path](const std::string& p) { return p.compare(0, path.size(), path) == 0; };
        for (auto it = files.begin(); it != files.end();) it = under(it->first) ? files.erase(it) : std::next(it);
        for (auto it = texts.begin(); it != texts.end();) it = under(it->first) ? texts.erase(it) : std::next(it);
        for (auto it = others.begin(); it != others.end();) it = under(it->first) ? others.erase(it) : std::next(it);
        for (auto it = marks.begin(); it != marks.end();) it = under(it->first) ? marks.erase(it) : std::next(it);
        for (auto it = folders.begin(); it != folders.end();) it = under(*it) ? folders.erase(it) : std::next(it);
    }
    bool lockMarker(const std::string& path, std::string&) override {
        locked.insert(path);
        return true;
    }
    void unlockMarker(const std::string& path) override { locked.erase(path); }
    MarkerLock markerLock(const std::string& path) override {
        return locked.count(path) ? MarkerLock::Held : MarkerLock::Free;
    }
    OwnerRecord self() override { return me; }
    bool processGone(int64_t pid, const std::string& start) override {
        return pid != me.pid && (!alive.count(pid) || (!start.empty() && start != "s" + std::to_string(pid)));
    }
    std::optional<std::string> downloadMark(const std::string& path) override {
        const auto found = marks.find(path);
        if (found == marks.end()) return std::nullopt;
        return found->second;
    }
    bool setDownloadMark(const std::string& path, const std::string& mark, std::string& reason) override {
        if (unmarkable.count(path)) {
            reason = "Access is denied";
            return false;
        }
        events.push_back("mark " + path);
        marks[path] = mark;
        return true;
    }

private:
    bool isFolder(const std::string& path) const { return folders.count(path) || folders.count(path + "/"); }
    uint64_t identity(const std::string& path) {
        uint64_t& id = m_ids[path];
        if (id == 0) id = ++m_next;
        return id;
    }
    void drop(const std::string& path) {
        files.erase(path);
        texts.erase(path);
        others.erase(path);
        marks.erase(path);
        m_ids.erase(path);
    }
    void renamed() {
        if (renamesLeft == 0) throw Killed{};
        if (renamesLeft > 0) --renamesLeft;
    }
    std::map<std::string, uint64_t> m_ids;
    uint64_t m_next = 0;
};

// Records what the engine asks; the test answers with the events.
class ScriptedRunner : public FileRunner {
public:
    std::vector<std::size_t> started, stopped;
    void start(std::size_t file) override { started.push_back(file); }
    void stop(std::size_t file) override { stopped.push_back(file); }
};

PlannedOutput output(const std::string& name, std::size_t file, int64_t estimate = 100,
                     ItemKind kind = ItemKind::Track) {
    PlannedOutput o;
    o.kind = kind;
    o.path = "/out/" + name;
    o.workPath = "/out/.kodra-7-0000aaaa/" + std::to_string(file + 1) + "/" + name;
    o.estimate = estimate;
    if (kind == ItemKind::Attachment) o.expectedSize = estimate;
    return o;
}

// A job of files named NAME.mkv, each with the outputs given (none: the file is skipped for lacking a
// German audio track).
JobPlan plan(const std::vector<std::pair<std::string, std::vector<PlannedOutput>>>& files) {
    JobPlan p;
    p.folders = {{"/out/", "/out/.kodra-7-0000aaaa/"}};
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileJob job;
        job.input = "/in/" + files[i].first + ".mkv";
        job.workFolder = p.folders[0].work + std::to_string(i + 1) + "/";
        job.outputs = files[i].second;
        if (!job.outputs.empty())
            job.runs = {"tool"};
        else
            job.lackingMessages = {std::string("no German audio track")};
        p.files.push_back(job);
    }
    return p;
}

// The tool of file `file` writes all its outputs whole.
void writeAll(MemoryDisk& disk, const JobPlan& p, std::size_t file) {
    for (const PlannedOutput& o : p.files[file].outputs)
        disk.files[o.workPath] = static_cast<uint64_t>(std::max<int64_t>(o.estimate, 1));
}

RunEnd exitStatus(uint32_t status) {
    RunEnd end;
    end.status = status;
    return end;
}

RunEnd stoppedEnd() {
    RunEnd end;
    end.status = 259;
    end.stopped = true;
    return end;
}

// The window's log of a job: what the engine tells, worded as the log words it, and the files in the order
// they were told.
struct LogObserver : JobObserver {
    std::vector<Message> lines;
    std::vector<std::size_t> ended;
    void noted(const JobRun&, const Message& line) override { lines.push_back(line); }
    void fileEnded(const JobRun& run, std::size_t file) override {
        ended.push_back(file);
        for (const Message& line : fileLines(run, file)) lines.push_back(line);
    }
    void jobEnded(const JobRun& run) override { lines.push_back(jobEndLine(run)); }
};

// An engine over a plan, a disk in memory and a scripted runner; told to `view` when given, else to a log.
struct Engine {
    explicit Engine(JobPlan p, std::size_t atOnce = 1, JobObserver* view = nullptr)
        : thePlan(std::move(p)), run(thePlan, atOnce, runner, disk, view ? *view : observer) {}
    JobPlan thePlan;
    MemoryDisk disk;
    ScriptedRunner runner;
    LogObserver observer;
    JobRun run;
    std::vector<std::string> log;
    // The log's lines told since the last take, in English, added to `log`.
    void take() {
        for (const Message& line : std::exchange(observer.lines, {})) log.push_back(line.english());
    }
    // The user agrees to replace what is at the outputs' places now.
    void agree() { agreeToReplace(thePlan, takenPlaces(disk, thePlan)); }
};

}  // namespace

// One file: its outputs are moved from the work folder to their places once the run has ended well; the
// log has nothing of the file's own, as the single extraction always had.
TEST(JobRun, OneFileCompletes) {
    Engine e(plan({{"film", {output("film_track1.h264", 0), output("a.ttf", 0, 10, ItemKind::Attachment)}}}));
    e.disk.files["/out/film_track1.h264"] = 5;  // what the user agreed to replace
    e.agree();
    e.run.start();
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{0}));
    EXPECT_TRUE(e.disk.folders.count("/out/.kodra-7-0000aaaa/1/"));
    e.run.line(0, "Extracting track 0 with the CodecID 'V_MPEG4/ISO/AVC' to the file 'x'.", true);
    e.run.line(0, "Progress: 40%", true);
    EXPECT_EQ(e.run.percent(), 40);
    e.run.line(0, "Progress: 65%", false);  // a report whose end hasn't come
    EXPECT_EQ(e.run.percent(), 65);
    e.run.line(0, "Progress: 7", false);  // not yet a report
    EXPECT_EQ(e.run.percent(), 65);
    e.run.line(0, "Warning: something the tool didn't like", true);
    writeAll(e.disk, e.thePlan, 0);
    e.run.ended(0, exitStatus(1));  // warnings only
    e.take();
    EXPECT_TRUE(e.run.finished());
    EXPECT_TRUE(e.run.completed());
    EXPECT_EQ(e.run.percent(), 100);
    EXPECT_EQ(e.log, (std::vector<std::string>{"Warning: something the tool didn't like", "Extraction completed."}));
    EXPECT_EQ(e.disk.files, (std::map<std::string, uint64_t>{{"/out/a.ttf", 10}, {"/out/film_track1.h264", 100}}));
    EXPECT_TRUE(e.disk.folders.empty());  // the work folders are gone
}

// What the user agreed to replace is what was asked last: a plan kept from one job to the next (the window's)
// replaces nothing that the last question didn't name.
TEST(JobRun, OnlyTheLastAgreementStands) {
    Engine e(plan({{"film", {output("film_track1.h264", 0), output("film_track2.aac", 0)}}}));
    e.disk.files["/out/film_track1.h264"] = 5;
    e.disk.files["/out/film_track2.aac"] = 5;
    e.agree();
    EXPECT_TRUE(e.thePlan.files[0].outputs[0].replaces && e.thePlan.files[0].outputs[1].replaces);
    e.disk.files.erase("/out/film_track1.h264");
    e.agree();
    EXPECT_FALSE(e.thePlan.files[0].outputs[0].replaces);
    EXPECT_TRUE(e.thePlan.files[0].outputs[1].replaces);
}

// A run that fails: the reason is the tool's last lines (whatever they are), nothing it wrote is kept, and
// what was at the outputs' places stays as it was.
TEST(JobRun, OneFileFailsAndLeavesTheFolderAsItWas) {
    Engine e(plan({{"film", {output("film_track1.h264", 0), output("film_track2.aac", 0)}}}));
    e.disk.files["/out/film_track1.h264"] = 5;
    e.run.start();
    for (int i = 1; i <= 25; ++i) {
        e.run.line(0, "line " + std::to_string(i), true);
        e.run.line(0, i % 2 ? "" : " \r", true);  // blank lines say nothing, and take no place among the last
    }
    e.run.line(0, "Progress: 50%", true);
    e.disk.files["/out/.kodra-7-0000aaaa/1/film_track1.h264"] = 40;
    e.run.ended(0, exitStatus(134));  // the tool aborted: no "Error:" line at all
    e.take();
    std::vector<std::string> expected;
    for (int i = 6; i <= 25; ++i) expected.push_back("line " + std::to_string(i));
    expected.insert(expected.end(), {"Not written: film_track2.aac", "Incomplete: film_track1.h264",
                                     "Your files were not touched: film_track1.h264", "Extraction failed."});
    EXPECT_EQ(e.log, expected);
    EXPECT_EQ(e.disk.files, (std::map<std::string, uint64_t>{{"/out/film_track1.h264", 5}}));
    EXPECT_FALSE(e.run.completed());
}

// What decides is the exit status, a kill and the outputs: an "Error:" line of a run whose outputs are
// all there and whose status is fine is logged, but fails nothing (a crafted MIME type can print one).
TEST(JobRun, TheVerdict) {
    const struct {
        const char* what;
        uint32_t status;
        bool stopped;
        bool writes;
        const char* toolLine;
        bool completes;
    } cases[] = {
        {"status 0", 0, false, true, "", true},
        {"warnings", 1, false, true, "Warning: w", true},
        {"an Error: line alone", 0, false, true, "Error: fake", true},
        {"status 2", 2, false, true, "", false},
        {"killed by a signal", 137, false, true, "", false},
        {"the job file could not be started", 127, false, false, "", false},
        {"status 0, nothing written", 0, false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e(plan({{"film", {output("film_track1.h264", 0)}}}));
        e.run.start();
        if (*c.toolLine) e.run.line(0, c.toolLine, true);
        if (c.writes) writeAll(e.disk, e.thePlan, 0);
        RunEnd end = exitStatus(c.status);
        end.stopped = c.stopped;
        e.run.ended(0, end);
        e.take();
        EXPECT_EQ(e.run.completed(), c.completes);
        EXPECT_EQ(e.log.back(), c.completes ? "Extraction completed." : "Extraction failed.");
        EXPECT_EQ(e.disk.files.count("/out/film_track1.h264"), c.completes ? 1u : 0u);
        if (*c.toolLine) {
            EXPECT_EQ(e.log.front(), c.toolLine);
        }
    }
}

// Several files at once: up to N run, the next starts as one ends; the log keeps the order of the files
// whatever the order of their ends, each file's lines together under its name.
TEST(JobRun, SeveralAtOnceLogInTheOrderOfTheFiles) {
    Engine e(plan({{"E01", {output("E01_track1.aac", 0)}},
                   {"E02", {output("E02_track1.aac", 1)}},
                   {"E03", {output("E03_track1.aac", 2)}},
                   {"E04", {}},
                   {"E05", {output("E05_track1.aac", 4)}}}),
             2);
    e.run.start();
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{0, 1}));
    e.run.line(1, "Warning: of E02", true);
    writeAll(e.disk, e.thePlan, 1);
    e.run.ended(1, exitStatus(1));
    e.take();
    EXPECT_TRUE(e.log.empty());  // E01 is still running
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(e.run.filesDone(), 1u);
    EXPECT_EQ(e.run.filesRunning(), 2u);
    // A late or repeated end of a file that isn't running changes nothing.
    e.run.ended(1, exitStatus(2));
    e.run.ended(4, exitStatus(0));
    EXPECT_EQ(e.run.filesDone(), 1u);
    writeAll(e.disk, e.thePlan, 2);
    e.run.ended(2, exitStatus(0));
    writeAll(e.disk, e.thePlan, 0);
    e.run.ended(0, exitStatus(0));
    e.take();
    EXPECT_EQ(e.log, (std::vector<std::string>{"Completed: E01.mkv", "Completed: E02.mkv", "Warning: of E02",
                                               "Completed: E03.mkv", "Skipped: E04.mkv (no German audio track)"}));
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{0, 1, 2, 4}));
    writeAll(e.disk, e.thePlan, 4);
    e.run.ended(4, exitStatus(0));
    e.take();
    EXPECT_EQ(e.log.back(), "Extraction completed (1 file skipped).");
    EXPECT_TRUE(e.run.completed());
}

// The job's percentage is its share of bytes done: files weighed by their outputs (by the input's size
// where a track has no statistics), done files full.
TEST(JobRun, PercentageOfTheWholeJob) {
    JobPlan p = plan({{"small", {output("s.aac", 0, 100)}},
                      {"big", {output("b.aac", 1, 300)}},
                      {"ffmpeg", {output("f.aac", 2, -1)}}});
    p.files[2].inputSize = 600;
    Engine e(p, 3);
    e.run.start();
    e.run.line(1, "Progress: 50%", true);
    EXPECT_EQ(e.run.percent(), 15);  // 150 of 1000
    writeAll(e.disk, e.thePlan, 0);
    e.run.ended(0, exitStatus(0));
    EXPECT_EQ(e.run.percent(), 25);  // the small file done, not the running file's 50
    e.run.line(2, "Progress: 10%", true);
    EXPECT_EQ(e.run.percent(), 31);
}

// Abort with files running and others waiting: the running are stopped and end aborted, their work
// folders go; the others never start; the order of the log holds.
TEST(JobRun, AbortStopsTheRunningAndStartsNoOther) {
    Engine e(plan({{"E01", {output("E01_track1.aac", 0)}},
                   {"E02", {output("E02_track1.aac", 1)}},
                   {"E03", {output("E03_track1.aac", 2)}},
                   {"E04", {output("E04_track1.aac", 3)}}}),
             2);
    e.disk.files["/out/E02_track1.aac"] = 7;
    e.run.start();
    writeAll(e.disk, e.thePlan, 0);
    e.run.ended(0, exitStatus(0));
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{0, 1, 2}));
    e.disk.files["/out/.kodra-7-0000aaaa/2/E02_track1.aac"] = 3;
    e.run.abort();
    EXPECT_EQ(e.runner.stopped, (std::vector<std::size_t>{1, 2}));
    EXPECT_TRUE(e.run.aborting());
    EXPECT_FALSE(e.run.finished());
    e.run.ended(2, stoppedEnd());
    e.run.ended(1, stoppedEnd());
    e.take();
    EXPECT_EQ(e.log, (std::vector<std::string>{"Completed: E01.mkv", "Aborted: E02.mkv",
                                               "Your files were not touched: E02_track1.aac", "Aborted: E03.mkv",
                                               "Not started: E04.mkv", "Extraction aborted."}));
    EXPECT_EQ(e.runner.started.size(), 3u);
    EXPECT_EQ(e.disk.files,
              (std::map<std::string, uint64_t>{{"/out/E01_track1.aac", 100}, {"/out/E02_track1.aac", 7}}));
    EXPECT_TRUE(e.disk.folders.empty());
}

// A file that fails among good ones: the others still run; the job fails.
TEST(JobRun, AFailingFileAmongGoodOnes) {
    Engine e(plan({{"E01", {output("E01_track1.aac", 0)}},
                   {"E02", {output("E02_track1.aac", 1)}},
                   {"E03", {output("E03_track1.aac", 2)}}}));
    e.run.start();
    writeAll(e.disk, e.thePlan, 0);
    e.run.ended(0, exitStatus(0));
    e.run.line(1, "Error: The file 'E02.mkv' could not be opened for reading.", true);
    e.run.ended(1, exitStatus(137));  // killed
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{0, 1, 2}));
    writeAll(e.disk, e.thePlan, 2);
    e.run.ended(2, exitStatus(0));
    e.take();
    EXPECT_EQ(e.log,
              (std::vector<std::string>{"Completed: E01.mkv", "Failed: E02.mkv",
                                        "Error: The file 'E02.mkv' could not be opened for reading.",
                                        "Not written: E02_track1.aac", "Completed: E03.mkv", "Extraction failed."}));
}

// Every planned output is named at most once, whatever is wrong with it; a track far under its
// statistics fails the file.
TEST(JobRun, EachOutputNamedOnce) {
    Engine e(plan({{"film",
                    {output("film_track1.h264", 0, 1000), output("cover.jpg", 0, 50, ItemKind::Attachment),
                     output("film_track2.aac", 0, 1000)}}}));
    e.run.start();
    e.disk.files["/out/.kodra-7-0000aaaa/1/film_track1.h264"] = 400;  // under half
    e.disk.files["/out/.kodra-7-0000aaaa/1/cover.jpg"] = 49;          // not its size
    e.disk.files["/out/.kodra-7-0000aaaa/1/film_track2.aac"] = 900;
    e.run.ended(0, exitStatus(0));
    e.take();
    EXPECT_EQ(e.log, (std::vector<std::string>{"Not written: cover.jpg", "Incomplete: film_track1.h264",
                                               "Thrown away: cover.jpg, film_track1.h264, film_track2.aac",
                                               "Extraction failed."}));
}

// What else the tool wrote into the work folder goes with the outputs, under a name that replaces nothing.
TEST(JobRun, WhatElseTheToolWroteIsMovedToo) {
    Engine e(plan({{"film", {output("film_track1.h264", 0)}}}));
    e.disk.files["/out/extra.log"] = 1;
    e.run.start();
    writeAll(e.disk, e.thePlan, 0);
    e.disk.files["/out/.kodra-7-0000aaaa/1/extra.log"] = 9;
    e.run.ended(0, exitStatus(0));
    e.take();
    EXPECT_EQ(e.log, (std::vector<std::string>{"Also written: extra (2).log", "Extraction completed."}));
    EXPECT_EQ(e.disk.files.at("/out/extra.log"), 1u);
    EXPECT_EQ(e.disk.files.at("/out/extra (2).log"), 9u);
}

// What is written from a downloaded file carries its mark (the zone it came from) as archivers give it:
// every output, what else the tool wrote too; a file it replaces takes its own mark along. The mark is
// given in the work folder, before the moves, so that no output is ever in place unmarked; an output that
// can't be marked moves nowhere, and its file fails. A file without a mark gives none.
TEST(JobRun, OutputsOfADownloadedFileCarryItsMark) {
    const std::string internet = "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://example.com/film.mkv\r\n";
    const std::string intranet = "[ZoneTransfer]\r\nZoneId=1\r\n";
    const struct {
        const char* what;
        std::string inputMark;   // empty: none
        const char* unmarkable;  // the work file no mark can be given to, or none
        bool completed;
        std::vector<std::string> log;
    } cases[] = {
        {"no mark", "", nullptr, true, {"Also written: notes.log", "Extraction completed."}},
        {"from the Internet", internet, nullptr, true, {"Also written: notes.log", "Extraction completed."}},
        {"from the intranet", intranet, nullptr, true, {"Also written: notes.log", "Extraction completed."}},
        {"an output that can't be marked",
         internet,
         "/out/.kodra-7-0000aaaa/1/setup.exe",
         false,
         {"Not given its input's download mark: setup.exe: Access is denied", "Thrown away: notes.log, setup.exe",
          "Your files were not touched: film_track1.h264", "Extraction failed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e(plan({{"film", {output("film_track1.h264", 0), output("setup.exe", 0, 10, ItemKind::Attachment)}}}));
        if (!c.inputMark.empty()) e.disk.marks["/in/film.mkv"] = c.inputMark;
        e.disk.put("/out/film_track1.h264", 5);  // last year's, not downloaded; the user agrees to replace it
        e.disk.marks["/out/film_track1.h264"] = "[ZoneTransfer]\r\nZoneId=0\r\n";
        e.agree();
        e.run.start();
        writeAll(e.disk, e.thePlan, 0);
        e.disk.files["/out/.kodra-7-0000aaaa/1/notes.log"] = 2;
        if (c.unmarkable) e.disk.unmarkable.insert(c.unmarkable);
        e.run.ended(0, exitStatus(0));
        e.take();
        EXPECT_EQ(e.log, c.log);
        EXPECT_EQ(e.run.completed(), c.completed);
        // The replaced file's own mark goes with it; a failed file leaves it as it was.
        std::map<std::string, std::string> expected;
        if (!c.inputMark.empty()) expected["/in/film.mkv"] = c.inputMark;
        if (!c.completed) expected["/out/film_track1.h264"] = "[ZoneTransfer]\r\nZoneId=0\r\n";
        if (c.completed && !c.inputMark.empty())
            for (const char* place : {"/out/film_track1.h264", "/out/setup.exe", "/out/notes.log"})
                expected[place] = c.inputMark;
        EXPECT_EQ(e.disk.marks, expected);
        // Every mark given before the first rename.
        std::size_t lastMark = 0, firstRename = e.disk.events.size();
        for (std::size_t i = 0; i < e.disk.events.size(); ++i) {
            if (e.disk.events[i].rfind("mark ", 0) == 0) lastMark = i;
            if (e.disk.events[i].rfind("rename ", 0) == 0) firstRename = std::min(firstRename, i);
        }
        EXPECT_LT(lastMark, firstRename);
    }
}

// A file's moves are all or none: a move that fails (a mount at the place, say) undoes those made before it,
// new outputs back into the work folder and the replaced files back at their places, who they are unchanged;
// the file fails, saying why. Whether the system can exchange two entries or not, and wherever it fails.
TEST(JobRun, AFilesMovesAreAllOrNone) {
    const char* names[] = {"film_track1.h264", "film_track2.aac", "film_track3.srt", "cover.jpg"};
    for (const bool exchange : {true, false}) {
        for (std::size_t failing = 0; failing < 4; ++failing) {
            SCOPED_TRACE(std::string(exchange ? "exchange, " : "aside, ") + names[failing]);
            Engine e(plan({{"film",
                            {output(names[0], 0), output(names[1], 0), output(names[2], 0),
                             output(names[3], 0, 10, ItemKind::Attachment)}}}));
            e.disk.canExchange = exchange;
            e.disk.put("/out/film_track1.h264", 5);  // two old files, which the user agrees to replace
            e.disk.put("/out/cover.jpg", 3);
            e.agree();
            const uint64_t old1 = e.disk.idOf("/out/film_track1.h264"), old4 = e.disk.idOf("/out/cover.jpg");
            e.run.start();
            writeAll(e.disk, e.thePlan, 0);
            e.disk.unmovable.insert(std::string("/out/") + names[failing]);
            e.run.ended(0, exitStatus(0));
            e.take();
            EXPECT_EQ(e.run.result(0), FileResult::Failed);
            EXPECT_EQ(e.disk.files,
                      (std::map<std::string, uint64_t>{{"/out/cover.jpg", 3}, {"/out/film_track1.h264", 5}}));
            EXPECT_EQ(e.disk.idOf("/out/film_track1.h264"), old1);
            EXPECT_EQ(e.disk.idOf("/out/cover.jpg"), old4);
            EXPECT_TRUE(e.disk.folders.empty());
            EXPECT_TRUE(e.disk.texts.empty());
            ASSERT_GE(e.log.size(), 2u);
            EXPECT_EQ(e.log[0], std::string("Not moved: ") + names[failing] + ": Device or resource busy");
            std::vector<std::string> undone;
            for (std::size_t i = failing; i-- > 0;) undone.push_back(names[i]);
            if (!undone.empty()) {
                std::string line = "Undone: ";
                for (std::size_t i = 0; i < undone.size(); ++i) line += (i ? ", " : "") + undone[i];
                EXPECT_EQ(e.log[1], line);
            }
            EXPECT_EQ(e.log.back(), "Extraction failed.");
        }
    }
}

// A place that something takes during the job is not replaced unasked: a file saved under an output's name,
// another file where the user agreed to replace one, a folder, an input (on a disk that ignores letter case,
// or through a link). The output takes the next free name, a VobSub pair the same number, and the log says
// so; what the user agreed to replace still is.
TEST(JobRun, APlaceTakenDuringTheJob) {
    const struct {
        const char* what;
        std::vector<std::string> taken;  // made at places during the run
        bool agreedThenReplaced;         // film_track1.h264, agreed to, replaced by another file meanwhile
        bool input;                      // film_track1.h264 is the input's own entry
        std::vector<std::string> log;
        std::vector<std::string> newPlaces;
        bool inputsOtherName = false;  // film_track1.h264 is another name of the input's file (agreed to)
    } cases[] = {
        {"a file saved under a free name",
         {"/out/film_track2.aac"},
         false,
         false,
         {"Written as film_track2 (2).aac: film_track2.aac appeared during the job"},
         {"/out/film_track1.h264", "/out/film_track2 (2).aac", "/out/film_track3.idx", "/out/film_track3.sub"}},
        {"its numbered name taken too",
         {"/out/film_track2.aac", "/out/film_track2 (2).aac"},
         false,
         false,
         {"Written as film_track2 (3).aac: film_track2.aac appeared during the job"},
         {"/out/film_track1.h264", "/out/film_track2 (3).aac", "/out/film_track3.idx", "/out/film_track3.sub"}},
        {"another file where one was agreed to",
         {},
         true,
         false,
         {"Written as film_track1 (2).h264: film_track1.h264 appeared during the job"},
         {"/out/film_track1 (2).h264", "/out/film_track2.aac", "/out/film_track3.idx", "/out/film_track3.sub"}},
        {"an input",
         {},
         false,
         true,
         {"Written as film_track1 (2).h264: film_track1.h264 is an input of the job"},
         {"/out/film_track1 (2).h264", "/out/film_track2.aac", "/out/film_track3.idx", "/out/film_track3.sub"}},
        {"another name of an input, agreed to",
         {},
         false,
         false,
         {"Written as film_track1 (2).h264: film_track1.h264 is an input of the job"},
         {"/out/film_track1 (2).h264", "/out/film_track2.aac", "/out/film_track3.idx", "/out/film_track3.sub"},
         true},
        {"the companion of a pair",
         {"/out/film_track3.sub"},
         false,
         false,
         {"Written as film_track3 (2).sub: film_track3.sub appeared during the job"},
         {"/out/film_track1.h264", "/out/film_track2.aac", "/out/film_track3 (2).idx", "/out/film_track3 (2).sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlannedOutput sub = output("film_track3.sub", 0);
        sub.companion = true;
        sub.estimate = -1;
        JobPlan p =
            plan({{"film",
                   {output("film_track1.h264", 0), output("film_track2.aac", 0), output("film_track3.idx", 0), sub}}});
        if (c.input) p.files[0].input = "/out/film_track1.h264";
        Engine e(p);
        if (c.inputsOtherName) {
            e.disk.put(p.files[0].input, 5);
            e.disk.link("/out/film_track1.h264", p.files[0].input);
        } else {
            e.disk.put("/out/film_track1.h264", 5);
        }
        e.agree();
        e.run.start();
        writeAll(e.disk, e.thePlan, 0);
        for (const std::string& place : c.taken) e.disk.put(place, 1);
        if (c.agreedThenReplaced) e.disk.put("/out/film_track1.h264", 6);
        e.run.ended(0, exitStatus(0));
        e.take();
        EXPECT_TRUE(e.run.completed());
        std::vector<std::string> expected = c.log;
        expected.push_back("Extraction completed.");
        EXPECT_EQ(e.log, expected);
        for (const std::string& place : c.newPlaces) EXPECT_EQ(e.disk.files.count(place), 1u) << place;
        for (const std::string& place : c.taken) EXPECT_EQ(e.disk.files.at(place), 1u) << place;
        const bool kept = c.agreedThenReplaced || c.input || c.inputsOtherName;
        EXPECT_EQ(e.disk.files.at("/out/film_track1.h264"), c.agreedThenReplaced ? 6u : kept ? 5u : 100u);
    }
}

// What reaches the disk, and when: a rename that replaces a file comes after its journal and its new content
// are on the disk, and the output folder is flushed after the renames; a file that replaces nothing costs no
// flush at all.
TEST(JobRun, ReplacedFilesAreDurable) {
    for (const bool replacing : {true, false}) {
        SCOPED_TRACE(replacing ? "replacing" : "new names only");
        Engine e(plan({{"film", {output("film_track1.h264", 0), output("film_track2.aac", 0)}}}));
        if (replacing) e.disk.put("/out/film_track1.h264", 5);
        e.agree();
        e.run.start();
        writeAll(e.disk, e.thePlan, 0);
        e.run.ended(0, exitStatus(0));
        EXPECT_TRUE(e.run.completed());
        const std::string work = "/out/.kodra-7-0000aaaa/1/";
        std::vector<std::string> expected;
        if (replacing)
            expected = {"write /out/.kodra-7-0000aaaa/1.moves/journal", "flush " + work + "film_track1.h264",
                        "exchange " + work + "film_track1.h264 /out/film_track1.h264",
                        "rename " + work + "film_track2.aac /out/film_track2.aac", "flush /out/"};
        else
            expected = {"rename " + work + "film_track1.h264 /out/film_track1.h264",
                        "rename " + work + "film_track2.aac /out/film_track2.aac"};
        EXPECT_EQ(e.disk.events, expected);
    }
}

// The process killed in the middle of a file's moves (after any number of them): the next start's sweep
// undoes the journal, so that every place holds what it held before, and removes the leftover.
TEST(JobRun, KilledDuringTheMovesThenSwept) {
    for (const bool exchange : {true, false}) {
        for (int renames = 0; renames <= 5; ++renames) {
            SCOPED_TRACE(std::string(exchange ? "exchange, " : "aside, ") + std::to_string(renames));
            Engine e(plan({{"film",
                            {output("film_track1.h264", 0), output("film_track2.aac", 0),
                             output("cover.jpg", 0, 10, ItemKind::Attachment)}}}));
            e.disk.canExchange = exchange;
            e.disk.put("/out/film_track1.h264", 5);
            e.disk.put("/out/cover.jpg", 3);
            e.agree();
            const uint64_t old1 = e.disk.idOf("/out/film_track1.h264"), old3 = e.disk.idOf("/out/cover.jpg");
            e.run.start();
            writeAll(e.disk, e.thePlan, 0);
            e.disk.renamesLeft = renames;
            bool killed = false;
            try {
                e.run.ended(0, exitStatus(0));
            } catch (const MemoryDisk::Killed&) {
                killed = true;
            }
            // Exchanges make three renames, moving aside five.
            if (renames >= (exchange ? 3 : 5)) {
                EXPECT_FALSE(killed);
                continue;
            }
            ASSERT_TRUE(killed);
            // Another process, later: the lock went with the one that was killed.
            e.disk.renamesLeft = -1;
            e.disk.locked.clear();
            e.disk.me.pid = 8;
            e.disk.me.start = "s8";
            const std::vector<Message> lines = sweepWorkFolders(e.disk, "/out/", ".kodra-8-0000bbbb");
            EXPECT_EQ(e.disk.files,
                      (std::map<std::string, uint64_t>{{"/out/cover.jpg", 3}, {"/out/film_track1.h264", 5}}));
            EXPECT_EQ(e.disk.idOf("/out/film_track1.h264"), old1);
            EXPECT_EQ(e.disk.idOf("/out/cover.jpg"), old3);
            EXPECT_TRUE(e.disk.folders.empty());
            EXPECT_TRUE(e.disk.texts.empty());
            if (renames > 0) {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_TRUE(startsWith(lines[0].english(), "Put back as it was before an interrupted job: "))
                    << lines[0].english();
            }
        }
    }
}

// The run's outputs are looked at as they are: a link, a FIFO or a folder where an output or another file
// of the tool's should be is no output, is never moved, and fails the file.
TEST(JobRun, OutputsAreWhatTheySeem) {
    const struct {
        const char* what;
        const char* path;
        PlaceKind kind;
        const char* line;
    } cases[] = {
        {"a link as an output", "/out/.kodra-7-0000aaaa/1/film_track1.h264", PlaceKind::Link,
         "Not a file: film_track1.h264"},
        {"a FIFO as an output", "/out/.kodra-7-0000aaaa/1/film_track1.h264", PlaceKind::Fifo,
         "Not a file: film_track1.h264"},
        {"a link beside them", "/out/.kodra-7-0000aaaa/1/passwd", PlaceKind::Link, "Not a file: passwd"},
        {"a device beside them", "/out/.kodra-7-0000aaaa/1/null", PlaceKind::Device, "Not a file: null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e(plan({{"film", {output("film_track1.h264", 0)}}}));
        e.run.start();
        writeAll(e.disk, e.thePlan, 0);
        e.disk.files.erase(c.path);
        e.disk.others[c.path] = c.kind;
        e.run.ended(0, exitStatus(0));
        e.take();
        EXPECT_EQ(e.run.result(0), FileResult::Failed);
        ASSERT_FALSE(e.log.empty());
        EXPECT_EQ(e.log.front(), c.line);
        EXPECT_TRUE(e.disk.others.empty());
        EXPECT_TRUE(e.disk.files.empty());
    }
}

// A failed file's work folder goes when that file ends, while the others still run.
TEST(JobRun, AFailedFilesWorkFolderGoesWhenItEnds) {
    Engine e(plan({{"E01", {output("E01_track1.aac", 0)}}, {"E02", {output("E02_track1.aac", 1)}}}), 2);
    e.run.start();
    e.disk.put("/out/.kodra-7-0000aaaa/1/E01_track1.aac", 3);
    e.run.ended(0, exitStatus(2));
    EXPECT_FALSE(e.run.finished());
    EXPECT_FALSE(e.disk.exists("/out/.kodra-7-0000aaaa/1/"));
    EXPECT_FALSE(e.disk.exists("/out/.kodra-7-0000aaaa/1/E01_track1.aac"));
    EXPECT_TRUE(e.disk.exists("/out/.kodra-7-0000aaaa/2/"));
    EXPECT_EQ(e.disk.markerLock("/out/.kodra-7-0000aaaa/owner"), MarkerLock::Held);
    writeAll(e.disk, e.thePlan, 1);
    e.run.ended(1, exitStatus(0));
    EXPECT_TRUE(e.run.finished());
    EXPECT_TRUE(e.disk.folders.empty());
    EXPECT_TRUE(e.disk.locked.empty());
}

// The job's work folder can't be made (a read-only output folder): no file runs.
TEST(JobRun, NoWorkFolderNoRun) {
    Engine e(plan({{"E01", {output("E01_track1.aac", 0)}}, {"E02", {output("E02_track1.aac", 1)}}}));
    e.disk.unmakable.insert("/out/.kodra-7-0000aaaa/");
    e.run.start();
    e.take();
    EXPECT_TRUE(e.runner.started.empty());
    EXPECT_EQ(e.log, (std::vector<std::string>{
                         "Failed: E01.mkv", "Cannot make the work folder /out/.kodra-7-0000aaaa/: Permission denied",
                         "Failed: E02.mkv", "Cannot make the work folder /out/.kodra-7-0000aaaa/: Permission denied",
                         "Extraction failed."}));
}

// Each file's outputs beside it: the job's folder in each output folder a file with runs writes into (none
// where only a skipped file's would go), each file's outputs moved into its own; a folder whose job folder
// can't be made fails its own files alone.
TEST(JobRun, OutputsInSeveralFolders) {
    const auto besideEach = [] {
        JobPlan p = plan({{"E01", {output("E01_track1.aac", 0)}}, {"E02", {output("E02_track1.aac", 1)}}, {"E03", {}}});
        p.folders.clear();
        for (std::size_t i = 0; i < p.files.size(); ++i) {
            const std::string folder = "/s" + std::to_string(i + 1) + "/";
            p.folders.push_back({folder, folder + ".kodra-7-0000aaaa/"});
            FileJob& job = p.files[i];
            job.folder = i;
            job.workFolder = p.folders[i].work + std::to_string(i + 1) + "/";
            for (PlannedOutput& o : job.outputs) {
                const std::string name = fileNamePart(o.path, PathStyle::Posix);
                o.path = folder + name;
                o.workPath = job.workFolder + name;
            }
        }
        return p;
    };
    {
        Engine e(besideEach(), 2);
        e.run.start();
        EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{0, 1}));
        EXPECT_EQ(e.disk.markerLock("/s1/.kodra-7-0000aaaa/owner"), MarkerLock::Held);
        EXPECT_EQ(e.disk.markerLock("/s2/.kodra-7-0000aaaa/owner"), MarkerLock::Held);
        EXPECT_FALSE(e.disk.exists("/s3/.kodra-7-0000aaaa/"));
        for (std::size_t i : {1, 0}) {
            writeAll(e.disk, e.thePlan, i);
            e.run.ended(i, exitStatus(0));
        }
        EXPECT_TRUE(e.run.completed());
        EXPECT_EQ(e.disk.files,
                  (std::map<std::string, uint64_t>{{"/s1/E01_track1.aac", 100}, {"/s2/E02_track1.aac", 100}}));
        EXPECT_TRUE(e.disk.folders.empty());
        EXPECT_TRUE(e.disk.locked.empty());
    }
    {
        Engine e(besideEach(), 2);
        e.disk.unmakable.insert("/s1/.kodra-7-0000aaaa/");
        e.run.start();
        EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{1}));
        writeAll(e.disk, e.thePlan, 1);
        e.run.ended(1, exitStatus(0));
        e.take();
        EXPECT_EQ(e.log, (std::vector<std::string>{
                             "Failed: E01.mkv", "Cannot make the work folder /s1/.kodra-7-0000aaaa/: Permission denied",
                             "Completed: E02.mkv", "Skipped: E03.mkv (no German audio track)", "Extraction failed."}));
        EXPECT_EQ(e.disk.files, (std::map<std::string, uint64_t>{{"/s2/E02_track1.aac", 100}}));
    }
}

// At the start, what jobs that no longer run left in the output folder goes, and only that: an entry of
// exactly our name's form, a real folder of this user's, whose marker names this machine and this start of
// it, its lock free and its process gone. What looks like ours but isn't is left, and noted once.
TEST(JobRun, OnlyOurOwnLeftoversAreRemoved) {
    const auto marker = [](const char* host, const char* boot, int64_t pid, const char* start) {
        return ownerText({host, boot, pid, start, "uid 1000"});
    };
    const struct {
        const char* what;
        const char* name;
        bool folder;
        std::string marker;  // empty: none
        bool mine, locked, alive;
        bool removed;
        const char* note;
    } cases[] = {
        {"a job that was killed", ".kodra-3-0000ffff", true, marker("here", "boot-1", 3, "s3"), true, false, false,
         true, ""},
        {"its PID taken by another process since", ".kodra-3-0000ffff", true, marker("here", "boot-1", 3, "old"), true,
         false, true, true, ""},
        {"a job that runs", ".kodra-9-000000cc", true, marker("here", "boot-1", 9, "s9"), true, true, true, false, ""},
        {"a job in another PID namespace", ".kodra-4-0000abcd", true, marker("here", "boot-1", 4, "x"), true, true,
         false, false, ""},
        {"a job of another machine", ".kodra-5-0000abcd", true, marker("there", "boot-2", 5, "s5"), true, false, false,
         false, "Left alone: .kodra-5-0000abcd, a job's of another machine (there)"},
        {"a job of an earlier start", ".kodra-5-0000abcd", true, marker("here", "boot-0", 5, "s5"), true, false, false,
         false, "Left alone: .kodra-5-0000abcd, from before the system was started, or another machine's"},
        {"another user's", ".kodra-6-0000abcd", true, marker("here", "boot-1", 6, "s6"), false, false, false, false,
         "Left alone: .kodra-6-0000abcd, another user's"},
        {"no marker", ".kodra-6-0000abcd", true, "", true, false, false, false,
         "Left alone: .kodra-6-0000abcd, it names no owner"},
        {"a user's folder", ".kodra-2024-backup", true, "", true, false, false, false, ""},
        {"a user's file", ".kodra-77777-notes.txt", false, "", true, false, false, false, ""},
        {"a short tag", ".kodra-3-ff", true, marker("here", "boot-1", 3, "s3"), true, false, false, false, ""},
        {"a capital tag", ".kodra-3-0000FFFF", true, marker("here", "boot-1", 3, "s3"), true, false, false, false, ""},
        {"a leading zero", ".kodra-03-0000ffff", true, marker("here", "boot-1", 3, "s3"), true, false, false, false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e(plan({{"film", {output("film_track1.h264", 0)}}}));
        e.disk.me.host = "here";
        const std::string path = std::string("/out/") + c.name;
        if (c.folder) {
            e.disk.folders.insert(path + "/");
            e.disk.put(path + "/1/big.h264", 3000000);
            if (!c.marker.empty()) e.disk.texts[path + "/owner"] = c.marker;
            if (c.locked) e.disk.locked.insert(path + "/owner");
        } else {
            e.disk.put(path, 12);
        }
        if (!c.mine) e.disk.notMine.insert(path + "/");
        const int64_t pid = processIdInName(c.name, kWorkFolderPrefix);
        if (c.alive) e.disk.alive.insert(pid);
        e.run.start();
        e.take();
        EXPECT_EQ(e.disk.exists(path), !c.removed);
        EXPECT_EQ(e.disk.exists(c.folder ? path + "/1/big.h264" : path), !c.removed);
        std::vector<std::string> expected;
        if (*c.note) expected.push_back(c.note);
        EXPECT_EQ(std::vector<std::string>(e.log.begin(), e.log.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected);
        // Noted once: a second job on the same disk says nothing of it.
        Engine again(plan({{"film", {output("film_track1.h264", 0)}}}));
        again.disk.notedLeftovers = e.disk.notedLeftovers;
        EXPECT_TRUE(sweepWorkFolders(e.disk, "/out/", ".kodra-7-0000aaaa").empty());
    }
    EXPECT_EQ(processIdInName(".kodra-4711-1a2b3c4d", ".kodra-"), 4711);
    EXPECT_EQ(processIdInName("kodraX-12-000000ff.bat", "kodraX-", ".bat"), 12);
    EXPECT_EQ(processIdInName("kodraX-12-000000ff.bat", "kodraX-"), 0);
    EXPECT_EQ(processIdInName(".kodra-12", ".kodra-"), 0);
    EXPECT_EQ(processIdInName(".kodra--1-0000abcd", ".kodra-"), 0);
    EXPECT_EQ(ownName(kWorkFolderPrefix, 4711, ownTag(0x1a2b3c4d)), ".kodra-4711-1a2b3c4d");
}

// A job file whose owner was killed: the work folders it names (one in each output folder) are swept (their
// moves undone), then it goes; a running owner's, another machine's, and a link stay; one that records no
// owner goes when its PID doesn't run.
TEST(JobRun, JobFilesOfKilledJobs) {
    MemoryDisk disk;
    disk.me = {"here", "boot-1", 7, "s7", "uid 1000"};
    const auto record = [](int64_t pid, const char* host, const std::vector<std::string>& work) {
        return "#!/bin/sh\n# " + jobRecordLine({host, "boot-1", pid, "s" + std::to_string(pid), "uid 1000"}, work) +
               "\ncase \"$1\" in\nesac\n";
    };
    disk.texts["/run/kodraX-3-0000000a.bat"] = record(3, "here", {"/out/.kodra-3-0000000a/", "/s2/.kodra-3-0000000a/"});
    for (const std::string folder : {"/out/", "/s2/"}) {
        disk.folders.insert(folder + ".kodra-3-0000000a/");
        disk.texts[folder + ".kodra-3-0000000a/owner"] = ownerText({"here", "boot-1", 3, "s3", "uid 1000"});
        disk.put(folder + ".kodra-3-0000000a/1/partial.h264", 100);
    }
    disk.texts["/run/kodraX-9-0000000b.bat"] = record(9, "here", {"/out/.kodra-9-0000000b/"});
    disk.alive.insert(9);
    disk.texts["/run/kodraX-5-0000000c.bat"] = record(5, "there", {});
    disk.texts["/run/kodraX-6-0000000d.bat"] = "#!/bin/sh\n";  // as they once were
    disk.texts["/run/kodraX-2-0000000e.bat"] = "#!/bin/sh\n";
    disk.alive.insert(2);
    disk.others["/run/kodraX-4-0000000f.bat"] = PlaceKind::Link;
    disk.texts["/run/kodraX-7-00000010.bat"] = record(7, "here", {});  // this process's own
    sweepJobFiles(disk, "/run/", "kodraX-7-00000010.bat");
    EXPECT_FALSE(disk.exists("/run/kodraX-3-0000000a.bat"));
    EXPECT_FALSE(disk.exists("/out/.kodra-3-0000000a/"));
    EXPECT_FALSE(disk.exists("/s2/.kodra-3-0000000a/"));
    EXPECT_TRUE(disk.exists("/run/kodraX-9-0000000b.bat"));
    EXPECT_TRUE(disk.exists("/run/kodraX-5-0000000c.bat"));
    EXPECT_FALSE(disk.exists("/run/kodraX-6-0000000d.bat"));
    EXPECT_TRUE(disk.exists("/run/kodraX-2-0000000e.bat"));
    EXPECT_TRUE(disk.exists("/run/kodraX-4-0000000f.bat"));
    EXPECT_TRUE(disk.exists("/run/kodraX-7-00000010.bat"));
    // The record says what it was given, whatever a path holds.
    const std::string odd = "/out/a\nrm -rf ~ \"$x\"/.kodra-3-0000000a/";
    const auto back = readJobRecord(record(3, "here", {odd, "/b/"}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->workFolders, (std::vector<std::string>{odd, "/b/"}));
    EXPECT_EQ(back->owner, (OwnerRecord{"here", "boot-1", 3, "s3", "uid 1000"}));
    EXPECT_EQ(jobRecordLine(back->owner, {odd}).find('\n'), std::string::npos);
}

// The log as messages, for the window's translation, for every kind of line; made in another language,
// only the engine's own words change, never a name or a line of the tool.
TEST(JobRun, TheLogAsMessages) {
    // A job with a line of each kind: completed, failed with the tool's lines (one holding "%1"), a
    // missing and a cut output, thrown away and kept, skipped for lacking a track (with its message) and
    // for lacking nothing in particular, aborted, not started, the job's own last line.
    const auto script = [](Engine& e) {
        e.thePlan.files[2].lackingMessages = {
            Message::text(KODRA_TEXT("Test", "no %1 audio track"), {std::string("German")})};
        e.thePlan.files[3].lackingMessages.clear();
        e.disk.files["/out/E02_track1.aac"] = 5;
        e.run.start();
        e.run.line(0, "Warning: %1 of E01", true);
        writeAll(e.disk, e.thePlan, 0);
        e.disk.files["/out/.kodra-7-0000aaaa/1/extra.log"] = 9;
        e.run.ended(0, exitStatus(1));
        e.run.line(1, "Error: E02 %2", true);
        e.disk.files["/out/.kodra-7-0000aaaa/2/E02_track1.aac"] = 3;
        e.run.ended(1, exitStatus(2));
        e.run.abort();
        e.run.ended(4, stoppedEnd());
    };
    const auto job = [] {
        return plan({{"E01", {output("E01_track1.aac", 0)}},
                     {"E02", {output("E02_track1.aac", 1), output("E02_track2.aac", 1)}},
                     {"E03", {}},
                     {"E04", {}},
                     {"E05", {output("E05_track1.aac", 4)}},
                     {"E06", {output("E06_track1.aac", 5)}}});
    };
    Engine english(job());  // one at a time: E06 still waits when the job is aborted
    script(english);
    const std::vector<Message> lines = english.observer.lines;
    english.take();
    EXPECT_EQ(
        english.log,
        (std::vector<std::string>{
            "Completed: E01.mkv", "Warning: %1 of E01", "Also written: extra.log", "Failed: E02.mkv", "Error: E02 %2",
            "Not written: E02_track2.aac", "Incomplete: E02_track1.aac", "Your files were not touched: E02_track1.aac",
            "Skipped: E03.mkv (no German audio track)", "Skipped: E04.mkv (nothing of the selection)",
            "Aborted: E05.mkv", "Not started: E06.mkv", "Extraction aborted."}));
    // Every source text in brackets: the names and the tool's lines stay as they are.
    std::vector<std::string> inBrackets;
    for (const Message& line : lines) inBrackets.push_back(bracketed(line));
    EXPECT_EQ(inBrackets,
              (std::vector<std::string>{"[Completed: E01.mkv]", "Warning: %1 of E01", "[Also written: extra.log]",
                                        "[Failed: E02.mkv]", "Error: E02 %2", "[Not written: E02_track2.aac]",
                                        "[Incomplete: E02_track1.aac]", "[Your files were not touched: E02_track1.aac]",
                                        "[Skipped: E03.mkv ([no German audio track])]",
                                        "[Skipped: E04.mkv ([nothing of the selection])]", "[Aborted: E05.mkv]",
                                        "[Not started: E06.mkv]", "[Extraction aborted.]"}));
}

// The job's last line counts the files skipped, in the plural form of its language.
TEST(JobRun, CompletedWithFilesSkipped) {
    for (const std::size_t skipped : {1u, 2u}) {
        std::vector<std::pair<std::string, std::vector<PlannedOutput>>> files{{"E01", {output("E01_track1.aac", 0)}}};
        for (std::size_t i = 0; i < skipped; ++i) files.push_back({"S" + std::to_string(i), {}});
        Engine e(plan(files));
        e.run.start();
        writeAll(e.disk, e.thePlan, 0);
        e.run.ended(0, exitStatus(0));
        const std::vector<Message> lines = e.observer.lines;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().english(),
                  skipped == 1 ? "Extraction completed (1 file skipped)." : "Extraction completed (2 files skipped).");
        int64_t asked = -1;
        lines.back().in([&asked](const TextKey&, int64_t count) {
            asked = count;
            return std::string();
        });
        EXPECT_EQ(asked, static_cast<int64_t>(skipped));
    }
}

// Several at once, files start by decreasing work (their planned outputs' sizes, the input's where a track
// has no statistics), the first of equals first; the log keeps the order of the files.
TEST(JobRun, TheLargestStartFirst) {
    JobPlan p = plan({{"small", {output("s.aac", 0, 100)}},
                      {"big", {output("b.aac", 1, 900)}},
                      {"none", {}},
                      {"unknown", {output("u.aac", 3, -1)}},
                      {"middle", {output("m.aac", 4, 500)}},
                      {"small2", {output("t.aac", 5, 100)}}});
    p.files[3].inputSize = 700;
    Engine e(p, 2);
    e.run.start();
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{1, 3}));
    for (const std::size_t file : {3u, 1u}) {
        writeAll(e.disk, e.thePlan, file);
        e.run.ended(file, exitStatus(0));
    }
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{1, 3, 4, 0}));
    for (const std::size_t file : {0u, 4u}) {
        writeAll(e.disk, e.thePlan, file);
        e.run.ended(file, exitStatus(0));
    }
    writeAll(e.disk, e.thePlan, 5);
    e.run.ended(5, exitStatus(0));
    EXPECT_EQ(e.runner.started, (std::vector<std::size_t>{1, 3, 4, 0, 5}));
    EXPECT_EQ(e.observer.ended, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
}

// How many at once, and the log's line of why: a choice up to the cores (eight offered at least); automatic,
// the cores, at most the files and what half the memory holds at 40 MB a run, one where a disk seeks.
TEST(JobRun, FilesAtOnce) {
    constexpr uint64_t kGB = 1000ull * 1000 * 1000;
    using D = DiskSeeks;
    const struct {
        int chosen;
        std::size_t cores, files;
        DiskSeeks disk;
        uint64_t memory;
        std::size_t atOnce;
        const char* line;
    } cases[] = {
        {0, 15, 12, D::No, 0, 12, "12 files at once: 15 cores, the disk doesn't seek"},
        {0, 15, 40, D::Virtual, 0, 15, "15 files at once: 15 cores, a virtual disk, which doesn't seek"},
        {0, 4, 12, D::Cached, 0, 4, "4 files at once: 4 cores, the rotating disk's files are in memory"},
        {0, 15, 3, D::FastReads, 0, 3, "3 files at once: 15 cores, the rotating disk reads without seeking"},
        {0, 15, 12, D::Yes, 0, 1, "1 file at once: the disk of ep1.mkv seeks"},
        {0, 1, 12, D::No, 0, 1, "1 file at once: 1 core, the disk doesn't seek"},
        {3, 15, 12, D::Yes, 0, 3, "3 files at once, as chosen"},
        {1, 15, 12, D::No, 0, 1, "1 file at once, as chosen"},
        {8, 2, 1, D::No, 0, 8, "8 files at once, as chosen"},
        {9, 2, 1, D::No, 0, 8, "8 files at once, as chosen"},
        {20, 15, 30, D::No, 0, 15, "15 files at once, as chosen"},
        {0, 0, 0, D::No, 0, 1, "1 file at once: 0 cores, the disk doesn't seek"},
        {0, 64, 100, D::No, 24 * kGB, 64, "64 files at once: 64 cores, the disk doesn't seek"},
        {0, 64, 100, D::No, kGB, 12, "12 files at once: 64 cores, memory for no more, the disk doesn't seek"},
        {0, 64, 100, D::No, 50 * 1000 * 1000, 1, "1 file at once: 64 cores, memory for no more, the disk doesn't seek"},
        {6, 64, 100, D::No, kGB, 6, "6 files at once, as chosen"},
    };
    for (const auto& c : cases) {
        const AtOnce at = filesAtOnce(c.chosen, c.cores, c.files, c.disk, c.memory);
        EXPECT_EQ(at.files, c.atOnce) << c.line;
        EXPECT_EQ(atOnceLine(at, "ep1.mkv").english(), c.line);
    }
    EXPECT_EQ(mostFilesAtOnce(2), 8);
    EXPECT_EQ(mostFilesAtOnce(15), 15);
}

// A plan's files at once: only its files with runs count, and only their inputs are asked of, until one is on
// a disk that seeks; the verdict kept is the one that seeks, else the one that took the most looking.
TEST(JobRun, FilesAtOnceForAPlan) {
    const auto file = [](const char* input, bool runs) {
        FileJob job;
        job.input = input;
        if (runs) job.runs = {"run"};
        return job;
    };
    const struct {
        std::vector<FileJob> files;
        std::map<std::string, DiskSeeks> disks;
        std::size_t withRuns, atOnce;
        std::vector<std::string> asked;
        DiskSeeks found;
        std::string seeking;
    } cases[] = {
        {{file("a", true), file("b", false), file("c", true)}, {}, 2, 2, {"a", "c"}, DiskSeeks::No, ""},
        {{file("a", true), file("b", false), file("c", true)},
         {{"b", DiskSeeks::Yes}, {"c", DiskSeeks::Cached}},
         2,
         2,
         {"a", "c"},
         DiskSeeks::Cached,
         ""},
        {{file("a", true), file("b", true), file("c", true)},
         {{"a", DiskSeeks::Virtual}, {"b", DiskSeeks::Yes}},
         3,
         1,
         {"a", "b"},
         DiskSeeks::Yes,
         "b"},
        {{file("a", false), file("b", false)},
         {{"a", DiskSeeks::Yes}, {"b", DiskSeeks::Yes}},
         0,
         1,
         {},
         DiskSeeks::No,
         ""},
    };
    for (const auto& c : cases) {
        JobPlan plan;
        plan.files = c.files;
        std::vector<std::string> asked;
        const auto diskSeeks = [&](const std::string& input) {
            asked.push_back(input);
            const auto disk = c.disks.find(input);
            return disk == c.disks.end() ? DiskSeeks::No : disk->second;
        };
        EXPECT_EQ(filesWithRuns(plan), c.withRuns);
        const AtOnce at = filesAtOnce(0, 15, plan, diskSeeks);
        EXPECT_EQ(at.files, c.atOnce);
        EXPECT_EQ(at.disk, c.found);
        EXPECT_EQ(at.seeking, c.seeking);
        EXPECT_EQ(asked, c.asked);
        asked.clear();
        EXPECT_EQ(filesAtOnce(4, 15, plan, diskSeeks).files, 4u);  // a choice asks no disk
        EXPECT_TRUE(asked.empty());
    }
}

// Why a file failed, in a few words, for a driver that names it in one line; a file that didn't fail has no
// reason. The first of the causes counts: not started, the exit status, missing outputs, cut ones, a move.
TEST(JobRun, WhyAFileFailed) {
    enum class Writes { All, None, Cut };
    const struct {
        const char* what;
        RunEnd end;
        Writes writes;
        bool moveFails;
        bool noWorkFolder;
        FileResult result;
        const char* reason;
    } cases[] = {
        {"completed", exitStatus(0), Writes::All, false, false, FileResult::Completed, ""},
        {"exit status 2", exitStatus(2), Writes::All, false, false, FileResult::Failed, "exit status 2"},
        {"killed, nothing written", exitStatus(137), Writes::None, false, false, FileResult::Failed, "exit status 137"},
        {"not started",
         [] {
             RunEnd end;
             end.notStarted = true;
             return end;
         }(),
         Writes::None, false, false, FileResult::Failed, "could not be started"},
        {"nothing written", exitStatus(0), Writes::None, false, false, FileResult::Failed, "2 outputs not written"},
        {"one cut short", exitStatus(0), Writes::Cut, false, false, FileResult::Failed, "an output incomplete"},
        {"a move that fails", exitStatus(0), Writes::All, true, false, FileResult::Failed,
         "an output could not be moved into place"},
        {"no work folder", exitStatus(0), Writes::All, false, true, FileResult::Failed,
         "no work folder: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e(plan({{"film", {output("film_track1.h264", 0, 1000), output("film_track2.aac", 0, 1000)}}}));
        if (c.noWorkFolder) e.disk.unmakable.insert("/out/.kodra-7-0000aaaa/");
        if (c.moveFails) e.disk.unmovable.insert("/out/film_track2.aac");
        e.run.start();
        if (c.writes == Writes::All) writeAll(e.disk, e.thePlan, 0);
        if (c.writes == Writes::Cut) {
            writeAll(e.disk, e.thePlan, 0);
            e.disk.files["/out/.kodra-7-0000aaaa/1/film_track1.h264"] = 100;
        }
        if (!c.noWorkFolder) e.run.ended(0, c.end);
        EXPECT_TRUE(e.run.finished());
        EXPECT_EQ(e.run.result(0), c.result);
        EXPECT_EQ(failureReason(e.run.record(0)).english(), c.reason);
    }
}

// The engine keeps at most a line's cap of each of the tool's lines, whatever its runner hands it: lines
// longer than that are logged cut there. A progress report moves the bar before its CR has come.
TEST(JobRun, ALineIsKeptUpToItsCap) {
    const std::size_t cap = kodra::LineCutter::kMostLineBytes;
    Engine e(plan({{"film", {output("film_track1.h264", 0)}}}));
    e.run.start();
    e.run.line(0, std::string(4 * cap, 'w'), true);
    e.run.line(0, "Progress: 5%", false);
    EXPECT_EQ(e.run.percent(), 5);
    e.run.line(0, "Progress: 5%", true);
    e.run.line(0, std::string(cap + 1, 'u'), false);
    e.run.line(0, std::string(4 * cap, 'u'), false);
    e.run.ended(0, exitStatus(2));
    e.take();
    EXPECT_EQ(e.log, (std::vector<std::string>{std::string(cap, 'w'), std::string(cap, 'u'),
                                               "Not written: film_track1.h264", "Extraction failed."}));
}

// The records: each file's end told once, in the order of the files, with what it came to; a job of one
// file is named in the log only when skipped; the names a driver gives.
TEST(JobRun, RecordsInTheOrderOfTheFiles) {
    Engine two(plan({{"E01", {output("E01_track1.aac", 0)}}, {"E02", {}}, {"E03", {output("E03_track1.aac", 2)}}}), 2);
    EXPECT_EQ(two.run.fileName(1), "E02.mkv");
    two.run.setFileNames({"S01/E01.mkv", "S01/E02.mkv", "S01/E03.mkv"});  // a library's, told apart by paths
    two.run.start();
    EXPECT_TRUE(two.observer.ended.empty());  // E02 is skipped, but E01 before it still runs
    two.run.line(2, "Error: broken", true);
    two.run.ended(2, exitStatus(2));
    EXPECT_TRUE(two.observer.ended.empty());
    two.run.line(0, "Warning: of E01", true);
    writeAll(two.disk, two.thePlan, 0);
    two.run.ended(0, exitStatus(1));
    EXPECT_EQ(two.observer.ended, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(two.run.record(0).toolLines, (std::vector<std::string>{"Warning: of E01"}));
    EXPECT_EQ(two.run.record(1).result, FileResult::Skipped);
    EXPECT_EQ(two.run.record(2).cause, FailCause::ExitStatus);
    EXPECT_EQ(two.run.record(2).exitStatus, 2u);
    EXPECT_EQ(two.run.record(2).notWritten, (std::vector<std::string>{"E03_track1.aac"}));
    two.take();
    EXPECT_EQ(two.log,
              (std::vector<std::string>{"Completed: S01/E01.mkv", "Warning: of E01",
                                        "Skipped: S01/E02.mkv (no German audio track)", "Failed: S01/E03.mkv",
                                        "Error: broken", "Not written: E03_track1.aac", "Extraction failed."}));
    EXPECT_EQ(fileHeading(two.run, 2, true).english(), "Failed: S01/E03.mkv: exit status 2");

    Engine one(plan({{"film", {output("film_track1.h264", 0)}}}));
    one.run.start();
    one.run.line(0, "Error: broken", true);
    one.run.ended(0, exitStatus(2));
    one.take();
    EXPECT_EQ(one.log,
              (std::vector<std::string>{"Error: broken", "Not written: film_track1.h264", "Extraction failed."}));
}

// kodra-extract's view of the engine, on a terminal and in a log: which of a file's lines are shown, the
// status line redrawn in place, a failed file's reason in its heading, the tool's texts made fit to show.
TEST(JobStatus, TerminalAndPlainLines) {
    const auto drive = [](bool terminal) {
        JobStatus status(terminal);
        Engine e(plan({{"E01", {output("E01_track1.aac", 0)}},
                       {"E02", {output("E02_track1.aac", 1)}},
                       {"E03", {output("E03_track1.aac", 2)}},
                       {"E04", {}},
                       {"E05", {output("E05_track1.aac", 4)}}}),
                 2, &status);
        std::string text;
        e.run.start();
        text += status.update(e.run, 0);
        e.run.line(0, "Progress: 50%", true);
        text += status.update(e.run, 1000);
        text += status.update(e.run, 1000);  // nothing new: nothing drawn
        writeAll(e.disk, e.thePlan, 0);
        e.run.ended(0, exitStatus(0));
        e.run.line(1, "Warning: \x1b[2Jodd", true);
        writeAll(e.disk, e.thePlan, 1);
        e.run.ended(1, exitStatus(1));
        e.run.line(2, "Error: no room", true);
        e.run.ended(2, exitStatus(2));
        text += status.update(e.run, 4000);
        e.run.abort();
        e.run.ended(4, stoppedEnd());
        JobTally tally;
        JobStatus::count(e.run, tally);
        tally.notMatroska = 1;
        text += status.update(e.run, 5000);
        return text + status.finish(tally, true, 5000);
    };
    EXPECT_EQ(drive(false),
              "Completed: E01.mkv\n"
              "Completed: E02.mkv\n"
              "Warning: _[2Jodd\n"
              "Failed: E03.mkv: exit status 2\n"
              "Error: no room\n"
              "Not written: E03_track1.aac\n"
              "Skipped: E04.mkv (no German audio track)\n"
              "Aborted: E05.mkv\n"
              "Extraction interrupted: 2 completed, 1 failed, 1 skipped, 1 not Matroska, 1 aborted (00:05).\n");
    EXPECT_EQ(drive(true),
              "\r0 of 4 done, 2 running, 0 %"
              "\r0 of 4 done, 2 running, 12 %, about 00:08 left"
              "\r" +
                  std::string(46, ' ') +
                  "\r"
                  "Completed: E02.mkv\n"
                  "Warning: _[2Jodd\n"
                  "Failed: E03.mkv: exit status 2\n"
                  "Error: no room\n"
                  "Not written: E03_track1.aac\n"
                  "Skipped: E04.mkv (no German audio track)\n"
                  "3 of 4 done, 1 running, 50 %, about 00:04 left"
                  "\r" +
                  std::string(46, ' ') +
                  "\r"
                  "Aborted: E05.mkv\n"
                  "4 of 4 done, 0 running, 50 %, about 00:05 left"
                  "\r" +
                  std::string(46, ' ') +
                  "\r"
                  "Extraction interrupted: 2 completed, 1 failed, 1 skipped, 1 not Matroska, 1 aborted (00:05).\n");
}

// A job of one file: the engine names it nowhere; the view heads its lines with its name all the same.
TEST(JobStatus, AFileAloneIsNamed) {
    JobStatus status(false);
    Engine e(plan({{"film", {output("film_track1.h264", 0)}}}), 1, &status);
    e.run.start();
    e.run.ended(0, exitStatus(0));
    EXPECT_EQ(status.update(e.run, 0), "Failed: film.mkv: an output not written\nNot written: film_track1.h264\n");
    JobTally tally;
    JobStatus::count(e.run, tally);
    EXPECT_EQ(status.finish(tally, false, 61000), "Extraction failed: 1 failed (01:01).\n");
    EXPECT_EQ(status.update(e.run, 0), "");  // shown once

    JobStatus plain(false);
    Engine quiet(plan({{"film", {output("film_track1.h264", 0)}}}), 1, &plain);
    quiet.run.start();
    writeAll(quiet.disk, quiet.thePlan, 0);
    quiet.run.ended(0, exitStatus(0));  // not a line in the log of its own
    EXPECT_EQ(plain.update(quiet.run, 0), "Completed: film.mkv\n");
    EXPECT_EQ(JobStatus(false).finish(JobTally{3, 0, 2, 0, 0, 0}, false, 0),
              "Extraction completed: 3 completed, 2 skipped (00:00).\n");
}

// kodra-extract --json: a job told as events in the order things happened, each file's start before its end
// (E02 starts and ends between two updates), the ends in the order of the files, an output under the name it
// was written as, and the share done as it changes.
TEST(JobEvents, AJobAsEvents) {
    JobEvents events;
    Engine e(plan({{"E01", {output("E01_track1.aac", 0)}},
                   {"E02", {output("E02_track1.aac", 1)}},
                   {"E03", {}},
                   {"E04", {output("E04_track1.aac", 3)}},
                   {"E05", {output("E05_track1.aac", 4)}}}),
             1, &events);
    std::vector<std::string> lines;
    const auto update = [&] {
        const std::string text = events.update(e.run);
        for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
        }
    };
    e.run.start();
    update();
    e.run.line(0, "Progress: 50%", true);
    update();
    update();  // nothing changed: nothing told
    writeAll(e.disk, e.thePlan, 0);
    e.disk.put("/out/E01_track1.aac", 1);  // appeared during the job
    e.run.ended(0, exitStatus(0));
    e.run.line(1, "Error: no \"room\"", true);
    e.run.ended(1, exitStatus(2));
    update();
    e.run.abort();
    e.run.ended(3, stoppedEnd());
    update();
    const std::string head = "{\"event\":";
    const std::vector<std::string> expected = {
        head + "\"job_started\",\"schema\":1,\"files\":5,\"output_folder\":\"/out/\"}",
        head + "\"file_started\",\"schema\":1,\"file\":0,\"input\":\"/in/E01.mkv\",\"name\":\"E01.mkv\"}",
        head +
            "\"progress\",\"schema\":1,\"percent\":0,\"bytes_done\":0,\"bytes_total\":400,"
            "\"files_done\":0,\"files_running\":1}",
        head +
            "\"progress\",\"schema\":1,\"percent\":12,\"bytes_done\":50,\"bytes_total\":400,"
            "\"files_done\":0,\"files_running\":1}",
        head +
            "\"file_ended\",\"schema\":1,\"file\":0,\"input\":\"/in/E01.mkv\",\"name\":\"E01.mkv\","
            "\"result\":\"completed\",\"reason\":null,\"exit_status\":0,"
            "\"outputs\":[\"/out/E01_track1 (2).aac\"],\"not_written\":[],"
            "\"lines\":[\"Written as E01_track1 (2).aac: E01_track1.aac appeared during the job\"]}",
        head + "\"file_started\",\"schema\":1,\"file\":1,\"input\":\"/in/E02.mkv\",\"name\":\"E02.mkv\"}",
        head +
            "\"file_ended\",\"schema\":1,\"file\":1,\"input\":\"/in/E02.mkv\",\"name\":\"E02.mkv\","
            "\"result\":\"failed\",\"reason\":\"exit status 2\",\"exit_status\":2,\"outputs\":[],"
            "\"not_written\":[\"E02_track1.aac\"],"
            "\"lines\":[\"Error: no \\\"room\\\"\",\"Not written: E02_track1.aac\"]}",
        head +
            "\"file_ended\",\"schema\":1,\"file\":2,\"input\":\"/in/E03.mkv\",\"name\":\"E03.mkv\","
            "\"result\":\"skipped\",\"reason\":\"no German audio track\",\"exit_status\":null,"
            "\"outputs\":[],\"not_written\":[],\"lines\":[]}",
        head + "\"file_started\",\"schema\":1,\"file\":3,\"input\":\"/in/E04.mkv\",\"name\":\"E04.mkv\"}",
        head +
            "\"progress\",\"schema\":1,\"percent\":25,\"bytes_done\":100,\"bytes_total\":400,"
            "\"files_done\":2,\"files_running\":1}",
        head +
            "\"file_ended\",\"schema\":1,\"file\":3,\"input\":\"/in/E04.mkv\",\"name\":\"E04.mkv\","
            "\"result\":\"aborted\",\"reason\":null,\"exit_status\":null,\"outputs\":[],"
            "\"not_written\":[],\"lines\":[]}",
        head +
            "\"file_ended\",\"schema\":1,\"file\":4,\"input\":\"/in/E05.mkv\",\"name\":\"E05.mkv\","
            "\"result\":\"not_started\",\"reason\":null,\"exit_status\":null,\"outputs\":[],"
            "\"not_written\":[],\"lines\":[]}",
        head +
            "\"progress\",\"schema\":1,\"percent\":25,\"bytes_done\":100,\"bytes_total\":400,"
            "\"files_done\":4,\"files_running\":0}",
    };
    EXPECT_EQ(lines, expected);
}
