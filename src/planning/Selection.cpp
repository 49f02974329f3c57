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

// Every language with a two-letter code (ISO 639-1), with its three-letter codes (ISO 639-2, the one
// Matroska's old Language element takes, in both its forms) and its English name.
constexpr Language kLanguages[] = {
    {"aa", "aar", "aar", "Afar"},
    {"ab", "abk", "abk", "Abkhazian"},
    {"ae", "ave", "ave", "Avestan"},
    {"af", "afr", "afr", "Afrikaans"},
    {"ak", "aka", "aka", "Akan"},
    {"am", "amh", "amh", "Amharic"},
    {"an", "arg", "arg", "Aragonese"},
    {"ar", "ara", "ara", "Arabic"},
    {"as", "asm", "asm", "Assamese"},
    {"av", "ava", "ava", "Avaric"},
    {"ay", "aym", "aym", "Aymara"},
    {"az", "aze", "aze", "Azerbaijani"},
    {"ba", "bak", "bak", "Bashkir"},
    {"be", "bel", "bel", "Belarusian"},
    {"bg", "bul", "bul", "Bulgarian"},
    {"bh", "bih", "bih", "Bihari"},
    {"bi", "bis", "bis", "Bislama"},
    {"bm", "bam", "bam", "Bambara"},
    {"bn", "ben", "ben", "Bengali"},
    {"bo", "bod", "tib", "Tibetan"},
    {"br", "bre", "bre", "Breton"},
    {"bs", "bos", "bos", "Bosnian"},
    {"ca", "cat", "cat", "Catalan"},
    {"ce", "che", "che", "Chechen"},
    {"ch", "cha", "cha", "Chamorro"},
    {"co", "cos", "cos", "Corsican"},
    {"cr", "cre", "cre", "Cree"},
    {"cs", "ces", "cze", "Czech"},
    {"cu", "chu", "chu", "Church Slavic"},
    {"cv", "chv", "chv", "Chuvash"},
    {"cy", "cym", "wel", "Welsh"},
    {"da", "dan", "dan", "Danish"},
    {"de", "deu", "ger", "German"},
    {"dv", "div", "div", "Divehi"},
    {"dz", "dzo", "dzo", "Dzongkha"},
    {"ee", "ewe", "ewe", "Ewe"},
    {"el", "ell", "gre", "Greek"},
    {"en", "eng", "eng", "English"},
    {"eo", "epo", "epo", "Esperanto"},
    {"es", "spa", "spa", "Spanish"},
    {"et", "est", "est", "Estonian"},
    {"eu", "eus", "baq", "Basque"},
    {"fa", "fas", "per", "Persian"},
    {"ff", "ful", "ful", "Fulah"},
    {"fi", "fin", "fin", "Finnish"},
    {"fj", "fij", "fij", "Fijian"},
    {"fo", "fao", "fao", "Faroese"},
    {"fr", "fra", "fre", "French"},
    {"fy", "fry", "fry", "Western Frisian"},
    {"ga", "gle", "gle", "Irish"},
    {"gd", "gla", "gla", "Scottish Gaelic"},
    {"gl", "glg", "glg", "Galician"},
    {"gn", "grn", "grn", "Guarani"},
    {"gu", "guj", "guj", "Gujarati"},
    {"gv", "glv", "glv", "Manx"},
    {"ha", "hau", "hau", "Hausa"},
    {"he", "heb", "heb", "Hebrew"},
    {"hi", "hin", "hin", "Hindi"},
    {"ho", "hmo", "hmo", "Hiri Motu"},
    {"hr", "hrv", "hrv", "Croatian"},
    {"ht", "hat", "hat", "Haitian"},
    {"hu", "hun", "hun", "Hungarian"},
    {"hy", "hye", "arm", "Armenian"},
    {"hz", "her", "her", "Herero"},
    {"ia", "ina", "ina", "Interlingua"},
    {"id", "ind", "ind", "Indonesian"},
    {"ie", "ile", "ile", "Interlingue"},
    {"ig", "ibo", "ibo", "Igbo"},
    {"ii", "iii", "iii", "Sichuan Yi"},
    {"ik", "ipk", "ipk", "Inupiaq"},
    {"io", "ido", "ido", "Ido"},
    {"is", "isl", "ice", "Icelandic"},
    {"it", "ita", "ita", "Italian"},
    {"iu", "iku", "iku", "Inuktitut"},
    {"ja", "jpn", "jpn", "Japanese"},
    {"jv", "jav", "jav", "Javanese"},
    {"ka", "kat", "geo", "Georgian"},
    {"kg", "kon", "kon", "Kongo"},
    {"ki", "kik", "kik", "Kikuyu"},
    {"kj", "kua", "kua", "Kuanyama"},
    {"kk", "kaz", "kaz", "Kazakh"},
    {"kl", "kal", "kal", "Kalaallisut"},
    {"km", "khm", "khm", "Khmer"},
    {"kn", "kan", "kan", "Kannada"},
    {"ko", "kor", "kor", "Korean"},
    {"kr", "kau", "kau", "Kanuri"},
    {"ks", "kas", "kas", "Kashmiri"},
    {"ku", "kur", "kur", "Kurdish"},
    {"kv", "kom", "kom", "Komi"},
    {"kw", "cor", "cor", "Cornish"},
    {"ky", "kir", "kir", "Kyrgyz"},
    {"la", "lat", "lat", "Latin"},
    {"lb", "ltz", "ltz", "Luxembourgish"},
    {"lg", "lug", "lug", "Ganda"},
    {"li", "lim", "lim", "Limburgish"},
    {"ln", "lin", "lin", "Lingala"},
    {"lo", "lao", "lao", "Lao"},
    {"lt", "lit", "lit", "Lithuanian"},
    {"lu", "lub", "lub", "Luba-Katanga"},
    {"lv", "lav", "lav", "Latvian"},
    {"mg", "mlg", "mlg", "Malagasy"},
    {"mh", "mah", "mah", "Marshallese"},
    {"mi", "mri", "mao", "Maori"},
    {"mk", "mkd", "mac", "Macedonian"},
    {"ml", "mal", "mal", "Malayalam"},
    {"mn", "mon", "mon", "Mongolian"},
    {"mr", "mar", "mar", "Marathi"},
    {"ms", "msa", "may", "Malay"},
    {"mt", "mlt", "mlt", "Maltese"},
    {"my", "mya", "bur", "Burmese"},
    {"na", "nau", "nau", "Nauru"},
    {"nb", "nob", "nob", "Norwegian Bokm\xC3\xA5l"},
    {"nd", "nde", "nde", "North Ndebele"},
    {"ne", "nep", "nep", "Nepali"},
    {"ng", "ndo", "ndo", "Ndonga"},
    {"nl", "nld", "dut", "Dutch"},
    {"nn", "nno", "nno", "Norwegian Nynorsk"},
    {"no", "nor", "nor", "Norwegian"},
    {"nr", "nbl", "nbl", "South Ndebele"},
    {"nv", "nav", "nav", "Navajo"},
    {"ny", "nya", "nya", "Chichewa"},
    {"oc", "oci", "oci", "Occitan"},
    {"oj", "oji", "oji", "Ojibwa"},
    {"om", "orm", "orm", "Oromo"},
    {"or", "ori", "ori", "Odia"},
    {"os", "oss", "oss", "Ossetian"},
    {"pa", "pan", "pan", "Punjabi"},
    {"pi", "pli", "pli", "Pali"},
    {"pl", "pol", "pol", "Polish"},
    {"ps", "pus", "pus", "Pashto"},
    {"pt", "por", "por", "Portuguese"},
    {"qu", "que", "que", "Quechua"},
    {"rm", "roh", "roh", "Romansh"},
    {"rn", "run", "run", "Rundi"},
    {"ro", "ron", "rum", "Romanian"},
    {"ru", "rus", "rus", "Russian"},
    {"rw", "kin", "kin", "Kinyarwanda"},
    {"sa", "san", "san", "Sanskrit"},
    {"sc", "srd", "srd", "Sardinian"},
    {"sd", "snd", "snd", "Sindhi"},
    {"se", "sme", "sme", "Northern Sami"},
    {"sg", "sag", "sag", "Sango"},
    {"si", "sin", "sin", "Sinhala"},
    {"sk", "slk", "slo", "Slovak"},
    {"sl", "slv", "slv", "Slovenian"},
    {"sm", "smo", "smo", "Samoan"},
    {"sn", "sna", "sna", "Shona"},
    {"so", "som", "som", "Somali"},
    {"sq", "sqi", "alb", "Albanian"},
    {"sr", "srp", "srp", "Serbian"},
    {"ss", "ssw", "ssw", "Swati"},
    {"st", "sot", "sot", "Southern Sotho"},
    {"su", "sun", "sun", "Sundanese"},
    {"sv", "swe", "swe", "Swedish"},
    {"sw", "swa", "swa", "Swahili"},
    {"ta", "tam", "tam", "Tamil"},
    {"te", "tel", "tel", "Telugu"},
    {"tg", "tgk", "tgk", "Tajik"},
    {"th", "tha", "tha", "Thai"},
    {"ti", "tir", "tir", "Tigrinya"},
    {"tk", "tuk", "tuk", "Turkmen"},
    {"tl", "tgl", "tgl", "Tagalog"},
    {"tn", "tsn", "tsn", "Tswana"},
    {"to", "ton", "ton", "Tongan"},
    {"tr", "tur", "tur", "Turkish"},
    {"ts", "tso", "tso", "Tsonga"},
    {"tt", "tat", "tat", "Tatar"},
    {"tw", "twi", "twi", "Twi"},
    {"ty", "tah", "tah", "Tahitian"},
    {"ug", "uig", "uig", "Uyghur"},
    {"uk", "ukr", "ukr", "Ukrainian"},
    {"ur", "urd", "urd", "Urdu"},
    {"uz", "uzb", "uzb", "Uzbek"},
    {"ve", "ven", "ven", "Venda"},
    {"vi", "vie", "vie", "Vietnamese"},
    {"vo", "vol", "vol", "Volap\xC3\xBCk"},
    {"wa", "wln", "wln", "Walloon"},
    {"wo", "wol", "wol", "Wolof"},
    {"xh", "xho", "xho", "Xhosa"},
    {"yi", "yid", "yid", "Yiddish"},
    {"yo", "yor", "yor", "Yoruba"},
    {"za", "zha", "zha", "Zhuang"},
    {"zh", "zho", "chi", "Chinese"},
    {"zu", "zul", "zul", "Zulu"},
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

std::string languageTwoLetter(const std::string& code) {
    if (const Language* l = findLanguage(asciiLower(code.substr(0, code.find('-'))))) return l->two;
    return code;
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

std::string selectionLine(std::size_t files, const std::vector<ContentItem>& selected) {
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
    return counted(files, "file", "files") + ": " + (parts.empty() ? "nothing to extract" : parts);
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

namespace {

bool takes(const TrackFilter& f, const ContentItem& item) {
    return item.kind == ItemKind::Track && (f.type == 0 || f.type == item.trackType) &&
           (f.language.empty() || languageKey(f.language) == languageKey(item.language)) &&
           (!f.forcedOnly || item.isForced) && (!f.defaultOnly || item.isDefault);
}

std::string filterName(const TrackFilter& f) {
    std::string name = f.forcedOnly ? "forced " : f.defaultOnly ? "default " : "";
    if (!f.language.empty()) name += languageName(f.language) + " ";
    return name + (f.type == 0 ? std::string("track") : std::string(typeWord(f.type)) + " track");
}

}  // namespace

std::vector<ContentItem> selectItems(const std::vector<ContentItem>& items, const SelectionOptions& options) {
    if (!options.any) return items;
    std::vector<ContentItem> out;
    for (const ContentItem& item : items) {
        bool wanted = false;
        switch (item.kind) {
            case ItemKind::Track:
                wanted = std::any_of(options.tracks.begin(), options.tracks.end(),
                                     [&item](const TrackFilter& f) { return takes(f, item); });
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

std::vector<std::string> lackingOf(const std::vector<ContentItem>& items, const SelectionOptions& options) {
    std::vector<std::string> out;
    if (!options.any) return out;
    for (const TrackFilter& f : options.tracks)
        if (std::none_of(items.begin(), items.end(), [&f](const ContentItem& item) { return takes(f, item); }))
            out.push_back(filterName(f));
    const struct {
        bool asked;
        ItemKind kind;
        const char* name;
    } kinds[] = {{options.attachments, ItemKind::Attachment, "attachments"},
                 {options.chapters, ItemKind::Chapters, "chapters"},
                 {options.cuesheet, ItemKind::Cuesheet, "cue sheet"},
                 {options.tags, ItemKind::Tags, "tags"}};
    for (const auto& k : kinds)
        if (k.asked &&
            std::none_of(items.begin(), items.end(), [&k](const ContentItem& item) { return item.kind == k.kind; }))
            out.push_back(k.name);
    return out;
}

}  // namespace kodra
