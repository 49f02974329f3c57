// The shell: start-up and settings, the endings, the wizard's buttons and keys, the activity log and the
// tool-location dialog.
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "GuiSupport.h"
#include "shell/Wizard.h"

namespace {}  // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartAsksForTheToolBeforeAnythingIsLogged();
    void startWithSettingsRestoresPositionAndTool();
    void positionOffEveryScreenIsBroughtBack();
    void destructionSavesPositionAndRemovesBatch();
    void destructionThatCannotWriteKeepsTheBatch();
    void closeRequest_data();
    void closeRequest();
    void closeAnsweredNoLeavesARunGoing();
    void cancelEndsWithoutQuestion();
    void finishAsksOnPageThree();
    void buttonsPerPage();
    void keys();
    void logLineInRegionalTime_data();
    void logLineInRegionalTime();
    void lastLineRemoval_data();
    void lastLineRemoval();
    void savedLogBytes();
    void savingLogThatFails();
    void browseDialog();
    void browseDialogThatCannotWrite();
    void toolAskedForAtStart_data();
    void toolAskedForAtStart();
    void toolChosenAgainFromTheWindow();
    void aboutBoxAndTheToolsVersion();
    void settingsBesideTheProgramOrTheUsers_data();
    void settingsBesideTheProgramOrTheUsers();
    void dialogsStartWhereTheLastFilesWere();
    void droppedFiles_data();
    void droppedFiles();
};

void ShellTest::firstStartAsksForTheToolBeforeAnythingIsLogged() {
    KODRA_LINUX_ONLY("the tool proposed is the mkvextract on PATH");
    FormFixture f(false);
    QVERIFY(QDir().mkpath(f.folder() + "mkv tools"));
    const QString tool = writeStandInTool(f.folder() + "mkv tools/mkvextract", "exit 0");
    bool sawModalDialog = false;
    QString logWhileOpen = QStringLiteral("unset");
    QString proposed;
    QTimer::singleShot(0, [&] {
        sawModalDialog = QApplication::activeModalWidget() == f.browse.get() && !f.form->isVisible();
        logWhileOpen = f.form->MemoLog->toPlainText();
        proposed = f.browse->edBrowsePath->text();
        f.browse->edBrowsePath->setText(tool);
        QTest::mouseClick(f.browse->btnOk, Qt::LeftButton);
    });
    f.form->show();
    QVERIFY(sawModalDialog);
    QCOMPARE(proposed, QStandardPaths::findExecutable("mkvextract"));  // the one on PATH, proposed
    QVERIFY(!proposed.isEmpty());
    QCOMPARE(logWhileOpen, QString());
    // The tool chosen says what it is.
    QCOMPARE(f.form->MemoLog->toPlainText(), QStringLiteral("[14:05:09] : Kodra Wizard started.\n"
                                                            "[14:05:09] : mkvextract v74.0.0 ('stand-in') 64-bit"));
    QCOMPARE(f.form->ToolPath(), tool);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(f.form->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2").arg(f.form->x()).arg(f.form->y())));
    QVERIFY(fileText(f.folder() + "Kodra.ini").contains("mkvtoolnix_folder=" + tool));
}

void ShellTest::startWithSettingsRestoresPositionAndTool() {
    KODRA_LINUX_ONLY("the tool is a /bin/sh script");
    FormFixture f(false);
    const QString tool = f.folder() + "my tools/mkvextract";
    QVERIFY(QDir().mkpath(f.folder() + "my tools"));
    writeScript(tool, "exit 0");
    writeFile(f.folder() + "Kodra.ini",
              "[form]\nTop=0x20\nleft=abc\n[PATH]\nmkvtoolnix_folder=" + tool.toUtf8() + "\n");
    f.form->show();
    QCOMPARE(f.dialogs.calls.size(), size_t(0));
    // The key that can't be read takes the first start's place, centred.
    FormFixture firstStart;
    firstStart.form->show();
    QCOMPARE(f.form->pos(), QPoint(firstStart.form->x(), 32));
    QCOMPARE(f.form->ToolPath(), tool);
    QVERIFY(!f.browse->isVisible());
    QCOMPARE(memoLines(f.form->MemoLog), QStringList{"[14:05:09] : Kodra Wizard started."});
}

void ShellTest::positionOffEveryScreenIsBroughtBack() {
    KODRA_LINUX_ONLY("the tool named is /usr/bin/mkvextract (not an .exe: the tool question opens)");
    FormFixture f(false);
    writeFile(f.folder() + "Kodra.ini",
              "[FORM]\ntop=-5000\nleft=90000\n[PATH]\nmkvtoolnix_folder=/usr/bin/mkvextract\n");
    f.form->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(f.form->frameGeometry().topLeft()), qPrintable(QString::number(f.form->x())));
}

