// Files built byte by byte to attack the command line and the output folder: codec identifiers and
// attachment names holding the content list's kind words, "UID:", shell words, quotes, line breaks, " (",
// 300 bytes, duplicates, device names, and another name of the input or of a file beside it (its short 8.3
// name on Windows, a hard link elsewhere). Each file goes through the window (Check All, Next, Extract)
// with a stand-in tool that records its arguments and writes the outputs (a /bin/sh script; on Windows the
// stand-in for mkvextract.exe): it must get exactly the planned selectors and paths, every path unique and
// inside the output folder, nothing else may run, every output is written at its place and the input stays
// whole. kodra-inspect --commands must plan the very same line.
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

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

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
    // The stand-in for mkvextract.exe writes a track from the input's bytes at 4 KiB a track, as many as the
    // file has: bytes enough for every track.
    segment.push_back(el(id::kVoid, Bytes(4096 * (codecs.size() + 1), 0)));
    return cat({ebmlHeader(), el(id::kSegment, all(segment))});
}

// Arguments recorded by the tool: by the /bin/sh stand-in each ended by a zero byte; by the stand-in
// for mkvextract.exe one a line after a line "call" for each run.
QStringList recordedArguments(const QString& log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(the tool did not run)")};
#ifdef _WIN32
    QStringList out = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& line : out)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    out.removeAll(QStringLiteral("call"));
#else
    QStringList out = QString::fromUtf8(f.readAll()).split(QChar(0));
#endif
    if (!out.isEmpty() && out.back().isEmpty()) out.removeLast();
    return out;
}

