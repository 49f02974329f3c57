// The process tree on POSIX: a process group per run (ProcessTree.h has the table).
#include "tool/ProcessTree.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "tool/ShellWords.h"

namespace kodra {

namespace {

// glibc 2.34 and later close a child's descriptors in posix_spawn itself; elsewhere this program's are made
// close-on-exec.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
#define KODRA_SPAWN_CLOSES_DESCRIPTORS 1
#elif !defined(CLOSE_RANGE_CLOEXEC)
constexpr unsigned kCloseRangeCloexec = 1U << 2;
#else
constexpr unsigned kCloseRangeCloexec = CLOSE_RANGE_CLOEXEC;
#endif

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file exec would run for the program word, searched like execvp does (a name without '/' in
// the PATH of the child's environment); empty when there is none.
std::string resolveProgram(const std::string& program, const std::vector<std::string>* environment) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return isExecutableFile(program) ? program : std::string();
    std::string searchPath = "/bin:/usr/bin";
    if (environment) {
        for (const std::string& entry : *environment) {
            if (entry.compare(0, 5, "PATH=") == 0) {
                searchPath = entry.substr(5);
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

// Before the child has made its group (a Stop right after Execute) the signal goes to the child alone.
void signalGroup(int64_t group, int signal) {
    if (group <= 0) return;
    const auto id = static_cast<pid_t>(group);
    if (::kill(-id, signal) != 0 && errno == ESRCH) ::kill(id, signal);
}

}  // namespace

std::optional<StartPlan> planStart(const std::string& commandLine, const std::vector<std::string>* environment) {
    auto words = splitShellWords(commandLine);
    if (!words || words->empty()) return std::nullopt;
    StartPlan plan;
    plan.program = resolveProgram(words->front(), environment);
    if (plan.program.empty()) return std::nullopt;
    plan.arguments.assign(std::make_move_iterator(words->begin() + 1), std::make_move_iterator(words->end()));
    return plan;
}

ProcessTree::ProcessTree() = default;
ProcessTree::~ProcessTree() = default;

// The run gets a process group of its own, and no descriptor of the program's (the GUI's sockets,
// files the program holds open) survives into the tool: every one above stderr is closed in the child.
// Every signal is the default in it and none is blocked, whatever this program does with them. The set is
// filled by hand: sigfillset leaves out the C library's own two signals, which the child would then start
// with ignored.
bool ProcessTree::prepareSpawn(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions) {
    sigset_t every, none;
    std::memset(&every, 0xff, sizeof every);
    sigemptyset(&none);
    if (::posix_spawnattr_setflags(&attributes,
                                   POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0 ||
        ::posix_spawnattr_setpgroup(&attributes, 0) != 0 || ::posix_spawnattr_setsigmask(&attributes, &none) != 0 ||
        ::posix_spawnattr_setsigdefault(&attributes, &every) != 0)
        return false;
#ifdef KODRA_SPAWN_CLOSES_DESCRIPTORS
    return ::posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
#else
    // No closing in the child here: every descriptor of this program is made close-on-exec instead (the
    // program never runs exec itself, and its own are opened so anyway).
    (void)actions;
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 3U, ~0U, kCloseRangeCloexec) == 0) return true;
#endif
    rlimit limit{};
    int maxFd = 4096;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 65536) {
        maxFd = static_cast<int>(limit.rlim_cur);
    }
    for (int fd = 3; fd < maxFd; ++fd) ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    return true;
#endif
}

void ProcessTree::adopt(int64_t processId) {
    m_group = processId;
    // Also made from this side, so that the group exists before stop can be called, whatever the
    // child has done so far (EACCES once it has exec'd: it made the group itself then).
    if (m_group > 0) ::setpgid(static_cast<pid_t>(m_group), static_cast<pid_t>(m_group));
}

bool ProcessTree::stop() {
    if (m_group <= 0) return false;
    signalGroup(m_group, SIGTERM);
    return true;
}

void ProcessTree::endNow() {
    if (m_group <= 0) return;
    // Zombies count as left too; SIGKILL does them no harm, and while one is there the group's id
    // can't have been reused. No fallback to the child alone here: once the group is gone, its id
    // may name another process.
    const auto id = static_cast<pid_t>(m_group);
    if (::kill(-id, 0) == 0) ::kill(-id, SIGKILL);
}

}  // namespace kodra
