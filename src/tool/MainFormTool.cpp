// The runners' handlers, Extract and Abort: the listings' lines into the preview, and a job's runs fed to
// the job engine, whose log, percentage and end page 3 shows.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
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
#include <QThread>
#include <QTimer>
#include <algorithm>

#ifdef _WIN32
#include <qt_windows.h>
#endif

#include "common/FileSystem.h"
#include "common/PathRules.h"
#include "inspection/Inspection.h"
#include "planning/CommandBuilder.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/Text8.h"
#include "shell/Translations.h"
#include "shell/UMain.h"
#include "shell/Wizard.h"
#include "tool/Job.h"
#include "tool/JobProgress.h"
#include "tool/OutputCheck.h"
#include "tool/OutputRules.h"
#include "tool/ToolEnvironment.h"

using namespace kodra;

namespace {

// The free space where the folder is or would be made: the job makes the folders it writes into.
std::optional<uint64_t> freeSpaceFor(const QString& folder) {
    QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    while (!dir.exists() && !dir.isRoot())
        if (!dir.cdUp()) break;
#ifdef _WIN32
    // The space this user may fill, as QStorageInfo::bytesAvailable gives it, but asked of the folder alone:
    // QStorageInfo also reads the volume's label and serial from the raw device, which wine can't open for
    // its drive of the host's root, and says so on standard error each time.
    const std::wstring path = QDir::toNativeSeparators(dir.absolutePath()).toStdWString();
    ULARGE_INTEGER available{};
    if (!::GetDiskFreeSpaceExW(path.c_str(), &available, nullptr, nullptr)) return std::nullopt;
    return static_cast<uint64_t>(available.QuadPart);
#else
    const QStorageInfo storage(dir.absolutePath());
    if (!storage.isValid() || storage.bytesAvailable() < 0) return std::nullopt;
    return static_cast<uint64_t>(storage.bytesAvailable());
#endif
}

// The environment the tool runs in: it speaks English to us whatever the user's language, so its output
// lines can be read.
QStringList toolEnvironmentEntries() {
    std::vector<std::string> environment;
    for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList())
        environment.push_back(to8Bit(entry));
    QStringList out;
    for (const auto& entry : toolEnvironment(environment)) out << from8Bit(entry);
    return out;
}

}  // namespace

// A runner per file of the running job, each its own process tree: the engine's FileRunner. Their
// events go to the engine; what it gives is shown after each.
class TMainForm::JobRunners : public FileRunner, public JobObserver {
public:
    JobRunners(TMainForm& form, std::size_t files) : m_form(form) {
        const QStringList environment = toolEnvironmentEntries();
        for (std::size_t i = 0; i < files; ++i) {
            auto runner = std::make_unique<TDosCommand>();
            runner->SetEnvironment(environment);
            runner->OnNewLine = [this, i](TDosCommand*, const std::string& line, TOutputType type) {
                m_form.m_job->run().line(i, line, type == otEntireLine);
                m_form.showJobState();
            };
            runner->OnTerminated = [this, i](TDosCommand* sender, uint32_t) {
                const RunEnd end = terminatedRunEnd(*sender);
                if (sender->IsRunning()) sender->Stop();  // released: it ended by itself
                m_form.m_job->run().ended(i, end);
                m_form.showJobState();
            };
            runner->OnStartError = [this](const std::string& message) {
                // One box for the job, however many of its files could not be started.
                if (std::exchange(m_form.m_startErrorShown, true)) return;
                m_form.m_dialogs.error(&m_form, QStringLiteral("Kodra Wizard"), from8Bit(message));
            };
            m_runners.push_back(std::move(runner));
        }
    }

    void start(std::size_t file) override { m_runners[file]->ExecuteLines(m_form.m_job->commandsOf(file)); }

    void stop(std::size_t file) override { m_runners[file]->Stop(); }

