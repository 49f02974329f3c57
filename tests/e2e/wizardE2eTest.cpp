// The whole wizard against the real mkvextract, driven as a user would: Open..., Save..., ticks in the
// content list, Next, Extract. What the wizard writes is compared byte for byte with what mkvextract
// writes when it is run directly with the same selection.
#include <QCheckBox>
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
#include <QTimer>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "GuiSupport.h"
#include "inspection/Inspection.h"
#include "shell/Wizard.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
    return f.readAll();
}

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

std::map<QString, qint64> sizesIn(const QString& folder) {
    std::map<QString, qint64> out;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) out[info.fileName()] = info.size();
    return out;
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
        auto original = f.form->MKVExtractCmd.OnNewLine;
        f.form->MKVExtractCmd.OnNewLine = [this, original](TDosCommand* sender, const std::string& line,
                                                           TOutputType t) {
            original(sender, line, t);
            if (m_f.form->btnExtract->text() == QLatin1String("Abort")) bar.insert(m_f.form->ProgressBar->value());
        };
        f.form->show();
    }

    TMainForm& form() { return *m_f.form; }

    void open(const QString& file) {
        m_f.dialogs.files = {file};
        QTest::mouseClick(form().btnOpen, Qt::LeftButton);
        QCOMPARE(form().edOpen->text(), file);
        // The listings started at open; a cue sheet listing ends with its item in the list.
        const bool cue = file.endsWith(QLatin1String(".mka"));
        QVERIFY(waitFor([&] {
            return !form().MKVExtractCmd.IsRunning() &&
                   (!cue || !form().chListTracks->findItems("Cuesheets", Qt::MatchExactly).isEmpty());
        }));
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
        QListWidget* list = form().chListTracks;
        if (rows.isEmpty())
            for (int row = 0; row < list->count(); ++row) rows << row;
        for (int row : rows) list->item(row)->setCheckState(Qt::Checked);
        const QRect text = list->visualItemRect(list->item(rows.front()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(text.right() - 4, text.center().y()));
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(list->item(row)->checkState() == Qt::Checked, rows.contains(row));
        QVERIFY(form().Wizard->IsButtonEnabled(form().Page2, bkNext));
        next();
        QCOMPARE(form().Wizard->ActivePage(), form().Page3);
    }

    void next() { QTest::mouseClick(form().Wizard->Button(bkNext), Qt::LeftButton); }

    void extract() { QTest::mouseClick(form().btnExtract, Qt::LeftButton); }

    bool waitForEnd(int timeoutMs = 120000) {
        return waitFor(
            [&] { return form().btnExtract->text() == QLatin1String("Extract") && !form().MKVExtractCmd.IsRunning(); },
            timeoutMs);
    }

    // The page as an extraction that ended leaves it; lastLine is the closing log line.
    void verifyEnded(const QString& lastLine) {
        const QStringList log = logMessages(form());
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.back(), lastLine);
        QVERIFY2(log.contains("Extraction started."), qPrintable(log.join('\n')));
        QCOMPARE(form().ProgressBar->value(), 0);
        QVERIFY(form().Wizard->IsButtonEnabled(form().Page3, bkFinish));
        QVERIFY(form().Wizard->IsButtonEnabled(form().Page3, bkBack));
        QCOMPARE(form().btnExtract->text(), QStringLiteral("Extract"));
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
        const QByteArray want = comparable(readAll(ref + name));
        QVERIFY2(!want.isEmpty(), qPrintable(name));
        QVERIFY2(comparable(readAll(out + name)) == want, qPrintable(name));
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
    void todaysCodecs_data();
    void todaysCodecs();
    void timestampsAndCues();
    void cuePointsAgreeWithTheTool();
    void aSeasonInOneJob();
    void abortInTheMiddleOfASet();
    void aFailingFileInTheMiddleOfASet();

private:
    // A few hundred MB of PCM audio, made once.
    QString bigFile();
    QTemporaryDir m_bigDir;
    QString m_bigFile;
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
    QCOMPARE(logMessages(user.form()).mid(logMessages(user.form()).size() - 2),
             (QStringList{"Extraction started.", "Extraction completed."}));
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

void WizardE2eTest::failingExtraction() {
    QTemporaryDir work;
    const QString out = work.path() + "/regular.txt/sub";

    FormFixture f;
    User user(f);
    user.open(testData("plain.mkv"));
    user.chooseOutputFolder(out);
    // Once page 1 has taken the folder, a regular file comes in its way: it can't be made any more.
    QFile regular(work.path() + "/regular.txt");
    QVERIFY(regular.open(QIODevice::WriteOnly));
    regular.close();
    user.tick();
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    // The tool's own complaint, as it gives it when run directly with the same output.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_MESSAGES", "C.UTF-8");
    env.remove("LC_ALL");
    p.setProcessEnvironment(env);
    p.start(kTool, {testData("plain.mkv"), "tracks", "0:" + out + "/plain_track1.avi"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 2);
    const QString errorLine =
        QString::fromUtf8(p.readAll()).split('\n').filter(QRegularExpression("^Error: ")).value(0);
    QVERIFY(!errorLine.isEmpty());
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 4),
             (QStringList{"Extraction started.", errorLine, "Not written: plain_track1.avi", "Extraction failed."}));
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

void WizardE2eTest::abortDuringALongExtraction() {
    const QString big = bigFile();
    QVERIFY(!big.isEmpty());
    QTemporaryDir work;
    const QString out = work.path() + "/";
    FormFixture f;
    User user(f);
    user.open(big);
    user.chooseOutputFolder(work.path());
    user.tick();
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(waitFor([&] { return QFileInfo(out + "big_track1.wav").size() > 20 * 1000 * 1000; }, 30000));
    QVERIFY(!processesNaming(big).isEmpty());
    QTest::mouseClick(user.form().btnExtract, Qt::LeftButton);  // Abort
    QVERIFY2(waitFor([&] { return processesNaming(big).isEmpty(); }, 1000), "the tool still runs 1 s after Abort");
    const auto sizes = sizesIn(out);
    QVERIFY(sizes.at("big_track1.wav") < QFileInfo(big).size() * 9 / 10);
    QTest::qWait(500);
    QCOMPARE(sizesIn(out), sizes);
    user.verifyEnded("Extraction aborted.");
    // The cut track stays where it is, and the log says so.
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 3),
             (QStringList{"Extraction started.", "Incomplete: big_track1.wav", "Extraction aborted."}));
    QVERIFY(QFileInfo::exists(out + "big_track1.wav"));
    QVERIFY(!user.form().MKVExtractCmd.IsRunning());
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
    QVERIFY(waitFor([&] { return QFileInfo(work.path() + "/big_track1.wav").size() > 20 * 1000 * 1000; }, 30000));
    const QList<qint64> tool = processesNaming(big);
    QVERIFY(!tool.isEmpty());
    for (qint64 pid : tool) ::kill(pid_t(pid), SIGKILL);
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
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
    QVERIFY(user.form().chListTracks->count() >= 3);
}

