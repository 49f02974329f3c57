// What the window keeps in its settings file and in the user's runtime folder, and what it does with what
// it finds there.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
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

// A wizard killed (SIGKILL) leaves its job file behind: the next start removes the job files of wizards
// that no longer run, and leaves a running one's.
void SettingsTest::jobFilesOfWizardsThatNoLongerRun() {
    KODRA_LINUX_ONLY("a running process other than this one is its parent (getppid)");
#ifndef _WIN32
    FormFixture f;
    f.destroy();
    const QString runtime = f.folder() + "runtime/";
    writeFile(runtime + "kodraX-999999-0000abcd.bat", "#!/bin/sh\n");                             // no such process
    writeFile(runtime + QStringLiteral("kodraX-%1-0000ffff.bat").arg(getppid()), "#!/bin/sh\n");  // one that runs
    writeFile(runtime + "kodraX-notes.txt", "mine");
    f.create();
    QVERIFY(!QFileInfo::exists(runtime + "kodraX-999999-0000abcd.bat"));
    QVERIFY(QFileInfo::exists(runtime + QStringLiteral("kodraX-%1-0000ffff.bat").arg(getppid())));
    QVERIFY(QFileInfo::exists(runtime + "kodraX-notes.txt"));
#endif
}

QTEST_MAIN(SettingsTest)
#include "settingsTest.moc"
