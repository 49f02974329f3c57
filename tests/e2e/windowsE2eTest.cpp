// The whole wizard on Windows, driven as a user would (Open..., Save..., ticks, Next, Extract), its job
// file run by cmd and the runner's Windows glue (the child created suspended with the whole command
// line, then put in a job object) starting the stand-in for mkvextract.exe (tests/standin/), which
// writes what it is asked for from the input's bytes. What the real tool writes is the Linux
// end-to-end test's; here the paths, the process tree, the exit codes and the checks after a run.
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "GuiSupport.h"
#include "StandinRanges.h"
#include "shell/Wizard.h"

namespace {

// The stand-in as mkvextract.exe in a folder of its own, with what the test forces (StandinTool.cpp's
// controls) written beside it before a job; the folder's name holds what cmd and quoting could get wrong.
class StandinFolder {
public:
    StandinFolder()
        : m_folder(m_dir.path() + QStringLiteral("/MKV Tool & 100% (x86) \u00e9\u65e5/")),
          m_tool(copyStandInTool(m_folder.chopped(1))) {}
    QString tool() const { return m_tool; }
    QString file(const QString& name) const { return QDir::toNativeSeparators(m_folder + name); }
    void control(const QStringList& lines) const { controlStandInTool(m_tool, lines); }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_tool;
};

// A process that has ended, or was never there.
bool processGone(DWORD pid) {
    const HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!h) return true;
    const bool gone = ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    ::CloseHandle(h);
    return gone;
}

QList<DWORD> pidsIn(const QString& path) {
    QList<DWORD> out;
    for (const QByteArray& line : fileBytes(path).split('\n'))
        if (!line.trimmed().isEmpty() && line != "<missing>") out << line.trimmed().toULong();
    return out;
}

// Opens the file, chooses the output folder and ticks every item: page 3, the job written.
void upToPageThree(FormFixture& f, const QString& input, const QString& output) {
    f.form->show();
    openWithButton(f, input);
    QCOMPARE(f.form->edOpen->text(), QDir::toNativeSeparators(input));
    QVERIFY(runEnded(f));  // the listings started at open
    f.dialogs.folders = {output};
    f.form->btnSave->click();
    f.form->Wizard->Button(bkNext)->click();
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    f.form->rb1->click();  // Check All
    f.form->Wizard->Button(bkNext)->click();
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
}

}  // namespace

class WindowsE2eTest : public QObject {
    Q_OBJECT
private slots:
    void everyOutputWrittenWherePlanned();
    void abortEndsTheWholeTree();
    void endOfARun_data();
    void endOfARun();
};

void WindowsE2eTest::everyOutputWrittenWherePlanned() {
    const StandinFolder standin;
    QTemporaryDir work;
    const QString out = work.path() + QStringLiteral("/out %PATH% & ^! (1) \u00e4\u03b1\u4e2d/");
    QVERIFY(QDir().mkpath(out));
    FormFixture f(true, standin.tool());
    const QString input = testData("av_sub_chap_att.mkv");
    upToPageThree(f, input, out);
    if (QTest::currentTestFailed()) return;

    // Every path shown is Windows' own, in the box and on the command lines.
    QCOMPARE(f.form->edSave->text(), QDir::toNativeSeparators(out));
    // The room the job needs beside the room there is on the output folder's disk.
    QVERIFY2(f.form->lblJobSize->text().contains(QLatin1String(" free")), qPrintable(f.form->lblJobSize->text()));
    const QString lines = f.form->MemoExtract->toPlainText();
    QVERIFY2(!lines.contains(QLatin1Char('/')), qPrintable(lines));
    // The job file: cmd's, UTF-8 after its code page line, CR LF.
    const QByteArray batch = fileBytes(f.form->BatchPath());
    QVERIFY2(batch.startsWith("@chcp 65001 >nul\r\n"), batch.constData());
    QVERIFY(f.form->BatchPath().endsWith(QLatin1String(".bat")));

    standin.control({QStringLiteral("args=") + standin.file(QStringLiteral("args.txt"))});
    f.form->btnExtract->click();
    QVERIFY(jobEnded(f, 60000));
    const QStringList log = logMessages(*f.form);
    QCOMPARE(log.back(), QStringLiteral("Extraction completed."));

    // One run of the tool, given every path exactly as planned (in the file's work folder), and each output
    // moved to where it was planned.
    const kodra::FileJob& job = f.form->PlannedJob().files.at(0);
    const QStringList args = QString::fromUtf8(fileBytes(standin.file(QStringLiteral("args.txt")))).split('\n');
    QCOMPARE(args.count(QStringLiteral("call")), 1);
    QCOMPARE(args.value(1), input);
    const qint64 inputSize = QFileInfo(input).size();
    QByteArray inputBytes = fileBytes(input);
    int tracks = 0;
    for (const kodra::PlannedOutput& output : job.outputs) {
        const QString path = QString::fromStdString(output.path);
        const QString written = QString::fromStdString(output.workPath);
        QVERIFY2(path.startsWith(QDir::toNativeSeparators(out)), qPrintable(path));
        QVERIFY2(args.filter(written).size() == 1, qPrintable(written + " not given to the tool: " + args.join(' ')));
        const QByteArray bytes = fileBytes(path);
        if (output.kind == kodra::ItemKind::Track) {
            const auto range = kodra::standin::trackRange(tracks++, inputSize);
            QCOMPARE(bytes, inputBytes.mid(range.offset, range.length));
        } else if (output.kind == kodra::ItemKind::Attachment) {
            QCOMPARE(bytes.size(), output.expectedSize);
        } else {
            QVERIFY2(!bytes.isEmpty() && bytes != "<missing>", qPrintable(path));
        }
    }
    QVERIFY(tracks > 1);
    QVERIFY(f.form->btnOpenFolder->isVisible());
    // Nothing else is left in the folder: the work folder is gone.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             qsizetype(job.outputs.size()));
}

