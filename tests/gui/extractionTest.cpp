// Extraction in the window: what the tool's output lines do, the end of a run, and the Extract / Abort
// button. Small shell scripts stand in for the tool (as the batch file or as a fake mkvextract) where an
// output, a timing or an exit status has to be forced.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <QLabel>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "GuiSupport.h"
#include "shell/Wizard.h"

namespace {

// The messages after the start-up line.
QStringList logAfterStart(const TMainForm& form) {
    QStringList all = logMessages(form);
    if (!all.isEmpty() && all.front() == QLatin1String("Kodra Wizard started.")) all.removeFirst();
    return all;
}

int countItems(const TMainForm& form, const QString& text) {
    return int(form.chListTracks->findItems(text, Qt::MatchExactly).size());
}

// A process that has ended (gone, or a zombie nobody has reaped yet).
bool processGone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) == "Z";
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
            lastCode = code;
            original(sender, code);
        };
    }
    int ends = 0;
    uint32_t lastCode = 0;
};

// The window's state once an extraction has ended, whichever way.
void verifyIdleAfterRun(const TMainForm& form) {
    QCOMPARE(form.btnExtract->text(), QStringLiteral("Extract"));
    QVERIFY(finishAndBackEnabled(form));
    QCOMPARE(form.ProgressBar->value(), 0);
    QVERIFY(!form.MKVExtractCmd.IsRunning());
}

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
    void progressLinesOfARunningExtraction();
    void extractAbortExtract();
    void logEmptiedDuringExtraction();
    void extractWhilePreviewRuns();
    void closeDuringExtraction_data();
    void closeDuringExtraction();
    void questionsBeforeAJob_data();
    void questionsBeforeAJob();
    void progressOfAJob_data();
    void progressOfAJob();
};

void ExtractionTest::progressRule_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("bar");  // the bar starts at 7
    QTest::addColumn<bool>("disables");
    QTest::addColumn<QStringList>("listed");  // what an XML listing printing the same line shows
    QTest::newRow("Progress") << QByteArray("Progress: 45%") << 45 << true << QStringList{"Progress: 45%"};
    QTest::newRow("progress") << QByteArray("progress: 45%") << 45 << true << QStringList{"progress: 45%"};
    QTest::newRow("blank and sign") << QByteArray("Progress:  +8%") << 8 << true << QStringList{"Progress:  +8%"};
    QTest::newRow("above 100") << QByteArray("Progress: 250%") << 100 << true << QStringList{"Progress: 250%"};
    QTest::newRow("negative") << QByteArray("Progress: -5%") << 0 << true << QStringList{"Progress: -5%"};
    QTest::newRow("largest") << QByteArray("Progress: 2147483647%") << 100 << true
                             << QStringList{"Progress: 2147483647%"};
    QTest::newRow("fraction") << QByteArray("Progress: 4.5%") << 7 << false << QStringList{"Progress: 4.5%"};
    QTest::newRow("out of range") << QByteArray("Progress: 2147483648%") << 7 << false
                                  << QStringList{"Progress: 2147483648%"};
    QTest::newRow("blank after") << QByteArray("Progress: 45 %") << 7 << false << QStringList{"Progress: 45 %"};
    QTest::newRow("no percent") << QByteArray("Progress: 45") << 7 << false << QStringList{"Progress: 45"};
    QTest::newRow("percent at once") << QByteArray("Progress: %") << 7 << false << QStringList{"Progress: %"};
    QTest::newRow("translated") << QByteArray("Fortschritt: 45%") << 7 << false << QStringList{"Fortschritt: 45%"};
    // A chapter titled "Progress: 77%": a listing shows it and moves nothing.
    QTest::newRow("chapter title") << QByteArray("CHAPTER01NAME=Progress: 77%") << 77 << true
                                   << QStringList{"CHAPTER01NAME=Progress: 77%", "CHAPTER01NAME=Progress: 77%"};
}

