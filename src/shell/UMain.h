#pragma once
// The main window: a three-page wizard. Its methods are defined in the folder of their subsystem:
//   shell/UMain.cpp                   layout, lifecycle, settings, wizard endings, activity log
//   inspection/MainFormInspection.cpp Open..., the summary, the content list, the two listings
//   planning/MainFormPlanning.cpp     Folder..., the output folder, the job's plan and its file, the
//                                     selection page
//   tool/MainFormTool.cpp             the runners' handlers, Extract and Abort
//
// State is data: the open files with their items (the first one's are the content list's records, each
// list item carrying its index there), the ticks, the extraction choices, the summary (m_summary; Memo1
// shows it) and the output folder (m_outputFolder; edSave shows it until the user types there, and Next on
// page 1 takes what the box holds); the job's plan (planJobs) is made anew from them at every change, and
// the controls show it. So are the tool's path (m_toolPath: read from the settings; the tool-location
// dialog's box shows it, and only the dialog's Ok changes it), whether a job runs (m_jobRunning: btnExtract
// reads "Abort" while it does, "Extract" otherwise) and the kind of the last listing started at open
// (m_previewKind, kept across files: TabSheet2's caption, "Chapters", "Cuesheets" or none). No state is
// read back from a control's text.
//
// Every text the window shows is in the window's language (shell/Translations.h): its own through tr(),
// the logic's (summary, item texts, selection line, the job's log) through their messages, shown with
// shown(); names from the files and the tool's lines are shown as they are.
//
// A job runs in the job engine (tool/JobRun.h): Extract makes one, each file's part of the job file runs
// in a runner of its own (up to "Files at once" at a time), and every event of those runners goes to
// the engine; the window shows what the engine gives (the log's lines, the percentage, how many files
// are done and running) and restores page 3 when the job has ended. MKVExtractCmd runs the listings.
//
// What the end of a listing does (MKVExtractCmdTerminated), by the run and how it ended:
//
//   run                      ended by itself              stopped (a new file, a close)
//   -----------------------  ---------------------------  ---------------------------------------------
//   replaced by a newer run  nothing: the newer run goes on, whatever it is
//   a listing (preview)      the cue-sheet listing that   nothing
//                            printed a sheet adds the
//                            "Cuesheets" item and shows
//                            its tab
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTime>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/FileSystem.h"
#include "content/ExtractOptions.h"
#include "content/Formats.h"
#include "planning/CommandBuilder.h"
#include "planning/JobPlanner.h"
#include "tool/Job.h"
#include "tool/JobDisk.h"
#include "tool/JobRun.h"
#include "tool/TDosCommand.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;
class ContentModel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TBrowseForm;
class TDialogs;
class TJvWizard;
class TJvWizardInteriorPage;
class QTimer;
namespace kodra {
class IniFile;
}

struct TMainFormOptions {
    QString programFolder;  // ends with a separator
    // Where the settings go when the program folder can't take them (a copy the user can't write to),
    // and where the job file of each running wizard goes; both end with a separator.
    QString userConfigFolder;
    QString runtimeFolder;
    TDialogs* dialogs = nullptr;
    QLocale locale;  // regional time format and number separators
    std::function<QTime()> clock = [] { return QTime::currentTime(); };
    // Ends the application with that exit status: 0 after Cancel, Finish or a confirmed close, 128 + N
    // after signal N (endBySignal). Tests replace it.
    std::function<void(int status)> terminate;
    // Asks the desktop to draw the user's attention to the window (a job ended while it wasn't active),
    // and opens a folder in the desktop's file manager. Tests replace them.
    std::function<void(QWidget*)> attention;
    // true when the desktop could open it.
    std::function<bool(const QString&)> openFolder;
    // How many cores the automatic "Files at once" counts (0: the machine's).
    int cores = 0;
};

class TMainForm : public QWidget {
    // Its texts are translated under its own name (a QWidget without Q_OBJECT would take QWidget's).
    Q_DECLARE_TR_FUNCTIONS(TMainForm)

public:
    explicit TMainForm(TMainFormOptions options);
    ~TMainForm() override;

    // The tool-location dialog is created after the main window and lives as long.
    TBrowseForm* BrowseForm = nullptr;

