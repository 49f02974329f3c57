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

// Where an output's name comes from, in the order the names are claimed.
NameParts derivedName(const ContentItem& item, const std::string& base, bool xml) {
    switch (item.kind) {
        case ItemKind::Track:
            return {base, "_track" + std::to_string(int64_t{item.trackPosition} + 1) + "." +
                              CodecToExtension(item.codecId)};
        case ItemKind::Chapters:
            return {base, xml ? "_Chapters.xml" : "_Chapters.txt"};
        case ItemKind::Cuesheet:
            return {base, ".cue"};
        case ItemKind::Tags:
            return {base, "_Tags.xml"};
        case ItemKind::Attachment:
            break;
    }
    return {};
}

}  // namespace

Job Cmdl(const CmdlInput& in, TakenPaths& taken) {
    Job job;
    if (in.ticked.empty()) return job;
    const PathStyle style = in.style;
    const std::string folder = withTrailingSeparator(in.outputFolder, style);
    const std::string base = baseNamePart(in.inputPath, style);

    // Names first: the input's own names, then the attachments', so that only an attachment is renamed.
    std::vector<std::string> paths(in.ticked.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < in.ticked.size(); ++i) {
            const ContentItem& item = in.ticked[i];
            const bool attachment = item.kind == ItemKind::Attachment;
            if (attachment != (pass == 1)) continue;
            paths[i] = taken.claim(folder, attachment ? attachmentNameParts(item.fileName, item.attachmentId, style)
                                                      : derivedName(item, base, in.xmlFormat));
        }
    }

    const auto quotedPath = [style](const std::string& path) { return quotedForBatch(path, style); };
    std::string line = quotedPath(toolFromPrefix(in.toolPrefix, style)) + ' ' + quotedPath(in.inputPath);
    // One mode per kind, in this order; within a mode the items keep their list order.
    const ItemKind order[] = {ItemKind::Track, ItemKind::Attachment, ItemKind::Chapters, ItemKind::Cuesheet,
                              ItemKind::Tags};
    for (const ItemKind kind : order) {
        bool modeWritten = false;
        for (std::size_t i = 0; i < in.ticked.size(); ++i) {
            const ContentItem& item = in.ticked[i];
            if (item.kind != kind) continue;
            switch (kind) {
                case ItemKind::Track:
                    line += modeWritten ? " " : " tracks ";
                    line += std::to_string(item.trackPosition) + ':' + quotedPath(paths[i]);
                    break;
                case ItemKind::Attachment:
                    line += modeWritten ? " " : " attachments ";
                    line += std::to_string(item.attachmentId) + ':' + quotedPath(paths[i]);
                    break;
                case ItemKind::Chapters:
                    line += in.xmlFormat ? " chapters " : " chapters -s ";
                    line += quotedPath(paths[i]);
                    break;
                case ItemKind::Cuesheet:
                    line += " cuesheet " + quotedPath(paths[i]);
                    break;
                case ItemKind::Tags:
                    line += " tags " + quotedPath(paths[i]);
                    break;
            }
            modeWritten = true;
            job.outputs.push_back({kind, paths[i], kind == ItemKind::Attachment ? item.size : -1});
        }
    }
    job.commandLine = line;
    return job;
}

Job Cmdl(const CmdlInput& in) {
    TakenPaths taken(in.style);
    return Cmdl(in, taken);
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
