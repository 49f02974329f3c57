#pragma once
// The tool runner: runs one command line at a time as a child process and hands its merged
// standard output and standard error to the window, line by line, on the main thread.
//
// A run lies between one Execute and its terminated event: one command line (copied by Execute),
// one child process, one output stream and the line being assembled from it. At most one run is
// current; a stopped or replaced run is no longer current but still finishes.
//
// States of a run:
//
//   state            current  IsRunning   events still to come        next
//   ---------------  -------  ----------  --------------------------  ---------------------------------
//   going            yes      true        lines, then terminated      the process ends (or can't be
//                                                                     started): ended;
//                                                                     Stop or a newer Execute: stopped
//   ended            yes      true        the rest of the output,     the terminated handler returns,
//                                         the unfinished line,        or calls Stop or Execute: released
//                                         terminated (ExitCode =
//                                         exit status)
//   stopped          no       (another    terminated only, once the   its process has ended: released
//                             run's)      process has ended (ExitCode
//                                         259 if it had to be ended)
//   released         no       (another    OnStartError, if the run    none
//                             run's)      ended because it could not
//                                         be started
//
// Every run gets exactly one terminated event, after its last line. A run that ended by itself is
// still current inside its terminated handler, so IsRunning answers true there; a Stop there only
// releases it (no second event) and IsRunning then answers false.
//
// Delivery: every handler is called from the main thread's event loop (also a nested one, such as a
// modal dialog's), never from inside Execute or Stop. The output is cut into lines as LineCutter.h
// says (at most a line's cap of each; an unfinished line after a read that added to it). The lines of
// one run reach OnNewLine one at a time and in output order: while a handler of a run is busy (for
// instance in a modal dialog), that run's further output waits; another run's events may go on
// meanwhile. An exception thrown by a handler drops that one delivery; the run goes on with the next.
//
// Replaced runs: every Execute starts a run newer than all before it. Inside OnTerminated,
// TerminatedRunWasReplaced() tells whether a newer run has been started since the reported run
// began; such an end belongs to an older run and must neither complete nor stop anything, since
// what the window shows now belongs to the newer run. A run that was stopped by Stop with no
// Execute after it reports false.
//
// Start failures: a command line that doesn't split (unterminated quote), names no word, or names
// no program that can be run ends its run at once, without lines: its terminated event comes first
// (ExitCode kNotStartedExitCode), then OnStartError(<command line> + " doesn't exist."). A run that
// was stopped or replaced before its failure was reported shows no error. A run whose process
// creation fails (POSIX: exec refuses the file) ends the same way. Inside its terminated handler
// TerminatedRunStartError() has the reason in English: "<command line> doesn't exist.", or the error
// of process creation where it gives one (POSIX: "<program>: " and why exec refused it).
//
// How a run ended, inside its terminated handler: ExitCode, and for the job engine terminatedRunEnd
// below, which also tells a stopped run's own exit status and a run that could not start from a
// program's exit status 127.
//
// Processes (ProcessTree.h): each run's child and everything it starts is one tree, and stopping a
// run ends the whole tree (the tool under the batch script included). POSIX: the command line is
// split by shell word rules (ShellWords.h) and started without a shell; the tree is a process group
// that gets SIGTERM, and SIGKILL kStopGraceMs later for whatever of it is left. Windows: the whole
// command line goes to process creation; the tree is a job object, terminated at once.
// Standard input is a pipe that stays open and is never written.
//
// All of that is ChildRunner's (ChildRunner.h), the process runner kodra-extract drives too: this class
// gives it each run as a file of its own (numbered by the run), watches it from the event loop and
// makes its events the ones above. A runner is there only while a run or a stopped tree is, so a
// TDosCommand that isn't running holds nothing of the system's.
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tool/JobRun.h"
#include "tool/LineCutter.h"
#include "tool/ProcessTree.h"

namespace kodra {
class ChildRunner;
}  // namespace kodra
#ifdef _WIN32
class QWinEventNotifier;
#else
class QSocketNotifier;
#endif

