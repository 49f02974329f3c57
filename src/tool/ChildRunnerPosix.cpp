// The runner on POSIX (ChildRunner.h has the table): posix_spawn, one pipe for both output streams, and one
// epoll descriptor through which the children's pipes and ends are watched, by wait() or by the window's
// event loop (readyDescriptor).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tool/ChildRunner.h"
#include "tool/LineCutter.h"
#include "tool/ProcessTree.h"

namespace kodra {

namespace {

using Clock = std::chrono::steady_clock;

// The wake pipe, made once by kodra-extract's runner: a signal handler writes a byte, wait() watches it.
int g_wake[2] = {-1, -1};

void makeWakePipe() {
    if (g_wake[0] >= 0) return;
    if (::pipe(g_wake) != 0) return;
    for (int fd : g_wake) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
}

// A descriptor that turns readable once the child has ended (close-on-exec), so that its end is seen at
// once even while something it started holds its output open; -1 where the system has none, and the end
// is then looked for by time.
int endDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// Without an end descriptor, after the end of the output the child's end follows in a moment: looked for
// often at first, then seldom (a tool that closed its output and runs on, or one whose output something it
// started holds open). The same for whether anything of a stopped tree is left.
constexpr int kSoonMs = 1;
constexpr int kLaterMs = 50;
constexpr auto kSoonOnce = std::chrono::milliseconds(kSoonMs);
constexpr auto kLaterOnce = std::chrono::milliseconds(kLaterMs);
constexpr auto kSoonFor = std::chrono::milliseconds(20);
constexpr std::size_t kReadSize = 64 * 1024;
// After its forced end a stopped tree is waited for until nothing of it is left, its killed processes
// reaped, but no longer than this: a process stuck in the kernel (uninterruptible I/O on a dead device or
// mount) dies only when that call returns, and where the system's first process is slow to reap orphans or
// never does, a killed grandchild stays a zombie in the group. Neither may hold the driver for good, and
// after SIGKILL neither runs anything of the job any more.
constexpr auto kGoneWithin = std::chrono::seconds(5);
// Reads of one child's output in one wait: one, so that a child that writes without pause starves neither
// the others nor the driver (the window's event loop gets its turn after every read, as its timers need).
// At the child's end, what is left in the pipe is read at once, up to kDrainReads reads.
constexpr int kReadsPerWait = 1;
constexpr int kDrainReads = 64;
constexpr int kMostReadyAtOnce = 64;

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

struct ChildRunner::Impl {
    struct Child {
        std::size_t file = 0;
        pid_t pid = 0;
        int output = -1;  // the read end; -1 once its end has come
        int ended = -1;   // endDescriptor; -1 when there is none
        std::shared_ptr<ProcessTree> tree = std::make_shared<ProcessTree>();
        LineCutter cutter;
        bool stopping = false;
        Clock::time_point outputEnded{};
    };
    // A stopped tree: its forced end due, then (forced) waited for until its group is gone. Whether anything
    // of the group is left is looked at by time only (lookAt), not at every wait: many trees may be waited
    // for at once while output keeps the waits coming.
    struct Grace {
        std::shared_ptr<ProcessTree> tree;
        pid_t group = 0;
        Clock::time_point due{};
        bool forced = false;
        Clock::time_point forcedAt{};
        Clock::time_point lookAt{};
    };

    explicit Impl(LinesOf linesOf) : sequences(std::move(linesOf)) {
        ready = ::epoll_create1(EPOLL_CLOEXEC);
        if (ready < 0) readyError = errno;
    }

    ~Impl() {
        for (int fd : {ready, input, heldInput})
            if (fd >= 0) ::close(fd);
    }

    LineSequences sequences;
    std::optional<std::vector<std::string>> environment;  // none: the program's own
    // The window's runs read the one end of a pipe whose other end is held here, never written; -1: /dev/null.
    int input = -1;
    int heldInput = -1;
    int ready = -1;  // the epoll descriptor
    int readyError = 0;
    std::vector<std::unique_ptr<Child>> children;
    std::vector<Grace> grace;
    std::vector<RunEvent> pending;

    void watch(int fd) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        ::epoll_ctl(ready, EPOLL_CTL_ADD, fd, &event);
    }

