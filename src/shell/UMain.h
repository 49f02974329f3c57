#pragma once
// The main window: a three-page wizard. Its methods are defined in the folder of their subsystem:
//   shell/UMain.cpp                   layout, lifecycle, settings, wizard endings, activity log
//   inspection/MainFormInspection.cpp Open..., the summary, the content list, the two listings
//   planning/MainFormPlanning.cpp     Folder..., the output folder, the command lines, the batch file, the
//                                     selection page
//   tool/MainFormTool.cpp             the runner's handlers, Extract and Abort
//
// Window state is program state, read and written through one reader each: extracting() is the caption
// of btnExtract ("Extract" or "Abort"), previewKind() the caption of TabSheet2 (none, "Chapters" or
// "Cuesheets": the kind of the last listing started at open, kept across files). Each content list item
// carries its record (kind, position, codec, attachment id, name, size) as item data: the texts are
// shown, never read back. So are the file open (m_inputPath; edOpen shows it), the summary (m_summary;
// Memo1 shows it) and the output folder (m_outputFolder; edSave shows it until the user types there, and
// Next on page 1 takes what the box holds).
//
// What the end of a run does (MKVExtractCmdTerminated), by the run and how it ended:
//
//   run                      ended by itself              stopped (Abort, a new file, a close)
//   -----------------------  ---------------------------  ---------------------------------------------
//   replaced by a newer run  nothing: the newer run goes on, whatever it is
//   a listing (preview)      the cue-sheet listing that   nothing
//                            printed a sheet adds the
//                            "Cuesheets" item and shows
//                            its tab
//   the extraction           completed: "Extraction       aborted: logged and ended by the Abort itself
//                            completed.", the folder      ("Incomplete:" lines, "Extraction aborted.");
//                            offered; failed (an "Error:" its end then does nothing more
//                            line, exit status 2 or more,
//                            a signal, an output not
//                            written): "Not written:" and
//                            "Incomplete:" lines,
//                            "Extraction failed."
//
// Every end of an extraction restores page 3 (Extract, Finish and Back, the bar, the window's title) and
// asks for the user's attention when the window isn't the active one.
#include <QElapsedTimer>
#include <QLocale>
#include <QTime>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "planning/CommandBuilder.h"
#include "planning/URessources.h"
#include "tool/TDosCommand.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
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
    // Ends the application (Cancel, Finish, a confirmed close). Tests replace it.
    std::function<void()> terminate;
    // Asks the desktop to draw the user's attention to the window (a job ended while it wasn't active),
    // and opens a folder in the desktop's file manager. Tests replace them.
    std::function<void(QWidget*)> attention;
    std::function<void(const QString&)> openFolder;
};

class TMainForm : public QWidget {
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

    // --- file inspection ---
    void btnOpenClick();
    // Opens the files as Open... does after its dialog (the command line's files, dropped files): the
    // first Matroska file is listed, the others stand by for its selection.
    void OpenFiles(const QStringList& paths);
    void OpenFile(const QString& path) { OpenFiles({path}); }
    // The tool-location dialog again, from the window: the new choice is stored and used.
    void btnToolClick();
    // --- planning and the selection page ---
    void btnSaveClick();
    void Page1NextButtonClick(bool& Stop);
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
    // The job of the ticks as they are, of the first file (the batch file's, once Next has written it).
    const kodra::Job& PlannedJob() const { return m_jobs.front().job; }
    // The job file, private to this running wizard.
    QString BatchPath() const { return m_batchPath; }

    // Controls, named as designed.
    TJvWizard* Wizard;
    TJvWizardInteriorPage *Page1, *Page2, *Page3;
    QLabel *TntImage1, *TntImage2, *TntImage3;
    QLineEdit *edOpen, *edSave;
    QPushButton *btnOpen, *btnSave, *btnTool, *btnExtract;
    QPlainTextEdit *Memo1, *Memo2, *MemoLog, *MemoExtract;
    QTabWidget *PageControl, *TntPageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TntTabSheet1, *TntTabSheet2;
    QListWidget* chListTracks;
    // Under the list, when several files are open: what the selection gives in all of them.
    QLabel* lblSelection;
    QGroupBox *gbExtractOptions, *gbChaptersFormat;
    QRadioButton *rb1, *rb2, *rbXML, *rbOGM;
    // Each ticked track's timestamps and index entries too; off at start, kept while the program runs.
    QCheckBox *cbTimestamps, *cbCues;
    QProgressBar* ProgressBar;
    // Page 3: what the job will write and the free space; the time a running job has taken and has left;
    // the output folder, once a job has completed.
    QLabel *lblJobSize, *lblTime;
    QPushButton* btnOpenFolder;
    QMenu* PopupMenu1;
    QAction *Clear1, *Save1;
    TDosCommand MKVExtractCmd;

    std::string ToolPrefix;

