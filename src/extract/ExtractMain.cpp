// kodra-extract: the wizard's job without the window, for one file or a whole library. The same planner
// (planJobsBySelection with the selection options kodra-inspect takes), the same engine (JobRun: each file
// in a work folder of its own inside the output folder, moved into place only when whole; the verdict from
// the exit status and the outputs themselves; several files at once) and the runner without Qt
// (ChildRunner); what the window shows on page 3 is a status line here (JobStatus).
//
//   kodra-extract OUTDIR [options] [--] FILE...    FILE a Matroska file or a folder, walked for them
//
// Before anything runs: the files are read (one that isn't Matroska is named and left out), the job is
// planned, and outputs that are there already are refused (named, exit status 1), replaced (--replace:
// each when its file has succeeded) or kept (--keep: their files skipped). Exit status: 0 every file
// completed or was skipped; 1 a file failed or wasn't Matroska (the others are still done), or outputs
// are there; 2 a usage error or no tool; 130 interrupted (SIGINT, SIGTERM, SIGHUP or SIGQUIT).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/FileSystem.h"
#include "common/PathRules.h"
#include "common/ProgramFiles.h"
#include "common/Utf8Program.h"
#include "inspection/Inspection.h"
#include "inspection/NumberLocale.h"
#include "planning/CommandBuilder.h"
#include "planning/CommandOptions.h"
#include "planning/JobPlanner.h"
#include "tool/ChildRunner.h"
#include "tool/Job.h"
#include "tool/JobDisk.h"
#include "tool/JobEvents.h"
#include "tool/JobRun.h"
#include "tool/JobStatus.h"
#include "tool/OutputCheck.h"
#include "tool/ToolEnvironment.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

extern char** environ;
#endif

#ifndef KODRA_VERSION
#define KODRA_VERSION "unknown"
#endif

namespace {

using namespace kodra;
using Clock = std::chrono::steady_clock;

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kInterrupted = 130;
constexpr int64_t kDrawEveryMs = 100;

const char kUsageHead[] =
    "Usage: kodra-extract OUTDIR [SELECTION] [OUTPUT OPTIONS] [JOB OPTIONS] [--] FILE...\n"
    "\n"
    "Extracts from each Matroska FILE (a folder: every .mkv, .mka, .mks, .webm and .mk3d file under it, in the\n"
    "order a file manager shows them; a file named twice is taken once) what the selection names into the\n"
    "folder OUTDIR, running mkvextract as Kodra Wizard does: each file's outputs are written in a work folder\n"
    "inside OUTDIR and moved into place only when the tool has succeeded and they are whole.\n"
    "\n";
const char kUsageTail[] =
    "\n"
    "Job:\n"
    "  --jobs N            run N files at once, 1 to the number of cores (at least 8 offered; default: as\n"
    "                      many as there are cores, at most the files and what half the memory holds;\n"
    "                      one when an input is on a rotating disk)\n"
    "  --replace           replace outputs that are there already, each once its file has succeeded\n"
    "  --keep              skip the files whose outputs are there already, leaving those as they are\n"
    "                      (without either, outputs that are there are named and nothing runs)\n"
    "  --dry-run           print each file's command lines and outputs; run nothing, write nothing\n"
    "  --json              print the job as events for programs, one JSON object per line and nothing\n"
    "                      else (see the manual page)\n"
    "\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --                  end of options: every later argument is OUTDIR or a FILE\n"
    "\n"
    "Exit status: 0 every file completed or was skipped (it lacks what the selection names, or --keep);\n"
    "1 a file failed or isn't Matroska, or a folder holds none (the others are still done), or outputs are\n"
    "there already;\n"
    "2 a usage error or no mkvextract found; 130 interrupted by SIGINT (Ctrl+C), SIGTERM, SIGHUP (the\n"
    "terminal closed) or SIGQUIT: the running files stopped and cleaned up; a second one ends them at once.\n";

enum class Existing { Refuse, Replace, Keep };

struct Options {
    std::string outputFolder;
    bool haveOutputFolder = false;
    std::vector<std::string> inputs;
    CommandOptions job;
    Existing existing = Existing::Refuse;
    bool dryRun = false;
    bool json = false;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "kodra-extract: %s\nTry 'kodra-extract --help'.\n", message.c_str());
    return kUsage;
}