void ShellTest::destructionSavesPositionAndRemovesBatch() {
    KODRA_LINUX_ONLY("the settings' LF line ends and /usr/bin/mkvextract expected");
    FormFixture f;
    f.form->show();
    f.form->move(123, 45);
    f.form->resize(600, 400);
    const QString batch = f.form->BatchPath();
    writeFile(batch, "#!/bin/sh\n");
    f.destroy();
    const QString ini = fileText(f.folder() + "Kodra.ini");
    QVERIFY2(ini.contains("[FORM]\ntop=45\nleft=123\nwidth=600\nheight=400\n"), qPrintable(ini));
    QVERIFY(ini.contains("mkvtoolnix_folder=/usr/bin/mkvextract"));  // the rest survives
    QVERIFY(!QFile::exists(batch));
    QCOMPARE(f.dialogs.count("error"), 0);
}

void ShellTest::destructionThatCannotWriteKeepsTheBatch() {
    FormFixture f(false);
    QDir(f.folder()).mkdir("Kodra.ini");  // a folder where the settings file should be: it can't be written
    const QString batch = f.form->BatchPath();
    writeFile(batch, "x");
    f.destroy();
    const DialogCall* box = f.dialogs.last("error");
    QVERIFY(box);
    QCOMPARE(box->text, QStringLiteral("Unable to write to %1Kodra.ini").arg(QDir::toNativeSeparators(f.folder())));
    QVERIFY(QFile::exists(batch));
}

void ShellTest::closeRequest_data() {
    QTest::addColumn<QList<bool>>("answers");  // empty: the box was left with Esc
    QTest::addColumn<bool>("ends");
    QTest::newRow("Yes") << QList<bool>{true} << true;
    QTest::newRow("No") << QList<bool>{false} << false;
    QTest::newRow("Esc") << QList<bool>{} << false;
}

void ShellTest::closeRequest() {
    QFETCH(QList<bool>, answers);
    QFETCH(bool, ends);
    FormFixture f;
    f.form->show();
    f.dialogs.confirms.assign(answers.begin(), answers.end());
    const bool closed = f.form->close();
    QCOMPARE(closed, ends);
    QCOMPARE(f.terminated, ends ? 1 : 0);
    QCOMPARE(f.dialogs.last("confirm")->text, QStringLiteral("Are you sure you want to quit the Wizard ?"));
}

void ShellTest::closeAnsweredNoLeavesARunGoing() {
    FormFixture f;
    f.form->show();
    f.form->MKVExtractCmd.CommandLine = "sleep 30";
    f.form->MKVExtractCmd.Execute();
    f.dialogs.confirms = {false};
    f.form->close();
    QVERIFY(f.form->MKVExtractCmd.IsRunning());
    f.dialogs.confirms = {true};
    f.form->close();
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
}

void ShellTest::cancelEndsWithoutQuestion() {
    for (TJvWizardButtonKind page2 : {bkStart, bkNext}) {  // on page 1, then on page 2
        FormFixture f;
        f.form->show();
        if (page2 == bkNext) {
            f.form->Wizard->SetButtonEnabled(f.form->Page1, bkNext, true);
            QTest::mouseClick(f.form->Wizard->Button(bkNext), Qt::LeftButton);
            QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
        }
        QTest::mouseClick(f.form->Wizard->Button(bkCancel), Qt::LeftButton);
        QCOMPARE(f.terminated, 1);
        QCOMPARE(f.dialogs.count("confirm"), 0);
    }
}

void ShellTest::finishAsksOnPageThree() {
    FormFixture f;
    f.form->show();
    f.form->Wizard->SetActivePage(f.form->Page3);
    f.dialogs.confirms = {false};
    QTest::mouseClick(f.form->Wizard->Button(bkFinish), Qt::LeftButton);
    QCOMPARE(f.terminated, 0);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    f.dialogs.confirms = {true};
    QTest::mouseClick(f.form->Wizard->Button(bkFinish), Qt::LeftButton);
    QCOMPARE(f.terminated, 1);
    QCOMPARE(f.dialogs.count("confirm"), 2);
}

