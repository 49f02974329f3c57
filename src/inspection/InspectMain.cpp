// kodra-inspect: what the wizard shows of a Matroska file, and the command line it would run, without Qt.
//
//   kodra-inspect [--] FILE...                       the summary lines and the content list of each file
//   kodra-inspect --commands OUTDIR [options] FILE...  the job's command line for each file, every item
//                                                    ticked (as "Check All" does), one line per file
// Exit status: 0 fine; 1 a file that is not Matroska or can't be opened (the others are still done);
// 2 a usage error, a tool that can't be found, or standard output that can't be written.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/TextUtil.h"
#include "common/Utf8Program.h"
#include "inspection/Inspection.h"
#include "inspection/NumberLocale.h"
#include "planning/CommandBuilder.h"
#include "planning/Selection.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef KODRA_VERSION
#define KODRA_VERSION "unknown"
#endif

namespace {

using namespace kodra;

constexpr int kBadFile = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "Usage: kodra-inspect [--] FILE...\n"
    "       kodra-inspect --commands OUTDIR [--simple-chapters] [--tool PATH] [SELECTION] [--] FILE...\n"
    "\n"
    "Prints what Kodra Wizard shows of each Matroska FILE: the summary lines and the content list.\n"
    "\n"
    "Options:\n"
    "  --commands OUTDIR   print, for each FILE, the one mkvextract command line that the wizard runs\n"
    "                      when every item is ticked and OUTDIR is the output folder\n"
    "  --simple-chapters   with --commands: chapters in the simple format (default: XML)\n"
    "  --tool PATH         with --commands: the mkvextract to name (default: the one found on PATH)\n"
    "\n"
    "Selection, with --commands (without any of them every item is taken, as \"Check All\" does):\n"
    "  --tracks LIST       the tracks LIST names: comma-separated TYPE[:LANGUAGE[:FLAG]], TYPE one of\n"
    "                      video, audio, subtitles, all; LANGUAGE a code (eng, en, en-US: one language) or *;\n"
    "                      FLAG forced or default. Example: --tracks audio:eng,subtitles:eng:forced\n"
    "  --attachments       every attachment\n"
    "  --chapters          the chapters\n"
    "  --cuesheet          the cue sheet (an .mka's with chapters and tags)\n"
    "  --tags              the tags\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --                  end of options: every later argument is a FILE\n"
    "\n"
    "Exit status: 0 fine; 1 a FILE is not Matroska or can't be opened (the others are still done);\n"
    "2 a usage error, no mkvextract found, or standard output can't be written.\n";

struct Options {
    bool commands = false;
    std::string outputFolder;
    bool simpleChapters = false;
    std::string tool;
    std::vector<std::string> files;
    SelectionOptions selection;
};

bool isExecutableFile(const std::string& path) {
#ifdef _WIN32
    std::FILE* file = _wfopen(widened(path).c_str(), L"rb");
    if (!file) return false;
    std::fclose(file);
    return true;
#else
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
#endif
}

// The tool as a shell would find it: the first executable file of that name in a PATH folder.
std::string toolOnPath() {
    const char* path = std::getenv("PATH");
    const char separator = nativePathStyle() == PathStyle::Windows ? ';' : ':';
    const std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(separator, start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate =
                withTrailingSeparator(folder, nativePathStyle()) + toolFileName(nativePathStyle());
            if (isExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Why a file can't be read at all ("No such file or directory"); empty when it can be opened, so that a
// failed inspection means "not Matroska". Opened without blocking: a FIFO must not hang us.
std::string openFailure(const std::string& path) {
#ifdef _WIN32
    std::FILE* file = _wfopen(widened(path).c_str(), L"rb");
    if (!file) return localeTextToUtf8(std::strerror(errno));
    std::fclose(file);
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
#endif
    return {};
}

std::string absolutePath(const std::string& path) {
#ifndef _WIN32
    if (!path.empty() && path[0] != '/') {
        std::vector<char> cwd(4096);
        if (::getcwd(cwd.data(), cwd.size())) return withTrailingSeparator(cwd.data(), PathStyle::Posix) + path;
    }
#endif
    return path;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "kodra-inspect: %s\nTry 'kodra-inspect --help'.\n", message.c_str());
    return kUsage;
}

// Parses the arguments; returns -1 to go on, else the exit status.
int parse(const std::vector<std::string>& args, Options& options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            std::fputs(kUsageText, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("kodra-inspect %s\n", KODRA_VERSION);
            return 0;
        } else if (arg == "--simple-chapters") {
            options.simpleChapters = true;
        } else if (arg == "--attachments" || arg == "--chapters" || arg == "--cuesheet" || arg == "--tags") {
            options.selection.any = true;
            (arg == "--attachments" ? options.selection.attachments
             : arg == "--chapters"  ? options.selection.chapters
             : arg == "--cuesheet"  ? options.selection.cuesheet
                                    : options.selection.tags) = true;
        } else if (arg == "--tracks") {
            if (i + 1 >= args.size()) return usageError(arg + " needs a value");
            if (!addTrackList(args[++i], options.selection))
                return usageError("--tracks takes TYPE[:LANGUAGE[:FLAG]],...");
        } else if (arg == "--commands" || arg == "--tool") {
            if (i + 1 >= args.size()) return usageError(arg + " needs a value");
            (arg == "--commands" ? options.outputFolder : options.tool) = args[++i];
            if (arg == "--commands") options.commands = true;
        } else {
            return usageError("unknown option " + arg);
        }
    }
    if (options.files.empty()) return usageError("no FILE given");
    if (!options.commands && (options.simpleChapters || !options.tool.empty() || options.selection.any))
        return usageError("--simple-chapters, --tool and the selection go with --commands");
    return -1;
}

void printListing(const InspectionResult& file, bool& printedOne) {
    if (printedOne) std::fputs("\n", stdout);  // a blank line between files
    printedOne = true;
    for (const auto& line : file.summary) std::printf("%s\n", line.c_str());
    for (const auto& item : file.items) std::printf("%s\n", item.text.c_str());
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
        tool = options.tool.empty() ? toolOnPath() : options.tool;
        if (tool.empty())
            return usageError(std::string(toolFileName(nativePathStyle())) +
                              " was not found on PATH; name it with --tool PATH");
    }

    int status = 0;
    bool printedOne = false;
    TakenPaths taken(nativePathStyle());
    for (const std::string& name : options.files) {
        const std::string path = options.commands ? absolutePath(name) : name;
        // Nothing here plans by a track's cue points: the file's index stays unread.
        const InspectionResult file = inspectMatroska(path, separators, nativePathStyle(), CuePoints::Skipped);
        if (!file.valid) {
            const std::string reason = openFailure(path);
            std::fprintf(stderr, "%s: %s\n", name.c_str(),
                         reason.empty() ? "File does not appear to be a valid Matroska file!" : reason.c_str());
            status = kBadFile;
            continue;
        }
        if (!options.commands) {
            printListing(file, printedOne);
            continue;
        }
        JobInput in;
        in.ticked = selectItems(listedItems(file, path, nativePathStyle()), options.selection);
        in.inputPath = path;
        in.outputFolder = absolutePath(options.outputFolder);
        in.toolPrefix = makeToolPrefix(tool, nativePathStyle());
        in.xmlFormat = !options.simpleChapters;
        std::printf("%s\n", planJob(in, taken).commandLine.c_str());
    }
    // A full disk or a closed pipe: the listing the caller relies on is not there.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "kodra-inspect: standard output: %s\n", std::strerror(errno));
        return kUsage;
    }
    return status;
}
