#pragma once
// The user's choices that shape every file's job: one record, filled by the window and by the
// command-line programs alike, kept with the settings (shell/OptionSettings.h).
#include <algorithm>
#include <cstddef>
#include <string>

namespace kodra {

inline constexpr const char* kDefaultNames = "{file}_track{track}.{ext}";         // the names of old
inline constexpr const char* kMediaPlayerNames = "{file}.{lang2}{forced}.{ext}";  // Film.de.forced.srt

// The most files that run at the same time, chosen or automatic: as many as the machine has cores, and
// eight offered at least.
inline int mostFilesAtOnce(std::size_t cores) {
    return cores > 8 ? static_cast<int>(std::min<std::size_t>(cores, 4096)) : 8;
}
// A stored choice is taken up to this; a job takes no more than its machine's mostFilesAtOnce.
inline constexpr int kMostStoredFilesAtOnce = 4096;

// What a track's output holds: the format the tool writes for the codec, the track's data alone
// (--raw), or its data with the codec's private data in front (--fullraw). Raw outputs are "NAME.raw".
enum class TrackData { AsFormat, Raw, FullRaw };

struct ExtractOptions {
    bool xmlChapters = false;  // chapters in XML, else in the simple format
    bool timestamps = false;   // each extracted track's timestamps too
    bool cues = false;         // each extracted track's index entries too, where the index names it
    std::string names = kDefaultNames;
    TrackData trackData = TrackData::AsFormat;
    int filesAtOnce = 0;  // how many files run at the same time, 1 to mostFilesAtOnce(cores); 0: automatic

    bool operator==(const ExtractOptions& o) const {
        return xmlChapters == o.xmlChapters && timestamps == o.timestamps && cues == o.cues && names == o.names &&
               trackData == o.trackData && filesAtOnce == o.filesAtOnce;
    }
};

}  // namespace kodra
