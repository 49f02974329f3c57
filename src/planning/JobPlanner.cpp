#include "planning/JobPlanner.h"

#include <algorithm>
#include <unordered_map>

#include "common/TextUtil.h"
#include "planning/URessources.h"

namespace kodra {

namespace {

// Each file's name as the selection line gives it: its base name, or where another file of the job has the
// same one, its file name, then with as many of its folders as tell it apart. The same path given twice is
// one file, named once.
std::vector<std::string> distinctNames(const std::vector<JobFile>& files, PathStyle style) {
    const auto tail = [style](const std::string& path, std::size_t folders) {
        std::string name = fileNamePart(path, style), rest = folderPart(path, style);
        for (std::size_t i = 0; i < folders; ++i) {
            while (!rest.empty() && isPathSeparator(rest.back(), style)) rest.pop_back();
            if (rest.empty()) break;
            name = fileNamePart(rest, style) + folderSeparator(style) + name;
            rest = folderPart(rest, style);
        }
        return name;
    };
    // Only files of the same base name can have the same tail: each is compared with those alone.
    std::vector<std::string> bases;
    bases.reserve(files.size());
    std::unordered_map<std::string, std::vector<std::size_t>> byBase;
    for (std::size_t i = 0; i < files.size(); ++i) {
        bases.push_back(baseNamePart(files[i].path, style));
        byBase[bases.back()].push_back(i);
    }
    std::vector<std::string> names;
    names.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const JobFile& file = files[i];
        const std::vector<std::size_t>& group = byBase[bases[i]];
        const auto same = [&](const auto& nameOf) {
            return std::any_of(group.begin(), group.end(), [&](std::size_t other) {
                return files[other].path != file.path && nameOf(files[other].path) == nameOf(file.path);
            });
        };
        std::string name = bases[i];
        if (same([style](const std::string& p) { return baseNamePart(p, style); })) {
            std::size_t folders = 0;
            while (same([&](const std::string& p) { return tail(p, folders); }) &&
                   tail(file.path, folders + 1) != tail(file.path, folders))
                ++folders;
            name = tail(file.path, folders);
        }
        names.push_back(cleanNameText(name, style));
    }
    return names;
}

// What one file's job takes of its items (the file's own, not copies: a list of 10,000 is planned at every
// tick), and what of the selection it lacks.
struct Chosen {
    std::vector<const ContentItem*> items;
    std::vector<Message> lacking;
};

// One output of a run: the mode it belongs to (written once before a run of pieces of that mode), what
// stands before its path (a selector "0:", an option and a selector "--raw 0:", or nothing for the modes
// that take a path alone), and where its name comes from.
struct Piece {
    std::string mode;
    std::string selector;
    // The name: a stem with one tail per file it stands for (VobSub: ".idx" and ".sub", of which the tool
    // is given the first).
    std::string stem;
    std::vector<std::string> tails;
    bool fromTheFile = false;  // an attachment's own name: claimed after the names the input gives
    PlannedOutput output;
    std::vector<std::string> paths;  // as claimed, one per tail
    std::size_t firstOutput = 0;     // where its outputs start among the file's
    NumberPlace number;              // where its name takes a number, if it must
};

// An output the tool writes as the file holds it: about `estimate` bytes, exactly `expectedSize` where
// that is known (-1: not known).
PlannedOutput dataOutput(ItemKind kind, int64_t estimate, int64_t expectedSize = -1) {
    PlannedOutput output;
    output.kind = kind;
    output.estimate = estimate;
    output.expectedSize = expectedSize;
    return output;
}

// A text the tool writes (chapters, a cue sheet, tags, timestamps, cues): never empty, its size not known.
PlannedOutput textOutput(ItemKind kind) {
    PlannedOutput output;
    output.kind = kind;
    output.nonEmpty = true;
    return output;
}

bool isVobSub(const ContentItem& track) {
    return track.codecId == "S_VOBSUB";
}

// A track's output name from the template, and the extension the template put at its end (if it did).
struct TrackName {
    NameParts name;
    std::string extension;
};

// The name's tail without a final "." + extension (in any letter case).
std::string tailWithout(const NameParts& name, const std::string& extension) {
    const std::string end = "." + extension;
    if (endsWithAnyCase(name.tail, end)) return name.tail.substr(0, name.tail.size() - end.size());
    return name.tail;
}

// The pieces of one file's job, before their names are claimed. trackNames: each ticked track's name
// from the template, in the order of the tracks among the items.
std::vector<Piece> pieces(const std::vector<const ContentItem*>& items, const std::vector<TrackName>& trackNames,
                          const std::string& base, const JobOptions& options) {
    const ExtractOptions& choices = options.choices;
    std::vector<Piece> out;
    std::vector<const ContentItem*> tracks;
    for (const ContentItem* item : items)
        if (item->kind == ItemKind::Track) tracks.push_back(item);
    out.reserve(items.size() + 2 * tracks.size());

    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const ContentItem& track = *tracks[i];
        const NameParts& name = trackNames[i].name;
        const std::string selector = std::to_string(track.trackPosition) + ':';
        Piece piece{"tracks", selector, name.stem, {name.tail}, false, {}, {}, 0, name.number};
        piece.output = dataOutput(ItemKind::Track, track.byteCount);
        if (choices.trackData != TrackData::AsFormat) {
            piece.selector = (choices.trackData == TrackData::Raw ? "--raw " : "--fullraw ") + selector;
        } else if (!toolWritesFormat(track.codecId)) {
            piece.selector = "--fullraw " + selector;  // the tool has no format for it: its data, whole
        } else if (isVobSub(track)) {
            // The tool writes NAME.idx and NAME.sub for the name it is given, whatever its extension: it is
            // given the .idx, and both are planned.
            const std::string tail = tailWithout(name, "idx");
            piece.tails = {tail + ".idx", tail + ".sub"};
        }
        out.push_back(std::move(piece));
    }
    // Each track's timestamps and cues take the track's name without its extension.
    const auto forTracks = [&](const char* mode, const char* tail, auto wanted) {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (!wanted(*tracks[i])) continue;
            out.push_back({mode,
                           std::to_string(tracks[i]->trackPosition) + ':',
                           trackNames[i].name.stem,
                           {tailWithout(trackNames[i].name, trackNames[i].extension) + tail},
                           false,
                           textOutput(ItemKind::Track),
                           {},
                           0,
                           trackNames[i].name.number});
        }
    };
    if (choices.timestamps) forTracks("timestamps_v2", "_timestamps.txt", [](const ContentItem&) { return true; });
    // The tool refuses (and stops the whole run) for a track the index doesn't name.
    if (choices.cues) forTracks("cues", "_cues.txt", [](const ContentItem& t) { return t.cuePoints > 0; });
    for (const ContentItem* item : items) {
        if (item->kind != ItemKind::Attachment) continue;
        NameParts name = attachmentNameParts(item->fileName, item->attachmentId, options.style);
        out.push_back({"attachments",
                       std::to_string(item->attachmentId) + ':',
                       std::move(name.stem),
                       {std::move(name.tail)},
                       true,
                       dataOutput(ItemKind::Attachment, item->size, item->size),
                       {},
                       0,
                       {}});
    }
    const struct {
        ItemKind kind;
        const char* mode;
        const char* tail;
    } kinds[] = {{ItemKind::Chapters, choices.xmlChapters ? "chapters" : "chapters -s",
                  choices.xmlChapters ? "_Chapters.xml" : "_Chapters.txt"},
                 {ItemKind::Cuesheet, "cuesheet", ".cue"},
                 {ItemKind::Tags, "tags", "_Tags.xml"}};
    for (const auto& kind : kinds)
        for (const ContentItem* item : items)
            if (item->kind == kind.kind)
                out.push_back({kind.mode, {}, base, {kind.tail}, false, textOutput(kind.kind), {}, 0, {}});
    return out;
}

