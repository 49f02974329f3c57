#pragma once
// What the job engine tells its views: how each file of the job ended, as a record, and the job's end; and
// the one place where those records are worded (JobWords.cpp), for the window's log (translated) and
// kodra-extract's lines (English) alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Message.h"

namespace kodra {

class JobRun;

enum class FileResult { None, Skipped, Completed, Failed, Aborted, NotStarted };

// The first of the causes a file failed for.
enum class FailCause { None, NoWorkFolder, NotStarted, ExitStatus, NotWritten, NotAFile, Incomplete, NotMoved };

// What one file of the job came to. Names are output names (file names), as the log shows them.
struct FileRecord {
    FileResult result = FileResult::None;
    FailCause cause = FailCause::None;
    uint32_t exitStatus = 0;  // ExitStatus
    // NotStarted: why the line could not start (empty: the job file could not); NoWorkFolder: why the folder
    // `folder` could not be made.
    std::string why;
    std::string folder;
    // The tool's complaints, and under a failure its last lines too, in the order it wrote them.
    std::vector<std::string> toolLines;
    std::vector<std::string> notWritten, notFiles, incomplete;
    // Completed: outputs written under another name, as their places were taken (wanted: the planned name;
    // input: it was an input's, else something appeared there during the job); other files the tool wrote.
    struct WrittenAs {
        std::string written, wanted;
        bool input = false;
    };
    std::vector<WrittenAs> writtenAs;
    std::vector<std::string> alsoWritten;
    // Failed or aborted: what the moves said went wrong, the places whose moves were undone, what the tool
    // wrote (thrown away) and what stays at the outputs' places.
    std::vector<Message> moveProblems;
    std::vector<std::string> undone, thrownAway, kept;
};

// Told by the engine what happens, as it happens; never from inside a call the observer makes.
class JobObserver {
public:
    virtual ~JobObserver() = default;
    // A line about the job before any file's: what the sweep of leftovers in the output folder put back or
    // left alone.
    virtual void noted(const JobRun& run, const Message& line) = 0;
    // A file has ended: in the order of the files (one that ends before an earlier one waits for it).
    // run.record(file) says how.
    virtual void fileEnded(const JobRun& run, std::size_t file) = 0;
    // Every file has ended.
    virtual void jobEnded(const JobRun& run) = 0;
};

// The words of the records, once for every view.
//
// A file's heading: "Completed: NAME", "Failed: NAME", "Aborted: NAME", "Skipped: NAME (no German audio
// track)", "Not started: NAME"; withReason adds a failed file's reason ("Failed: NAME: exit status 2").
Message fileHeading(const JobRun& run, std::size_t file, bool withReason = false);
// Its lines under the heading, as the log shows them. After a failure or an abort, what the tool wrote is
// "Thrown away:", and the user's files at the outputs' places "Your files were not touched:", each name
// under one of the two.
std::vector<Message> fileBody(const JobRun& run, std::size_t file);
// Heading and lines as the window's log has them: the heading where the job has several files, or where
// the file is skipped or never started (it has no other line then).
std::vector<Message> fileLines(const JobRun& run, std::size_t file);
// What a completed file wrote, for the window's log: "Written: NAME, NAME and 3 more" (an output written
// under another name has its own "Written as" line); empty for a file that didn't complete or wrote nothing.
Message writtenLine(const JobRun& run, std::size_t file);
// The files of an ended job that failed or were aborted: "Not extracted: E03.mkv, E05.mkv"; empty when none
// did.
Message failedFilesLine(const JobRun& run);
// Why a failed file failed, in a few words ("exit status 2", "2 outputs not written", "could not be
// started"); empty for a file that didn't fail.
Message failureReason(const FileRecord& record);
// The job's last line: "Extraction completed.", "Extraction completed (1 file skipped).", "Extraction
// failed.", "Extraction aborted.".
Message jobEndLine(const JobRun& run);
// "Skipped: NAME (REASON)", for a file skipped by the engine or by a driver before the job.
Message skippedLine(const std::string& name, const Message& reason);

}  // namespace kodra
