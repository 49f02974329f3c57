// kodra-inspect: what the wizard shows of a Matroska file, and the command line it would run, without Qt.
//
//   kodra-inspect [--] FILE...                       the summary lines and the content list of each file
//   kodra-inspect --json [--commands OUTDIR ...] FILE...  one JSON document, an object per file
//                                                    (InspectionJson.h, docs/kodra-inspect.schema.json)
//   kodra-inspect --commands OUTDIR [options] FILE...  the job's command lines for each file (planJobs,
//                                                    as the window plans them), every item ticked (as
//                                                    "Check All" does) unless the options choose less
// Exit status: 0 fine; 1 a file that is not Matroska or can't be opened (the others are still done);
// 2 a usage error, a tool that can't be found, or standard output that can't be written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/FileSystem.h"
#include "common/JsonWriter.h"
#include "common/ProgramFiles.h"
#include "common/Utf8Program.h"
#include "inspection/Inspection.h"
#include "inspection/InspectionJson.h"
#include "inspection/NumberLocale.h"
#include "planning/CommandOptions.h"
#include "planning/JobPlanner.h"

#ifndef KODRA_VERSION
#define KODRA_VERSION "unknown"
#endif

namespace {

using namespace kodra;

constexpr int kBadFile = 1;
constexpr int kUsage = 2;

const char kUsageHead[] =
    "Usage: kodra-inspect [--json] [--] FILE...\n"
    "       kodra-inspect [--json] --commands OUTDIR [SELECTION] [OUTPUT OPTIONS] [--] FILE...\n"
    "\n"
    "Prints what Kodra Wizard shows of each Matroska FILE: the summary lines and the content list.\n"
    "\n"
    "  --json              print one JSON document instead: an array with an object per FILE, in order\n"
    "                      (schema 1, docs/kodra-inspect.schema.json); with --commands each object holds\n"
    "                      its planned runs and outputs too\n"
    "  --commands OUTDIR   print, for each FILE, the mkvextract command line that the wizard runs for it\n"
    "                      with OUTDIR as the output folder (written there directly; a file whose line\n"
    "                      would pass the system's limit gets several), an empty line for a FILE the\n"
    "                      selection takes nothing of. The options below go with --commands.\n"
    "\n";
const char kUsageTail[] =
    "\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --                  end of options: every later argument is a FILE\n"
    "\n"
    "Exit status: 0 fine; 1 a FILE is not Matroska or can't be opened (the others are still done);\n"
    "2 a usage error, no mkvextract found, or standard output can't be written.\n";

struct Options {
    bool json = false;
    bool commands = false;
    std::string outputFolder;
    std::vector<std::string> files;
    CommandOptions job;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "kodra-inspect: %s\nTry 'kodra-inspect --help'.\n", message.c_str());
    return kUsage;
}

// Parses the arguments; returns -1 to go on, else the exit status.
int parse(const std::vector<std::string>& args, Options& options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            std::fputs(kUsageHead, stdout);
            std::fputs(kJobOptionsHelp, stdout);
            std::fputs(kUsageTail, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("kodra-inspect %s\n", KODRA_VERSION);
            return 0;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--commands") {
            if (i + 1 >= args.size()) return usageError(arg + " needs a value");
            options.outputFolder = args[++i];
            options.commands = true;
        } else if (const OptionRead read = readJobOption(args, i, options.job, error); read == OptionRead::Error) {
            return usageError(error);
        } else if (read == OptionRead::NotMine) {
            return usageError("unknown option " + arg);
        }
    }
    if (options.files.empty()) return usageError("no FILE given");
    if (!options.commands && options.job.any) return usageError("the selection and output options go with --commands");
    if (const std::string problem = toolOptionProblem(options.job); !problem.empty()) return usageError(problem);
    return -1;
}

// The listing of a file, each item printed as it is made: a file of 10,000 attachments keeps none.
void printListing(MatroskaAnswers& answers, const std::string& path, const NumberSeparators& separators,
                  bool& printedOne) {
    if (printedOne) std::fputs("\n", stdout);  // a blank line between files
    printedOne = true;
    const InspectionResult file = inspectSummary(answers, path, separators, nativePathStyle());
    for (const Message& line : file.summaryMessages) std::printf("%s\n", line.english().c_str());
    listItems(answers, separators, [](ContentItem&& item) { std::printf("%s\n", item.label.english().c_str()); });
    if (file.hasChapters) std::printf("Chapters\n");
    if (file.hasTags) std::printf("Tags\n");
}

}  // namespace