// What a piece adds to a line: its mode word where the mode changes, its selector and the quoted path the
// tool is given (its first output's).
std::string pieceText(const Piece& piece, const std::vector<PlannedOutput>& outputs, const std::string* previousMode,
                      PathStyle style) {
    std::string text;
    if (!previousMode || *previousMode != piece.mode) text += ' ' + piece.mode;
    return text + ' ' + piece.selector + quoted(outputs[piece.firstOutput].workPath, style);
}

// A line's cost against the system's limit: its bytes and, for each of its words, what the process
// creation keeps beside them (a pointer and a terminating byte); a piece has at most three words.
std::size_t cost(std::size_t bytes, std::size_t pieceCount) {
    return bytes + (2 + 3 * pieceCount) * 9;
}

// The bytes a piece of a line takes where the line is longest: on Windows in the job file, which a user may
// run by hand and where cmd reads at most its limit and '%' is doubled (a piece starts and ends outside
// quotes, so its caret escapes are its own).
std::size_t textBytes(const std::string& text, PathStyle style) {
    return style == PathStyle::Windows ? cmdBatchLine(text).size() : text.size();
}

// The runs of one file: every piece in one line, or as many lines as the limit calls for.
std::vector<std::string> runs(const std::vector<Piece>& planned, const std::vector<PlannedOutput>& outputs,
                              const std::string& head, std::size_t limit, PathStyle style) {
    std::vector<std::string> out;
    std::string line = head;
    std::size_t bytes = textBytes(head, style);
    std::size_t inLine = 0;
    const std::string* mode = nullptr;
    for (const Piece& piece : planned) {
        std::string text = pieceText(piece, outputs, mode, style);
        if (limit > 0 && inLine > 0 && cost(bytes + textBytes(text, style), inLine + 1) > limit) {
            out.push_back(std::move(line));
            line = head;
            bytes = textBytes(head, style);
            inLine = 0;
            text = pieceText(piece, outputs, nullptr, style);
        }
        line += text;
        bytes += textBytes(text, style);
        ++inLine;
        mode = &piece.mode;
    }
    if (inLine > 0) out.push_back(std::move(line));
    return out;
}

