#pragma once
// What the window tests share: dialogs answered from a script, and a main window in a folder of its
// own with a fixed clock and locale.
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QListWidget>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>
#include <vector>

#include "shell/Dialogs.h"
#include "shell/UBrowse.h"
#include "shell/UMain.h"

// First in a window test that forces the tool with a /bin/sh script, compares with the real mkvextract or
// expects POSIX paths and line ends: built for Windows, the test skips itself, saying why. The Windows
// end-to-end test (tests/e2e/windowsE2eTest.cpp) drives the window there with the stand-in tool.
#ifdef _WIN32
#define KODRA_LINUX_ONLY(why) QSKIP("Linux only: " why)
#else
#define KODRA_LINUX_ONLY(why) \
    do {                      \
    } while (false)
#endif

struct DialogCall {
    QString kind;  // "open", "save", "folder", "information", "confirm", "message", "error"
    QString caption;
    QString text;  // the box's text, or the folder dialog's status text
    QStringList filters;
    int selected = -1;
    QString proposed;          // proposed file name, or the folder dialog's start folder
    QString startFolder;       // the open dialog's start folder
    bool yesByDefault = true;  // a confirmation's default button
};

class ScriptedDialogs : public TDialogs {
public:
    // Answers, taken in order; an empty queue answers "cancel" / "No".
    std::deque<QString> files;         // open and save dialogs
    std::deque<QStringList> fileSets;  // the open dialog when several files are chosen; else `files` gives one
    std::deque<QString> folders;       // folder dialog
    std::deque<bool> confirms;
    // The confirmation box shown for real (TQtDialogs), answered by whoever closes it; confirms unused.
    bool realConfirm = false;
    std::vector<DialogCall> calls;
    // Called while a box is "open", as the user would see it (the event loop runs meanwhile in the real
    // one; here the test may do what it needs).
    std::function<void(const DialogCall&)> whileOpen;

    QString openFile(QWidget*, const QStringList& filters, int selected, const QString& proposedName,
                     const QString& startFolder) override;
    QStringList openFiles(QWidget*, const QStringList& filters, int selected, const QString& startFolder) override;
    QString saveFile(QWidget*, const QStringList& filters, const QString& proposedName) override;
    QString chooseFolder(QWidget*, const QString& statusText, const QString& startFolder) override;
    void information(QWidget*, const QString& text) override;
    bool confirm(QWidget*, const QString& text, Default pressed = Default::Yes) override;
    void message(QWidget*, const QString& caption, const QString& text) override;
    void error(QWidget*, const QString& caption, const QString& text) override;

    int count(const QString& kind) const;
    const DialogCall* last(const QString& kind) const;

private:
    void record(DialogCall call);
};

// The fixture's tool: the real one, and on Windows the stand-in for it (tests/standin/).
extern const QString kTool;
#ifdef _WIN32
// A copy of the stand-in in `folder` (made if need be), so that what a test forces on it is that test's
// alone; returns its path as the window shows it.
QString copyStandInTool(const QString& folder);
// What the stand-in at `tool` is to do (StandinTool.cpp's KEY=VALUE controls, read at each of its starts):
// written into standin.txt beside it, replacing what was there.
void controlStandInTool(const QString& tool, const QStringList& lines);
#endif

// A main window over a temporary program folder, with a configuration folder and a runtime folder of its
// own inside it. The settings file is written into the program folder first (so the tool-location
// dialog stays away, as long as the tool is an executable file) unless withSettings is false.
struct FormFixture {
    explicit FormFixture(bool withSettings = true, const QString& toolPath = kTool);
    ~FormFixture();
    void create();  // builds the window (and the tool-location dialog); done by the constructor
    void destroy();
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    // The program folder of the next create(): folder() unless set.
    QString programFolder;
    // The runtime folder (the job file's) of the next create(): folder() + "runtime/" unless set.
    QString runtimeFolder;

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QLocale locale{QLocale::English, QLocale::UnitedKingdom};
    int terminated = 0;
    int exitStatus = -1;        // what the last end gave
    int attentions = 0;         // the window asked for the user's attention
    QStringList openedFolders;  // folders the window asked the file manager to open
    bool folderOpens = true;    // whether the file manager takes them
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TBrowseForm> browse;
};

// What it prints to standard output for these arguments (after the input file), line by line without
// line ends.
QStringList toolOutput(const QStringList& arguments);
// Picks the file in the open dialog and presses Open...
void openWithButton(FormFixture& f, const QString& path);
// Waits until neither a listing nor a job runs.
bool runEnded(FormFixture& f, int timeoutMs = 20000);
// Waits until the job has ended: the button says Extract again, and neither a listing nor a job runs.
bool jobEnded(FormFixture& f, int timeoutMs = 20000);
// The tool chosen as the user chooses it again: Tool..., the path typed into the dialog's box, Ok.
void chooseTool(FormFixture& f, const QString& tool);
// The planned job's (first) run of a file, its work folder named as the output folder: the line as the
// outputs' places name it.
QString jobLine(const TMainForm& form, std::size_t file = 0);
// A /bin/sh stand-in for the tool at path: body runs with the tool's arguments, and `write_outputs "$@"`
// there writes a byte into every output they name, as the tool would write the outputs. Returns path.
QString writeStandInTool(const QString& path, const QByteArray& body);
// The window on page 3 with the job of every item of `input` planned into the fixture's folder "out/",
// run by `tool` (empty: the fixture's).
void planJobOf(FormFixture& f, const QString& input, const QString& tool = {});
// The content table, row by row as it shows them: each row's line (its first column), its tick.
int rowCount(const QAbstractItemView* view);
QString rowText(const QAbstractItemView* view, int row);
QString rowToolTip(const QAbstractItemView* view, int row);
Qt::CheckState tickState(const QAbstractItemView* view, int row);
// A tick as the user's comes in: through the model, as a press in the tick box or the space key gives it.
void setTickState(QAbstractItemView* view, int row, Qt::CheckState state);
// The rows whose line is exactly that text.
int rowsWithText(const QAbstractItemView* view, const QString& text);
inline bool hasRow(const QAbstractItemView* view, const QString& text) {
    return rowsWithText(view, text) > 0;
}
// The row's first column made the current cell, as a click on its text does.
void setCurrentRow(QAbstractItemView* view, int row);
QStringList itemTexts(const QAbstractItemView* view);
bool tabShown(const TMainForm& form, QWidget* sheet);
// The widget's place in its window.
QRect inWindow(const QWidget* w);
// The log's messages without the fixed clock's time stamps.
QStringList logMessages(const TMainForm& form);
// A "#!/bin/sh" script with that body, executable by its owner.
void writeScript(const QString& path, const QByteArray& body);
// The file made of these bytes, replacing what was there.
void writeFile(const QString& path, const QByteArray& bytes);
// The file's bytes as they are; "<missing>" when it can't be read.
QByteArray fileBytes(const QString& path);
// The file's text (UTF-8) as it is; empty when it can't be read.
QString fileText(const QString& path);
// The same with its lines ended by LF, whatever the platform ends them with.
QString fileTextLf(const QString& path);
// Lines of a memo.
QStringList memoLines(const QPlainTextEdit* memo);
// A process that has ended (gone, or a zombie nobody has reaped yet), as Linux's /proc shows it; on
// Windows one that has ended or was never there.
bool processGone(qint64 pid);
// Runs the event loop until cond holds or timeoutMs passes; returns cond().
bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000);
QString testData(const char* name);