    // --- lifecycle, settings, log ---
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();  // true: the close goes ahead
    void FormClose();
    void FormDestroy();
    void AddLog(const std::string& message);
    void RemoveLastLogLine();
    void Clear1Click();
    void Save1Click();
    void WizardCancelButtonClick();
    void WizardFinishButtonClick();
    void Page3FinishButtonClick(bool& Stop);
    // A signal that ends programs (shell/EndingSignals.h: a logout, a closed terminal, Ctrl+C) does what
    // Quit with Yes does, without asking: every dialog and box open is closed (a question answered No,
    // and its caller goes on as after No), a job running is stopped as Abort stops it and waited for
    // (every tool's process tree ended, the work folders removed), and the program ends with exit status
    // 128 + signal; the settings are saved and the job file removed when the window goes, as at every
    // end. Further signals meanwhile change nothing.
    void endBySignal(int signal);

    // --- file inspection ---
    void btnOpenClick();
    // Opens the files as Open... does after its dialog (the command line's files, dropped files): the
    // first Matroska file is listed, the others stand by for its selection.
    void OpenFiles(const QStringList& paths);
    // The tool-location dialog again, from the window: the new choice is stored and used.
    void btnToolClick();
    // The About box: the version, the licence, the tool in use and what it says it is.
    void btnAboutClick();
    // --- planning and the selection page ---
    void btnSaveClick();
    void Page1NextButtonClick(bool& Stop);
    // The job's plan made anew from the files, the ticks and the choices; what shows it follows.
    void Cmdl();
    void Page2NextButtonClick(bool& Stop);
    void chListTracksClick();
    void chListTracksClickCheck();
    void rb1Click();
    void rb2Click();
    void PageControlChange();
    void rbOGMClick();
    void rbXMLClick();
    // --- extraction ---
    void MKVExtractCmdNewLine(TDosCommand* Sender, const std::string& NewLine, TOutputType OutputType);
    void Parse_mkvextract(const std::string& line);
    void MKVExtractCmdTerminated(TDosCommand* Sender, uint32_t ExitCode);
    void btnExtractClick();

    // The settings file: the program folder's where the user can write there, else the user's own.
    QString SettingsPath() const { return m_settingsPath; }
    // The job of the files, ticks and choices as they are (the job file's, once Next has written it).
    const kodra::JobPlan& PlannedJob() const { return m_plan; }
    // The extraction choices (page 2, kept with the settings).
    const kodra::ExtractOptions& Choices() const { return m_choices; }
    // A job is running (or stopping): from its start until the window has shown its end.
    // The cores the files at once count: the options' where set (tests), else the machine's.
    std::size_t cores() const;
    bool jobRunning() const { return m_jobRunning; }
    // The tool the job and the listings run: the one the settings name, or the tool-location dialog's Ok
    // took since.
    QString ToolPath() const { return m_toolPath; }
    // The job file, private to this running wizard.
    QString BatchPath() const { return m_batchPath; }

    // Controls, named as designed.
    TJvWizard* Wizard;                                      // the three pages with Back, Next, Finish and Cancel
    TJvWizardInteriorPage *Page1, *Page2, *Page3;           // the files and folder; the selection; the job
    QLabel *TntImage1, *TntImage2, *TntImage3;              // each page's picture
    QLineEdit *edOpen, *edSave;                             // the input file; the output folder
    QPushButton *btnOpen, *btnSave, *btnTool, *btnExtract;  // Open...; Folder...; Tool...; Extract/Abort
    QPushButton* btnAbout;                                  // About...
    QPlainTextEdit* Memo1;                                  // page 1: the summary of the files open and the folder
    QPlainTextEdit* Memo2;                                  // page 2, the listing's tab: the chapters or the cue sheet
    QPlainTextEdit* MemoLog;                                // page 3, Log tab: the timestamped activity log
    QPlainTextEdit* MemoExtract;                            // page 3, Command Lines tab: the job's lines as they run
    QTabWidget* PageControl;                                // page 2: General (the list), the listing's tab, Output
    QTabWidget* TntPageControl1;                            // page 3: Log and Command Lines
    // Page 2's tabs: General (the list); the listing ("Chapters" or "Cuesheets"); one never shown.
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QWidget *TntTabSheet1, *TntTabSheet2;  // page 3's Log and Command Lines tabs
    // The content table: a row per item with its tick, sortable; above it the Tick line, which ticks the
    // like tracks of every open file at once (a type, a language, a flag, as kodra-extract's --tracks).
    QTableView* chListTracks;
    QComboBox *cbTickType, *cbTickLanguage, *cbTickFlag;
    QPushButton* btnTick;
    // Under the list, when several files are open: what the selection gives in all of them.
    QLabel* lblSelection;
    QGroupBox *gbExtractOptions, *gbChaptersFormat;
    QRadioButton *rb1, *rb2, *rbXML, *rbOGM;
    // Each ticked track's timestamps and index entries too (kept with the settings).
    QCheckBox *cbTimestamps, *cbCues;
    // The Output tab: the name template of track outputs (with its result for the first ticked track),
    // what a track's output holds, and how many files run at once.
    QWidget* TabSheet4;
    QComboBox *cbNames, *cbTrackData, *cbFilesAtOnce;
    QLabel* lblNamesResult;
    // Every output's name as the plan has it (the first kShownNames, then how many more).
    QListWidget* lstNames;
    QProgressBar* ProgressBar;
    // Page 3: what the job will write and the free space; the time a running job has taken and has left;
    // the output folder, once a job has completed.
    QLabel *lblJobSize, *lblTime;
    QPushButton* btnOpenFolder;
    QMenu* PopupMenu1;
    QAction *Clear1, *Save1;
    // The Command Lines tab's menu: every line whole to the clipboard.
    QMenu* PopupMenu2;
    QAction* CopyLines1;
    // The job's command lines whole, one a line, as Copy All Lines gives them.
    QString jobLinesText() const;
    // The runner of the listings (the chapters and the cue sheet).
    TDosCommand MKVExtractCmd;