    // What the engine tells, worded for the log, which showJobState shows.
    void noted(const JobRun&, const Message& line) override { m_form.m_jobLines.push_back(line); }
    void fileEnded(const JobRun& run, std::size_t file) override {
        for (Message& line : fileLines(run, file)) m_form.m_jobLines.push_back(std::move(line));
        if (Message written = writtenLine(run, file); !written.empty()) m_form.m_jobLines.push_back(std::move(written));
    }
    void jobEnded(const JobRun& run) override { m_form.m_jobLines.push_back(jobEndLine(run)); }

private:
    TMainForm& m_form;
    std::vector<std::unique_ptr<TDosCommand>> m_runners;
};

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
    MKVExtractCmd.SetEnvironment(toolEnvironmentEntries());
}

void TMainForm::startRun(const std::string& commandLine) {
    MKVExtractCmd.CommandLine = commandLine;
    MKVExtractCmd.Execute();
}

bool TMainForm::toolReady(const QString& tool) {
    if (isExecutableFile(tool)) return true;
    if (!m_toolComplained) {
        m_toolComplained = true;
        const QString name = QString::fromLatin1(toolFileName(nativePathStyle()));
        const QString text = tr("%1 was not found at %2. Choose it with Tool... on the first page.")
                                 .arg(name, tool.isEmpty() ? tr("(no path)") : QDir::toNativeSeparators(tool));
        AddLog(to8Bit(text));
        m_dialogs.error(this, QStringLiteral("Kodra Wizard"), text);
    }
    return false;
}

// The listings' lines only: a job's go to the engine. A listing's line that came in pieces is shown once,
// whole: the preview is the tool's listing. A last line without its end is shown when the run ends.
void TMainForm::MKVExtractCmdNewLine(TDosCommand*, const std::string& NewLine, TOutputType OutputType) {
    if (OutputType == otBeginningOfLine) {
        m_previewPartial = NewLine;
        return;
    }
    m_previewPartial.clear();
    Parse_mkvextract(NewLine);
}

// A listing's lines (chapter titles among them) go to the preview alone; nothing a listing prints moves
// the bar, page 3's buttons or the content list.
void TMainForm::Parse_mkvextract(const std::string& line) {
    const ToolLine parts = readToolLine(line);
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
    const bool replaced = Sender->TerminatedRunWasReplaced();
    if (!m_previewPartial.empty() && !replaced) Parse_mkvextract(m_previewPartial);
    m_previewPartial.clear();
    flushPreview();
    // The caption outlives the file it was set for: only the cue-sheet listing's own end (not stopped, not
    // replaced) that printed a cue sheet means that the file in the list has one.
    const bool listingEnded = !replaced && ExitCode != TDosCommand::kStoppedExitCode;
    if (listingEnded && m_cuesheetListed && previewKind() == PreviewKind::Cuesheets) {
        SetTabShown(TabSheet2, true);
        if (!hasContentItem(ItemKind::Cuesheet)) {
            addContentItem(kindItem(ItemKind::Cuesheet));
            Cmdl();  // the other files' cue sheets stand by for this one's tick
        }
    }
    if (replaced) return;
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}

void TMainForm::showJobSize() {
    const JobSize size = jobSize(m_plan);
    // The room for it where one folder takes it all; files beside their inputs may be on several disks.
    const std::optional<uint64_t> free = m_plan.folders.size() == 1 ? freeSpaceFor(jobFolders().front()) : std::nullopt;
    const auto bytes = [this](uint64_t n) {
        return m_options.locale.formattedDataSize(qint64(std::min<uint64_t>(n, INT64_MAX)), 1,
                                                  QLocale::DataSizeSIFormat);
    };
    const QString toWrite =
        (size.upperBound ? tr("Up to %1 to write") : tr("About %1 to write")).arg(bytes(size.bytes));
    const bool any = std::any_of(m_plan.files.begin(), m_plan.files.end(),
                                 [](const FileJob& file) { return !file.outputs.empty(); });
    lblJobSize->setText(!any ? QString() : free ? tr("%1, %2 free").arg(toWrite, bytes(*free)) : toWrite);
}