    void closeWatched(int& fd) {
        if (fd < 0) return;
        ::epoll_ctl(ready, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        fd = -1;
    }

    void notStarted(std::size_t file, std::string reason) {
        pending.push_back(notStartedEvent(file, std::move(reason)));
    }

    void start(std::size_t file, const std::string& line) {
        const std::optional<StartPlan> plan = planStart(line, environment ? &*environment : nullptr);
        if (!plan) {
            notStarted(file, noSuchLine(line));
            return;
        }
        if (ready < 0) {
            notStarted(file, std::strerror(readyError));  // a child that can't be watched is not started
            return;
        }
        // posix_spawn, not fork: no copy of this process's memory map is made, however large the window
        // has grown, and an exec that fails is told by its return.
        std::vector<std::string> words{plan->program};
        words.insert(words.end(), plan->arguments.begin(), plan->arguments.end());
        std::vector<std::string> env = environment ? *environment : std::vector<std::string>();
        std::vector<char*> argv = pointers(words), envp = pointers(env);
        char** const childEnvironment = environment ? envp.data() : environ;
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0) {
            notStarted(file, std::strerror(errno));
            return;
        }
        const int in = input >= 0 ? input : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_t actions;
        ::posix_spawnattr_init(&attributes);
        ::posix_spawn_file_actions_init(&actions);
        pid_t pid = -1;
        int error = in >= 0 ? ::posix_spawn_file_actions_adddup2(&actions, in, 0) : 0;
        if (error == 0) error = ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        if (error == 0) error = ::posix_spawn_file_actions_adddup2(&actions, output[1], 2);
        if (error == 0 && !ProcessTree::prepareSpawn(attributes, actions)) error = EINVAL;  // after the dup2s
        if (error == 0) error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), childEnvironment);
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
        if (in >= 0 && in != input) ::close(in);
        ::close(output[1]);
        if (error != 0) {
            ::close(output[0]);
            notStarted(file, plan->program + ": " + std::strerror(error));
            return;
        }
        auto child = std::make_unique<Child>();
        child->file = file;
        child->pid = pid;
        child->tree->adopt(pid);
        ::fcntl(output[0], F_SETFL, ::fcntl(output[0], F_GETFL) | O_NONBLOCK);
        child->output = output[0];
        watch(child->output);
        child->ended = endDescriptor(pid);
        if (child->ended >= 0) watch(child->ended);
        children.push_back(std::move(child));
    }

    void stop(std::size_t file) {
        sequences.stop(file);
        markStopped(file, pending);
        for (auto& child : children) {
            if (child->file != file || child->stopping) continue;
            child->stopping = true;
            if (child->tree->stop())
                grace.push_back(
                    {child->tree, child->pid, Clock::now() + std::chrono::milliseconds(ProcessTree::kStopGraceMs)});
        }
    }

    // Reads what the child has written, `reads` reads at most; its output is closed at its end.
    void readOutput(Child& child, std::vector<RunEvent>& events, int reads) {
        char buffer[kReadSize];
        for (int i = 0; i < reads && child.output >= 0; ++i) {
            const ssize_t got = ::read(child.output, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (got <= 0) {
                closeWatched(child.output);
                child.outputEnded = Clock::now();
                return;
            }
            addReadEvents(child.file, child.cutter, buffer, static_cast<std::size_t>(got), events);
        }
    }

    // The child's end, when it has come: what is left of its output first.
    bool reap(Child& child, std::vector<RunEvent>& events) {
        int raw = 0;
        const pid_t got = ::waitpid(child.pid, &raw, WNOHANG);
        if (got != child.pid) return false;
        // Whatever it wrote is in the pipe now (a pipe holds at most a few reads); what something it started
        // writes later is not its run's.
        readOutput(child, events, kDrainReads);
        closeWatched(child.output);
        closeWatched(child.ended);
        const uint32_t status =
            WIFEXITED(raw) ? static_cast<uint32_t>(WEXITSTATUS(raw)) : 128U + static_cast<uint32_t>(WTERMSIG(raw));
        addEndEvents(child.file, child.cutter, status, child.stopping, events);
        return true;
    }

    // The forced ends that are due (all of them when now), and the trees of which nothing is left let go.
    void endGrace(bool now) {
        const Clock::time_point at = Clock::now();
        for (auto it = grace.begin(); it != grace.end();) {
            if (!it->forced && (now || at >= it->due)) {
                it->tree->endNow();
                it->forced = true;
                it->forcedAt = at;
            }
            // The group lives as long as any of its processes, a zombie not yet reaped included; the child
            // itself is looked at apart, since it may have left the group. After the forced end it is looked
            // at often at first, as its processes die.
            const bool look = at >= it->lookAt;
            if (look) it->lookAt = at + (it->forced && at - it->forcedAt < kSoonFor ? kSoonOnce : kLaterOnce);
            const bool alive =
                std::any_of(children.begin(), children.end(), [&](const auto& c) { return c->tree == it->tree; });
            const bool gone = look && !alive && ::kill(-it->group, 0) != 0 && errno == ESRCH;
            if (gone || (it->forced && at - it->forcedAt >= kGoneWithin))
                it = grace.erase(it);
            else
                ++it;
        }
    }

    int dueInMs() const {
        if (!pending.empty()) return 0;
        const Clock::time_point now = Clock::now();
        long long due = -1;
        const auto sooner = [&due](long long ms) {
            ms = std::max(ms, 0LL);
            if (due < 0 || ms < due) due = ms;
        };
        const auto until = [&now](Clock::time_point at) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(at - now).count() + 1;
        };
        for (const Grace& g : grace) {
            if (!g.forced) sooner(until(g.due));
            sooner(until(g.lookAt));
        }
        for (const auto& child : children) {
            if (child->ended >= 0) continue;  // its end is watched
            sooner(child->output < 0 && now - child->outputEnded < kSoonFor ? kSoonMs : kLaterMs);
        }
        return static_cast<int>(due);
    }

    std::vector<RunEvent> wait(int timeoutMs) {
        std::vector<RunEvent> events = std::exchange(pending, {});
        int timeout = events.empty() ? std::max(timeoutMs, 0) : 0;
        if (const int due = dueInMs(); due >= 0) timeout = std::min(timeout, due);
        epoll_event happened[kMostReadyAtOnce];
        const int count = ready >= 0 ? ::epoll_wait(ready, happened, kMostReadyAtOnce, timeout) : 0;
        for (int i = 0; i < count; ++i) {
            const int fd = happened[i].data.fd;
            if (fd == g_wake[0]) {
                char drain[64];
                while (::read(g_wake[0], drain, sizeof drain) > 0) {
                }
                continue;
            }
            for (auto& child : children)
                if (child->output == fd) readOutput(*child, events, kReadsPerWait);
        }
        // Looked for whether the output ended or not: something the child started may hold the pipe open.
        for (auto it = children.begin(); it != children.end();) it = reap(**it, events) ? children.erase(it) : it + 1;
        endGrace(false);
        return events;
    }

    // Every run stopped, the grace cut short: each tree is then waited for as a stopped one is.
    void endAllNow() {
        for (auto& child : children) stop(child->file);
        endGrace(true);
    }
};