    // A tab's caption is window state: these read and write it.
    QString TabCaption(QWidget* sheet) const;
    void SetTabCaption(QWidget* sheet, const QString& caption);
    void SetTabShown(QWidget* sheet, bool shown);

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
    void buildPage3();
    void PreviewChapters();
    void PreviewCuesheet();
    // Sets the runner's command line and starts it.
    void startRun(const std::string& commandLine);
    // The tool can be run: an executable file at that path. Otherwise the user is told so once for the
    // current file, in words of the program's own, and how to choose the tool again.
    bool toolReady(const QString& tool);
    // The tool that the job and the page-2 listings name (the chosen tool's folder, fixed file name).
    QString jobTool() const;
    // What the job will write against the free space of the output folder's file system; shown on page 3.
    void showJobSize();
    // Before a job starts: true when it may (no output replaced unasked, enough room or the user's yes).
    bool jobMayStart();
    // The window's state while a job runs and when it has ended, whichever way.
    void showJobRunning(int percent);
    int jobPercent() const;
    void showJobClock();
    void endJob(bool completed);
    void logIncomplete(const std::vector<kodra::PlannedOutput>& named,
                       const std::function<void(const std::string&)>& log);
    // Adds an item with its record to the end of the content list, its tick clear; raises no tick event.
    void addContentItem(kodra::ContentItem item);
    void clearContentList();
    const kodra::ContentItem& contentItem(int row) const;
    // A tick change made by the program, not the user: raises no tick event.
    void setTick(int row, bool ticked);
    bool isTicked(int row) const;
    bool anyTicked() const;
    bool hasContentItem(kodra::ItemKind kind) const;
    // Page 2's Next is enabled exactly when at least one item is ticked.
    void updatePage2Next();
    void tickAll(bool ticked);
    void listChapters(kodra::Listing format);
    // "Check All" marked when every item is ticked, "Check None" when none is, neither in between; no
    // tick changes.
    void showMarksForTicks();
    // The General tab active with its options group, as a newly filled list starts.
    void showGeneralTab();
    // The output folder as the job uses it: absolute, ending with a separator (empty: none yet).
    QString outputFolder() const;
    void edSaveEdited();
    void proposeOutputFolder();
    void showSummary();
    void updatePage1Next();
    // An extraction is going: btnExtract reads "Abort".
    bool extracting() const;
    void setExtracting(bool going);
    // The kind of the last listing started at open: TabSheet2's caption.
    enum class PreviewKind { None, Chapters, Cuesheets };
    PreviewKind previewKind() const;
    void setPreviewKind(PreviewKind kind);
    // Page 3 while a job runs: Finish and Back disabled (every progress line disables them anew).
    void setPage3Busy(bool busy);
    kodra::NumberSeparators numberSeparators() const;
    void connectSelectionPage();
    void connectRunner();

    TMainFormOptions m_options;
    TDialogs& m_dialogs;
    QString m_settingsPath;
    QString m_batchPath;
    // The folders of the last input file and the last output folder: where the dialogs start.
    QString m_lastInputFolder, m_lastOutputFolder;
    // The first file open (empty: none), its summary lines and those of the others, and the output folder
    // of the job; the summary ends with the folder's lines once the user has chosen it.
    QString m_inputPath;
    QStringList m_summary;
    bool m_folderLines = false;
    QString m_outputFolder;
    // The user was told that the tool can't be run, for the file open now.
    bool m_toolComplained = false;
    bool m_shown = false;
    bool m_destroyed = false;
    // True while the program itself changes the content list or the tabs: Qt reports those changes
    // with the same signals as the user's, and the handlers must not run for them.
    bool m_fillingList = false;
    bool m_switchingTabs = false;
    // The records of the content list's items; each item's data is its index here.
    std::vector<kodra::ContentItem> m_contents;
    // The files after the first, with what they hold; the items come from the reader as the first file's.
    struct OtherFile {
        QString path;
        std::vector<kodra::ContentItem> items;
    };
    std::vector<OtherFile> m_others;
    // The job of the last rebuild, one run of the tool per file (the first file's first; a file the
    // selection gives nothing of has an empty one); the runs of an extraction, one after another.
    struct FileJob {
        QString input;
        kodra::Job job;
    };
    std::vector<FileJob> m_jobs{FileJob{}};
    std::size_t m_running = 0;                     // the file whose run is going
    std::size_t m_filesDone = 0, m_fileCount = 1;  // of the files with a run: how far the job is
    std::vector<QString> m_failedFiles;
    // The token of the end marks in the job file of several files (new at every Next).
    std::string m_batchToken;
    std::vector<kodra::PlannedOutput> allOutputs() const;
    std::vector<bool> ticks() const;
    void updateSelectionLine();
    void showJobLines();
    std::size_t nextRun(std::size_t from) const;
    void showFileRunning(std::size_t index);
    bool runCompleted(uint32_t exitCode, const std::function<void(const std::string&)>& log);
    void fileEnded(uint32_t exitCode);
    void extractionLine(const std::string& line, TOutputType type);
    QString runningName() const;
    // An extraction is failing: the tool printed an "Error: " line during it.
    bool m_extractionError = false;
    // An "Error: " or "Warning: " line whose end hasn't come (yet): logged at the run's end if it never does.
    std::string m_unfinishedToolLine;
    // The cue-sheet listing printed something: the file has a cue sheet.
    bool m_cuesheetListed = false;
    // The window's own title, and the clock of the job running: it ticks once a second for page 3.
    QString m_title;
    QElapsedTimer m_jobClock;
    QTimer* m_jobTicker = nullptr;
    int m_jobPercent = 0;
    void logToolLine(const std::string& line);
    // The preview's lines, added a read at a time, and the start of a listing's line still without its end.
    QStringList m_previewPending;
    std::string m_previewPartial;
    QTimer* m_previewFlush = nullptr;
    void appendPreview(const std::string& line);
    void flushPreview();
    void clearPreview();
};
