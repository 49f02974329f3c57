#pragma once
// kodra-inspect --json: what a file holds as one JSON object, its fields as docs/kodra-inspect.schema.json
// documents them (schema 1). A field is never renamed or given another meaning within a schema number; a
// new field may come in, anything else takes a new number.
//
// Every text from the file is hostile: JsonWriter escapes it as JSON requires and replaces what is not
// UTF-8 with U+FFFD, so a document is valid JSON whatever a file holds. The whole run's document is an array
// of these objects, one a line, in the order of the files.
#include <string>

#include "common/JsonWriter.h"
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

// A readable file's object. answers: its walk with details; inspection: inspectAnswers of the same; name:
// the file as given on the command line; commands: with --commands, the file's part of the plan (its runs,
// outputs and what it lacks), else null.
void writeFileJson(JsonWriter& json, const std::string& name, const MatroskaAnswers& answers,
                   const InspectionResult& inspection, PathStyle style, const FileJob* commands);

// The object of a file that can't be read: kind "unreadable" (it can't be opened; message: the system's
// reason) or "not_matroska".
void writeErrorJson(JsonWriter& json, const std::string& name, const std::string& kind, const std::string& message,
                    PathStyle style);

}  // namespace kodra
