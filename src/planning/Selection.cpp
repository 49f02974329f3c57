#include "planning/Selection.h"

#include <algorithm>
#include <unordered_map>

#include "common/TextUtil.h"

namespace kodra {

namespace {

struct Language {
    const char* two;       // ISO 639-1
    const char* terminal;  // ISO 639-2/T
    const char* biblio;    // ISO 639-2/B (the one Matroska's old Language element uses)
    TextKey name;          // English, as a source text: the window shows it in the user's language
};

// Every language with a two-letter code (ISO 639-1), with its three-letter codes (ISO 639-2, the one
// Matroska's old Language element takes, in both its forms) and its English name.
constexpr Language kLanguages[] = {
    {"aa", "aar", "aar", KODRA_TEXT("Language", "Afar")},
    {"ab", "abk", "abk", KODRA_TEXT("Language", "Abkhazian")},
    {"ae", "ave", "ave", KODRA_TEXT("Language", "Avestan")},
    {"af", "afr", "afr", KODRA_TEXT("Language", "Afrikaans")},
    {"ak", "aka", "aka", KODRA_TEXT("Language", "Akan")},
    {"am", "amh", "amh", KODRA_TEXT("Language", "Amharic")},
    {"an", "arg", "arg", KODRA_TEXT("Language", "Aragonese")},
    {"ar", "ara", "ara", KODRA_TEXT("Language", "Arabic")},
    {"as", "asm", "asm", KODRA_TEXT("Language", "Assamese")},
    {"av", "ava", "ava", KODRA_TEXT("Language", "Avaric")},
    {"ay", "aym", "aym", KODRA_TEXT("Language", "Aymara")},
    {"az", "aze", "aze", KODRA_TEXT("Language", "Azerbaijani")},
    {"ba", "bak", "bak", KODRA_TEXT("Language", "Bashkir")},
    {"be", "bel", "bel", KODRA_TEXT("Language", "Belarusian")},
    {"bg", "bul", "bul", KODRA_TEXT("Language", "Bulgarian")},
    {"bh", "bih", "bih", KODRA_TEXT("Language", "Bihari")},
    {"bi", "bis", "bis", KODRA_TEXT("Language", "Bislama")},
    {"bm", "bam", "bam", KODRA_TEXT("Language", "Bambara")},
    {"bn", "ben", "ben", KODRA_TEXT("Language", "Bengali")},
    {"bo", "bod", "tib", KODRA_TEXT("Language", "Tibetan")},
    {"br", "bre", "bre", KODRA_TEXT("Language", "Breton")},
    {"bs", "bos", "bos", KODRA_TEXT("Language", "Bosnian")},
    {"ca", "cat", "cat", KODRA_TEXT("Language", "Catalan")},
    {"ce", "che", "che", KODRA_TEXT("Language", "Chechen")},
    {"ch", "cha", "cha", KODRA_TEXT("Language", "Chamorro")},
    {"co", "cos", "cos", KODRA_TEXT("Language", "Corsican")},
    {"cr", "cre", "cre", KODRA_TEXT("Language", "Cree")},
    {"cs", "ces", "cze", KODRA_TEXT("Language", "Czech")},
    {"cu", "chu", "chu", KODRA_TEXT("Language", "Church Slavic")},
    {"cv", "chv", "chv", KODRA_TEXT("Language", "Chuvash")},
    {"cy", "cym", "wel", KODRA_TEXT("Language", "Welsh")},
    {"da", "dan", "dan", KODRA_TEXT("Language", "Danish")},
    {"de", "deu", "ger", KODRA_TEXT("Language", "German")},
    {"dv", "div", "div", KODRA_TEXT("Language", "Divehi")},
    {"dz", "dzo", "dzo", KODRA_TEXT("Language", "Dzongkha")},
    {"ee", "ewe", "ewe", KODRA_TEXT("Language", "Ewe")},
    {"el", "ell", "gre", KODRA_TEXT("Language", "Greek")},
    {"en", "eng", "eng", KODRA_TEXT("Language", "English")},
    {"eo", "epo", "epo", KODRA_TEXT("Language", "Esperanto")},
    {"es", "spa", "spa", KODRA_TEXT("Language", "Spanish")},
    {"et", "est", "est", KODRA_TEXT("Language", "Estonian")},
    {"eu", "eus", "baq", KODRA_TEXT("Language", "Basque")},
    {"fa", "fas", "per", KODRA_TEXT("Language", "Persian")},
    {"ff", "ful", "ful", KODRA_TEXT("Language", "Fulah")},
    {"fi", "fin", "fin", KODRA_TEXT("Language", "Finnish")},
    {"fj", "fij", "fij", KODRA_TEXT("Language", "Fijian")},
    {"fo", "fao", "fao", KODRA_TEXT("Language", "Faroese")},
    {"fr", "fra", "fre", KODRA_TEXT("Language", "French")},
    {"fy", "fry", "fry", KODRA_TEXT("Language", "Western Frisian")},
    {"ga", "gle", "gle", KODRA_TEXT("Language", "Irish")},
    {"gd", "gla", "gla", KODRA_TEXT("Language", "Scottish Gaelic")},
    {"gl", "glg", "glg", KODRA_TEXT("Language", "Galician")},
    {"gn", "grn", "grn", KODRA_TEXT("Language", "Guarani")},
    {"gu", "guj", "guj", KODRA_TEXT("Language", "Gujarati")},
    {"gv", "glv", "glv", KODRA_TEXT("Language", "Manx")},
    {"ha", "hau", "hau", KODRA_TEXT("Language", "Hausa")},
    {"he", "heb", "heb", KODRA_TEXT("Language", "Hebrew")},
    {"hi", "hin", "hin", KODRA_TEXT("Language", "Hindi")},
    {"ho", "hmo", "hmo", KODRA_TEXT("Language", "Hiri Motu")},
    {"hr", "hrv", "hrv", KODRA_TEXT("Language", "Croatian")},
    {"ht", "hat", "hat", KODRA_TEXT("Language", "Haitian")},
    {"hu", "hun", "hun", KODRA_TEXT("Language", "Hungarian")},
    {"hy", "hye", "arm", KODRA_TEXT("Language", "Armenian")},
    {"hz", "her", "her", KODRA_TEXT("Language", "Herero")},
    {"ia", "ina", "ina", KODRA_TEXT("Language", "Interlingua")},
    {"id", "ind", "ind", KODRA_TEXT("Language", "Indonesian")},
    {"ie", "ile", "ile", KODRA_TEXT("Language", "Interlingue")},
    {"ig", "ibo", "ibo", KODRA_TEXT("Language", "Igbo")},
    {"ii", "iii", "iii", KODRA_TEXT("Language", "Sichuan Yi")},
    {"ik", "ipk", "ipk", KODRA_TEXT("Language", "Inupiaq")},
    {"io", "ido", "ido", KODRA_TEXT("Language", "Ido")},
    {"is", "isl", "ice", KODRA_TEXT("Language", "Icelandic")},
    {"it", "ita", "ita", KODRA_TEXT("Language", "Italian")},
    {"iu", "iku", "iku", KODRA_TEXT("Language", "Inuktitut")},
    {"ja", "jpn", "jpn", KODRA_TEXT("Language", "Japanese")},
    {"jv", "jav", "jav", KODRA_TEXT("Language", "Javanese")},
    {"ka", "kat", "geo", KODRA_TEXT("Language", "Georgian")},
    {"kg", "kon", "kon", KODRA_TEXT("Language", "Kongo")},
    {"ki", "kik", "kik", KODRA_TEXT("Language", "Kikuyu")},
    {"kj", "kua", "kua", KODRA_TEXT("Language", "Kuanyama")},
    {"kk", "kaz", "kaz", KODRA_TEXT("Language", "Kazakh")},
    {"kl", "kal", "kal", KODRA_TEXT("Language", "Kalaallisut")},
    {"km", "khm", "khm", KODRA_TEXT("Language", "Khmer")},
    {"kn", "kan", "kan", KODRA_TEXT("Language", "Kannada")},
    {"ko", "kor", "kor", KODRA_TEXT("Language", "Korean")},
    {"kr", "kau", "kau", KODRA_TEXT("Language", "Kanuri")},
    {"ks", "kas", "kas", KODRA_TEXT("Language", "Kashmiri")},
    {"ku", "kur", "kur", KODRA_TEXT("Language", "Kurdish")},
    {"kv", "kom", "kom", KODRA_TEXT("Language", "Komi")},
    {"kw", "cor", "cor", KODRA_TEXT("Language", "Cornish")},
    {"ky", "kir", "kir", KODRA_TEXT("Language", "Kyrgyz")},
    {"la", "lat", "lat", KODRA_TEXT("Language", "Latin")},
    {"lb", "ltz", "ltz", KODRA_TEXT("Language", "Luxembourgish")},
    {"lg", "lug", "lug", KODRA_TEXT("Language", "Ganda")},
    {"li", "lim", "lim", KODRA_TEXT("Language", "Limburgish")},
    {"ln", "lin", "lin", KODRA_TEXT("Language", "Lingala")},
    {"lo", "lao", "lao", KODRA_TEXT("Language", "Lao")},
    {"lt", "lit", "lit", KODRA_TEXT("Language", "Lithuanian")},
    {"lu", "lub", "lub", KODRA_TEXT("Language", "Luba-Katanga")},
    {"lv", "lav", "lav", KODRA_TEXT("Language", "Latvian")},
    {"mg", "mlg", "mlg", KODRA_TEXT("Language", "Malagasy")},
    {"mh", "mah", "mah", KODRA_TEXT("Language", "Marshallese")},
    {"mi", "mri", "mao", KODRA_TEXT("Language", "Maori")},
    {"mk", "mkd", "mac", KODRA_TEXT("Language", "Macedonian")},
    {"ml", "mal", "mal", KODRA_TEXT("Language", "Malayalam")},
    {"mn", "mon", "mon", KODRA_TEXT("Language", "Mongolian")},
    {"mr", "mar", "mar", KODRA_TEXT("Language", "Marathi")},
    {"ms", "msa", "may", KODRA_TEXT("Language", "Malay")},
    {"mt", "mlt", "mlt", KODRA_TEXT("Language", "Maltese")},
    {"my", "mya", "bur", KODRA_TEXT("Language", "Burmese")},
    {"na", "nau", "nau", KODRA_TEXT("Language", "Nauru")},
    {"nb", "nob", "nob", KODRA_TEXT("Language", "Norwegian Bokm\xC3\xA5l")},
    {"nd", "nde", "nde", KODRA_TEXT("Language", "North Ndebele")},
    {"ne", "nep", "nep", KODRA_TEXT("Language", "Nepali")},
    {"ng", "ndo", "ndo", KODRA_TEXT("Language", "Ndonga")},
    {"nl", "nld", "dut", KODRA_TEXT("Language", "Dutch")},
    {"nn", "nno", "nno", KODRA_TEXT("Language", "Norwegian Nynorsk")},
    {"no", "nor", "nor", KODRA_TEXT("Language", "Norwegian")},
    {"nr", "nbl", "nbl", KODRA_TEXT("Language", "South Ndebele")},
    {"nv", "nav", "nav", KODRA_TEXT("Language", "Navajo")},
    {"ny", "nya", "nya", KODRA_TEXT("Language", "Chichewa")},
    {"oc", "oci", "oci", KODRA_TEXT("Language", "Occitan")},
    {"oj", "oji", "oji", KODRA_TEXT("Language", "Ojibwa")},
    {"om", "orm", "orm", KODRA_TEXT("Language", "Oromo")},
    {"or", "ori", "ori", KODRA_TEXT("Language", "Odia")},
    {"os", "oss", "oss", KODRA_TEXT("Language", "Ossetian")},
    {"pa", "pan", "pan", KODRA_TEXT("Language", "Punjabi")},
    {"pi", "pli", "pli", KODRA_TEXT("Language", "Pali")},
    {"pl", "pol", "pol", KODRA_TEXT("Language", "Polish")},
    {"ps", "pus", "pus", KODRA_TEXT("Language", "Pashto")},
    {"pt", "por", "por", KODRA_TEXT("Language", "Portuguese")},
    {"qu", "que", "que", KODRA_TEXT("Language", "Quechua")},
    {"rm", "roh", "roh", KODRA_TEXT("Language", "Romansh")},
    {"rn", "run", "run", KODRA_TEXT("Language", "Rundi")},
    {"ro", "ron", "rum", KODRA_TEXT("Language", "Romanian")},
    {"ru", "rus", "rus", KODRA_TEXT("Language", "Russian")},
    {"rw", "kin", "kin", KODRA_TEXT("Language", "Kinyarwanda")},
    {"sa", "san", "san", KODRA_TEXT("Language", "Sanskrit")},
    {"sc", "srd", "srd", KODRA_TEXT("Language", "Sardinian")},
    {"sd", "snd", "snd", KODRA_TEXT("Language", "Sindhi")},
    {"se", "sme", "sme", KODRA_TEXT("Language", "Northern Sami")},
    {"sg", "sag", "sag", KODRA_TEXT("Language", "Sango")},
    {"si", "sin", "sin", KODRA_TEXT("Language", "Sinhala")},
    {"sk", "slk", "slo", KODRA_TEXT("Language", "Slovak")},
    {"sl", "slv", "slv", KODRA_TEXT("Language", "Slovenian")},
    {"sm", "smo", "smo", KODRA_TEXT("Language", "Samoan")},
    {"sn", "sna", "sna", KODRA_TEXT("Language", "Shona")},
    {"so", "som", "som", KODRA_TEXT("Language", "Somali")},
    {"sq", "sqi", "alb", KODRA_TEXT("Language", "Albanian")},
    {"sr", "srp", "srp", KODRA_TEXT("Language", "Serbian")},
    {"ss", "ssw", "ssw", KODRA_TEXT("Language", "Swati")},
    {"st", "sot", "sot", KODRA_TEXT("Language", "Southern Sotho")},
    {"su", "sun", "sun", KODRA_TEXT("Language", "Sundanese")},
    {"sv", "swe", "swe", KODRA_TEXT("Language", "Swedish")},
    {"sw", "swa", "swa", KODRA_TEXT("Language", "Swahili")},
    {"ta", "tam", "tam", KODRA_TEXT("Language", "Tamil")},
    {"te", "tel", "tel", KODRA_TEXT("Language", "Telugu")},
    {"tg", "tgk", "tgk", KODRA_TEXT("Language", "Tajik")},
    {"th", "tha", "tha", KODRA_TEXT("Language", "Thai")},
    {"ti", "tir", "tir", KODRA_TEXT("Language", "Tigrinya")},
    {"tk", "tuk", "tuk", KODRA_TEXT("Language", "Turkmen")},
    {"tl", "tgl", "tgl", KODRA_TEXT("Language", "Tagalog")},
    {"tn", "tsn", "tsn", KODRA_TEXT("Language", "Tswana")},
    {"to", "ton", "ton", KODRA_TEXT("Language", "Tongan")},
    {"tr", "tur", "tur", KODRA_TEXT("Language", "Turkish")},
    {"ts", "tso", "tso", KODRA_TEXT("Language", "Tsonga")},
    {"tt", "tat", "tat", KODRA_TEXT("Language", "Tatar")},
    {"tw", "twi", "twi", KODRA_TEXT("Language", "Twi")},
    {"ty", "tah", "tah", KODRA_TEXT("Language", "Tahitian")},
    {"ug", "uig", "uig", KODRA_TEXT("Language", "Uyghur")},
    {"uk", "ukr", "ukr", KODRA_TEXT("Language", "Ukrainian")},
    {"ur", "urd", "urd", KODRA_TEXT("Language", "Urdu")},
    {"uz", "uzb", "uzb", KODRA_TEXT("Language", "Uzbek")},
    {"ve", "ven", "ven", KODRA_TEXT("Language", "Venda")},
    {"vi", "vie", "vie", KODRA_TEXT("Language", "Vietnamese")},
    {"vo", "vol", "vol", KODRA_TEXT("Language", "Volap\xC3\xBCk")},
    {"wa", "wln", "wln", KODRA_TEXT("Language", "Walloon")},
    {"wo", "wol", "wol", KODRA_TEXT("Language", "Wolof")},
    {"xh", "xho", "xho", KODRA_TEXT("Language", "Xhosa")},
    {"yi", "yid", "yid", KODRA_TEXT("Language", "Yiddish")},
    {"yo", "yor", "yor", KODRA_TEXT("Language", "Yoruba")},
    {"za", "zha", "zha", KODRA_TEXT("Language", "Zhuang")},
    {"zh", "zho", "chi", KODRA_TEXT("Language", "Chinese")},
    {"zu", "zul", "zul", KODRA_TEXT("Language", "Zulu")},
};

const Language* findLanguage(const std::string& key) {
    // Asked for every track of every file (a library's --json asks thousands of times): an index, made once.
    static const std::unordered_map<std::string, const Language*> index = [] {
        std::unordered_map<std::string, const Language*> codes;
        for (const Language& l : kLanguages)
            for (const char* code : {l.two, l.terminal, l.biblio}) codes.emplace(code, &l);
        return codes;
    }();
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

// A code's primary subtag in lower case: what findLanguage looks for.
std::string primaryKey(const std::string& code) {
    return asciiLower(code.substr(0, code.find('-')));
}

const Language* languageOf(const std::string& code) {
    return findLanguage(primaryKey(code));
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

// "24 tracks", "1 attachment": a count of items of each kind.
struct KindWords {
    ItemKind kind;
    TextKey many;
    const char* one;
};
const KindWords kKindWords[] = {
    {ItemKind::Track, KODRA_COUNTED("Selection", "%n tracks"), "%n track"},
    {ItemKind::Attachment, KODRA_COUNTED("Selection", "%n attachments"), "%n attachment"},
    {ItemKind::Chapters, KODRA_COUNTED("Selection", "%n chapter files"), "%n chapter file"},
    {ItemKind::Cuesheet, KODRA_COUNTED("Selection", "%n cue sheets"), "%n cue sheet"},
    {ItemKind::Tags, KODRA_COUNTED("Selection", "%n tag files"), "%n tag file"},
};

Message countOf(ItemKind kind, std::size_t n) {
    for (const KindWords& w : kKindWords)
        if (w.kind == kind) return Message::counted(w.many, w.one, static_cast<int64_t>(n));
    return {};
}

}  // namespace

const char* trackTypeWord(int64_t type) {
    return type == 1 ? "video" : type == 2 ? "audio" : type == 17 ? "subtitles" : "other";
}

std::string languageKey(const std::string& code) {
    std::string key = primaryKey(code);
    if (const Language* l = findLanguage(key)) return l->two;
    return key;
}

std::string languageTwoLetter(const std::string& code) {
    if (const Language* l = languageOf(code)) return l->two;
    return code;
}

Message languageNameMessage(const std::string& code) {
    if (const Language* l = languageOf(code)) return Message::text(l->name);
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

Message lackingMessage(const ContentItem& item) {
    switch (item.kind) {
        case ItemKind::Track: {
            const Message language = languageNameMessage(item.language);
            switch (item.trackType) {
                case 1:
                    return Message::text(KODRA_TEXT("Selection", "no %1 video track"), {language});
                case 2:
                    return Message::text(KODRA_TEXT("Selection", "no %1 audio track"), {language});
                case 17:
                    return Message::text(KODRA_TEXT("Selection", "no %1 subtitles track"), {language});
                default:
                    return Message::text(KODRA_TEXT("Selection", "no %1 other track"), {language});
            }
        }
        case ItemKind::Attachment:
            if (item.mimeType.empty()) return Message::text(KODRA_TEXT("Selection", "no such an attachment"));
            return Message::text(KODRA_TEXT("Selection", "no %1 attachment"), {item.mimeType});
        case ItemKind::Chapters:
            return Message::text(KODRA_TEXT("Selection", "no chapters"));
        case ItemKind::Cuesheet:
            return Message::text(KODRA_TEXT("Selection", "no cue sheet"));
        case ItemKind::Tags:
            return Message::text(KODRA_TEXT("Selection", "no tags"));
    }
    return {};
}

Message selectionMessage(std::size_t files, const std::vector<ContentItem>& selected) {
    std::size_t counts[5] = {};
    for (const ContentItem& item : selected) ++counts[static_cast<int>(item.kind)];
    std::vector<Message> parts;
    for (const KindWords& w : kKindWords) {
        const std::size_t n = counts[static_cast<int>(w.kind)];
        if (n == 0) continue;
        if (!parts.empty()) parts.emplace_back(", ");
        parts.push_back(countOf(w.kind, n));
    }
    const Message what = parts.empty() ? Message::text(KODRA_TEXT("Selection", "nothing to extract"))
                                       : Message::sequence(std::move(parts));
    return Message::counted(KODRA_COUNTED("Selection", "%n files: %1"), "%n file: %1", static_cast<int64_t>(files),
                            {what});
}

Message alsoMessage(const std::string& name, const std::vector<ContentItem>& items) {
    std::size_t tracks = 0, attachments = 0;
    bool chapters = false;
    for (const ContentItem& item : items) {
        tracks += item.kind == ItemKind::Track;
        attachments += item.kind == ItemKind::Attachment;
        chapters = chapters || item.kind == ItemKind::Chapters;
    }
    std::vector<Message> parts{countOf(ItemKind::Track, tracks)};
    if (attachments > 0) parts.insert(parts.end(), {std::string(", "), countOf(ItemKind::Attachment, attachments)});
    if (chapters) parts.insert(parts.end(), {std::string(", "), Message::text(KODRA_TEXT("Selection", "chapters"))});
    return Message::text(KODRA_TEXT("Selection", "Also: %1: %2"), {name, Message::sequence(std::move(parts))});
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

bool filterTakes(const TrackFilter& f, const ContentItem& item) {
    return item.kind == ItemKind::Track && (f.type == 0 || f.type == item.trackType) &&
           (f.language.empty() || languageKey(f.language) == languageKey(item.language)) &&
           (!f.forcedOnly || item.isForced) && (!f.defaultOnly || item.isDefault);
}

namespace {

// "no forced English subtitles track", "no track".
std::string lackingFilter(const TrackFilter& f) {
    std::string text = f.forcedOnly ? "no forced " : f.defaultOnly ? "no default " : "no ";
    if (!f.language.empty()) text += languageNameMessage(f.language).english() + " ";
    return text + (f.type == 0 ? std::string("track") : std::string(trackTypeWord(f.type)) + " track");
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
                                     [&item](const TrackFilter& f) { return filterTakes(f, item); });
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

std::vector<Message> lackingOf(const std::vector<ContentItem>& items, const SelectionOptions& options) {
    std::vector<Message> out;
    if (!options.any) return out;
    for (const TrackFilter& f : options.tracks)
        if (std::none_of(items.begin(), items.end(), [&f](const ContentItem& item) { return filterTakes(f, item); }))
            out.emplace_back(lackingFilter(f));
    const struct {
        bool asked;
        ItemKind kind;
        const char* lacking;
    } kinds[] = {{options.attachments, ItemKind::Attachment, "no attachments"},
                 {options.chapters, ItemKind::Chapters, "no chapters"},
                 {options.cuesheet, ItemKind::Cuesheet, "no cue sheet"},
                 {options.tags, ItemKind::Tags, "no tags"}};
    for (const auto& k : kinds)
        if (k.asked &&
            std::none_of(items.begin(), items.end(), [&k](const ContentItem& item) { return item.kind == k.kind; }))
            out.emplace_back(std::string(k.lacking));
    return out;
}

std::vector<std::string> trackLanguages(const std::vector<std::vector<ContentItem>>& lists) {
    std::vector<std::string> codes, keys;
    for (const std::vector<ContentItem>& items : lists)
        for (const ContentItem& item : items) {
            if (item.kind != ItemKind::Track) continue;
            const std::string code = item.language.empty() ? "und" : item.language;
            const std::string key = languageKey(code);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            keys.push_back(key);
            codes.push_back(code);
        }
    return codes;
}

}  // namespace kodra