// The same line once from an extraction, once from an XML chapters listing: only the extraction's moves
// the bar and page 3's buttons, and only the listing's reaches the preview.
void ExtractionTest::progressRule() {
    QFETCH(QByteArray, line);
    QFETCH(int, bar);
    QFETCH(bool, disables);
    QFETCH(QStringList, listed);
    FormFixture f;
    onPageThree(f);
    {
        const QSignalBlocker noPreview(f.form->rbXML);
        f.form->rbXML->setChecked(true);
    }
    f.form->SetTabCaption(f.form->TabSheet2, QStringLiteral("Chapters"));
    f.form->ProgressBar->setValue(7);
    f.form->btnExtract->setText(QStringLiteral("Abort"));
    f.form->Parse_mkvextract(line.toStdString());
    QCOMPARE(f.form->ProgressBar->value(), bar);
    QCOMPARE(f.form->ProgressBar->minimum(), 0);
    QCOMPARE(f.form->ProgressBar->maximum(), 100);
    QCOMPARE(finishAndBackDisabled(*f.form), disables);
    if (!disables) QVERIFY(finishAndBackEnabled(*f.form));
    QCOMPARE(memoLines(f.form->Memo2), QStringList{});

    FormFixture g;
    onPageThree(g);
    {
        const QSignalBlocker noPreview(g.form->rbXML);
        g.form->rbXML->setChecked(true);
    }
    g.form->SetTabCaption(g.form->TabSheet2, QStringLiteral("Chapters"));
    g.form->ProgressBar->setValue(7);
    g.form->Parse_mkvextract(line.toStdString());
    QCOMPARE(g.form->ProgressBar->value(), 7);
    QVERIFY(finishAndBackEnabled(*g.form));
    QCOMPARE(memoLines(g.form->Memo2), listed);
}

void ExtractionTest::copyRules_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("listing");  // TabSheet2's caption
    QTest::addColumn<bool>("xml");
    QTest::addColumn<bool>("extracting");
    QTest::addColumn<QStringList>("memo");
    const QString chapters = QStringLiteral("Chapters"), cues = QStringLiteral("Cuesheets");
    QTest::newRow("simple chapter") << QByteArray("CHAPTER01=00:00:00.000") << chapters << false << false
                                    << QStringList{"CHAPTER01=00:00:00.000"};
    QTest::newRow("CHAP after text") << QByteArray("  x CHAPTER01NAME=Intro") << chapters << false << false
                                     << QStringList{"CHAPTER01NAME=Intro"};
    QTest::newRow("ends with CHAP") << QByteArray("ends with CHAP") << chapters << false << false << QStringList{};
    QTest::newRow("chapter in an extraction")
        << QByteArray("CHAPTER02=00:00:01.000") << chapters << false << true << QStringList{};
    QTest::newRow("three copies") << QByteArray("a CHAPTER01=x") << cues << true << false
                                  << QStringList{"CHAPTER01=x", "a CHAPTER01=x", "a CHAPTER01=x"};
    QTest::newRow("no copy while extracting") << QByteArray("a CHAPTER01=x") << cues << true << true << QStringList{};
    QTest::newRow("cue line") << QByteArray("  TRACK 01 AUDIO") << cues << false << false
                              << QStringList{"  TRACK 01 AUDIO"};
    QTest::newRow("cue rule not while extracting")
        << QByteArray("Progress: 50%") << cues << false << true << QStringList{};
    QTest::newRow("xml line") << QByteArray("    <ChapterAtom>") << chapters << true << false
                              << QStringList{"    <ChapterAtom>"};
    QTest::newRow("xml rule not while extracting")
        << QByteArray("Progress: 50%") << chapters << true << true << QStringList{};
    QTest::newRow("a tag line is no marker") << QByteArray("<Tags>") << chapters << false << false << QStringList{};
}

void ExtractionTest::copyRules() {
    QFETCH(QByteArray, line);
    QFETCH(QString, listing);
    QFETCH(bool, xml);
    QFETCH(bool, extracting);
    QFETCH(QStringList, memo);
    FormFixture f;
    f.form->show();
    f.form->SetTabCaption(f.form->TabSheet2, listing);
    {
        const QSignalBlocker noPreview(f.form->rbXML);
        f.form->rbXML->setChecked(xml);
        const QSignalBlocker noPreview2(f.form->rbOGM);
        f.form->rbOGM->setChecked(!xml);
    }
    if (extracting) f.form->btnExtract->setText(QStringLiteral("Abort"));
    f.form->Parse_mkvextract(line.toStdString());
    QCOMPARE(memoLines(f.form->Memo2), memo);
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), listing);
    QCOMPARE(f.form->TabCaption(f.form->TabSheet3), QString());
}