// A full disk: the tool leaves attachments, chapters and tags empty and still exits 0. The job failed,
// and the log names what was not written.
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
    }
    FormFixture f;
    User user(f);
    user.open(testData("av_sub_chap_att.mkv"));
    user.chooseOutputFolder(mountPoint);
    user.tick({3, 4, 5, 6});  // the attachments, the chapters and the tags
    if (QTest::currentTestFailed()) return;
    f.dialogs.confirms = {true};  // yes to "Start it anyway?": the disk is full
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    QVERIFY(f.dialogs.last("confirm")->text.startsWith("The job writes about"));
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 5), (QStringList{"Not written: notes.txt", "Not written: cover.png",
                                                   "Not written: av_sub_chap_att_Chapters.txt",
                                                   "Not written: av_sub_chap_att_Tags.xml", "Extraction failed."}));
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
        QCOMPARE(f.browse->edBrowsePath->text(), kTool);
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
    QFile ini(program + "Kodra.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[PATH]\nmkvtoolnix_folder=" + kTool.toUtf8() + "\n");
    ini.close();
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
    const auto lineOf = [](Instance& in, const char* word) {
        QString found;
        waitFor(
            [&] {
                while (in.process->canReadLine()) {
                    const QString line = QString::fromUtf8(in.process->readLine()).trimmed();
                    if (line.startsWith(QLatin1String(word))) found = line.mid(qsizetype(strlen(word)) + 1);
                }
                return !found.isEmpty() || in.process->state() == QProcess::NotRunning;
            },
            60000);
        return found;
    };
    for (Instance& in : instances) in.batch = lineOf(in, "batch");
    QVERIFY(!instances[0].batch.isEmpty() && !instances[1].batch.isEmpty());
    QVERIFY(instances[0].batch != instances[1].batch);
    for (Instance& in : instances) {
        QVERIFY(QFileInfo::exists(in.batch));
        QFile(in.control + "go").open(QIODevice::WriteOnly);
    }
    for (Instance& in : instances) QVERIFY(lineOf(in, "log").endsWith(QLatin1String("Extraction completed.")));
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
    compareWithDirect(input, out, ref, {name}, {{"tracks", "0:@" + name}});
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
            QCOMPARE(readAll(cues).count('\n'), item.cuePoints);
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
    QFile forced(folder + "forced.srt"), full(folder + "full.srt"), chapters(folder + "chapters.txt");
    forced.open(QIODevice::WriteOnly);
    forced.write("1\n00:00:00,100 --> 00:00:00,400\nSign\n");
    forced.close();
    full.open(QIODevice::WriteOnly);
    full.write("1\n00:00:00,100 --> 00:00:00,400\nSign\n\n2\n00:00:00,500 --> 00:00:00,900\nWords\n");
    full.close();
    chapters.open(QIODevice::WriteOnly);
    chapters.write("CHAPTER01=00:00:00.000\nCHAPTER01NAME=Cold open\nCHAPTER02=00:00:00.500\nCHAPTER02NAME=Act\n");
    chapters.close();
    QStringList episodes;
    for (int i = 1; i <= count; ++i) {
        const QString episode = folder + QStringLiteral("ep%1.mkv").arg(i);
        QStringList args{"--quiet", "-o",         episode, "--chapters", chapters.fileName(),
                         video,     "--language", "0:eng", english};
        if (!withoutGerman.count(i))
            args << "--language"
                 << "0:ger" << german;
        args << "--language"
             << "0:eng"
             << "--track-name"
             << "0:Forced"
             << "--forced-display-flag"
             << "0:yes" << forced.fileName() << "--language"
             << "0:eng"
             << "--track-name"
             << "0:Full" << full.fileName();
        if (QProcess::execute("mkvmerge", args) != 0) return {};
        episodes << episode;
    }
    return episodes;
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
    std::set<QString> fileLines;
    auto original = f.form->MKVExtractCmd.OnNewLine;
    f.form->MKVExtractCmd.OnNewLine = [&](TDosCommand* sender, const std::string& line, TOutputType t) {
        original(sender, line, t);
        if (f.form->lblJobSize->text().startsWith("File ")) fileLines.insert(f.form->lblJobSize->text());
    };
    user.openTogether(files);
    if (QTest::currentTestFailed()) return;
    const QStringList summary = memoLines(user.form().Memo1);
    QVERIFY2(summary.contains("Also: ep2.mkv: 5 tracks, chapters"), qPrintable(summary.join('\n')));
    QVERIFY(summary.contains("Also: ep4.mkv: 4 tracks, chapters"));
    QVERIFY(summary.contains("Also: notes.mkv: not a Matroska file, left out"));
    QVERIFY(logMessages(user.form()).contains("Also: notes.mkv: not a Matroska file, left out"));
    user.chooseOutputFolder(out);
    // ep1's rows: 0 video, 1 English audio, 2 German audio, 3 forced and 4 full subtitles, 5 chapters, 6 tags.
    user.tick({1, 2, 3, 5});
    if (QTest::currentTestFailed()) return;
    QCOMPARE(user.form().lblSelection->text(),
             QStringLiteral("6 files: 17 tracks, 6 chapter files; 1 file has no German audio track"));
    QVERIFY(logMessages(user.form()).contains("ep4.mkv has no German audio track"));
    QCOMPARE(memoLines(user.form().MemoExtract).size(), 6);  // a line per file
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction completed.");
    const QStringList log = logMessages(user.form());
    for (const char* episode : {"ep1.mkv", "ep2.mkv", "ep3.mkv", "ep4.mkv", "ep5.mkv", "ep6.mkv"})
        QVERIFY2(log.contains(QStringLiteral("Completed: %1").arg(episode)), qPrintable(log.join('\n')));
    QVERIFY(fileLines.count("File 1 of 6: ep1.mkv") && fileLines.count("File 6 of 6: ep6.mkv"));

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
            QVERIFY2(readAll(out + name) == readAll(ref + name) && !readAll(ref + name).isEmpty(), qPrintable(name));
        }
    }
    QCOMPARE(filesIn(out), expected);
}

