// File inspection in the window: Open..., the summary, the content list, and the chapter and cue-sheet
// listings started at open, against the fixtures' ground truth and the real mkvextract.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

#include "GuiSupport.h"
#include "shell/Wizard.h"

namespace {

// The box for a file that isn't Matroska names it.
QString invalidFileText(const QString& path) {
    return QStringLiteral("\"%1\" does not appear to be a valid Matroska file!").arg(path);
}

QString twoDigits(qint64 v) {
    return v >= 0 && v <= 9 ? QStringLiteral("0%1").arg(v) : QString::number(v);
}

// The summary and the items a fixture must give, worked out from its mkvmerge -J output and its tags
// (the per-track BPS statistics are what the reader reports as the bit rate). Numbers as en_GB writes
// them.
struct Expected {
    QStringList summary;
    QStringList items;  // tracks, attachments, "Chapters" when the file has chapters, "Tags" when tags
};

// What a track's line ends with, by mkvmerge -J's properties: the language in its BCP 47 form where the
// file has one, else the old code; the name; the flags.
QString detailsOf(const QJsonObject& props) {
    const QString ietf = props[QLatin1String("language_ietf")].toString();
    QString text = QStringLiteral(" [%1]").arg(ietf.isEmpty() ? props[QLatin1String("language")].toString() : ietf);
    const QString trackName = props[QLatin1String("track_name")].toString();
    if (!trackName.isEmpty()) text += QStringLiteral(" \"%1\"").arg(trackName);
    const bool isDefault = props[QLatin1String("default_track")].toBool();
    const bool isForced = props[QLatin1String("forced_track")].toBool();
    if (isDefault || isForced)
        text += isDefault && isForced ? QStringLiteral(" (default, forced)")
                : isDefault           ? QStringLiteral(" (default)")
                                      : QStringLiteral(" (forced)");
    return text;
}

Expected groundTruth(const QString& fixture) {
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    QFile jsonFile(testData(fixture.toUtf8().constData()) + QStringLiteral(".json"));
    jsonFile.open(QIODevice::ReadOnly);
    const QJsonObject root = QJsonDocument::fromJson(jsonFile.readAll()).object();

    // BPS by track UID. The UIDs are 64-bit: both sides go through double, which keeps distinct UIDs of
    // one file apart.
    std::map<double, qint64> bps;
    QFile tagsFile(testData(fixture.toUtf8().constData()) + QStringLiteral(".tags.xml"));
    tagsFile.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&tagsFile);
    double uid = 0;
    QString name;
    bool tags = false;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        tags = tags || xml.name() == QLatin1String("Tag");
        if (xml.name() == QLatin1String("TrackUID"))
            uid = xml.readElementText().toDouble();
        else if (xml.name() == QLatin1String("Name"))
            name = xml.readElementText();
        else if (xml.name() == QLatin1String("String") && name == QLatin1String("BPS"))
            bps[uid] = xml.readElementText().toLongLong();
    }

    Expected e;
    const QJsonObject container = root[QLatin1String("container")].toObject()[QLatin1String("properties")].toObject();
    const QJsonArray tracks = root[QLatin1String("tracks")].toArray();
    const qint64 seconds = qint64(container[QLatin1String("duration")].toDouble() / 1e9);
    const qint64 hours = (seconds % 86400) / 3600, minutes = (seconds % 3600) / 60, rest = seconds % 60;
    const QString duration = hours > 0 ? QStringLiteral("%1:%2:%3").arg(hours).arg(twoDigits(minutes), twoDigits(rest))
                                       : QStringLiteral("%1:%2").arg(twoDigits(minutes), twoDigits(rest));
    e.summary << QStringLiteral("Selection of a Matroska File...") << QStringLiteral("Parsing %1 ...").arg(fixture)
              << QStringLiteral("Muxing App found: ") + container[QLatin1String("muxing_application")].toString()
              << QStringLiteral("Writing App found: ") + container[QLatin1String("writing_application")].toString()
              << QStringLiteral("File Duration: ") + duration
              << (tracks.size() == 1 ? QStringLiteral("Only one Track found.")
                                     : QStringLiteral("%1 Tracks found.").arg(tracks.size()));

    for (const QJsonValue& t : tracks) {
        const QJsonObject props = t[QLatin1String("properties")].toObject();
        const QString type = t[QLatin1String("type")].toString();
        QString text = QStringLiteral("Track %1: ").arg(props[QLatin1String("number")].toInteger());
        if (type == QLatin1String("audio"))
            text += QStringLiteral("audio (%1 Hz, %2 ch, ")
                        .arg(gb.toString(props[QLatin1String("audio_sampling_frequency")].toInteger()))
                        .arg(props[QLatin1String("audio_channels")].toInteger());
        else
            text += type + QStringLiteral(" (");
        text += props[QLatin1String("codec_id")].toString() + QLatin1Char(')');
        const auto rate = bps.find(props[QLatin1String("uid")].toDouble());
        if (rate != bps.end())
            text += QStringLiteral(" - %1 kbps").arg(gb.toString(double(rate->second) / 1000.0, 'f', 2));
        e.items << text + detailsOf(props);
    }
    const QJsonArray attachments = root[QLatin1String("attachments")].toArray();
    for (int i = 0; i < attachments.size(); ++i) {
        const QJsonObject a = attachments[i].toObject();
        // mkvextract selects attachments by their 1-based index: that is the identifier shown.
        e.items << QStringLiteral("Attachments: %1 (%2,%3), UID: %4")
                       .arg(a[QLatin1String("file_name")].toString(), a[QLatin1String("content_type")].toString(),
                            a[QLatin1String("description")].toString())
                       .arg(i + 1);
    }
    const QJsonArray chapters = root[QLatin1String("chapters")].toArray();
    if (!chapters.isEmpty() && chapters[0][QLatin1String("num_entries")].toInt() > 0)
        e.items << QStringLiteral("Chapters");
    if (tags) e.items << QStringLiteral("Tags");
    return e;
}

