// Extraction in the window: what the tool's output lines do, the end of a job, and the Extract / Abort
// button. Small shell scripts stand in for the tool where an output, a timing or an exit status has to be
// forced; the window plans and runs the job with them as it does with the real one. On Windows the
// stand-in for mkvextract.exe (tests/standin/) takes their place where its controls can force the same:
// the verdicts, closing during a job, the questions before a job, three files at once.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <csignal>

#include <QLabel>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "GuiSupport.h"
#ifdef _WIN32
#include "StandinRanges.h"
#endif
#include "shell/Wizard.h"
#include "tool/JobDisk.h"
#include "tool/MoveJournal.h"

namespace {

// The messages after the start-up line.
QStringList logAfterStart(const TMainForm& form) {
    QStringList all = logMessages(form);
    if (!all.isEmpty() && all.front() == QLatin1String("Kodra Wizard started.")) all.removeFirst();
    return all;
}

int countItems(const TMainForm& form, const QString& text) {
    return rowsWithText(form.chListTracks, text);
}

qint64 pidFrom(const QString& path) {
    if (!waitFor([&] { return QFileInfo(path).size() > 0; }, 5000)) return 0;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().trimmed().toLongLong();
}

void touch(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// A window on page 3 with Finish and Back enabled, as after Next on page 2.
void onPageThree(FormFixture& f) {
    f.form->show();
    f.form->Wizard->SetActivePage(f.form->Page3);
    QVERIFY(f.form->Wizard->ActivePage() == f.form->Page3);
}

bool finishAndBackEnabled(const TMainForm& form) {
    return form.Wizard->IsButtonEnabled(form.Page3, bkFinish) && form.Wizard->IsButtonEnabled(form.Page3, bkBack);
}
bool finishAndBackDisabled(const TMainForm& form) {
    return !form.Wizard->IsButtonEnabled(form.Page3, bkFinish) && !form.Wizard->IsButtonEnabled(form.Page3, bkBack);
}

// Counts the runner's terminated events, still passing them to the window.
struct EndCounter {
    explicit EndCounter(TMainForm& form) {
        auto original = form.MKVExtractCmd.OnTerminated;
        form.MKVExtractCmd.OnTerminated = [this, original](TDosCommand* sender, uint32_t code) {
            ++ends;
            original(sender, code);
        };
    }
    int ends = 0;
};

// The window's state once an extraction has ended, whichever way.
void verifyIdleAfterRun(const TMainForm& form) {
    QCOMPARE(kodra::withoutAccessKey(form.btnExtract->text()), QStringLiteral("Extract"));
    QVERIFY(form.btnExtract->isEnabled());
    QVERIFY(finishAndBackEnabled(form));
    QVERIFY(!form.MKVExtractCmd.IsRunning());
    QVERIFY(!form.jobRunning());
}

// A stand-in tool in the fixture's folder, and the job of plain.mkv (its one track) planned with it.
QString standInJob(FormFixture& f, const QByteArray& body) {
    const QString tool = writeStandInTool(f.folder() + QStringLiteral("mkvextract"), body);
    planJobOf(f, testData("plain.mkv"), tool);
    return tool;
}

#ifdef _WIN32
// A path in the fixture's folder as the stand-in's controls name it.
QString native(const FormFixture& f, const QString& name) {
    return QDir::toNativeSeparators(f.folder() + name);
}

// The stand-in for mkvextract.exe copied into the fixture's folder, the job of `input` planned with it, and
// then (the listings at open done) the controls for the job written beside it.
QString standInExeJob(FormFixture& f, const QStringList& controls, const QString& input = testData("plain.mkv")) {
    const QString tool = copyStandInTool(f.folder() + QStringLiteral("tool"));
    planJobOf(f, input, tool);
    [&] { QVERIFY(runEnded(f)); }();  // the listings too
    controlStandInTool(tool, controls);
    return tool;
}

// The process ids the stand-in wrote (pids=), once there are `count`.
QList<qint64> pidsFrom(const QString& path, int count) {
    QList<qint64> pids;
    waitFor([&] {
        pids.clear();
        if (!QFileInfo::exists(path)) return false;
        for (const QByteArray& line : fileBytes(path).split('\n'))
            if (!line.trimmed().isEmpty()) pids << line.trimmed().toLongLong();
        return pids.size() >= count;
    });
    return pids;
}
#endif

}  // namespace

class ExtractionTest : public QObject {
    Q_OBJECT
private slots:
    void progressRule_data();
    void progressRule();
    void copyRules_data();
    void copyRules();
    void pieceOfALineIsParsedAsItArrives();
    void runEndAddsCuesheetsOnce();
    void extractionEnd_data();
    void extractionEnd();
    void jobFileThatCannotBeWritten();
    void progressLinesOfARunningExtraction();
    void extractAbortExtract();
    void logEmptiedDuringExtraction();
    void extractWhilePreviewRuns();
    void closeDuringExtraction_data();
    void closeDuringExtraction();
    void endingSignal_data();
    void endingSignal();
    void questionsBeforeAJob_data();
    void questionsBeforeAJob();
    void progressOfAJob_data();
    void progressOfAJob();
    void threeFilesAtOnce();
    void leftoversOfAKilledJob();
};

void ExtractionTest::progressRule_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("bar");             // the bar stands at 7 before the line
    QTest::addColumn<QStringList>("listed");  // what an XML listing printing the same line shows
    QTest::newRow("Progress") << QByteArray("Progress: 45%") << 45 << QStringList{"Progress: 45%"};
    QTest::newRow("progress") << QByteArray("progress: 45%") << 45 << QStringList{"progress: 45%"};
    QTest::newRow("blank and sign") << QByteArray("Progress:  +8%") << 8 << QStringList{"Progress:  +8%"};
    QTest::newRow("above 100") << QByteArray("Progress: 250%") << 100 << QStringList{"Progress: 250%"};
    QTest::newRow("negative") << QByteArray("Progress: -5%") << 0 << QStringList{"Progress: -5%"};
    QTest::newRow("largest") << QByteArray("Progress: 2147483647%") << 100 << QStringList{"Progress: 2147483647%"};
    QTest::newRow("fraction") << QByteArray("Progress: 4.5%") << 7 << QStringList{"Progress: 4.5%"};
    QTest::newRow("out of range") << QByteArray("Progress: 2147483648%") << 7 << QStringList{"Progress: 2147483648%"};
    QTest::newRow("blank after") << QByteArray("Progress: 45 %") << 7 << QStringList{"Progress: 45 %"};
    QTest::newRow("no percent") << QByteArray("Progress: 45") << 7 << QStringList{"Progress: 45"};
    QTest::newRow("percent at once") << QByteArray("Progress: %") << 7 << QStringList{"Progress: %"};
    QTest::newRow("translated") << QByteArray("Fortschritt: 45%") << 7 << QStringList{"Fortschritt: 45%"};
    // A chapter titled "Progress: 77%": a listing shows it and moves nothing.
    QTest::newRow("chapter title") << QByteArray("CHAPTER01NAME=Progress: 77%") << 77
                                   << QStringList{"CHAPTER01NAME=Progress: 77%", "CHAPTER01NAME=Progress: 77%"};
}

