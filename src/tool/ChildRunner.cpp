// What both platforms' runners make of a run's reads and its end (ChildRunner.h).
#include "tool/ChildRunner.h"

#include <algorithm>

#include "tool/LineCutter.h"

namespace kodra {

namespace {

void addLine(std::size_t file, std::string text, bool whole, std::vector<RunEvent>& events) {
    RunEvent& event = events.emplace_back();
    event.file = file;
    event.text = std::move(text);
    event.whole = whole;
}

}  // namespace

// A read may hold thousands of short lines: each is moved once, into its event.
void addReadEvents(std::size_t file, LineCutter& cutter, const char* data, std::size_t size,
                   std::vector<RunEvent>& events) {
    thread_local std::vector<std::string> lines;  // its room kept from read to read
    lines.clear();
    const bool added = cutter.feed(data, size, lines);
    events.reserve(events.size() + lines.size() + 1);
    for (std::string& line : lines) addLine(file, std::move(line), true, events);
    if (added) addLine(file, cutter.partial(), false, events);
}

void addEndEvents(std::size_t file, LineCutter& cutter, uint32_t status, bool stopped, std::vector<RunEvent>& events) {
    const std::string rest = cutter.finish();
    if (!rest.empty()) events.push_back({RunEvent::Kind::Line, file, rest, false, {}});
    RunEvent ended;
    ended.kind = RunEvent::Kind::Ended;
    ended.file = file;
    ended.end.status = status;
    ended.end.stopped = stopped;
    events.push_back(std::move(ended));
}

RunEvent notStartedEvent(std::size_t file, std::string reason) {
    RunEvent event;
    event.kind = RunEvent::Kind::Ended;
    event.file = file;
    event.end.notStarted = true;
    event.end.status = 127;
    event.end.reason = std::move(reason);
    return event;
}

void markStopped(std::size_t file, std::vector<RunEvent>& events) {
    for (RunEvent& event : events)
        if (event.kind == RunEvent::Kind::Ended && event.file == file) event.end.stopped = true;
}

LineSequences::Part* LineSequences::find(std::size_t file) {
    for (auto& [f, part] : m_parts)
        if (f == file) return &part;
    return nullptr;
}

const LineSequences::Part* LineSequences::find(std::size_t file) const {
    for (const auto& [f, part] : m_parts)
        if (f == file) return &part;
    return nullptr;
}

std::string LineSequences::begin(std::size_t file) {
    Part part;
    part.lines = m_linesOf(file);
    if (Part* known = find(file))
        *known = std::move(part);
    else
        m_parts.emplace_back(file, std::move(part));
    return current(file);
}

std::string LineSequences::current(std::size_t file) const {
    const Part* part = find(file);
    return part && part->next < part->lines.size() ? part->lines[part->next] : std::string();
}

void LineSequences::stop(std::size_t file) {
    if (Part* part = find(file)) part->stopped = true;
}

std::vector<std::size_t> LineSequences::advance(std::vector<RunEvent>& events) {
    std::vector<std::size_t> due;
    for (auto it = events.begin(); it != events.end();) {
        Part* part = it->kind == RunEvent::Kind::Ended ? find(it->file) : nullptr;
        if (!part) {
            ++it;
            continue;
        }
        const RunEnd& end = it->end;
        // mkvextract's 1 is warnings only: the file's part goes on, as its job file's does.
        if (!part->stopped && !end.stopped && !end.notStarted && end.status < 2 &&
            part->next + 1 < part->lines.size()) {
            ++part->next;
            due.push_back(it->file);
            it = events.erase(it);
            continue;
        }
        const std::size_t file = it->file;
        m_parts.erase(std::find_if(m_parts.begin(), m_parts.end(), [file](const auto& p) { return p.first == file; }));
        ++it;
    }
    return due;
}

std::string noSuchLine(const std::string& line) {
    return line + " doesn't exist.";
}

}  // namespace kodra