QString chaptersCommand(const QString& path) {
    return QStringLiteral("\"%1\" \"%2\" chapters -s -").arg(kTool, path);
}
QString cuesheetCommand(const QString& path) {
    return QStringLiteral("\"%1\" \"%2\" cuesheet -").arg(kTool, path);
}

}  // namespace

class InspectionTest : public QObject {
    Q_OBJECT
private slots:
    void openFixture_data();
    void openFixture();
    void openDialogFilters();
    void cancelChangesNothing();
    void secondFileResetsFirst();
    void invalidFile_data();
    void invalidFile();
    void chaptersListing();
    void cueSheetListing_data();
    void cueSheetListing();
    void cueSheetStaysWithItsFile();
    void languagesAndNamesAsMkvmergeReadsThem_data();
    void languagesAndNamesAsMkvmergeReadsThem();
};

void InspectionTest::openFixture_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("run");  // the command line started at open; empty: none
    const QString chapters = testData("av_sub_chap_att.mkv"), cue = testData("flac_cue.mka");
    QTest::newRow("tracks, attachments, chapters") << "av_sub_chap_att.mkv" << chaptersCommand(chapters);
    // Chapters first, then the cue sheet replaces that run in the same click.
    QTest::newRow("audio with cue chapters") << "flac_cue.mka" << cuesheetCommand(cue);
    QTest::newRow("one track, no bit rate") << "plain.mkv" << QString();
    QTest::newRow("ffmpeg's layout") << "ffmpeg_layout.mkv" << QString();
    QTest::newRow("unknown size, no duration") << "live_unknown_size.mkv" << QString();
    QTest::newRow("languages, names and flags") << "languages_bcp47.mkv" << QString();
    QTest::newRow("three-letter languages") << "languages_legacy.mkv" << QString();
}

