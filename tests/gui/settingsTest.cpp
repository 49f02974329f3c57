// What the window keeps in its settings file and in the user's runtime folder, and what it does with what
// it finds there.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "GuiSupport.h"
#include "shell/Wizard.h"

namespace {}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void extractionChoicesAreKept();
    void tableColumnsAreKept();
    void settingsFileThatIsNoFile();
    void folderNameWithALineBreak();
    void jobFilesOfWizardsThatNoLongerRun();
};

// The choices of page 2 (names, track data, files at once, timestamps, cues, chapter format) are kept for
// the next start, one reader and one writer for them all.
void SettingsTest::extractionChoicesAreKept() {
    FormFixture f;
    f.form->show();
    QCOMPARE(f.form->cbNames->currentText(), QString(kodra::kDefaultNames));
    QCOMPARE(f.form->cbTrackData->currentIndex(), 0);
    QCOMPARE(f.form->cbFilesAtOnce->currentText(), QStringLiteral("Automatic"));
    f.form->cbNames->setEditText(QString(kodra::kMediaPlayerNames));
    f.form->cbTrackData->setCurrentIndex(2);
    f.form->cbFilesAtOnce->setCurrentIndex(3);
    f.form->cbTimestamps->setChecked(true);
    f.form->rbXML->setChecked(true);
    QCOMPARE(f.form->Choices().names, std::string(kodra::kMediaPlayerNames));
    QCOMPARE(f.form->Choices().trackData, kodra::TrackData::FullRaw);
    QCOMPARE(f.form->Choices().filesAtOnce, 3);
    f.destroy();
    const QString ini = fileTextLf(f.folder() + "Kodra.ini");
    QVERIFY2(ini.contains("[OUTPUT]\nnames={file}.{lang2}{forced}.{ext}\ndata=fullraw\nfiles_at_once=3\ntimestamps=1\n"
                          "cues=0\nchapters=xml\n"),
             qPrintable(ini));
    f.create();
    f.form->show();
    QCOMPARE(f.form->cbNames->currentText(), QString(kodra::kMediaPlayerNames));
    QCOMPARE(f.form->cbTrackData->currentIndex(), 2);
    QCOMPARE(f.form->cbFilesAtOnce->currentIndex(), 3);
    QVERIFY(f.form->cbTimestamps->isChecked() && !f.form->cbCues->isChecked());
    QVERIFY(f.form->rbXML->isChecked());
    // What isn't one of them reads as the default.
    f.destroy();
    writeFile(f.folder() + "Kodra.ini", "[PATH]\nmkvtoolnix_folder=" + kTool.toUtf8() +
                                            "\n[OUTPUT]\nnames=\ndata=zip\nfiles_at_once=5000\n"
                                            "timestamps=yes\nchapters=html\n");
    f.create();
    f.form->show();
    QCOMPARE(f.form->Choices(), kodra::ExtractOptions{});
}

// The content table's columns (widths, order, sorting) are kept for the next start, and a file listed then
// leaves them as the user set them; without them, the columns fit each file's texts.
void SettingsTest::tableColumnsAreKept() {
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    QHeaderView* header = f.form->chListTracks->horizontalHeader();
    const int fitted = header->sectionSize(2);
    header->resizeSection(2, fitted + 37);  // as a drag of the column's edge does
    header->moveSection(header->visualIndex(7), 1);
    f.form->chListTracks->sortByColumn(1, Qt::DescendingOrder);
    f.destroy();
    QVERIFY(fileTextLf(f.folder() + "Kodra.ini").contains("\ncolumns="));
    f.create();
    f.form->show();
    header = f.form->chListTracks->horizontalHeader();
    QCOMPARE(header->sectionSize(2), fitted + 37);
    QCOMPARE(header->visualIndex(7), 1);
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    QCOMPARE(header->sectionSize(2), fitted + 37);
    // The file's rows come in sorted as the table was, by type, descending; items of one type in the file's
    // order.
    QStringList types;
    for (int row = 0; row < rowCount(f.form->chListTracks); ++row)
        types << f.form->chListTracks->model()->index(row, 1).data().toString();
    QCOMPARE(types, (QStringList{"video", "tags", "subtitles", "chapters", "audio", "attachment", "attachment"}));
    QVERIFY(rowText(f.form->chListTracks, 5).contains("notes.txt"));
    QVERIFY(rowText(f.form->chListTracks, 6).contains("cover.png"));
    // A damaged value: the columns start as at the first start and fit the file.
    f.destroy();
    QString ini = fileTextLf(f.folder() + "Kodra.ini");
    ini.replace(QRegularExpression("columns=[^\n]*"), "columns=%%not base64");
    writeFile(f.folder() + "Kodra.ini", ini.toUtf8());
    f.create();
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    QCOMPARE(f.form->chListTracks->horizontalHeader()->sectionSize(2), fitted);
    QCOMPARE(f.form->chListTracks->horizontalHeader()->sortIndicatorSection(), -1);
}