// Another name of the input that reaches its file: its short (8.3) name on Windows, which the system
// gives a long name; elsewhere a hard link of that name beside it. Empty when there is none.
QString aliasOf(const QString& input) {
#ifdef _WIN32
    const std::wstring path = QDir::toNativeSeparators(input).toStdWString();
    wchar_t alias[MAX_PATH];
    const DWORD n = ::GetShortPathNameW(path.c_str(), alias, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    const QString name = QFileInfo(QString::fromWCharArray(alias, int(n))).fileName();
    return name == QFileInfo(input).fileName() ? QString() : name;
#else
    const QFileInfo file(input);
    const QString name = file.baseName().left(6).toUpper() + QStringLiteral("~1.") + file.suffix().left(3).toUpper();
    const QString link = QFileInfo(input).absolutePath() + QLatin1Char('/') + name;
    return ::link(QFile::encodeName(input).constData(), QFile::encodeName(link).constData()) == 0 ? name : QString();
#endif
}

QString inspectCommands(const QString& tool, const QString& out, const QString& file) {
    QProcess p;
    p.start(QStringLiteral(KODRA_INSPECT), {QStringLiteral("--commands"), out, QStringLiteral("--simple-chapters"),
                                            QStringLiteral("--tool"), tool, file});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) return QStringLiteral("(kodra-inspect failed)");
    QString line = QString::fromUtf8(p.readAllStandardOutput()).chopped(1);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);  // a Windows line end
    return line;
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
    // "{alias}" in a name stands for another name of the input (aliasOf), "{alias stem}" in an argument for
    // that name without its extension; "{other}" for another name of a file "Other file.txt" in the output
    // folder.
    QTest::addColumn<std::vector<CraftedAttachment>>("attachments");
    // The arguments the tool must get after the input file; OUT/ stands for the output folder. On Windows
    // those of the last column where it has any: its names follow Windows' rules.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("windowsArguments");
    // The input's name, and whether the outputs go into its own folder (the default) or into another.
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<bool>("intoItsFolder");
    // What the question before the job names ("{other}": see below); none: it asks nothing. It is answered
    // Yes.
    QTest::addColumn<QStringList>("replaced");
    const std::string longName(300, 'n');
    QTest::newRow("kind words and UID: in codecs")
        << std::vector<std::string>{"V_MPEG4/ISO/AVC Attachments UID: 1; touch pwned #", "S_TEXT/UTF8 Chapters", "Tags"}
        << std::vector<CraftedAttachment>{}
        << QStringList{"tracks",
                       "--fullraw",
                       "0:OUT/crafted_track1.raw",
                       "--fullraw",
                       "1:OUT/crafted_track2.raw",
                       "--fullraw",
                       "2:OUT/crafted_track3.raw"}
        << QStringList{} << QString() << false << QStringList{};
    QTest::newRow("shell words in a codec")
        << std::vector<std::string>{"S_TEXT/UTF8\"; touch X1; $(touch X2) `touch X3` '\n"}
        << std::vector<CraftedAttachment>{} << QStringList{"tracks", "--fullraw", "0:OUT/crafted_track1.raw"}
        << QStringList{} << QString() << false << QStringList{};
    QTest::newRow("names with brackets") << std::vector<std::string>{}
                                         << std::vector<CraftedAttachment>{{"font (bold).ttf", "font/ttf", ""},
                                                                           {"font (italic).ttf", "font/ttf", ""}}
                                         << QStringList{"attachments", "1:OUT/font (bold).ttf",
                                                        "2:OUT/font (italic).ttf"}
                                         << QStringList{} << QString() << false << QStringList{};
    QTest::newRow("duplicate names") << std::vector<std::string>{}
                                     << std::vector<CraftedAttachment>{{"a.ttf", "", ""},
                                                                       {"a.ttf", "", ""},
                                                                       {"sub/a.ttf", "", ""},
                                                                       {"A.ttf", "", ""}}
                                     // Letter case tells no names apart: the output folder may not.
                                     << QStringList{"attachments", "1:OUT/a.ttf", "2:OUT/a (2).ttf", "3:OUT/a (3).ttf",
                                                    "4:OUT/A (4).ttf"}
                                     << QStringList{} << QString() << false << QStringList{};
    QTest::newRow("a 300-byte name") << std::vector<std::string>{}
                                     << std::vector<CraftedAttachment>{{longName + ".ttf", "", ""}, {"b.ttf", "", ""}}
                                     << QStringList{"attachments",
                                                    QString::fromStdString("1:OUT/" + std::string(251, 'n') + ".ttf"),
                                                    "2:OUT/b.ttf"}
                                     << QStringList{} << QString() << false << QStringList{};
    QTest::newRow("shell words and UID: in names")
        << std::vector<std::string>{}
        << std::vector<CraftedAttachment>{{"x UID: 9; touch X4 $(touch X5) `touch X6` \"q\" 'a' \\.txt", "text/plain",
                                           "UID: 7; touch X7"},
                                          {"two\nlines.txt", "", ""}}
        << QStringList{"attachments", "1:OUT/x UID: 9; touch X4 $(touch X5) `touch X6` \"q\" 'a' \\.txt",
                       "2:OUT/two_lines.txt"}
        << QStringList{"attachments", "1:OUT/.txt", "2:OUT/two_lines.txt"} << QString() << false << QStringList{};
    QTest::newRow("kind words in names and details")
        << std::vector<std::string>{"A_FLAC"}
        << std::vector<CraftedAttachment>{{"Chapters.xml", "Cuesheets", "Tags"},
                                          {"Tags", "Chapters", ""},
                                          {"crafted_track1.flac", "", ""}}
        << QStringList{"tracks",     "0:OUT/crafted_track1.flac",    "attachments", "1:OUT/Chapters.xml",
                       "2:OUT/Tags", "3:OUT/crafted_track1 (2).flac"}
        << QStringList{} << QString() << false << QStringList{};
    QTest::newRow("paths in names") << std::vector<std::string>{}
                                    << std::vector<CraftedAttachment>{{"../../x.sh", "", ""},
                                                                      {"/etc/passwd", "", ""},
                                                                      {"..", "", ""}}
                                    << QStringList{"attachments", "1:OUT/x.sh", "2:OUT/passwd", "3:OUT/attachment3"}
                                    << QStringList{} << QString() << false << QStringList{};
    // Windows reads a device name before the first dot, its final blanks and dots dropped.
    QTest::newRow("device names") << std::vector<std::string>{}
                                  << std::vector<CraftedAttachment>{{"nul.tar.gz", "", ""},    {"con.de.srt", "", ""},
                                                                    {"COM1 .srt", "", ""},     {"AUX .txt", "", ""},
                                                                    {"CONIN$", "", ""},        {"CONOUT$", "", ""},
                                                                    {"COM\u00B9.txt", "", ""}, {"LPT0", "", ""}}
                                  << QStringList{"attachments",     "1:OUT/nul.tar.gz",    "2:OUT/con.de.srt",
                                                 "3:OUT/COM1 .srt", "4:OUT/AUX .txt",      "5:OUT/CONIN$",
                                                 "6:OUT/CONOUT$",   "7:OUT/COM\u00B9.txt", "8:OUT/LPT0"}
                                  << QStringList{"attachments",      "1:OUT/_nul.tar.gz",    "2:OUT/_con.de.srt",
                                                 "3:OUT/_COM1 .srt", "4:OUT/_AUX .txt",      "5:OUT/_CONIN$",
                                                 "6:OUT/_CONOUT$",   "7:OUT/_COM\u00B9.txt", "8:OUT/_LPT0"}
                                  << QString() << false << QStringList{};
    // An attachment named with another name of the input, extracted beside it: the input's file is no
    // output's, whatever name reaches it.
    QTest::newRow("the input's other name")
        << std::vector<std::string>{} << std::vector<CraftedAttachment>{{"{alias}", "video/x-matroska", ""}}
        << QStringList{"attachments", "1:OUT/{alias stem} (2).MKV"} << QStringList{}
        << QStringLiteral("Movie.2024.1080p.mkv") << true << QStringList{};
    // Another file's other name is that file: the question names it as the user knows it. On Windows the
    // short name stands for "Other file.txt", which the output replaces; elsewhere a hard link is a name of
    // its own, and only it is replaced.
    QTest::newRow("another file's other name")
        << std::vector<std::string>{} << std::vector<CraftedAttachment>{{"{other}", "text/plain", ""}}
        << QStringList{"attachments", "1:OUT/{other}"} << QStringList{} << QString() << false
