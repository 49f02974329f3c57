// kodra-inspect FILE...: the summary lines and the content list items of each file, as the wizard shows
// them (the "Chapters" item included when the file has chapters), numbers in the user's locale. A file
// the reader can't take as Matroska is reported on standard error and makes the exit status 1.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "common/Utf8Program.h"
#include "inspection/Inspection.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = kodra::programArguments(argc, argv);  // UTF-8 on Windows too
    const kodra::Utf8Console console;
    if (args.empty()) {
        std::fprintf(stderr, "usage: kodra-inspect FILE...\n");
        return 2;
    }
    std::setlocale(LC_ALL, "");
    const std::lconv* conv = std::localeconv();
    kodra::NumberSeparators separators;
    separators.thousands = kodra::localeTextToUtf8(conv->thousands_sep);
    separators.decimal =
        conv->decimal_point && *conv->decimal_point ? kodra::localeTextToUtf8(conv->decimal_point) : ".";

    int status = 0;
    bool printedOne = false;
    for (const std::string& arg : args) {
        const kodra::InspectionResult result = kodra::inspectMatroska(arg, separators);
        if (!result.valid) {
            std::fprintf(stderr, "%s: File does not appear to be a valid Matroska file!\n", arg.c_str());
            status = 1;
            continue;
        }
        if (printedOne) std::fputs("\n", stdout);  // a blank line between files
        printedOne = true;
        for (const auto& line : result.summary) std::printf("%s\n", line.c_str());
        for (const auto& item : result.items) std::printf("%s\n", item.c_str());
        if (result.hasChapters) std::printf("Chapters\n");
    }
    return status;
}