// The same line once from a job's tool, once from an XML chapters listing: only the job's moves the bar,
// with Finish and Back disabled all along, and only the listing's reaches the preview.
void ExtractionTest::progressRule() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    QFETCH(QByteArray, line);
    QFETCH(int, bar);
    QFETCH(QStringList, listed);
    FormFixture f;
    {
        const QSignalBlocker noPreview(f.form->rbXML);
        f.form->rbXML->setChecked(true);
    }
    QByteArray quoted = line;
    quoted.replace('%', "%%");
    standInJob(f, "printf 'Progress: 7%%\\n" + quoted + "\\n'\nwhile [ ! -e '" + f.folder().toUtf8() +
                      "go' ]; do sleep 0.02; done\nwrite_outputs \"$@\"");
    if (QTest::currentTestFailed()) return;
    f.form->Memo2->clear();
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == bar; }));
    QTest::qWait(50);  // no later line moves it on
    QCOMPARE(f.form->ProgressBar->value(), bar);
    QCOMPARE(f.form->ProgressBar->maximum(), 100);
    QVERIFY(finishAndBackDisabled(*f.form));
    QCOMPARE(memoLines(f.form->Memo2), QStringList{});  // a job's lines are no preview
    touch(f.folder() + "go");
    QVERIFY(jobEnded(f));

    FormFixture g;
    onPageThree(g);
    {
        const QSignalBlocker noPreview(g.form->rbXML);
        g.form->rbXML->setChecked(true);
    }
    g.form->setPreviewKind(TMainForm::PreviewKind::Chapters);
    g.form->ProgressBar->setValue(7);
    g.form->Parse_mkvextract(line.toStdString());
    QCOMPARE(g.form->ProgressBar->value(), 7);
    QVERIFY(finishAndBackEnabled(*g.form));
    QCOMPARE(memoLines(g.form->Memo2), listed);
}

void ExtractionTest::copyRules_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("listing");  // the listing's kind, as TabSheet2's caption shows it
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QStringList>("memo");
    const QString chapters = QStringLiteral("Chapters"), cues = QStringLiteral("Cuesheets");
    QTest::newRow("simple chapter") << QByteArray("CHAPTER01=00:00:00.000") << chapters << false
                                    << QStringList{"CHAPTER01=00:00:00.000"};
    QTest::newRow("CHAP after text") << QByteArray("  x CHAPTER01NAME=Intro") << chapters << false
                                     << QStringList{"CHAPTER01NAME=Intro"};
    QTest::newRow("ends with CHAP") << QByteArray("ends with CHAP") << chapters << false << QStringList{};
    QTest::newRow("three copies") << QByteArray("a CHAPTER01=x") << cues << true
                                  << QStringList{"CHAPTER01=x", "a CHAPTER01=x", "a CHAPTER01=x"};
    QTest::newRow("cue line") << QByteArray("  TRACK 01 AUDIO") << cues << false << QStringList{"  TRACK 01 AUDIO"};
    QTest::newRow("xml line") << QByteArray("    <ChapterAtom>") << chapters << true
                              << QStringList{"    <ChapterAtom>"};
    QTest::newRow("a tag line is no marker") << QByteArray("<Tags>") << chapters << false << QStringList{};
}

void ExtractionTest::copyRules() {
    QFETCH(QByteArray, line);
    QFETCH(QString, listing);
    QFETCH(bool, xml);
    QFETCH(QStringList, memo);
    FormFixture f;
    f.form->show();
    f.form->setPreviewKind(listing == QLatin1String("Chapters") ? TMainForm::PreviewKind::Chapters
                                                                : TMainForm::PreviewKind::Cuesheets);
    {
        const QSignalBlocker noPreview(f.form->rbXML);
        f.form->rbXML->setChecked(xml);
        const QSignalBlocker noPreview2(f.form->rbOGM);
        f.form->rbOGM->setChecked(!xml);
    }
    f.form->Parse_mkvextract(line.toStdString());
    QCOMPARE(memoLines(f.form->Memo2), memo);
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), listing);
    QCOMPARE(f.form->TabCaption(f.form->TabSheet3), QString());
}

// A listing's line that reaches the window in pieces is shown once, whole, so that the preview is the
// tool's listing; a last line without its end is shown when the listing ends. A job's pieces are read as
// they come (a progress report can't wait for its line end).
void ExtractionTest::pieceOfALineIsParsedAsItArrives() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    f.form->show();
    f.form->setPreviewKind(TMainForm::PreviewKind::Cuesheets);
    f.form->MKVExtractCmdNewLine(&f.form->MKVExtractCmd, "TITLE \"Tw", otBeginningOfLine);
    QCOMPARE(memoLines(f.form->Memo2), QStringList{});
    f.form->MKVExtractCmdNewLine(&f.form->MKVExtractCmd, "TITLE \"Two\"", otEntireLine);
    QCOMPARE(memoLines(f.form->Memo2), (QStringList{"TITLE \"Two\""}));

    EndCounter counter(*f.form);
    const QString tool = f.folder() + "listing.sh";
    writeScript(tool, "printf 'FILE \"x.flac\" WAVE\\n  TRACK 01'");  // no end after the last line
    f.form->Memo2->clear();
    f.form->MKVExtractCmd.CommandLine = tool.toStdString();
    f.form->MKVExtractCmd.Execute();
    QVERIFY(waitFor([&] { return counter.ends == 1; }));
    QCOMPARE(memoLines(f.form->Memo2), (QStringList{"FILE \"x.flac\" WAVE", "  TRACK 01"}));

    FormFixture g;
    standInJob(g, QStringLiteral("printf 'Progress: 40%%'\nwhile [ ! -e '%1go' ]; do sleep 0.02; done\n"
                                 "write_outputs \"$@\"")
                      .arg(g.folder())
                      .toUtf8());
    QTest::mouseClick(g.form->btnExtract, Qt::LeftButton);
    QVERIFY(waitFor([&] { return g.form->ProgressBar->value() == 40; }));
    QCOMPARE(memoLines(g.form->Memo2), QStringList{});
    touch(g.folder() + "go");
    QVERIFY(jobEnded(g));
}