// Parses the arguments; returns -1 to go on, else the exit status.
int parse(const std::vector<std::string>& args, Options& options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (!options.haveOutputFolder) {
                options.outputFolder = arg;
                options.haveOutputFolder = true;
            } else {
                options.inputs.push_back(arg);
            }
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            std::fputs(kUsageHead, stdout);
            std::fputs(kJobOptionsHelp, stdout);
            std::fputs(kUsageTail, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("kodra-extract %s\n", KODRA_VERSION);
            return 0;
        } else if (arg == "--jobs") {
            if (i + 1 >= args.size()) return usageError(arg + " needs a value");
            const std::string& value = args[++i];
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            const int most = mostFilesAtOnce(std::max(1U, std::thread::hardware_concurrency()));
            if (value.empty() || *end != '\0' || n < 1 || n > most)
                return usageError("--jobs takes a number from 1 to " + std::to_string(most));
            options.job.choices.filesAtOnce = static_cast<int>(n);
        } else if (arg == "--replace" || arg == "--keep") {
            const Existing wanted = arg == "--replace" ? Existing::Replace : Existing::Keep;
            if (options.existing != Existing::Refuse && options.existing != wanted)
                return usageError("--replace and --keep exclude each other");
            options.existing = wanted;
        } else if (arg == "--dry-run") {
            options.dryRun = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (const OptionRead read = readJobOption(args, i, options.job, error); read == OptionRead::Error) {
            return usageError(error);
        } else if (read == OptionRead::NotMine) {
            return usageError("unknown option " + arg);
        }
    }
    if (!options.haveOutputFolder) return usageError("no OUTDIR given");
    if (options.inputs.empty()) return usageError("no FILE given");
    if (const std::string problem = toolOptionProblem(options.job); !problem.empty()) return usageError(problem);
    if (options.json && options.dryRun)
        return usageError("--json goes with a job that runs: kodra-inspect --json --commands plans without one");
    const PlaceKind out = placeKind(options.outputFolder);
    if (out != PlaceKind::None && out != PlaceKind::Folder && !isFolder(options.outputFolder))
        return usageError(options.outputFolder + " is not a folder");
    return -1;
}

std::atomic<int> g_interrupts{0};

extern "C" void onInterrupt(int signal) {
#ifdef _WIN32
    std::signal(signal, onInterrupt);  // the C runtime has put back the default
#else
    (void)signal;
#endif
    g_interrupts.fetch_add(1);
    wakeRunners();
}

// Every signal that ends a program asks for the job to be interrupted: Ctrl+C and Ctrl+\ in the terminal,
// its close, a logout or a kill. One that was ignored at the start (SIGHUP under nohup, SIGINT and SIGQUIT
// for a command a non-interactive shell put in the background) stays ignored.
void catchInterrupts() {
#ifdef _WIN32
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGBREAK, onInterrupt);
#else
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
#endif
}

int64_t ownProcessId() {
#ifdef _WIN32
    return static_cast<int64_t>(::GetCurrentProcessId());
#else
    return static_cast<int64_t>(::getpid());
#endif
}

std::string randomHex() {
    std::random_device device;
    return ownTag(static_cast<uint32_t>(device()));
}

std::vector<std::string> ownEnvironment() {
    std::vector<std::string> entries;
#ifndef _WIN32
    for (char** entry = environ; entry && *entry; ++entry) entries.emplace_back(*entry);
#endif
    return toolEnvironment(entries);
}

bool isTerminal() {
#ifdef _WIN32
    return ::_isatty(::_fileno(stdout)) != 0;
#else
    return ::isatty(STDOUT_FILENO) == 1;
#endif
}

void put(const std::string& text) {
    if (text.empty()) return;
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);  // a closed or full output doesn't stop the job: its verdict is the exit status
}

// The inputs a FILE argument names: the file itself, or the Matroska files under a folder.
void addInputs(const std::string& arg, std::vector<std::string>& inputs, int& status) {
    if (!isFolder(arg)) {
        inputs.push_back(arg);
        return;
    }
    const FolderWalk walk = filesUnder(arg, {".mkv", ".mka", ".mks", ".webm", ".mk3d"});
    for (const auto& [folder, reason] : walk.unreadable) {
        std::fprintf(stderr, "%s: %s\n", shownText(folder).c_str(), reason.c_str());
        status = kFailed;
    }
    if (walk.files.empty() && walk.unreadable.empty()) {
        std::fprintf(stderr, "kodra-extract: no .mkv, .mka, .mks, .webm or .mk3d file under %s\n",
                     shownText(arg).c_str());
        status = kFailed;
    }
    inputs.insert(inputs.end(), walk.files.begin(), walk.files.end());
}

// Why a file skipped by --keep is.
const char kKeptReason[] = "its outputs are there";

