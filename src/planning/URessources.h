#pragma once
// What a content list item is extracted as: a track's output extension from its codec identifier. The
// number and duration formats the inspection and the job share live in content/Formats.h.
#include <string>

namespace kodra {

// The result words that are not extensions: the item is extracted by its own mode, not as a track.
inline constexpr const char* kKindAttachment = "atta";
inline constexpr const char* kKindChapters = "chap";
inline constexpr const char* kKindCuesheet = "cue";
inline constexpr const char* kKindTags = "tags";
inline constexpr const char* kDefaultExtension = "ext";

// A track's output extension (without the dot), from its codec identifier alone. The ordered rule list is
// tried completely and the last matching rule decides; "ext" when nothing matches. The list ends with the
// four kind words of the content list ("Attachments", "Chapters", "Cuesheets", "Tags"), which a codec
// identifier can hold too: for a track they are only an extension, since an item's kind is its record's.
// A text that begins with "Attachments: " is "atta" whatever else it holds.
std::string CodecToExtension(const std::string& itemText);

}  // namespace kodra