#ifdef _WIN32
        << QStringList{"Other file.txt"};
#else
        << QStringList{"{other}"};
#endif
}

void CraftedTest::craftedFiles() {
    QFETCH(std::vector<std::string>, codecs);
    QFETCH(std::vector<CraftedAttachment>, attachments);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, windowsArguments);
    QFETCH(QString, inputName);
    QFETCH(bool, intoItsFolder);
    QFETCH(QStringList, replaced);
#ifdef _WIN32
    if (!windowsArguments.isEmpty()) arguments = windowsArguments;
#endif
    QTemporaryDir work;
    const QString root = work.path() + QLatin1Char('/');
    const QString toolFolder = root + QStringLiteral("tool/");
    const QString out = intoItsFolder ? root : root + QStringLiteral("out/");
    const QString log = root + QStringLiteral("args.log");
    QVERIFY(QDir().mkpath(toolFolder) && QDir().mkpath(out));
#ifdef _WIN32
    const QString tool = copyStandInTool(root + QStringLiteral("tool"));
    controlStandInTool(tool, {QStringLiteral("args=") + QDir::toNativeSeparators(log)});
#else
    // It records its arguments and writes what the file holds into each output, as the tool does.
    const QString tool = toolFolder + QStringLiteral("mkvextract");
    writeScript(tool, QStringLiteral("printf '%s\\000' \"$@\" >> '%1'\n"
                                     "for a in \"$@\"; do\n"
                                     "  case \"$a\" in [0-9]*:/*) printf data > \"${a#*:}\" ;; esac\n"
                                     "done\n")
                          .arg(log)
                          .toUtf8());