// Each input as it was when it was opened. One that changed is read again: when its job is the same (the
// same runs: the ticks stand for the same things), the job goes on with what the file said when it was
// opened (its statistics, which a file cut short loses, check the outputs); otherwise it doesn't start.
bool TMainForm::inputsUnchanged() {
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        const std::optional<FileIdentity> now = fileIdentity(m_files[i].path);
        if (now && m_opened[i] && *now == *m_opened[i]) continue;
        const QString name = QFileInfo(from8Bit(m_files[i].path)).fileName();
        const InspectionResult again = inspectMatroska(m_files[i].path, numberSeparators());
        bool same = again.valid && now;
        if (same) {
            std::vector<JobFile> reread = m_files;
            reread[i].items = listedItems(again, m_files[i].path, nativePathStyle());
            // The listing adds the first file's cue sheet; the rule stands in for it here as for the others.
            const JobPlan plan = planJobs(reread, m_ticks, jobOptions());
            same = plan.files[i].runs == m_plan.files[i].runs;
        }
        if (!same) {
            const QString text = tr("%1 changed since it was opened.").arg(name);
            AddLog(to8Bit(text));
            m_dialogs.information(this,
                                  tr("%1 changed since it was opened. Open it again to extract from it.").arg(name));
            return false;
        }
        m_opened[i] = now;
        AddLog(to8Bit(tr("%1 changed since it was opened; it was read again, and its job is the same.").arg(name)));
    }
    return true;
}

// The plan stands as page 3 showed it (every change of what it is made from plans again); only what is at
// its places now is asked about.
bool TMainForm::jobMayStart() {
    if (!m_plan.refusalMessage.empty()) {
        m_dialogs.information(this, shown(m_plan.refusalMessage));
        return false;
    }
    // What is at the outputs' places: a folder can't be replaced; anything else is, once the user agrees,
    // and only when its file's run has succeeded, and only as it is now: what takes a place meanwhile
    // gets another name.
    const std::vector<TakenPlace> taken = takenPlaces(m_disk, m_plan);
    std::vector<ReplacedPlace> there;
    for (const TakenPlace& place : taken) {
        // The name the user knows it by, where the output's names it by its short (8.3) one.
        const std::string name = entryName(m_plan.files[place.file].outputs[place.output].path);
        if (place.kind == PlaceKind::Folder) {
            m_dialogs.information(
                this, tr("The job can't write %1: a folder of that name is in the output folder.").arg(from8Bit(name)));
            return false;
        }
        there.push_back({name, place.kind});
    }
    if (!there.empty() && !m_dialogs.confirm(this, shown(replaceQuestionMessage(there)), TDialogs::Default::No))
        return false;
    agreeToReplace(m_plan, taken);
    // Each output folder's disk asked for the room its files take (the first that lacks it).
    const QStringList folders = jobFolders();
    for (qsizetype k = 0; k < folders.size(); ++k) {
        const JobSize size = jobSize(m_plan, std::size_t(k));
        const std::optional<uint64_t> free = freeSpaceFor(folders[k]);
        if (!free || size.bytes <= *free) continue;
        const auto bytes = [this](uint64_t n) {
            return m_options.locale.formattedDataSize(qint64(std::min<uint64_t>(n, INT64_MAX)), 1,
                                                      QLocale::DataSizeSIFormat);
        };
        const QString text =
            (size.upperBound
                 ? tr("The job writes up to %1, and the output folder's disk has %2 free.\n\nStart it anyway?")
                 : tr("The job writes about %1, and the output folder's disk has %2 free.\n\nStart it anyway?"))
                .arg(bytes(size.bytes), bytes(*free));
        return m_dialogs.confirm(this, text);
    }
    return true;
}

void TMainForm::btnExtractClick() {
    if (jobRunning()) {
        // Abort: every running file stopped, none started; the job ends once their processes have.
        btnExtract->setEnabled(false);
        m_job->run().abort();
        showJobState();
        return;
    }
    m_toolComplained = false;  // asked for by the user now: told again
    if (!toolReady(ToolPath())) return;
    if (!inputsUnchanged() || !jobMayStart()) return;
    startJob();
}