// The selection line stands under the list: it names three files at most ("E05, E07, E08 and 2 more").
constexpr std::size_t kNamesUnderTheList = 3;

JobPlan plan(const std::vector<JobFile>& files, const std::vector<Chosen>& chosen, const JobOptions& options) {
    const PathStyle style = options.style;
    JobPlan result;
    // The job's folders: the one chosen, or each input's own; the job's private folder in each.
    std::unordered_map<std::string, std::size_t> folderAt;  // a library of a thousand folders asks each once
    const auto folderFor = [&](const std::string& path) {
        const auto [at, added] = folderAt.emplace(path, result.folders.size());
        if (!added) return at->second;
        OutputFolder folder;
        folder.path = path;
        if (!options.workFolder.empty()) folder.work = path + options.workFolder + folderSeparator(style);
        result.folders.push_back(std::move(folder));
        return result.folders.size() - 1;
    };
    const bool besideInputs = options.besideInputs && !files.empty();
    if (!besideInputs) folderFor(withTrailingSeparator(options.outputFolder, style));
    const NameTemplate names(options.choices.names, style);
    result.refusalMessage = names.problem();

    // One claim over every file: no two outputs of the job share a path, and none takes an input's.
    TakenPaths taken(options.isInput, style);
    std::vector<std::string> filesLacking;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const JobFile& file = files[f];
        FileJob job;
        job.input = file.path;
        job.inputSize = file.size;
        job.lackingMessages = chosen[f].lacking;
        if (besideInputs) job.folder = folderFor(folderPart(file.path, style));
        const OutputFolder& folder = result.folders[job.folder];  // no folder is added until the next file
        if (!folder.work.empty()) job.workFolder = folder.work + std::to_string(f + 1) + folderSeparator(style);
        const std::vector<const ContentItem*>& items = chosen[f].items;
        if (items.empty()) {
            result.files.push_back(std::move(job));
            continue;
        }
        const std::string inputName = fileNamePart(file.path, style);
        std::vector<TrackName> trackNames;
        for (const ContentItem* track : items) {
            if (track->kind != ItemKind::Track) continue;
            const ContentItem& item = *track;
            const std::string extension = options.choices.trackData != TrackData::AsFormat ? "raw"
                                          : toolWritesFormat(item.codecId) ? CodecToExtension(item.codecId)
                                                                           : rawDataExtension(item.codecId);
            trackNames.push_back({names.trackName(item, inputName, extension), extension});
            const NameParts& name = trackNames.back().name;
            if (name.stem.empty() && name.tail.empty() && result.refusalMessage.empty())
                result.refusalMessage =
                    Message::text(KODRA_TEXT("JobPlanner", "The name template gives no name for track %1 of %2."),
                                  {std::to_string(int64_t{item.trackPosition} + 1), cleanNameText(inputName, style)});
        }
        // Names made from the input's own name follow the rules of names from the file.
        const std::string base = cleanNameText(baseNamePart(file.path, style), style);
        std::vector<Piece> planned = pieces(items, trackNames, base, options);

        // Names first: the input's own names, then the attachments', so that only an attachment is renamed.
        for (const bool fromTheFile : {false, true})
            for (Piece& piece : planned)
                if (piece.fromTheFile == fromTheFile)
                    piece.paths = taken.claimTogether(folder.path, piece.stem, piece.tails, piece.number);
        job.outputs.reserve(planned.size());
        for (Piece& piece : planned) {
            piece.firstOutput = job.outputs.size();
            for (std::size_t i = 0; i < piece.paths.size(); ++i) {
                PlannedOutput output = piece.output;
                output.workPath =
                    job.workFolder.empty() ? piece.paths[i] : job.workFolder + fileNamePart(piece.paths[i], style);
                output.path = std::move(piece.paths[i]);
                output.companion = i > 0;
                if (output.companion) output.estimate = -1;
                job.outputs.push_back(std::move(output));
            }
        }
        const std::string head = quoted(options.tool, style) + ' ' + quoted(file.path, style);
        job.runs = runs(planned, job.outputs, head, options.commandLimit, style);
        result.files.push_back(std::move(job));
    }

    if (files.size() > 1) {
        std::vector<ContentItem> selected;
        // What some file lacks, and the names of the files that lack it. Files lack the same when it reads the
        // same in English: the message of the first that lacks it stands for them all.
        struct Lack {
            std::string key;
            Message message;
            std::vector<std::string> names;
        };
        std::vector<Lack> lacking;
        const std::vector<std::string> fileNames = distinctNames(files, style);
        for (std::size_t f = 0; f < files.size(); ++f) {
            for (const ContentItem* item : chosen[f].items) selected.push_back(*item);
            for (const Message& message : chosen[f].lacking) {
                const std::string key = message.english();
                auto it = std::find_if(lacking.begin(), lacking.end(), [&](const Lack& l) { return l.key == key; });
                if (it == lacking.end()) it = lacking.insert(lacking.end(), {key, message, {}});
                if (std::find(it->names.begin(), it->names.end(), fileNames[f]) == it->names.end())
                    it->names.push_back(fileNames[f]);
            }
        }
        std::vector<Message> line{selectionMessage(files.size(), selected)};
        for (const Lack& lack : lacking)
            line.push_back(Message::text(KODRA_TEXT("JobPlanner", "; %1 in %2"),
                                         {lack.message, fewNames(lack.names, kNamesUnderTheList)}));
        result.selectionMessage = Message::sequence(std::move(line));
    }
    return result;
}

}  // namespace