int main(int argc, char** argv) {
    const Utf8Console console;
    Options options;
    if (const int status = parse(programArguments(argc, argv), options); status >= 0)  // UTF-8 on Windows too
        return std::fflush(stdout) == 0 ? status : kUsage;

    NumberSeparators separators = numberSeparatorsFromEnvironment();
    separators.thousands = localeTextToUtf8(separators.thousands.c_str());
    separators.decimal = localeTextToUtf8(separators.decimal.c_str());

    std::string tool;
    if (options.commands) {
        std::string error;
        tool = jobTool(options.job, error);
        if (tool.empty()) return usageError(error);
    }

    int status = 0;
    bool printedOne = false;
    // Only the cues plan by a track's cue points: otherwise the file's index stays unread.
    WalkOptions walk;
    walk.cuePoints = options.job.choices.cues;
    walk.details = options.json;
    // --json: the document, an object a line; with --commands each object waits for the plan.
    JsonWriter json;
    std::size_t objects = 0;
    const auto writeObject = [&](const auto& write) {
        json.clear();
        write();
        std::fputs(objects++ == 0 ? "[\n" : ",\n", stdout);
        std::fwrite(json.result().data(), 1, json.result().size(), stdout);
    };
    struct Read {
        std::string name;
        std::optional<MatroskaAnswers> answers;
        InspectionResult inspection;
        std::string errorKind, errorMessage;
    };
    std::vector<Read> waiting;
    std::vector<JobFile> files;
    for (const std::string& name : options.files) {
        const std::string path = options.commands ? absolutePath(name) : name;
        std::optional<MatroskaAnswers> answers =
            walkMatroskaFile(realMatroskaReader(), openablePath(path).c_str(), walk);
        if (!answers) {
            const std::string reason = openFailure(path);
            const std::string message = reason.empty() ? "File does not appear to be a valid Matroska file!" : reason;
            std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
            status = kBadFile;
            const std::string kind = reason.empty() ? "not_matroska" : "unreadable";
            if (options.json && options.commands)
                waiting.push_back({name, std::nullopt, {}, kind, message});
            else if (options.json)
                writeObject([&] { writeErrorJson(json, name, kind, message, nativePathStyle()); });
            continue;
        }
        if (!options.json && !options.commands) {
            printListing(*answers, path, separators, printedOne);
            continue;
        }
        InspectionResult file = inspectAnswers(*answers, path, separators, nativePathStyle());
        if (options.commands) {
            files.push_back({path, listedItems(file, path, nativePathStyle()), -1});
            if (options.json) waiting.push_back({name, std::move(answers), std::move(file), {}, {}});
        } else {
            writeObject([&] { writeFileJson(json, name, *answers, file, nativePathStyle(), nullptr); });
        }
    }
    if (options.commands) {
        // The lines write in place, through whatever is at an output's path: none may be an input.
        const JobOptions job =
            jobOptionsFor(options.job.choices, absolutePath(options.outputFolder), tool, files, false);
        const JobPlan plan = planJobsBySelection(files, options.job.selection, job);
        if (!plan.refusalMessage.empty()) {
            std::fprintf(stderr, "kodra-inspect: %s\n", plan.refusalMessage.english().c_str());
            return kUsage;
        }
        std::size_t planned = 0;  // the plan's files are the readable ones, in their order
        for (const Read& read : waiting) {
            if (!read.answers) {
                writeObject(
                    [&] { writeErrorJson(json, read.name, read.errorKind, read.errorMessage, nativePathStyle()); });
                continue;
            }
            const FileJob& file = plan.files[planned++];
            writeObject(
                [&] { writeFileJson(json, read.name, *read.answers, read.inspection, nativePathStyle(), &file); });
        }
        if (!options.json) {
            for (const FileJob& file : plan.files) {
                if (file.runs.empty()) std::printf("\n");
                for (const std::string& run : file.runs) std::printf("%s\n", run.c_str());
            }
        }
    }
    if (options.json) std::fputs(objects == 0 ? "[\n]\n" : "\n]\n", stdout);
    // A full disk or a closed pipe: the listing the caller relies on is not there.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "kodra-inspect: standard output: %s\n", std::strerror(errno));
        return kUsage;
    }
    return status;
}