void printDryRun(const JobPlan& plan, const std::vector<std::string>& names, const std::vector<bool>& kept,
                 Existing existing) {
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const FileJob& file = plan.files[i];
        if (kept[i] || file.runs.empty()) {
            const Message reason = kept[i] ? Message(std::string(kKeptReason)) : skipReason(file);
            std::printf("%s\n", skippedLine(names[i], reason).english().c_str());
            continue;
        }
        std::printf("%s\n", names[i].c_str());
        for (const std::string& run : file.runs) std::printf("  %s\n", run.c_str());
        for (const PlannedOutput& output : file.outputs) {
            const bool there = existing == Existing::Replace && placeKind(output.path) != PlaceKind::None;
            std::printf("  writes %s%s\n", output.path.c_str(), there ? " (replacing what is there)" : "");
        }
    }
    if (!plan.selectionMessage.empty()) std::printf("%s\n", plan.selectionMessage.english().c_str());
}

const char* placeName(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::Link:
            return " (a link)";
        case PlaceKind::Fifo:
            return " (a FIFO)";
        case PlaceKind::Device:
            return " (a device)";
        default:
            return "";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Utf8Console console;
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);  // a closed output is a write error, never the end of a running job
#endif
    Options options;
    if (const int status = parse(programArguments(argc, argv), options); status >= 0)
        return std::fflush(stdout) == 0 ? status : kUsage;

    std::string error;
    const std::string tool = jobTool(options.job, error);
    if (tool.empty()) return usageError(error);

    int status = 0;
    std::vector<std::string> given;
    for (const std::string& arg : options.inputs) addInputs(arg, given, status);
    // Nothing to read at all (every folder named why): no job, and no verdict line that would say it completed.
    if (given.empty()) return kFailed;

    // Every file read as the window reads it; only the cues plan by a track's cue points.
    NumberSeparators separators;  // the content texts aren't shown: the C locale's
    const CuePoints cuePoints = options.job.choices.cues ? CuePoints::Read : CuePoints::Skipped;
    std::vector<JobFile> files;
    std::vector<std::string> names;
    std::size_t notMatroska = 0;
    std::vector<std::string> leftOut;  // --json: the events of the files left out, once the job is sure to run
    std::map<std::pair<uint64_t, uint64_t>, std::string> seen;  // each input file's device and number, its name
    for (const std::string& name : given) {
        const std::string path = absolutePath(name);
        // A file named twice (a folder and a file in it, two names of one file) is one input.
        const std::optional<FileIdentity> identity = fileIdentity(path);
        if (identity) {
            const auto [at, first] = seen.emplace(std::make_pair(identity->device, identity->number), shownText(name));
            if (!first) {
                std::fprintf(stderr, "%s: the same file as %s, taken once\n", shownText(name).c_str(),
                             at->second.c_str());
                continue;
            }
        }
        const InspectionResult file = inspectMatroska(path, separators, nativePathStyle(), cuePoints);
        if (!file.valid) {
            const std::string reason = openFailure(path);
            const std::string why = reason.empty() ? "File does not appear to be a valid Matroska file!" : reason;
            std::fprintf(stderr, "%s: %s\n", shownText(name).c_str(), why.c_str());
            if (options.json) leftOut.push_back(JobEvents::fileSkipped(path, shownText(name), why));
            ++notMatroska;
            status = kFailed;
            continue;
        }
        files.push_back({path, listedItems(file, path, nativePathStyle()), identity ? identity->size : -1});
        names.push_back(shownText(name));
    }

    const int64_t pid = ownProcessId();
    const std::string random = randomHex();
    // Outputs are renamed into place: an entry that is an input's file (by any name) is one, a link to it isn't.
    JobOptions planned = jobOptionsFor(options.job.choices, absolutePath(options.outputFolder), tool, files, true);
    planned.workFolder = options.dryRun ? std::string() : ownName(kWorkFolderPrefix, pid, random);
    JobPlan plan = planJobsBySelection(files, options.job.selection, planned);
    if (!plan.refusalMessage.empty()) {
        std::fprintf(stderr, "kodra-extract: %s\n", plan.refusalMessage.english().c_str());
        return kUsage;
    }

    // What is at the outputs' places: a folder is never replaced; anything else is as the options say.
    SystemDisk disk;
    std::vector<bool> kept(plan.files.size(), false);
    std::vector<std::string> there;
    const std::vector<TakenPlace> taken = takenPlaces(disk, plan);
    for (const TakenPlace& place : taken) {
        const std::string& path = plan.files[place.file].outputs[place.output].path;
        if (place.kind == PlaceKind::Folder) {
            std::fprintf(stderr, "kodra-extract: can't write %s: a folder of that name is in the output folder\n",
                         shownText(path).c_str());
            return kFailed;
        }
        kept[place.file] = options.existing == Existing::Keep;
        // The name the user knows it by, where the output's names it by its short (8.3) one.
        there.push_back(shownText(folderPart(path, nativePathStyle()) + entryName(path)) + placeName(place.kind));
    }
    // --replace replaces what is there now; what takes a place during the job gets another name.
    if (options.existing == Existing::Replace) agreeToReplace(plan, taken);
    if (!there.empty() && options.existing == Existing::Refuse) {
        std::fprintf(stderr,
                     "kodra-extract: %zu %s there already (--replace replaces them, --keep skips their files):\n",
                     there.size(), there.size() == 1 ? "output is" : "outputs are");
        for (const std::string& place : there) std::fprintf(stderr, "  %s\n", place.c_str());
        return kFailed;
    }

    if (options.dryRun) {
        printDryRun(plan, names, kept, options.existing);
        return std::fflush(stdout) == 0 ? status : kUsage;
    }

    // The kept files leave the job; the others keep their work folders' numbers.
    JobTally tally;
    tally.notMatroska = notMatroska;
    std::vector<std::string> keptLines, runNames;
    JobPlan running = plan;
    running.files.clear();
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        if (kept[i]) {
            keptLines.push_back(skippedLine(names[i], Message(std::string(kKeptReason))).english());
            if (options.json) leftOut.push_back(JobEvents::fileSkipped(plan.files[i].input, names[i], kKeptReason));
            ++tally.skipped;
        } else {
            running.files.push_back(plan.files[i]);
            runNames.push_back(names[i]);
        }
    }

    // One view of the job: the status for people, or the events for programs (then nothing else on
    // standard output).
    const bool terminal = !options.json && isTerminal();
    JobStatus statusView(terminal);
    JobEvents events;
    JobObserver& view = options.json ? static_cast<JobObserver&>(events) : statusView;
    const Clock::time_point started = Clock::now();
    const auto elapsedMs = [&started] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    };
    const auto say = [&](const std::vector<std::string>& said) {
        if (!options.json) put(statusView.say(said));
    };
    for (const std::string& event : leftOut) put(event);
    say(keptLines);

    // What a wizard or kodra-extract that was killed left: its job file, and the work folder it names.
    const JobFileClaim claim = claimJobFile(disk, jobFileFolder(), random);
    std::vector<std::string> swept;
    for (const Message& line : claim.notes) swept.push_back(line.english());
    say(swept);
    if (options.json)
        for (const std::string& line : swept) put(JobEvents::note(line));
    JobConfig config;
    config.jobFile = claim.path;
    config.filesAtOnce = options.job.choices.filesAtOnce;
    config.diskSeeks = diskSeeks;
    config.fileNames = runNames;
    Job job(std::move(running), config, disk, view);
    catchInterrupts();
    ChildRunner runner([&job](std::size_t file) { return job.commandsOf(file); }, ownEnvironment());
    std::string reason;
    if (!job.start(runner, reason)) {
        std::fprintf(stderr, "kodra-extract: cannot create the job file %s: %s\n", claim.path.c_str(), reason.c_str());
        if (options.json) put(JobEvents::jobEnded(tally, false, kFailed, elapsedMs()));
        return kFailed;
    }
    JobRun& run = job.run();
    const auto update = [&](int64_t now) { put(options.json ? events.update(run) : statusView.update(run, now)); };
    update(elapsedMs());
    int handled = 0;
    int64_t drawn = 0;  // when the status was last drawn: a terminal gets a new one a few times a second
    while (!run.finished() || !runner.idle()) {
        const int interrupts = g_interrupts.load();
        if (interrupts > handled) {
            if (options.json) {
                put(JobEvents::interrupted(interrupts > 1));
            } else if (handled == 0) {
                say({interrupts > 1
                         ? "Interrupted: the running files are ended."
                         : "Interrupted: the running files are stopped (interrupt again to end them at once)."});
            }
            if (handled == 0) run.abort();
            if (interrupts > 1) runner.endAllNow();
            handled = interrupts;
        }
        for (const RunEvent& event : runner.wait(terminal || options.json ? 200 : 1000)) {
            if (event.kind == RunEvent::Kind::Line)
                run.line(event.file, event.text, event.whole);
            else
                run.ended(event.file, event.end);
        }
        const int64_t now = elapsedMs();
        if ((options.json ? events.hasNews() : statusView.hasNews()) || now - drawn >= kDrawEveryMs) {
            update(now);
            drawn = now;
        }
    }
    update(elapsedMs());
    JobStatus::count(run, tally);
    const bool interrupted = handled > 0;
    const int exitStatus = interrupted ? kInterrupted : run.completed() ? status : kFailed;
    if (options.json)
        put(JobEvents::jobEnded(tally, interrupted, exitStatus, elapsedMs()));
    else
        put(statusView.finish(tally, interrupted, elapsedMs()));
    return exitStatus;
}
