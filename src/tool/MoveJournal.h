#pragma once
// A file's outputs moved from its work folder into their places all or none, through a journal that a later
// start can undo by when the program was killed in the middle (JobDisk.h's cleanup does).
//
// Before the first rename the journal (in the job's work folder) records every move: where the new output
// is, its place, where the file at the place goes meanwhile, and who each of the two is. Then the moves are
// made in order; a move that fails undoes those made; once all are made the journal goes. Undoing finds each
// file by who it is, wherever the moves had got to, and gives every place back what it held.
//
//   step             replacing nothing               replacing the file at the place (the user agreed)
//   ---------------  ------------------------------  --------------------------------------------------
//   before           journal written                 journal written and flushed; each new output that
//                                                    replaces a file flushed
//   the move         one rename that refuses an      one exchange of the two entries where the system
//                    entry at the place; a place     has one; else the old file moved aside into the
//                    taken that moment: the next     work folder, then the new one renamed in, refusing
//                    free one                        an entry at the place
//   after all        journal removed                 the output folder flushed, then the journal removed
//   a move fails     every move made undone; the journal removed once every place is as it was
//
// So every place holds its old file or its new one: during the moves, after a failure, and after a kill
// once a cleanup has undone the journal. A file that was replaced is deleted only with the work folder, after
// all of its file's outputs are in place.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/FileSystem.h"
#include "common/Message.h"
#include "tool/JobDisk.h"

namespace kodra {

// One output's move into its place.
struct FileMove {
    std::string work;      // where the new output is, in the file's work folder
    std::string place;     // its place in the output folder
    std::string aside;     // where the file at the place goes meanwhile (replacing), in the work folder
    bool replace = false;  // the file at the place (oldId) is replaced
    FileIdentity newId;    // the new output
    FileIdentity oldId;    // the file it replaces
};

// The journal's text, paths relative to the output folder (places) and the job's work folder (the rest),
// and back; a text that isn't a whole journal is none.
std::string journalText(const std::vector<FileMove>& moves, const std::string& outputFolder,
                        const std::string& jobFolder);
std::optional<std::vector<FileMove>> readJournal(const std::string& text, const std::string& outputFolder,
                                                 const std::string& jobFolder);

struct MovesMade {
    bool done = false;                // every output is in its place
    bool restored = true;             // not done: every place holds what it held before
    std::vector<std::string> undone;  // the places whose moves were undone
    std::vector<Message> lines;       // what went wrong, for the log
};

// Makes the moves as the table says, the journal at `journal`. A place taken at the moment of its move gets
// the one `nextFree` gives (the move's place is changed; an empty answer fails the move).
MovesMade makeMoves(JobDisk& disk, std::vector<FileMove>& moves, const std::string& journal,
                    const std::string& outputFolder, const std::string& jobFolder,
                    const std::function<std::string(const std::string& place)>& nextFree);

// Undoes moves in reverse order, wherever they had got to: a new output at its place goes back into the work
// folder, a replaced file back to its place. True when every place holds what it held before; the places
// undone are added to `undone`, what couldn't be to `lines`.
bool undoMoves(JobDisk& disk, const std::vector<FileMove>& moves, std::vector<std::string>& undone,
               std::vector<Message>& lines);

// Every journal left in a job's work folder (by a job that was killed while moving) undone. True when all
// were, or there were none: the folder may then go.
bool undoJournals(JobDisk& disk, const std::string& jobFolder, const std::string& outputFolder,
                  std::vector<std::string>& undone, std::vector<Message>& lines);

// Where the journal of file `index` (0-based) of a job, and the files it moves aside, live in the job's work
// folder: "N.moves/" beside the file's work folder "N/".
std::string movesFolder(const std::string& jobFolder, std::size_t index);
inline constexpr const char* kJournalName = "journal";

}  // namespace kodra
