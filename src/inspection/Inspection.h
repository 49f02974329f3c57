#pragma once
// Reading a chosen file into the summary lines and the content list items. The reader is opened, asked
// and closed within one call; afterwards each item's record (kind, position, codec, attachment id, name
// and size) is what the program knows of the file. The texts are shown, never read back.
//
// Item texts (N track number, C codec id, F Hz and K kbps in the locale's number format, R the bit-rate
// suffix " - K kbps" when the reader says the bit rate is known, else empty):
//   type 1    "Track N: video (C)R D"
//   type 2    "Track N: audio (F Hz, H ch, C)R D"
//   type 17   "Track N: subtitles (C)R D"
//   other     "Track N: other (C)R D"
// D: "[LANGUAGE]", then "\"NAME\"" when the track has a name, then "(default)", "(forced)" or
// "(default, forced)" by its flags (trackDetailsMessage).
//   attachment "Attachments: NAME (MIME,DESCRIPTION), UID: U"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Inc_matroska.h"
#include "common/Message.h"
#include "common/PathRules.h"
#include "content/ContentItem.h"
#include "content/Formats.h"
#include "readerwalk/ReaderWalk.h"

namespace kodra {

struct InspectionResult {
    bool valid = false;  // false: the reader gave a zero handle
    // The six summary lines, in order, then docTypeMessage and cutShortMessage where not empty.
    std::vector<Message> summaryMessages;
    std::vector<ContentItem> items;  // tracks then attachments (not "Chapters" or "Tags")
    bool hasChapters = false;        // chapter indicator > 0
    bool hasTags = false;            // the file holds at least one tag
    // "The file seems cut short: N of M bytes." when the file is shorter than its Segment says.
    Message cutShortMessage;
};

// A track's cue points (what the window plans "Cues" by) take the file's index, which can be larger than
// all the rest of its metadata: read only where they are used.
enum class CuePoints { Read, Skipped };

InspectionResult inspectMatroska(const std::string& path8bit, const NumberSeparators& separators,
                                 PathStyle style = nativePathStyle(), CuePoints cuePoints = CuePoints::Read);

// The reader's calls are the walk's (readerwalk/ReaderWalk.h), in its order; tests hand a scripted reader.
const MatroskaReaderCalls& realMatroskaReader();
InspectionResult inspectMatroska(const std::string& path8bit, const NumberSeparators& separators, PathStyle style,
                                 const MatroskaReaderCalls& reader, CuePoints cuePoints = CuePoints::Read);

// The summary and items of a file whose walk gave these answers (the walk of either inspectMatroska, or one
// that asked more, as kodra-inspect --json does); its texts are moved into the items.
InspectionResult inspectAnswers(MatroskaAnswers answers, const std::string& path8bit,
                                const NumberSeparators& separators, PathStyle style);
// The same in two steps, for a listing that prints the items as they are made and keeps none: the summary
// (all but the items), then each item handed to `take` in order, its texts moved out of the answers.
InspectionResult inspectSummary(const MatroskaAnswers& answers, const std::string& path8bit,
                                const NumberSeparators& separators, PathStyle style);
void listItems(MatroskaAnswers& answers, const NumberSeparators& separators,
               const std::function<void(ContentItem&&)>& take);

// Every item the wizard lists for the file: its tracks and attachments, then "Chapters", "Tags" and, for an
// .mka with both (what the tool makes a cue sheet of), "Cuesheets". The window adds the last one when its
// listing of the first file's cue sheet ends; for the others, and for kodra-inspect, this rule stands in.
std::vector<ContentItem> listedItems(const InspectionResult& file, const std::string& path, PathStyle style);
// Whether that list holds "Cuesheets".
bool listsCuesheet(const InspectionResult& file, const std::string& path, PathStyle style);

// The pieces, exposed for their own tests.
// Duration in whole seconds: time scale (low 32 bits, signed) times ticks in 64 bits modulo 2^64,
// divided by 10^9 truncating toward zero, low 32 bits of the quotient as a signed number.
int32_t durationSeconds(int64_t timeScaleResult, int64_t durationTicks);
// "N Tracks found." from two on, "Only one Track found." for one, "No Track found." for zero or less.
Message trackCountMessage(int32_t count);
// The attachment item text; a null text is an empty one.
Message attachmentItemMessage(const char* fileName, const char* firstDetail, const char* secondDetail, int64_t uid);
// What follows a track item's text: " [LANGUAGE]", then " \"NAME\"" when it has one, then " (default)",
// " (forced)" or " (default, forced)" by its flags.
Message trackDetailsMessage(const std::string& language, const std::string& name, bool isDefault, bool isForced);
// The summary line of a file read as Matroska although its EBML header names no Matroska kind ("DocType: 0000
// (read as Matroska)", "No DocType (read as Matroska)" for an empty or absent one); empty when it names one.
Message docTypeMessage(const std::string& docType, bool unusual);
// The summary line of a file shorter than its Segment declares; empty when it isn't (or the Segment's size
// is unknown).
Message cutShortMessage(int64_t fileSize, int64_t expectedFileSize, const NumberSeparators& separators);

}  // namespace kodra