    // The caption a tab of page 2 shows.
    QString TabCaption(QWidget* sheet) const;
    void SetTabShown(QWidget* sheet, bool shown);
    // The kind of the last listing started at open, kept across files; TabSheet2's caption shows it.
    enum class PreviewKind { None, Chapters, Cuesheets };
    PreviewKind previewKind() const { return m_previewKind; }
    void setPreviewKind(PreviewKind kind);

    // The first showing runs FormShow before the window becomes visible.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString chooseSettingsPath() const;
    void placeOnScreen(const kodra::IniFile& ini);
    void buildPage1();
    void buildPage2();
    void buildOutputTab();
    void buildPage3();
    void PreviewChapters();
    void PreviewCuesheet();
    // Sets the runner's command line and starts it.
    void startRun(const std::string& commandLine);
    // The tool can be run: an executable file at that path. Otherwise the user is told so once for the
    // current file, in words of the program's own, and how to choose the tool again.
    bool toolReady(const QString& tool);
    // What the job will write against the free space of the output folder's file system; shown on page 3.
    void showJobSize();
    // Before a job starts: true when it may (its inputs as they were opened, no output replaced unasked,
    // enough room or the user's yes).
    bool jobMayStart();
    bool inputsUnchanged();
    // The running job's state shown: its new log lines, the bar, the time, the files done and running;
    // the end of the job when it has ended.
    void showJobState();
    void showJobFigures();
    void endJob(bool completed);
    void startJob();
    void stopJobAndWait();
    // The job file of the plan, written; false (the user told why) when it can't be.
    bool writeJobFile();
    void showJobFileError(const std::string& reason);
    // Adds an item with its record to the end of the content list, its tick clear; raises no tick event.
    void addContentItem(kodra::ContentItem item);
    void clearContentList();
    bool anyTicked() const;
    bool hasContentItem(kodra::ItemKind kind) const;
    // Page 2's Next is enabled exactly when at least one item is ticked and the job isn't refused.
    void updatePage2Next();
    void tickAll(bool ticked);
    // The Tick line: every track of the first file that its type, language and flag take is ticked (the
    // other files follow by the selection's rules); its languages are those of the open files.
    void btnTickClick();
    // A file's items are listed: the Tick line offers their languages, and the table's columns fit their
    // texts, unless the user has set their widths (now or, stored, before).
    void contentListFilled();
    void showOutputNames();
    void listChapters(kodra::Listing format);
    // "Check All" marked when every item is ticked, "Check None" when none is, neither in between; no
    // tick changes.
    void showMarksForTicks();
    // The General tab active with its options group, as a newly filled list starts.
    void showGeneralTab();
    // The output folder as the job uses it: absolute, ending with a separator (empty: none yet). Where the
    // outputs go beside their files, the first file's folder.
    QString outputFolder() const;
    // Each file's outputs go into its own folder: the user has chosen no folder and the files open are in
    // more than one.
    bool besideEachFile() const;
    // The folders the job writes into, each once, ending with a separator.
    QStringList jobFolders() const;
    void edSaveEdited();
    void proposeOutputFolder();
    void showSummary();
    void updatePage1Next();
    // A job has started (true) or its end has been shown (false): jobRunning(), and btnExtract's caption.
    void setExtracting(bool going);
    // Page 3 while a job runs: Finish and Back disabled (every progress line disables them anew).
    void setPage3Busy(bool busy);
    kodra::NumberSeparators numberSeparators() const;
    void connectSelectionPage();
    void connectRunner();
    // The tool's version line in the log, or that it doesn't answer as mkvextract does.
    void logToolVersion();

