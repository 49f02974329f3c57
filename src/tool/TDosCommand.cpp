#include "tool/TDosCommand.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <utility>

#include "tool/ChildRunner.h"

#ifdef _WIN32
#include <qt_windows.h>
#endif

namespace {

std::vector<std::string> utf8Entries(const QStringList& entries) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(entries.size()));
    for (const QString& entry : entries) out.push_back(entry.toStdString());
    return out;
}

}  // namespace

// One run. It lives until its terminated event has been delivered (and its start error shown), and
// is then deleted from the event loop; the runner's state table is in the header.
class TDosCommand::Run : public QObject {
public:
    enum class State { Going, Ended, Stopped, Released };

    Run(TDosCommand* owner, uint64_t id, std::string commandLine)
        : QObject(owner), m_owner(owner), m_id(id), m_commandLine(std::move(commandLine)) {}

    ~Run() override {
        if (m_process) {
            m_process->disconnect();
            // Only when the runner itself goes away with the run still alive: QProcess waits for
            // its process here, so make that wait short.
            if (m_process->state() != QProcess::NotRunning) m_tree->endNow();
        }
    }

    void start(const std::optional<QStringList>& environment) {
        const std::vector<std::string> environmentEntries =
            environment ? utf8Entries(*environment) : std::vector<std::string>();
        const std::optional<kodra::StartPlan> plan =
            kodra::planStart(m_commandLine, environment ? &environmentEntries : nullptr);
        if (!plan) {
            failStart();
            return;
        }
        m_process = new QProcess(this);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        if (environment) m_process->setEnvironment(*environment);
        // readyRead only comes from QProcess's notifier in the event loop (this code never calls
        // waitFor*), so it may be direct; the end and the errors are queued because QProcess may
        // report a start failure from inside start().
        connect(m_process, &QProcess::readyRead, this, &Run::pump);
        connect(
            m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                if (m_failedToStart) {
                    m_ownExitCode = kNotStartedExitCode;  // ended by the runner: it could not be adopted
                } else {
                    m_ownExitCode = status == QProcess::NormalExit ? static_cast<uint32_t>(exitCode)
                                                                   : 128U + static_cast<uint32_t>(exitCode);
                }
                m_processDone = true;
                pump();
            },
            Qt::QueuedConnection);
        connect(
            m_process, &QProcess::errorOccurred, this,
            [this](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart || m_processDone) return;
                m_failedToStart = true;
#ifndef _WIN32
                // planStart found the program, so exec itself failed; QProcess says why. (Windows: process
                // creation looks for the program itself, and a failure means the line names none.)
                m_startError = (m_process->program() + QStringLiteral(": ") + m_process->errorString()).toStdString();
#endif
                m_ownExitCode = kNotStartedExitCode;
                m_processDone = true;
                pump();
            },
            Qt::QueuedConnection);
#ifdef _WIN32
        // The whole command line goes to process creation in place of the one QProcess builds from
        // its program (which then only names the run); the child is created suspended and runs once
        // it is in the tree's job.
        m_nativeCommandLine = QString::fromStdString(plan->commandLine).toStdWString();
        m_process->setCreateProcessArgumentsModifier([this](QProcess::CreateProcessArguments* args) {
            args->applicationName = nullptr;
            args->arguments = m_nativeCommandLine.data();
            args->flags |= kodra::ProcessTree::kCreationFlags;
            m_created = args->processInformation;
        });
        m_process->start(QString::fromStdString(plan->commandLine), QStringList(), QIODevice::ReadWrite);
        if (m_process->state() != QProcess::NotRunning && m_created &&
            !m_tree->adopt(m_created->hProcess, m_created->hThread)) {
            m_failedToStart = true;  // adopt has ended the child; its end reports the failure
        }
#else
        m_process->setChildProcessModifier(&kodra::ProcessTree::prepareChild);
        QStringList arguments;
        for (const std::string& argument : plan->arguments) arguments << QString::fromStdString(argument);
        m_process->start(QString::fromStdString(plan->program), arguments, QIODevice::ReadWrite);
        if (m_process->processId() > 0) m_tree->adopt(m_process->processId());
#endif
    }

    // Stop, or a newer Execute, for this run while it is current.
    void stop() {
        if (m_state == State::Ended) {
            // Its end is being reported right now: only released.
            m_state = State::Released;
            return;
        }
        if (m_state != State::Going) return;
        m_state = State::Stopped;
        if (m_process && !m_processDone && m_process->state() != QProcess::NotRunning) {
            m_killed = true;
            if (m_tree->stop()) m_owner->endAfterGrace(m_tree);
        }
        // Output that is already buffered is dropped at the next pump.
    }

