// The whole wizard against the real mkvextract, driven as a user would: Open..., Save..., ticks in the
// content list, Next, Extract. What the wizard writes is compared byte for byte with what mkvextract
// writes when it is run directly with the same selection.
#include <sys/stat.h>
#include <unistd.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "GuiSupport.h"
#include "common/FileSystem.h"
#include "inspection/Inspection.h"
#include "shell/Wizard.h"

namespace {

std::set<QString> filesIn(const QString& folder) {
    std::set<QString> out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) out.insert(name);
    return out;
}

// Runs mkvextract directly: args after the input file; a last word ">PATH" takes its standard output.
// Returns the merged output, or a null array when the tool didn't run to an exit status below 2.
QByteArray runDirect(const QString& input, QStringList args) {
    QProcess p;
    if (!args.isEmpty() && args.back().startsWith(QLatin1Char('>'))) {
        p.setStandardOutputFile(args.back().mid(1));
        args.removeLast();
    } else {
        p.setProcessChannelMode(QProcess::MergedChannels);
    }
    p.start(kTool, QStringList{input} + args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() >= 2) return {};
    const QByteArray out = p.readAll();
    return out.isNull() ? QByteArray("") : out;
}

// A file the running job writes in its work folder inside the output folder (empty: none yet).
QString workFile(const QString& out, const QString& name) {
    for (const QString& job : QDir(out).entryList({".kodra-*"}, QDir::Dirs | QDir::Hidden)) {
        QDirIterator it(out + job, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (it.hasNext()) return it.next();
    }
    return {};
}

// What a folder holds, everything, names and sizes.
std::map<QString, qint64> everythingIn(const QString& folder) {
    std::map<QString, qint64> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[path.mid(folder.size())] = QFileInfo(path).size();
    }
    return out;
}

// The processes whose command line names path.
QList<qint64> processesNaming(const QString& path) {
    QList<qint64> out;
    const QByteArray needle = path.toUtf8();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == QCoreApplication::applicationPid()) continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle)) out << pid;
    }
    return out;
}

// The rest of the first line the process prints that starts with `word` and a blank; empty when it ends
// without one.
QString lineFrom(QProcess& process, const char* word) {
    QString found;
    waitFor(
        [&] {
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (found.isEmpty() && line.startsWith(QLatin1String(word) + QLatin1Char(' ')))
                    found = line.mid(qsizetype(strlen(word)) + 1);
            }
            return !found.isEmpty() || process.state() == QProcess::NotRunning;
        },
        60000);
    return found;
}

// The signals the process catches (its SigCgt mask), one bit per signal.
quint64 caughtSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:")) return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

quint64 signalBit(int signal) {
    return quint64(1) << (signal - 1);
}

// Sets an environment variable for as long as it lives.
class EnvOverride {
public:
    EnvOverride(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)) {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvOverride() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// The steps of a user going through the wizard.
class User {
public:
    explicit User(FormFixture& f) : m_f(f) {
        QObject::connect(f.form->ProgressBar, &QProgressBar::valueChanged, f.form.get(), [this](int value) {
            if (m_f.form->jobRunning()) bar.insert(value);
        });
        f.form->show();
    }

    TMainForm& form() { return *m_f.form; }

    void open(const QString& file) {
        m_f.dialogs.files = {file};
        QTest::mouseClick(form().btnOpen, Qt::LeftButton);
        QCOMPARE(form().edOpen->text(), file);
        // The listings started at open; a cue sheet listing ends with its item in the list.
        const bool cue = file.endsWith(QLatin1String(".mka"));
        QVERIFY(waitFor(
            [&] { return !form().MKVExtractCmd.IsRunning() && (!cue || hasRow(form().chListTracks, "Cuesheets")); }));
    }

    // Several files chosen together in the Open dialog; every listing of the first has ended.
    void openTogether(const QStringList& files) {
        m_f.dialogs.fileSets = {files};
        QTest::mouseClick(form().btnOpen, Qt::LeftButton);
        QVERIFY(runEnded(m_f));
    }

    void chooseOutputFolder(const QString& folder) {
        m_f.dialogs.folders = {folder};
        QTest::mouseClick(form().btnSave, Qt::LeftButton);
        QVERIFY(form().Wizard->IsButtonEnabled(form().Page1, bkNext));
        next();
        QCOMPARE(form().Wizard->ActivePage(), form().Page2);
    }

    void chooseXmlChapters() {
        form().PageControl->setCurrentWidget(form().TabSheet2);
        QVERIFY(form().rbXML->isVisible());
        QTest::mouseClick(form().rbXML, Qt::LeftButton, {}, QPoint(5, form().rbXML->height() / 2));
        QVERIFY(form().rbXML->isChecked());
        QVERIFY(waitFor([&] { return !form().MKVExtractCmd.IsRunning(); }));
        form().PageControl->setCurrentWidget(form().TabSheet1);
    }

    // Ticks the rows (all when empty), then clicks an item's text as the user does after ticking.
    void tick(QList<int> rows = {}) {
        QTableView* list = form().chListTracks;
        if (rows.isEmpty())
            for (int row = 0; row < rowCount(list); ++row) rows << row;
        for (int row : rows) setTickState(list, row, Qt::Checked);
        const QRect text = list->visualRect(list->model()->index(rows.front(), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(text.right() - 4, text.center().y()));
        for (int row = 0; row < rowCount(list); ++row)
            QCOMPARE(tickState(list, row) == Qt::Checked, rows.contains(row));
        QVERIFY(form().Wizard->IsButtonEnabled(form().Page2, bkNext));
        next();
        QCOMPARE(form().Wizard->ActivePage(), form().Page3);
    }

    void next() { QTest::mouseClick(form().Wizard->Button(bkNext), Qt::LeftButton); }

    void extract() { QTest::mouseClick(form().btnExtract, Qt::LeftButton); }

    bool waitForEnd(int timeoutMs = 120000) { return jobEnded(m_f, timeoutMs); }

    // The page as an extraction that ended leaves it; lastLine is the closing log line. A completed job's
    // bar stays full.
    void verifyEnded(const QString& lastLine) {
        const QStringList log = logMessages(form());
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.back(), lastLine);
        QVERIFY2(log.contains("Extraction started."), qPrintable(log.join('\n')));
        if (lastLine.startsWith(QLatin1String("Extraction completed"))) QCOMPARE(form().ProgressBar->value(), 100);
        QVERIFY(form().Wizard->IsButtonEnabled(form().Page3, bkFinish));
        QVERIFY(form().Wizard->IsButtonEnabled(form().Page3, bkBack));
        QCOMPARE(kodra::withoutAccessKey(form().btnExtract->text()), QStringLiteral("Extract"));
    }

    std::set<int> bar;  // positions of the bar seen after the extraction's lines

private:
    FormFixture& m_f;
};

// The tool gives every Ogg stream it writes a random serial number: in an Ogg file (Opus, Theora) the
// serial numbers and the page checksums that cover them are blanked, everything else compared.
QByteArray comparable(QByteArray bytes) {
    if (!bytes.startsWith("OggS")) return bytes;
    for (qsizetype page = 0; page + 27 <= bytes.size() && bytes.mid(page, 4) == "OggS";) {
        bytes.replace(page + 14, 4, QByteArray(4, '\0'));  // stream serial number
        bytes.replace(page + 22, 4, QByteArray(4, '\0'));  // checksum
        const int segments = quint8(bytes[page + 26]);
        qsizetype size = 27 + segments;
        for (int i = 0; i < segments && page + 27 + i < bytes.size(); ++i) size += quint8(bytes[page + 27 + i]);
        page += size;
    }
    return bytes;
}

// Each output file of the wizard equals the direct run's; the folder holds nothing else.
void compareWithDirect(const QString& input, const QString& out, const QString& ref, const QStringList& outputs,
                       const QList<QStringList>& direct) {
    for (QStringList args : direct) {
        for (QString& word : args) word.replace(QLatin1Char('@'), ref);
        QVERIFY2(!runDirect(input, args).isNull(), qPrintable(args.join(' ')));
    }
    const std::set<QString> expected(outputs.begin(), outputs.end());
    const auto listed = [](const std::set<QString>& names) {
        return QStringList(names.begin(), names.end()).join(", ");
    };
    QVERIFY2(filesIn(ref) == expected, qPrintable(listed(filesIn(ref))));  // the table itself is right
    QVERIFY2(filesIn(out) == expected, qPrintable(listed(filesIn(out))));
    for (const QString& name : outputs) {
        const QByteArray want = comparable(fileBytes(ref + name));
        QVERIFY2(!want.isEmpty(), qPrintable(name));
        QVERIFY2(comparable(fileBytes(out + name)) == want, qPrintable(name));
    }
}

}  // namespace

class WizardE2eTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fixtureExtraction_data();
    void fixtureExtraction();
    void namesWithShellCharacters();
    void failingExtraction();
    void abortDuringALongExtraction();
    void progressDuringALongExtraction_data();
    void progressDuringALongExtraction();
    void craftedAttachmentNames();
    void toolKilledDuringTheTracks();
    void fileCutShort();
    void fullFileSystem();
    void readOnlyProgramFolder();
    void twoWizardsAtOnce();
    void endingSignalDuringAJob_data();
    void endingSignalDuringAJob();
    void endingSignalOfTheProgram_data();
    void endingSignalOfTheProgram();
    void todaysCodecs_data();
    void todaysCodecs();
    void timestampsAndCues();
    void cuePointsAgreeWithTheTool();
    void aSeasonInOneJob();
    void aSeasonFromTwoFolders();
    void abortInTheMiddleOfASet();
    void aFailingFileInTheMiddleOfASet();
    void outputsNeverReachOutsideTheFolder();
    void namesOnACaseInsensitiveDisk();
    void namesThatFoldTogetherOnExfat();
    void vobSubsTwoFiles();
    void statisticsWeighedRight_data();
    void statisticsWeighedRight();
    void inputChangedSinceItWasOpened();
    void aFileWithNothingOfTheSelectionIsSkipped();
    void namesAndDataAsChosen_data();
    void namesAndDataAsChosen();

private:
    // A few hundred MB of PCM audio, made once.
    QString bigFile();
    QTemporaryDir m_bigDir;
    QString m_bigFile;
    // The films of tests/data/make_statistics_films.sh, made once: the folder, ending with '/'.
    QString statisticsFilms();
    QTemporaryDir m_filmsDir;
    QString m_films;
};

void WizardE2eTest::initTestCase() {
    QVERIFY2(QFileInfo(kTool).isExecutable(), "mkvextract is not installed");
}

