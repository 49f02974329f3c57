#pragma once
// The names of track outputs, made by a template of fields in braces:
//   {file}   the input's name without its extension     {track}  the track's number (its position + 1)
//   {type}   video, audio, subtitles (other)            {lang}   its language as the list shows it ("und"
//   {lang2}  the language's two-letter code (ISO 639-1)           when none)
//            where it has one, else as {lang}           {name}   the track's name (empty when none)
//   {codec}  the codec identifier's last part (AVC,      {forced} ".forced" when the forced flag is set
//            AAC, UTF8)                                 {ext}    the extension of the format the tool writes
// Every field's text passes the rules of names from the file (OutputNames.h: its last component only,
// control and bidirectional characters to '_'), so a field can never reach outside the output folder.
#include <string>

#include "common/Message.h"
#include "common/PathRules.h"
#include "content/ContentItem.h"
#include "content/ExtractOptions.h"
#include "planning/OutputNames.h"

namespace kodra {

// Why a template can't name files (an unknown field, a brace without its partner, a folder separator),
// as a sentence for the user; empty when it can. The message is the same for the window's translation.
std::string nameTemplateProblem(const std::string& nameTemplate, PathStyle style);
Message nameTemplateProblemMessage(const std::string& nameTemplate, PathStyle style);

// The name a template gives a track, split for shortening and numbering: what the last {file} or {name}
// field and everything before it give is the stem, the rest the tail (so "{file}_track{track}.{ext}"
// shortens the input's name and keeps "_track1.h264" whole); without such a field, the extension is the
// tail. Both empty when the template gives no name for the track. inputName: the input's file name.
NameParts trackOutputName(const std::string& nameTemplate, const ContentItem& track, const std::string& inputName,
                          const std::string& extension, PathStyle style);

}  // namespace kodra
