#pragma once
// kodra-inspect --json: what a file holds as one JSON object, its fields as docs/kodra-inspect.schema.json
// documents them (schema 1). A field is never renamed or given another meaning within a schema number; a
// new field may come in, anything else takes a new number.
//
// Every text from the file is hostile: the library escapes quotes, backslashes and control characters as
// JSON requires, and jsonText replaces a byte that is not part of valid UTF-8 with U+FFFD, so a document is
// valid JSON whatever a file holds.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/PathRules.h"
#include "content/JobPlan.h"
#include "inspection/Inspection.h"
#include "readerwalk/ReaderWalk.h"

namespace kodra {

constexpr int kInspectionSchema = 1;

// The codec's readable name as mkvmerge -J gives it ("AVC/H.264/MPEG-4p10", "AAC", "SubRip/SRT"); empty
// where the identifier alone doesn't say (V_MS/VFW/FOURCC and A_MS/ACM name it in their private data) or
// is not known.
std::string codecName(const std::string& codecId);

// The track's language as a BCP 47 tag: LanguageBCP47 where the file has one, else the legacy code as its
// tag ("fr" for "fre", "und" as it is, a code without a two-letter form as it stands).
std::string languageBcp47(const TrackAnswers& track);

// A readable file. answers: its walk with details; inspection: inspectAnswers of the same; name: the file
// as given on the command line.
nlohmann::ordered_json fileJson(const std::string& name, const MatroskaAnswers& answers,
                                const InspectionResult& inspection, PathStyle style);

// A file that can't be read: kind "unreadable" (it can't be opened; message: the system's reason) or
// "not_matroska".
nlohmann::ordered_json errorJson(const std::string& name, const std::string& kind, const std::string& message,
                                 PathStyle style);

// With --commands: the file's planned runs and outputs, and what of the selection it lacks.
void addCommands(nlohmann::ordered_json& file, const FileJob& job);

// The document as text, invalid UTF-8 replaced; one line.
std::string jsonText(const nlohmann::ordered_json& value);

// The whole run's document: an array of the files' objects, in order, one object per line.
std::string documentText(const std::vector<nlohmann::ordered_json>& files);

}  // namespace kodra
