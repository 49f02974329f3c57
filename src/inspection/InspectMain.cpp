// kodra-inspect FILE...: the summary lines and the content list items of each file, as the wizard shows
// them (the "Chapters" item included when the file has chapters), numbers in the user's locale. A file
// the reader can't take as Matroska is reported on standard error and makes the exit status 1.
#include <cstdio>
#include <string>

#include "inspection/Inspection.h"
#include "inspection/NumberLocale.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kodra-inspect FILE...\n");
        return 2;
    }
    const kodra::NumberSeparators separators = kodra::numberSeparatorsFromEnvironment();

    int status = 0;
    bool printedOne = false;
    for (int i = 1; i < argc; ++i) {
        const kodra::InspectionResult result = kodra::inspectMatroska(argv[i], separators);
        if (!result.valid) {
            std::fprintf(stderr, "%s: File does not appear to be a valid Matroska file!\n", argv[i]);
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
