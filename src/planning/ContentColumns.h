#pragma once
// What the content table shows of an item, column by column, apart from any widget. The item's own line
// (its label) stays the row's first column, its accessible name and its tooltip; the other columns take
// the record apart, so that they can be read at a glance and sorted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Message.h"
#include "common/PathRules.h"
#include "content/ContentItem.h"
#include "content/Formats.h"
#include "content/JobPlan.h"

namespace kodra {

// A codec identifier's common name: "AVC/H.264" for V_MPEG4/ISO/AVC, "AC-3" for A_AC3, "SubRip" for
// S_TEXT/UTF8; the identifier itself, as it stands, for one the table doesn't know (a file may name any).
std::string codecName(const std::string& codecId);

enum class ContentColumn { Item, Type, Codec, Language, Name, Flags, Details, Size };
inline constexpr int kContentColumns = 8;

struct ContentColumns {
    Message type;          // "video", "audio", "subtitles", "other"; "attachment", "chapters", ...
    std::string codec;     // codecName, or an attachment's MIME type
    std::string language;  // as the file gives it (BCP 47 where it has one); empty for what isn't a track
    std::string name;      // a track's name, an attachment's file name
    Message flags;         // "default", "forced", "default, forced"; empty when neither
    // An audio track's "48,000 Hz, 6 ch", a video track's "1920 x 1080, 23.976 fps"; empty where nothing is
    // known.
    Message details;
    int64_t size = -1;  // bytes: a track's from its statistics, an attachment's own; -1: not known
};
ContentColumns contentColumns(const ContentItem& item, const NumberSeparators& separators);

// The names a job's outputs take, in the order of its files, for the list under the names box: the first
// `limit` whole names, and how many more there are.
struct OutputNameList {
    std::vector<std::string> names;  // file names, without their folder
    std::size_t more = 0;
};
OutputNameList outputNameList(const JobPlan& plan, std::size_t limit, PathStyle style);
// "and 12 more"
Message moreNamesMessage(std::size_t more);

}  // namespace kodra
