// The runner's two handlers and the Extract / Abort button.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTimer>
#include <algorithm>

#include "common/PathRules.h"
#include "planning/OutputCheck.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/Text8.h"
#include "shell/UMain.h"
#include "shell/Wizard.h"
#include "tool/JobProgress.h"
#include "tool/OutputRules.h"
#include "tool/ToolEnvironment.h"

using namespace kodra;

namespace {

std::optional<uint64_t> sizeOfFile(const std::string& path) {
    const QFileInfo info(from8Bit(path));
    if (!info.isFile()) return std::nullopt;
    return static_cast<uint64_t>(info.size());
}

// The free space where the folder is or would be made: the tool makes the folders it writes into.
std::optional<uint64_t> freeSpaceFor(const QString& folder) {
    QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    while (!dir.exists() && !dir.isRoot())
        if (!dir.cdUp()) break;
    const QStorageInfo storage(dir.absolutePath());
    if (!storage.isValid() || storage.bytesAvailable() < 0) return std::nullopt;
    return static_cast<uint64_t>(storage.bytesAvailable());
}
}  // namespace

void TMainForm::connectRunner() {
    m_previewFlush = new QTimer(this);
    m_previewFlush->setSingleShot(true);
    m_previewFlush->setInterval(40);  // a few reads at a time
    connect(m_previewFlush, &QTimer::timeout, this, [this] { flushPreview(); });
    MKVExtractCmd.OnNewLine = [this](TDosCommand* sender, const std::string& line, TOutputType type) {
        MKVExtractCmdNewLine(sender, line, type);
    };
    MKVExtractCmd.OnTerminated = [this](TDosCommand* sender, uint32_t exitCode) {
        MKVExtractCmdTerminated(sender, exitCode);
    };
    MKVExtractCmd.OnStartError = [this](const std::string& message) {
        m_dialogs.error(this, QStringLiteral("Kodra Wizard"), from8Bit(message));
    };
    // The tool speaks English to us whatever the user's language, so its output lines can be read.
    std::vector<std::string> environment;
    for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList())
        environment.push_back(to8Bit(entry));
    QStringList toolEnv;
    for (const auto& entry : toolEnvironment(environment)) toolEnv << from8Bit(entry);
    MKVExtractCmd.SetEnvironment(toolEnv);
}

void TMainForm::startRun(const std::string& commandLine) {
    MKVExtractCmd.CommandLine = commandLine;
    MKVExtractCmd.Execute();
}

QString TMainForm::jobTool() const {
    return from8Bit(toolFromPrefix(ToolPrefix, nativePathStyle()));
}

bool TMainForm::toolReady(const QString& tool) {
    if (isExecutableFile(tool)) return true;
    if (!m_toolComplained) {
        m_toolComplained = true;
        const QString name = QString::fromLatin1(toolFileName(nativePathStyle()));
        const QString text =
            QStringLiteral("%1 was not found at %2. Choose it with Tool... on the first page.")
                .arg(name, tool.isEmpty() ? QStringLiteral("(no path)") : QDir::toNativeSeparators(tool));
        AddLog(to8Bit(text));
        m_dialogs.error(this, QStringLiteral("Kodra Wizard"), text);
    }
    return false;
}

void TMainForm::MKVExtractCmdNewLine(TDosCommand*, const std::string& NewLine, TOutputType OutputType) {
    if (extracting()) {
        // In a job of several files, the end mark of the file running ends its run.
        const std::optional<FileEnd> end =
            m_jobs.size() > 1 && OutputType == otEntireLine ? readFileEnd(NewLine, m_batchToken) : std::nullopt;
        if (end && end->index == m_running) {
            if (!end->before.empty()) extractionLine(end->before, otEntireLine);
            fileEnded(end->exitStatus);
        } else {
            extractionLine(NewLine, OutputType);
        }
        return;
    }
    // A listing's line that came in pieces is shown once, whole: the preview is the tool's listing. A
    // last line without its end is shown when the run ends.
    if (OutputType == otBeginningOfLine) {
        m_previewPartial = NewLine;
        return;
    }
    m_previewPartial.clear();
    Parse_mkvextract(NewLine);
}