void WizardE2eTest::fixtureExtraction_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QList<int>>("ticked");  // rows of the content list; empty: all
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QList<QStringList>>("direct");  // '@' stands for the folder of the direct run
    const QStringList avOutputs{"av_sub_chap_att_track1.avi",
                                "av_sub_chap_att_track2.aac",
                                "av_sub_chap_att_track3.srt",
                                "notes.txt",
                                "cover.png",
                                "av_sub_chap_att_Tags.xml"};
    const QList<QStringList> avDirect{
        {"tracks", "0:@av_sub_chap_att_track1.avi", "1:@av_sub_chap_att_track2.aac", "2:@av_sub_chap_att_track3.srt"},
        {"attachments", "1:@notes.txt", "2:@cover.png"},
        {"tags", "@av_sub_chap_att_Tags.xml"}};
    QTest::newRow("av_sub_chap_att simple")
        << "av_sub_chap_att.mkv" << false << QList<int>{} << avOutputs + QStringList{"av_sub_chap_att_Chapters.txt"}
        << avDirect + QList<QStringList>{{"chapters", "-s", "@av_sub_chap_att_Chapters.txt"}};
    QTest::newRow("av_sub_chap_att XML") << "av_sub_chap_att.mkv" << true << QList<int>{}
                                         << avOutputs + QStringList{"av_sub_chap_att_Chapters.xml"}
                                         << avDirect +
                                                QList<QStringList>{{"chapters", "@av_sub_chap_att_Chapters.xml"}};
    // mkvextract can't extract V_MPEG4/ISO/ASP ("not supported"): those files' video tracks stay unticked.
    QTest::newRow("ffmpeg_layout") << "ffmpeg_layout.mkv" << false << QList<int>{1, 2}
                                   << QStringList{"ffmpeg_layout_track2.aac", "ffmpeg_layout_track3.srt"}
                                   << QList<QStringList>{
                                          {"tracks", "1:@ffmpeg_layout_track2.aac", "2:@ffmpeg_layout_track3.srt"}};
    // The cue sheet listing leaves no choice of chapter format: the simple one is taken.
    QTest::newRow("flac_cue") << "flac_cue.mka" << false << QList<int>{}
                              << QStringList{"flac_cue_track1.flac", "flac_cue_Chapters.txt", "flac_cue_Tags.xml",
                                             "flac_cue.cue"}
                              << QList<QStringList>{{"tracks", "0:@flac_cue_track1.flac"},
                                                    {"chapters", "-s", "@flac_cue_Chapters.txt"},
                                                    {"tags", "@flac_cue_Tags.xml"},
                                                    {"cuesheet", "@flac_cue.cue"}};
    QTest::newRow("live_unknown_size") << "live_unknown_size.mkv" << false << QList<int>{1}
                                       << QStringList{"live_unknown_size_track2.aac"}
                                       << QList<QStringList>{{"tracks", "1:@live_unknown_size_track2.aac"}};
    QTest::newRow("plain") << "plain.mkv" << false << QList<int>{} << QStringList{"plain_track1.avi"}
                           << QList<QStringList>{{"tracks", "0:@plain_track1.avi"}};
}

void WizardE2eTest::fixtureExtraction() {
    QFETCH(QString, fixture);
    QFETCH(bool, xml);
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, outputs);
    QFETCH(QList<QStringList>, direct);
    QTemporaryDir work;
    const QString out = work.path() + "/out/", ref = work.path() + "/ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));

    FormFixture f;
    User user(f);
    user.open(testData(fixture.toUtf8().constData()));
    if (QTest::currentTestFailed()) return;
    user.chooseOutputFolder(work.path() + "/out");
    if (xml) user.chooseXmlChapters();
    user.tick(ticked);
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 3, 1), QStringList{"Extraction started."});
    QVERIFY2(log[log.size() - 2].startsWith(QLatin1String("Written: ")), qPrintable(log[log.size() - 2]));
    QCOMPARE(log.back(), QStringLiteral("Extraction completed."));
    QCOMPARE(f.dialogs.count("error"), 0);
    compareWithDirect(testData(fixture.toUtf8().constData()), out, ref, outputs, direct);
}

void WizardE2eTest::namesWithShellCharacters() {
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const QString inFolder = root + "in \"q\" $HOME 'x' ;touch X1 $(touch X2) `touch X3` 5% \\ ä/";
    const QString outFolder = root + "out \"o\" $(touch X4) ;touch X5 `touch X6` %PATH% ü/";
    const QString toolFolder = root + "tool \"t\" $(touch X7) ;touch X8 ö/";
    const QString base = "fi'lm \"1\" $(touch X9);touch XA `touch XB` 50% é";
    const QString ref = root + "ref/";
    for (const QString& folder : {inFolder, outFolder, toolFolder, ref}) QVERIFY(QDir().mkpath(folder));
    const QString input = inFolder + base + ".mkv";
    QVERIFY(QFile::copy(testData("av_sub_chap_att.mkv"), input));
    QVERIFY(QFile::link(kTool, toolFolder + "mkvextract"));
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root));  // where a smuggled command would leave its file

    {
        FormFixture f(true, toolFolder + "mkvextract");
        User user(f);
        user.open(input);
        user.chooseOutputFolder(outFolder);
        user.tick();
        if (!QTest::currentTestFailed()) {
            user.extract();
            QVERIFY(user.waitForEnd());
            user.verifyEnded("Extraction completed.");
        }
        QCOMPARE(f.dialogs.count("error"), 0);
    }
    QDir::setCurrent(cwd);
    compareWithDirect(
        input, outFolder, ref,
        {base + "_track1.avi", base + "_track2.aac", base + "_track3.srt", "notes.txt", "cover.png",
         base + "_Chapters.txt", base + "_Tags.xml"},
        {{"tracks", "0:@" + base + "_track1.avi", "1:@" + base + "_track2.aac", "2:@" + base + "_track3.srt"},
         {"attachments", "1:@notes.txt", "2:@cover.png"},
         {"chapters", "-s", "@" + base + "_Chapters.txt"},
         {"tags", "@" + base + "_Tags.xml"}});
    QStringList smuggled;
    for (const QString& start : {root, cwd, QDir::tempPath()}) {
        QDirIterator it(start, {"X?"}, QDir::Files,
                        start == root ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) smuggled << it.next();
    }
    QVERIFY2(smuggled.isEmpty(), qPrintable(smuggled.join('\n')));
}

// The tool refuses a track: the job failed, its reason is the tool's own last lines, and nothing is left
// in the output folder.
void WizardE2eTest::failingExtraction() {
    QTemporaryDir work;
    const QString out = work.path() + "/out/", input = work.path() + "/ffmpeg_layout.mkv";
    QVERIFY(QFile::copy(testData("ffmpeg_layout.mkv"), input));
    FormFixture f;
    User user(f);
    user.open(input);
    user.chooseOutputFolder(out);
    user.tick({0, 1});
    if (QTest::currentTestFailed()) return;
    // The file's head overwritten behind the window's back, its size and time as they were: the tool finds
    // no Matroska file there.
    {
        const auto modified = std::filesystem::last_write_time(input.toStdString());
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.write(QByteArray(64, 'x')) == 64);
        file.close();
        std::filesystem::last_write_time(input.toStdString(), modified);
    }
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    // The tool's own complaint, as it gives it when run directly.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_MESSAGES", "C.UTF-8");
    env.remove("LC_ALL");
    p.setProcessEnvironment(env);
    p.start(kTool, {input, "tracks", "--fullraw", "0:" + work.path() + "/ref.m4v"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 2);
    const QString errorLine =
        QString::fromUtf8(p.readAll()).split('\n').filter(QRegularExpression("^Error: ")).value(0);
    QVERIFY(!errorLine.isEmpty());
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 5),
             (QStringList{"Extraction started.", errorLine, "Not written: ffmpeg_layout_track1.m4v",
                          "Not written: ffmpeg_layout_track2.aac", "Extraction failed."}));
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

QString WizardE2eTest::bigFile() {
    if (!m_bigFile.isEmpty()) return m_bigFile;
    const QString path = m_bigDir.path() + "/big.mkv";
    // 90 s of 8-channel 192 kHz 32-bit PCM: about 550 MB in blocks of 32 kB.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=192000:duration=90",
                       "-ac", "8", "-c:a", "pcm_s32be", path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("ffmpeg: %s", p.readAll().constData());
        return {};
    }
    m_bigFile = path;
    return m_bigFile;
}

QString WizardE2eTest::statisticsFilms() {
    if (!m_films.isEmpty()) return m_films;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("sh", {testData("make_statistics_films.sh"), m_filmsDir.path()});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("make_statistics_films.sh: %s", p.readAll().constData());
        return {};
    }
    m_films = m_filmsDir.path() + "/";
    return m_films;
}

// Abort while the tool writes a track that replaces last year's: the tool is gone at once, nothing it
// wrote is left, and the folder is exactly as it was, last year's file whole.
void WizardE2eTest::abortDuringALongExtraction() {
    const QString big = bigFile();
    QVERIFY(!big.isEmpty());
    QTemporaryDir work;
    const QString out = work.path() + "/";
    writeFile(out + "big_track1.wav", "last year's");
    const auto before = everythingIn(out);
    FormFixture f;
    User user(f);
    user.open(big);
    user.chooseOutputFolder(work.path());
    user.tick();
    if (QTest::currentTestFailed()) return;
    f.dialogs.confirms = {true};  // replace it
    user.extract();
    QVERIFY(f.dialogs.last("confirm")->text.contains("\nbig_track1.wav\n"));
    QVERIFY(waitFor([&] { return QFileInfo(workFile(out, "big_track1.wav")).size() > 2 * 1000 * 1000; }, 30000));
    QVERIFY(!processesNaming(big).isEmpty());
    QTest::mouseClick(user.form().btnExtract, Qt::LeftButton);  // Abort
    QVERIFY2(waitFor([&] { return processesNaming(big).isEmpty(); }, 1000), "the tool still runs 1 s after Abort");
    QVERIFY(user.waitForEnd(5000));
    user.verifyEnded("Extraction aborted.");
    QTest::qWait(300);
    QCOMPARE(everythingIn(out), before);
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 3), (QStringList{"Extraction started.", "Your files were not touched: big_track1.wav",
                                                   "Extraction aborted."}));
}

void WizardE2eTest::progressDuringALongExtraction_data() {
    QTest::addColumn<bool>("german");
    QTest::newRow("user's locale") << false;
    QTest::newRow("German user") << true;
}