// A listing's line that reaches the window in pieces is shown once, whole, so that the preview is the
// tool's listing; a last line without its end is shown when the listing ends. An extraction's pieces are
// read as they come (a progress report can't wait for its line end).
void ExtractionTest::pieceOfALineIsParsedAsItArrives() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    f.form->show();
    f.form->SetTabCaption(f.form->TabSheet2, QStringLiteral("Cuesheets"));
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

    f.form->btnExtract->setText(QStringLiteral("Abort"));
    f.form->ProgressBar->setValue(0);
    f.form->MKVExtractCmdNewLine(&f.form->MKVExtractCmd, "Progress: 40%", otBeginningOfLine);
    QCOMPARE(f.form->ProgressBar->value(), 40);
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
    f.form->SetTabCaption(f.form->TabSheet2, QStringLiteral("Cuesheets"));
    f.form->SetTabShown(f.form->TabSheet2, false);
    const int itemsBefore = f.form->chListTracks->count();
    for (int run = 1; run <= 2; ++run) {
        f.form->MKVExtractCmd.CommandLine = tool.toStdString();
        f.form->MKVExtractCmd.Execute();
        QVERIFY(waitFor([&] { return counter.ends == run; }));
        QVERIFY(!f.form->MKVExtractCmd.IsRunning());  // the end released the run
    }
    QCOMPARE(f.form->chListTracks->count(), itemsBefore + 1);
    QCOMPARE(countItems(*f.form, "Tags"), 0);
    QCOMPARE(countItems(*f.form, "Cuesheets"), 1);
    QCOMPARE(f.form->chListTracks->item(itemsBefore)->checkState(), Qt::Unchecked);
    QVERIFY(f.form->PageControl->isTabVisible(f.form->PageControl->indexOf(f.form->TabSheet2)));
    // The listing's lines went to the preview; no extraction was going, so nothing was logged.
    QCOMPARE(memoLines(f.form->Memo2).size(), 4);
    QCOMPARE(logAfterStart(*f.form), QStringList{});

    // With the chapters listing, a run's end adds no "Cuesheets" item.
    FormFixture g;
    g.form->show();
    EndCounter gCounter(*g.form);
    g.form->SetTabCaption(g.form->TabSheet2, QStringLiteral("Chapters"));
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
    h.form->SetTabCaption(h.form->TabSheet2, QStringLiteral("Cuesheets"));
    h.form->MKVExtractCmd.CommandLine = silent.toStdString();
    h.form->MKVExtractCmd.Execute();
    QVERIFY(waitFor([&] { return hCounter.ends == 1; }));
    QCOMPARE(countItems(*h.form, "Cuesheets"), 0);
    QVERIFY(!h.form->PageControl->isTabVisible(h.form->PageControl->indexOf(h.form->TabSheet2)));
}

void ExtractionTest::extractionEnd_data() {
    QTest::addColumn<QByteArray>("batch");  // empty: there is no batch file
    QTest::addColumn<QStringList>("log");
    const QString started = QStringLiteral("Extraction started.");
    const QString completed = QStringLiteral("Extraction completed.");
    const QString failed = QStringLiteral("Extraction failed.");
    QTest::newRow("exit 0") << QByteArray("printf 'Progress: 50%%\\r'\nexit 0") << QStringList{started, completed};
    QTest::newRow("warnings, exit 1") << QByteArray("echo 'Warning: odd file'\necho 'Warning: cut' >&2\nexit 1")
                                      << QStringList{started, "Warning: odd file", "Warning: cut", completed};
    QTest::newRow("exit 2") << QByteArray("exit 2") << QStringList{started, failed};
    QTest::newRow("exit 255") << QByteArray("exit 255") << QStringList{started, failed};
    QTest::newRow("killed") << QByteArray("kill -9 $$") << QStringList{started, failed};
    QTest::newRow("Error line, exit 0") << QByteArray("echo 'Error: no space left'\nexit 0")
                                        << QStringList{started, "Error: no space left", failed};
    QTest::newRow("two Error lines after progress")
        << QByteArray("printf 'Progress: 10%%\\rError: first\\n'\necho 'x'\necho 'Error: second' >&2\nexit 2")
        << QStringList{started, "Error: first", "Error: second", failed};
    QTest::newRow("Error line without an end")
        << QByteArray("printf 'Error: cut short'\nexit 2") << QStringList{started, "Error: cut short", failed};
    QTest::newRow("Error inside a line") << QByteArray("echo 'No Error: here'") << QStringList{started, completed};
    QTest::newRow("empty batch") << QByteArray(" ") << QStringList{started, completed};
    QTest::newRow("not started") << QByteArray() << QStringList{started, failed};
}