void ShellTest::buttonsPerPage() {
    FormFixture f;
    f.form->show();
    // At the designed size, its smallest, the bar is as designed.
    QCOMPARE(f.form->minimumSize(), QSize(492, 327));
    f.form->resize(f.form->minimumSize());
    TJvWizard* w = f.form->Wizard;
    auto shown = [&](TJvWizardButtonKind k) { return w->Button(k)->isVisible(); };
    auto enabled = [&](TJvWizardButtonKind k) { return w->Button(k)->isEnabled(); };
    // Page 1: Back (never enabled), Next (disabled until a folder is chosen), Cancel.
    QVERIFY(shown(bkBack) && !enabled(bkBack) && shown(bkNext) && !enabled(bkNext) && shown(bkCancel));
    QVERIFY(!shown(bkFinish) && !shown(bkStart) && !shown(bkLast) && !shown(bkHelp));
    QCOMPARE(w->Button(bkBack)->geometry(), QRect(247, 295, 75, 25));
    QCOMPARE(w->Button(bkNext)->geometry(), QRect(324, 295, 75, 25));
    QCOMPARE(w->Button(bkCancel)->geometry(), QRect(409, 295, 75, 25));
    QCOMPARE(w->Button(bkNext)->text(), QStringLiteral("&Next >"));
    w->SetButtonEnabled(f.form->Page1, bkBack, true);
    QVERIFY(!enabled(bkBack));
    w->SetButtonEnabled(f.form->Page1, bkNext, true);
    QVERIFY(enabled(bkNext));
    QCOMPARE(w->DefaultButton(), int(bkNext));
    w->PressButton(bkNext);
    // Page 2: Back enabled, Next disabled, Cancel.
    QCOMPARE(w->ActivePage(), f.form->Page2);
    QVERIFY(shown(bkBack) && enabled(bkBack) && shown(bkNext) && !enabled(bkNext) && shown(bkCancel));
    QCOMPARE(w->DefaultButton(), -1);
    w->PressButton(bkNext);  // disabled: nothing happens
    QCOMPARE(w->ActivePage(), f.form->Page2);
    w->SetButtonEnabled(f.form->Page3, bkFinish, false);  // another page: shows when it is active
    w->SetButtonEnabled(f.form->Page2, bkNext, true);
    w->PressButton(bkNext);
    QCOMPARE(w->ActivePage(), f.form->Page3);
    QVERIFY(shown(bkBack) && enabled(bkBack) && shown(bkFinish) && !enabled(bkFinish) && !shown(bkNext) &&
            !shown(bkCancel));
    QCOMPARE(w->Button(bkBack)->geometry(), QRect(333, 295, 75, 25));
    QCOMPARE(w->Button(bkFinish)->geometry(), QRect(409, 295, 75, 25));
    w->SetButtonEnabled(f.form->Page3, bkFinish, true);
    // Page 3 takes Enter for Extract: no button of the bar is the default there.
    QCOMPARE(w->DefaultButton(), -1);
    QVERIFY(!w->Button(bkFinish)->isDefault());
    QVERIFY(f.form->btnExtract->isDefault());
    w->PressButton(bkBack);
    w->PressButton(bkBack);
    QCOMPARE(w->ActivePage(), f.form->Page1);
    QVERIFY(enabled(bkNext));  // the page keeps its sets
    QVERIFY(!enabled(bkBack));
}

void ShellTest::keys() {
    FormFixture f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    TJvWizard* w = f.form->Wizard;
    // Enter presses Next when it is enabled, also when a push button has the focus; Space presses that
    // button.
    w->SetButtonEnabled(f.form->Page1, bkNext, true);
    f.form->edSave->setFocus();
    QTest::keyClick(f.form->edSave, Qt::Key_Return);
    QCOMPARE(w->ActivePage(), f.form->Page2);
    w->PressButton(bkBack);
    f.form->btnOpen->setFocus();
    QTest::keyClick(f.form->btnOpen, Qt::Key_Return);
    QCOMPARE(w->ActivePage(), f.form->Page2);
    QCOMPARE(f.dialogs.count("open"), 0);
    w->PressButton(bkBack);
    f.form->btnOpen->setFocus();
    QTest::keyClick(f.form->btnOpen, Qt::Key_Space);
    QCOMPARE(w->ActivePage(), f.form->Page1);
    QCOMPARE(f.dialogs.count("open"), 1);  // Open... was pressed
    // The views are read-only: Esc in the listing presses Cancel as anywhere else on the page.
    w->PressButton(bkNext);
    f.form->SetTabShown(f.form->TabSheet2, true);
    f.form->PageControl->setCurrentWidget(f.form->TabSheet2);
    f.form->Memo2->setFocus();
    QTest::keyClick(f.form->Memo2, Qt::Key_A);
    QVERIFY(f.form->Memo2->toPlainText().isEmpty());
    QTest::keyClick(f.form->Memo2, Qt::Key_Escape);
    QCOMPARE(f.terminated, 1);
    f.form->PageControl->setFocus();
    QTest::keyClick(f.form->PageControl, Qt::Key_Escape);
    QCOMPARE(f.terminated, 2);
    // Page 3 has no Cancel: Esc does nothing there; Enter presses Extract, never Finish.
    w->SetActivePage(f.form->Page3);
    f.form->ProgressBar->setFocus();
    QTest::keyClick(f.form->ProgressBar, Qt::Key_Escape);
    QCOMPARE(f.terminated, 2);
    QTest::keyClick(f.form->ProgressBar, Qt::Key_Return);
    QCOMPARE(f.dialogs.count("confirm"), 0);
    QCOMPARE(f.dialogs.count("information"), 1);  // Extract, with no file open: nothing to extract from
    QCOMPARE(f.terminated, 2);
}

void ShellTest::logLineInRegionalTime_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line");
    QTest::newRow("24-hour") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                             << "[14:05:09] : Kodra Wizard started.";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "[14:05:09] : Kodra Wizard started.";
    QTest::newRow("12-hour") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << "[2:05:09 PM] : Kodra Wizard started.";
}