private:
    void failStart() {
        m_failedToStart = true;
        m_ownExitCode = kNotStartedExitCode;
        m_processDone = true;
        QMetaObject::invokeMethod(this, &Run::pump, Qt::QueuedConnection);
    }

    bool delivering() const {
        return m_state == State::Going || m_state == State::Ended;
    }

    // Everything this run hands to the window goes through here, and only one call of it is on the
    // stack per run: a call from a nested event loop (a handler's modal dialog) only notes that
    // there is more to do, and the outer call does it once the handler has returned.
    void pump() {
        if (m_inPump) {
            m_again = true;
            return;
        }
        m_inPump = true;
        do {
            m_again = false;
            deliverOutput();
            if (m_processDone && !m_terminatedSent) finishRun();
        } while (m_again && !m_terminatedSent);
        m_inPump = false;
        if (m_terminatedSent) {
            m_owner->forgetRun(this);
            deleteLater();
        }
    }

    void deliverOutput() {
        if (!m_process || !m_process->isOpen()) return;  // not open: it never started
        for (;;) {
            const QByteArray chunk = m_process->readAll();
            if (chunk.isEmpty()) return;
            if (!delivering()) continue;  // a stopped run delivers no more text
            m_lines.clear();
            const bool added = m_cutter.feed(chunk.constData(), static_cast<std::size_t>(chunk.size()), m_lines);
            for (const std::string& line : m_lines) {
                if (!delivering()) break;
                deliverLine(line, otEntireLine);
            }
            if (delivering() && added) deliverLine(m_cutter.partial(), otBeginningOfLine);
        }
    }

    void finishRun() {
        if (m_state == State::Going) {
            const std::string rest = m_cutter.finish();
            if (!rest.empty()) deliverLine(rest, otBeginningOfLine);
        }
        // The handler of that last piece may have stopped the run or started another.
        const bool showStartError = m_failedToStart && m_state == State::Going;
        if (m_state == State::Going) m_state = State::Ended;
        const uint32_t exitCode = m_killed ? kStoppedExitCode : m_ownExitCode;
        m_terminatedSent = true;
        deliverTerminated(exitCode,
                          {m_id != m_owner->m_latestRunId, m_state == State::Stopped, m_ownExitCode, startError()});
        if (m_state == State::Ended && m_owner->m_current == this) m_owner->m_current = nullptr;
        m_state = State::Released;
        if (showStartError && m_owner->OnStartError) {
            try {
                m_owner->OnStartError(QCoreApplication::translate("TDosCommand", "%1 doesn't exist.")
                                          .arg(QString::fromStdString(m_commandLine))
                                          .toStdString());
            } catch (...) {
            }
        }
    }

    void deliverLine(const std::string& text, TOutputType type) {
        if (!m_owner->OnNewLine) return;
        try {
            m_owner->OnNewLine(m_owner, text, type);
        } catch (...) {
            // A handler that fails on one line loses that line only.
        }
    }

    // Why the run could not be started; empty when it started.
    std::string startError() const {
        if (!m_failedToStart) return {};
        return m_startError.empty() ? kodra::noSuchLine(m_commandLine) : m_startError;
    }

    void deliverTerminated(uint32_t exitCode, Reported reported) {
        if (!m_owner->OnTerminated) return;
        std::swap(reported, m_owner->m_reported);  // what it held: a nested report inside a handler
        try {
            m_owner->OnTerminated(m_owner, exitCode);
        } catch (...) {
        }
        std::swap(reported, m_owner->m_reported);
    }

    TDosCommand* const m_owner;
    const uint64_t m_id;
    const std::string m_commandLine;
    QProcess* m_process = nullptr;
    const std::shared_ptr<kodra::ProcessTree> m_tree = std::make_shared<kodra::ProcessTree>();
#ifdef _WIN32
    std::wstring m_nativeCommandLine;            // must stay alive until process creation
    Q_PROCESS_INFORMATION* m_created = nullptr;  // QProcess's own record of the child
#endif
    kodra::LineCutter m_cutter;
    std::vector<std::string> m_lines;
    State m_state = State::Going;
    uint32_t m_ownExitCode = 0;
    bool m_processDone = false;  // the process has ended (or never started); all its output is buffered
    bool m_failedToStart = false;
    std::string m_startError;  // why, when process creation said so
    bool m_killed = false;     // stopped while its process was alive
    bool m_terminatedSent = false;
    bool m_inPump = false;
    bool m_again = false;
};

TDosCommand::TDosCommand(QObject* parent) : QObject(parent) {}

TDosCommand::~TDosCommand() {
    // No event is delivered any more; processes still alive are killed without grace.
    OnNewLine = nullptr;
    OnTerminated = nullptr;
    OnStartError = nullptr;
    m_current = nullptr;
    const std::vector<Run*> runs = std::move(m_runs);
    m_runs.clear();
    for (Run* run : runs) delete run;
    for (const auto& tree : m_treesInGrace) tree->endNow();
}

void TDosCommand::Execute() {
    if (CommandLine.empty()) return;
    if (m_current) stopRun(m_current);
    auto* run = new Run(this, ++m_latestRunId, CommandLine);
    m_runs.push_back(run);
    m_current = run;
    run->start(m_environment);
}

void TDosCommand::Stop() {
    if (m_current) stopRun(m_current);
}

void TDosCommand::SetEnvironment(const QStringList& keyValuePairs) {
    m_environment = keyValuePairs;
}

void TDosCommand::stopRun(Run* run) {
    m_current = nullptr;
    run->stop();
}

void TDosCommand::endAfterGrace(const std::shared_ptr<kodra::ProcessTree>& tree) {
    for (const auto& waiting : m_treesInGrace)
        if (waiting == tree) return;
    m_treesInGrace.push_back(tree);
    QTimer::singleShot(kStopGraceMs, this, [this, tree] {
        for (auto it = m_treesInGrace.begin(); it != m_treesInGrace.end(); ++it) {
            if (*it == tree) {
                m_treesInGrace.erase(it);
                break;
            }
        }
        tree->endNow();
    });
}

void TDosCommand::forgetRun(Run* run) {
    for (auto it = m_runs.begin(); it != m_runs.end(); ++it) {
        if (*it == run) {
            m_runs.erase(it);
            break;
        }
    }
    if (m_current == run) m_current = nullptr;
}

kodra::RunEnd kodra::terminatedRunEnd(const TDosCommand& runner) {
    RunEnd end;
    end.status = runner.TerminatedRunExitStatus();
    end.stopped = runner.TerminatedRunWasStopped();
    end.reason = runner.TerminatedRunStartError();
    end.notStarted = !end.reason.empty();
    return end;
}