#endif
    const QString input = root + (inputName.isEmpty() ? QStringLiteral("crafted.mkv") : inputName);
    // The input's other name comes with the input.
    QVERIFY(writeBytes(input.toStdU16String(), {}));
    QString alias, other;
    for (CraftedAttachment& a : attachments) {
        if (a.name == "{alias}") {
            alias = aliasOf(input);
            QVERIFY2(!alias.isEmpty(), "no other name");
            a.name = alias.toStdString();
        } else if (a.name == "{other}") {
            const QString file = out + QStringLiteral("Other file.txt");
            writeFile(file, "other");
            other = aliasOf(file);
            QVERIFY2(!other.isEmpty(), "no other name");
            a.name = other.toStdString();
        }
    }
    for (QString& a : arguments)
        a.replace(QLatin1String("{alias stem}"), QFileInfo(alias).completeBaseName())
            .replace(QLatin1String("{other}"), other);
    for (QString& name : replaced) name.replace(QLatin1String("{other}"), other);
    QVERIFY(writeBytes(input.toStdU16String(), craftedFile(codecs, attachments)));
    const QByteArray inputBytes = fileBytes(input);
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root));  // where a smuggled command would leave its file

    FormFixture f(true, tool);
    f.form->show();
    openWithButton(f, input);
    QVERIFY(runEnded(f));
    QCOMPARE(rowCount(f.form->chListTracks), int(codecs.size() + attachments.size()));
    if (!intoItsFolder) {
        f.dialogs.folders = {out};
        QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    }
    f.form->Wizard->PressButton(bkNext);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    // A question is answered as Enter answers it.
    f.dialogs.confirms = {true};
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(jobEnded(f));
    QDir::setCurrent(cwd);
    if (replaced.isEmpty()) {
        QCOMPARE(f.dialogs.count(QStringLiteral("confirm")), 0);
    } else {
        QCOMPARE(f.dialogs.count(QStringLiteral("confirm")), 1);
        const QString asked = f.dialogs.last("confirm")->text;
        for (const QString& name : replaced) QVERIFY2(asked.contains("\n" + name + "\n"), qPrintable(asked));
    }

    // The tool writes into the file's work folder, from which the outputs go to their places.
    const kodra::FileJob& job = f.form->PlannedJob().files.at(0);
    const QString workFolder = QString::fromStdString(job.workFolder);
    QVERIFY2(QDir::fromNativeSeparators(workFolder).startsWith(out + QLatin1String(".kodra-")), qPrintable(workFolder));
    QStringList expected{QDir::toNativeSeparators(input)};
    for (QString a : arguments) expected << a.replace(QLatin1String("OUT/"), workFolder);
    const QStringList got = recordedArguments(log);
    QCOMPARE(got, expected);
    std::set<QString> paths;
    for (const QString& a : got.mid(1)) {
        const qsizetype at = a.indexOf(workFolder);
        if (at < 0) continue;
        const QString name = a.mid(at + workFolder.size());
        QVERIFY2(!name.contains(QLatin1Char('/')) && !name.contains(QDir::separator()), qPrintable(a));
        QVERIFY2(paths.insert(a.mid(at)).second, qPrintable(a));
    }
    // kodra-inspect plans the same job, with the outputs written in their places.
    QCOMPARE(inspectCommands(tool, out, input), jobLine(*f.form));
    // Every output is written at its place, and the input is whole.
    const QStringList logged = logMessages(*f.form);
    QVERIFY2(logged.back() == QLatin1String("Extraction completed."), qPrintable(logged.join('\n')));
    for (const kodra::PlannedOutput& output : job.outputs) {
        const QFileInfo written(QString::fromStdString(output.path));
        QVERIFY2(written.isFile() && written.size() > 0, qPrintable(written.filePath()));
    }
    QCOMPARE(fileBytes(input), inputBytes);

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