void ShellTest::logLineInRegionalTime() {
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    FormFixture f;
    f.destroy();
    f.locale = locale;
    f.create();
    f.form->show();
    QCOMPARE(f.form->MemoLog->toPlainText(), line);
}

void ShellTest::lastLineRemoval_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty") << ""
                           << "[14:05:09] : closing";
    QTest::newRow("normal") << "[1] : started\n[2] : running"
                            << "[1] : started\n[14:05:09] : closing";
    QTest::newRow("typed into") << "[1] : started\n[2] : running\nmy note"
                                << "[1] : started\n[2] : running\n[14:05:09] : closing";
    QTest::newRow("final break") << "[1] : started\n[2] : running\n"
                                 << "[1] : started\n[14:05:09] : closing";
}

void ShellTest::lastLineRemoval() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    FormFixture f;
    f.form->MemoLog->setPlainText(before);
    f.form->RemoveLastLogLine();
    f.form->AddLog("closing");
    QCOMPARE(f.form->MemoLog->toPlainText(), after);
}

void ShellTest::savedLogBytes() {
    KODRA_LINUX_ONLY("LF line ends expected");
    FormFixture f;
    f.form->MemoLog->setPlainText(QStringLiteral("[14:05:09] : Kodra Wizard started.\nÄ line"));
    const QString first = f.folder() + "one.log", second = f.folder() + "two";
    f.dialogs.files = {first, second};
    f.form->Save1->trigger();
    f.form->Save1->trigger();
    const QByteArray expected = QStringLiteral("[14:05:09] : Kodra Wizard started.\nÄ line\n").toUtf8();
    QCOMPARE(fileText(first).toUtf8(), expected);
    QCOMPARE(fileText(second).toUtf8(), expected);  // a name without extension is used as typed
    const DialogCall* dialog = f.dialogs.last("save");
    QCOMPARE(dialog->proposed, QStringLiteral("Kodra Wizzard.log"));
    QCOMPARE(dialog->filters, QStringList{"Log Files (*.log)"});
    f.form->Clear1->trigger();
    QCOMPARE(f.form->MemoLog->toPlainText(), QString());
    f.dialogs.files = {first};
    f.form->Save1->trigger();
    QCOMPARE(fileText(first), QStringLiteral("\n"));
    f.form->Save1->trigger();  // cancelled: nothing written
    QCOMPARE(f.dialogs.count("error"), 0);
}

void ShellTest::savingLogThatFails() {
    FormFixture f;
    f.form->MemoLog->setPlainText(QStringLiteral("keep me"));
    QDir(f.folder()).mkdir("taken.log");
    f.dialogs.files = {f.folder() + "taken.log"};
    f.form->Save1->trigger();
    const DialogCall* box = f.dialogs.last("error");
    QVERIFY(box);
    QVERIFY2(box->text.startsWith(
                 QStringLiteral("Cannot create file \"%1taken.log\". ").arg(QDir::toNativeSeparators(f.folder()))),
             qPrintable(box->text));
    QCOMPARE(f.form->MemoLog->toPlainText(), QStringLiteral("keep me"));
}

void ShellTest::browseDialog() {
    KODRA_LINUX_ONLY("POSIX tool paths expected in the box");
    FormFixture f(false);
    TBrowseForm& b = *f.browse;
    QCOMPARE(b.windowTitle(), QStringLiteral("Kodra"));
    QCOMPARE(b.size(), QSize(390, 146));
    b.show();
    QTest::mouseClick(b.btnOk, Qt::LeftButton);  // empty box: asks, stays open
    QCOMPARE(f.dialogs.last("information")->text, QStringLiteral("Browse mkvtoolnix directory first..."));
    QVERIFY(b.isVisible());
    QVERIFY(!QFile::exists(f.folder() + "Kodra.ini"));
    // A program that isn't mkvextract is refused, saying what it answered; the dialog keeps asking.
    QVERIFY(QDir().mkpath(f.folder() + "tools"));
    const QString tool = writeStandInTool(f.folder() + "tools/mkvextract-74", "exit 0");
    const QString merge = f.folder() + "tools/mkvmerge";
    writeScript(merge, "echo \"mkvmerge v74.0.0 ('You Oughta Know') 64-bit\"");
    const QString silent = f.folder() + "tools/silent";
    writeScript(silent, "exit 0");
    const QString usage = f.folder() + "tools/usage";
    writeScript(usage, "echo 'Usage: mkvmerge [global options]' >&2; exit 2");
    for (const auto& [program, answered] : std::initializer_list<std::pair<QString, QString>>{
             {merge, "it answered \"mkvmerge v74.0.0 ('You Oughta Know') 64-bit\""},
             {silent, "it said nothing"},
             {usage, "it answered \"Usage: mkvmerge [global options]\""},
             {f.folder() + "tools/none", "it is not a program that can be run"},
             {f.folder() + "Kodra.ini.missing", "it is not a program that can be run"}}) {
        b.edBrowsePath->setText(program);
        QTest::mouseClick(b.btnOk, Qt::LeftButton);
        QCOMPARE(f.dialogs.last("error")->text,
                 program + " is not mkvextract: asked for its version, " + answered + ".");
        QVERIFY(b.isVisible());
        QVERIFY(b.lblVersion->text().isEmpty());
        QVERIFY(!QFile::exists(f.folder() + "Kodra.ini"));
    }
    f.dialogs.files = {tool};
    QTest::mouseClick(b.btnBrowse, Qt::LeftButton);
    QCOMPARE(b.edBrowsePath->text(), tool);
    QCOMPARE(f.dialogs.last("open")->proposed, QStringLiteral("mkvextract"));
    QTest::mouseClick(b.btnBrowse, Qt::LeftButton);  // cancelled: the box keeps its path
    QCOMPARE(b.edBrowsePath->text(), tool);
    QTest::mouseClick(b.btnOk, Qt::LeftButton);
    QVERIFY(!b.isVisible());
    QCOMPARE(b.lblVersion->text(), QStringLiteral("mkvextract v74.0.0 ('stand-in') 64-bit"));
    QCOMPARE(fileText(f.folder() + "Kodra.ini"), QStringLiteral("[PATH]\nmkvtoolnix_folder=%1\n").arg(tool));
}

