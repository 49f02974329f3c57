// Files built byte by byte to attack the command line: codec identifiers and attachment names holding the
// content list's kind words, "UID:", shell words, quotes, line breaks, " (", 300 bytes, and duplicates.
// Each file goes through the window (Check All, Next, Extract) with a stand-in tool that records its
// arguments: it must get exactly the planned selectors and paths, every path unique and inside the output
// folder, and nothing else may run. kodra-inspect --commands must plan the very same line.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <set>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "GuiSupport.h"
#include "shell/Wizard.h"

using namespace kodra::mtr;
using namespace kodra::mtr::test;

namespace {

struct CraftedAttachment {
    std::string name, mime, description;
};

Bytes all(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes craftedFile(const std::vector<std::string>& codecs, const std::vector<CraftedAttachment>& attachments) {
    std::vector<Bytes> tracks, files;
    for (std::size_t i = 0; i < codecs.size(); ++i)
        tracks.push_back(el(id::kTrackEntry, {uintEl(id::kTrackNumber, i + 1), uintEl(id::kTrackUid, 100 + i),
                                              uintEl(id::kTrackType, 17), strEl(id::kCodecId, codecs[i])}));
    // An attachment the tool numbers has a MIME type: one is given where the row names none.
    for (std::size_t i = 0; i < attachments.size(); ++i)
        files.push_back(el(
            id::kAttachedFile,
            {strEl(id::kFileName, attachments[i].name),
             strEl(id::kFileMimeType, attachments[i].mime.empty() ? "application/octet-stream" : attachments[i].mime),
             strEl(id::kFileDescription, attachments[i].description), el(id::kFileData, Bytes{'d', 'a', 't', 'a'}),
             uintEl(0x46AE, 500 + i)}));
    std::vector<Bytes> segment = {el(id::kInfo, {uintEl(id::kTimestampScale, 1000000), strEl(id::kMuxingApp, "crafted"),
                                                 strEl(id::kWritingApp, "crafted")})};
    if (!tracks.empty()) segment.push_back(el(id::kTracks, all(tracks)));
    if (!files.empty()) segment.push_back(el(id::kAttachments, all(files)));
    return cat({ebmlHeader(), el(id::kSegment, all(segment))});
}

// Arguments recorded by the stand-in tool, each ended by a zero byte.
QStringList recordedArguments(const QString& log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(the tool did not run)")};
    QStringList out = QString::fromUtf8(f.readAll()).split(QChar(0));
    if (!out.isEmpty() && out.back().isEmpty()) out.removeLast();
    return out;
}

QString inspectCommands(const QString& tool, const QString& out, const QString& file) {
    QProcess p;
    p.start(QStringLiteral(KODRA_INSPECT), {QStringLiteral("--commands"), out, QStringLiteral("--simple-chapters"),
                                            QStringLiteral("--tool"), tool, file});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return QStringLiteral("(kodra-inspect failed)");
    return QString::fromUtf8(p.readAllStandardOutput()).chopped(1);
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<CraftedAttachment>)

class CraftedTest : public QObject {
    Q_OBJECT
private slots:
    void craftedFiles_data();
    void craftedFiles();
};

void CraftedTest::craftedFiles_data() {
    QTest::addColumn<std::vector<std::string>>("codecs");
    QTest::addColumn<std::vector<CraftedAttachment>>("attachments");
    // The arguments the tool must get after the input file; OUT/ stands for the output folder.
    QTest::addColumn<QStringList>("arguments");
    const std::string longName(300, 'n');
    QTest::newRow("kind words and UID: in codecs")
        << std::vector<std::string>{"V_MPEG4/ISO/AVC Attachments UID: 1; touch pwned #", "S_TEXT/UTF8 Chapters", "Tags"}
        << std::vector<CraftedAttachment>{}
        << QStringList{"tracks", "0:OUT/crafted_track1.atta", "1:OUT/crafted_track2.chap", "2:OUT/crafted_track3.tags"};
    QTest::newRow("shell words in a codec")
        << std::vector<std::string>{"S_TEXT/UTF8\"; touch X1; $(touch X2) `touch X3` '\n"}
        << std::vector<CraftedAttachment>{} << QStringList{"tracks", "0:OUT/crafted_track1.srt"};
    QTest::newRow("names with brackets") << std::vector<std::string>{}
                                         << std::vector<CraftedAttachment>{{"font (bold).ttf", "font/ttf", ""},
                                                                           {"font (italic).ttf", "font/ttf", ""}}
                                         << QStringList{"attachments", "1:OUT/font (bold).ttf",
                                                        "2:OUT/font (italic).ttf"};
    QTest::newRow("duplicate names") << std::vector<std::string>{}
                                     << std::vector<CraftedAttachment>{{"a.ttf", "", ""},
                                                                       {"a.ttf", "", ""},
                                                                       {"sub/a.ttf", "", ""},
                                                                       {"A.ttf", "", ""}}
                                     // Letter case tells no names apart: the output folder may not.
                                     << QStringList{"attachments", "1:OUT/a.ttf", "2:OUT/a (2).ttf", "3:OUT/a (3).ttf",
                                                    "4:OUT/A (4).ttf"};
    QTest::newRow("a 300-byte name") << std::vector<std::string>{}
                                     << std::vector<CraftedAttachment>{{longName + ".ttf", "", ""}, {"b.ttf", "", ""}}
                                     << QStringList{"attachments",
                                                    QString::fromStdString("1:OUT/" + std::string(251, 'n') + ".ttf"),
                                                    "2:OUT/b.ttf"};
    QTest::newRow("shell words and UID: in names")
        << std::vector<std::string>{}
        << std::vector<CraftedAttachment>{{"x UID: 9; touch X4 $(touch X5) `touch X6` \"q\" 'a' \\.txt", "text/plain",
                                           "UID: 7; touch X7"},
                                          {"two\nlines.txt", "", ""}}
        << QStringList{"attachments", "1:OUT/x UID: 9; touch X4 $(touch X5) `touch X6` \"q\" 'a' \\.txt",
                       "2:OUT/two_lines.txt"};
    QTest::newRow("kind words in names and details")
        << std::vector<std::string>{"A_FLAC"}
        << std::vector<CraftedAttachment>{{"Chapters.xml", "Cuesheets", "Tags"},
                                          {"Tags", "Chapters", ""},
                                          {"crafted_track1.flac", "", ""}}
        << QStringList{"tracks",     "0:OUT/crafted_track1.flac",    "attachments", "1:OUT/Chapters.xml",
                       "2:OUT/Tags", "3:OUT/crafted_track1 (2).flac"};
    QTest::newRow("paths in names") << std::vector<std::string>{}
                                    << std::vector<CraftedAttachment>{{"../../x.sh", "", ""},
                                                                      {"/etc/passwd", "", ""},
                                                                      {"..", "", ""}}
                                    << QStringList{"attachments", "1:OUT/x.sh", "2:OUT/passwd", "3:OUT/attachment3"};
}

void CraftedTest::craftedFiles() {
    KODRA_LINUX_ONLY("the tool is a /bin/sh script");
    QFETCH(std::vector<std::string>, codecs);
    QFETCH(std::vector<CraftedAttachment>, attachments);
    QFETCH(QStringList, arguments);
    QTemporaryDir work;
    const QString root = work.path() + QLatin1Char('/');
    const QString toolFolder = root + QStringLiteral("tool/"), out = root + QStringLiteral("out/");
    const QString log = root + QStringLiteral("args.log");
    QVERIFY(QDir().mkpath(toolFolder) && QDir().mkpath(out));
    writeScript(toolFolder + QStringLiteral("mkvextract"),
                QStringLiteral("printf '%s\\000' \"$@\" >> '%1'").arg(log).toUtf8());
    const QString input = root + QStringLiteral("crafted.mkv");
    QVERIFY(writeBytes(input.toStdU16String(), craftedFile(codecs, attachments)));
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root));  // where a smuggled command would leave its file

