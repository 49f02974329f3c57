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

// Decimal digits alone, up to 2^32 - 1; with a '-' (cmd writes a status of 2^31 or more as a negative
// number) down to -2^31, taken as the status it stands for.
std::optional<uint32_t> statusNumber(const std::string& text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > (negative ? uint64_t{1} << 31 : UINT32_MAX)) return std::nullopt;
    return static_cast<uint32_t>(negative ? (uint64_t{1} << 32) - value : value);
}

std::string trackTail(const ContentItem& track) {
    return "_track" + std::to_string(int64_t{track.trackPosition} + 1);
}

std::vector<Piece> pieces(const JobInput& in, const std::string& base) {
    std::vector<Piece> out;
    out.reserve(in.ticked.size() * (1 + in.timestamps + in.cues));
    const auto forTracks = [&](const char* mode, const char* tail, bool nonEmpty, auto wanted) {
        for (const ContentItem& item : in.ticked) {
            if (item.kind != ItemKind::Track || !wanted(item)) continue;
            const std::string name = trackTail(item) + (tail ? tail : "." + CodecToExtension(item.codecId));
            out.push_back({mode,
                           std::to_string(item.trackPosition),
                           {base, name},
                           false,
                           {ItemKind::Track, {}, -1, nonEmpty, tail ? -1 : item.byteCount}});
        }
    };
    forTracks("tracks", nullptr, false, [](const ContentItem&) { return true; });
    if (in.timestamps) forTracks("timestamps_v2", "_timestamps.txt", true, [](const ContentItem&) { return true; });
    // The tool refuses (and stops the whole run) for a track the index doesn't name.
    if (in.cues) forTracks("cues", "_cues.txt", true, [](const ContentItem& t) { return t.cuePoints > 0; });
    for (const ContentItem& item : in.ticked) {
        if (item.kind != ItemKind::Attachment) continue;
        out.push_back({"attachments",
                       std::to_string(item.attachmentId),
                       attachmentNameParts(item.fileName, item.attachmentId, in.style),
                       true,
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

namespace {

// Windows: the batch is UTF-8, like every text of the program. cmd reads each line of a batch in the
// console's code page, so the first line switches it to UTF-8 ('@': not echoed itself).
std::string batchHead(PathStyle style) {
    return style == PathStyle::Posix ? "#!/bin/sh\n" : std::string("@chcp 65001 >nul") + lineEnd(style);
}

std::string fileEndMark(const std::string& token) {
    return "#kodra:" + token + ':';
}

}  // namespace

std::string batchFileText(const std::string& commandLine, PathStyle style) {
    return batchHead(style) + commandLine + lineEnd(style);
}

std::string batchFileText(const std::vector<std::string>& commandLines, const std::string& token, PathStyle style) {
    std::string text = batchHead(style);
    const std::string mark = fileEndMark(token);
    for (std::size_t i = 0; i < commandLines.size(); ++i) {
        if (commandLines[i].empty()) continue;
        text += commandLines[i] + lineEnd(style);
        // '@': cmd echoes every other line of the batch, and the echo would carry the mark.
        text += style == PathStyle::Posix ? "echo \"" + mark + std::to_string(i) + ":$?\""
                                          : "@echo " + mark + std::to_string(i) + ":%errorlevel%";
        text += lineEnd(style);
    }
    return text;
}

std::optional<FileEnd> readFileEnd(const std::string& line, const std::string& token) {
    if (token.empty()) return std::nullopt;
    const std::string mark = fileEndMark(token);
    const std::size_t at = line.rfind(mark);
    if (at == std::string::npos) return std::nullopt;
    std::string tail = line.substr(at + mark.size());
    while (!tail.empty() && (tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();  // cmd's echo
    const std::size_t colon = tail.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string place = tail.substr(0, colon);
    const auto index = startsWith(place, "-") ? std::nullopt : statusNumber(place);
    const auto status = statusNumber(tail.substr(colon + 1));
    if (!index || !status) return std::nullopt;
    return FileEnd{*index, *status, line.substr(0, at)};
}

std::string makeToolPrefix(const std::string& toolPath, PathStyle style) {
    return '"' + folderPart(toolPath, style);
}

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