void ShellTest::browseDialogThatCannotWrite() {
    FormFixture f(false);
    QDir(f.folder()).mkdir("Kodra.ini");
    f.browse->show();
    f.browse->edBrowsePath->setText(kTool);
    QTest::mouseClick(f.browse->btnOk, Qt::LeftButton);
    QVERIFY(!f.browse->isVisible());  // closed anyway
    QCOMPARE(f.dialogs.last("error")->text,
             QStringLiteral("Unable to write to %1Kodra.ini").arg(QDir::toNativeSeparators(f.folder())));
    QCOMPARE(f.browse->edBrowsePath->text(), kTool);
    f.destroy();
}

// When the dialog comes at start, and what its box proposes: the one on PATH when the stored tool can't be
// run. Closed without "Ok", it changes nothing: the window keeps the tool the settings name.
void ShellTest::toolAskedForAtStart_data() {
    QTest::addColumn<QByteArray>("settings");  // empty: no settings file
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("tool");  // the tool the window keeps; "PATH": the one on PATH; '@' is the test's folder
    // Closed without Ok, the path the dialog proposed stays in use for the run (and isn't stored).
    QTest::newRow("no settings") << QByteArray() << true << "PATH";
    QTest::newRow("settings without a tool") << QByteArray("[FORM]\ntop=10\n") << true << "PATH";
    QTest::newRow("an empty tool") << QByteArray("[PATH]\nmkvtoolnix_folder=\n") << true << "PATH";
    QTest::newRow("a tool that no longer exists")
        << QByteArray("[PATH]\nmkvtoolnix_folder=/gone/mkvextract\n") << true << "PATH";
    QTest::newRow("a tool that is no program")
        << QByteArray("[PATH]\nmkvtoolnix_folder=@notes.txt\n") << true << "PATH";
    QTest::newRow("a folder for a tool") << QByteArray("[PATH]\nmkvtoolnix_folder=@\n") << true << "PATH";
    QTest::newRow("damaged settings") << QByteArray("\x01\x02[PATH\nmkvtoolnix_folder\n\xff") << true << "PATH";
    QTest::newRow("a tool that runs") << QByteArray("[PATH]\nmkvtoolnix_folder=@tool\n") << false << "@tool";
}

void ShellTest::toolAskedForAtStart() {
    KODRA_LINUX_ONLY("the tools are /bin/sh scripts (not .exe files: the tool question waits)");
    QFETCH(QByteArray, settings);
    QFETCH(bool, asks);
    QFETCH(QString, tool);
    FormFixture f(false);
    writeScript(f.folder() + "tool", "exit 0");
    writeFile(f.folder() + "notes.txt", "not a program");
    if (!settings.isEmpty()) writeFile(f.folder() + "Kodra.ini", settings.replace('@', f.folder().toUtf8()));
    bool asked = false;
    QString proposed;
    QTimer::singleShot(0, f.browse.get(), [&] {
        asked = QApplication::activeModalWidget() == f.browse.get();
        proposed = f.browse->edBrowsePath->text();
        f.browse->reject();  // the close box: nothing stored
    });
    f.form->show();
    QCOMPARE(asked, asks);
    if (asks) QCOMPARE(proposed, QStandardPaths::findExecutable("mkvextract"));
    QCOMPARE(f.form->ToolPath(),
             tool == "PATH" ? QStandardPaths::findExecutable("mkvextract") : tool.replace('@', f.folder()));
    // Closed without "Ok", nothing was stored: the next start asks again.
    f.destroy();
    if (!asks) return;
    f.create();
    asked = false;
    QTimer::singleShot(0, f.browse.get(), [&] {
        asked = QApplication::activeModalWidget() == f.browse.get();
        QTest::mouseClick(f.browse->btnOk, Qt::LeftButton);  // "Ok" on the proposal
    });
    f.form->show();
    QVERIFY(asked);
    QCOMPARE(f.form->ToolPath(), QStandardPaths::findExecutable("mkvextract"));
    f.destroy();
    f.create();
    QTimer::singleShot(0, f.browse.get(), [&] {
        if (QApplication::activeModalWidget() == f.browse.get()) f.browse->reject();
    });
    f.form->show();
    QCOMPARE(f.form->ToolPath(), QStandardPaths::findExecutable("mkvextract"));
    QVERIFY(!f.browse->isVisible());
    QVERIFY(fileText(f.folder() + "Kodra.ini")
                .contains("mkvtoolnix_folder=" + QStandardPaths::findExecutable("mkvextract")));
}