// The listing's end adds the "Cuesheets" item once, and only when it printed a cue sheet; lines of tags
// add nothing (the file's tags are known when it is opened).
void ExtractionTest::runEndAddsCuesheetsOnce() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    f.form->show();
    EndCounter counter(*f.form);
    const QString tool = f.folder() + "listing.sh";
    writeScript(tool, "echo '<Tags>'\necho 'FILE \"x.flac\" WAVE'");
    f.form->setPreviewKind(TMainForm::PreviewKind::Cuesheets);
    f.form->SetTabShown(f.form->TabSheet2, false);
    const int itemsBefore = rowCount(f.form->chListTracks);
    for (int run = 1; run <= 2; ++run) {
        f.form->MKVExtractCmd.CommandLine = tool.toStdString();
        f.form->MKVExtractCmd.Execute();
        QVERIFY(waitFor([&] { return counter.ends == run; }));
        QVERIFY(!f.form->MKVExtractCmd.IsRunning());  // the end released the run
    }
    QCOMPARE(rowCount(f.form->chListTracks), itemsBefore + 1);
    QCOMPARE(countItems(*f.form, "Tags"), 0);
    QCOMPARE(countItems(*f.form, "Cuesheets"), 1);
    QCOMPARE(tickState(f.form->chListTracks, itemsBefore), Qt::Unchecked);
    QVERIFY(f.form->PageControl->isTabVisible(f.form->PageControl->indexOf(f.form->TabSheet2)));
    // The listing's lines went to the preview; no extraction was going, so nothing was logged.
    QCOMPARE(memoLines(f.form->Memo2).size(), 4);
    QCOMPARE(logAfterStart(*f.form), QStringList{});

    // With the chapters listing, a run's end adds no "Cuesheets" item.
    FormFixture g;
    g.form->show();
    EndCounter gCounter(*g.form);
    g.form->setPreviewKind(TMainForm::PreviewKind::Chapters);
    g.form->MKVExtractCmd.CommandLine = tool.toStdString();
    g.form->MKVExtractCmd.Execute();
    QVERIFY(waitFor([&] { return gCounter.ends == 1; }));
    QCOMPARE(countItems(*g.form, "Cuesheets"), 0);
    QCOMPARE(countItems(*g.form, "Tags"), 0);

    // A cue-sheet listing of a file without chapters prints nothing: there is no cue sheet to extract.
    FormFixture h;
    h.form->show();
    EndCounter hCounter(*h.form);
    const QString silent = h.folder() + "silent.sh";
    writeScript(silent, "exit 0");
    h.form->setPreviewKind(TMainForm::PreviewKind::Cuesheets);
    h.form->MKVExtractCmd.CommandLine = silent.toStdString();
    h.form->MKVExtractCmd.Execute();
    QVERIFY(waitFor([&] { return hCounter.ends == 1; }));
    QCOMPARE(countItems(*h.form, "Cuesheets"), 0);
    QVERIFY(!h.form->PageControl->isTabVisible(h.form->PageControl->indexOf(h.form->TabSheet2)));
}

void ExtractionTest::extractionEnd_data() {
    QTest::addColumn<QByteArray>("tool");  // the stand-in's body (Windows: the stand-in's controls, a line each)
    QTest::addColumn<QStringList>("log");
    const QString started = QStringLiteral("Extraction started.");
    const QString completed = QStringLiteral("Extraction completed.");
    const QString failed = QStringLiteral("Extraction failed.");
    const QString cut = QStringLiteral("Incomplete: plain_track1.avi");
    const QString gone = QStringLiteral("Thrown away: plain_track1.avi");
#ifdef _WIN32
    // The stand-in writes every output whole unless told to skip one. What can't be forced on it here (a
    // signal, the pieces of a line) is the Linux table's only.
    const QByteArray linuxOnly = "linux only";
    QTest::newRow("exit 0") << QByteArray() << QStringList{started, completed};
    QTest::newRow("warnings, exit 1") << QByteArray("warn=odd file\nexit=1")
                                      << QStringList{started, "Warning: odd file", completed};
    QTest::newRow("exit 2") << QByteArray("exit=2") << QStringList{started, cut, gone, failed};
    QTest::newRow("exit 255") << QByteArray("exit=255") << QStringList{started, cut, gone, failed};
    QTest::newRow("killed") << linuxOnly << QStringList{};
    QTest::newRow("Error line, exit 0") << QByteArray("error=no space left\nexit=0")
                                        << QStringList{started, "Error: no space left", completed};
    QTest::newRow("two Error lines after progress") << linuxOnly << QStringList{};
    QTest::newRow("Error line without an end") << linuxOnly << QStringList{};
    QTest::newRow("an abort with no Error line") << linuxOnly << QStringList{};
    QTest::newRow("Error inside a line") << linuxOnly << QStringList{};
    QTest::newRow("nothing written") << QByteArray("skip=plain_track1")
                                     << QStringList{started, "Not written: plain_track1.avi", failed};
#else
    const QByteArray writes = "write_outputs \"$@\"\n";
    QTest::newRow("exit 0") << writes + "printf 'Progress: 50%%\\r'\nexit 0" << QStringList{started, completed};
    QTest::newRow("warnings, exit 1") << writes + "echo 'Warning: odd file'\necho 'Warning: cut' >&2\nexit 1"
                                      << QStringList{started, "Warning: odd file", "Warning: cut", completed};
    QTest::newRow("exit 2") << writes + "exit 2" << QStringList{started, cut, gone, failed};
    QTest::newRow("exit 255") << writes + "exit 255" << QStringList{started, cut, gone, failed};
    QTest::newRow("killed") << writes + "kill -9 $$" << QStringList{started, cut, gone, failed};
    // The verdict is the exit status and the outputs: an "Error:" line alone fails nothing.
    QTest::newRow("Error line, exit 0") << writes + "echo 'Error: no space left'\nexit 0"
                                        << QStringList{started, "Error: no space left", completed};
    // A failure shows the tool's last lines, whatever they are.
    QTest::newRow("two Error lines after progress")
        << writes + "printf 'Progress: 10%%\\rError: first\\n'\necho 'x'\necho 'Error: second' >&2\nexit 2"
        << QStringList{started, "Error: first", "x", "Error: second", cut, gone, failed};
    QTest::newRow("Error line without an end")
        << writes + "printf 'Error: cut short'\nexit 2" << QStringList{started, "Error: cut short", cut, gone, failed};
    QTest::newRow("an abort with no Error line") << writes + "echo 'Extracting track 0'\nkill -6 $$"
                                                 << QStringList{started, "Extracting track 0", cut, gone, failed};
    QTest::newRow("Error inside a line") << writes + "echo 'No Error: here'" << QStringList{started, completed};
    // Old outputs at the outputs' places never pass for what this run wrote.
    QTest::newRow("nothing written") << QByteArray("exit 0")
                                     << QStringList{started, "Not written: plain_track1.avi", failed};
#endif
}