JobPlan planJobs(const std::vector<JobFile>& files, const std::vector<bool>& ticks, const JobOptions& options) {
    std::vector<Chosen> chosen(files.size());
    if (!files.empty()) {
        const std::vector<ContentItem>& first = files.front().items;
        for (std::size_t i = 0; i < first.size() && i < ticks.size(); ++i)
            if (ticks[i]) chosen[0].items.push_back(&first[i]);
        for (std::size_t f = 1; f < files.size(); ++f) {
            const Match match = matchSelection(first, ticks, files[f].items);
            for (std::size_t i : match.items) chosen[f].items.push_back(&files[f].items[i]);
            for (std::size_t i : match.unmatched) chosen[f].lacking.push_back(lackingMessage(first[i]));
        }
    }
    return plan(files, chosen, options);
}

JobPlan planJobsBySelection(const std::vector<JobFile>& files, const SelectionOptions& selection,
                            const JobOptions& options) {
    std::vector<std::vector<ContentItem>> selected;
    std::vector<Chosen> chosen;
    for (const JobFile& file : files) selected.push_back(selectItems(file.items, selection));
    for (std::size_t f = 0; f < files.size(); ++f) {
        Chosen c;
        for (const ContentItem& item : selected[f]) c.items.push_back(&item);
        c.lacking = lackingOf(files[f].items, selection);
        chosen.push_back(std::move(c));
    }
    return plan(files, chosen, options);
}

}  // namespace kodra
