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

void JobStatus::noted(const JobRun&, const Message& line) {
    m_pending += shownText(line.english()) + "\n";
}

void JobStatus::fileEnded(const JobRun& run, std::size_t file) {
    const std::vector<Message> body = fileBody(run, file);
    const FileResult result = run.result(file);
    // On a terminal, what needs reading: a file that completed with nothing to say, or never started, isn't.
    if (m_terminal && (result == FileResult::NotStarted || (result == FileResult::Completed && body.empty()))) return;
    m_pending += shownText(fileHeading(run, file, true).english()) + "\n";
    for (const Message& line : body) m_pending += shownText(line.english()) + "\n";
}

std::string JobStatus::update(const JobRun& run, int64_t elapsedMs) {
    const std::string text = std::exchange(m_pending, {});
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