void ExtractionTest::extractionEnd() {
    QFETCH(QByteArray, tool);
    QFETCH(QStringList, log);
    FormFixture f;
#ifdef _WIN32
    if (tool == "linux only") QSKIP("Linux only: a signal, or a line in pieces, is forced by a /bin/sh script");
    standInExeJob(f, QString::fromUtf8(tool).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    // A failure shows the tool's last lines: the stand-in's are its words for each output.
    const auto own = [](QStringList lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString& l) { return l.startsWith(QLatin1String("Extracting track ")); }),
                    lines.end());
        return lines;
    };
    const qint64 written = kodra::standin::trackRange(0, QFileInfo(testData("plain.mkv")).size()).length;
#else
    standInJob(f, tool);
    const auto own = [](const QStringList& lines) { return lines; };
    const qint64 written = 1;
#endif
    if (QTest::currentTestFailed()) return;
    const QString out = f.folder() + QStringLiteral("out/");
    QDir().mkpath(out);
    touch(out + QStringLiteral("plain_track1.avi"));  // last year's, empty
    f.dialogs.confirms = {true};                      // replace it
    const QStringList before = logAfterStart(*f.form);
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(jobEnded(f));
    // What the run wrote is thrown away, and the file that was there is named once, as the user's.
    QStringList kept = log;
    if (const qsizetype at = kept.indexOf(QStringLiteral("Thrown away: plain_track1.avi")); at >= 0)
        kept[at] = QStringLiteral("Your files were not touched: plain_track1.avi");
    else if (log.back() == QLatin1String("Extraction failed."))
        kept.insert(kept.size() - 1, QStringLiteral("Your files were not touched: plain_track1.avi"));
    // A completed job says what it wrote.
    if (log.back() == QLatin1String("Extraction completed."))
        kept.insert(kept.size() - 1, QStringLiteral("Written: plain_track1.avi"));
    QCOMPARE(own(logAfterStart(*f.form).mid(before.size())), kept);
    verifyIdleAfterRun(*f.form);
    QCOMPARE(f.dialogs.count("error"), 0);
    // Replaced only when the file's run succeeded; what was there stays otherwise.
    QCOMPARE(QFileInfo(out + QStringLiteral("plain_track1.avi")).size(),
             log.back() == QLatin1String("Extraction completed.") ? written : 0);
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"plain_track1.avi"});
}

// The job file can't be written (the runtime folder is gone): the user is told, and nothing runs.
void ExtractionTest::jobFileThatCannotBeWritten() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    standInJob(f, QStringLiteral(": > '%1ran'").arg(f.folder()).toUtf8());
    if (QTest::currentTestFailed()) return;
    QVERIFY(QDir(f.folder() + QStringLiteral("runtime")).removeRecursively());
    QVERIFY(QFile(f.folder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(QFile(f.folder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(f.dialogs.count("error"), 1);
    QVERIFY(
        f.dialogs.last("error")->text.startsWith(QStringLiteral("Cannot create file \"%1\"").arg(f.form->BatchPath())));
    QVERIFY(!f.form->jobRunning());
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Extract"));
    QTest::qWait(50);
    QVERIFY(!QFileInfo::exists(f.folder() + QStringLiteral("ran")));
}

void ExtractionTest::progressLinesOfARunningExtraction() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    const QString dir = f.folder();
    standInJob(f, QStringLiteral("printf 'Progress: 10%%\\rProgress: 55%%\\r'\n"
                                 "while [ ! -e '%1go' ]; do sleep 0.02; done\n"
                                 "printf 'Progress: 80%%\\r'\n"
                                 "while [ ! -e '%1go2' ]; do sleep 0.02; done\n"
                                 "write_outputs \"$@\"")
                      .arg(dir)
                      .toUtf8());
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 55; }));
    QVERIFY(finishAndBackDisabled(*f.form));
    // Nothing but the end enables them again; every progress line disables them anew.
    f.form->Wizard->SetButtonEnabled(f.form->Page3, bkFinish, true);
    f.form->Wizard->SetButtonEnabled(f.form->Page3, bkBack, true);
    touch(dir + "go");
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 80; }));
    QVERIFY(finishAndBackDisabled(*f.form));
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Abort"));
    QCOMPARE(logAfterStart(*f.form).mid(logAfterStart(*f.form).size() - 2),
             (QStringList{"Extraction started.", "Extraction is running..."}));
    QCOMPARE(memoLines(f.form->Memo2), QStringList{});  // an extraction's lines are no preview
    touch(dir + "go2");
    QVERIFY(jobEnded(f));
    QCOMPARE(logAfterStart(*f.form).mid(logAfterStart(*f.form).size() - 3),
             (QStringList{"Extraction started.", "Written: plain_track1.avi", "Extraction completed."}));
    verifyIdleAfterRun(*f.form);
}