void InspectionTest::openFixture() {
    KODRA_LINUX_ONLY("the tool named is /usr/bin/mkvextract and its listings the real tool's");
    QFETCH(QString, fixture);
    QFETCH(QString, run);
    const Expected expected = groundTruth(fixture);
    const QString path = testData(fixture.toUtf8().constData());
    FormFixture f;
    f.form->show();
    // The summary can always be selected and copied, never typed into.
    QVERIFY(f.form->Memo1->isEnabled() && f.form->Memo1->isReadOnly());
    QVERIFY(!f.form->btnSave->isEnabled());
    openWithButton(f, path);

    QCOMPARE(f.form->edOpen->text(), path);
    QVERIFY(f.form->Memo1->isEnabled() && f.form->Memo1->isReadOnly());
    QCOMPARE(memoLines(f.form->Memo1), expected.summary);
    QCOMPARE(itemTexts(f.form->chListTracks).mid(0, expected.items.size()), expected.items);
    for (int row = 0; row < rowCount(f.form->chListTracks); ++row)
        QCOMPARE(tickState(f.form->chListTracks, row), Qt::Unchecked);
    QVERIFY(f.form->btnSave->isEnabled());
    QCOMPARE(memoLines(f.form->MemoLog).value(1), QStringLiteral("[14:05:09] : Parsing %1 ...").arg(fixture));
    QCOMPARE(QString::fromStdString(f.form->MKVExtractCmd.CommandLine), run);
    QCOMPARE(f.form->MKVExtractCmd.IsRunning(), !run.isEmpty());
    if (run.isEmpty()) {
        QVERIFY(!tabShown(*f.form, f.form->TabSheet2));
        QCOMPARE(rowCount(f.form->chListTracks), expected.items.size());
    }
    QVERIFY(runEnded(f));
    QCOMPARE(f.dialogs.count("error") + f.dialogs.count("message"), 0);
}

void InspectionTest::openDialogFilters() {
    FormFixture f;
    f.form->show();
    QTest::mouseClick(f.form->btnOpen, Qt::LeftButton);
    const DialogCall* dialog = f.dialogs.last("open");
    QVERIFY(dialog);
    QCOMPARE(dialog->filters,
             (QStringList{"Matroska Audio Files (*.mka)", "Matroska Video Files (*.mkv)",
                          "Matroska Subtitles Files (*.mks)", "Matroska Files (*.mkv *.mka *.mks)",
                          "Matroska and WebM files (*.mkv *.mka *.mks *.webm *.mk3d)", "All files (*)"}));
    QCOMPARE(dialog->selected, 4);  // the entry that shows every kind
    QCOMPARE(dialog->proposed, QString());
}

void InspectionTest::cancelChangesNothing() {
    FormFixture f;
    f.form->show();
    QTest::mouseClick(f.form->btnOpen, Qt::LeftButton);  // cancelled before any file
    QCOMPARE(f.form->Memo1->toPlainText(), QString());
    QVERIFY(!f.form->btnSave->isEnabled());
    QCOMPARE(f.form->edOpen->text(), QString());
    QCOMPARE(rowCount(f.form->chListTracks), 0);

    const QString path = testData("av_sub_chap_att.mkv");
    openWithButton(f, path);
    QVERIFY(runEnded(f));
    const QString summary = f.form->Memo1->toPlainText(), preview = f.form->Memo2->toPlainText();
    const QStringList items = itemTexts(f.form->chListTracks);
    const QString log = f.form->MemoLog->toPlainText();
    QTest::mouseClick(f.form->btnOpen, Qt::LeftButton);  // cancelled again
    QCOMPARE(f.dialogs.count("open"), 3);
    QCOMPARE(f.form->edOpen->text(), path);
    QCOMPARE(f.form->Memo1->toPlainText(), summary);
    QCOMPARE(itemTexts(f.form->chListTracks), items);
    QCOMPARE(f.form->Memo2->toPlainText(), preview);
    QVERIFY(tabShown(*f.form, f.form->TabSheet2));
    QCOMPARE(f.form->MemoLog->toPlainText(), log);
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
}