ChildRunner::ChildRunner(LinesOf linesOf, std::vector<std::string> environment)
    : m_impl(std::make_unique<Impl>(std::move(linesOf))) {
    m_impl->environment = std::move(environment);
    makeWakePipe();
    if (g_wake[0] >= 0 && m_impl->ready >= 0) m_impl->watch(g_wake[0]);
}

ChildRunner::ChildRunner(LinesOf linesOf) : m_impl(std::make_unique<Impl>(std::move(linesOf))) {
    int held[2];
    if (::pipe2(held, O_CLOEXEC) == 0) {
        m_impl->input = held[0];
        m_impl->heldInput = held[1];
    }
}

ChildRunner::~ChildRunner() {
    m_impl->endAllNow();
    for (auto& child : m_impl->children) {
        m_impl->closeWatched(child->output);
        m_impl->closeWatched(child->ended);
        while (::waitpid(child->pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void ChildRunner::start(std::size_t file) {
    m_impl->start(file, m_impl->sequences.begin(file));
}

void ChildRunner::stop(std::size_t file) {
    m_impl->stop(file);
}

void ChildRunner::setEnvironment(std::vector<std::string> environment) {
    m_impl->environment = std::move(environment);
}

std::vector<RunEvent> ChildRunner::wait(int timeoutMs) {
    std::vector<RunEvent> events = m_impl->wait(timeoutMs);
    // A next line starts at once; one that can't start gives its end in the next wait.
    for (std::size_t file : m_impl->sequences.advance(events)) m_impl->start(file, m_impl->sequences.current(file));
    return events;
}

int ChildRunner::readyDescriptor() const {
    return m_impl->ready;
}

int ChildRunner::dueInMs() const {
    return m_impl->dueInMs();
}

bool ChildRunner::idle() const {
    return m_impl->children.empty() && m_impl->grace.empty() && m_impl->pending.empty();
}

void ChildRunner::endAllNow() {
    m_impl->endAllNow();
}

void wakeRunners() {
    if (g_wake[1] >= 0) {
        const int saved = errno;
        (void)!::write(g_wake[1], "w", 1);
        errno = saved;
    }
}

}  // namespace kodra