void ExtractionTest::extractAbortExtract() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script; processes are read from /proc");
    FormFixture f;
    const QString dir = f.folder();
    standInJob(f,
               QStringLiteral("if [ -e '%1ran' ]; then printf 'Progress: 100%%\\r'; write_outputs \"$@\"; exit 0; fi\n"
                              ": > '%1ran'\n"
                              "echo $$ > '%1pid'\n"
                              "printf 'Progress: 30%%\\r'\n"
                              "sleep 30 & echo $! > '%1child'\n"
                              "wait\n")
                   .arg(dir)
                   .toUtf8());
    if (QTest::currentTestFailed()) return;
    const int logged = int(logAfterStart(*f.form).size());
    const auto newLog = [&] { return logAfterStart(*f.form).mid(logged); };
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Abort"));
    QVERIFY(finishAndBackDisabled(*f.form));
    QCOMPARE(newLog(), (QStringList{"Extraction started.", "Extraction is running..."}));
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 30; }));
    const qint64 script = pidFrom(dir + "pid"), child = pidFrom(dir + "child");
    QVERIFY(script > 0 && child > 0);

    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);  // Abort
    QVERIFY(jobEnded(f));
    QVERIFY(waitFor([&] { return processGone(script) && processGone(child); }, 1000));
    QCOMPARE(newLog(), (QStringList{"Extraction started.", "Extraction aborted."}));
    QVERIFY(finishAndBackEnabled(*f.form));
    QVERIFY(f.form->lblTime->text().startsWith(QLatin1String("Took ")));  // no longer what was left
    QCOMPARE(f.form->lblJobSize->text(), QStringLiteral("Not extracted: plain.mkv"));

    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);  // the same job again
    QCOMPARE(newLog(), (QStringList{"Extraction started.", "Extraction aborted.", "Extraction started.",
                                    "Extraction is running..."}));
    QVERIFY(jobEnded(f));
    QCOMPARE(newLog(), (QStringList{"Extraction started.", "Extraction aborted.", "Extraction started.",
                                    "Written: plain_track1.avi", "Extraction completed."}));
    verifyIdleAfterRun(*f.form);
}

void ExtractionTest::logEmptiedDuringExtraction() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    standInJob(
        f, QStringLiteral("while [ ! -e '%1go' ]; do sleep 0.02; done\nwrite_outputs \"$@\"").arg(f.folder()).toUtf8());
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    f.form->Clear1->trigger();
    touch(f.folder() + "go");
    QVERIFY(jobEnded(f));
    QCOMPARE(logMessages(*f.form), (QStringList{"Written: plain_track1.avi", "Extraction completed."}));
}

// A listing still going when Extract is pressed is stopped; the job runs on, whatever the listing's end.
void ExtractionTest::extractWhilePreviewRuns() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script; processes are read from /proc");
    FormFixture f;
    EndCounter counter(*f.form);
    const QString dir = f.folder();
    // The tool lists chapters slowly, and extracts once told to go.
    standInJob(f, QStringLiteral("case \"$*\" in *' -') echo $$ > '%1preview'; sleep 5; "
                                 "echo 'CHAPTER01=00:00:00.000'; exit 0 ;; esac\n"
                                 "echo $$ > '%1pid'\nwhile [ ! -e '%1go' ]; do sleep 0.02; done\n"
                                 "printf 'Progress: 100%%\\r'\nwrite_outputs \"$@\"")
                      .arg(dir)
                      .toUtf8());
    if (QTest::currentTestFailed()) return;
    f.form->setPreviewKind(TMainForm::PreviewKind::Chapters);
    f.form->rbXML->setChecked(true);  // starts the XML preview
    const qint64 preview = pidFrom(dir + "preview");
    QVERIFY(preview > 0);
    QVERIFY(f.form->MKVExtractCmd.IsRunning());

    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    const qint64 extraction = pidFrom(dir + "pid");
    QVERIFY(extraction > 0);
    QVERIFY(waitFor([&] { return counter.ends == 1; }));  // the preview's end, reported during the extraction
    QVERIFY(processGone(preview));
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Abort"));
    QVERIFY(f.form->jobRunning());
    QVERIFY(!processGone(extraction));
    QVERIFY(finishAndBackDisabled(*f.form));

    touch(dir + "go");
    QVERIFY(jobEnded(f));
    QCOMPARE(logAfterStart(*f.form).back(), QStringLiteral("Extraction completed."));
    verifyIdleAfterRun(*f.form);
    QCOMPARE(memoLines(f.form->Memo2), QStringList{});  // neither the stopped preview nor the extraction
}

void ExtractionTest::closeDuringExtraction_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

// Closing while a job runs asks whether to stop it; Yes stops it as Abort does (its work folder gone,
// the output folder as it was) before the window goes.
void ExtractionTest::closeDuringExtraction() {
    QFETCH(bool, answer);
    FormFixture f;
    const QString dir = f.folder();
#ifdef _WIN32
    // The stand-in and a child of its own (a tree to end), held at 50 % until "go" is there. A child left
    // running would outlive the test: the job that goes on (No) runs without one.
    QStringList controls{"pids=" + native(f, "pids"), "hold=" + native(f, "go")};
    if (answer) controls << QStringLiteral("child=1");
    standInExeJob(f, controls);
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    const QList<qint64> tree = pidsFrom(dir + "pids", answer ? 2 : 1);
    QCOMPARE(tree.size(), answer ? 2 : 1);
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 50; }));  // held
#else
    standInJob(f, QStringLiteral("write_outputs \"$@\"\necho $$ > '%1pid'\n"
                                 "sleep 30 & echo $! > '%1child'\n"
                                 "while [ ! -e '%1go' ]; do sleep 0.02; done\n"
                                 "kill $!\n"
                                 "printf 'Progress: 100%%\\r'\n")
                      .arg(dir)
                      .toUtf8());
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    const QList<qint64> tree{pidFrom(dir + "pid"), pidFrom(dir + "child")};
    QVERIFY(tree[0] > 0 && tree[1] > 0);
#endif
    const auto allGone = [&] { return std::all_of(tree.begin(), tree.end(), [](qint64 p) { return processGone(p); }); };
    const auto noneGone = [&] {
        return std::none_of(tree.begin(), tree.end(), [](qint64 p) { return processGone(p); });
    };
    f.dialogs.confirms = {answer};
    QCOMPARE(f.form->close(), answer);
    QCOMPARE(f.dialogs.last("confirm")->text, QStringLiteral("A job is running. Stop it and quit?"));
    QCOMPARE(f.terminated, answer ? 1 : 0);
    const QString out = dir + QStringLiteral("out/");
    if (answer) {
        // Stopped and cleaned up before the close returned.
        QVERIFY(!f.form->jobRunning());
        QVERIFY(waitFor(allGone, 1000));
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        QCOMPARE(logAfterStart(*f.form).back(), QStringLiteral("Extraction aborted."));
        return;
    }
    // Still going, and nothing about it changed.
    QTest::qWait(200);
    QVERIFY(noneGone());
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Abort"));
    QCOMPARE(logAfterStart(*f.form).back(), QStringLiteral("Extraction is running..."));
    touch(dir + "go");
    QVERIFY(jobEnded(f));
    QCOMPARE(logAfterStart(*f.form).back(), QStringLiteral("Extraction completed."));
    verifyIdleAfterRun(*f.form);
}