    TMainFormOptions m_options;
    TDialogs& m_dialogs;
    QString m_settingsPath;
    QString m_batchPath;
    // The folders of the last input file and the last output folder: where the dialogs start.
    QString m_lastInputFolder, m_lastOutputFolder;
    // A folder kept for the next start, unless its name can't stand in the settings file (a line break):
    // then the one before stays, and the log says why.
    void rememberFolder(QString& slot, const QString& folder);
    // The summary lines of the files open; it ends with the folder's lines once the user has chosen one.
    QStringList m_summary;
    bool m_folderLines = false;
    QString m_outputFolder;
    // The user has chosen a folder or typed into the box: it no longer follows the first file open.
    bool m_folderChosen = false;
    // The first file open (empty: none).
    QString inputPath() const { return QString::fromStdString(m_files.front().path); }
    QString m_toolPath;
    // The user was told that the tool can't be run, for the file open now.
    bool m_toolComplained = false;
    bool m_jobRunning = false;
    // The question "A job is running. Stop it and quit?" is up: the job's end closes it.
    bool m_askingToStopJob = false;
    // A job has started since page 3 was last shown: Enter then presses nothing there (WizardRules.h).
    bool m_jobRanSinceShown = false;
    void updateJobPageEnter();
    PreviewKind m_previewKind = PreviewKind::None;
    bool m_shown = false;
    bool m_destroyed = false;
    bool m_endingBySignal = false;
    // True while the program itself changes the content list or the tabs: Qt reports those changes
    // with the same signals as the user's, and the handlers must not run for them.
    bool m_fillingList = false;
    ContentModel* m_contentModel = nullptr;
    bool m_columnsByUser = false;
    bool m_fittingColumns = false;
    bool m_switchingTabs = false;
    // The open files: the first is the one listed (its items are the content list's records, each
    // list item's data its index there), the others take its selection. With what each was when opened.
    std::vector<kodra::JobFile> m_files;
    std::vector<std::optional<kodra::FileIdentity>> m_opened;
    std::vector<bool> m_ticks;
    kodra::ExtractOptions m_choices;
    kodra::JobPlan m_plan;
    // The job's private folder inside the output folder: ".kodra-PID-RANDOM", this wizard's.
    std::string m_workFolderName;
    // What the plan is made with besides the files and the ticks: the choices, the places, the limits.
    kodra::JobOptions jobOptions() const;
    std::vector<kodra::ContentItem>& contents() { return m_files.front().items; }
    const std::vector<kodra::ContentItem>& contents() const { return m_files.front().items; }
    void updateSelectionLine();
    void showJobLines();
    void showNamesResult();
    void connectOutputTab();
    // The controls of the choices set from m_choices (at start, after the settings are read).
    void showOutputChoices();
    // The job running: its plan as it started, the engine, and a runner per file.
    class JobRunners;
    kodra::SystemDisk m_disk;
    std::vector<kodra::Message> m_startNotes;      // what the start's cleanup did, for the log
    std::unique_ptr<kodra::FileRunner> m_runners;  // a JobRunners, the job's view too
    std::vector<kodra::Message> m_jobLines;        // what the job's view has for the log, not yet shown
    std::unique_ptr<kodra::Job> m_job;             // the job running or last run
    bool m_startErrorShown = false;
    // The cue-sheet listing printed something: the file has a cue sheet.
    bool m_cuesheetListed = false;
    // The window's own title, and the clock of the job running: it ticks once a second for page 3.
    QString m_title;
    QElapsedTimer m_jobClock;
    QTimer* m_jobTicker = nullptr;
    // The preview's lines, added a read at a time, and the start of a listing's line still without its end.
    QStringList m_previewPending;
    std::string m_previewPartial;
    QTimer* m_previewFlush = nullptr;
    void appendPreview(const std::string& line);
    void flushPreview();
    void clearPreview();
};
