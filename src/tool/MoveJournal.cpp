#include "tool/MoveJournal.h"

#include <algorithm>
#include <sstream>

#include "common/PathRules.h"
#include "common/TextUtil.h"

namespace kodra {

namespace {

constexpr const char* kJournalHead = "kodra-moves 1";
// Renames a place taken at the moment of its move may cost, at most.
constexpr int kPlaceTries = 100;

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * bytes.size());
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> unhex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    const auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

// A path as the journal keeps it: relative to `base` when under it ("r" + hex), else whole ("a" + hex).
std::string relative(const std::string& path, const std::string& base) {
    if (!base.empty() && startsWith(path, base)) return "r" + hex(path.substr(base.size()));
    return "a" + hex(path);
}

std::optional<std::string> resolved(const std::string& word, const std::string& base) {
    if (word.empty() || (word[0] != 'r' && word[0] != 'a')) return std::nullopt;
    const auto path = unhex(word.substr(1));
    if (!path || path->empty()) return std::nullopt;
    return word[0] == 'r' ? base + *path : *path;
}

std::string shownName(const std::string& path) {
    return cleanNameText(fileNamePart(path, nativePathStyle()), nativePathStyle());
}

Message notMoved(const std::string& place, const std::string& reason) {
    return Message::text(KODRA_TEXT("MoveJournal", "Not moved: %1: %2"), {shownName(place), reason});
}

bool isAt(JobDisk& disk, const std::string& path, const FileIdentity& who) {
    const std::optional<DiskEntry> at = disk.entry(path);
    return at && at->id.sameFile(who);
}

// The file at the place swapped for the new one, or moved aside and the new one renamed in; false (with the
// place as it was where it could be kept so) when it can't be.
bool replaceOne(JobDisk& disk, const FileMove& move, std::string& reason) {
    bool unsupported = false;
    if (disk.exchange(move.work, move.place, unsupported, reason)) {
        // What was swapped out must be the file the user agreed to replace, not one put there since.
        if (isAt(disk, move.work, move.oldId)) return true;
        bool ignored = false;
        std::string again;
        disk.exchange(move.work, move.place, ignored, again);
        reason = "it changed during the moves";
        return false;
    }
    if (!unsupported) return false;
    if (disk.move(move.place, move.aside, false, reason) != MoveResult::Moved) return false;
    if (!isAt(disk, move.aside, move.oldId)) {
        std::string again;
        disk.move(move.aside, move.place, false, again);
        reason = "it changed during the moves";
        return false;
    }
    switch (disk.move(move.work, move.place, false, reason)) {
        case MoveResult::Moved:
            return true;
        case MoveResult::Taken:
            reason = "something took its place during the moves";
            return false;
        case MoveResult::Failed:
            return false;
    }
    return false;
}

}  // namespace

std::string journalText(const std::vector<FileMove>& moves, const std::string& outputFolder,
                        const std::string& jobFolder) {
    std::string text = std::string(kJournalHead) + "\n";
    for (const FileMove& m : moves) {
        std::ostringstream line;
        line << (m.replace ? "replace" : "new") << ' ' << m.newId.device << ' ' << m.newId.number << ' '
             << m.oldId.device << ' ' << m.oldId.number << ' ' << relative(m.place, outputFolder) << ' '
             << relative(m.work, jobFolder) << ' ' << relative(m.aside, jobFolder) << '\n';
        text += line.str();
    }
    return text + "end\n";
}

std::optional<std::vector<FileMove>> readJournal(const std::string& text, const std::string& outputFolder,
                                                 const std::string& jobFolder) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalHead) return std::nullopt;
    std::vector<FileMove> moves;
    while (std::getline(in, line)) {
        if (line == "end") return moves;
        std::istringstream words(line);
        std::string kind, place, work, aside;
        FileMove m;
        if (!(words >> kind >> m.newId.device >> m.newId.number >> m.oldId.device >> m.oldId.number >> place >> work >>
              aside) ||
            (kind != "new" && kind != "replace"))
            return std::nullopt;
        m.replace = kind == "replace";
        const auto p = resolved(place, outputFolder), w = resolved(work, jobFolder), a = resolved(aside, jobFolder);
        if (!p || !w || !a) return std::nullopt;
        m.place = *p;
        m.work = *w;
        m.aside = *a;
        moves.push_back(std::move(m));
    }
    return std::nullopt;  // cut short: written by a process that ended while writing it
}

