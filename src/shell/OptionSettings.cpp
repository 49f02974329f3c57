#include "shell/OptionSettings.h"

namespace kodra {

namespace {
constexpr const char* kSection = "OUTPUT";
}

ExtractOptions readExtractOptions(const IniFile& ini) {
    ExtractOptions options;
    options.names = ini.readString(kSection, "names", options.names);
    if (options.names.empty()) options.names = kDefaultNames;
    const std::string data = ini.readString(kSection, "data", "format");
    options.trackData = data == "raw" ? TrackData::Raw : data == "fullraw" ? TrackData::FullRaw : TrackData::AsFormat;
    const int atOnce = ini.readInteger(kSection, "files_at_once", 0);
    options.filesAtOnce = atOnce >= 0 && atOnce <= kMostStoredFilesAtOnce ? atOnce : 0;
    options.timestamps = ini.readInteger(kSection, "timestamps", 0) == 1;
    options.cues = ini.readInteger(kSection, "cues", 0) == 1;
    options.xmlChapters = ini.readString(kSection, "chapters", "simple") == "xml";
    return options;
}

void writeExtractOptions(IniFile& ini, const ExtractOptions& options) {
    ini.writeString(kSection, "names", options.names);
    ini.writeString(kSection, "data",
                    options.trackData == TrackData::Raw       ? "raw"
                    : options.trackData == TrackData::FullRaw ? "fullraw"
                                                              : "format");
    ini.writeInteger(kSection, "files_at_once", options.filesAtOnce);
    ini.writeInteger(kSection, "timestamps", options.timestamps ? 1 : 0);
    ini.writeInteger(kSection, "cues", options.cues ? 1 : 0);
    ini.writeString(kSection, "chapters", options.xmlChapters ? "xml" : "simple");
}

}  // namespace kodra
