#include "tool/JobStatus.h"

#include <algorithm>

#include "common/PathRules.h"
#include "tool/JobProgress.h"

namespace kodra {

std::string shownText(const std::string& text) {
    return cleanNameText(text, PathStyle::Posix);
}

std::string JobStatus::statusLine(const JobRun& run, int64_t elapsedMs) {
    const int percent = run.percent();
    const std::string left = timeLeft(elapsedMs, percent);
    return std::to_string(run.filesDone()) + " of " + std::to_string(run.fileCount() - run.skipped()) + " done, " +
           std::to_string(run.filesRunning()) + " running, " + std::to_string(percent) + " %" +
           (left.empty() ? "" : ", " + left);
}

void JobStatus::count(const JobRun& run, JobTally& tally) {
    for (std::size_t i = 0; i < run.fileCount(); ++i) {
        switch (run.result(i)) {
            case FileResult::Completed:
                ++tally.completed;
                break;
            case FileResult::Failed:
                ++tally.failed;
                break;
            case FileResult::Skipped:
                ++tally.skipped;
                break;
            case FileResult::Aborted:
                ++tally.aborted;
                break;
            case FileResult::NotStarted:
                ++tally.notStarted;
                break;
            case FileResult::None:
                break;
        }
    }
}

// The erasing of the status line, for a text to go where it stood.
std::string JobStatus::cleared() {
    if (m_shown.empty()) return {};
    std::string out = "\r" + std::string(m_shown.size(), ' ') + "\r";
    m_shown.clear();
    return out;
}

std::string JobStatus::lineFor(const JobRun& run, const LogLine& line) const {
    if (!line.heading || line.file == LogLine::kJob) return shownText(line.text) + "\n";
    switch (run.result(line.file)) {
        case FileResult::Completed:
            return "Completed: " + run.fileName(line.file) + "\n";
        case FileResult::Aborted:
            return "Aborted: " + run.fileName(line.file) + "\n";
        case FileResult::Failed:
            return "Failed: " + run.fileName(line.file) + ": " + run.reason(line.file) + "\n";
        default:
            return shownText(line.text) + "\n";
    }
}

std::string JobStatus::update(const JobRun& run, const std::vector<LogLine>& given, int64_t elapsedMs) {
    std::vector<LogLine> lines = given;
    // A job of one file that ended without a line of its own has nothing in the log at all.
    const bool aloneEnded = run.fileCount() == 1 && run.result(0) != FileResult::None && !m_aloneShown;
    if (aloneEnded && std::none_of(lines.begin(), lines.end(), [](const LogLine& l) { return l.file == 0; }))
        lines.insert(lines.begin(), LogLine{0, true, {}});
    m_aloneShown = m_aloneShown || aloneEnded;
    std::string text;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t file = lines[at].file;
        std::size_t end = at + 1;
        while (end < lines.size() && lines[end].file == file) ++end;
        if (file == LogLine::kJobNote) {
            for (std::size_t i = at; i < end; ++i) text += shownText(lines[i].text) + "\n";
        } else if (file != LogLine::kJob) {  // the job's own last line: finish says it
            const FileResult result = run.result(file);
            std::vector<LogLine> group(lines.begin() + static_cast<std::ptrdiff_t>(at),
                                       lines.begin() + static_cast<std::ptrdiff_t>(end));
            if (!group.front().heading) group.insert(group.begin(), LogLine{file, true, {}});
            bool show = true;
            if (m_terminal) {
                show = result != FileResult::NotStarted && (result != FileResult::Completed || group.size() > 1);
            }
            if (show)
                for (const LogLine& line : group) text += lineFor(run, line);
        }
        at = end;
    }
    if (!m_terminal) return text;
    const std::string status = statusLine(run, elapsedMs);
    if (text.empty() && status == m_shown) return {};
    std::string out = text.empty() ? std::string("\r") : cleared() + text;
    out += status;
    if (!text.empty()) {
        m_shown = status;
        return out;
    }
    if (status.size() < m_shown.size()) out += std::string(m_shown.size() - status.size(), ' ') + "\r" + status;
    m_shown = status;
    return out;
}

std::string JobStatus::say(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    const std::string status = m_shown;
    std::string out = cleared();
    for (const std::string& line : lines) out += shownText(line) + "\n";
    if (m_terminal && !status.empty()) {
        out += status;
        m_shown = status;
    }
    return out;
}

std::string JobStatus::finish(const JobTally& tally, bool interrupted, int64_t elapsedMs) {
    std::string parts;
    const auto add = [&parts](std::size_t n, const char* what) {
        if (n > 0) parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(tally.completed, "completed");
    add(tally.failed, "failed");
    add(tally.skipped, "skipped");
    add(tally.notMatroska, "not Matroska");
    add(tally.aborted, "aborted");
    add(tally.notStarted, "not started");
    if (parts.empty()) parts = "no file";
    const char* verdict = interrupted                                 ? "Extraction interrupted"
                          : tally.failed > 0 || tally.notMatroska > 0 ? "Extraction failed"
                                                                      : "Extraction completed";
    return cleared() + verdict + ": " + parts + " (" + durationText(elapsedMs) + ").\n";
}

}  // namespace kodra