void ExtractionTest::endingSignal_data() {
    KODRA_LINUX_ONLY("the signals that end programs are POSIX's (the console's events are handled elsewhere)");
#ifndef _WIN32
    QTest::addColumn<QString>("situation");  // what the window is doing when the signal comes
    QTest::addColumn<int>("signal");
    QTest::newRow("page 1, nothing running") << "idle" << int(SIGTERM);
    QTest::newRow("the first start's tool question open") << "tool question" << int(SIGHUP);
    QTest::newRow("a job running") << "job" << int(SIGHUP);
    QTest::newRow("the close question open during a job") << "close question" << int(SIGINT);
#endif
}

// A signal that ends programs does what Quit with Yes does, without asking: a question open is closed (the
// close it asked about doesn't go ahead on its own), a job running is stopped as Abort stops it before the
// call returns (no process of its tree left, its work folder gone), and the end is asked for once, with
// 128 + the signal; a second signal meanwhile changes nothing.
void ExtractionTest::endingSignal() {
    QFETCH(QString, situation);
    QFETCH(int, signal);
    const bool job = situation == QLatin1String("job") || situation == QLatin1String("close question");
    FormFixture f(situation != QLatin1String("tool question"));
    const QString dir = f.folder();
    qint64 script = 0, child = 0;
    if (job) {
        standInJob(f, QStringLiteral("write_outputs \"$@\"\necho $$ > '%1pid'\n"
                                     "sleep 30 & echo $! > '%1child'\n"
                                     "wait\n")
                          .arg(dir)
                          .toUtf8());
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
        script = pidFrom(dir + "pid");
        child = pidFrom(dir + "child");
        QVERIFY(script > 0 && child > 0);
    }
    bool questionOpen = false, secondWhileStopping = false;
    const auto endBySignal = [&] {
        QTimer::singleShot(0, f.form.get(), [&] {
            secondWhileStopping = f.form->jobRunning();
            f.form->endBySignal(SIGTERM);
        });
        f.form->endBySignal(signal);
    };
    if (situation == QLatin1String("idle")) {
        f.form->show();
        endBySignal();
    } else if (situation == QLatin1String("tool question")) {
        QTimer::singleShot(0, f.browse.get(), [&] {
            questionOpen = QApplication::activeModalWidget() == f.browse.get();
            endBySignal();
        });
        f.form->show();  // returns: the question was closed
        QVERIFY(questionOpen);
        QVERIFY(!f.browse->isVisible());
    } else if (situation == QLatin1String("job")) {
        endBySignal();
        QVERIFY(secondWhileStopping);
    } else {
        f.dialogs.realConfirm = true;
        QTimer::singleShot(0, f.form.get(), [&] {
            questionOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            endBySignal();
        });
        QVERIFY(!f.form->close());  // the question answered No: the close itself doesn't go ahead
        QVERIFY(questionOpen);
        QCOMPARE(f.dialogs.last("confirm")->text, QStringLiteral("A job is running. Stop it and quit?"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
    QCOMPARE(f.terminated, 1);
    QCOMPARE(f.exitStatus, 128 + signal);
    QCOMPARE(f.dialogs.count("confirm"), situation == QLatin1String("close question") ? 1 : 0);
    if (!job) return;
    QVERIFY(!f.form->jobRunning());
    QVERIFY(waitFor([&] { return processGone(script) && processGone(child); }, 1000));
    QCOMPARE(QDir(dir + "out/").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    QCOMPARE(logAfterStart(*f.form).back(), QStringLiteral("Extraction aborted."));
}

namespace {

// A file whose one track says, in its statistics, that it holds `bytes` bytes.
QString fileOfSize(const QString& folder, uint64_t bytes) {
    using namespace kodra::mtr;
    using namespace kodra::mtr::test;
    const Bytes track = el(id::kTrackEntry, {uintEl(id::kTrackNumber, 1), uintEl(id::kTrackUid, 77),
                                             uintEl(id::kTrackType, 2), strEl(id::kCodecId, "A_FLAC")});
    const Bytes tag =
        el(id::kTag,
           {el(id::kTargets, {uintEl(id::kTagTrackUid, 77)}),
            el(id::kSimpleTag, {strEl(id::kTagName, "NUMBER_OF_BYTES"), strEl(id::kTagString, std::to_string(bytes))}),
            statisticsWriter()});
    const Bytes file =
        cat({ebmlHeader(),
             el(id::kSegment, {el(id::kInfo, {writtenBy()}), el(id::kTracks, {track}), el(id::kTags, {tag})})});
    const QString path = folder + QStringLiteral("sized.mkv");
    writeBytes(path.toStdU16String(), file);
    return path;
}

}  // namespace

// Before a job: a question when it would replace files (up to ten named), another when it needs more room
// than there is; any answer but Yes leaves page 3 as it was, with nothing run.
void ExtractionTest::questionsBeforeAJob_data() {
    QTest::addColumn<bool>("filesThere");
    QTest::addColumn<bool>("huge");  // the job says it needs far more than any disk has
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("asked");  // the start of each question
    QTest::addColumn<bool>("runs");
    const QString replace = QStringLiteral("When the job succeeds, it replaces these:");
    const QString room = QStringLiteral("The job writes about");
    QTest::newRow("nothing to ask") << false << false << QList<bool>{} << QStringList{} << true;
    QTest::newRow("replace: no") << true << false << QList<bool>{false} << QStringList{replace} << false;
    QTest::newRow("replace: yes") << true << false << QList<bool>{true} << QStringList{replace} << true;
    QTest::newRow("room: no") << false << true << QList<bool>{false} << QStringList{room} << false;
    QTest::newRow("room: yes") << false << true << QList<bool>{true} << QStringList{room} << true;
    QTest::newRow("both: yes, no") << true << true << QList<bool>{true, false} << QStringList{replace, room} << false;
    QTest::newRow("both: yes, yes") << true << true << QList<bool>{true, true} << QStringList{replace, room} << true;
}

void ExtractionTest::questionsBeforeAJob() {
    QFETCH(bool, filesThere);
    QFETCH(bool, huge);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, runs);
    FormFixture f;
    const QString input = huge ? fileOfSize(f.folder(), uint64_t{1} << 60) : testData("av_sub_chap_att.mkv");
    // The tool's listings at open leave no mark; its job does.
#ifdef _WIN32
    standInExeJob(f, {"ran=" + native(f, "ran")}, input);
#else
    const QString tool =
        writeStandInTool(f.folder() + QStringLiteral("mkvextract"),
                         QStringLiteral("case \"$*\" in *' -') exit 0 ;; esac\n: > '%1ran'").arg(f.folder()).toUtf8());
    planJobOf(f, input, tool);
#endif
    if (QTest::currentTestFailed()) return;
    QVERIFY2(f.form->lblJobSize->text().contains(QLatin1String(" free")), qPrintable(f.form->lblJobSize->text()));
    const QString out = f.folder() + QStringLiteral("out/");
    QDir().mkpath(out);
    const QString first = huge ? QStringLiteral("sized_track1.flac") : QStringLiteral("av_sub_chap_att_track1.avi");
    if (filesThere) {
        touch(out + first);
        touch(out + (huge ? QStringLiteral("sized_Tags.xml") : QStringLiteral("notes.txt")));
    }
    const QStringList logBefore = logAfterStart(*f.form);
    f.dialogs.confirms.assign(answers.begin(), answers.end());
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QStringList questions;
    for (const DialogCall& call : f.dialogs.calls)
        if (call.kind == QLatin1String("confirm")) questions << call.text;
    QCOMPARE(questions.size(), asked.size());
    for (int i = 0; i < asked.size(); ++i) QVERIFY2(questions[i].startsWith(asked[i]), qPrintable(questions[i]));
    if (filesThere) QVERIFY(questions[0].contains("\n" + first + "\n"));
    if (runs) {
        QVERIFY(waitFor([&] { return QFileInfo::exists(f.folder() + QStringLiteral("ran")); }));
        QVERIFY(runEnded(f));
        return;
    }
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Extract"));
    QVERIFY(!f.form->jobRunning());
    QCOMPARE(logAfterStart(*f.form), logBefore);
    QVERIFY(finishAndBackEnabled(*f.form));
    QTest::qWait(100);
    QVERIFY(!QFileInfo::exists(f.folder() + QStringLiteral("ran")));
}

// A job's progress, as a scripted tool with a known timing gives it: the bar's percentage, the time taken
// and (from 5 % on) the time left, the window's title; the title back at every end, the folder offered
// after a completed job only, and the user's attention asked for at the end.
void ExtractionTest::progressOfAJob_data() {
    QTest::addColumn<QString>("end");  // "complete", "fail", "abort"
    QTest::addColumn<bool>("away");    // another window is the active one when the job ends
    QTest::newRow("completed, user away") << "complete" << true;
    QTest::newRow("completed, user here") << "complete" << false;
    QTest::newRow("failed, user away") << "fail" << true;
    QTest::newRow("aborted") << "abort" << false;
}

void ExtractionTest::progressOfAJob() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    QFETCH(QString, end);
    QFETCH(bool, away);
    FormFixture f;
    const QString dir = f.folder(), out = dir + QStringLiteral("out/");
    standInJob(f, QStringLiteral("write_outputs \"$@\"\n"
                                 "printf 'Progress: 2%%\\r'\n"
                                 "while [ ! -e '%1go' ]; do sleep 0.02; done\n"
                                 "printf 'Progress: 10%%\\r'\n"
                                 "while [ ! -e '%1go2' ]; do sleep 0.02; done\n"
                                 "exit %2")
                      .arg(dir, end == QLatin1String("fail") ? QStringLiteral("2") : QStringLiteral("0"))
                      .toUtf8());
    if (QTest::currentTestFailed()) return;
    const QString title = f.form->windowTitle();
    QCOMPARE(title, QStringLiteral("  Kodra Wizard"));
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(!f.form->btnOpenFolder->isVisible());
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 2; }));
    QCOMPARE(f.form->ProgressBar->text(), QStringLiteral("2%"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("2% \u2013 Kodra Wizard"));
    QVERIFY2(f.form->lblTime->text().startsWith(QLatin1String("Elapsed 00:0")), qPrintable(f.form->lblTime->text()));
    QVERIFY(!f.form->lblTime->text().contains(QLatin1String("left")));  // too early to tell
    touch(dir + QStringLiteral("go"));
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 10; }));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("10% \u2013 Kodra Wizard"));
    QVERIFY2(f.form->lblTime->text().contains(QLatin1String(", about ")) &&
                 f.form->lblTime->text().endsWith(QLatin1String(" left")),
             qPrintable(f.form->lblTime->text()));
    // The whole line shows, beside the job's size, not over it.
    QVERIFY2(f.form->lblTime->sizeHint().width() <= f.form->lblTime->width(), qPrintable(f.form->lblTime->text()));
    QVERIFY(!f.form->lblTime->geometry().intersects(f.form->lblJobSize->geometry()));
    QWidget other;
    QApplication::setActiveWindow(f.form.get());
    if (away) {
        other.show();
        QApplication::setActiveWindow(&other);
    }
    QVERIFY(waitFor([&] { return f.form->isActiveWindow() == !away; }));
    if (end == QLatin1String("abort"))
        QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    else
        touch(dir + QStringLiteral("go2"));
    QVERIFY(jobEnded(f));
    QCOMPARE(f.form->windowTitle(), title);
    QCOMPARE(f.form->btnOpenFolder->isVisibleTo(f.form->Page3), end == QLatin1String("complete"));
    QCOMPARE(f.attentions, away ? 1 : 0);
    // A completed job's bar stays full; a failed or aborted one's where it came to, and the files that
    // failed are named.
    QCOMPARE(f.form->ProgressBar->value(), end == QLatin1String("complete") ? 100 : 10);
    QCOMPARE(f.form->lblJobSize->text().startsWith(QLatin1String("Not extracted: ")), end != QLatin1String("complete"));
    QVERIFY(f.form->lblTime->text().startsWith(QLatin1String("Took ")));
    const QStringList log = logAfterStart(*f.form);
    if (end == QLatin1String("complete")) {
        QCOMPARE(log.back(), QStringLiteral("Extraction completed."));
        QVERIFY(QFileInfo::exists(out + QStringLiteral("plain_track1.avi")));
        QTest::mouseClick(f.form->btnOpenFolder, Qt::LeftButton);
        QCOMPARE(f.openedFolders, QStringList{out});
        // A file manager that takes nothing: the log says so, with the folder.
        f.folderOpens = false;
        QTest::mouseClick(f.form->btnOpenFolder, Qt::LeftButton);
        QCOMPARE(logMessages(*f.form).back(),
                 QStringLiteral("The folder %1 could not be opened: no file manager took it.").arg(out));
        // The next job's page starts clean.
        f.form->Wizard->PressButton(bkBack);
        f.form->Wizard->PressButton(bkNext);
        QVERIFY(!f.form->btnOpenFolder->isVisibleTo(f.form->Page3));
        QCOMPARE(f.form->lblTime->text(), QString());
        QCOMPARE(f.form->ProgressBar->value(), 0);
    } else {
        // Nothing of the run is kept, and the log says what went.
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{"Thrown away: plain_track1.avi",
                              end == QLatin1String("abort") ? "Extraction aborted." : "Extraction failed."}));
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("plain_track1.avi")));
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
}

