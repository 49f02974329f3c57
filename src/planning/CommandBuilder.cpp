#include "planning/CommandBuilder.h"

#include "common/TextUtil.h"

namespace kodra {

std::string batchFileText(const JobPlan& plan, PathStyle style, const std::string& record) {
    const std::string end = lineEnd(style);
    const bool posix = style == PathStyle::Posix;
    std::string text = posix ? "#!/bin/sh" + end : "@chcp 65001 >nul" + end;
    if (!record.empty()) text += (posix ? "# " : "@rem ") + record + end;
    text += posix ? "case \"$1\" in" + end
                  : "@echo off" + end + "setlocal DisableDelayedExpansion" + end + "@goto file%1" + end;
    for (std::size_t f = 0; f < plan.files.size(); ++f) {
        const std::vector<std::string>& runs = plan.files[f].runs;
        if (runs.empty()) continue;
        const std::string number = std::to_string(f + 1);
        text += posix ? number + ")" + end : ":file" + number + end;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const bool last = r + 1 == runs.size();
            if (posix) {
                text += (last ? "exec " : "") + runs[r] + end;
                if (!last) text += "s=$?; [ \"$s\" -lt 2 ] || exit \"$s\"" + end;
            } else {
                text += cmdBatchLine(runs[r]) + end;
                text += std::string(last ? "exit /b %errorlevel%" : "if errorlevel 2 exit /b %errorlevel%") + end;
            }
        }
        if (posix) text += ";;" + end;
    }
    if (posix) text += "esac" + end;
    return text;
}

std::string jobFileCommand(const std::string& batchPath, std::size_t index, PathStyle style) {
    return quoted(batchPath, style) + ' ' + std::to_string(index + 1);
}

Message shownCommandLineMessage(const std::string& line) {
    if (line.size() <= kShownLineLength) return line;
    const std::size_t cut = utf8Prefix(line, kShownLineLength);
    std::size_t characters = 0;  // those left out, as the user counts them
    for (std::size_t at = cut; at < line.size(); ++at)
        characters += (static_cast<unsigned char>(line[at]) & 0xC0) != 0x80;
    return Message::sequence({line.substr(0, cut) + " \xE2\x80\xA6 ",
                              Message::counted(KODRA_COUNTED("CommandBuilder", "(%n more characters)"), nullptr,
                                               static_cast<int64_t>(characters))});
}

std::string listingCommand(const std::string& toolPath, const std::string& input, Listing listing, PathStyle style) {
    const char* mode = listing == Listing::SimpleChapters ? " chapters -s -"
                       : listing == Listing::XmlChapters  ? " chapters -"
                                                          : " cuesheet -";
    return quoted(toolPath, style) + ' ' + quoted(input, style) + mode;
}

}  // namespace kodra
