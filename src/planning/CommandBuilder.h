#pragma once
// The job file and the listings: the bytes of the one job file that holds every file's runs of the tool
// (JobPlanner.h plans them), how one file's part of it is started, and the listings started directly.
// Pure text work on 8-bit texts.
#include <cstddef>
#include <string>

#include "common/PathRules.h"
#include "content/JobPlan.h"

namespace kodra {

// The job file's bytes: the record of the job, which runs as it stands when a user starts it. File N of the
// plan (1-based) is run by starting the job file with the argument N (jobFileCommand); its runs go one after
// another, and a run that fails (exit status 2 or more) ends the file's part with its status. A file without
// runs has no part. (The programs themselves start the runs directly: Job.h.)
//   Posix:   #!/bin/sh                     Windows:  @chcp 65001 >nul   (cmd reads the UTF-8 lines that
//            case "$1" in                            @echo off           follow as UTF-8)
//            1)                                      setlocal DisableDelayedExpansion
//            "TOOL" ... first run                    @goto file%1
//            s=$?; [ "$s" -lt 2 ] || exit "$s"       :file1
//            exec "TOOL" ... last run                "TOOL" ... first run     (cmdBatchLine: % doubled)
//            ;;                                      if errorlevel 2 exit /b %errorlevel%
//            esac                                    "TOOL" ... last run
//                                                    exit /b %errorlevel%
// (the last run is exec'd on Posix, so that the tool itself is the process that ends the file's part; on
// Windows delayed expansion, which a user may have turned on for every cmd, would eat what lies between
// two '!').
// A record (one line of text, no line break in it) goes into a comment line after the first line: the
// job's owner and work folder, for a later start to clean up after a job that was killed.
std::string batchFileText(const JobPlan& plan, PathStyle style, const std::string& record = {});

// The command line that runs file `index` (0-based) of the job file at batchPath.
std::string jobFileCommand(const std::string& batchPath, std::size_t index, PathStyle style);

// A command line as the Command Lines tab shows it: whole up to kShownLineLength bytes; a longer one cut
// there (never inside a UTF-8 sequence) and followed by " … (N more characters)".
inline constexpr std::size_t kShownLineLength = 2000;
Message shownCommandLineMessage(const std::string& line);

// The listings, run directly (no batch file); they print to standard output:
//   "TOOL" "IN" chapters -s -      "TOOL" "IN" chapters -      "TOOL" "IN" cuesheet -
enum class Listing { SimpleChapters, XmlChapters, Cuesheet };
std::string listingCommand(const std::string& toolPath, const std::string& input, Listing listing, PathStyle style);

}  // namespace kodra