void WizardE2eTest::progressDuringALongExtraction() {
    QFETCH(bool, german);
    std::unique_ptr<EnvOverride> lang, all;
    if (german) {
        QProcess locales;
        locales.start("locale", {"-a"});
        locales.waitForFinished();
        if (!locales.readAll().split('\n').contains("de_DE.utf8")) QSKIP("no de_DE.utf8 locale (locale -a)");
        lang = std::make_unique<EnvOverride>("LANG", "de_DE.UTF-8");
        all = std::make_unique<EnvOverride>("LC_ALL", "de_DE.UTF-8");
        // The tool speaks German to this user when nobody tells it otherwise.
        QVERIFY(runDirect(testData("plain.mkv"), {"tracks", "0:/dev/null"}).contains("Fortschritt: "));
    }
    const QString big = bigFile();
    QVERIFY(!big.isEmpty());
    QTemporaryDir work;
    FormFixture f;  // after the environment is set: the window reads it when it is made
    User user(f);
    user.open(big);
    user.chooseOutputFolder(work.path());
    user.tick();
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    std::set<int> between;
    for (int position : user.bar)
        if (position > 0 && position < 100) between.insert(position);
    QVERIFY2(between.size() >= 2, qPrintable(QString::number(between.size())));
    QCOMPARE(QFileInfo(work.path() + "/big_track1.wav").size() > QFileInfo(big).size() * 9 / 10, true);
}

// Attachment names made to collide, overflow and smuggle commands, in a file made by mkvmerge: every one
// is extracted under its own name (or a numbered one), byte for byte as the tool writes it when run
// directly, and nothing else runs.
void WizardE2eTest::craftedAttachmentNames() {
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const QString out = root + "out/", ref = root + "ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    QFile small(root + "small.txt"), large(root + "large.txt");
    QVERIFY(small.open(QIODevice::WriteOnly) && large.open(QIODevice::WriteOnly));
    small.write("x");
    large.write(QByteArray(5000, 'y'));
    small.close();
    large.close();
    const QString longName = QString(300, 'n') + ".txt";
    const QString shellName = "x; touch X1 $(touch X2) `touch X3` \"q\" UID: 5 Chapters Tags";
    const QStringList names{"font (bold).ttf", "font (italic).ttf", "dup.txt", "dup.txt", longName, shellName};
    QStringList args{"--quiet", "-o", root + "names.mkv"};
    for (int i = 0; i < names.size(); ++i)
        args << "--attachment-name" << names[i] << "--attach-file" << (i % 2 ? large.fileName() : small.fileName());
    args << testData("flac_cue.mka");
    QCOMPARE(QProcess::execute("mkvmerge", args), 0);

    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root));
    {
        FormFixture f;
        User user(f);
        user.open(root + "names.mkv");
        user.chooseOutputFolder(out);
        user.tick();
        if (!QTest::currentTestFailed()) {
            user.extract();
            QVERIFY(user.waitForEnd());
            user.verifyEnded("Extraction completed.");
        }
    }
    QDir::setCurrent(cwd);
    const QString cut = QString(251, 'n') + ".txt";
    compareWithDirect(root + "names.mkv", out, ref,
                      {"names_track1.flac", "font (bold).ttf", "font (italic).ttf", "dup.txt", "dup (2).txt", cut,
                       shellName, "names_Chapters.txt", "names_Tags.xml"},
                      {{"tracks", "0:@names_track1.flac"},
                       {"attachments", "1:@font (bold).ttf", "2:@font (italic).ttf", "3:@dup.txt", "4:@dup (2).txt",
                        "5:@" + cut, "6:@" + shellName},
                       {"chapters", "-s", "@names_Chapters.txt"},
                       {"tags", "@names_Tags.xml"}});
    QStringList smuggled;
    QDirIterator it(root, {"X?"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) smuggled << it.next();
    QVERIFY2(smuggled.isEmpty(), qPrintable(smuggled.join('\n')));
}

// The tool killed by a signal while it writes the tracks: the job failed, whatever came before.
void WizardE2eTest::toolKilledDuringTheTracks() {
    const QString big = bigFile();
    QVERIFY(!big.isEmpty());
    QTemporaryDir work;
    FormFixture f;
    User user(f);
    user.open(big);
    user.chooseOutputFolder(work.path());
    user.tick();
    if (QTest::currentTestFailed()) return;
    user.extract();
    const QString out = work.path() + "/";
    QVERIFY(waitFor([&] { return QFileInfo(workFile(out, "big_track1.wav")).size() > 20 * 1000 * 1000; }, 30000));
    const QList<qint64> tool = processesNaming(big);
    QVERIFY(!tool.isEmpty());
    for (qint64 pid : tool) ::kill(pid_t(pid), SIGKILL);
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    QCOMPARE(everythingIn(out), (std::map<QString, qint64>{}));  // nothing of the cut run is left
}

// A download that stopped: the file is listed as usual, and the summary and the log say it is short.
void WizardE2eTest::fileCutShort() {
    QTemporaryDir work;
    const QString cut = work.path() + "/cut.mkv";
    QFile whole(testData("av_sub_chap_att.mkv"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const qint64 kept = bytes.size() * 3 / 4;
    {
        QFile part(cut);
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write(bytes.left(kept));
    }
    FormFixture f;
    User user(f);
    user.open(cut);
    const QString line = QStringLiteral("The file seems cut short: %1 of %2 bytes.")
                             .arg(f.locale.toString(kept), f.locale.toString(qint64(bytes.size())));
    QCOMPARE(memoLines(user.form().Memo1).back(), line);
    QCOMPARE(memoLines(user.form().Memo1).size(), 7);
    QVERIFY(logMessages(user.form()).contains(line));
    QVERIFY(rowCount(user.form().chListTracks) >= 3);
}

// A disk that fills up: the tool leaves attachments, chapters and tags empty and still exits 0. The job
// failed, and the log names what was not written. (The question before a job that needs more room than
// there is has a window test of its own.)
void WizardE2eTest::fullFileSystem() {
    QTemporaryDir work;
    const QString mountPoint = work.path() + "/full";
    QVERIFY(QDir().mkpath(mountPoint));
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    mount.start("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint});
    if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        QSKIP(qPrintable("a small file system can't be mounted here: " + QString::fromUtf8(mount.readAll()).trimmed()));
    struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute("umount", {at}); }
    } unmount{mountPoint};
    {
        QFile fill(mountPoint + "/fill");
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
        // A page left: the room the job's own marker takes, none for what the tool writes.
        fill.close();
        QVERIFY(fill.resize(std::max<qint64>(0, fill.size() / 4096 * 4096 - 4096)));
    }
    FormFixture f;
    User user(f);
    user.open(testData("av_sub_chap_att.mkv"));
    user.chooseOutputFolder(mountPoint);
    user.tick({3, 4, 5, 6});  // the attachments, the chapters and the tags
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    // Under the tool's own last lines (which say it wrote them), what wasn't, and what went.
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 6),
             (QStringList{"Not written: notes.txt", "Not written: cover.png",
                          "Not written: av_sub_chap_att_Chapters.txt", "Not written: av_sub_chap_att_Tags.xml",
                          "Thrown away: av_sub_chap_att_Chapters.txt, av_sub_chap_att_Tags.xml, cover.png, notes.txt",
                          "Extraction failed."}));
    QVERIFY(log.mid(log.indexOf("Extraction started."), 3).join('\n').contains("The attachment #1"));
    QCOMPARE(QDir(mountPoint).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"fill"});
}

// A copy the user can't write to (a read-only mount stands in for it, since root writes anywhere else):
// the tool is proposed from PATH, the settings go to the user's configuration folder, the job file to the
// runtime folder, the extraction is the tool's own, and the next start asks nothing.
void WizardE2eTest::readOnlyProgramFolder() {
    QTemporaryDir work;
    const QString program = work.path() + "/program/";
    QVERIFY(QDir().mkpath(program));
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "ro,size=16k", "tmpfs", program}) != 0)
        QSKIP("a read-only folder can't be mounted here");
    struct Unmount {
        QString at;
        ~Unmount() { QProcess::execute("umount", {at}); }
    } unmount{program};
    const QString out = work.path() + "/out/", ref = work.path() + "/ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    {
        FormFixture f(false);
        f.programFolder = program;
        f.destroy();
        f.create();
        QCOMPARE(f.form->SettingsPath(), f.folder() + "config/kodra-wizard/Kodra.ini");
        QString proposed;
        QTimer::singleShot(0, f.browse.get(), [&] {
            proposed = f.browse->edBrowsePath->text();
            QTest::mouseClick(f.browse->btnOk, Qt::LeftButton);
        });
        User user(f);
        QCOMPARE(proposed, kTool);
        user.open(testData("av_sub_chap_att.mkv"));
        user.chooseOutputFolder(out);
        user.tick({0, 1, 3});
        if (QTest::currentTestFailed()) return;
        QVERIFY(QFileInfo(f.form->BatchPath()).absolutePath() == f.folder() + "runtime");
        QVERIFY(QFileInfo::exists(f.form->BatchPath()));
        user.extract();
        QVERIFY(user.waitForEnd());
        user.verifyEnded("Extraction completed.");
        QCOMPARE(f.dialogs.count("error"), 0);
        f.destroy();
        QVERIFY(QFile(f.folder() + "config/kodra-wizard/Kodra.ini").exists());
        // The next start: no question.
        f.create();
        bool asked = false;
        QTimer::singleShot(0, f.browse.get(), [&] {
            asked = QApplication::activeModalWidget() == f.browse.get();
            if (asked) f.browse->reject();
        });
        f.form->show();
        QVERIFY(!asked);
        QCOMPARE(f.form->ToolPath(), kTool);
    }
    QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    compareWithDirect(testData("av_sub_chap_att.mkv"), out, ref,
                      {"av_sub_chap_att_track1.avi", "av_sub_chap_att_track2.aac", "notes.txt"},
                      {{"tracks", "0:@av_sub_chap_att_track1.avi", "1:@av_sub_chap_att_track2.aac"},
                       {"attachments", "1:@notes.txt"}});
}

