#pragma once
// The process runner of both drivers, one implementation per platform: each file's part of a job (or each
// of the window's runs, TDosCommand.h) started as a child process with a process tree of its own
// (ProcessTree.h), its merged standard output and standard error cut into lines (LineCutter.h), its end
// reported once. A file's part may be several command lines (a file's runs of the tool, started directly on
// Windows): each is started once the one before has ended by itself with exit status 0 or 1, in a tree of
// its own; the file's lines are all of theirs in order, and its one end is that of the last that ran (an
// exit status of 2 or more, a line that can't start or a stop ends the part there). Events are collected
// by wait(), in the driver's loop; start and stop never report anything themselves, so the driver is never
// reentered.
//
// A run, from start(file):
//
//   state      event                             next       what wait() gives
//   ---------  --------------------------------  ---------  ---------------------------------------------
//   (start)    the line doesn't start (no such   ended      ended: notStarted, with the reason (stopped
//              program, the creation fails)                 set when a stop came before wait gave it)
//   (start)    started                           running
//   running    output                            running    its whole lines, then the unfinished one (not
//                                                           whole) after a read that added to it
//   running    the child ends                    ended      the rest of its output, the unfinished line
//                                                           (not whole), ended: its exit status (128 + N
//                                                           for signal N)
//   running    stop                              stopping   nothing yet: the tree is asked to end
//                                                           (POSIX: SIGTERM to the group, SIGKILL
//                                                           ProcessTree::kStopGraceMs later to what is
//                                                           left; Windows: the job ends at once)
//   stopping   the child ends                    ended      as above, ended.stopped set
//
// ended.stopped and ended.notStarted mean what RunEnd (JobRun.h) says. On POSIX the child's end is its own,
// whether or not something it started still holds its output open, and what that writes later is not the
// run's; on Windows the end waits for the output's end too (a stopped tree ends as a whole there), and what
// is left of the tree then ends with it (its job kills on close: ProcessTree.h). A stopped tree outlives its
// run's end until nothing of it is left: on POSIX until its group has no process any more (its killed
// processes reaped too), which after the forced end is waited for a few seconds at most (ChildRunnerPosix.cpp
// says why). idle() is false until then, so a driver that waits for idle()
// leaves no process of a stopped run behind. endAllNow() stops every run with its grace cut short: every
// tree gets its forced end at once. POSIX: signals the program ignores or blocks are given back their
// defaults in the child, and no descriptor of the program's survives into it.
//
// Two drivers, two ways of waiting. kodra-extract blocks in wait(timeout), which wakeRunners ends. The
// window's event loop watches readyDescriptor() (Windows: readyEvent()) and calls wait(0) when it is ready
// or dueInMs() has passed, whichever comes first; wait(0) never blocks. A wait reads each child's output
// once at most (but for the rest at its end), so neither a driver nor the other children wait for a child
// that writes without pause.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tool/JobRun.h"

namespace kodra {

// What happened to a run, in the order it happened.
struct RunEvent {
    enum class Kind { Line, Ended } kind = Kind::Line;
    std::size_t file = 0;
    std::string text;   // Line: the line's text
    bool whole = true;  // Line: false for the beginning of a line whose end hasn't come
    RunEnd end;         // Ended
};

class ChildRunner : public FileRunner {
public:
    // The command lines of a file's part: one at least (Job::commandsOf).
    using LinesOf = std::function<std::vector<std::string>(std::size_t)>;
    // kodra-extract's: linesOf(file) are the command lines of the file's part;
    // environment the children's, KEY=VALUE (POSIX; Windows: the program's own is inherited); standard input
    // empty (POSIX /dev/null, Windows a pipe never written), so the tool never waits for it, and a run in a
    // process group of its own never reads the terminal.
    ChildRunner(LinesOf linesOf, std::vector<std::string> environment);
    // The window's (TDosCommand.h): the program's own environment until setEnvironment; standard input a pipe
    // that stays open and is never written; driven through readyDescriptor (readyEvent) and wait(0), so
    // wakeRunners doesn't concern it.
    explicit ChildRunner(LinesOf linesOf);
    // Ends every tree still there at once and waits for the children.
    ~ChildRunner() override;
    ChildRunner(const ChildRunner&) = delete;
    ChildRunner& operator=(const ChildRunner&) = delete;

    void start(std::size_t file) override;
    void stop(std::size_t file) override;

    // The environment of the children of later starts: exactly these entries, KEY=VALUE, on both platforms.
    void setEnvironment(std::vector<std::string> environment);

    // Waits until something happens, at most timeoutMs (or until wakeRunners), and gives what has
    // happened since the last call.
    std::vector<RunEvent> wait(int timeoutMs);
#ifdef _WIN32
    // A manual-reset event, signalled while wait(0) has output or an end to give; wait resets it.
    void* readyEvent() const;
#else
    // A descriptor that is readable while wait(0) has output or an end to give.
    int readyDescriptor() const;
#endif
    // How long until wait(0) has something to do that readyDescriptor (readyEvent) doesn't show: 0 when it
    // has events already, -1 when nothing is due by time.
    int dueInMs() const;
    // No run is going and nothing of a stopped tree is left.
    bool idle() const;
    // Stops every run and ends every tree now, a stopped one's grace cut short (a second interrupt).
    void endAllNow();

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// Ends a runner's wait at once, from a signal handler (async-signal-safe) or another thread.
void wakeRunners();

class LineCutter;

// Where each file's part is in its command lines, as both platforms' runners keep it (ChildRunner.cpp).
class LineSequences {
public:
    explicit LineSequences(ChildRunner::LinesOf linesOf) : m_linesOf(std::move(linesOf)) {}
    // A file's part begins: its first line (empty when it has none).
    std::string begin(std::size_t file);
    // The line of the file that is to start now.
    std::string current(std::size_t file) const;
    // No further line of the file starts (a stop).
    void stop(std::size_t file);
    // Of the events of a wait, the end of a line after which the next is due is taken out; the files whose
    // next line is to start now, in the order of their ends.
    std::vector<std::size_t> advance(std::vector<RunEvent>& events);

private:
    struct Part {
        std::vector<std::string> lines;
        std::size_t next = 0;  // the line running, or to start
        bool stopped = false;
    };
    ChildRunner::LinesOf m_linesOf;
    std::vector<std::pair<std::size_t, Part>> m_parts;  // few at once: looked through
    Part* find(std::size_t file);
    const Part* find(std::size_t file) const;
};

// The events both platforms' runners make of a run (ChildRunner.cpp).
// A read of the file's output: its whole lines, then the unfinished one (not whole) when the read added to it
// (LineCutter.h).
void addReadEvents(std::size_t file, LineCutter& cutter, const char* data, std::size_t size,
                   std::vector<RunEvent>& events);
// The run's end: the unfinished line (not whole) when there is one, then Ended with its exit status.
void addEndEvents(std::size_t file, LineCutter& cutter, uint32_t status, bool stopped, std::vector<RunEvent>& events);
// A run that could not start: Ended, notStarted, exit status 127, with the reason.
RunEvent notStartedEvent(std::size_t file, std::string reason);
// A stop for a file whose end is among the events not yet given: that end was stopped too.
void markStopped(std::size_t file, std::vector<RunEvent>& events);
// The reason for a line that names no program that can start: "LINE doesn't exist."
std::string noSuchLine(const std::string& line);

}  // namespace kodra