    FormFixture f(true, toolFolder + QStringLiteral("mkvextract"));
    f.form->show();
    openWithButton(f, input);
    QVERIFY(runEnded(f));
    QCOMPARE(rowCount(f.form->chListTracks), int(codecs.size() + attachments.size()));
    f.dialogs.folders = {out};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(jobEnded(f));
    QDir::setCurrent(cwd);

    // The tool writes into the file's work folder, from which the outputs go to their places.
    const QString workFolder = QString::fromStdString(f.form->PlannedJob().files.at(0).workFolder);
    QVERIFY2(workFolder.startsWith(out + QLatin1String(".kodra-")), qPrintable(workFolder));
    QStringList expected{input};
    for (QString a : arguments) expected << a.replace(QLatin1String("OUT/"), workFolder);
    const QStringList got = recordedArguments(log);
    QCOMPARE(got, expected);
    std::set<QString> paths;
    for (const QString& a : got.mid(1)) {
        const qsizetype at = a.indexOf(workFolder);
        if (at < 0) continue;
        QVERIFY2(!a.mid(at + workFolder.size()).contains(QLatin1Char('/')), qPrintable(a));
        QVERIFY2(paths.insert(a.mid(at)).second, qPrintable(a));
    }
    // kodra-inspect plans the same job, with the outputs written in their places.
    QCOMPARE(inspectCommands(toolFolder + QStringLiteral("mkvextract"), out, input), jobLine(*f.form));

    QStringList smuggled;
    for (const QString& start : {root, cwd}) {
        QDirIterator it(start, {"X?", "pwned"}, QDir::Files,
                        start == root ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) smuggled << it.next();
    }
    QVERIFY2(smuggled.isEmpty(), qPrintable(smuggled.join('\n')));
}

QTEST_MAIN(CraftedTest)
#include "craftedTest.moc"
