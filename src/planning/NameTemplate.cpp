#include "planning/NameTemplate.h"

#include <algorithm>

#include "planning/Selection.h"

namespace kodra {

namespace {

using Field = NameTemplate::Field;
using Piece = NameTemplate::Piece;

const struct {
    const char* word;
    Field field;
} kFields[] = {{"file", Field::File},   {"track", Field::Track},   {"type", Field::Type},
               {"lang", Field::Lang},   {"lang2", Field::Lang2},   {"name", Field::Name},
               {"codec", Field::Codec}, {"forced", Field::Forced}, {"ext", Field::Ext}};

// The pieces, or the problem that keeps the template from being read.
std::vector<Piece> parse(const std::string& nameTemplate, Message& problem) {
    std::vector<Piece> pieces;
    std::string literal;
    for (std::size_t at = 0; at < nameTemplate.size(); ++at) {
        const char c = nameTemplate[at];
        if (c == '}') {
            problem = Message::text(KODRA_TEXT("NameTemplate", "The name template has a '}' without its '{'."));
            return {};
        }
        if (c != '{') {
            literal += c;
            continue;
        }
        const std::size_t end = nameTemplate.find('}', at);
        const std::size_t nextOpen = nameTemplate.find('{', at + 1);
        if (end == std::string::npos || (nextOpen != std::string::npos && nextOpen < end)) {
            problem = Message::text(KODRA_TEXT("NameTemplate", "The name template has a '{' without its '}'."));
            return {};
        }
        const std::string word = nameTemplate.substr(at + 1, end - at - 1);
        std::optional<Field> field;
        for (const auto& f : kFields)
            if (word == f.word) field = f.field;
        if (!field) {
            //: The words in braces are the template's fields: they stay as they are.
            problem =
                Message::text(KODRA_TEXT("NameTemplate",
                                         "The name template has an unknown field {%1}; the fields are {file}, "
                                         "{track}, {type}, {lang}, {lang2}, {name}, {codec}, {forced} and {ext}."),
                              {word});
            return {};
        }
        if (!literal.empty()) pieces.push_back({literal, std::nullopt});
        literal.clear();
        pieces.push_back({{}, field});
        at = end;
    }
    if (!literal.empty()) pieces.push_back({literal, std::nullopt});
    return pieces;
}

// "V_MPEG4/ISO/AVC" -> "AVC", "A_AAC" -> "AAC", "S_TEXT/UTF8" -> "UTF8".
std::string codecPart(const std::string& codecId) {
    const std::size_t slash = codecId.rfind('/');
    if (slash != std::string::npos) return codecId.substr(slash + 1);
    const std::size_t underscore = codecId.find('_');
    return underscore == std::string::npos ? codecId : codecId.substr(underscore + 1);
}

std::string value(Field field, const ContentItem& track, const std::string& inputName, const std::string& extension,
                  PathStyle style) {
    const std::string language = track.language.empty() ? "und" : track.language;
    switch (field) {
        case Field::File:
            return baseNamePart(inputName, style);
        case Field::Track:
            return std::to_string(int64_t{track.trackPosition} + 1);
        case Field::Type:
            return trackTypeWord(track.trackType);
        case Field::Lang:
            return language;
        case Field::Lang2:
            return languageTwoLetter(language);
        case Field::Name:
            return track.name;
        case Field::Codec:
            return codecPart(track.codecId);
        case Field::Forced:
            return track.isForced ? ".forced" : "";
        case Field::Ext:
            return extension;
    }
    return {};
}

}  // namespace

NameTemplate::NameTemplate(const std::string& nameTemplate, PathStyle style) : m_style(style) {
    std::vector<Piece> pieces = parse(nameTemplate, m_problem);
    if (!m_problem.empty()) return;
    if (pieces.empty()) {
        m_problem = Message::text(KODRA_TEXT("NameTemplate", "The name template is empty."));
        return;
    }
    for (const Piece& piece : pieces)
        for (char c : piece.text)
            if (c == '/' || isPathSeparator(c, style)) {
                m_problem = Message::text(
                    KODRA_TEXT("NameTemplate", "The name template names a folder: a name can't hold '%1'."),
                    {std::string(1, c)});
                return;
            }
    m_pieces = std::move(pieces);
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        if (m_pieces[i].field == Field::File || m_pieces[i].field == Field::Name) m_stemEnd = i + 1;
    for (std::size_t i = m_stemEnd; i < m_pieces.size(); ++i)
        if (m_pieces[i].field == Field::Lang || m_pieces[i].field == Field::Lang2) m_numberAfter = i;
}

NameParts NameTemplate::trackName(const ContentItem& track, const std::string& inputName,
                                  const std::string& extension) const {
    if (m_pieces.empty()) return {};
    const PathStyle style = m_style;
    std::string stem, tail;
    NumberPlace number;
    for (std::size_t i = 0; i < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        const std::string text =
            piece.field ? lastComponent(value(*piece.field, track, inputName, extension, style), style) : piece.text;
        (i < m_stemEnd ? stem : tail) += cleanNameText(text, style);
        if (m_numberAfter && i == *m_numberAfter) number = {tail.size(), true};
    }
    // The whole name under the rules of every name (a final dot on Windows, a device name, "." and "..").
    const NameParts whole = safeNameParts(stem + tail, style);
    if (whole.stem.empty() && whole.tail.empty()) return {};
    if (m_stemEnd == 0) return {whole.stem, whole.tail, {}};
    const std::string name = whole.stem + whole.tail;
    // safeNameParts may have put a '_' in front (a device name) or changed the end (Windows): keep its
    // text, split where the template's stem ends.
    const std::size_t shift = name.size() - (stem.size() + tail.size());
    const std::size_t cut = std::min(name.size(), stem.size() + shift);
    if (stem.empty()) return {"", name, {}};
    return {name.substr(0, cut), name.substr(cut), number};
}

}  // namespace kodra
