#pragma once
// A selection made in one file, applied to the others of a job (a season's worth of episodes): each
// ticked item of the first file stands for its like in every other file.
//
//   a track        the tracks of the same type and language; where the first file has several such
//                  tracks, those of the same codec and name, and among those the one at the same place
//   an attachment  the attachments of the same MIME type
//   chapters, a cue sheet, tags   that item
//
// Languages are compared by their language alone: "en", "eng", "en-US" and "en-GB" are one language.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Message.h"
#include "content/ContentItem.h"

namespace kodra {

// The language a code names, as a key to compare by: the primary subtag of a BCP 47 tag, and the two-letter
// code for the three-letter codes (bibliographic or terminological) that have one; lower case.
std::string languageKey(const std::string& code);
// The language's name, "English", "German", as a source text (the window shows it in the user's language),
// or the code itself, as a literal, when it has no two-letter code.
Message languageNameMessage(const std::string& code);
// Its two-letter code (ISO 639-1: "de" for "ger", "deu", "de" and "de-CH"), or the code itself, as it
// stands, when the language has none.
std::string languageTwoLetter(const std::string& code);

// A track type's word: "video", "audio", "subtitles", or "other" for every other type.
const char* trackTypeWord(int64_t type);

// What a ticked item stands for in another file: the indexes of its items, in their order.
struct Match {
    std::vector<std::size_t> items;      // into the other file's items
    std::vector<std::size_t> unmatched;  // ticked items of the first file with nothing like them there
};
Match matchSelection(const std::vector<ContentItem>& first, const std::vector<bool>& ticked,
                     const std::vector<ContentItem>& other);

// What a file that lacks a ticked item lacks: "no English audio track", "no image/png attachment", "no
// chapters", "no cue sheet", "no tags". A phrase of its own, so that a translation can make "no" agree
// with what is missing.
Message lackingMessage(const ContentItem& item);

// The line under the list: "12 files: 24 tracks, 12 chapter files". selected: every item the job
// extracts, of all its files. (The planner adds what files lack: "; no German audio track in E05".)
Message selectionMessage(std::size_t files, const std::vector<ContentItem>& selected);

// A file's line in the summary after the first file's: "Also: NAME: 4 tracks, 2 attachments, chapters".
Message alsoMessage(const std::string& name, const std::vector<ContentItem>& items);

// kodra-inspect's selection: which items of each file a --commands line extracts.
//   --tracks LIST    LIST: comma-separated TYPE[:LANGUAGE[:FLAG]], TYPE video, audio, subtitles or all,
//                    FLAG forced or default (LANGUAGE may be "*")
//   --attachments, --chapters, --cuesheet, --tags
struct TrackFilter {
    int64_t type = 0;      // 0: every type
    std::string language;  // empty: any
    bool forcedOnly = false, defaultOnly = false;
};
struct SelectionOptions {
    bool any = false;  // an option was given; otherwise every item is taken
    std::vector<TrackFilter> tracks;
    bool attachments = false, chapters = false, cuesheet = false, tags = false;
};
// Reads a --tracks LIST into options; false (with nothing added) when it is not one.
bool addTrackList(const std::string& list, SelectionOptions& options);
std::vector<ContentItem> selectItems(const std::vector<ContentItem>& items, const SelectionOptions& options);
// The track filter takes the item: a track of its type, language (by languageKey) and flag.
bool filterTakes(const TrackFilter& filter, const ContentItem& item);
// The languages of the tracks of all these item lists (a file's each), each once by its languageKey, as
// its first track gives it, in the order they come; "und" where a track has none.
std::vector<std::string> trackLanguages(const std::vector<std::vector<ContentItem>>& lists);
// What of the options a file's items don't have, as lackingMessage says it: a track filter nothing matches
// ("no German audio track", "no forced English subtitles track"), "no attachments", "no chapters", "no cue
// sheet", "no tags". The command-line programs' words, in English alone.
std::vector<Message> lackingOf(const std::vector<ContentItem>& items, const SelectionOptions& options);

}  // namespace kodra
