#pragma once
// The operating system's side of one run: how a command line is started, and the child process with
// everything it starts kept as one tree that can be ended as a whole. No Qt: the runner (ChildRunner.h)
// creates the process and calls these around the creation; a test can drive them on their own. One
// implementation file per platform:
//
//   step                  POSIX (ProcessTreePosix.cpp)           Windows (ProcessTreeWindows.cpp)
//   ------------------    -------------------------------------  -------------------------------------
//   planStart             split by shell word rules, the         the whole line, as it is, for process
//                         program searched in PATH               creation (CreateProcessW finds it)
//   creation              posix_spawn with prepareSpawn's        kCreationFlags: the child is created
//                         attributes: a process group of its     suspended
//                         own; no descriptor above stderr, every
//                         signal the default
//   adopt                 the group made from this side too      the child goes into a new job object
//                         (whichever side comes first)           that kills on close, then runs: all it
//                                                                starts is in the job
//   stop                  SIGTERM to the group; a forced end is  the job terminated: the whole tree
//                         due kStopGraceMs later (true)          ends at once (false)
//   endNow                SIGKILL to the group, if any of it     the job terminated
//                         is left
//
// A tree outlives its child: the runner keeps a stopped tree until its forced end is done, so the
// group (or the job) of a run that has already reported its end can still be ended. On Windows the tree
// ends with its ProcessTree: the job's one handle closes when it goes, or when the program ends in any
// way, and the system then ends every process left in it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <spawn.h>
#endif

namespace kodra {

// What process creation gets for one command line.
struct StartPlan {
    std::string program;                 // POSIX: the file exec runs (empty on Windows)
    std::vector<std::string> arguments;  // POSIX: the words after the program
    std::string commandLine;             // Windows: the whole line (empty on POSIX)
};

// Null when the line can't be started: it doesn't split (an unterminated quote), names no word, or
// (POSIX) names no regular executable file, searched like execvp does in the PATH of `environment`
// (KEY=VALUE entries, UTF-8; null: the program's own environment). Checked before creation, so that a
// line that names nothing costs no process and is reported as such ("LINE doesn't exist.").
std::optional<StartPlan> planStart(const std::string& commandLine, const std::vector<std::string>* environment);

class ProcessTree {
public:
    // Time a stopped tree has to end after the polite request before it is ended by force.
    static constexpr int kStopGraceMs = 300;

    ProcessTree();
    // Closes what the tree holds: ends nothing on POSIX (endNow does); on Windows whatever is left of the
    // tree ends with the job's handle.
    ~ProcessTree();
    ProcessTree(const ProcessTree&) = delete;
    ProcessTree& operator=(const ProcessTree&) = delete;

#ifdef _WIN32
    // Exit code of the processes of a tree that stop or endNow ended (the runner reports its own).
    static constexpr uint32_t kEndedExitCode = 1;
    // Added to the process creation flags (CREATE_SUSPENDED): the child runs only once adopted, so
    // nothing it starts escapes the job.
    static constexpr unsigned long kCreationFlags = 0x00000004UL;
    // Right after the child was created with kCreationFlags (process and thread handles, which stay
    // the caller's): puts it into the tree's job and resumes it. False when that fails; the child is
    // then ended, and the caller reports a start failure.
    bool adopt(void* process, void* thread);
#else
    // The attributes and actions of posix_spawn that make the child a tree of its own (false when the
    // system refuses one); the actions close every descriptor above stderr, so they come last.
    static bool prepareSpawn(posix_spawnattr_t& attributes, posix_spawn_file_actions_t& actions);
    // Right after the child was started (its process id).
    void adopt(int64_t processId);
#endif

    // Asks the whole tree to end; returns at once. True when endNow is due kStopGraceMs later for
    // whatever is left.
    bool stop();
    // Ends whatever is left of the tree, without grace.
    void endNow();

private:
#ifdef _WIN32
    void* m_job = nullptr;
#else
    int64_t m_group = 0;  // the group's id is its leader's, the child's, process id
#endif
};

#ifdef _WIN32
// A child of a tree, as the runner starts it (the whole command line to CreateProcessW, created with
// kCreationFlags, then adopted, no window). Standard output and standard error are the write end of one
// pipe, so their texts keep the order they were written in; standard input is a pipe that stays open
// and is never written.
class PipedChild {
public:
    // commandLine is UTF-8. environment: the child's, KEY=VALUE entries in UTF-8; null: the program's own.
    // started() is false when the child could not be created or adopted.
    PipedChild(ProcessTree& tree, const std::string& commandLine,
               const std::vector<std::string>* environment = nullptr);
    ~PipedChild();
    PipedChild(const PipedChild&) = delete;
    PipedChild& operator=(const PipedChild&) = delete;

    bool started() const { return m_process != nullptr; }
    // Waits for output; 0 once every process that holds the pipe (the child, and whatever it
    // started that inherited it) has ended or closed it.
    std::size_t read(char* buffer, std::size_t size);
    // All output up to that end.
    std::string readAll();
    // Waits for the child itself to end; its exit code.
    uint32_t wait();
    // The child's process handle, valid while this lives (null when not started).
    void* process() const { return m_process; }

private:
    void* m_process = nullptr;
    void* m_output = nullptr;
    void* m_input = nullptr;
};
#endif

}  // namespace kodra
