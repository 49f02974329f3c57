// The window's runner: ChildRunner's runs on the event loop (TDosCommand.h has the state table).
#include "tool/TDosCommand.h"

#include <QCoreApplication>
#include <QString>

#ifdef _WIN32
#include <QWinEventNotifier>
#else
#include <QSocketNotifier>
#endif

#include <algorithm>
#include <utility>

#include "tool/ChildRunner.h"

// One run: the runner's file numbered by the run's id. It lives until its terminated event has been
// delivered (and its start error shown).
struct TDosCommand::Run {
    enum class State { Going, Ended, Stopped, Released };

    bool delivering() const { return state == State::Going || state == State::Ended; }

    uint64_t id = 0;
    std::vector<std::string> lines;
    State state = State::Going;
    // Given by the runner: those from `next` on are not delivered yet.
    std::vector<kodra::RunEvent> events;
    std::size_t next = 0;
    bool inPump = false;
    bool terminatedSent = false;
};

TDosCommand::TDosCommand(QObject* parent) : QObject(parent) {
    m_due.setSingleShot(true);
    m_due.setTimerType(Qt::PreciseTimer);  // a stopped tree's forced end is due to the millisecond
    connect(&m_due, &QTimer::timeout, this, &TDosCommand::poll);
}

TDosCommand::~TDosCommand() {
    // No event is delivered any more; the runner ends the processes still alive without grace.
    OnNewLine = nullptr;
    OnTerminated = nullptr;
    OnStartError = nullptr;
    m_current = nullptr;
    m_runs.clear();
    delete m_notifier;  // before what it watches
    m_runner.reset();
}

void TDosCommand::Execute() {
    if (!CommandLine.empty()) ExecuteLines({CommandLine});
}

void TDosCommand::ExecuteLines(std::vector<std::string> lines) {
    if (lines.empty() || lines.front().empty()) return;
    if (m_current) stopRun(*m_current);
    auto run = std::make_unique<Run>();
    run->id = ++m_latestRunId;
    run->lines = std::move(lines);
    m_current = run.get();
    m_runs.push_back(std::move(run));
    runner().start(m_latestRunId);
    schedule();  // a line that can't start has its end waiting already
}

void TDosCommand::Stop() {
    if (m_current) stopRun(*m_current);
}

void TDosCommand::SetEnvironment(const QStringList& keyValuePairs) {
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(keyValuePairs.size()));
    for (const QString& entry : keyValuePairs) entries.push_back(entry.toStdString());
    m_environment = std::move(entries);
    if (m_runner) m_runner->setEnvironment(*m_environment);
}

kodra::ChildRunner& TDosCommand::runner() {
    if (m_runner) return *m_runner;
    m_runner = std::make_unique<kodra::ChildRunner>([this](std::size_t id) { return find(id)->lines; });
    if (m_environment) m_runner->setEnvironment(*m_environment);
#ifdef _WIN32
    if (void* ready = m_runner->readyEvent()) {
        m_notifier = new QWinEventNotifier(ready, this);
        connect(m_notifier, &QWinEventNotifier::activated, this, &TDosCommand::poll);
    }
#else
    if (const int ready = m_runner->readyDescriptor(); ready >= 0) {
        m_notifier = new QSocketNotifier(ready, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &TDosCommand::poll);
    }
#endif
    return *m_runner;
}

// The runner's events go to their runs' queues, and each run hands out what it has. A handler may start,
// stop or end runs, or run a nested event loop that comes here again, so each run is looked up anew.
void TDosCommand::poll() {
    if (!m_runner) return;
    std::vector<kodra::RunEvent> events = m_runner->wait(0);
    schedule();
    for (kodra::RunEvent& event : events)
        if (Run* run = find(event.file)) run->events.push_back(std::move(event));
    std::vector<uint64_t> ids;
    for (const auto& run : m_runs)
        if (run->next < run->events.size()) ids.push_back(run->id);
    for (uint64_t id : ids)
        if (Run* run = find(id)) pump(*run);
    releaseRunnerWhenIdle();
}

void TDosCommand::schedule() {
    const int due = m_runner ? m_runner->dueInMs() : -1;
    if (due < 0)
        m_due.stop();
    else
        m_due.start(due);
}