// Three files at once, with a stand-in that ends them in the reverse order: the log keeps the order of
// the files, page 3 says how many are done and running, and the bar shows the whole job's share.
void ExtractionTest::threeFilesAtOnce() {
    FormFixture f;
    const QString dir = f.folder(), out = dir + QStringLiteral("out/");
    QStringList inputs;
    for (const char* name : {"E01", "E02", "E03"}) {
        inputs << dir + name + QStringLiteral(".mkv");
        QVERIFY(QFile::copy(testData("plain.mkv"), inputs.back()));
    }
#ifdef _WIN32
    // Each file's run waits for its own go, each at 50 %; its own warning at the end.
    const QString tool = copyStandInTool(dir + QStringLiteral("tool"));
    const int held = 50;  // the percentage of a file before its go
#else
    // Each file's run waits for its own go; E01 prints 50 % first.
    const int held = 0;
    const QString tool = writeStandInTool(dir + QStringLiteral("mkvextract"),
                                          QStringLiteral("name=$(basename \"$1\" .mkv)\necho $$ > '%1'\"$name\".pid\n"
                                                         "[ \"$name\" = E01 ] && printf 'Progress: 50%%\\r'\n"
                                                         "while [ ! -e '%1'\"$name\".go ]; do sleep 0.02; done\n"
                                                         "echo \"Warning: from $name\"\nwrite_outputs \"$@\"")
                                              .arg(dir)
                                              .toUtf8());
#endif
    f.form->show();
    chooseTool(f, tool);
    f.dialogs.fileSets = {inputs};
    f.form->btnOpen->click();
    QVERIFY(runEnded(f));
#ifdef _WIN32
    controlStandInTool(tool, {"pids=" + native(f, "{name}.pid"), "hold=" + native(f, "{name}.go"),
                              QStringLiteral("warn=from {name}")});
#endif
    f.dialogs.folders = {out};
    f.form->btnSave->click();
    f.form->Wizard->PressButton(bkNext);
    f.form->rb1->click();
    f.form->cbFilesAtOnce->setCurrentIndex(3);  // three at once
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    const int logged = int(logAfterStart(*f.form).size());
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    for (const char* name : {"E01", "E02", "E03"}) QVERIFY(pidFrom(dir + name + QStringLiteral(".pid")) > 0);
    // E01 at 50 %, the others where they are held: the whole job's share.
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == (50 + 2 * held) / 3; }));
    QCOMPARE(f.form->lblJobSize->text(), QStringLiteral("0 of 3 done, 3 running"));
    touch(dir + "E03.go");
    QVERIFY(waitFor([&] { return f.form->lblJobSize->text() == QLatin1String("1 of 3 done, 2 running"); }));
    QCOMPARE(f.form->ProgressBar->value(), (100 + 50 + held) / 3);
    touch(dir + "E02.go");
    QVERIFY(waitFor([&] { return f.form->lblJobSize->text() == QLatin1String("2 of 3 done, 1 running"); }));
    QCOMPARE(f.form->ProgressBar->value(), (200 + 50) / 3);
    QCOMPARE(logAfterStart(*f.form).mid(logged), (QStringList{"Extraction started.", "3 files at once, as chosen",
                                                              "Extraction is running..."}));  // E01 comes first
    touch(dir + "E01.go");
    QVERIFY(jobEnded(f));
    QCOMPARE(
        logAfterStart(*f.form).mid(logged),
        (QStringList{"Extraction started.", "3 files at once, as chosen", "Completed: E01.mkv", "Warning: from E01",
                     "Written: E01_track1.avi", "Completed: E02.mkv", "Warning: from E02", "Written: E02_track1.avi",
                     "Completed: E03.mkv", "Warning: from E03", "Written: E03_track1.avi", "Extraction completed."}));
    QCOMPARE(f.form->ProgressBar->value(), 100);
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"E01_track1.avi", "E02_track1.avi", "E03_track1.avi"}));
}