// About... names the version, the licence and the tool with what it says it is; a tool chosen with Tool...
// is asked for its version, which the log shows, or that it doesn't answer as mkvextract does.
void ShellTest::aboutBoxAndTheToolsVersion() {
    KODRA_LINUX_ONLY("the other tool is a /bin/sh script");
    FormFixture f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QString real;
    {
        QProcess tool;
        tool.start(kTool, {QStringLiteral("--version")});
        QVERIFY(tool.waitForFinished());
        real = QString::fromUtf8(tool.readAllStandardOutput()).split('\n').front().trimmed();
    }
    QVERIFY(real.startsWith(QLatin1String("mkvextract v")));
    QTest::mouseClick(f.form->btnAbout, Qt::LeftButton);
    const DialogCall* box = f.dialogs.last("message");
    QVERIFY(box);
    QCOMPARE(box->caption, QStringLiteral("About Kodra Wizard"));
    for (const QString& part :
         {QStringLiteral("Kodra Wizard " KODRA_VERSION), QStringLiteral("Licence: MIT"), "The tool: " + kTool, real})
        QVERIFY2(box->text.contains(part), qPrintable(box->text));
    // Another program in the tool's place: the dialog refuses it, and closed with Esc leaves it in use.
    const QString other = f.folder() + "other";
    writeScript(other, "echo 'mkvmerge v74.0.0'");
    f.dialogs.whileOpen = [&](const DialogCall& call) {
        if (call.kind == "error") QTimer::singleShot(0, f.browse.get(), [&] { f.browse->reject(); });
    };
    QTimer::singleShot(0, f.browse.get(), [&] {
        f.browse->edBrowsePath->setText(other);
        QTest::mouseClick(f.browse->btnOk, Qt::LeftButton);
    });
    f.form->btnTool->click();
    f.dialogs.whileOpen = nullptr;
    QCOMPARE(f.dialogs.last("error")->text,
             other + " is not mkvextract: asked for its version, it answered \"mkvmerge v74.0.0\".");
    QCOMPARE(f.form->ToolPath(), other);
    QCOMPARE(logMessages(*f.form).back(), other + " does not answer as mkvextract does.");
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QTest::mouseClick(f.form->btnAbout, Qt::LeftButton);
    QVERIFY2(
        f.dialogs.last("message")->text.endsWith("The tool: " + other + "\nIt does not answer as mkvextract does."),
        qPrintable(f.dialogs.last("message")->text));
    chooseTool(f, kTool);
    QCOMPARE(logMessages(*f.form).back(), real);
}

