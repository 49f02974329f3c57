#include "planning/CommandBuilder.h"

#include "common/TextUtil.h"
#include "planning/URessources.h"

namespace kodra {

namespace {

// ToolPrefix opens a quoted path; only the folder after its quote is escaped.
std::string escapedPrefix(const std::string& toolPrefix, PathStyle style, bool inBatch) {
    if (startsWith(toolPrefix, "\"")) return '"' + escapedInQuotes(toolPrefix.substr(1), style, inBatch);
    return escapedInQuotes(toolPrefix, style, inBatch);
}

std::string head(const char* mode, const std::string& input, PathStyle style, bool inBatch) {
    return std::string(toolFileName(style)) + "\" " + mode + " \"" + escapedInQuotes(input, style, inBatch) + "\" ";
}

// The attachment's identifier: the text after the item's last "UID:" (it begins with the blank that
// keeps the pieces apart). The item ends with "), UID: " and a number we wrote, so the last occurrence
// is ours even when the file name or a detail text holds "UID:"; the first one could put text from the
// file unquoted into the shell line.
std::string attachmentSelector(const std::string& text) {
    const auto at = text.rfind("UID:");
    return at == std::string::npos ? std::string() : text.substr(at + 4);
}

// The output name of an attachment. The name comes from the file being read: only its last path
// component is used ('/' and the style's own separators), so a name like "../../.bashrc" or "/etc/x" can't write outside the output folder,
// and control characters (a line break would split the script's line) become '_'. A name left empty,
// "." or ".." becomes "attachment" + its identifier.
std::string attachmentOutputName(const std::string& name, const std::string& selector, PathStyle style) {
    std::string out;
    for (char c : name) {
        if (c == '/' || isPathSeparator(c, style)) out.clear();
        else out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '_' : c;
    }
    if (out.empty() || out == "." || out == "..") {
        std::string id;
        for (char c : selector)
            if (c >= '0' && c <= '9') id += c;
        out = "attachment" + id;
    }
    return out;
}

}  // namespace

std::string Cmdl(const CmdlInput& in, const std::string& previousScript, CmdlTexts& out) {
    const PathStyle style = in.style;
    const auto esc = [style](const std::string& text) { return escapedInQuotes(text, style, true); };

    out.TracksCmd = head("tracks", in.inputPath, style, true);
    out.AttachmentsCmd = head("attachments", in.inputPath, style, true);
    out.ChaptersCmd = head("chapters", in.inputPath, style, true);
    out.CuesheetCmd = head("cuesheet", in.inputPath, style, true);

    const std::string prefix = escapedPrefix(in.toolPrefix, style, true);
    const std::string folder = esc(in.outputFolder);
    const std::string base = esc(baseNamePart(in.inputPath, style));

    std::string script = previousScript;
    constexpr std::size_t kNoLine = std::string::npos;
    std::size_t attachmentsLineAt = kNoLine;  // where this rebuild placed its attachments line
    std::size_t attachmentsLineLength = 0;

    for (std::size_t p = 0; p < in.items.size(); ++p) {
        const CmdlItem& item = in.items[p];
        if (!item.ticked) continue;
        const std::string kind = CodecToExtension(item.text);
        if (kind == kKindAttachment) {
            const std::string selector = attachmentSelector(item.text);
            const std::string name =
                attachmentOutputName(TextAfter("Attachments: ", TextBefore(" (", item.text)), selector, style);
            out.AttachmentsCmd += selector + ":\"" + folder + esc(name) + '"';
            const std::string line = prefix + out.AttachmentsCmd + ' ';
            if (attachmentsLineAt != kNoLine) {
                script.replace(attachmentsLineAt, attachmentsLineLength, line);
            } else {
                script += '\n';
                attachmentsLineAt = script.size();
                script += line;
            }
            attachmentsLineLength = line.size();
        } else if (kind == kKindChapters) {
            if (in.xmlFormat)
                out.ChaptersCmd += "> \"" + folder + base + "_Chapters.xml\"";
            else
                out.ChaptersCmd += "-s > \"" + folder + base + "_Chapters.txt\"";
            script += "\n\n" + prefix + out.ChaptersCmd + ' ';
        } else if (kind == kKindCuesheet) {
            out.CuesheetCmd += "> \"" + folder + base + ".cue\"";
            script += '\n' + prefix + out.CuesheetCmd + ' ';
        } else if (kind == kKindTags) {
            // No command line extracts tags.
        } else {
            const std::string position = std::to_string(p);
            const std::string id = std::to_string(p + 1);
            out.TracksCmd += position + ":\"" + folder + base + "_track" + id + "." + kind + "\" ";
            script = prefix + out.TracksCmd + "\n ";
            attachmentsLineAt = kNoLine;  // dropped with the rest of the script
        }
    }
    return script;
}

std::string batchFileText(const std::string& script, PathStyle style) {
    const std::string end = lineEnd(style);
    // Windows: the batch is UTF-8, like every text of the program. cmd reads each line of a batch in
    // the console's code page, so the first line switches it to UTF-8 ('@': not echoed itself).
    std::string out = style == PathStyle::Posix ? "#!/bin/sh\n" : "@chcp 65001 >nul" + end;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (c == '\r' && i + 1 < script.size() && script[i + 1] == '\n') continue;  // CR LF counts as one end
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out + end;
}

std::string makeToolPrefix(const std::string& toolPath, PathStyle style) {
    return '"' + folderPart(toolPath, style);
}

std::string previewChaptersCommand(const std::string& toolPath, const std::string& input, PathStyle style) {
    return quoted(toolPath, style) + " chapters " + quoted(input, style) + " -s";
}

std::string previewCuesheetCommand(const std::string& toolPath, const std::string& input, PathStyle style) {
    return quoted(toolPath, style) + " cuesheet " + quoted(input, style);
}

std::string chaptersPreviewCommand(const std::string& toolPrefix, const std::string& input, bool xml, PathStyle style) {
    std::string line = escapedPrefix(toolPrefix, style, false) + head("chapters", input, style, false);
    line.pop_back();  // the head's final blank: the XML line ends after the quoted input
    return xml ? line : line + " -s";
}

}  // namespace kodra
