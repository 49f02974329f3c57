#include "planning/CommandOptions.h"

#include "common/FileSystem.h"
#include "common/ProgramFiles.h"
#include "planning/NameTemplate.h"

namespace kodra {

const char* const kJobOptionsHelp =
    "Selection (without any of them every item is taken, as \"Check All\" does):\n"
    "  --tracks LIST       the tracks LIST names: comma-separated TYPE[:LANGUAGE[:FLAG]], TYPE one of\n"
    "                      video, audio, subtitles, all; LANGUAGE a code (eng, en, en-US: one language) or *;\n"
    "                      FLAG forced or default. Example: --tracks audio:eng,subtitles:eng:forced\n"
    "  --attachments       every attachment\n"
    "  --chapters          the chapters\n"
    "  --cuesheet          the cue sheet (an .mka's with chapters and tags)\n"
    "  --tags              the tags\n"
    "\n"
    "Outputs:\n"
    "  --names TEMPLATE    track output names, from the fields {file} {track} {type} {lang} {lang2} {name}\n"
    "                      {codec} {forced} {ext} (default: {file}_track{track}.{ext}; for media players:\n"
    "                      {file}.{lang2}{forced}.{ext})\n"
    "  --raw               the tracks' data without a container (NAME.raw)\n"
    "  --fullraw           the same with the codec's private data in front\n"
    "  --timestamps        each extracted track's timestamps too (NAME_timestamps.txt)\n"
    "  --cues              each extracted track's index entries too, where the index names it (NAME_cues.txt)\n"
    "  --simple-chapters   chapters in the simple format (default: XML)\n"
    "  --tool PATH         the mkvextract to run (default: the one found on PATH)\n";

OptionRead readJobOption(const std::vector<std::string>& args, std::size_t& at, CommandOptions& options,
                         std::string& error) {
    const std::string& arg = args[at];
    const auto value = [&](std::string& into) {
        if (at + 1 >= args.size()) {
            error = arg + " needs a value";
            return OptionRead::Error;
        }
        into = args[++at];
        options.any = true;
        return OptionRead::Taken;
    };
    SelectionOptions& selection = options.selection;
    ExtractOptions& choices = options.choices;
    if (arg == "--attachments" || arg == "--chapters" || arg == "--cuesheet" || arg == "--tags") {
        selection.any = true;
        (arg == "--attachments" ? selection.attachments
         : arg == "--chapters"  ? selection.chapters
         : arg == "--cuesheet"  ? selection.cuesheet
                                : selection.tags) = true;
    } else if (arg == "--tracks") {
        std::string list;
        if (value(list) == OptionRead::Error) return OptionRead::Error;
        if (!addTrackList(list, selection)) {
            error = "--tracks takes TYPE[:LANGUAGE[:FLAG]],...";
            return OptionRead::Error;
        }
    } else if (arg == "--names") {
        if (value(choices.names) == OptionRead::Error) return OptionRead::Error;
        const std::string problem = NameTemplate(choices.names, nativePathStyle()).problem().english();
        if (!problem.empty()) {
            error = "--names: " + problem;
            return OptionRead::Error;
        }
    } else if (arg == "--raw" || arg == "--fullraw") {
        const TrackData data = arg == "--raw" ? TrackData::Raw : TrackData::FullRaw;
        if (choices.trackData != TrackData::AsFormat && choices.trackData != data) {
            error = "--raw and --fullraw exclude each other";
            return OptionRead::Error;
        }
        choices.trackData = data;
    } else if (arg == "--timestamps") {
        choices.timestamps = true;
    } else if (arg == "--cues") {
        choices.cues = true;
    } else if (arg == "--simple-chapters") {
        choices.xmlChapters = false;
    } else if (arg == "--tool") {
        return value(options.tool);
    } else {
        return OptionRead::NotMine;
    }
    options.any = true;
    return OptionRead::Taken;
}

std::string toolOptionProblem(const CommandOptions& options) {
    if (options.tool.empty() || isExecutableFile(options.tool)) return {};
    return "--tool " + options.tool + ": no program that can be run is there";
}

std::string jobTool(const CommandOptions& options, std::string& error) {
    const std::string tool = options.tool.empty() ? toolOnPath() : options.tool;
    if (tool.empty())
        error = std::string(toolFileName(nativePathStyle())) + " was not found on PATH; name it with --tool PATH";
    return tool;
}

JobOptions jobOptionsFor(const ExtractOptions& choices, const std::string& outputFolder, const std::string& tool,
                         const std::vector<JobFile>& files, bool renamedIntoPlace) {
    JobOptions options;
    options.choices = choices;
    options.outputFolder = outputFolder;
    options.tool = tool;
    options.commandLimit = commandLineLimit();
    std::vector<std::string> inputs;
    for (const JobFile& file : files) inputs.push_back(file.path);
    options.isInput = isOneOf(inputs, renamedIntoPlace);
    return options;
}

}  // namespace kodra