// The tool can be chosen again at any time from the first page; the file open then uses it. The dialog
// opens on the tool in use; closed with Esc, what its box holds is used for the run but not stored.
void ShellTest::toolChosenAgainFromTheWindow() {
    KODRA_LINUX_ONLY("the tool is a /bin/sh script");
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("plain.mkv"));
    const QString folder = f.folder() + "other tools/";
    QVERIFY(QDir().mkpath(folder));
    writeStandInTool(folder + "mkvextract", "exit 0");
    QVERIFY(f.form->btnTool->isVisible());
    QTimer::singleShot(0, f.browse.get(), [&] {
        f.dialogs.files = {folder + "mkvextract"};
        QTest::mouseClick(f.browse->btnBrowse, Qt::LeftButton);
        QTest::mouseClick(f.browse->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(f.form->btnTool, Qt::LeftButton);
    QVERIFY(fileText(f.form->SettingsPath()).contains("mkvtoolnix_folder=" + folder + "mkvextract"));
    QCOMPARE(f.form->ToolPath(), folder + "mkvextract");
    const QString settings = fileText(f.form->SettingsPath());
    QString shown;
    QTimer::singleShot(0, f.browse.get(), [&] {
        shown = f.browse->edBrowsePath->text();
        f.browse->edBrowsePath->setText(QStringLiteral("/typed/and/let/go"));
        QTest::keyClick(f.browse->edBrowsePath, Qt::Key_Escape);
    });
    QTest::mouseClick(f.form->btnTool, Qt::LeftButton);
    QCOMPARE(shown, folder + "mkvextract");
    // Closed with Esc, what the box held is in use for the run, and nothing is stored.
    QCOMPARE(f.form->ToolPath(), QStringLiteral("/typed/and/let/go"));
    QCOMPARE(fileText(f.form->SettingsPath()), settings);
    QTimer::singleShot(0, f.browse.get(), [&] {
        shown = f.browse->edBrowsePath->text();
        f.browse->edBrowsePath->setText(folder + "mkvextract");
        f.browse->reject();
    });
    QTest::mouseClick(f.form->btnTool, Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("/typed/and/let/go"));  // the dialog opens on the tool in use
    QCOMPARE(f.form->ToolPath(), folder + "mkvextract");

    // A tool that went away is named in words of the program's own, and nothing runs.
    QVERIFY(QFile::remove(folder + "mkvextract"));
    f.dialogs.folders = {f.folder() + "out"};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Extract"));
    QVERIFY(!f.form->jobRunning());
    const QString said =
        QStringLiteral("mkvextract was not found at %1mkvextract. Choose it with Tool... on the first page.")
            .arg(folder);
    QCOMPARE(f.dialogs.last("error")->text, said);
    QCOMPARE(logMessages(*f.form).back(), said);
}

// The settings file stays beside the program where the user can write there (a build tree, an unpacked
// copy); otherwise it goes to the user's configuration folder, made for the purpose.
void ShellTest::settingsBesideTheProgramOrTheUsers_data() {
    QTest::addColumn<QString>("programFolder");  // "writable", "file read-only", "read-only"
    QTest::addColumn<bool>("beside");
    QTest::newRow("writable folder") << "writable" << true;
    QTest::newRow("a settings file the user can't write") << "file read-only" << false;
    QTest::newRow("a folder the user can't write") << "read-only" << false;
}

void ShellTest::settingsBesideTheProgramOrTheUsers() {
    KODRA_LINUX_ONLY("POSIX permissions and read-only mounts decide the folder");
    QFETCH(QString, programFolder);
    QFETCH(bool, beside);
    QTemporaryDir work;
    const QString folder = work.path() + "/program/";
    QVERIFY(QDir().mkpath(folder));
    struct Unmount {
        QString at;
        ~Unmount() {
            if (!at.isEmpty()) QProcess::execute("umount", {at});
        }
    } unmount;
    if (programFolder == "file read-only") {
        writeFile(folder + "Kodra.ini", "[PATH]\nmkvtoolnix_folder=/usr/bin/mkvextract\n");
        QFile::setPermissions(folder + "Kodra.ini", QFileDevice::ReadOwner | QFileDevice::ReadOther);
        if (QFileInfo(folder + "Kodra.ini").isWritable()) {
            // root writes every file: a read-only mount stands in for the copy the user can't write to
            if (QProcess::execute("mount", {"-o", "bind,ro", folder, folder}) != 0) QSKIP("no read-only mount here");
            unmount.at = folder;
        }
    } else if (programFolder == "read-only") {
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "ro,size=16k", "tmpfs", folder}) != 0)
            QSKIP("no read-only mount here");
        unmount.at = folder;
    }
    ScriptedDialogs dialogs;
    TMainFormOptions options;
    options.programFolder = folder;
    options.userConfigFolder = work.path() + "/home/.config/kodra-wizard/";
    options.runtimeFolder = work.path() + "/run/";
    QDir().mkpath(options.runtimeFolder);
    options.dialogs = &dialogs;
    options.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    options.terminate = [](int) {};
    {
        TMainForm form(options);
        TBrowseForm browse(form.SettingsPath(), dialogs);
        form.BrowseForm = &browse;
        QCOMPARE(form.SettingsPath(), (beside ? folder : options.userConfigFolder) + "Kodra.ini");
        QTimer::singleShot(0, &browse, [&] {
            if (QApplication::activeModalWidget() == &browse) QTest::mouseClick(browse.btnOk, Qt::LeftButton);
        });
        form.show();
        QCOMPARE(form.ToolPath(), QStringLiteral("/usr/bin/mkvextract"));
        QVERIFY(QFileInfo(form.BatchPath()).absolutePath() + "/" == options.runtimeFolder);
    }
    QCOMPARE(dialogs.count("error"), 0);
    const QString written = (beside ? folder : options.userConfigFolder) + "Kodra.ini";
    QVERIFY2(fileText(written).contains("[FORM]\n"), qPrintable(written));
    QVERIFY(fileText(written).contains("mkvtoolnix_folder=/usr/bin/mkvextract"));
    if (!beside)
        QCOMPARE(QFileInfo(options.userConfigFolder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
}

// The open dialog starts in the last input file's folder and the folder dialog in the last output folder,
// also after a restart (kept in a section of their own).
void ShellTest::dialogsStartWhereTheLastFilesWere() {
    KODRA_LINUX_ONLY("POSIX folders and LF line ends expected in the settings");
    FormFixture f;
    f.form->show();
    QTest::mouseClick(f.form->btnOpen, Qt::LeftButton);  // nothing chosen yet: the dialog's own default
    QCOMPARE(f.dialogs.last("open")->startFolder, QString());
    openWithButton(f, testData("plain.mkv"));
    QCOMPARE(f.dialogs.last("open")->startFolder, QString());
    QTest::mouseClick(f.form->btnOpen, Qt::LeftButton);
    QCOMPARE(f.dialogs.last("open")->startFolder, QFileInfo(testData("plain.mkv")).absolutePath());
    f.dialogs.folders = {QStringLiteral("/data/films out")};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    f.destroy();
    const QString ini = fileText(f.folder() + "Kodra.ini");
    QVERIFY2(ini.contains("[FOLDERS]\ninput=" + QFileInfo(testData("plain.mkv")).absolutePath() +
                          "\noutput=/data/films out/\n"),
             qPrintable(ini));
    QVERIFY(ini.startsWith("[PATH]\nmkvtoolnix_folder=/usr/bin/mkvextract\n"));  // the rest as it was

    f.create();
    f.form->show();
    QTest::mouseClick(f.form->btnOpen, Qt::LeftButton);
    QCOMPARE(f.dialogs.last("open")->startFolder, QFileInfo(testData("plain.mkv")).absolutePath());
    openWithButton(f, testData("flac_cue.mka"));
    f.form->edSave->clear();                             // the proposal away: the last output folder
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);  // cancelled: it only shows where it starts
    QCOMPARE(f.dialogs.last("folder")->proposed, QStringLiteral("/data/films out/"));
}

