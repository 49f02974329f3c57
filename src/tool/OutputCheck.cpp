#include "tool/OutputCheck.h"

namespace kodra {

std::vector<PlannedOutput> notWritten(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf) {
    std::vector<PlannedOutput> missing;
    for (const PlannedOutput& output : outputs) {
        const std::optional<uint64_t> size = sizeOf(output.workPath);
        bool written = size.has_value();
        if (written && output.expectedSize >= 0) written = *size == static_cast<uint64_t>(output.expectedSize);
        if (written && output.nonEmpty) written = *size > 0;
        if (!written) missing.push_back(output);
    }
    return missing;
}

std::vector<PlannedOutput> cutShort(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf) {
    std::vector<PlannedOutput> out;
    for (std::size_t first = 0; first < outputs.size();) {
        std::size_t end = first + 1;
        while (end < outputs.size() && outputs[end].companion) ++end;
        const PlannedOutput& main = outputs[first];
        if (main.kind == ItemKind::Track && main.estimate > 0 && sizeOf(main.workPath)) {
            uint64_t written = 0;
            std::vector<PlannedOutput> there;
            for (std::size_t i = first; i < end; ++i) {
                if (const std::optional<uint64_t> size = sizeOf(outputs[i].workPath)) {
                    written += *size;
                    there.push_back(outputs[i]);
                }
            }
            if (written < static_cast<uint64_t>(main.estimate) / 2) out.insert(out.end(), there.begin(), there.end());
        }
        first = end;
    }
    return out;
}

std::vector<PlannedOutput> incomplete(const std::vector<PlannedOutput>& outputs, const FileSizeOf& sizeOf) {
    std::vector<PlannedOutput> out;
    for (const PlannedOutput& output : outputs) {
        const std::optional<uint64_t> size = sizeOf(output.workPath);
        if (!size) continue;
        const bool whole = output.expectedSize >= 0 && *size == static_cast<uint64_t>(output.expectedSize);
        if (!whole) out.push_back(output);
    }
    return out;
}

std::vector<TakenPlace> takenPlaces(JobDisk& disk, const JobPlan& plan) {
    std::vector<TakenPlace> places;
    for (std::size_t f = 0; f < plan.files.size(); ++f) {
        const std::vector<PlannedOutput>& outputs = plan.files[f].outputs;
        for (std::size_t o = 0; o < outputs.size(); ++o)
            if (const std::optional<DiskEntry> at = disk.entry(outputs[o].path))
                places.push_back({f, o, at->kind, at->id});
    }
    return places;
}

void agreeToReplace(JobPlan& plan, const std::vector<TakenPlace>& places) {
    for (FileJob& file : plan.files)
        for (PlannedOutput& output : file.outputs) output.replaces.reset();
    for (const TakenPlace& place : places)
        if (place.kind != PlaceKind::Folder) plan.files[place.file].outputs[place.output].replaces = place.id;
}

Message replaceQuestionMessage(const std::vector<ReplacedPlace>& places, std::size_t shown) {
    std::vector<Message> names;
    for (std::size_t i = 0; i < places.size() && i < shown; ++i) {
        names.push_back("\n" + places[i].name);
        Message note;
        switch (places[i].kind) {
            case PlaceKind::Link:
                note = Message::text(
                    KODRA_TEXT("OutputCheck", "(a symbolic link: the link is replaced, not what it points to)"));
                break;
            case PlaceKind::Fifo:
                note = Message::text(KODRA_TEXT("OutputCheck", "(a FIFO, not a file)"));
                break;
            case PlaceKind::Device:
                note = Message::text(KODRA_TEXT("OutputCheck", "(a device or socket, not a file)"));
                break;
            default:
                continue;
        }
        names.insert(names.end(), {std::string(" "), note});
    }
    if (places.size() > shown)
        names.insert(names.end(),
                     {std::string("\n"), Message::counted(KODRA_COUNTED("OutputCheck", "and %n more"), nullptr,
                                                          static_cast<int64_t>(places.size() - shown))});
    const Message list = Message::sequence(std::move(names));
    if (places.size() == 1)
        return Message::text(
            KODRA_TEXT("OutputCheck", "When the job succeeds, it replaces this one:\n%1\n\nReplace it?"), {list});
    return Message::text(KODRA_TEXT("OutputCheck", "When the job succeeds, it replaces these:\n%1\n\nReplace them?"),
                         {list});
}

JobSize jobSize(const JobPlan& plan, std::optional<std::size_t> folder) {
    JobSize size;
    for (const FileJob& file : plan.files) {
        if (folder && file.folder != *folder) continue;
        bool unknownTrack = false;
        for (const PlannedOutput& output : file.outputs) {
            if (output.estimate >= 0)
                size.bytes += static_cast<uint64_t>(output.estimate);
            else if (output.isTrackData())
                unknownTrack = true;
        }
        if (unknownTrack) {
            size.upperBound = true;
            if (file.inputSize > 0) size.bytes += static_cast<uint64_t>(file.inputSize);
        }
    }
    return size;
}

}  // namespace kodra
