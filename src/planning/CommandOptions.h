#pragma once
// The options the command-line programs (kodra-inspect --commands, kodra-extract) share: what of each
// file the job takes and how its outputs are named and written, with the same meaning as the window's
// choices.
//
//   --tracks LIST        TYPE[:LANGUAGE[:FLAG]],...  (Selection.h)
//   --attachments, --chapters, --cuesheet, --tags
//   --names TEMPLATE     track output names (NameTemplate.h)
//   --raw, --fullraw     the tracks' data without a container, without or with the codec's private data
//   --timestamps, --cues each extracted track's timestamps, index entries
//   --simple-chapters    chapters in the simple format (default here: XML)
//   --tool PATH          the mkvextract to run
#include <cstddef>
#include <string>
#include <vector>

#include "planning/JobPlanner.h"
#include "planning/Selection.h"

namespace kodra {

struct CommandOptions {
    SelectionOptions selection;
    ExtractOptions choices;
    std::string tool;  // empty: the one found on PATH
    bool any = false;  // one of these options was given
    CommandOptions() { choices.xmlChapters = true; }
};

enum class OptionRead { NotMine, Taken, Error };

// Reads the option at args[at] (and the value after it, moving `at` on to it) into options. Error: the
// option is one of these but its value is missing or wrong; `error` says so.
OptionRead readJobOption(const std::vector<std::string>& args, std::size_t& at, CommandOptions& options,
                         std::string& error);

// Why the program --tool names can't be run ("--tool PATH: no program that can be run is there"); empty
// when it can, or when none is named.
std::string toolOptionProblem(const CommandOptions& options);

// The tool the job runs: the one --tool names, else the one found on PATH (ProgramFiles.h). Empty when
// there is none, and `error` says so.
std::string jobTool(const CommandOptions& options, std::string& error);

// A job's options (the programs' and the window's alike): the choices, the output folder and the tool as
// given, the system's limit on a command line, and the check that keeps every output off the files' own
// paths (FileSystem.h's isOneOf; renamedIntoPlace as there). The work folder is the caller's to name.
JobOptions jobOptionsFor(const ExtractOptions& choices, const std::string& outputFolder, const std::string& tool,
                         const std::vector<JobFile>& files, bool renamedIntoPlace);

// The help lines of these options, for --help.
extern const char* const kJobOptionsHelp;

}  // namespace kodra
