// The whole wizard on Windows, driven as a user would (Open..., Save..., ticks, Next, Extract), the
// runner's Windows glue (each run of the tool created directly, suspended with its whole command line, then
// put in a job object that kills on close) starting the stand-in for mkvextract.exe (tests/standin/), which
// writes what it is asked for from the input's bytes. What the real tool writes is the Linux
// end-to-end test's; here the paths, the process tree, the exit codes and the checks after a run.
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include "tool/JobDisk.h"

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

// The path of a program, as the stand-in's parent= gives it, compared by its file name: the test's own or
// the command interpreter's.
QString programName(const QString& path) {
    return QFileInfo(QDir::fromNativeSeparators(path.trimmed())).fileName().toLower();
}

QString ownProgram() {
    wchar_t self[MAX_PATH * 4];
    const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    return QString::fromWCharArray(self, static_cast<int>(n));
}

// What the one run of the tool was given (the stand-in's args= at argsFile) and what it wrote: every path as
// planned, in the file's work folder, and each output moved to its place in `out` with what it should hold.
void checkOutputs(FormFixture& f, const QString& input, const QString& argsFile, const QString& out) {
    const kodra::FileJob& job = f.form->PlannedJob().files.at(0);
    const QStringList args = QString::fromUtf8(fileBytes(argsFile)).split('\n');
    QCOMPARE(args.count(QStringLiteral("call")), 1);
    QCOMPARE(args.value(1), QDir::toNativeSeparators(input));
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
    // Nothing else is left in the folder: the work folder is gone.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             qsizetype(job.outputs.size()));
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
    void theToolIsStartedWithoutCmd();
    void aKilledWizardLeavesNoToolRunning();
    void abortEndsTheWholeTree();
    void endOfARun_data();
    void endOfARun();
    void outputsOfADownloadedFile();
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
    checkOutputs(f, input, standin.file(QStringLiteral("args.txt")), out);
    if (QTest::currentTestFailed()) return;
    QVERIFY(f.form->btnOpenFolder->isVisible());
}

// What cmd would make of a user's folders, were it to read the lines: '%USERNAME%' and '%OS%' expanded
// (a user name holding '%' puts them into the temporary folder, where the job file is), what lies between
// two '!' deleted under delayed expansion, '^' and '&' read as its own. The tool is started by the wizard
// itself, so none of it can touch a job: every output is written, the input stays whole, the Command Lines
// tab shows each line as a prompt takes it ('%' single), and the job file stays the record a user can run.
void WindowsE2eTest::theToolIsStartedWithoutCmd() {
    const StandinFolder standin;
    QTemporaryDir work;
    const QString hostile = QStringLiteral("%USERNAME% !OS! %OS% ^ & (1) \u00e9");
    const QString runtime = work.path() + QStringLiteral("/temp ") + hostile + QLatin1Char('/');
    const QString out = work.path() + QStringLiteral("/out ") + hostile + QLatin1Char('/');
    const QString input = work.path() + QStringLiteral("/film ") + hostile + QStringLiteral(".mkv");
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(QFile::copy(testData("av_sub_chap_att.mkv"), input));
    const QByteArray inputBytes = fileBytes(input);
    FormFixture f(true, standin.tool());
    f.destroy();
    f.runtimeFolder = runtime;
    f.create();
    upToPageThree(f, input, out);
    if (QTest::currentTestFailed()) return;

    const QString lines = f.form->MemoExtract->toPlainText();
    QVERIFY2(lines.contains(QStringLiteral("%USERNAME% !OS! %OS%")) && !lines.contains(QLatin1String("%%")),
             qPrintable(lines));
    QVERIFY2(QDir::toNativeSeparators(f.form->BatchPath()).startsWith(QDir::toNativeSeparators(runtime)),
             qPrintable(f.form->BatchPath()));

    const QString args = standin.file(QStringLiteral("args.txt")), parent = standin.file(QStringLiteral("parent.txt"));
    standin.control({QStringLiteral("args=") + args, QStringLiteral("parent=") + parent});
    f.form->btnExtract->click();
    QVERIFY(jobEnded(f, 60000));
    QCOMPARE(logMessages(*f.form).back(), QStringLiteral("Extraction completed."));
    QCOMPARE(programName(QString::fromUtf8(fileBytes(parent))), programName(ownProgram()));
    checkOutputs(f, input, args, out);
    if (QTest::currentTestFailed()) return;
    QVERIFY(fileBytes(input) == inputBytes);

    // The record of the job, as cmd reads it whatever the user's settings.
    const QByteArray batch = fileBytes(f.form->BatchPath());
    QVERIFY2(batch.contains("\r\nsetlocal DisableDelayedExpansion\r\n"), batch.constData());
    QVERIFY2(batch.contains(QStringLiteral("%%USERNAME%% !OS! %%OS%%").toUtf8()), batch.constData());
}