void ExtractionTest::extractionEnd() {
    KODRA_LINUX_ONLY("the job file is a /bin/sh script");
    QFETCH(QByteArray, batch);
    QFETCH(QStringList, log);
    FormFixture f;
    onPageThree(f);
    EndCounter counter(*f.form);
    if (!batch.isEmpty()) writeScript(f.form->BatchPath(), batch);
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(waitFor([&] { return counter.ends == 1; }));
    QCOMPARE(logAfterStart(*f.form), log);
    verifyIdleAfterRun(*f.form);
    if (batch.isEmpty()) {
        QCOMPARE(f.dialogs.count("error"), 1);
        QCOMPARE(f.dialogs.last("error")->text, QStringLiteral("\"%1\" doesn't exist.").arg(f.form->BatchPath()));
    } else {
        QCOMPARE(f.dialogs.count("error"), 0);
    }
}

void ExtractionTest::progressLinesOfARunningExtraction() {
    KODRA_LINUX_ONLY("the job file is a /bin/sh script");
    FormFixture f;
    onPageThree(f);
    const QString dir = f.folder();
    writeScript(f.form->BatchPath(), QStringLiteral("printf 'Progress: 10%%\\rProgress: 55%%\\r'\n"
                                                    "while [ ! -e '%1go' ]; do sleep 0.02; done\n"
                                                    "printf 'Progress: 80%%\\r'\n"
                                                    "while [ ! -e '%1go2' ]; do sleep 0.02; done\n")
                                         .arg(dir)
                                         .toUtf8());
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 55; }));
    QVERIFY(finishAndBackDisabled(*f.form));
    // Nothing but the end enables them again; every progress line disables them anew.
    f.form->Wizard->SetButtonEnabled(f.form->Page3, bkFinish, true);
    f.form->Wizard->SetButtonEnabled(f.form->Page3, bkBack, true);
    touch(dir + "go");
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 80; }));
    QVERIFY(finishAndBackDisabled(*f.form));
    QCOMPARE(f.form->btnExtract->text(), QStringLiteral("Abort"));
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction is running..."}));
    QCOMPARE(memoLines(f.form->Memo2), QStringList{});  // an extraction's lines are no preview
    touch(dir + "go2");
    QVERIFY(waitFor([&] { return !f.form->MKVExtractCmd.IsRunning(); }));
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction completed."}));
    verifyIdleAfterRun(*f.form);
}

void ExtractionTest::extractAbortExtract() {
    KODRA_LINUX_ONLY("the job file is a /bin/sh script; processes are read from /proc");
    FormFixture f;
    onPageThree(f);
    EndCounter counter(*f.form);
    const QString dir = f.folder();
    writeScript(f.form->BatchPath(), QStringLiteral("if [ -e '%1ran' ]; then printf 'Progress: 100%%\\r'; exit 0; fi\n"
                                                    ": > '%1ran'\n"
                                                    "echo $$ > '%1pid'\n"
                                                    "printf 'Progress: 30%%\\r'\n"
                                                    "sleep 30 & echo $! > '%1child'\n"
                                                    "wait\n")
                                         .arg(dir)
                                         .toUtf8());
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QCOMPARE(f.form->btnExtract->text(), QStringLiteral("Abort"));
    QVERIFY(finishAndBackDisabled(*f.form));
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction is running..."}));
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 30; }));
    const qint64 script = pidFrom(dir + "pid"), child = pidFrom(dir + "child");
    QVERIFY(script > 0 && child > 0);

    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);  // Abort
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction aborted."}));
    QCOMPARE(f.form->btnExtract->text(), QStringLiteral("Extract"));
    QVERIFY(finishAndBackEnabled(*f.form));
    QCOMPARE(f.form->ProgressBar->value(), 0);
    QVERIFY(waitFor([&] { return processGone(script) && processGone(child); }, 1000));
    QVERIFY(waitFor([&] { return counter.ends == 1; }));
    QCOMPARE(counter.lastCode, TDosCommand::kStoppedExitCode);
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction aborted."}));

    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);  // the same batch file again
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction aborted.", "Extraction started.",
                                                  "Extraction is running..."}));
    QVERIFY(waitFor([&] { return counter.ends == 2; }));
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction aborted.", "Extraction started.",
                                                  "Extraction completed."}));
    verifyIdleAfterRun(*f.form);
}

