#include "tool/TDosCommand.h"

#include <QByteArray>
#include <QMetaObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <utility>

#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "tool/ShellWords.h"

namespace {

#ifndef CLOSE_RANGE_CLOEXEC
constexpr unsigned kCloseRangeCloexec = 1U << 2;
#else
constexpr unsigned kCloseRangeCloexec = CLOSE_RANGE_CLOEXEC;
#endif

// Runs in the child between fork and exec, so only async-signal-safe calls. The run gets a
// process group of its own, and no descriptor of the program's (the GUI's sockets, files the
// program holds open) survives into the tool: every one above stderr closes at exec.
void prepareChild() {
    ::setpgid(0, 0);
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3U, ~0U, kCloseRangeCloexec) == 0) return;
#endif
    rlimit limit{};
    int maxFd = 4096;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 65536) {
        maxFd = static_cast<int>(limit.rlim_cur);
    }
    for (int fd = 3; fd < maxFd; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file exec would run for the program word, searched like execvp does (a name without '/' in
// the PATH of the child's environment); empty when there is none. Checked before starting because
// QProcess (6.4) leaks a descriptor for every start that fails in exec.
std::string resolveProgram(const std::string& program, const std::optional<QStringList>& environment) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return isExecutableFile(program) ? program : std::string();
    std::string searchPath = "/bin:/usr/bin";
    if (environment) {
        for (const QString& entry : *environment) {
            if (entry.startsWith(QLatin1String("PATH="))) {
                searchPath = entry.mid(5).toLocal8Bit().toStdString();
                break;
            }
        }
    } else if (const char* path = ::getenv("PATH")) {
        searchPath = path;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = searchPath.find(':', start);
        std::string folder = searchPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + program;
        if (isExecutableFile(candidate)) return candidate;
        if (end == std::string::npos) return {};
        start = end + 1;
    }
}

// The group's id is its leader's pid. Before the child has made its group (a Stop right after
// Execute) the signal goes to the child alone.
void signalGroup(qint64 processGroup, int signal) {
    if (processGroup <= 0) return;
    const auto id = static_cast<pid_t>(processGroup);
    if (::kill(-id, signal) != 0 && errno == ESRCH) ::kill(id, signal);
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
            if (m_process->state() != QProcess::NotRunning) signalGroup(m_processGroup, SIGKILL);
        }
    }

    void start(const std::optional<QStringList>& environment) {
        const auto words = kodra::splitShellWords(m_commandLine);
        const std::string program = words && !words->empty() ? resolveProgram(words->front(), environment) : "";
        if (program.empty()) {
            failStart();
            return;
        }
        m_process = new QProcess(this);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        if (environment) m_process->setEnvironment(*environment);
        m_process->setChildProcessModifier(prepareChild);
        // readyRead only comes from QProcess's notifier in the event loop (this code never calls
        // waitFor*), so it may be direct; the end and the errors are queued because QProcess may
        // report a start failure from inside start().
        connect(m_process, &QProcess::readyRead, this, &Run::pump);
        connect(
            m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                m_ownExitCode = status == QProcess::NormalExit ? static_cast<uint32_t>(exitCode)
                                                               : 128U + static_cast<uint32_t>(exitCode);
                m_processDone = true;
                pump();
            },
            Qt::QueuedConnection);
        connect(
            m_process, &QProcess::errorOccurred, this,
            [this](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart || m_processDone) return;
                m_failedToStart = true;
                m_ownExitCode = kNotStartedExitCode;
                m_processDone = true;
                pump();
            },
            Qt::QueuedConnection);

        QStringList arguments;
        for (std::size_t i = 1; i < words->size(); ++i) arguments << QString::fromLocal8Bit((*words)[i]);
        m_process->start(QString::fromLocal8Bit(program), arguments, QIODevice::ReadWrite);
        m_processGroup = m_process->processId();
        // Also made from this side, so that the group exists before Stop can be called, whatever
        // the child has done so far (EACCES once it has exec'd: it made the group itself then).
        if (m_processGroup > 0) ::setpgid(static_cast<pid_t>(m_processGroup), static_cast<pid_t>(m_processGroup));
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
            signalGroup(m_processGroup, SIGTERM);
            m_owner->killGroupAfterGrace(m_processGroup);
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

    bool delivering() const { return m_state == State::Going || m_state == State::Ended; }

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
            m_cutter.feed(chunk.constData(), static_cast<std::size_t>(chunk.size()), m_lines);
            for (const std::string& line : m_lines) {
                if (!delivering()) break;
                deliverLine(line, otEntireLine);
            }
            if (delivering() && !m_cutter.partial().empty()) deliverLine(m_cutter.partial(), otBeginningOfLine);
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
        deliverTerminated(exitCode);
        if (m_state == State::Ended && m_owner->m_current == this) m_owner->m_current = nullptr;
        m_state = State::Released;
        if (showStartError && m_owner->OnStartError) {
            try {
                m_owner->OnStartError(m_commandLine + " doesn't exist.");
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

    void deliverTerminated(uint32_t exitCode) {
        if (!m_owner->OnTerminated) return;
        const bool outer = m_owner->m_reportingReplacedRun;  // a nested report inside a handler
        m_owner->m_reportingReplacedRun = m_id != m_owner->m_latestRunId;
        try {
            m_owner->OnTerminated(m_owner, exitCode);
        } catch (...) {
        }
        m_owner->m_reportingReplacedRun = outer;
    }

    TDosCommand* const m_owner;
    const uint64_t m_id;
    const std::string m_commandLine;
    QProcess* m_process = nullptr;
    qint64 m_processGroup = 0;
    kodra::LineCutter m_cutter;
    std::vector<std::string> m_lines;
    State m_state = State::Going;
    uint32_t m_ownExitCode = 0;
    bool m_processDone = false;  // the process has ended (or never started); all its output is buffered
    bool m_failedToStart = false;
    bool m_killed = false;  // stopped while its process was alive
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
    for (qint64 group : m_groupsInGrace) signalGroup(group, SIGKILL);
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

void TDosCommand::killGroupAfterGrace(qint64 processGroup) {
    if (processGroup <= 0 || !m_groupsInGrace.insert(processGroup).second) return;
    QTimer::singleShot(kStopGraceMs, this, [this, processGroup] {
        m_groupsInGrace.erase(processGroup);
        // Zombies count as left too; SIGKILL does them no harm, and while one is there the group's
        // id can't have been reused.
        if (::kill(-static_cast<pid_t>(processGroup), 0) == 0) ::kill(-static_cast<pid_t>(processGroup), SIGKILL);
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