QTEST_MAIN(ExtractionTest)
#include "extractionTest.moc"

// A wizard killed in the middle of a job's moves left its job file, naming its work folder, where the
// journal says what it had moved: the next start puts the old file back, removes the new one and both
// leftovers, and says so in its log.
void ExtractionTest::leftoversOfAKilledJob() {
    FormFixture f;
    f.destroy();
    const QString out = f.folder() + QStringLiteral("out/");
    const std::string job = (out + QStringLiteral(".kodra-4000000-0000000a/")).toStdString();
    QVERIFY(QDir().mkpath(QString::fromStdString(job) + QStringLiteral("1.moves")));
    writeFile(out + QStringLiteral("a.flac"), "new");                             // moved into place
    writeFile(QString::fromStdString(job) + QStringLiteral("1.moves/0"), "old");  // the file it replaced
    kodra::SystemDisk disk;
    kodra::OwnerRecord killed = disk.self();
    killed.pid = 4000000;  // no such process
    killed.start = "1";
    kodra::FileMove move;
    move.work = job + "1/a.flac";
    move.place = out.toStdString() + "a.flac";
    move.aside = job + "1.moves/0";
    move.replace = true;
    move.newId = disk.entry(move.place)->id;
    move.oldId = disk.entry(move.aside)->id;
    writeFile(QString::fromStdString(job) + QStringLiteral("owner"),
              QByteArray::fromStdString(kodra::ownerText(killed)));
    writeFile(QString::fromStdString(job) + QStringLiteral("1.moves/journal"),
              QByteArray::fromStdString(kodra::journalText({move}, out.toStdString(), job)));
    const QString jobFile = f.folder() + QStringLiteral("runtime/kodraX-4000000-0000000a.bat");
    writeFile(jobFile, QByteArray::fromStdString("#!/bin/sh\n# " + kodra::jobRecordLine(killed, {job}) + "\n"));

    f.create();
    f.form->show();
    QCOMPARE(logAfterStart(*f.form), QStringList{"Put back as it was before an interrupted job: a.flac"});
    QCOMPARE(fileBytes(out + QStringLiteral("a.flac")), QByteArray("old"));
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"a.flac"});
    QVERIFY(!QFile::exists(jobFile));
}
