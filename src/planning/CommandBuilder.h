#pragma once
// The mkvextract command lines: the batch script rebuilt from the ticked content list items, the batch
// file's bytes, and the listing lines started directly. Pure text work on 8-bit texts; the window reads
// its controls into CmdlInput and writes the results back.
//
// Script layout (lines separated by "\n"; the batch file gets the platform's line ends):
//   PREFIXmkvextract" tracks "IN" 0:"OUTBASE_track1.EXT" 2:"OUTBASE_track3.EXT"     <- replaces the script
//    (a single blank)
//   PREFIXmkvextract" attachments "IN"  1:"OUTa.ttf" 2:"OUTb.ttf"                   <- appended once, then
//                                                                                       replaced in place
//   (empty)
//   PREFIXmkvextract" chapters "IN" -s > "OUTBASE_Chapters.txt"                      <- appended
//   PREFIXmkvextract" cuesheet "IN" > "OUTBASE.cue"                                  <- appended
// Every line ends with one blank. Track selectors are the 0-based list position (what mkvextract takes
// today); the file name keeps the 1-based position. Ids are never renumbered: unticked items leave gaps.
#include <string>
#include <vector>

#include "common/PathRules.h"

namespace kodra {

struct CmdlItem {
    std::string text;  // content list item text, 8-bit
    bool ticked = false;
};

struct CmdlInput {
    std::vector<CmdlItem> items;
    std::string inputPath;     // edOpen
    std::string outputFolder;  // edSave, used as typed (no separator added)
    std::string toolPrefix;    // '"' + the tool's folder, raw (see makeToolPrefix)
    bool xmlFormat = false;    // rbXML marked
    PathStyle style = nativePathStyle();
};

struct CmdlTexts {
    std::string TracksCmd, AttachmentsCmd, ChaptersCmd, CuesheetCmd;
};

// Rebuilds the four command texts into `out` and returns the new script, starting from previousScript:
// a ticked track sets the script to the tracks line (dropping what it held), the attachments line is
// appended at the first ticked attachment and replaced in place by later ones, and every chapters or
// cue-sheet item appends its line. With no track ticked the previous script therefore survives and
// grows; the caller clears it before the rebuild that goes into the batch file.
std::string Cmdl(const CmdlInput& in, const std::string& previousScript, CmdlTexts& out);

// The batch file's bytes: on Posix a "#!/bin/sh" line, the script with LF line ends, one LF; on Windows
// a line "@chcp 65001 >nul" (cmd then reads the UTF-8 lines that follow as UTF-8), the script with CR LF
// line ends and one CR LF. An empty script gives "#!/bin/sh\n\n" or "@chcp 65001 >nul\r\n\r\n".
std::string batchFileText(const std::string& script, PathStyle style);

// '"' + the folder part of the tool's path (up to its last separator; empty when there is none), raw:
// the builders escape it when they put it in a line.
std::string makeToolPrefix(const std::string& toolPath, PathStyle style);

// The listings started when a file is opened, run directly (no batch file): the tool's own path.
//   "TOOL" chapters "IN" -s          "TOOL" cuesheet "IN"
std::string previewChaptersCommand(const std::string& toolPath, const std::string& input, PathStyle style);
std::string previewCuesheetCommand(const std::string& toolPath, const std::string& input, PathStyle style);
// The selection page's chapters preview, run directly: PREFIXmkvextract" chapters "IN"[ -s] (no final
// blank; "-s" for the simple format, nothing for XML).
std::string chaptersPreviewCommand(const std::string& toolPrefix, const std::string& input, bool xml, PathStyle style);

}  // namespace kodra