// Two wizards started from one folder, at once: each runs its own job into its own folder, and one
// quitting leaves the other's job in place.
void WizardE2eTest::twoWizardsAtOnce() {
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const QString program = root + "program/", config = root + "config/", runtime = root + "runtime/";
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(runtime));
    writeFile(program + "Kodra.ini", "[PATH]\nmkvtoolnix_folder=" + kTool.toUtf8() + "\n");
    struct Instance {
        QString out, control;
        std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
        QString batch;
    } instances[2] = {{root + "outA/", root + "controlA/", std::make_unique<QProcess>(), {}},
                      {root + "outB/", root + "controlB/", std::make_unique<QProcess>(), {}}};
    const QString inputs[2] = {testData("plain.mkv"), testData("flac_cue.mka")};
    for (int i = 0; i < 2; ++i) {
        Instance& in = instances[i];
        QVERIFY(QDir().mkpath(in.out) && QDir().mkpath(in.control));
        in.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        in.process->start(KODRA_WIZARD_INSTANCE, {program, config, runtime, inputs[i], in.out, in.control});
    }
    for (Instance& in : instances) in.batch = lineFrom(*in.process, "batch");
    QVERIFY(!instances[0].batch.isEmpty() && !instances[1].batch.isEmpty());
    QVERIFY(instances[0].batch != instances[1].batch);
    for (Instance& in : instances) {
        QVERIFY(QFileInfo::exists(in.batch));
        QFile(in.control + "go").open(QIODevice::WriteOnly);
    }
    for (Instance& in : instances)
        QVERIFY(lineFrom(*in.process, "log").endsWith(QLatin1String("Extraction completed.")));
    QCOMPARE(filesIn(instances[0].out), (std::set<QString>{"plain_track1.avi"}));
    QCOMPARE(filesIn(instances[1].out),
             (std::set<QString>{"flac_cue_track1.flac", "flac_cue_Chapters.txt", "flac_cue_Tags.xml", "flac_cue.cue"}));
    QFile(instances[1].control + "quit").open(QIODevice::WriteOnly);
    QVERIFY(instances[1].process->waitForFinished(30000));
    QVERIFY(!QFileInfo::exists(instances[1].batch));
    QVERIFY(QFileInfo::exists(instances[0].batch));  // the other wizard's job is still there
    QFile(instances[0].control + "quit").open(QIODevice::WriteOnly);
    QVERIFY(instances[0].process->waitForFinished(30000));
    QVERIFY(!QFileInfo::exists(instances[0].batch));
    QCOMPARE(QDir(program).entryList(QDir::Files), QStringList{"Kodra.ini"});
}

void WizardE2eTest::endingSignalDuringAJob_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM (a logout)") << int(SIGTERM);
    QTest::newRow("SIGHUP (the terminal closed)") << int(SIGHUP);
    QTest::newRow("SIGINT (Ctrl+C in the terminal)") << int(SIGINT);
}

