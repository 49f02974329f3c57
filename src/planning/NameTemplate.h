#pragma once
// The names of track outputs, made by a template of fields in braces:
//   {file}   the input's name without its extension     {track}  the track's number (its position + 1)
//   {type}   video, audio, subtitles (other)            {lang}   its language as the list shows it ("und"
//   {lang2}  the language's two-letter code (ISO 639-1)           when none)
//            where it has one, else as {lang}           {name}   the track's name (empty when none)
//   {codec}  the codec identifier's last part (AVC,      {forced} ".forced" when the forced flag is set
//            AAC, UTF8)                                 {ext}    the extension of the format the tool writes
// A name whose tail holds a language field ("{file}.{lang2}{forced}.{ext}") is numbered the way media
// players pair outputs with their film: right after its last language field, dotted ("film.de.ac3", then
// "film.de.2.ac3"), so that the film's name and the language stay where the players look for them; other
// names are numbered after their stem ("film_track1 (2).h264").
// Every field's text passes the rules of names from the file (OutputNames.h: its last component only,
// control and bidirectional characters to '_'), so a field can never reach outside the output folder.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/Message.h"
#include "common/PathRules.h"
#include "content/ContentItem.h"
#include "content/ExtractOptions.h"
#include "planning/OutputNames.h"

namespace kodra {

// A template read once, to name any number of tracks.
class NameTemplate {
public:
    NameTemplate(const std::string& nameTemplate, PathStyle style);

    // Why the template can't name files (an unknown field, a brace without its partner, a folder
    // separator), as a sentence for the user; empty when it can.
    const Message& problem() const { return m_problem; }

    // The name the template gives a track, split for shortening and numbering: what the last {file} or
    // {name} field and everything before it give is the stem, the rest the tail (so
    // "{file}_track{track}.{ext}" shortens the input's name and keeps "_track1.h264" whole); without such a
    // field, the extension is the tail. Both empty when the template gives no name for the track (or has a
    // problem). inputName: the input's file name.
    NameParts trackName(const ContentItem& track, const std::string& inputName, const std::string& extension) const;

    enum class Field { File, Track, Type, Lang, Lang2, Name, Codec, Forced, Ext };
    // A template's pieces: literal text, or a field.
    struct Piece {
        std::string text;
        std::optional<Field> field;
    };

private:
    PathStyle m_style;
    Message m_problem;
    std::vector<Piece> m_pieces;               // none when the template has a problem
    std::size_t m_stemEnd = 0;                 // the pieces before this one are the stem
    std::optional<std::size_t> m_numberAfter;  // the tail's last language field: the number follows it
};

}  // namespace kodra