class TDosCommand : public QObject {
    Q_OBJECT

public:
    // ExitCode of a run that was stopped while its process was still alive.
    static constexpr uint32_t kStoppedExitCode = 259;
    // ExitCode of a run that could not be started (it carries no meaning for the caller).
    static constexpr uint32_t kNotStartedExitCode = 127;
    // Time a stopped process tree has to end after SIGTERM before it gets SIGKILL (POSIX).
    static constexpr int kStopGraceMs = kodra::ProcessTree::kStopGraceMs;

    explicit TDosCommand(QObject* parent = nullptr);
    ~TDosCommand() override;

    std::string CommandLine;  // 8-bit text (UTF-8); copied by Execute
    std::function<void(TDosCommand* Sender, const std::string& NewLine, TOutputType OutputType)> OnNewLine;
    // ExitCode: the process's exit status; 128 + the signal number when a signal ended it by itself;
    // kStoppedExitCode or kNotStartedExitCode as above.
    std::function<void(TDosCommand* Sender, uint32_t ExitCode)> OnTerminated;
    // Shows the error box for a run that could not be started; called right after that run's
    // terminated event, with the command line followed by " doesn't exist.".
    std::function<void(const std::string& Message)> OnStartError;

    // Empty CommandLine: nothing happens. Otherwise the current run, if any, is stopped as by Stop
    // and a new run of CommandLine starts and becomes current. Returns at once.
    void Execute();
    // As Execute, for a run of several command lines (a file's runs of the tool on Windows): each starts once
    // the one before has ended by itself with exit status 0 or 1 (ChildRunner.h); the run's lines are all of
    // theirs, its terminated event that of the last that ran. A start error names the first line.
    void ExecuteLines(std::vector<std::string> lines);
    // Ends the current run, if any, and returns at once; its terminated event comes later.
    void Stop();
    bool IsRunning() const { return m_current != nullptr; }

    // The environment of the processes of later runs, as KEY=VALUE entries. Until this is called they
    // inherit the program's environment; afterwards they get exactly these entries.
    void SetEnvironment(const QStringList& keyValuePairs);

    // Valid inside OnTerminated (false elsewhere): a newer run was started since the reported run
    // began, so the handler must not complete or stop anything on its account.
    bool TerminatedRunWasReplaced() const { return m_reported.replaced; }
    // Valid inside OnTerminated as well (false, 0 and empty elsewhere). Stopped: Stop or a newer Execute
    // came for the reported run before its terminated event, whether its process then ended by itself,
    // by SIGTERM or by the forced end. Exit status: what its process ended with (128 + N for signal N),
    // also when ExitCode says kStoppedExitCode; kNotStartedExitCode when it could not be started. Start
    // error: why it could not be started; empty when it started.
    bool TerminatedRunWasStopped() const { return m_reported.stopped; }
    uint32_t TerminatedRunExitStatus() const { return m_reported.status; }
    const std::string& TerminatedRunStartError() const { return m_reported.startError; }

private:
    struct Run;
    // What OnTerminated is told of the run it reports, besides ExitCode.
    struct Reported {
        bool replaced = false;
        bool stopped = false;
        uint32_t status = 0;
        std::string startError;
    };

    kodra::ChildRunner& runner();
    void poll();
    void schedule();
    void releaseRunnerWhenIdle();
    Run* find(uint64_t id) const;
    void stopRun(Run& run);
    void pump(Run& run);
    void finishRun(Run& run, const kodra::RunEnd& end);
    void deliverLine(const std::string& text, TOutputType type);
    void deliverTerminated(uint32_t exitCode, Reported reported);

    std::unique_ptr<kodra::ChildRunner> m_runner;  // while a run or a stopped tree is there
#ifdef _WIN32
    QWinEventNotifier* m_notifier = nullptr;  // on m_runner's ready event
#else
    QSocketNotifier* m_notifier = nullptr;  // on m_runner's ready descriptor
#endif
    QTimer m_due;                              // when m_runner has something due by time
    std::vector<std::unique_ptr<Run>> m_runs;  // every run whose terminated event hasn't been delivered
    Run* m_current = nullptr;
    uint64_t m_latestRunId = 0;
    std::optional<std::vector<std::string>> m_environment;
    Reported m_reported;
};

namespace kodra {

// How the run that the runner reports ended, in the job engine's terms (the meanings kodra-extract's
// runner gives them too); inside OnTerminated.
RunEnd terminatedRunEnd(const TDosCommand& runner);

}  // namespace kodra