void InspectionTest::secondFileResetsFirst() {
    KODRA_LINUX_ONLY("compares with the real mkvextract's listings (mode-first syntax)");
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    QVERIFY(!f.form->Memo2->toPlainText().isEmpty());
    QVERIFY(tabShown(*f.form, f.form->TabSheet2));

    // The reset must be complete by the time the new file's first item arrives.
    QString memo2AtFirstItem = QStringLiteral("unset");
    bool tabShownAtFirstItem = true;
    int summaryLinesAtFirstItem = -1;
    QObject::connect(f.form->chListTracks->model(), &QAbstractItemModel::rowsInserted, f.form.get(), [&] {
        if (memo2AtFirstItem != QLatin1String("unset")) return;
        memo2AtFirstItem = f.form->Memo2->toPlainText();
        tabShownAtFirstItem = tabShown(*f.form, f.form->TabSheet2);
        summaryLinesAtFirstItem = int(memoLines(f.form->Memo1).size());
    });
    openWithButton(f, testData("plain.mkv"));
    const Expected plain = groundTruth(QStringLiteral("plain.mkv"));
    QCOMPARE(memo2AtFirstItem, QString());
    QVERIFY(!tabShownAtFirstItem);
    QCOMPARE(summaryLinesAtFirstItem, 6);
    QCOMPARE(memoLines(f.form->Memo1), plain.summary);
    QCOMPARE(itemTexts(f.form->chListTracks), plain.items);
    QCOMPARE(f.form->Memo2->toPlainText(), QString());
    QVERIFY(!tabShown(*f.form, f.form->TabSheet2));
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), QStringLiteral("Chapters"));  // the caption survives the reset
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());

    // An audio file after it: the cue sheet replaces the caption and the listing.
    const QString cue = testData("flac_cue.mka");
    openWithButton(f, cue);
    QVERIFY(runEnded(f));
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), QStringLiteral("Cuesheets"));
    QCOMPARE(memoLines(f.form->Memo2), toolOutput({QStringLiteral("cuesheet"), cue}));
    QCOMPARE(itemTexts(f.form->chListTracks),
             groundTruth(QStringLiteral("flac_cue.mka")).items + QStringList{"Cuesheets"});
}

void InspectionTest::invalidFile_data() {
    QTest::addColumn<bool>("validFirst");
    QTest::addColumn<QString>("kind");  // what stands at the chosen path
    QTest::newRow("after a valid file") << true << "text";
    QTest::newRow("as the first file") << false << "text";
    // Opening a FIFO would wait for a writer: the box comes at once instead.
    QTest::newRow("a FIFO") << true << "fifo";
    QTest::newRow("a folder") << false << "folder";
    QTest::newRow("a device") << true << "device";
    // Not the not-Matroska message: what is wrong is said.
    QTest::newRow("a file that isn't there") << true << "missing";
    QTest::newRow("a file that can't be read") << false << "unreadable";
}

void InspectionTest::invalidFile() {
    KODRA_LINUX_ONLY("a FIFO and a device as inputs (mkfifo, /dev/null), and POSIX paths expected");
    QFETCH(bool, validFirst);
    QFETCH(QString, kind);
    FormFixture f;
    f.form->show();
    QString text = f.folder() + QStringLiteral("notes.mkv");
    if (kind == QLatin1String("text")) {
        writeFile(text, "This is a text file, not a Matroska one.\n");
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {text}), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(text));
    } else if (kind == QLatin1String("missing")) {
    } else if (kind == QLatin1String("unreadable")) {
        writeFile(text, "This is a text file, not a Matroska one.\n");
        QVERIFY(QFile::setPermissions(text, QFileDevice::WriteOwner));
        if (QFile(text).open(QIODevice::ReadOnly)) QSKIP("the user reads every file (root)");
    } else {
        text = QStringLiteral("/dev/zero");
    }
    if (validFirst) {
        openWithButton(f, testData("av_sub_chap_att.mkv"));
        QVERIFY(runEnded(f));
    }
    const QString logBefore = f.form->MemoLog->toPlainText();
    QString edOpenWhileBoxOpen;
    f.dialogs.whileOpen = [&](const DialogCall& call) {
        if (call.kind == QLatin1String("message")) edOpenWhileBoxOpen = f.form->edOpen->text();
    };
    openWithButton(f, text);

    const DialogCall* box = f.dialogs.last("message");
    QVERIFY(box);
    QCOMPARE(box->caption, QStringLiteral("Error"));
    QCOMPARE(box->text, kind == QLatin1String("missing") ? QStringLiteral("No such file: %1").arg(text)
                        : kind == QLatin1String("unreadable")
                            ? QStringLiteral("Can't read %1: Permission denied").arg(text)
                            : invalidFileText(text));
    QCOMPARE(f.dialogs.count("message"), 1);
    QCOMPARE(edOpenWhileBoxOpen, text);  // emptied once the box is dismissed
    QCOMPARE(f.form->edOpen->text(), QString());
    QCOMPARE(f.form->Memo1->toPlainText(), QString());
    QVERIFY(f.form->Memo1->isEnabled());
    QCOMPARE(rowCount(f.form->chListTracks), 0);
    QCOMPARE(f.form->Memo2->toPlainText(), QString());
    QVERIFY(!tabShown(*f.form, f.form->TabSheet2));
    QCOMPARE(f.form->btnSave->isEnabled(), validFirst);
    QCOMPARE(f.form->MemoLog->toPlainText(), logBefore);
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
}

