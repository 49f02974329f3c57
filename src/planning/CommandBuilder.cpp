#include "planning/CommandBuilder.h"

#include "common/TextUtil.h"
#include "planning/URessources.h"

namespace kodra {

ContentItem kindItem(ItemKind kind) {
    ContentItem item;
    item.kind = kind;
    item.text = kind == ItemKind::Chapters ? "Chapters" : kind == ItemKind::Cuesheet ? "Cuesheets" : "Tags";
    return item;
}

namespace {

// One output of the job: the mode it belongs to (written once before a run of pieces of that mode), the
// selector before its path (empty for the modes that take a path alone), and where its name comes from.
struct Piece {
    std::string mode;
    std::string selector;
    NameParts name;
    bool fromTheFile;  // an attachment's own name: claimed after the names the input gives
    PlannedOutput output;
};

std::string trackTail(const ContentItem& track) { return "_track" + std::to_string(int64_t{track.trackPosition} + 1); }

std::vector<Piece> pieces(const JobInput& in, const std::string& base) {
    std::vector<Piece> out;
    out.reserve(in.ticked.size() * (1 + in.timestamps + in.cues));
    const auto forTracks = [&](const char* mode, const char* tail, bool nonEmpty, auto wanted) {
        for (const ContentItem& item : in.ticked) {
            if (item.kind != ItemKind::Track || !wanted(item)) continue;
            const std::string name = trackTail(item) + (tail ? tail : "." + CodecToExtension(item.codecId));
            out.push_back({mode, std::to_string(item.trackPosition), {base, name}, false,
                           {ItemKind::Track, {}, -1, nonEmpty, tail ? -1 : item.byteCount}});
        }
    };
    forTracks("tracks", nullptr, false, [](const ContentItem&) { return true; });
    if (in.timestamps) forTracks("timestamps_v2", "_timestamps.txt", true, [](const ContentItem&) { return true; });
    // The tool refuses (and stops the whole run) for a track the index doesn't name.
    if (in.cues) forTracks("cues", "_cues.txt", true, [](const ContentItem& t) { return t.cuePoints > 0; });
    for (const ContentItem& item : in.ticked) {
        if (item.kind != ItemKind::Attachment) continue;
        out.push_back({"attachments", std::to_string(item.attachmentId),
                       attachmentNameParts(item.fileName, item.attachmentId, in.style), true,
                       {ItemKind::Attachment, {}, item.size, false, item.size}});
    }
    const struct {
        ItemKind kind;
        const char* mode;
        const char* tail;
    } kinds[] = {{ItemKind::Chapters, in.xmlFormat ? "chapters" : "chapters -s",
                  in.xmlFormat ? "_Chapters.xml" : "_Chapters.txt"},
                 {ItemKind::Cuesheet, "cuesheet", ".cue"},
                 {ItemKind::Tags, "tags", "_Tags.xml"}};
    for (const auto& kind : kinds)
        for (const ContentItem& item : in.ticked)
            if (item.kind == kind.kind)
                out.push_back({kind.mode, {}, {base, kind.tail}, false, {kind.kind, {}, -1, true, -1}});
    return out;
}

}  // namespace

Job planJob(const JobInput& in, TakenPaths& taken) {
    Job job;
    if (in.ticked.empty()) return job;
    const PathStyle style = in.style;
    const std::string folder = withTrailingSeparator(in.outputFolder, style);
    std::vector<Piece> planned = pieces(in, baseNamePart(in.inputPath, style));

    // Names first: the input's own names, then the attachments', so that only an attachment is renamed.
    for (const bool fromTheFile : {false, true})
        for (Piece& piece : planned)
            if (piece.fromTheFile == fromTheFile) piece.output.path = taken.claim(folder, piece.name);

    const auto quotedPath = [style](const std::string& path) { return quotedForBatch(path, style); };
    std::string line = quotedPath(toolFromPrefix(in.toolPrefix, style)) + ' ' + quotedPath(in.inputPath);
    const std::string* mode = nullptr;
    for (const Piece& piece : planned) {
        if (!mode || *mode != piece.mode) line += ' ' + piece.mode;
        mode = &piece.mode;
        line += ' ' + (piece.selector.empty() ? "" : piece.selector + ':') + quotedPath(piece.output.path);
        job.outputs.push_back(piece.output);
    }
    job.commandLine = line;
    return job;
}

Job planJob(const JobInput& in) {
    TakenPaths taken(in.style);
    return planJob(in, taken);
}

std::string batchFileText(const std::string& commandLine, PathStyle style) {
    // Windows: the batch is UTF-8, like every text of the program. cmd reads each line of a batch in the
    // console's code page, so the first line switches it to UTF-8 ('@': not echoed itself).
    const std::string head = style == PathStyle::Posix ? "#!/bin/sh\n" : std::string("@chcp 65001 >nul") + lineEnd(style);
    return head + commandLine + lineEnd(style);
}

std::string makeToolPrefix(const std::string& toolPath, PathStyle style) { return '"' + folderPart(toolPath, style); }

std::string toolFromPrefix(const std::string& toolPrefix, PathStyle style) {
    const std::string folder = startsWith(toolPrefix, "\"") ? toolPrefix.substr(1) : toolPrefix;
    return folder + toolFileName(style);
}

std::string listingCommand(const std::string& toolPath, const std::string& input, Listing listing, PathStyle style) {
    const char* mode = listing == Listing::SimpleChapters ? " chapters -s -"
                       : listing == Listing::XmlChapters  ? " chapters -"
                                                          : " cuesheet -";
    return quoted(toolPath, style) + ' ' + quoted(input, style) + mode;
}

}  // namespace kodra
