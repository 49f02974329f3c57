#pragma once
// What a job is checked against before it starts and after each file's run: the tool exits 0 even when a
// full disk left an attachment or the chapters empty, so the outputs are looked at themselves, in the
// file's work folder (where only this run wrote: old outputs never pass for new ones).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/FileSystem.h"
#include "common/Message.h"
#include "content/JobPlan.h"
#include "tool/JobDisk.h"

namespace kodra {

// A file's size, or none when there is no regular file at that path.
using FileSizeOf = std::function<std::optional<uint64_t>(const std::string& path)>;

// The outputs a run did not write as planned (at their work paths), in job order: every output must
// exist, have its expected size when one is known (an attachment), and not be empty when it is one of the
// texts (chapters, cue sheet, tags, timestamps, cues).
std::vector<PlannedOutput> notWritten(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf);

// After a run that ended well: the tracks whose outputs are under half of what the file's statistics say
// the track holds (the input was cut or changed under the tool; the reader gives statistics only where
// the file's own writer wrote them). A track's outputs are weighed together: its main output and the
// companions after it (VobSub's .idx and .sub) against the main output's estimate, and all of them that
// are there are named.
std::vector<PlannedOutput> cutShort(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf);

// After a run that failed on its way: the outputs that are there but can't be taken for whole, in job
// order. Every output the run began is in doubt, but for an attachment of its full size.
std::vector<PlannedOutput> incomplete(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf);

struct ReplacedPlace {
    std::string name;
    PlaceKind kind = PlaceKind::File;
};

// What is at the places of a plan's outputs before the job, links not followed: each output whose place
// holds something (a folder too, which nothing replaces), in job order.
struct TakenPlace {
    std::size_t file = 0, output = 0;  // the output: plan.files[file].outputs[output]
    PlaceKind kind = PlaceKind::File;
    FileIdentity id;  // the entry there now
};
std::vector<TakenPlace> takenPlaces(JobDisk& disk, const JobPlan& plan);
// The user agrees that these, as they were when asked, are replaced: each is noted in its output (a folder
// never is), and what was agreed to before is no more. A place whose entry is another by the time its output
// is moved isn't replaced.
void agreeToReplace(JobPlan& plan, const std::vector<TakenPlace>& places);

// The question before a job that replaces what is there: at most `shown` names, then "and N more"; links
// and what isn't a file are named as such.
Message replaceQuestionMessage(const std::vector<ReplacedPlace>& places, std::size_t shown = 10);

// What the job will write, as far as the files tell: the outputs' estimates, and for a file with a track
// without statistics the input's size as that track's bound.
struct JobSize {
    uint64_t bytes = 0;
    bool upperBound = false;  // some track had no statistics: "Up to X"
};
// `folder`: only what goes into that folder of the plan's.
JobSize jobSize(const JobPlan& plan, std::optional<std::size_t> folder = std::nullopt);

}  // namespace kodra