void InspectionTest::chaptersListing() {
    KODRA_LINUX_ONLY("compares with the real mkvextract's listings");
    FormFixture f;
    f.form->show();
    const QString path = testData("av_sub_chap_att.mkv");
    openWithButton(f, path);
    QCOMPARE(QString::fromStdString(f.form->MKVExtractCmd.CommandLine), chaptersCommand(path));
    QVERIFY(f.form->MKVExtractCmd.IsRunning());
    QVERIFY(tabShown(*f.form, f.form->TabSheet2));
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), QStringLiteral("Chapters"));
    QCOMPARE(itemTexts(f.form->chListTracks).mid(rowCount(f.form->chListTracks) - 2),
             (QStringList{"Chapters", "Tags"}));
    QVERIFY(runEnded(f));
    const QStringList chapters = toolOutput({QStringLiteral("chapters"), path, QStringLiteral("-s")});
    QCOMPARE(chapters.size(), 4);
    QVERIFY(chapters.front().startsWith(QLatin1String("CHAPTER01=")));
    QCOMPARE(memoLines(f.form->Memo2), chapters);
    QCOMPARE(itemTexts(f.form->chListTracks), groundTruth(QStringLiteral("av_sub_chap_att.mkv")).items);
    QCOMPARE(f.dialogs.calls.size(), size_t(1));  // the open dialog only
}

void InspectionTest::cueSheetListing_data() {
    QTest::addColumn<QString>("name");  // flac_cue.mka copied under this name
    QTest::addColumn<bool>("cue");
    QTest::newRow("lower case") << "album.mka" << true;
    QTest::newRow("capitals") << "X.MKA" << true;
    QTest::newRow("mixed case") << "X.mKa" << true;
    QTest::newRow("video extension") << "X.mkv" << false;
    QTest::newRow("subtitles extension") << "X.mks" << false;
    QTest::newRow("mka inside the name") << "X.mka.mkv" << false;
}

void InspectionTest::cueSheetListing() {
    KODRA_LINUX_ONLY("compares with the real mkvextract's listings");
    QFETCH(QString, name);
    QFETCH(bool, cue);
    FormFixture f;
    f.form->show();
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + name;
    QVERIFY(QFile::copy(testData("flac_cue.mka"), path));
    openWithButton(f, path);
    const Expected expected = groundTruth(QStringLiteral("flac_cue.mka"));
    QCOMPARE(QString::fromStdString(f.form->MKVExtractCmd.CommandLine),
             cue ? cuesheetCommand(path) : chaptersCommand(path));
    QVERIFY(runEnded(f));
    if (cue) {
        QCOMPARE(f.form->TabCaption(f.form->TabSheet2), QStringLiteral("Cuesheets"));
        QCOMPARE(itemTexts(f.form->chListTracks), expected.items + QStringList{"Cuesheets"});
        const QStringList sheet = toolOutput({QStringLiteral("cuesheet"), path});
        QVERIFY(sheet.size() > 3);
        QCOMPARE(memoLines(f.form->Memo2), sheet);
    } else {
        QCOMPARE(f.form->TabCaption(f.form->TabSheet2), QStringLiteral("Chapters"));
        QCOMPARE(itemTexts(f.form->chListTracks), expected.items);
        QCOMPARE(memoLines(f.form->Memo2), toolOutput({QStringLiteral("chapters"), path, QStringLiteral("-s")}));
    }
    QVERIFY(tabShown(*f.form, f.form->TabSheet2));
    QCOMPARE(f.dialogs.count("error"), 0);
}