// Once no run and nothing of a stopped tree is left, the runner goes with what it holds of the system's.
void TDosCommand::releaseRunnerWhenIdle() {
    if (!m_runner || !m_runs.empty() || !m_runner->idle()) return;
    m_due.stop();
    if (m_notifier) {
        // This may be the notifier's own signal: it goes once that has returned.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    m_runner.reset();
}

TDosCommand::Run* TDosCommand::find(uint64_t id) const {
    for (const auto& run : m_runs)
        if (run->id == id) return run.get();
    return nullptr;
}

// Stop, or a newer Execute, for the current run.
void TDosCommand::stopRun(Run& run) {
    m_current = nullptr;
    if (run.state == Run::State::Ended) {
        // Its end is being reported right now: only released.
        run.state = Run::State::Released;
        return;
    }
    if (run.state != Run::State::Going) return;
    run.state = Run::State::Stopped;
    m_runner->stop(run.id);
    schedule();
}

// Everything a run hands to the window goes through here, and only one call of it is on the stack per
// run: a call from a nested event loop (a handler's modal dialog) leaves what has come meanwhile to the
// outer call, which goes on with it once the handler has returned.
void TDosCommand::pump(Run& run) {
    if (run.inPump) return;
    run.inPump = true;
    while (run.next < run.events.size() && !run.terminatedSent) {
        // Taken out of the queue before a handler has it: a nested loop may add to the queue meanwhile.
        kodra::RunEvent& event = run.events[run.next++];
        if (event.kind == kodra::RunEvent::Kind::Ended) {
            const kodra::RunEnd end = std::move(event.end);
            finishRun(run, end);
        } else if (run.delivering()) {  // a stopped run delivers no more text
            const std::string text = std::move(event.text);
            const TOutputType type = event.whole ? otEntireLine : otBeginningOfLine;
            deliverLine(text, type);
        }
    }
    run.events.clear();
    run.next = 0;
    run.inPump = false;
    if (!run.terminatedSent) return;
    if (m_current == &run) m_current = nullptr;
    m_runs.erase(std::find_if(m_runs.begin(), m_runs.end(), [&run](const auto& r) { return r.get() == &run; }));
    releaseRunnerWhenIdle();  // also after a start error's box, which may have run the last poll
}

void TDosCommand::finishRun(Run& run, const kodra::RunEnd& end) {
    // The handler of the run's last line may have stopped it or started another.
    const bool showStartError = end.notStarted && run.state == Run::State::Going;
    if (run.state == Run::State::Going) run.state = Run::State::Ended;
    // The runner had the stop before the end: the process was still alive then, and had to be ended.
    const uint32_t exitCode = end.stopped && !end.notStarted ? kStoppedExitCode : end.status;
    run.terminatedSent = true;
    deliverTerminated(exitCode, {run.id != m_latestRunId, run.state == Run::State::Stopped, end.status, end.reason});
    if (run.state == Run::State::Ended && m_current == &run) m_current = nullptr;
    run.state = Run::State::Released;
    if (showStartError && OnStartError) {
        try {
            OnStartError(QCoreApplication::translate("TDosCommand", "%1 doesn't exist.")
                             .arg(QString::fromStdString(run.lines.front()))
                             .toStdString());
        } catch (...) {
        }
    }
}

void TDosCommand::deliverLine(const std::string& text, TOutputType type) {
    if (!OnNewLine) return;
    try {
        OnNewLine(this, text, type);
    } catch (...) {
        // A handler that fails on one line loses that line only.
    }
}

void TDosCommand::deliverTerminated(uint32_t exitCode, Reported reported) {
    if (!OnTerminated) return;
    std::swap(reported, m_reported);  // what it held: a nested report inside a handler
    try {
        OnTerminated(this, exitCode);
    } catch (...) {
    }
    std::swap(reported, m_reported);
}

kodra::RunEnd kodra::terminatedRunEnd(const TDosCommand& runner) {
    RunEnd end;
    end.status = runner.TerminatedRunExitStatus();
    end.stopped = runner.TerminatedRunWasStopped();
    end.reason = runner.TerminatedRunStartError();
    end.notStarted = !end.reason.empty();
    return end;
}
