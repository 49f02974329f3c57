#include "planning/Selection.h"

#include <algorithm>

#include "common/TextUtil.h"

namespace kodra {

namespace {

struct Language {
    const char* two;       // ISO 639-1
    const char* terminal;  // ISO 639-2/T
    const char* biblio;    // ISO 639-2/B (the one Matroska's old Language element uses)
    const char* name;
};

// The languages tracks come in most, with all three of their codes.
constexpr Language kLanguages[] = {
    {"ar", "ara", "ara", "Arabic"},     {"bg", "bul", "bul", "Bulgarian"}, {"bn", "ben", "ben", "Bengali"},
    {"ca", "cat", "cat", "Catalan"},    {"cs", "ces", "cze", "Czech"},     {"da", "dan", "dan", "Danish"},
    {"de", "deu", "ger", "German"},     {"el", "ell", "gre", "Greek"},     {"en", "eng", "eng", "English"},
    {"es", "spa", "spa", "Spanish"},    {"et", "est", "est", "Estonian"},  {"eu", "eus", "baq", "Basque"},
    {"fa", "fas", "per", "Persian"},    {"fi", "fin", "fin", "Finnish"},   {"fr", "fra", "fre", "French"},
    {"ga", "gle", "gle", "Irish"},      {"gl", "glg", "glg", "Galician"},  {"he", "heb", "heb", "Hebrew"},
    {"hi", "hin", "hin", "Hindi"},      {"hr", "hrv", "hrv", "Croatian"},  {"hu", "hun", "hun", "Hungarian"},
    {"id", "ind", "ind", "Indonesian"}, {"is", "isl", "ice", "Icelandic"}, {"it", "ita", "ita", "Italian"},
    {"ja", "jpn", "jpn", "Japanese"},   {"ko", "kor", "kor", "Korean"},    {"lt", "lit", "lit", "Lithuanian"},
    {"lv", "lav", "lav", "Latvian"},    {"ms", "msa", "may", "Malay"},     {"nb", "nob", "nob", "Norwegian Bokmål"},
    {"nl", "nld", "dut", "Dutch"},      {"no", "nor", "nor", "Norwegian"}, {"pl", "pol", "pol", "Polish"},
    {"pt", "por", "por", "Portuguese"}, {"ro", "ron", "rum", "Romanian"},  {"ru", "rus", "rus", "Russian"},
    {"sk", "slk", "slo", "Slovak"},     {"sl", "slv", "slv", "Slovenian"}, {"sr", "srp", "srp", "Serbian"},
    {"sv", "swe", "swe", "Swedish"},    {"ta", "tam", "tam", "Tamil"},     {"th", "tha", "tha", "Thai"},
    {"tr", "tur", "tur", "Turkish"},    {"uk", "ukr", "ukr", "Ukrainian"}, {"vi", "vie", "vie", "Vietnamese"},
    {"zh", "zho", "chi", "Chinese"},
};

const Language* findLanguage(const std::string& key) {
    for (const Language& l : kLanguages)
        if (key == l.two || key == l.terminal || key == l.biblio) return &l;
    return nullptr;
}

const char* typeWord(int64_t type) {
    return type == 1 ? "video" : type == 2 ? "audio" : type == 17 ? "subtitles" : "other";
}

bool sameTrackKind(const ContentItem& a, const ContentItem& b) {
    return a.kind == ItemKind::Track && b.kind == ItemKind::Track && a.trackType == b.trackType &&
           languageKey(a.language) == languageKey(b.language);
}

bool sameCodecAndName(const ContentItem& a, const ContentItem& b) {
    return a.codecId == b.codecId && a.name == b.name;
}

// The items of the other file that one ticked item of the first stands for.
std::vector<std::size_t> likeOf(const std::vector<ContentItem>& first, std::size_t index,
                                const std::vector<ContentItem>& other) {
    const ContentItem& item = first[index];
    std::vector<std::size_t> out;
    switch (item.kind) {
        case ItemKind::Track: {
            std::vector<std::size_t> group;  // the first file's tracks of this type and language
            for (std::size_t i = 0; i < first.size(); ++i)
                if (sameTrackKind(first[i], item)) group.push_back(i);
            std::vector<std::size_t> candidates;
            for (std::size_t i = 0; i < other.size(); ++i)
                if (sameTrackKind(other[i], item)) candidates.push_back(i);
            if (group.size() <= 1) return candidates;
            // Several alike in the first file: the same codec and name, then the same place among those.
            std::size_t place = 0;
            for (std::size_t i : group) {
                if (i == index) break;
                if (sameCodecAndName(first[i], item)) ++place;
            }
            std::vector<std::size_t> same;
            for (std::size_t i : candidates)
                if (sameCodecAndName(other[i], item)) same.push_back(i);
            if (place < same.size()) out.push_back(same[place]);
            return out;
        }
        case ItemKind::Attachment:
            for (std::size_t i = 0; i < other.size(); ++i)
                if (other[i].kind == ItemKind::Attachment && other[i].mimeType == item.mimeType) out.push_back(i);
            return out;
        default:
            for (std::size_t i = 0; i < other.size(); ++i)
                if (other[i].kind == item.kind) out.push_back(i);
            return out;
    }
}

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string languageKey(const std::string& code) {
    std::string key = asciiLower(code.substr(0, code.find('-')));
    if (const Language* l = findLanguage(key)) return l->two;
    return key;
}

std::string languageName(const std::string& code) {
    if (const Language* l = findLanguage(asciiLower(code.substr(0, code.find('-'))))) return l->name;
    return code;
}

Match matchSelection(const std::vector<ContentItem>& first, const std::vector<bool>& ticked,
                     const std::vector<ContentItem>& other) {
    Match match;
    std::vector<bool> taken(other.size(), false);
    for (std::size_t i = 0; i < first.size() && i < ticked.size(); ++i) {
        if (!ticked[i]) continue;
        const std::vector<std::size_t> like = likeOf(first, i, other);
        if (like.empty()) match.unmatched.push_back(i);
        for (std::size_t j : like) taken[j] = true;
    }
    for (std::size_t j = 0; j < other.size(); ++j)
        if (taken[j]) match.items.push_back(j);
    return match;
}

std::string missingName(const ContentItem& item) {
    switch (item.kind) {
        case ItemKind::Track:
            return languageName(item.language) + " " + typeWord(item.trackType) + " track";
        case ItemKind::Attachment:
            return (item.mimeType.empty() ? std::string("such an") : item.mimeType) + " attachment";
        case ItemKind::Chapters:
            return "chapters";
        case ItemKind::Cuesheet:
            return "cue sheet";
        case ItemKind::Tags:
            return "tags";
    }
    return {};
}

std::string selectionLine(std::size_t files, const std::vector<ContentItem>& selected,
                          const std::vector<std::pair<ContentItem, std::size_t>>& missing) {
    std::size_t counts[5] = {};
    for (const ContentItem& item : selected) ++counts[static_cast<int>(item.kind)];
    const struct {
        ItemKind kind;
        const char* one;
        const char* many;
    } words[] = {{ItemKind::Track, "track", "tracks"},
                 {ItemKind::Attachment, "attachment", "attachments"},
                 {ItemKind::Chapters, "chapter file", "chapter files"},
                 {ItemKind::Cuesheet, "cue sheet", "cue sheets"},
                 {ItemKind::Tags, "tag file", "tag files"}};
    std::string parts;
    for (const auto& w : words) {
        const std::size_t n = counts[static_cast<int>(w.kind)];
        if (n > 0) parts += (parts.empty() ? "" : ", ") + counted(n, w.one, w.many);
    }
    std::string line = counted(files, "file", "files") + ": " + (parts.empty() ? "nothing to extract" : parts);
    for (const auto& [item, lacking] : missing)
        line +=
            "; " + std::to_string(lacking) + (lacking == 1 ? " file has no " : " files have no ") + missingName(item);
    return line;
}

std::string alsoLine(const std::string& name, const std::vector<ContentItem>& items) {
    std::size_t tracks = 0, attachments = 0;
    bool chapters = false;
    for (const ContentItem& item : items) {
        tracks += item.kind == ItemKind::Track;
        attachments += item.kind == ItemKind::Attachment;
        chapters = chapters || item.kind == ItemKind::Chapters;
    }
    std::string line = "Also: " + name + ": " + counted(tracks, "track", "tracks");
    if (attachments > 0) line += ", " + counted(attachments, "attachment", "attachments");
    if (chapters) line += ", chapters";
    return line;
}

bool addTrackList(const std::string& list, SelectionOptions& options) {
    std::vector<TrackFilter> filters;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string entry = list.substr(start, end - start);
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const std::size_t colon = entry.find(':', from);
            fields.push_back(entry.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
            if (colon == std::string::npos) break;
            from = colon + 1;
        }
        if (fields.empty() || fields.size() > 3) return false;
        TrackFilter filter;
        const std::string type = asciiLower(fields[0]);
        if (type == "video")
            filter.type = 1;
        else if (type == "audio")
            filter.type = 2;
        else if (type == "subtitles")
            filter.type = 17;
        else if (type != "all")
            return false;
        if (fields.size() > 1 && fields[1] != "*") {
            if (fields[1].empty()) return false;
            filter.language = fields[1];
        }
        if (fields.size() > 2) {
            const std::string flag = asciiLower(fields[2]);
            if (flag == "forced")
                filter.forcedOnly = true;
            else if (flag == "default")
                filter.defaultOnly = true;
            else
                return false;
        }
        filters.push_back(filter);
        start = end + 1;
    }
    options.tracks.insert(options.tracks.end(), filters.begin(), filters.end());
    options.any = true;
    return true;
}

std::vector<ContentItem> selectItems(const std::vector<ContentItem>& items, const SelectionOptions& options) {
    if (!options.any) return items;
    std::vector<ContentItem> out;
    for (const ContentItem& item : items) {
        bool wanted = false;
        switch (item.kind) {
            case ItemKind::Track:
                wanted = std::any_of(options.tracks.begin(), options.tracks.end(), [&item](const TrackFilter& f) {
                    return (f.type == 0 || f.type == item.trackType) &&
                           (f.language.empty() || languageKey(f.language) == languageKey(item.language)) &&
                           (!f.forcedOnly || item.isForced) && (!f.defaultOnly || item.isDefault);
                });
                break;
            case ItemKind::Attachment:
                wanted = options.attachments;
                break;
            case ItemKind::Chapters:
                wanted = options.chapters;
                break;
            case ItemKind::Cuesheet:
                wanted = options.cuesheet;
                break;
            case ItemKind::Tags:
                wanted = options.tags;
                break;
        }
        if (wanted) out.push_back(item);
    }
    return out;
}

}  // namespace kodra