// A wizard killed during a job (End task) takes the job with it: the job object kills every process of the
// job when the wizard's handle to it goes with the wizard, the tool's own child included. The wizard is
// this program again, started with KODRA_KILLED_FOLDER (where its job writes) and KODRA_KILLED_TOOL (the
// stand-in), in which case this case is that wizard: it starts a job held at 50 % and waits to be killed.
// The next wizard's start removes what the killed one left: its work folder and its job file.
void WindowsE2eTest::aKilledWizardLeavesNoToolRunning() {
    const QString killedFolder = qEnvironmentVariable("KODRA_KILLED_FOLDER");
    if (!killedFolder.isEmpty()) {
        const QString tool = qEnvironmentVariable("KODRA_KILLED_TOOL");
        FormFixture f(true, tool);
        f.destroy();
        f.runtimeFolder = killedFolder + QStringLiteral("/runtime/");
        f.create();
        upToPageThree(f, testData("av_sub_chap_att.mkv"), killedFolder + QStringLiteral("/out"));
        if (QTest::currentTestFailed()) return;
        controlStandInTool(tool, {QStringLiteral("pids=") + killedFolder + QStringLiteral("/pids.txt"),
                                  QStringLiteral("child=1"), QStringLiteral("hold=forever")});
        f.form->btnExtract->click();
        for (;;) QTest::qWait(1000);
    }

    const StandinFolder standin;
    QTemporaryDir work;
    const QString runtime = work.path() + QStringLiteral("/runtime"), out = work.path() + QStringLiteral("/out");
    const QString pids = work.path() + QStringLiteral("/pids.txt");
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(::SetEnvironmentVariableW(L"KODRA_KILLED_FOLDER", qUtf16Printable(QDir::toNativeSeparators(work.path()))));
    QVERIFY(::SetEnvironmentVariableW(L"KODRA_KILLED_TOOL", qUtf16Printable(standin.tool())));
    std::wstring line = L"\"" + ownProgram().toStdWString() + L"\" aKilledWizardLeavesNoToolRunning";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION wizard{};
    const BOOL started =
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &wizard);
    ::SetEnvironmentVariableW(L"KODRA_KILLED_FOLDER", nullptr);
    ::SetEnvironmentVariableW(L"KODRA_KILLED_TOOL", nullptr);
    QVERIFY(started);
    ::CloseHandle(wizard.hThread);
    // The tool and its child running, held at 50 %.
    const bool running = waitFor([&] { return pidsIn(pids).size() == 2; }, 60000);
    const QList<DWORD> tree = pidsIn(pids);
    ::TerminateProcess(wizard.hProcess, 1);
    ::WaitForSingleObject(wizard.hProcess, INFINITE);
    ::CloseHandle(wizard.hProcess);
    QVERIFY2(running, qPrintable(QString::fromUtf8(fileBytes(pids))));
    for (DWORD pid : tree) QVERIFY2(waitFor([&] { return processGone(pid); }, 5000), qPrintable(QString::number(pid)));

    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    QCOMPARE(entries(out).size(), 1);      // the killed job's work folder
    QCOMPARE(entries(runtime).size(), 1);  // and its job file
    FormFixture next(true, standin.tool());
    next.destroy();
    next.runtimeFolder = runtime + QLatin1Char('/');
    next.create();
    QCOMPARE(entries(out), QStringList{});
    QCOMPARE(entries(runtime), QStringList{});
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

// A downloaded input (its Zone.Identifier stream says so): the job completes as any other, its outputs
// where they were planned and nothing beside them, and on Windows each output carries the input's mark.
// wine keeps a stream as a file of its own beside its file, which a rename leaves behind in the work folder
// (gone with it): there the marks on the outputs can't be seen.
void WindowsE2eTest::outputsOfADownloadedFile() {
    const StandinFolder standin;
    QTemporaryDir work;
    const QString input = work.path() + QStringLiteral("/downloaded.mkv"), out = work.path() + QStringLiteral("/out/");
    QVERIFY(QFile::copy(testData("av_sub_chap_att.mkv"), input));
    kodra::SystemDisk disk;
    const std::string mark = "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://example.com/downloaded.mkv\r\n";
    std::string reason;
    QVERIFY2(disk.setDownloadMark(QDir::toNativeSeparators(input).toStdString(), mark, reason), reason.c_str());
    QVERIFY(QDir().mkpath(out));
    FormFixture f(true, standin.tool());
    upToPageThree(f, QDir::toNativeSeparators(input), out);
    if (QTest::currentTestFailed()) return;
    f.form->btnExtract->click();
    QVERIFY(jobEnded(f, 60000));
    QCOMPARE(logMessages(*f.form).back(), QStringLiteral("Extraction completed."));
    const kodra::FileJob& job = f.form->PlannedJob().files.at(0);
    QStringList planned;
    for (const kodra::PlannedOutput& output : job.outputs)
        planned << QFileInfo(QString::fromStdString(output.path)).fileName();
    planned.sort();
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), planned);
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (ntdll && ::GetProcAddress(ntdll, "wine_get_version")) return;  // see above
    for (const kodra::PlannedOutput& output : job.outputs)
        QCOMPARE(disk.downloadMark(output.path), std::optional<std::string>(mark));
}

QTEST_MAIN(WindowsE2eTest)
#include "windowsE2eTest.moc"