void WindowsE2eTest::abortEndsTheWholeTree() {
    const StandinFolder standin;
    const QString pids = standin.file(QStringLiteral("pids.txt"));
    QTemporaryDir work;
    FormFixture f(true, standin.tool());
    upToPageThree(f, testData("av_sub_chap_att.mkv"), work.path());
    if (QTest::currentTestFailed()) return;

    standin.control({QStringLiteral("pids=") + pids, QStringLiteral("child=1"), QStringLiteral("hold=forever")});
    f.form->btnExtract->click();
    // Held at 50 %: the bar, the title and the time left show it; the tool and its child are running.
    QVERIFY(waitFor([&] { return f.form->ProgressBar->value() == 50 && pidsIn(pids).size() == 2; }));
    QVERIFY2(f.form->windowTitle().startsWith(QLatin1String("50%")), qPrintable(f.form->windowTitle()));
    QVERIFY(waitFor([&] { return f.form->lblTime->text().contains(QLatin1String("left")); }, 5000));
    const QList<DWORD> tree = pidsIn(pids);
    for (DWORD pid : tree) QVERIFY(!processGone(pid));

    f.form->btnExtract->click();  // Abort
    QVERIFY(jobEnded(f, 60000));
    for (DWORD pid : tree) QVERIFY2(waitFor([&] { return processGone(pid); }, 5000), qPrintable(QString::number(pid)));
    QCOMPARE(logMessages(*f.form).back(), QStringLiteral("Extraction aborted."));
    // The bar stays where the job came to, and the file not extracted is named.
    QCOMPARE(f.form->ProgressBar->value(), 50);
    QVERIFY2(f.form->lblJobSize->text().startsWith(QLatin1String("Not extracted: ")),
             qPrintable(f.form->lblJobSize->text()));
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

void WindowsE2eTest::endOfARun_data() {
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("logged");  // a line before the last one (empty: none asked for)
    QTest::addColumn<QString>("last");
    QTest::newRow("exit code 1: warnings only")
        << QStringList{QStringLiteral("exit=1")} << QString() << QStringLiteral("Extraction completed.");
    QTest::newRow("exit code 2") << QStringList{QStringLiteral("exit=2")} << QString()
                                 << QStringLiteral("Extraction failed.");
    QTest::newRow("an Error line and exit code 2")
        << QStringList{QStringLiteral("error=disk gone")} << QStringLiteral("Error: disk gone")
        << QStringLiteral("Extraction failed.");
    QTest::newRow("an output not written")
        << QStringList{QStringLiteral("skip=_track2")} << QStringLiteral("Not written: av_sub_chap_att_track2.aac")
        << QStringLiteral("Extraction failed.");
}

void WindowsE2eTest::endOfARun() {
    QFETCH(QStringList, controls);
    QFETCH(QString, logged);
    QFETCH(QString, last);
    const StandinFolder standin;
    QTemporaryDir work;
    FormFixture f(true, standin.tool());
    upToPageThree(f, testData("av_sub_chap_att.mkv"), work.path());
    if (QTest::currentTestFailed()) return;
    standin.control(controls);  // for the job, not the listings at open
    f.form->btnExtract->click();
    QVERIFY(jobEnded(f, 60000));
    const QStringList log = logMessages(*f.form);
    QCOMPARE(log.back(), last);
    if (!logged.isEmpty()) QVERIFY2(log.contains(logged), qPrintable(log.join('\n')));
}

QTEST_MAIN(WindowsE2eTest)
#include "windowsE2eTest.moc"