void TMainForm::extractionLine(const std::string& line, TOutputType type) {
    const bool error = isToolError(line);
    const bool report = error || isToolWarning(line);
    m_extractionError = m_extractionError || error;
    m_unfinishedToolLine = report && type == otBeginningOfLine ? line : std::string();
    if (report && type == otEntireLine) logToolLine(line);
    Parse_mkvextract(line);
}

// The tool's complaint goes into the log before the transient "running" line, which the end of the
// extraction replaces.
void TMainForm::logToolLine(const std::string& line) {
    RemoveLastLogLine();
    AddLog(line);
    AddLog("Extraction is running...");
}

// Only the current run's lines arrive here, so while btnExtract reads "Abort" they are the extraction's:
// its progress moves the bar, and nothing it prints reaches the preview. A listing's lines (chapter
// titles among them) go to the preview alone.
void TMainForm::Parse_mkvextract(const std::string& line) {
    const ToolLine parts = readToolLine(line);
    if (extracting()) {
        if (parts.progressText.empty()) return;
        const auto percent = progressNumber(parts.progressText);
        if (!percent) return;
        ProgressBar->setMaximum(100);
        setPage3Busy(true);
        showJobRunning(std::clamp(*percent, 0, 100));
        return;
    }
    if (!parts.chapterTail.empty()) appendPreview("CHAP" + parts.chapterTail);
    if (previewKind() == PreviewKind::Cuesheets) {
        appendPreview(line);
        m_cuesheetListed = m_cuesheetListed || !line.empty();
    }
    if (rbXML->isChecked()) appendPreview(line);
}

// A listing's lines go to the preview a read at a time: line by line, a listing of 10,000 chapters would
// spend most of its time laying the preview out again.
void TMainForm::appendPreview(const std::string& line) {
    m_previewPending << from8Bit(line);
    if (!MKVExtractCmd.IsRunning())
        flushPreview();  // no run: no more lines are coming
    else if (!m_previewFlush->isActive())
        m_previewFlush->start();
}

void TMainForm::flushPreview() {
    m_previewFlush->stop();
    if (m_previewPending.isEmpty()) return;
    Memo2->appendPlainText(m_previewPending.join(QLatin1Char('\n')));
    m_previewPending.clear();
}

void TMainForm::clearPreview() {
    m_previewFlush->stop();
    m_previewPending.clear();
    Memo2->clear();
}

void TMainForm::MKVExtractCmdTerminated(TDosCommand* Sender, uint32_t ExitCode) {
    if (!m_previewPartial.empty() && !extracting() && !Sender->TerminatedRunWasReplaced())
        Parse_mkvextract(m_previewPartial);
    m_previewPartial.clear();
    flushPreview();
    // The end of a run that a newer Execute replaced belongs to the past: the newer run goes on.
    const bool replaced = Sender->TerminatedRunWasReplaced();
    // The caption outlives the file it was set for: only the cue-sheet listing's own end (a listing, not
    // stopped, not replaced) that printed a cue sheet means that the file in the list has one.
    const bool listingEnded = !replaced && !extracting() && ExitCode != TDosCommand::kStoppedExitCode;
    if (listingEnded && m_cuesheetListed && previewKind() == PreviewKind::Cuesheets) {
        SetTabShown(TabSheet2, true);
        if (!hasContentItem(ItemKind::Cuesheet)) addContentItem(kindItem(ItemKind::Cuesheet));
    }
    if (replaced) return;
    if (extracting()) {
        bool completed = false;
        if (m_jobs.size() == 1) {
            if (!m_unfinishedToolLine.empty()) logToolLine(m_unfinishedToolLine);
            m_unfinishedToolLine.clear();
            RemoveLastLogLine();
            completed = runCompleted(ExitCode, [this](const std::string& line) { AddLog(line); });
        } else {
            // A file whose end mark never came ended with the job file (a run that could not start, a
            // shell that was killed): it failed, and the files after it never ran.
            if (m_running < m_jobs.size()) {
                fileEnded(ExitCode);
                for (std::size_t next = m_running; next < m_jobs.size(); next = nextRun(next + 1)) {
                    const QString name = QFileInfo(m_jobs[next].input).fileName();
                    logToolLine("Not started: " + to8Bit(name));
                    m_failedFiles.push_back(name);
                }
            }
            RemoveLastLogLine();
            completed = m_failedFiles.empty();
        }
        AddLog(completed ? "Extraction completed." : "Extraction failed.");
        endJob(completed);
    }
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}