// A settings file that is a FIFO (an installed copy's, in the user's folder) is not read: neither the
// start nor the end waits for it, the user is told, and the defaults are used.
void SettingsTest::settingsFileThatIsNoFile() {
    KODRA_LINUX_ONLY("a FIFO is made with mkfifo");
#ifndef _WIN32
    FormFixture f(false);
    f.destroy();
    f.programFolder = f.folder() + "installed/";  // no folder the user can write to
    QVERIFY(QDir().mkpath(f.folder() + "config/kodra-wizard"));
    QCOMPARE(::mkfifo(QFile::encodeName(f.folder() + "config/kodra-wizard/Kodra.ini").constData(), 0600), 0);
    f.create();
    QCOMPARE(f.form->SettingsPath(), f.folder() + "config/kodra-wizard/Kodra.ini");
    QTimer::singleShot(0, f.browse.get(), [&] { f.browse->reject(); });  // the tool is asked for again
    f.form->show();
    const DialogCall* box = f.dialogs.last("error");
    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("%1 is not a regular file; the settings start from their defaults.")
                            .arg(f.form->SettingsPath()));
    QCOMPARE(logMessages(*f.form).front(), QStringLiteral("Kodra Wizard started."));
    QCOMPARE(logMessages(*f.form).size(), 2);  // and what the tool the dialog kept says it is
    f.destroy();                               // writes the settings anew, without waiting for the FIFO
    QVERIFY(QFileInfo(f.folder() + "config/kodra-wizard/Kodra.ini").isFile());
#endif
}

// A folder whose name holds a line break would split its line of the settings file in two (a second
// "[PATH]" section, say): it is not kept, the one before stays, and the log says why.
void SettingsTest::folderNameWithALineBreak() {
    KODRA_LINUX_ONLY("Windows' file names can't hold a line break");
    FormFixture f;
    f.form->show();
    const QString odd = f.folder() + "two\n[PATH]\nmkvtoolnix_folder=/tmp/evil";
    QVERIFY(QDir().mkpath(odd));
    f.dialogs.folders = {f.folder() + "plain"};
    openWithButton(f, testData("plain.mkv"));
    QVERIFY(runEnded(f));
    f.form->btnSave->click();
    f.dialogs.folders = {odd};
    f.form->btnSave->click();
    QCOMPARE(logMessages(*f.form).back(),
             QStringLiteral("The folder %1 is not remembered for the next start: its name holds a line break.")
                 .arg(odd + "/")
                 .replace('\n', '_'));
    f.destroy();
    const QString ini = fileTextLf(f.folder() + "Kodra.ini");
    QVERIFY2(!ini.contains("evil") && ini.count("[PATH]") == 1, qPrintable(ini));
    QVERIFY(ini.contains("output=" + f.folder() + "plain/"));
}

// A wizard killed (SIGKILL, End task) leaves its job file behind: the next start removes the job files of
// wizards that no longer run, and leaves a running one's (here a process other than this one: its parent on
// Linux, on Windows a child of the test's that waits, the stand-in's own child).
void SettingsTest::jobFilesOfWizardsThatNoLongerRun() {
#ifdef _WIN32
    QProcess other;
    other.start(kTool, {QStringLiteral("--standin-child")});
    QVERIFY(other.waitForStarted());
    const qint64 running = other.processId();
    const QByteArray start = "@chcp 65001 >nul\r\n";
#else
    const qint64 running = getppid();
    const QByteArray start = "#!/bin/sh\n";
#endif
    FormFixture f;
    f.destroy();
    const QString runtime = f.folder() + "runtime/";
    writeFile(runtime + "kodraX-999999-0000abcd.bat", start);  // no such process (on Windows ids are multiples of 4)
    writeFile(runtime + QStringLiteral("kodraX-%1-0000ffff.bat").arg(running), start);  // one that runs
    writeFile(runtime + "kodraX-notes.txt", "mine");
    f.create();
    QVERIFY(!QFileInfo::exists(runtime + "kodraX-999999-0000abcd.bat"));
    QVERIFY(QFileInfo::exists(runtime + QStringLiteral("kodraX-%1-0000ffff.bat").arg(running)));
    QVERIFY(QFileInfo::exists(runtime + "kodraX-notes.txt"));
#ifdef _WIN32
    other.kill();
    other.waitForFinished();
#endif
}

QTEST_MAIN(SettingsTest)
#include "settingsTest.moc"