// A file dropped anywhere in the window opens as Open... would, and page 1 shows it; no view and no box
// takes the drop's text (a file manager's drop carries the file's address as text too). While a job
// runs a drop is refused (windowTest).
void ShellTest::droppedFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("invalidBox");
    const QString film = testData("av_sub_chap_att.mkv");
    QTest::newRow("a Matroska file") << film << 1 << "MainForm" << true << false;
    QTest::newRow("a WebM file") << testData("vp9_opus.webm") << 1 << "MainForm" << true << false;
    QTest::newRow("a stereo 3D file") << testData("stereo.mk3d") << 1 << "MainForm" << true << false;
    QTest::newRow("DocType 0000") << testData("invalid/doc_type_0000_among_unknown_header_elements.mkv") << 1
                                  << "MainForm" << true << false;
    QTest::newRow("another EBML kind") << testData("invalid/another_kind_without_segment.mkv") << 1 << "MainForm"
                                       << false << true;
    QTest::newRow("another kind of file") << testData("README.md") << 1 << "MainForm" << false << true;
    QTest::newRow("on the summary") << film << 1 << "Memo1" << true << false;
    QTest::newRow("on the folder box") << film << 1 << "edSave" << true << false;
    QTest::newRow("on page 2's listing") << film << 2 << "Memo2" << true << false;
    QTest::newRow("on page 3's log") << film << 3 << "MemoLog" << true << false;
    QTest::newRow("on page 3's command lines") << film << 3 << "MemoExtract" << true << false;
}

void ShellTest::droppedFiles() {
    QFETCH(QString, file);
    QFETCH(int, page);
    QFETCH(QString, target);
    QFETCH(bool, opens);
    QFETCH(bool, invalidBox);
    FormFixture f;
    f.form->show();
    TJvWizardInteriorPage* pages[] = {f.form->Page1, f.form->Page2, f.form->Page3};
    f.form->Wizard->SetActivePage(pages[page - 1]);
    if (page == 2) {
        f.form->SetTabShown(f.form->TabSheet2, true);
        f.form->PageControl->setCurrentWidget(f.form->TabSheet2);
    }
    if (page == 3)
        f.form->TntPageControl1->setCurrentWidget(target == "MemoLog" ? f.form->TntTabSheet1 : f.form->TntTabSheet2);
    QWidget* into = target == "MainForm" ? f.form.get() : f.form->findChild<QWidget*>(target);
    QVERIFY(into);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(into)) into = view->viewport();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    data.setText(QUrl::fromLocalFile(file).toString());
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(into, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(into, &drop);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page1);
    for (QWidget* w : f.form->findChildren<QWidget*>()) {
        const auto* box = qobject_cast<QLineEdit*>(w);
        const auto* view = qobject_cast<QPlainTextEdit*>(w);
        const QString text = box ? box->text() : view ? view->toPlainText() : QString();
        QVERIFY2(!text.contains(QLatin1String("file:")), qPrintable(w->objectName()));
    }
    QCOMPARE(f.form->edOpen->text(), opens ? file : QString());
    QCOMPARE(rowCount(f.form->chListTracks) > 0, opens);
    QCOMPARE(f.dialogs.count("message"), invalidBox ? 1 : 0);
    if (invalidBox)
        QCOMPARE(f.dialogs.last("message")->text,
                 QStringLiteral("\"%1\" does not appear to be a valid Matroska file!").arg(file));
    QVERIFY(runEnded(f));
}

QTEST_MAIN(ShellTest)
#include "shellTest.moc"