void TMainForm::startJob() {
    // A listing still going would write into the preview meanwhile; it isn't needed now.
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
    m_job.reset();
    auto runners = std::make_unique<JobRunners>(*this, m_plan.files.size());
    JobRunners& view = *runners;
    m_runners = std::move(runners);
    JobConfig config;
    config.jobFile = to8Bit(BatchPath());
    config.keepJobFile = true;  // the record of the last job, until the window goes
    config.filesAtOnce = m_choices.filesAtOnce;
    config.cores = cores();
    config.diskSeeks = diskSeeks;
    m_jobLines.clear();
    m_startErrorShown = false;
    m_job = std::make_unique<Job>(m_plan, std::move(config), m_disk, view);
    std::string reason;
    if (!m_job->start(*m_runners, reason)) {
        m_job.reset();
        showJobFileError(reason);
        return;
    }
    btnOpenFolder->hide();
    m_jobClock.start();
    m_jobTicker->start();
    setPage3Busy(true);
    setExtracting(true);
    ProgressBar->setValue(0);
    AddLog(to8Bit(tr("Extraction started.")));
    AddLog(to8Bit(tr("Extraction is running...")));
    showJobState();
    showJobFigures();
}

// What the engine gives, shown: its lines go into the log before the transient "running" line, which
// the end of the job replaces.
void TMainForm::showJobState() {
    if (!m_job) return;
    const JobRun& run = m_job->run();
    const std::vector<Message> lines = std::exchange(m_jobLines, {});
    if (!lines.empty()) {
        RemoveLastLogLine();
        for (const Message& line : lines) AddLog(to8Bit(shown(line)));
        if (!run.finished()) AddLog(to8Bit(tr("Extraction is running...")));
    }
    // Finish and Back stay disabled while the job runs, whatever enabled them meanwhile.
    if (!run.finished()) setPage3Busy(true);
    if (run.finished() && jobRunning()) {
        showJobFigures();  // as they came to be
        endJob(run.completed());
    }
}

// The running job's figures: files done and running, its percentage, its time.
void TMainForm::showJobFigures() {
    if (!m_job) return;
    const JobRun& run = m_job->run();
    if (run.fileCount() > 1 && !run.finished())
        lblJobSize->setText(tr("%1 of %2 done, %n running", nullptr, static_cast<int>(run.filesRunning()))
                                .arg(run.filesDone())
                                .arg(run.fileCount() - run.skipped()));
    const int whole = run.percent();
    ProgressBar->setValue(whole);
    lblTime->setText(shown(progressMessage(m_jobClock.elapsed(), whole)));
    setWindowTitle(shown(titleWithProgressMessage(whole, "Kodra Wizard")));
}

// The ends of a job: completed (the bar stays full and the folder is offered), failed, or aborted. A
// window the user has left asks for attention.
void TMainForm::endJob(bool completed) {
    setExtracting(false);
    btnExtract->setEnabled(true);
    setPage3Busy(false);
    // A failed or aborted job's bar stays where it came to.
    if (completed) ProgressBar->setValue(100);
    m_jobTicker->stop();
    lblTime->setText(shown(tookMessage(m_jobClock.elapsed())));
    setWindowTitle(m_title);
    // The question of a close asked while the job ran has no reason left: it closes, as if answered No.
    if (m_askingToStopJob)
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
    const std::vector<FileJob>& files = m_job->plan().files;
    const bool wroteSomething =
        std::any_of(files.begin(), files.end(), [](const FileJob& file) { return !file.outputs.empty(); });
    btnOpenFolder->setVisible(completed && wroteSomething);
    if (files.size() > 1) showJobSize();
    // The files that failed, where the job's size stood.
    if (const Message failed = failedFilesLine(m_job->run()); !failed.empty()) lblJobSize->setText(shown(failed));
    if (!isActiveWindow()) m_options.attention(this);
}