MovesMade makeMoves(JobDisk& disk, std::vector<FileMove>& moves, const std::string& journal,
                    const std::string& outputFolder, const std::string& jobFolder,
                    const std::function<std::string(const std::string& place)>& nextFree) {
    MovesMade made;
    if (moves.empty()) {
        made.done = true;
        return made;
    }
    const bool replacing = std::any_of(moves.begin(), moves.end(), [](const FileMove& m) { return m.replace; });
    std::string reason;
    // A journal that replaces a file must be on the disk before the first rename; one that only adds files
    // costs no flush (a power cut leaves at worst some new outputs in place, nothing lost).
    const auto writeJournal = [&] {
        return disk.writeFile(journal, journalText(moves, outputFolder, jobFolder), replacing, reason);
    };
    if (!writeJournal()) {
        made.lines.push_back(notMoved(moves.front().place, "the journal of the moves can't be written: " + reason));
        return made;
    }
    // A rename that replaces a file is preceded by the flush of its new content: after a power cut the
    // place holds the new file whole, never an empty one where the old was.
    for (const FileMove& m : moves) {
        if (m.replace && !disk.flush(m.work, reason)) {
            made.lines.push_back(notMoved(m.place, reason));
            disk.removeFile(journal);
            return made;
        }
    }
    std::size_t at = 0;
    for (; at < moves.size(); ++at) {
        FileMove& m = moves[at];
        bool moved = false;
        if (m.replace) {
            moved = replaceOne(disk, m, reason);
        } else {
            for (int tries = 0; tries < kPlaceTries && !moved; ++tries) {
                const MoveResult result = disk.move(m.work, m.place, false, reason);
                if (result == MoveResult::Moved) {
                    moved = true;
                } else if (result == MoveResult::Taken) {
                    const std::string next = nextFree(m.place);
                    if (next.empty()) break;
                    m.place = next;
                    if (!writeJournal()) break;
                } else {
                    break;
                }
            }
        }
        if (!moved) break;
    }
    if (at == moves.size() && (!replacing || disk.flush(outputFolder, reason))) {
        disk.removeFile(journal);
        made.done = true;
        return made;
    }
    made.lines.push_back(notMoved(moves[std::min(at, moves.size() - 1)].place, reason));
    // The failed move is undone too: a file moved aside before its new one could go in goes back.
    const std::vector<FileMove> tried(moves.begin(),
                                      moves.begin() + static_cast<std::ptrdiff_t>(std::min(at + 1, moves.size())));
    made.restored = undoMoves(disk, tried, made.undone, made.lines);
    if (made.restored) disk.removeFile(journal);
    return made;
}

bool undoMoves(JobDisk& disk, const std::vector<FileMove>& moves, std::vector<std::string>& undone,
               std::vector<Message>& lines) {
    bool all = true;
    std::string reason;
    for (std::size_t i = moves.size(); i-- > 0;) {
        const FileMove& m = moves[i];
        std::optional<DiskEntry> at = disk.entry(m.place);
        bool changed = false;
        if (at && at->id.sameFile(m.newId)) {
            // Back into the work folder at its own name, or beside the journal where that is taken (the
            // replaced file may be there) or gone.
            if (disk.move(m.place, m.work, false, reason) != MoveResult::Moved &&
                disk.move(m.place, m.aside + ".new", false, reason) != MoveResult::Moved) {
                all = false;
                lines.push_back(Message::text(KODRA_TEXT("MoveJournal", "Could not take back %1: %2"),
                                              {shownName(m.place), reason}));
                continue;
            }
            at.reset();
            changed = true;
        }
        if (m.replace && !(at && at->id.sameFile(m.oldId))) {
            bool back = false;
            if (!at) {
                for (const std::string& where : {m.aside, m.work}) {
                    if (!isAt(disk, where, m.oldId)) continue;
                    back = disk.move(where, m.place, false, reason) == MoveResult::Moved;
                    break;
                }
            }
            if (!back) {
                all = false;
                lines.push_back(Message::text(
                    KODRA_TEXT("MoveJournal", "Could not put back %1: it is kept in %2"),
                    {shownName(m.place), cleanNameText(folderPart(m.aside, nativePathStyle()), nativePathStyle())}));
                continue;
            }
            changed = true;
        }
        if (changed) undone.push_back(m.place);
    }
    return all;
}

std::string movesFolder(const std::string& jobFolder, std::size_t index) {
    const char separator = jobFolder.empty() ? '/' : jobFolder.back();
    return jobFolder + std::to_string(index + 1) + ".moves" + separator;
}

bool undoJournals(JobDisk& disk, const std::string& jobFolder, const std::string& outputFolder,
                  std::vector<std::string>& undone, std::vector<Message>& lines) {
    bool all = true;
    const char separator = jobFolder.empty() ? '/' : jobFolder.back();
    for (const std::string& name : disk.namesIn(jobFolder)) {
        if (!endsWithAnyCase(name, ".moves")) continue;
        const std::string journal = jobFolder + name + separator + kJournalName;
        if (!disk.exists(journal)) continue;
        const std::optional<std::string> text = disk.readFile(journal, 64 * 1024 * 1024);
        const auto moves = text ? readJournal(*text, outputFolder, jobFolder) : std::nullopt;
        if (!moves) {
            // A journal cut short was being written before its first move, or rewritten when a place was
            // taken: what it can't say is left where it is.
            all = false;
            lines.push_back(Message::text(KODRA_TEXT("MoveJournal", "Could not read the journal %1"),
                                          {cleanNameText(journal, nativePathStyle())}));
            continue;
        }
        if (undoMoves(disk, *moves, undone, lines))
            disk.removeFile(journal);
        else
            all = false;
    }
    return all;
}

}  // namespace kodra