// The end of the running file's run: its outputs checked and what went wrong logged; true when it
// completed. The tool's exit status doesn't tell everything: a full disk can leave outputs empty with 0.
bool TMainForm::runCompleted(uint32_t exitCode, const std::function<void(const std::string&)>& log) {
    const auto missing = notWritten(m_jobs[m_running].job.outputs, sizeOfFile);
    const bool toolFailed = m_extractionError || exitCode >= 2;
    for (const PlannedOutput& output : missing) log("Not written: " + fileNamePart(output.path, nativePathStyle()));
    // A tool that stopped on its way may have left the others cut short.
    if (toolFailed) logIncomplete(missing, log);
    return !toolFailed && missing.empty();
}

// A file of a job of several has ended: the log says how, and the job file goes on with the next one.
void TMainForm::fileEnded(uint32_t exitCode) {
    if (!m_unfinishedToolLine.empty()) logToolLine(m_unfinishedToolLine);
    m_unfinishedToolLine.clear();
    const bool completed = runCompleted(exitCode, [this](const std::string& line) { logToolLine(line); });
    logToolLine((completed ? "Completed: " : "Failed: ") + to8Bit(runningName()));
    if (!completed) m_failedFiles.push_back(runningName());
    showFileRunning(nextRun(m_running + 1));
    if (m_running < m_jobs.size()) showJobRunning(0);
}

QString TMainForm::runningName() const {
    return QFileInfo(m_jobs[m_running].input).fileName();
}

std::vector<PlannedOutput> TMainForm::allOutputs() const {
    std::vector<PlannedOutput> out;
    for (const FileJob& file : m_jobs) out.insert(out.end(), file.job.outputs.begin(), file.job.outputs.end());
    return out;
}

// The first file from `from` on that has a run in the job file; past the last one: none. A job of one
// file has its one run even without a line (a job file of another origin).
std::size_t TMainForm::nextRun(std::size_t from) const {
    while (m_jobs.size() > 1 && from < m_jobs.size() && m_jobs[from].job.commandLine.empty()) ++from;
    return from;
}

// The file whose run goes now (past the last one: none); page 3 says which it is.
void TMainForm::showFileRunning(std::size_t index) {
    m_running = index;
    m_extractionError = false;
    std::size_t done = 0, count = 0;
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs[i].job.commandLine.empty()) continue;
        ++count;
        done += i < index;
    }
    m_filesDone = done;
    m_fileCount = std::max<std::size_t>(count, 1);
    if (m_jobs.size() > 1 && index < m_jobs.size())
        lblJobSize->setText(QStringLiteral("File %1 of %2: %3").arg(done + 1).arg(count).arg(runningName()));
}

void TMainForm::showJobSize() {
    const std::vector<PlannedOutput> outputs = allOutputs();
    const JobSize size = jobSize(outputs);
    const std::optional<uint64_t> free = freeSpaceFor(outputFolder());
    const auto bytes = [this](uint64_t n) {
        return m_options.locale.formattedDataSize(qint64(std::min<uint64_t>(n, INT64_MAX)), 1,
                                                  QLocale::DataSizeSIFormat);
    };
    QStringList parts;
    if (size.bytes > 0 || size.complete)
        parts << (size.complete ? QStringLiteral("About %1 to write") : QStringLiteral("At least %1 to write"))
                     .arg(bytes(size.bytes));
    if (free) parts << QStringLiteral("%1 free").arg(bytes(*free));
    lblJobSize->setText(outputs.empty() ? QString() : parts.join(QStringLiteral(", ")));
}

bool TMainForm::jobMayStart() {
    // A second Extract must not replace a first one's outputs unasked.
    const std::vector<PlannedOutput> outputs = allOutputs();
    const std::vector<PlannedOutput> there = existing(outputs, sizeOfFile);
    if (!there.empty()) {
        std::vector<std::string> names;
        for (const PlannedOutput& output : there) names.push_back(fileNamePart(output.path, nativePathStyle()));
        if (!m_dialogs.confirm(this, from8Bit(replaceQuestion(names)))) return false;
    }
    const JobSize size = jobSize(outputs);
    const std::optional<uint64_t> free = freeSpaceFor(outputFolder());
    if (free && size.bytes > *free) {
        const auto bytes = [this](uint64_t n) {
            return m_options.locale.formattedDataSize(qint64(std::min<uint64_t>(n, INT64_MAX)), 1,
                                                      QLocale::DataSizeSIFormat);
        };
        const QString text = QStringLiteral(
                                 "The job writes about %1, and the output folder's disk has %2 free.\n\n"
                                 "Start it anyway?")
                                 .arg(bytes(size.bytes), bytes(*free));
        if (!m_dialogs.confirm(this, text)) return false;
    }
    return true;
}

