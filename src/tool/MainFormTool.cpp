// The runner's two handlers and the Extract / Abort button.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStorageInfo>
#include <QTimer>
#include <QListWidget>
#include <QProcessEnvironment>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "common/PathRules.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/Text8.h"
#include "shell/UMain.h"
#include "shell/Wizard.h"
#include "planning/OutputCheck.h"
#include "tool/JobProgress.h"
#include "tool/ToolEnvironment.h"
#include "tool/OutputRules.h"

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
    MKVExtractCmd.OnTerminated = [this](TDosCommand* sender, uint32_t exitCode) { MKVExtractCmdTerminated(sender, exitCode); };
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

QString TMainForm::jobTool() const { return from8Bit(toolFromPrefix(ToolPrefix, nativePathStyle())); }

bool TMainForm::toolReady(const QString& tool) {
    if (isExecutableFile(tool)) return true;
    if (!m_toolComplained) {
        m_toolComplained = true;
        const QString name = QString::fromLatin1(toolFileName(nativePathStyle()));
        const QString text = QStringLiteral("%1 was not found at %2. Choose it with Tool... on the first page.")
                                 .arg(name, tool.isEmpty() ? QStringLiteral("(no path)") : tool);
        AddLog(to8Bit(text));
        m_dialogs.error(this, QStringLiteral("Kodra Wizard"), text);
    }
    return false;
}

void TMainForm::MKVExtractCmdNewLine(TDosCommand*, const std::string& NewLine, TOutputType OutputType) {
    if (extracting()) {
        const bool error = isToolError(NewLine);
        const bool report = error || isToolWarning(NewLine);
        m_extractionError = m_extractionError || error;
        m_unfinishedToolLine = report && OutputType == otBeginningOfLine ? NewLine : std::string();
        if (report && OutputType == otEntireLine) logToolLine(NewLine);
        Parse_mkvextract(NewLine);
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
    if (!MKVExtractCmd.IsRunning()) flushPreview();  // no run: no more lines are coming
    else if (!m_previewFlush->isActive()) m_previewFlush->start();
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
    if (!m_previewPartial.empty() && !extracting() && !Sender->TerminatedRunWasReplaced()) Parse_mkvextract(m_previewPartial);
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
        if (!m_unfinishedToolLine.empty()) logToolLine(m_unfinishedToolLine);
        m_unfinishedToolLine.clear();
        // The tool's exit status doesn't tell everything: a full disk can leave outputs empty with 0.
        const std::vector<PlannedOutput>& outputs = m_jobs[m_running].job.outputs;
        const auto missing = notWritten(outputs, sizeOfFile);
        const bool toolFailed = m_extractionError || ExitCode >= 2;
        const bool fileFailed = toolFailed || !missing.empty();
        const bool several = m_jobs.size() > 1;
        if (!several) RemoveLastLogLine();
        const auto log = [this, several](const std::string& line) { several ? logToolLine(line) : AddLog(line); };
        for (const PlannedOutput& output : missing) log("Not written: " + fileNamePart(output.path, nativePathStyle()));
        // A tool that stopped on its way may have left the others cut short.
        if (toolFailed) logIncomplete(missing, log);
        if (several) {
            log((fileFailed ? "Failed: " : "Completed: ") + to8Bit(runningName()));
            if (fileFailed) m_failedFiles.push_back(runningName());
            // The next file's run, from inside this one's end: the runner takes it as the current one.
            for (std::size_t next = m_running + 1; next < m_jobs.size(); ++next) {
                if (m_jobs[next].job.commandLine.empty()) continue;
                if (startFile(next)) return;
                m_failedFiles.push_back(QFileInfo(m_jobs[next].input).fileName());
            }
            RemoveLastLogLine();
        }
        const bool failed = several ? !m_failedFiles.empty() : fileFailed;
        AddLog(failed ? "Extraction failed." : "Extraction completed.");
        endJob(!failed);
    }
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}

QString TMainForm::runningName() const { return QFileInfo(m_jobs[m_running].input).fileName(); }

std::vector<PlannedOutput> TMainForm::allOutputs() const {
    std::vector<PlannedOutput> out;
    for (const FileJob& file : m_jobs) out.insert(out.end(), file.job.outputs.begin(), file.job.outputs.end());
    return out;
}

// One file's run of a job of several: its line into the job file, then the run; page 3 says which file.
bool TMainForm::startFile(std::size_t index) {
    m_running = index;
    m_extractionError = false;
    std::size_t number = 0, count = 0;
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs[i].job.commandLine.empty()) continue;
        ++count;
        if (i <= index) ++number;
    }
    if (m_jobs.size() > 1) {
        QString reason;
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        if (!writeWholeFile(BatchPath(), batchFileText(m_jobs[index].job.commandLine, nativePathStyle()), &reason,
                            permissions)) {
            logToolLine(to8Bit(QStringLiteral("Cannot create file \"%1\". %2").arg(BatchPath(), reason)));
            return false;
        }
        lblJobSize->setText(QStringLiteral("File %1 of %2: %3").arg(number).arg(count).arg(runningName()));
    }
    m_filesDone = number > 0 ? number - 1 : 0;  // a job file of another origin: one run
    m_fileCount = std::max<std::size_t>(count, 1);
    // The job file is started by its quoted path: its folder (the user's runtime or temporary folder)
    // may hold blanks.
    startRun(quoted(to8Bit(BatchPath()), nativePathStyle()));
    return true;
}

void TMainForm::showJobSize() {
    const std::vector<PlannedOutput> outputs = allOutputs();
    const JobSize size = jobSize(outputs);
    const std::optional<uint64_t> free = freeSpaceFor(outputFolder());
    const auto bytes = [this](uint64_t n) {
        return m_options.locale.formattedDataSize(qint64(std::min<uint64_t>(n, INT64_MAX)), 1, QLocale::DataSizeSIFormat);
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
        const QString text = QStringLiteral("The job writes about %1, and the output folder's disk has %2 free.\n\n"
                                            "Start it anyway?")
                                 .arg(bytes(size.bytes), bytes(*free));
        if (!m_dialogs.confirm(this, text)) return false;
    }
    return true;
}

// percent: of the file running; the bar, the time left and the title tell the whole job's.
void TMainForm::showJobRunning(int percent) {
    m_jobPercent = percent;
    const int whole = static_cast<int>((m_filesDone * 100 + static_cast<std::size_t>(percent)) / m_fileCount);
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
void TMainForm::logIncomplete(const std::vector<PlannedOutput>& named, const std::function<void(const std::string&)>& log) {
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
        const std::size_t index = first == m_jobs.end() ? 0 : static_cast<std::size_t>(first - m_jobs.begin());
        m_filesDone = 0;
        m_fileCount = 1;
        showJobRunning(0);
        if (!startFile(index)) {
            RemoveLastLogLine();
            AddLog("Extraction failed.");
            endJob(false);
        }
        return;
    }
    RemoveLastLogLine();
    logIncomplete({}, [this](const std::string& line) { AddLog(line); });
    if (m_jobs.size() > 1) {
        // What was done, what was stopped, and what never ran.
        AddLog("Aborted: " + to8Bit(runningName()));
        for (std::size_t next = m_running + 1; next < m_jobs.size(); ++next)
            if (!m_jobs[next].job.commandLine.empty()) AddLog("Not started: " + to8Bit(QFileInfo(m_jobs[next].input).fileName()));
    }
    AddLog("Extraction aborted.");
    endJob(false);
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}
