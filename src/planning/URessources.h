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

// Whether the tool writes a track of this codec identifier in a format of its own: those its manual lists,
// and AV1 (which it writes as IVF). For any other it refuses the whole run ("Extraction of track ID 0 with
// the CodecID 'V_MPEG4/ISO/ASP' is not supported."), so such a track is taken as its data with the codec's
// private data in front (--fullraw), which the tool writes for every codec.
bool toolWritesFormat(const std::string& codecId);
// The extension of such a track's data: "m4v" for MPEG-4 Visual (its private data holds the stream's
// headers: the whole is an elementary stream), "mjpeg" for Motion JPEG (pictures one after another), "mpa"
// for MPEG audio layer I (frames one after another), else "raw".
std::string rawDataExtension(const std::string& codecId);

}  // namespace kodra