void ExtractionTest::logEmptiedDuringExtraction() {
    KODRA_LINUX_ONLY("the job file is a /bin/sh script");
    FormFixture f;
    onPageThree(f);
    writeScript(f.form->BatchPath(),
                QStringLiteral("while [ ! -e '%1go' ]; do sleep 0.02; done").arg(f.folder()).toUtf8());
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    f.form->Clear1->trigger();
    touch(f.folder() + "go");
    QVERIFY(waitFor([&] { return !f.form->MKVExtractCmd.IsRunning(); }));
    QCOMPARE(logMessages(*f.form), QStringList{"Extraction completed."});
}

void ExtractionTest::extractWhilePreviewRuns() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    f.form->show();
    EndCounter counter(*f.form);
    const QString dir = f.folder();
    QDir(dir).mkdir("tool");
    // A chapters listing that takes its time.
    writeScript(dir + "tool/mkvextract",
                QStringLiteral("echo $$ > '%1preview'\nsleep 5\necho 'CHAPTER01=00:00:00.000'").arg(dir).toUtf8());
    f.form->ToolPrefix = "\"" + (dir + "tool/").toStdString();
    f.form->edOpen->setText(dir + "film.mkv");
    f.form->SetTabCaption(f.form->TabSheet2, QStringLiteral("Chapters"));
    f.form->rbXML->setChecked(true);  // starts the XML preview
    const qint64 preview = pidFrom(dir + "preview");
    QVERIFY(preview > 0);
    QVERIFY(f.form->MKVExtractCmd.IsRunning());

    writeScript(
        f.form->BatchPath(),
        QStringLiteral("echo $$ > '%1pid'\nwhile [ ! -e '%1go' ]; do sleep 0.02; done\nprintf 'Progress: 100%%\\r'")
            .arg(dir)
            .toUtf8());
    f.form->Wizard->SetActivePage(f.form->Page3);
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    const qint64 extraction = pidFrom(dir + "pid");
    QVERIFY(extraction > 0);
    QVERIFY(waitFor([&] { return counter.ends == 1; }));  // the preview's end, reported during the extraction
    QVERIFY(processGone(preview));
    QCOMPARE(f.form->btnExtract->text(), QStringLiteral("Abort"));
    QVERIFY(f.form->MKVExtractCmd.IsRunning());
    QVERIFY(!processGone(extraction));
    QVERIFY(finishAndBackDisabled(*f.form));
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction is running..."}));

    touch(dir + "go");
    QVERIFY(waitFor([&] { return counter.ends == 2; }));
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction completed."}));
    verifyIdleAfterRun(*f.form);
    QCOMPARE(memoLines(f.form->Memo2), QStringList{});  // neither the stopped preview nor the extraction
}

void ExtractionTest::closeDuringExtraction_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void ExtractionTest::closeDuringExtraction() {
    KODRA_LINUX_ONLY("the job file is a /bin/sh script; processes are read from /proc");
    QFETCH(bool, answer);
    FormFixture f;
    onPageThree(f);
    EndCounter counter(*f.form);
    const QString dir = f.folder();
    writeScript(f.form->BatchPath(), QStringLiteral("echo $$ > '%1pid'\n"
                                                    "sleep 30 & echo $! > '%1child'\n"
                                                    "while [ ! -e '%1go' ]; do sleep 0.02; done\n"
                                                    "kill $!\n"
                                                    "printf 'Progress: 100%%\\r'\n")
                                         .arg(dir)
                                         .toUtf8());
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    const qint64 script = pidFrom(dir + "pid"), child = pidFrom(dir + "child");
    QVERIFY(script > 0 && child > 0);
    f.dialogs.confirms = {answer};
    QCOMPARE(f.form->close(), answer);
    QCOMPARE(f.terminated, answer ? 1 : 0);
    if (answer) {
        QVERIFY(waitFor([&] { return processGone(script) && processGone(child); }, 1000));
        QVERIFY(waitFor([&] { return counter.ends == 1; }));
        return;
    }
    // Still going, and nothing about it changed.
    QTest::qWait(200);
    QVERIFY(!processGone(script) && !processGone(child));
    QCOMPARE(counter.ends, 0);
    QCOMPARE(f.form->btnExtract->text(), QStringLiteral("Abort"));
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction is running..."}));
    touch(dir + "go");
    QVERIFY(waitFor([&] { return counter.ends == 1; }));
    QCOMPARE(counter.lastCode, 0u);
    QCOMPARE(logAfterStart(*f.form), (QStringList{"Extraction started.", "Extraction completed."}));
    verifyIdleAfterRun(*f.form);
}