// A wizard in a process of its own, its job running on a slow tool (a script that has written part of its
// output and waits for a child of its own that ignores SIGTERM), gets a signal that ends programs: it ends
// as Quit with Yes ends it. The tool's processes are gone, the output folder holds what it held before (no
// work folder, nothing partial), the job file is gone and the settings are saved; the exit status is 128 +
// the signal.
void WizardE2eTest::endingSignalDuringAJob() {
    QFETCH(int, signal);
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const QString program = root + "program/", config = root + "config/", runtime = root + "runtime/",
                  out = root + "out/", control = root + "control/";
    for (const QString& folder : {program, runtime, out, control}) QVERIFY(QDir().mkpath(folder));
    const QString tool =
        writeStandInTool(root + "mkvextract", QStringLiteral("[ \"$2\" = tracks ] || exit 0\n"
                                                             "write_outputs \"$@\"\n"
                                                             "head -c 1000000 /dev/zero >> \"${3#*:}\"\n"
                                                             "echo $$ > '%1tool'\n"
                                                             "(trap '' TERM; exec sleep 300) &\n"
                                                             "echo $! > '%1child'\n"
                                                             ": > '%1working'\n"
                                                             "wait\n")
                                                  .arg(control)
                                                  .toUtf8());
    writeFile(program + "Kodra.ini", "[PATH]\nmkvtoolnix_folder=" + tool.toUtf8() + "\n");
    writeFile(out + "notes.txt", "mine");
    const std::map<QString, qint64> before = everythingIn(out);

    QProcess wizard;
    wizard.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wizard.start(KODRA_WIZARD_INSTANCE, {program, config, runtime, testData("plain.mkv"), out, control});
    const QString batch = lineFrom(wizard, "batch");
    QVERIFY(!batch.isEmpty());
    writeFile(control + "go", "");
    QVERIFY(waitFor([&] { return QFileInfo::exists(control + "working"); }, 60000));
    QVERIFY(everythingIn(out) != before);  // the work folder, with part of the output
    const qint64 toolPid = fileText(control + "tool").trimmed().toLongLong();
    const qint64 childPid = fileText(control + "child").trimmed().toLongLong();
    QVERIFY(toolPid > 0 && childPid > 0);

    ::kill(pid_t(wizard.processId()), signal);
    QVERIFY(wizard.waitForFinished(60000));
    QCOMPARE(wizard.exitStatus(), QProcess::NormalExit);
    QCOMPARE(wizard.exitCode(), 128 + signal);
    QVERIFY(processGone(toolPid));
    QVERIFY(waitFor([&] { return processGone(childPid); }));  // it ignores SIGTERM: ended by force
    QCOMPARE(everythingIn(out), before);
    QVERIFY(!QFileInfo::exists(batch));
    QCOMPARE(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    QVERIFY(fileText(program + "Kodra.ini").contains("[FORM]"));
}

void WizardE2eTest::endingSignalOfTheProgram_data() {
    QTest::addColumn<bool>("firstStart");         // no settings: the tool-location dialog is open
    QTest::addColumn<bool>("hangupIgnored");      // started with SIGHUP ignored, as nohup starts it
    QTest::addColumn<QList<int>>("signalsSent");  // in this order
    QTest::addColumn<int>("status");
    QTest::newRow("first start, SIGTERM") << true << false << QList<int>{SIGTERM} << 143;
    QTest::newRow("first start, SIGHUP") << true << false << QList<int>{SIGHUP} << 129;
    QTest::newRow("first start, SIGINT") << true << false << QList<int>{SIGINT} << 130;
    QTest::newRow("window open, SIGTERM") << false << false << QList<int>{SIGTERM} << 143;
    QTest::newRow("under nohup, SIGHUP then SIGTERM") << false << true << QList<int>{SIGHUP, SIGTERM} << 143;
}

// The program itself (a copy, whose settings go beside it) gets a signal that ends programs: it ends at
// once as Quit ends it, without asking, a dialog open or not, with its settings saved; its exit status
// is 128 + the signal. A signal that was ignored when it started stays ignored.
void WizardE2eTest::endingSignalOfTheProgram() {
    QFETCH(bool, firstStart);
    QFETCH(bool, hangupIgnored);
    QFETCH(QList<int>, signalsSent);
    QFETCH(int, status);
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const QString program = root + "program/", runtime = root + "runtime/";
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(QFile::copy(KODRA_WIZARD, program + "kodra-wizard"));
    if (!firstStart) writeFile(program + "Kodra.ini", "[PATH]\nmkvtoolnix_folder=" + kTool.toUtf8() + "\n");

    QProcess wizard;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("XDG_CONFIG_HOME", root + "config");
    wizard.setProcessEnvironment(environment);
    wizard.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wizard.setChildProcessModifier([hangupIgnored] {
        for (int signal : {SIGTERM, SIGINT}) ::signal(signal, SIG_DFL);
        ::signal(SIGHUP, hangupIgnored ? SIG_IGN : SIG_DFL);
    });
    wizard.start(program + "kodra-wizard", {});
    QVERIFY(wizard.waitForStarted());
    const qint64 pid = wizard.processId();
    const quint64 ending = signalBit(SIGTERM) | signalBit(SIGINT) | (hangupIgnored ? 0 : signalBit(SIGHUP));
    QVERIFY(
        waitFor([&] { return (caughtSignals(pid) & ending) == ending || wizard.state() != QProcess::Running; }, 30000));
    if (hangupIgnored) QCOMPARE(caughtSignals(pid) & signalBit(SIGHUP), quint64(0));
    for (int signal : signalsSent) ::kill(pid_t(pid), signal);
    QVERIFY(wizard.waitForFinished(60000));
    QCOMPARE(wizard.exitStatus(), QProcess::NormalExit);
    QCOMPARE(wizard.exitCode(), status);
    const QString ini = fileText(program + "Kodra.ini");
    QVERIFY2(ini.contains("[FORM]"), qPrintable(ini));
    QCOMPARE(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

// One small file per codec of today, made here: by ffmpeg where it can encode it, through mkvmerge where
// only mkvmerge writes the codec identifier the tool takes (WebVTT), from a hand-built stream where
// nothing here encodes it (PGS). Extracted through the window with the expected extension, byte for byte
// what the tool writes when run directly.
void WizardE2eTest::todaysCodecs_data() {
    QTest::addColumn<QStringList>("ffmpeg");  // the encoding arguments; empty: made otherwise
    QTest::addColumn<QString>("source");      // a file for mkvmerge to take: "vtt", "sup"
    QTest::addColumn<QString>("extension");
    const QStringList video{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=0.5"};
    const QStringList audio{"-f", "lavfi", "-i", "sine=duration=0.5:sample_rate=48000"};
    QTest::newRow("HEVC") << video + QStringList{"-c:v", "libx265", "-x265-params", "log-level=none"} << ""
                          << "h265";
    QTest::newRow("AV1") << video + QStringList{"-c:v", "libaom-av1", "-cpu-used", "8"} << ""
                         << "ivf";
    QTest::newRow("VP8") << video + QStringList{"-c:v", "libvpx"} << ""
                         << "ivf";
    QTest::newRow("VP9") << video + QStringList{"-c:v", "libvpx-vp9"} << ""
                         << "ivf";
    QTest::newRow("Theora") << video + QStringList{"-c:v", "libtheora"} << ""
                            << "ogv";
    QTest::newRow("Opus") << audio + QStringList{"-c:a", "libopus"} << ""
                          << "opus";
    QTest::newRow("E-AC3") << audio + QStringList{"-c:a", "eac3"} << ""
                           << "eac3";
    QTest::newRow("TrueHD") << audio + QStringList{"-strict", "-2", "-c:a", "truehd"} << ""
                            << "thd";
    QTest::newRow("MLP") << audio + QStringList{"-strict", "-2", "-c:a", "mlp"} << ""
                         << "mlp";
    QTest::newRow("ALAC") << audio + QStringList{"-c:a", "alac"} << ""
                          << "caf";
    QTest::newRow("WebVTT") << QStringList{} << "vtt"
                            << "vtt";
    QTest::newRow("PGS") << QStringList{} << "sup"
                         << "sup";
    // Codecs the tool has no format for: their data, whole (--fullraw), which for MPEG-4 Visual and Motion
    // JPEG is a stream that players take as it is.
    QTest::newRow("MPEG-4 Visual") << video + QStringList{"-c:v", "mpeg4"} << ""
                                   << "m4v";
    QTest::newRow("Motion JPEG") << video + QStringList{"-c:v", "mjpeg"} << ""
                                 << "mjpeg";
    QTest::newRow("DivX 3") << video + QStringList{"-c:v", "msmpeg4v3"} << ""
                            << "raw";
    QTest::newRow("ProRes") << video + QStringList{"-c:v", "prores"} << ""
                            << "raw";
    QTest::newRow("float PCM") << audio + QStringList{"-c:a", "pcm_f32le"} << ""
                               << "raw";
    QTest::newRow("ACM") << audio + QStringList{"-c:a", "adpcm_ima_wav"} << ""
                         << "raw";
}

void WizardE2eTest::todaysCodecs() {
    QFETCH(QStringList, ffmpeg);
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QTemporaryDir work;
    const QString root = work.path() + "/", input = root + "codec.mkv";
    const QString out = root + "out/", ref = root + "ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    if (!ffmpeg.isEmpty()) {
        QCOMPARE(QProcess::execute("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y", "-threads", "1"} + ffmpeg +
                                                 QStringList{input}),
                 0);
    } else {
        QFile stream(root + "stream." + source);
        QVERIFY(stream.open(QIODevice::WriteOnly));
        if (source == "vtt") {
            stream.write("WEBVTT\n\n00:00.100 --> 00:00.400\nHello\n\n00:00.500 --> 00:00.900\nWorld\n");
        } else {
            // Two presentation segments (composition, window, end) of a 64 x 48 PGS stream.
            const auto segment = [](quint32 pts, quint8 type, const QByteArray& data) {
                QByteArray s("PG");
                for (int shift = 24; shift >= 0; shift -= 8) s.append(char(pts >> shift));
                s.append(4, '\0');
                s.append(char(type)).append(char(data.size() >> 8)).append(char(data.size()));
                return s + data;
            };
            for (int i = 0; i < 2; ++i) {
                const QByteArray composition("\x00\x40\x00\x30\x10\x00", 6);
                const QByteArray pcs = composition + char(i) + char(i == 0 ? 0x80 : 0) + QByteArray(3, '\0');
                const quint32 pts = i == 0 ? 9000 : 45000;
                stream.write(segment(pts, 0x16, pcs) + segment(pts, 0x17, QByteArray(1, '\0')) +
                             segment(pts, 0x80, {}));
            }
        }
        stream.close();
        QCOMPARE(QProcess::execute("mkvmerge", {"--quiet", "-o", input, stream.fileName()}), 0);
    }
    FormFixture f;
    User user(f);
    user.open(input);
    QVERIFY(itemTexts(user.form().chListTracks).value(0).startsWith("Track 1: "));
    user.chooseOutputFolder(out);
    user.tick({0});
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    const QString name = "codec_track1." + extension;
    const bool data = QStringList{"m4v", "mjpeg", "raw"}.contains(extension);
    compareWithDirect(input, out, ref, {name},
                      {data ? QStringList{"tracks", "--fullraw", "0:@" + name} : QStringList{"tracks", "0:@" + name}});
    if (extension == "m4v" || extension == "mjpeg") {
        // The stream alone gives the pictures of the file.
        const auto pictures = [](const QString& file) {
            QProcess p;
            p.start("ffmpeg", {"-nostdin", "-v", "error", "-i", file, "-map", "0:v", "-f", "framemd5", "-"});
            p.waitForFinished();
            QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
            lines.removeIf([](const QByteArray& line) { return line.startsWith('#') || line.isEmpty(); });
            for (QByteArray& line : lines) line = line.mid(line.lastIndexOf(',') + 1);  // the picture's sum
            return lines;
        };
        QVERIFY(!pictures(input).isEmpty());
        QCOMPARE(pictures(out + name), pictures(input));
    }
}

// Timestamps and cues of the ticked tracks, as the tool writes them; cues only where the index has any.
void WizardE2eTest::timestampsAndCues() {
    QTemporaryDir work;
    const QString out = work.path() + "/out/", ref = work.path() + "/ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    FormFixture f;
    User user(f);
    user.open(testData("av_sub_chap_att.mkv"));
    user.chooseOutputFolder(out);
    QTest::mouseClick(user.form().cbTimestamps, Qt::LeftButton, {}, QPoint(5, user.form().cbTimestamps->height() / 2));
    QTest::mouseClick(user.form().cbCues, Qt::LeftButton, {}, QPoint(5, user.form().cbCues->height() / 2));
    QVERIFY(user.form().cbTimestamps->isChecked() && user.form().cbCues->isChecked());
    user.tick({0, 1, 2});
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    // mkvmerge indexes the video and the subtitles, not the audio.
    compareWithDirect(
        testData("av_sub_chap_att.mkv"), out, ref,
        {"av_sub_chap_att_track1.avi", "av_sub_chap_att_track2.aac", "av_sub_chap_att_track3.srt",
         "av_sub_chap_att_track1_timestamps.txt", "av_sub_chap_att_track2_timestamps.txt",
         "av_sub_chap_att_track3_timestamps.txt", "av_sub_chap_att_track1_cues.txt", "av_sub_chap_att_track3_cues.txt"},
        {{"tracks", "0:@av_sub_chap_att_track1.avi", "1:@av_sub_chap_att_track2.aac", "2:@av_sub_chap_att_track3.srt"},
         {"timestamps_v2", "0:@av_sub_chap_att_track1_timestamps.txt", "1:@av_sub_chap_att_track2_timestamps.txt",
          "2:@av_sub_chap_att_track3_timestamps.txt"},
         {"cues", "0:@av_sub_chap_att_track1_cues.txt", "2:@av_sub_chap_att_track3_cues.txt"}});
    // The options stay for the next file.
    user.form().Wizard->PressButton(bkBack);
    user.form().Wizard->PressButton(bkBack);
    user.open(testData("plain.mkv"));
    QVERIFY(user.form().cbTimestamps->isChecked() && user.form().cbCues->isChecked());
}

// What the reader says of each fixture's index, against the tool: a track with cue points gets one line
// of cues per point, a track without any is refused.
void WizardE2eTest::cuePointsAgreeWithTheTool() {
    QTemporaryDir work;
    for (const char* fixture : {"av_sub_chap_att.mkv", "flac_cue.mka", "plain.mkv", "ffmpeg_layout.mkv",
                                "languages_bcp47.mkv", "live_unknown_size.mkv"}) {
        const kodra::InspectionResult r = kodra::inspectMatroska(testData(fixture).toStdString(), {});
        QVERIFY(r.valid);
        for (const kodra::ContentItem& item : r.items) {
            if (item.kind != kodra::ItemKind::Track) continue;
            const QString cues = work.path() + "/cues.txt";
            QFile::remove(cues);
            const QByteArray output =
                runDirect(testData(fixture), {"cues", QString::number(item.trackPosition) + ":" + cues});
            const QString what = QStringLiteral("%1 track %2").arg(fixture).arg(item.trackPosition);
            if (item.cuePoints == 0) {
                QVERIFY2(output.isNull(), qPrintable(what));  // refused
                continue;
            }
            QVERIFY2(!output.isNull(), qPrintable(what));
            QCOMPARE(fileBytes(cues).count('\n'), item.cuePoints);
        }
    }
}

namespace {

// Makes a set of episodes with mkvmerge: video, English and German audio, English subtitles named
// "Forced" (flagged so) and "Full", chapters; the episodes in `withoutGerman` lack the German audio.
QStringList makeEpisodes(const QString& folder, int count, const std::set<int>& withoutGerman) {
    const auto ff = [](const QStringList& args) {
        return QProcess::execute("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y", "-threads", "1"} + args);
    };
    const QString video = folder + "v.avi", english = folder + "en.flac", german = folder + "de.flac";
    if (ff({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1", "-c:v", "mpeg4", "-vtag", "XVID", video}) ||
        ff({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a", "flac", english}) ||
        ff({"-f", "lavfi", "-i", "sine=frequency=330:duration=1", "-c:a", "flac", german}))
        return {};
    const QString forced = folder + "forced.srt", full = folder + "full.srt", chapters = folder + "chapters.txt";
    writeFile(forced, "1\n00:00:00,100 --> 00:00:00,400\nSign\n");
    writeFile(full, "1\n00:00:00,100 --> 00:00:00,400\nSign\n\n2\n00:00:00,500 --> 00:00:00,900\nWords\n");
    writeFile(chapters, "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Cold open\nCHAPTER02=00:00:00.500\nCHAPTER02NAME=Act\n");
    QStringList episodes;
    for (int i = 1; i <= count; ++i) {
        const QString episode = folder + QStringLiteral("ep%1.mkv").arg(i);
        QStringList args{"--quiet", "-o", episode, "--chapters", chapters, video, "--language", "0:eng", english};
        if (!withoutGerman.count(i))
            args << "--language"
                 << "0:ger" << german;
        args << "--language"
             << "0:eng"
             << "--track-name"
             << "0:Forced"
             << "--forced-display-flag"
             << "0:yes" << forced << "--language"
             << "0:eng"
             << "--track-name"
             << "0:Full" << full;
        if (QProcess::execute("mkvmerge", args) != 0) return {};
        episodes << episode;
    }
    return episodes;
}

// A file made by mkvmerge from `base` with these attachments (name, bytes), in order.
bool withAttachments(const QString& output, const QString& base, const QList<QPair<QString, QByteArray>>& files) {
    QStringList args{"--quiet", "-o", output};
    QTemporaryDir sources;
    int n = 0;
    for (const auto& [name, bytes] : files) {
        const QString source = sources.path() + QStringLiteral("/%1").arg(++n);
        writeFile(source, bytes);
        args << "--attachment-name" << name << "--attachment-mime-type"
             << "application/octet-stream"
             << "--attach-file" << source;
    }
    return QProcess::execute("mkvmerge", args << base) == 0;
}

// An exFAT image through FUSE on a loop device, mounted at folder + "stick/" for as long as it lives: what
// a USB stick is. problem: why it can't be had here (empty when it is mounted).
struct ExfatStick {
    explicit ExfatStick(const QString& folder) : at(folder + "stick/") {
        const auto sh = [](const QString& command) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start("sh", {"-c", command});
            p.waitForFinished(20000);
            return std::make_pair(p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                                  QString::fromUtf8(p.readAll()).trimmed());
        };
        const QString image = folder + "stick.img";
        QDir().mkpath(at);
        const auto [made, why] = sh("truncate -s 16M '" + image + "' && mkfs.exfat '" + image +
                                    "' >/dev/null && losetup -f --show '" + image + "'");
        device = why.split('\n').back();
        if (made != 0 || !device.startsWith("/dev/loop")) {
            problem = "no exFAT image here: " + why;
            device.clear();
            return;
        }
        const auto [mounted, mountWhy] = sh("mount.exfat-fuse '" + device + "' '" + at + "'");
        if (mounted != 0) problem = "the exFAT image can't be mounted here: " + mountWhy;
    }
    // Mounted again: what is read then is what the disk holds, not what the system still has of it (a
    // name replaced through another spelling still shows its file's old bytes until then).
    bool remount() const {
        return QProcess::execute("umount", {at}) == 0 && QProcess::execute("mount.exfat-fuse", {device, at}) == 0;
    }
    ~ExfatStick() {
        if (device.isEmpty()) return;
        QProcess::execute("umount", {at});
        QProcess::execute("losetup", {"-d", device});
    }
    const QString at;
    QString device;
    QString problem;
};

// A VobSub subtitle track with two pictures' worth of data, for the tool to write as NAME.idx and NAME.sub;
// and an attachment named NAME.sub of its own.
QByteArray vobSubFile(const QByteArray& attachmentName) {
    using namespace kodra::mtr;
    using namespace kodra::mtr::test;
    constexpr uint32_t kCodecPrivate = 0x63A2, kSimpleBlock = 0xA3, kClusterTimestamp = 0xE7, kFileUid = 0x46AE;
    const Bytes track =
        el(id::kTrackEntry, {uintEl(id::kTrackNumber, 1), uintEl(id::kTrackUid, 5), uintEl(id::kTrackType, 17),
                             strEl(id::kCodecId, "S_VOBSUB"), strEl(kCodecPrivate, "size: 720x480\n")});
    // Track 1, time 0, a key frame; a picture's worth of zeros.
    const Bytes block = cat({Bytes{0x81, 0x00, 0x00, 0x80}, Bytes(16, 0x00)});
    const Bytes cluster = el(id::kCluster, {uintEl(kClusterTimestamp, 0), el(kSimpleBlock, block)});
    const Bytes attached = el(
        id::kAttachedFile, {strEl(id::kFileName, attachmentName.toStdString()), strEl(id::kFileMimeType, "text/plain"),
                            uintEl(kFileUid, 9), el(id::kFileData, Bytes(7, 'a'))});
    const Bytes file =
        cat({ebmlHeader(), el(id::kSegment, {el(id::kInfo, {uintEl(id::kTimestampScale, 1000000)}),
                                             el(id::kTracks, {track}), cluster, el(id::kAttachments, {attached})})});
    return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

}  // namespace

// A season in one job: the English and German audio, the forced subtitles and the chapters of the first
// episode stand for theirs in every other; each episode is a run of its own, its outputs byte for byte
// what the tool writes when run directly on it. The episode without German audio and a file that isn't
// Matroska are named in the summary and in the log.
void WizardE2eTest::aSeasonInOneJob() {
    QTemporaryDir work;
    const QString root = work.path() + "/", out = root + "out/", ref = root + "ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    QStringList files = makeEpisodes(root, 6, {4});
    QCOMPARE(files.size(), 6);
    QFile notes(root + "notes.mkv");
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a Matroska file\n");
    notes.close();
    files.insert(3, notes.fileName());

    FormFixture f;
    User user(f);
    // What page 3 says of the files while they run.
    std::set<QString> fileLines;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (f.form->jobRunning()) fileLines.insert(f.form->lblJobSize->text());
    });
    watch.start(1);
    user.openTogether(files);
    if (QTest::currentTestFailed()) return;
    const QStringList summary = memoLines(user.form().Memo1);
    QVERIFY2(summary.contains("Also: ep2.mkv: 5 tracks, chapters"), qPrintable(summary.join('\n')));
    QVERIFY(summary.contains("Also: ep4.mkv: 4 tracks, chapters"));
    QVERIFY(summary.contains("Also: notes.mkv: not a Matroska file, left out"));
    QVERIFY(logMessages(user.form()).contains("Also: notes.mkv: not a Matroska file, left out"));
    user.chooseOutputFolder(out);
    user.form().cbFilesAtOnce->setCurrentIndex(4);  // four at once
    // ep1's rows: 0 video, 1 English audio, 2 German audio, 3 forced and 4 full subtitles, 5 chapters, 6 tags.
    user.tick({1, 2, 3, 5});
    if (QTest::currentTestFailed()) return;
    QCOMPARE(user.form().lblSelection->text(),
             QStringLiteral("6 files: 17 tracks, 6 chapter files; no German audio track in ep4"));
    QVERIFY(logMessages(user.form()).contains("ep4.mkv has no German audio track"));
    QCOMPARE(memoLines(user.form().MemoExtract).size(), 6);  // a line per file
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    const QStringList log = logMessages(user.form());
    for (const char* episode : {"ep1.mkv", "ep2.mkv", "ep3.mkv", "ep4.mkv", "ep5.mkv", "ep6.mkv"})
        QVERIFY2(log.contains(QStringLiteral("Completed: %1").arg(episode)), qPrintable(log.join('\n')));
    QVERIFY2(fileLines.count("0 of 6 done, 4 running"),
             qPrintable(QStringList(fileLines.begin(), fileLines.end()).join('\n')));
    for (const QString& line : fileLines)
        QVERIFY2(!line.endsWith(" 5 running") && !line.endsWith(" 6 running"), qPrintable(line));

    std::set<QString> expected;
    for (int i = 1; i <= 6; ++i) {
        const QString base = QStringLiteral("ep%1").arg(i);
        const QString input = root + base + ".mkv";
        QStringList names, tracks{"tracks"};
        if (i == 4) {
            names << base + "_track2.flac" << base + "_track3.srt";
            tracks << "1:@" + base + "_track2.flac"
                   << "2:@" + base + "_track3.srt";
        } else {
            names << base + "_track2.flac" << base + "_track3.flac" << base + "_track4.srt";
            tracks << "1:@" + base + "_track2.flac"
                   << "2:@" + base + "_track3.flac"
                   << "3:@" + base + "_track4.srt";
        }
        names << base + "_Chapters.txt";
        for (QStringList args : {tracks, QStringList{"chapters", "-s", "@" + base + "_Chapters.txt"}}) {
            for (QString& word : args) word.replace(QLatin1Char('@'), ref);
            QVERIFY2(!runDirect(input, args).isNull(), qPrintable(args.join(' ')));
        }
        for (const QString& name : names) {
            expected.insert(name);
            QVERIFY2(fileBytes(out + name) == fileBytes(ref + name) && !fileBytes(ref + name).isEmpty(),
                     qPrintable(name));
        }
    }
    QCOMPARE(filesIn(out), expected);
}

// Episodes of the same names from two folders, no folder chosen: each file's outputs go beside it, under
// its own name (nothing numbered against the other folder's), and no folder keeps anything of the job's.
void WizardE2eTest::aSeasonFromTwoFolders() {
    QTemporaryDir work;
    const QString root = work.path() + "/", ref = root + "ref/";
    const QStringList folders{root + "s1/", root + "s2/"};
    QStringList files;
    std::vector<std::set<QString>> before;
    for (const QString& folder : folders) {
        QVERIFY(QDir().mkpath(folder));
        files += makeEpisodes(folder, 2, {});
        before.push_back(filesIn(folder));
    }
    QCOMPARE(files.size(), 4);
    QVERIFY(QDir().mkpath(ref));

    FormFixture f;
    User user(f);
    user.openTogether(files);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(user.form().edSave->text(), QString());
    QCOMPARE(user.form().edSave->placeholderText(), QStringLiteral("Beside each file"));
    QVERIFY(user.form().Wizard->IsButtonEnabled(user.form().Page1, bkNext));
    user.next();
    QCOMPARE(user.form().Wizard->ActivePage(), user.form().Page2);
    user.tick({2});  // the German audio track
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    for (int k = 0; k < folders.size(); ++k) {
        std::set<QString> expected = before[k];
        for (const char* name : {"ep1_track3.flac", "ep2_track3.flac"}) {
            expected.insert(name);
            const QString input = folders[k] + QString(name).left(3) + ".mkv", direct = ref + name;
            QVERIFY(!runDirect(input, {"tracks", "2:" + direct}).isNull());
            QVERIFY2(fileBytes(folders[k] + name) == fileBytes(direct) && !fileBytes(direct).isEmpty(),
                     qPrintable(folders[k] + name));
        }
        QCOMPARE(filesIn(folders[k]), expected);
        QCOMPARE(QDir(folders[k]).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// Abort while the second file of three runs: the tool ends, the third file never starts, and the log
// says what was done and what wasn't.
void WizardE2eTest::abortInTheMiddleOfASet() {
    const QString big = bigFile();
    QVERIFY(!big.isEmpty());
    QTemporaryDir work;
    const QString root = work.path() + "/", out = root + "out/", ref = root + "ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    for (const char* name : {"first.mkv", "third.mkv"})
        QCOMPARE(QProcess::execute(
                     "ffmpeg", {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                "sine=sample_rate=192000:duration=1", "-ac", "8", "-c:a", "pcm_s32be", root + name}),
                 0);
    QVERIFY(QFile::copy(big, root + "second.mkv"));
    FormFixture f;
    User user(f);
    user.openTogether({root + "first.mkv", root + "second.mkv", root + "third.mkv"});
    user.chooseOutputFolder(out);
    user.form().cbFilesAtOnce->setCurrentIndex(1);  // one after another
    user.tick({0});
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(waitFor([&] { return QFileInfo(workFile(out, "second_track1.wav")).size() > 20 * 1000 * 1000; }, 60000));
    QTest::mouseClick(user.form().btnExtract, Qt::LeftButton);  // Abort
    QVERIFY2(waitFor([&] { return processesNaming(root + "second.mkv").isEmpty(); }, 1000),
             "the tool still runs 1 s after Abort");
    QTest::qWait(300);
    QVERIFY(processesNaming(root + "third.mkv").isEmpty());
    QVERIFY(user.waitForEnd(5000));
    user.verifyEnded("Extraction aborted.");
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 6),
             (QStringList{"Completed: first.mkv", "Written: first_track1.wav", "Aborted: second.mkv",
                          "Thrown away: second_track1.wav", "Not started: third.mkv", "Extraction aborted."}));
    // The first file's output is there, as the tool writes it run directly; nothing else is.
    QCOMPARE(everythingIn(out).size(), std::size_t(1));
    compareWithDirect(root + "first.mkv", out, ref, {"first_track1.wav"}, {{"tracks", "0:@first_track1.wav"}});
}

// The second file of three breaks while the job runs (after the job has checked it against what was
// opened): the tool fails on it, the third still runs, and the job ends failed, naming the file.
void WizardE2eTest::aFailingFileInTheMiddleOfASet() {
    QTemporaryDir work;
    const QString root = work.path() + "/", out = root + "out/";
    QVERIFY(QDir().mkpath(out));
    for (const char* name : {"first.mkv", "second.mkv", "third.mkv"})
        QCOMPARE(QProcess::execute("ffmpeg", {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1",
                                              "-c:a", "pcm_s16le", root + name}),
                 0);
    FormFixture f;
    User user(f);
    user.openTogether({root + "first.mkv", root + "second.mkv", root + "third.mkv"});
    user.chooseOutputFolder(out);
    user.form().cbFilesAtOnce->setCurrentIndex(1);  // one after another: the second waits for the first
    user.tick({0});
    if (QTest::currentTestFailed()) return;
    user.extract();
    writeFile(root + "second.mkv", "no longer Matroska\n");
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    const QStringList log = logMessages(user.form());
    const qsizetype first = log.indexOf("Completed: first.mkv"), failed = log.indexOf("Failed: second.mkv"),
                    third = log.indexOf("Completed: third.mkv");
    QVERIFY2(first >= 0 && failed > first && third > failed, qPrintable(log.join('\n')));
    QVERIFY(log.mid(first, third - first).contains("Not written: second_track1.wav"));
    QVERIFY(QFileInfo(out + "first_track1.wav").size() > 0 && QFileInfo(out + "third_track1.wav").size() > 0);
    QVERIFY(!QFileInfo::exists(out + "second_track1.wav"));
}

// Outputs go only where the job puts them: an attachment named like another input of the job, in the inputs'
// own folder, gets a name of its own; links and a FIFO named like outputs are replaced as directory
// entries, never written through; through a link to the inputs' folder an input is still never replaced.
void WizardE2eTest::outputsNeverReachOutsideTheFolder() {
    QTemporaryDir work;
    const QString root = work.path() + "/", media = root + "media/";
    QVERIFY(QDir().mkpath(media));
    writeFile(root + "victim", "precious");
    QVERIFY(
        withAttachments(media + "ep1.mkv", testData("plain.mkv"),
                        {{"ep2.mkv", "29 bytes that are no Matroska"}, {"cover.jpg", "JPEG"}, {"font.ttf", "TTF"}}));
    QVERIFY(QFile::copy(testData("plain.mkv"), media + "ep2.mkv"));
    const QByteArray ep2 = fileBytes(media + "ep2.mkv");
    QVERIFY(QFile::link("../victim", media + "cover.jpg"));
    QVERIFY(QFile::link("../victim3", media + "font.ttf"));  // dangling
    QCOMPARE(::mkfifo(QFile::encodeName(media + "ep1_track1.avi").constData(), 0600), 0);

    {
        FormFixture f;
        User user(f);
        user.openTogether({media + "ep1.mkv", media + "ep2.mkv"});
        user.chooseOutputFolder(media);
        user.tick();
        if (QTest::currentTestFailed()) return;
        f.dialogs.confirms = {true};
        user.extract();
        QVERIFY(user.waitForEnd());
        user.verifyEnded("Extraction completed.");
        const QString asked = f.dialogs.last("confirm")->text;
        QVERIFY2(asked.startsWith("When the job succeeds, it replaces these:") &&
                     asked.contains("cover.jpg (a symbolic link: the link is replaced, not what it points to)") &&
                     asked.contains("font.ttf (a symbolic link: the link is replaced, not what it points to)") &&
                     asked.contains("ep1_track1.avi (a FIFO, not a file)"),
                 qPrintable(asked));
    }
    QCOMPARE(fileBytes(root + "victim"), QByteArray("precious"));
    QVERIFY(!QFileInfo::exists(root + "victim3"));
    QCOMPARE(fileBytes(media + "ep2.mkv"), ep2);  // the input stays whole
    QCOMPARE(fileBytes(media + "ep2 (2).mkv"), QByteArray("29 bytes that are no Matroska"));
    QCOMPARE(kodra::placeKind((media + "cover.jpg").toStdString()), kodra::PlaceKind::File);
    QCOMPARE(fileBytes(media + "cover.jpg"), QByteArray("JPEG"));
    QCOMPARE(fileBytes(media + "font.ttf"), QByteArray("TTF"));
    QCOMPARE(kodra::placeKind((media + "ep1_track1.avi").toStdString()), kodra::PlaceKind::File);
    QVERIFY(QFileInfo(media + "ep2_track1.avi").size() > 0);

    // Through a link to its own folder, a file's attachment named like the file itself.
    QVERIFY(withAttachments(media + "film.mkv", testData("plain.mkv"), {{"film.mkv", "not the film"}}));
    const QByteArray film = fileBytes(media + "film.mkv");
    QVERIFY(QFile::link(media, root + "linked"));
    {
        FormFixture f;
        User user(f);
        user.open(media + "film.mkv");
        user.chooseOutputFolder(root + "linked/");
        user.tick({1});
        if (QTest::currentTestFailed()) return;
        user.extract();
        QVERIFY(user.waitForEnd());
        user.verifyEnded("Extraction completed.");
    }
    QCOMPARE(fileBytes(media + "film.mkv"), film);
    QCOMPARE(fileBytes(media + "film (2).mkv"), QByteArray("not the film"));
}

// A USB stick's exFAT doesn't tell letter case apart: attachments "Cover.jpg" and "cover.jpg" and one
// named like the subtitles' output all come out, each whole.
void WizardE2eTest::namesOnACaseInsensitiveDisk() {
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const ExfatStick stick(root);
    if (!stick.problem.isEmpty()) QSKIP(qPrintable(stick.problem));
    QVERIFY(withAttachments(root + "case.mkv", testData("av_sub_chap_att.mkv"),
                            {{"Cover.jpg", "big C"}, {"cover.jpg", "small c"}, {"CASE_TRACK3.SRT", "shouting"}}));
    FormFixture f;
    User user(f);
    user.open(root + "case.mkv");
    user.chooseOutputFolder(stick.at);
    QList<int> rows{2};  // the subtitles, and the three attachments
    for (int row = 0; row < rowCount(user.form().chListTracks); ++row)
        for (const char* name : {"Attachments: Cover.jpg ", "Attachments: cover.jpg ", "Attachments: CASE_TRACK3.SRT "})
            if (rowText(user.form().chListTracks, row).startsWith(name)) rows << row;
    QCOMPARE(rows.size(), 4);
    user.tick(rows);
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    QCOMPARE(fileBytes(stick.at + "Cover.jpg"), QByteArray("big C"));
    QCOMPARE(fileBytes(stick.at + "cover (2).jpg"), QByteArray("small c"));
    QCOMPARE(fileBytes(stick.at + "CASE_TRACK3 (2).SRT"), QByteArray("shouting"));
    QVERIFY(fileBytes(stick.at + "case_track3.srt").contains("Hello"));
}

// exFAT folds letter case beyond ASCII: "É.mkv" with subtitle tracks named "É", "é" and "é.mkv", extracted
// under their names into its own folder, by kodra-extract (told to replace what is there) and by the
// window (told yes, were it to ask). The input stays as it was, the two tracks come out as two files,
// each whole, and the job completes without keeping anything that wasn't there.
void WizardE2eTest::namesThatFoldTogetherOnExfat() {
    QTemporaryDir work;
    const QString root = work.path() + "/";
    const ExfatStick stick(root);
    if (!stick.problem.isEmpty()) QSKIP(qPrintable(stick.problem));
    const QString input = stick.at + "É.mkv";
    const auto subtitles = [&](const QString& name, const QByteArray& text) {
        const QString source = root + name + ".srt";
        writeFile(source, "1\n00:00:00,000 --> 00:00:01,000\n" + text + "\n\n");
        return QStringList{"--track-name", "0:" + name, source};
    };
    QCOMPARE(QProcess::execute("mkvmerge", QStringList{"--quiet", "-o", input} + subtitles("É", "capital") +
                                               subtitles("é", "small") + subtitles("é.mkv", "named")),
             0);
    const QByteArray original = fileBytes(input);
    // The input as it was, each track's output with its own text, and nothing else there.
    const auto verifyOutputs = [&](const QString& log) {
        QVERIFY(stick.remount());
        QCOMPARE(fileBytes(input), original);
        QCOMPARE(QDir(stick.at).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"É", "É.mkv", "É_Tags.xml", "é (2)", "é.mkv (2)"}));
        QVERIFY(fileBytes(stick.at + "É").contains("capital"));
        QVERIFY(!fileBytes(stick.at + "É").contains("small"));
        QVERIFY(fileBytes(stick.at + "é (2)").contains("small"));
        QVERIFY(fileBytes(stick.at + "é.mkv (2)").contains("named"));
        QVERIFY2(!log.contains("Your files were not touched"), qPrintable(log));
    };

    QProcess extract;
    extract.setProcessChannelMode(QProcess::MergedChannels);
    extract.start(KODRA_EXTRACT, {stick.at, "--names", "{name}", "--replace", input});
    QVERIFY(extract.waitForFinished(120000));
    const QString printed = QString::fromUtf8(extract.readAll());
    QCOMPARE(extract.exitCode(), 0);
    QVERIFY2(printed.startsWith("Completed: " + input + "\n"), qPrintable(printed));
    verifyOutputs(printed);
    if (QTest::currentTestFailed()) return;

    for (const QString& name : QDir(stick.at).entryList(QDir::Files))
        if (stick.at + name != input) QVERIFY(QFile::remove(stick.at + name));
    FormFixture f;
    User user(f);
    user.open(input);
    user.chooseOutputFolder(stick.at);
    user.form().cbNames->setEditText("{name}");
    user.tick();
    if (QTest::currentTestFailed()) return;
    f.dialogs.confirms = {true};
    user.extract();
    QVERIFY(user.waitForEnd());
    verifyOutputs(logMessages(user.form()).join('\n'));
    user.verifyEnded("Extraction completed.");
    QCOMPARE(f.dialogs.count("confirm"), 0);  // no output's place was taken
}

// VobSub: the tool writes NAME.idx and NAME.sub; both are planned (asked about, checked, moved), and an
// attachment named like the .sub gets a name of its own. Each output is what the tool writes run directly.
void WizardE2eTest::vobSubsTwoFiles() {
    QTemporaryDir work;
    const QString root = work.path() + "/", out = root + "out/", ref = root + "ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    writeFile(root + "vob.mkv", vobSubFile("vob_track1.sub"));
    writeFile(out + "vob_track1.sub", "old pictures");
    FormFixture f;
    User user(f);
    user.open(root + "vob.mkv");
    user.chooseOutputFolder(out);
    user.tick();
    if (QTest::currentTestFailed()) return;
    f.dialogs.confirms = {true};
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    QVERIFY(f.dialogs.last("confirm")->text.contains("\nvob_track1.sub\n"));
    compareWithDirect(root + "vob.mkv", out, ref, {"vob_track1.idx", "vob_track1.sub", "vob_track1 (2).sub"},
                      {{"tracks", "0:@vob_track1.idx"}, {"attachments", "1:@vob_track1 (2).sub"}});
}

// Statistics that the file's own writer did not write are not believed (a cut by ffmpeg that kept the
// whole film's, tags given by mkvpropedit that name another program): the listing shows no bit rate and the
// whole extraction completes. A VobSub track's .idx and .sub are weighed together against its statistics.
// Every output is the tool's own, run directly.
void WizardE2eTest::statisticsWeighedRight_data() {
    QTest::addColumn<QString>("film");
    QTest::addColumn<bool>("bitRates");  // the listing shows the tracks' bit rates: their statistics count
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QList<QStringList>>("direct");
    for (const char* film : {"cut", "retagged"}) {
        const QString base = QString::fromLatin1(film);
        QTest::newRow(film) << base << false
                            << QStringList{base + "_track1.h264", base + "_track2.aac", base + "_Tags.xml"}
                            << QList<QStringList>{
                                   {"tracks", "0:@" + base + "_track1.h264", "1:@" + base + "_track2.aac"},
                                   {"tags", "@" + base + "_Tags.xml"}};
    }
    QTest::newRow("vobsub") << "vobsub" << true
                            << QStringList{"vobsub_track1.h264", "vobsub_track2.aac", "vobsub_track3.idx",
                                           "vobsub_track3.sub", "vobsub_Tags.xml"}
                            << QList<QStringList>{
                                   {"tracks", "0:@vobsub_track1.h264", "1:@vobsub_track2.aac", "2:@vobsub_track3.idx"},
                                   {"tags", "@vobsub_Tags.xml"}};
}

void WizardE2eTest::statisticsWeighedRight() {
    QFETCH(QString, film);
    QFETCH(bool, bitRates);
    QFETCH(QStringList, outputs);
    QFETCH(QList<QStringList>, direct);
    const QString films = statisticsFilms();
    QVERIFY(!films.isEmpty());
    const QString input = films + film + ".mkv";
    QTemporaryDir work;
    const QString out = work.path() + "/out/", ref = work.path() + "/ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));

    FormFixture f;
    User user(f);
    user.open(input);
    if (QTest::currentTestFailed()) return;
    user.chooseOutputFolder(out);
    user.tick();
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    const QStringList log = logMessages(user.form());
    QVERIFY2(log.mid(log.size() - 3, 1) == QStringList{"Extraction started."} &&
                 log[log.size() - 2].startsWith(QLatin1String("Written: ")) && log.back() == "Extraction completed.",
             qPrintable(log.join('\n')));
    user.verifyEnded("Extraction completed.");
    compareWithDirect(input, out, ref, outputs, direct);

    // Where the statistics don't count, a track has neither a bit rate in its line nor an estimate.
    for (const QString& line : itemTexts(user.form().chListTracks))
        if (line.startsWith(QLatin1String("Track ")))
            QVERIFY2(line.contains(QLatin1String(" kbps ")) == bitRates, qPrintable(line));
    int64_t idxEstimate = -1;
    for (const kodra::PlannedOutput& output : user.form().PlannedJob().files.front().outputs) {
        if (!output.isTrackData()) continue;
        QVERIFY2((output.estimate > 0) == bitRates, output.path.c_str());
        if (QString::fromStdString(output.path).endsWith(QLatin1String(".idx"))) idxEstimate = output.estimate;
    }
    // The fixture shows what it must: the VobSub track holds far more than twice its .idx.
    if (film == QLatin1String("vobsub")) QVERIFY(QFileInfo(out + "vobsub_track3.idx").size() * 10 < idxEstimate);
}

// A file that changed after it was opened: read again at Extract; the same items run (and a track cut
// under its statistics fails the job), other items stop the job before it starts.
void WizardE2eTest::inputChangedSinceItWasOpened() {
    const QString big = bigFile();
    QVERIFY(!big.isEmpty());
    QTemporaryDir work;
    const QString root = work.path() + "/", out = root + "out/";
    // Through mkvmerge: its track's statistics say how much it holds.
    QCOMPARE(QProcess::execute("mkvmerge", {"--quiet", "-o", root + "film.mkv", big}), 0);
    FormFixture f;
    User user(f);
    user.open(root + "film.mkv");
    user.chooseOutputFolder(out);
    user.tick({0});
    if (QTest::currentTestFailed()) return;
    // Cut short: its header and the track are the same (not its tags), most of the track's data is gone.
    QVERIFY(QFile::resize(root + "film.mkv", QFileInfo(root + "film.mkv").size() / 3));
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    QStringList log = logMessages(user.form());
    QVERIFY2(log.contains("film.mkv changed since it was opened; it was read again, and its job is the same.") &&
                 log.contains("Incomplete: film_track1.wav"),
             qPrintable(log.join('\n')));
    QCOMPARE(everythingIn(out), (std::map<QString, qint64>{}));

    // Replaced by another file: the job doesn't start.
    QVERIFY(QFile::remove(root + "film.mkv") && QFile::copy(testData("av_sub_chap_att.mkv"), root + "film.mkv"));
    const int boxes = f.dialogs.count("information");
    user.extract();
    QCOMPARE(f.dialogs.count("information"), boxes + 1);
    QVERIFY(f.dialogs.last("information")->text.startsWith("film.mkv changed since it was opened."));
    QVERIFY(!user.form().jobRunning());
    QCOMPARE(logMessages(user.form()).back(), QStringLiteral("film.mkv changed since it was opened."));
}

// A file of a set with none of the ticked kinds is skipped, and the job still completes, with its folder
// offered.
void WizardE2eTest::aFileWithNothingOfTheSelectionIsSkipped() {
    QTemporaryDir work;
    const QString root = work.path() + "/", out = root + "out/";
    const QStringList files = makeEpisodes(root, 3, {2});
    QCOMPARE(files.size(), 3);
    FormFixture f;
    User user(f);
    user.openTogether(files);
    user.chooseOutputFolder(out);
    user.tick({2});  // the German audio
    if (QTest::currentTestFailed()) return;
    QCOMPARE(user.form().lblSelection->text(), QStringLiteral("3 files: 2 tracks; no German audio track in ep2"));
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed (1 file skipped).");
    QVERIFY(logMessages(user.form()).contains("Skipped: ep2.mkv (no German audio track)"));
    QVERIFY(user.form().btnOpenFolder->isVisibleTo(user.form().Page3));
    QCOMPARE(filesIn(out), (std::set<QString>{"ep1_track3.flac", "ep3_track3.flac"}));
}

// The name templates and the raw modes, through the window against the real tool: the outputs are what
// the tool writes run directly with the same option, under the names asked for.
void WizardE2eTest::namesAndDataAsChosen_data() {
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("data");  // the Track data choice
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QList<QStringList>>("direct");
    QTest::newRow("default names") << QString(kodra::kDefaultNames) << 0
                                   << QStringList{"languages_bcp47_track2.aac", "languages_bcp47_track3.srt",
                                                  "languages_bcp47_track4.srt"}
                                   << QList<QStringList>{{"tracks", "1:@languages_bcp47_track2.aac",
                                                          "2:@languages_bcp47_track3.srt",
                                                          "3:@languages_bcp47_track4.srt"}};
    QTest::newRow("for media players") << QString(kodra::kMediaPlayerNames) << 0
                                       << QStringList{"languages_bcp47.pt.aac", "languages_bcp47.und.forced.srt",
                                                      "languages_bcp47.en.srt"}
                                       << QList<QStringList>{{"tracks", "1:@languages_bcp47.pt.aac",
                                                              "2:@languages_bcp47.und.forced.srt",
                                                              "3:@languages_bcp47.en.srt"}};
    QTest::newRow("raw") << QString(kodra::kDefaultNames) << 1
                         << QStringList{"languages_bcp47_track2.raw", "languages_bcp47_track3.raw",
                                        "languages_bcp47_track4.raw"}
                         << QList<QStringList>{{"tracks", "--raw", "1:@languages_bcp47_track2.raw", "--raw",
                                                "2:@languages_bcp47_track3.raw", "--raw",
                                                "3:@languages_bcp47_track4.raw"}};
    QTest::newRow("full raw") << QStringLiteral("{name}{forced}.{ext}") << 2
                              << QStringList{"Comentário do diretor.raw", ".forced.raw", "English.raw"}
                              << QList<QStringList>{{"tracks", "--fullraw", "1:@Comentário do diretor.raw", "--fullraw",
                                                     "2:@.forced.raw", "--fullraw", "3:@English.raw"}};
}

void WizardE2eTest::namesAndDataAsChosen() {
    QFETCH(QString, names);
    QFETCH(int, data);
    QFETCH(QStringList, outputs);
    QFETCH(QList<QStringList>, direct);
    QTemporaryDir work;
    const QString out = work.path() + "/out/", ref = work.path() + "/ref/";
    QVERIFY(QDir().mkpath(out) && QDir().mkpath(ref));
    FormFixture f;
    User user(f);
    user.open(testData("languages_bcp47.mkv"));
    user.chooseOutputFolder(out);
    user.form().cbNames->setEditText(names);
    user.form().cbTrackData->setCurrentIndex(data);
    user.tick({1, 2, 3});
    if (QTest::currentTestFailed()) return;
    QCOMPARE(user.form().lblNamesResult->text(), outputs.front());
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    compareWithDirect(testData("languages_bcp47.mkv"), out, ref, outputs, direct);
}

QTEST_MAIN(WizardE2eTest)
#include "wizardE2eTest.moc"