// The "Cuesheets" caption outlives its file; the next file's runs must not take it for theirs.
void InspectionTest::cueSheetStaysWithItsFile() {
    FormFixture f;
    f.form->show();
    const Expected plain = groundTruth(QStringLiteral("plain.mkv"));
    // A plain file opened while the audio file's listing is still going: the listing stops, and
    // nothing of it reaches the plain file's list or preview.
    openWithButton(f, testData("flac_cue.mka"));
    QVERIFY(f.form->MKVExtractCmd.IsRunning());
    openWithButton(f, testData("plain.mkv"));
    QVERIFY(runEnded(f));
    QTest::qWait(100);
    QCOMPARE(itemTexts(f.form->chListTracks), plain.items);
    QCOMPARE(f.form->Memo2->toPlainText(), QString());
    QVERIFY(!tabShown(*f.form, f.form->TabSheet2));
    // The audio file listed to its end, then the plain file, then the plain file's extraction ends:
    // still no cue sheet for the plain file.
    openWithButton(f, testData("flac_cue.mka"));
    QVERIFY(runEnded(f));
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), QStringLiteral("Cuesheets"));
    openWithButton(f, testData("plain.mkv"));
    writeScript(f.form->BatchPath(), "echo 'Progress: 100%'");
    f.form->Wizard->SetActivePage(f.form->Page3);
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(runEnded(f));
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Extract"));
    QCOMPARE(itemTexts(f.form->chListTracks), plain.items);
    QVERIFY(!tabShown(*f.form, f.form->TabSheet2));
}

// Files made here by mkvmerge: the languages, names and flags of the list agree with mkvmerge -J, also
// where the file leaves the language out (an English track of a file without BCP 47 tags).
void InspectionTest::languagesAndNamesAsMkvmergeReadsThem_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("no language elements") << QStringList{"--disable-language-ietf", "--language", "0:eng"};
    QTest::newRow("old code only") << QStringList{
        "--disable-language-ietf", "--language", "0:ger", "--track-name", "0:Kommentar",
        "--default-track-flag",    "0:no"};
    QTest::newRow("BCP 47 with a region") << QStringList{"--language", "0:pt-BR", "--forced-display-flag", "0:yes"};
    QTest::newRow("undetermined") << QStringList{"--language", "0:und", "--track-name", "0:\"quoted\" & $(name)"};
}

void InspectionTest::languagesAndNamesAsMkvmergeReadsThem() {
    KODRA_LINUX_ONLY("files made by mkvmerge and the real tool's paths");
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    const QString file = dir.path() + "/made.mka";
    QCOMPARE(QProcess::execute("mkvmerge", QStringList{"--quiet", "-o", file} + options +
                                               QStringList{"--no-chapters", testData("flac_cue.mka")}),
             0);
    QProcess identify;
    identify.start("mkvmerge", {"-J", file});
    QVERIFY(identify.waitForFinished(10000));
    const QJsonObject props = QJsonDocument::fromJson(identify.readAllStandardOutput())
                                  .object()[QLatin1String("tracks")]
                                  .toArray()[0]
                                  .toObject()[QLatin1String("properties")]
                                  .toObject();
    FormFixture f;
    f.form->show();
    openWithButton(f, file);
    QVERIFY(runEnded(f));
    const QString item = rowText(f.form->chListTracks, 0);
    QVERIFY2(item.endsWith(detailsOf(props)), qPrintable(item + " / " + detailsOf(props)));
    QVERIFY(item.startsWith(QLatin1String("Track 1: audio (8,000 Hz, 1 ch, A_FLAC)")));
}

QTEST_MAIN(InspectionTest)
#include "inspectionTest.moc"