namespace {

// A file whose one track says, in its statistics, that it holds `bytes` bytes.
QString fileOfSize(const QString& folder, uint64_t bytes) {
    using namespace kodra::mtr;
    using namespace kodra::mtr::test;
    const Bytes track = el(id::kTrackEntry, {uintEl(id::kTrackNumber, 1), uintEl(id::kTrackUid, 77),
                                             uintEl(id::kTrackType, 2), strEl(id::kCodecId, "A_FLAC")});
    const Bytes tag = el(
        id::kTag,
        {el(id::kTargets, {uintEl(id::kTagTrackUid, 77)}),
         el(id::kSimpleTag, {strEl(id::kTagName, "NUMBER_OF_BYTES"), strEl(id::kTagString, std::to_string(bytes))})});
    const Bytes file = cat({ebmlHeader(), el(id::kSegment, {el(id::kTracks, {track}), el(id::kTags, {tag})})});
    const QString path = folder + QStringLiteral("sized.mkv");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(reinterpret_cast<const char*>(file.data()), qint64(file.size()));
    return path;
}

// The window on page 3 with the job of every item of `input` planned into folder/out/.
void planJob(FormFixture& f, const QString& input) {
    f.form->show();
    openWithButton(f, input);
    QVERIFY(runEnded(f));
    f.dialogs.folders = {f.folder() + QStringLiteral("out")};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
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
    const QString replace = QStringLiteral("These files of the job are there already:");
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
    KODRA_LINUX_ONLY("the job file is a /bin/sh script");
    QFETCH(bool, filesThere);
    QFETCH(bool, huge);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, asked);
    QFETCH(bool, runs);
    FormFixture f;
    const QString input = huge ? fileOfSize(f.folder(), uint64_t{1} << 60) : testData("av_sub_chap_att.mkv");
    planJob(f, input);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(f.form->lblJobSize->text().contains(QLatin1String(" free")), qPrintable(f.form->lblJobSize->text()));
    const QString out = f.folder() + QStringLiteral("out/");
    QDir().mkpath(out);
    const QString first = huge ? QStringLiteral("sized_track1.flac") : QStringLiteral("av_sub_chap_att_track1.avi");
    if (filesThere) {
        touch(out + first);
        touch(out + (huge ? QStringLiteral("sized_Tags.xml") : QStringLiteral("notes.txt")));
    }
    writeScript(f.form->BatchPath(), QStringLiteral(": > '%1ran'").arg(f.folder()).toUtf8());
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
    QCOMPARE(f.form->btnExtract->text(), QStringLiteral("Extract"));
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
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
    KODRA_LINUX_ONLY("the job file is a /bin/sh script");
    QFETCH(QString, end);
    QFETCH(bool, away);
    FormFixture f;
    planJob(f, testData("plain.mkv"));
    if (QTest::currentTestFailed()) return;
    const QString dir = f.folder(), out = dir + QStringLiteral("out/");
    writeScript(f.form->BatchPath(),
                QStringLiteral("mkdir -p '%2'; : > '%2plain_track1.avi'\n"
                               "printf 'Progress: 2%%\\r'\n"
                               "while [ ! -e '%1go' ]; do sleep 0.02; done\n"
                               "printf 'Progress: 10%%\\r'\n"
                               "while [ ! -e '%1go2' ]; do sleep 0.02; done\n"
                               "exit %3")
                    .arg(dir, out, end == QLatin1String("fail") ? QStringLiteral("2") : QStringLiteral("0"))
                    .toUtf8());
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
    QVERIFY(waitFor([&] { return f.form->btnExtract->text() == QLatin1String("Extract") && runEnded(f); }));
    QCOMPARE(f.form->windowTitle(), title);
    QCOMPARE(f.form->btnOpenFolder->isVisibleTo(f.form->Page3), end == QLatin1String("complete"));
    QCOMPARE(f.attentions, away ? 1 : 0);
    const QStringList log = logAfterStart(*f.form);
    if (end == QLatin1String("complete")) {
        QCOMPARE(log.back(), QStringLiteral("Extraction completed."));
        QTest::mouseClick(f.form->btnOpenFolder, Qt::LeftButton);
        QCOMPARE(f.openedFolders, QStringList{out});
    } else {
        // The cut output stays, and the log says it is cut.
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{"Incomplete: plain_track1.avi",
                              end == QLatin1String("abort") ? "Extraction aborted." : "Extraction failed."}));
        QVERIFY(QFileInfo::exists(out + QStringLiteral("plain_track1.avi")));
    }
}

QTEST_MAIN(ExtractionTest)
#include "extractionTest.moc"