// percent: of the file running; the bar, the time left and the title tell the whole job's, shown anew
// when it changes (in a job of many files, many of the tool's lines leave it as it is) and by the clock.
void TMainForm::showJobRunning(int percent) {
    m_jobPercent = percent;
    if (jobPercent() != ProgressBar->value()) showJobClock();
}

int TMainForm::jobPercent() const {
    return static_cast<int>((m_filesDone * 100 + static_cast<std::size_t>(m_jobPercent)) / m_fileCount);
}

void TMainForm::showJobClock() {
    const int whole = jobPercent();
    ProgressBar->setValue(whole);
    lblTime->setText(from8Bit(progressLine(m_jobClock.elapsed(), whole)));
    setWindowTitle(from8Bit(titleWithProgress(whole, "Kodra Wizard")));
}

// The ends of a job: completed (it offers its folder), failed, or aborted. A window the user has left
// asks for attention.
void TMainForm::endJob(bool completed) {
    setExtracting(false);
    setPage3Busy(false);
    ProgressBar->setValue(0);
    m_jobTicker->stop();
    setWindowTitle(m_title);
    btnOpenFolder->setVisible(completed && !allOutputs().empty());
    if (m_jobs.size() > 1) showJobSize();
    if (!isActiveWindow()) m_options.attention(this);
}

// The outputs that are there but can't be taken for whole (but those already named): they stay where
// they are, for the user to decide.
void TMainForm::logIncomplete(const std::vector<PlannedOutput>& named,
                              const std::function<void(const std::string&)>& log) {
    for (const PlannedOutput& output : incomplete(m_jobs[m_running].job.outputs, sizeOfFile)) {
        const bool already = std::any_of(named.begin(), named.end(),
                                         [&output](const PlannedOutput& n) { return n.path == output.path; });
        if (!already) log("Incomplete: " + fileNamePart(output.path, nativePathStyle()));
    }
}

void TMainForm::btnExtractClick() {
    if (!extracting()) {
        m_toolComplained = false;  // asked for by the user now: told again
        // A job names the tool; a job file of another origin (none was planned) runs as it stands.
        const auto first = std::find_if(m_jobs.begin(), m_jobs.end(),
                                        [](const FileJob& file) { return !file.job.commandLine.empty(); });
        if (first != m_jobs.end() && !toolReady(jobTool())) return;
        if (!jobMayStart()) return;
        btnOpenFolder->hide();
        m_jobClock.start();
        m_jobTicker->start();
        setPage3Busy(true);
        setExtracting(true);
        m_failedFiles.clear();
        AddLog("Extraction started.");
        AddLog("Extraction is running...");
        // A file the selection gives nothing of has no run.
        for (const FileJob& file : m_jobs) {
            if (!file.job.commandLine.empty() || m_jobs.size() == 1) continue;
            logToolLine("Skipped: " + to8Bit(QFileInfo(file.input).fileName()));
            m_failedFiles.push_back(QFileInfo(file.input).fileName());
        }
        showFileRunning(nextRun(0));
        m_jobPercent = 0;
        showJobClock();
        // The job file is started by its quoted path: its folder (the user's runtime or temporary
        // folder) may hold blanks.
        startRun(quoted(to8Bit(BatchPath()), nativePathStyle()));
        return;
    }
    RemoveLastLogLine();
    if (m_running < m_jobs.size()) {
        logIncomplete({}, [this](const std::string& line) { AddLog(line); });
        if (m_jobs.size() > 1) {
            // What was done, what was stopped, and what never ran.
            AddLog("Aborted: " + to8Bit(runningName()));
            for (std::size_t next = nextRun(m_running + 1); next < m_jobs.size(); next = nextRun(next + 1))
                AddLog("Not started: " + to8Bit(QFileInfo(m_jobs[next].input).fileName()));
        }
    }
    AddLog("Extraction aborted.");
    endJob(false);
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}