// Abort while the second file of three runs: the tool ends, the third file never starts, and the log
// says what was done and what wasn't.
void WizardE2eTest::abortInTheMiddleOfASet() {
    const QString big = bigFile();
    QVERIFY(!big.isEmpty());
    QTemporaryDir work;
    const QString root = work.path() + "/", out = root + "out/";
    QVERIFY(QDir().mkpath(out));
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
    user.tick({0});
    if (QTest::currentTestFailed()) return;
    user.extract();
    QVERIFY(waitFor([&] { return QFileInfo(out + "second_track1.wav").size() > 20 * 1000 * 1000; }, 60000));
    QTest::mouseClick(user.form().btnExtract, Qt::LeftButton);  // Abort
    QVERIFY2(waitFor([&] { return processesNaming(root + "second.mkv").isEmpty(); }, 1000),
             "the tool still runs 1 s after Abort");
    QTest::qWait(300);
    QVERIFY(processesNaming(root + "third.mkv").isEmpty());
    QVERIFY(!QFileInfo::exists(out + "third_track1.wav"));
    user.verifyEnded("Extraction aborted.");
    const QStringList log = logMessages(user.form());
    QCOMPARE(log.mid(log.size() - 5),
             (QStringList{"Completed: first.mkv", "Incomplete: second_track1.wav", "Aborted: second.mkv",
                          "Not started: third.mkv", "Extraction aborted."}));
}

// The second file of three breaks after it was opened: the tool fails on it, the third still runs, and
// the job ends failed, naming the file.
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
    user.tick({0});
    if (QTest::currentTestFailed()) return;
    QFile second(root + "second.mkv");
    QVERIFY(second.open(QIODevice::WriteOnly | QIODevice::Truncate));
    second.write("no longer Matroska\n");
    second.close();
    user.extract();
    QVERIFY(user.waitForEnd());
    user.verifyEnded("Extraction failed.");
    const QStringList log = logMessages(user.form());
    const qsizetype first = log.indexOf("Completed: first.mkv"), failed = log.indexOf("Failed: second.mkv"),
                    third = log.indexOf("Completed: third.mkv");
    QVERIFY2(first >= 0 && failed > first && third > failed, qPrintable(log.join('\n')));
    QVERIFY(log.mid(first, third - first).contains("Not written: second_track1.wav"));
    QVERIFY(QFileInfo(out + "first_track1.wav").size() > 0 && QFileInfo(out + "third_track1.wav").size() > 0);
}

QTEST_MAIN(WizardE2eTest)
#include "wizardE2eTest.moc"
