// Planning and the selection page in the window: Save..., the batch file written by Next on page 2, the
// rule for page 2's Next under real mouse and key input, the tab switch, the two options and the
// chapter previews (run with the real mkvextract).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "GuiSupport.h"
#include "planning/ContentColumns.h"
#include "shell/Wizard.h"
#include "tool/JobDisk.h"

namespace {

// The answer is for page 2's Next button whichever page is showing, so newFileStartsOnGeneral can
// ask while page 1 is still up.
bool nextEnabled(const TMainForm& form) {
    return form.Wizard->IsButtonEnabled(form.Page2, bkNext);
}

// "1" for a ticked item, "0" for one that isn't, in the table's order.
QString ticks(const QAbstractItemView* list) {
    QString out;
    for (int row = 0; row < rowCount(list); ++row) out += tickState(list, row) == Qt::Checked ? '1' : '0';
    return out;
}

// Ticks as the user's would come in (the window keeps them).
void setTicks(QAbstractItemView* list, const QString& pattern) {
    for (int row = 0; row < rowCount(list); ++row)
        setTickState(list, row, pattern.at(row) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
}

// The window on page 2, active, with the content list holding the keyboard focus.
void onPageTwo(FormFixture& f) {
    // The page is set directly and not through page 1's Next, so a test that needs a typed folder
    // taken calls typeFolderAndGoOn before this. The window has to be shown first, or the wait for
    // it to become active can't succeed. A check that fails in a helper like this one returns from
    // the helper alone: the test is marked as failed but carries on with its next line.
    f.form->show();
    f.form->Wizard->SetActivePage(f.form->Page2);
    QApplication::setActiveWindow(f.form.get());
    // Activation comes through the event loop, and until it has happened a setFocus on the list
    // doesn't give it the keyboard focus that nextRule checks before it sends keys.
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
}

QRect rowRect(const QAbstractItemView* list, int row) {
    return list->visualRect(list->model()->index(row, 0));
}

// Where the table's style draws the tick box of a row: the point a user aims at.
QPoint tickBoxCentre(const QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.rect = rowRect(list, row);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    option.checkState = tickState(list, row);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    return box.center();
}

void clickTickBox(QAbstractItemView* list, int row) {
    const QPoint at = tickBoxCentre(list, row);
    QVERIFY2(rowRect(list, row).contains(at), "tick box outside the item");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void clickText(QAbstractItemView* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowRect(list, row).center());
}

// The click goes to the tab bar, so the window's own reaction to a tab change runs as it does for
// a user. A sheet that isn't in PageControl has the index -1, for which isTabVisible is false, so
// the check below catches that case as well as a hidden tab.
void clickTab(TMainForm& form, QWidget* sheet) {
    QTabBar* bar = form.PageControl->tabBar();
    const int index = form.PageControl->indexOf(sheet);
    QVERIFY(bar->isTabVisible(index));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(form.PageControl->currentWidget(), sheet);
}

// Types the folder into page 1's box and presses Next, as the user does: page 2 with that folder.
void typeFolderAndGoOn(FormFixture& f, const QString& folder) {
    // The folder can't be empty: Next on page 1 is disabled while the box is, a click on a
    // disabled button does nothing, and the check for page 2 would fail. Unlike typedOutputFolder,
    // which types key by key, this sets the text in one go; the click on Next is what makes the
    // window take it.
    f.form->edSave->setText(folder);
    QTest::mouseClick(f.form->Wizard->Button(bkNext), Qt::LeftButton);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
}

// The job's text written for the folder "/o/", with the folder where it is.
QString inFolder(QString text, const QString& folder) {
    // The slash after "o" is replaced too, so the folder has to end with its separator: with
    // "/tmp/x/o/", the text "/o/cover.png" in quotes becomes "/tmp/x/o/cover.png". The opening
    // quote is part of the match, so an "/o/" in the middle of a path is left as it is.
    return text.replace(QLatin1String("\"/o/"), QLatin1String("\"") + folder);
}

// The summary followed by the two lines of an output folder choice.
QStringList withFolderLines(QStringList summary, const QString& folder) {
    // The summary is taken by value, so the caller's list stays as it was and can serve for the
    // next comparison. Six lines become eight, and comparing the whole list shows both that no
    // line of the summary was lost and that the folder lines are there once.
    return summary << QStringLiteral("Output Folder selection...") << QStringLiteral("Save in : ") + folder;
}

// What the user does about the output folder on page 1: nothing, choose `folder` with Folder..., or type it
// over the box.
void folderChoices() {
    QTest::addColumn<QString>("choice");  // none, chosen, typed
    QTest::newRow("none") << "none";
    QTest::newRow("chosen") << "chosen";
    QTest::newRow("typed") << "typed";
}

void makeFolderChoice(FormFixture& f, const QString& choice, const QString& folder) {
    if (choice == "chosen") {
        f.dialogs.folders = {folder};
        QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    } else if (choice == "typed") {
        f.form->edSave->selectAll();
        QTest::keyClicks(f.form->edSave, folder);
    }
}

// XML is what the tool writes when no format is named, so the simple format alone needs a switch:
// for "/a.mkv" the command ends in "chapters -s -", and for XML in "chapters -".
QString previewCommand(const QString& input, bool xml) {
    return QStringLiteral("\"/usr/bin/mkvextract\" \"%1\" chapters ").arg(input) +
           (xml ? QStringLiteral("-") : QStringLiteral("-s -"));
}

}  // namespace

class PlanningTest : public QObject {
    Q_OBJECT
private slots:
    void outputFolderChoice_data();
    void outputFolderChoice();
    void outputFolderChosenAgain();
    void outputFolderFollowsTheFirstFile_data();
    void outputFolderFollowsTheFirstFile();
    void filesFromTwoFolders_data();
    void filesFromTwoFolders();
    void aFileGivenTwiceIsOne();
    void typedOutputFolder();
    void batchFileFromTicks();
    void batchFileRebuiltFromScratch();
    void batchFileForAnotherFile();
    void batchFileThatCannotBeWritten();
    void nextRule_data();
    void nextRule();
    void refusedTemplateKeepsNextDisabled_data();
    void refusedTemplateKeepsNextDisabled();
    void hiddenTabsOutOfReach_data();
    void hiddenTabsOutOfReach();
    void backToGeneral_data();
    void backToGeneral();
    void chaptersTabPreview();
    void cueSheetTabStartsNoRun();
    void checkAllAndNone();
    void timestampsAndCuesOfTheTickedTracks();
    void spaceInAOneItemList();
    void optionsOnAnEmptyList();
    void newFileStartsOnGeneral_data();
    void newFileStartsOnGeneral();
    void tickLineTicksLikeTracksOfEveryFile_data();
    void tickLineTicksLikeTracksOfEveryFile();
    void sortingKeepsEachItemsTick();
    void spaceTicksTheRowClickedInAnyColumn();
    void everyOutputNameUnderTheNames();
    void presetsByTheirNames();
};

// The rows cover how a chosen folder gets its closing separator: "/data/out" gains one, while "/"
// and "/data/out/" already end with one and stay as they are.
void PlanningTest::outputFolderChoice_data() {
    QTest::addColumn<QString>("typed");  // edSave before the choice
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("start");  // empty: the input's folder
    QTest::addColumn<QString>("saved");
    QTest::newRow("folder") << ""
                            << "/data/out"
                            << ""
                            << "/data/out/";
    QTest::newRow("root") << ""
                          << "/"
                          << ""
                          << "/";
    QTest::newRow("ends with a separator") << ""
                                           << "/data/out/"
                                           << ""
                                           << "/data/out/";
    QTest::newRow("blanks in the name") << ""
                                        << "/data/my films"
                                        << ""
                                        << "/data/my films/";
    // Typed by hand: it is where the dialog starts; the summary has no folder lines to take away.
    QTest::newRow("typed by hand") << "/typed/by hand"
                                   << "/data/new"
                                   << "/typed/by hand"
                                   << "/data/new/";
}

void PlanningTest::outputFolderChoice() {
    KODRA_LINUX_ONLY("POSIX folders ('/' separators) expected in the box and the job");
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, start);
    QFETCH(QString, saved);
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("plain.mkv"));
    const QStringList summary = memoLines(f.form->Memo1);
    QCOMPARE(summary.size(), 6);
    // Opening the file has put the input's folder into the box, so the empty text of the first
    // rows clears it. That is the state in which Next is disabled, and in which the dialog has to
    // fall back on the input's folder.
    f.form->edSave->setText(typed);
    QCOMPARE(f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext), !typed.isEmpty());
    // The answer has to be queued before the click, because the dialog is asked for and answered
    // within it.
    f.dialogs.folders = {chosen};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);

    const DialogCall* dialog = f.dialogs.last("folder");
    QVERIFY(dialog);
    QCOMPARE(dialog->text, QStringLiteral("Select an Output Folder :"));
    // Text in the box is proposed exactly as typed, without a separator added: "/typed/by hand"
    // stays so. Just the fallback, the input's folder, is expected with a closing slash.
    QCOMPARE(dialog->proposed, start.isEmpty() ? QFileInfo(testData("plain.mkv")).path() + QLatin1Char('/') : start);
    QCOMPARE(f.form->edSave->text(), saved);
    QCOMPARE(memoLines(f.form->Memo1), withFolderLines(summary, saved));
    // The choice fills the box, so Next is enabled even in the rows where it was disabled before
    // the click.
    QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));
}

// The output folder is the first file's own until the user chooses one (Folder...) or types into the box;
// from then on another file leaves it as it is.
void PlanningTest::outputFolderFollowsTheFirstFile_data() {
    folderChoices();
}

void PlanningTest::outputFolderFollowsTheFirstFile() {
    KODRA_LINUX_ONLY("POSIX folders ('/' separators) expected");
    QFETCH(QString, choice);
    FormFixture f;
    f.form->show();
    const QString other = f.folder() + "season 2/";
    QVERIFY(QDir().mkpath(other));
    QVERIFY(QFile::copy(testData("plain.mkv"), other + "E01.mkv"));
    openWithButton(f, testData("plain.mkv"));
    const QString first = QFileInfo(testData("plain.mkv")).absolutePath() + QLatin1Char('/');
    QCOMPARE(f.form->edSave->text(), first);
    const QString mine = f.folder() + "mine/";
    makeFolderChoice(f, choice, mine);
    openWithButton(f, other + "E01.mkv");
    QCOMPARE(f.form->edSave->text(), choice == "none" ? other : mine);
    f.form->Wizard->PressButton(bkNext);
    f.form->rb1->click();
    f.form->Wizard->PressButton(bkNext);
    QVERIFY2(jobLine(*f.form).contains("0:\"" + (choice == "none" ? other : mine) + "E01_track1.avi\""),
             qPrintable(jobLine(*f.form)));
}

// Files open from two folders: the box is empty and says so, and each file's outputs go beside it (the
// same names in both, nothing numbered), until a folder is chosen or typed: then it takes them all.
void PlanningTest::filesFromTwoFolders_data() {
    folderChoices();
}

void PlanningTest::filesFromTwoFolders() {
    KODRA_LINUX_ONLY("POSIX folders ('/' separators) expected");
    QFETCH(QString, choice);
    FormFixture f;
    f.form->show();
    const QStringList folders{f.folder() + "season 1/", f.folder() + "season 2/"};
    for (const QString& folder : folders) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(testData("plain.mkv"), folder + "E01.mkv"));
    }
    f.dialogs.fileSets = {{folders[0] + "E01.mkv", folders[1] + "E01.mkv"}};
    f.form->btnOpen->click();
    QVERIFY(runEnded(f));
    QCOMPARE(f.form->edSave->text(), QString());
    QCOMPARE(f.form->edSave->placeholderText(), QStringLiteral("Beside each file"));
    const QString mine = f.folder() + "mine/";
    makeFolderChoice(f, choice, mine);
    if (choice == "chosen") QCOMPARE(f.dialogs.last("folder")->proposed, folders[0]);  // at the first file's
    QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    f.form->rb1->click();
    f.form->Wizard->PressButton(bkNext);
    const QStringList expected = choice == "none"
                                     ? QStringList{folders[0] + "E01_track1.avi", folders[1] + "E01_track1.avi"}
                                     : QStringList{mine + "E01_track1.avi", mine + "E01 (2)_track1.avi"};
    for (int i = 0; i < 2; ++i)
        QVERIFY2(jobLine(*f.form, std::size_t(i)).contains("0:\"" + expected[i] + "\""),
                 qPrintable(jobLine(*f.form, std::size_t(i))));
    // Back on page 1 the box is as it was: files from two folders still go beside themselves.
    f.form->Wizard->PressButton(bkBack);
    f.form->Wizard->PressButton(bkBack);
    QCOMPARE(f.form->edSave->text(), choice == "none" ? QString() : mine);
}

// A file given again, by another spelling of its path or through a link, is opened once, and the summary
// says so: its outputs are planned once.
void PlanningTest::aFileGivenTwiceIsOne() {
    KODRA_LINUX_ONLY("a symbolic link to the file");
    FormFixture f;
    f.form->show();
    const QString folder = f.folder() + "season/";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(testData("plain.mkv"), folder + "E01.mkv"));
    QVERIFY(QFile::copy(testData("plain.mkv"), folder + "E02.mkv"));
    QVERIFY(QFile::link(folder + "E01.mkv", folder + "link.mkv"));
    f.dialogs.fileSets = {{folder + "E01.mkv", folder + "./E01.mkv", folder + "link.mkv", folder + "E02.mkv"}};
    f.form->btnOpen->click();
    QVERIFY(runEnded(f));
    const QStringList summary = memoLines(f.form->Memo1);
    for (const char* line : {"Also: E01.mkv: the same file as E01.mkv, taken once",
                             "Also: link.mkv: the same file as E01.mkv, taken once"})
        QVERIFY2(summary.contains(line), qPrintable(summary.join('\n')));
    f.form->Wizard->PressButton(bkNext);
    f.form->rb1->click();
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->PlannedJob().files.size(), std::size_t(2));
    QVERIFY2(jobLine(*f.form, 1).contains("/E02.mkv\""), qPrintable(jobLine(*f.form, 1)));
}

void PlanningTest::outputFolderChosenAgain() {
    KODRA_LINUX_ONLY("POSIX folders ('/' separators) expected");
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("plain.mkv"));
    // This is the summary as it is before a folder was chosen; the comparisons below are made
    // against it, so it has to be read before the first successful choice.
    const QStringList summary = memoLines(f.form->Memo1);
    const QString proposed = QFileInfo(testData("plain.mkv")).absolutePath() + QLatin1Char('/');

    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);  // cancelled: nothing changes
    QCOMPARE(f.dialogs.last("folder")->proposed, proposed);
    QCOMPARE(f.form->edSave->text(), proposed);
    QCOMPARE(memoLines(f.form->Memo1), summary);

    // Two clicks use up the two answers in order. The second dialog has to start at "/data/a/",
    // the result of the first, and the summary has to end with the one pair of lines for
    // "/data/b/": a second choice replaces the pair and doesn't add to it.
    f.dialogs.folders = {QStringLiteral("/data/a"), QStringLiteral("/data/b")};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    QCOMPARE(f.dialogs.last("folder")->proposed, QStringLiteral("/data/a/"));
    QCOMPARE(memoLines(f.form->Memo1), withFolderLines(summary, "/data/b/"));

    // Both queued answers are used up by now, so this dialog is cancelled like the first one. The
    // earlier choice has to survive that, in the box as well as in the summary.
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);  // cancelled after a choice
    QCOMPARE(f.form->edSave->text(), QStringLiteral("/data/b/"));
    QCOMPARE(memoLines(f.form->Memo1), withFolderLines(summary, "/data/b/"));
    QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));

    // Another file refills the summary without the folder lines: the next choice takes none of its lines.
    openWithButton(f, testData("ffmpeg_layout.mkv"));
    // The summary is back to six lines, though the box keeps "/data/b/", which the next dialog
    // proposes. If the window still counted two folder lines from before, the next choice would
    // take away two lines of this file's summary.
    const QStringList other = memoLines(f.form->Memo1);
    QCOMPARE(other.size(), 6);
    f.dialogs.folders = {QStringLiteral("/data/c")};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    QCOMPARE(f.dialogs.last("folder")->proposed, QStringLiteral("/data/b/"));
    QCOMPARE(memoLines(f.form->Memo1), withFolderLines(other, "/data/c/"));
}

// A folder typed into the box is taken by Next on page 1, with its separator: the box, the "Save in" line
// and the outputs agree.
void PlanningTest::typedOutputFolder() {
    KODRA_LINUX_ONLY("POSIX folders ('/' separators) expected");
    FormFixture f;
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    openWithButton(f, testData("plain.mkv"));
    f.dialogs.folders = {QStringLiteral("/data/chosen")};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    const QString typed = f.folder() + QStringLiteral("outA");
    QTest::keyClick(f.form->edSave, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.form->edSave, typed);
    QCOMPARE(memoLines(f.form->Memo1).back(), QStringLiteral("Save in : /data/chosen/"));  // not taken yet
    QTest::mouseClick(f.form->Wizard->Button(bkNext), Qt::LeftButton);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    QCOMPARE(f.form->edSave->text(), typed + QLatin1Char('/'));
    QCOMPARE(memoLines(f.form->Memo1).back(), QStringLiteral("Save in : %1/").arg(typed));
    clickTickBox(f.form->chListTracks, 0);
    f.form->Wizard->PressButton(bkNext);
    QVERIFY2(jobLine(*f.form).contains(QStringLiteral("0:\"%1/plain_track1.avi\"").arg(typed)),
             qPrintable(jobLine(*f.form)));
    // Relative to the input's folder, not to where the program runs: made whole.
    f.form->Wizard->PressButton(bkBack);
    f.form->Wizard->PressButton(bkBack);
    typeFolderAndGoOn(f, QStringLiteral("rel"));
    f.form->Wizard->PressButton(bkNext);
    QVERIFY2(jobLine(*f.form).contains(
                 QStringLiteral("0:\"%1/rel/plain_track1.avi\"").arg(QFileInfo(testData("plain.mkv")).absolutePath())),
             qPrintable(jobLine(*f.form)));
}

void PlanningTest::batchFileFromTicks() {
    KODRA_LINUX_ONLY("the job file as /bin/sh reads it (sh -n), /usr/bin/mkvextract named");
    FormFixture f;
    f.form->show();
    const QString input = testData("av_sub_chap_att.mkv");
    f.dialogs.files = {input};
    QTest::mouseClick(f.form->btnOpen, Qt::LeftButton);
    QVERIFY(runEnded(f));
    f.dialogs.folders = {f.folder() + QStringLiteral("out")};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    QTest::mouseClick(f.form->Wizard->Button(bkNext), Qt::LeftButton);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    QApplication::setActiveWindow(f.form.get());

    // XML first (on the Chapters tab), then back to General, where the ticks are made.
    clickTab(*f.form, f.form->TabSheet2);
    QTest::mouseClick(f.form->rbXML, Qt::LeftButton);
    QVERIFY(f.form->rbXML->isChecked());
    clickTab(*f.form, f.form->TabSheet1);
    QVERIFY(runEnded(f));
    for (int row : {1, 3, 5}) clickTickBox(f.form->chListTracks, row);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("0101010"));
    QVERIFY(nextEnabled(*f.form));

    QTest::mouseClick(f.form->Wizard->Button(bkNext), Qt::LeftButton);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    // The tool writes into the job's work folder in the output folder; the outputs go to their places
    // from there.
    const QString out = f.folder() + QStringLiteral("out/");
    const QString work = QString::fromStdString(f.form->PlannedJob().files.at(0).workFolder);
    QVERIFY2(work.startsWith(out + QStringLiteral(".kodra-%1-").arg(QCoreApplication::applicationPid())) &&
                 work.endsWith(QLatin1String("/1/")),
             qPrintable(work));
    const QStringList expected{
        QStringLiteral("\"/usr/bin/mkvextract\" \"%1\" tracks 1:\"%2av_sub_chap_att_track2.aac\" "
                       "attachments 1:\"%2notes.txt\" chapters \"%2av_sub_chap_att_Chapters.xml\"")
            .arg(input, work)};
    QCOMPARE(memoLines(f.form->MemoExtract), expected);
    QCOMPARE(jobLine(*f.form), QString(expected.front()).replace(work, out));

    const QString batch = f.form->BatchPath();
    QVERIFY2(QFileInfo(batch).absolutePath() == f.folder() + QStringLiteral("runtime") &&
                 QFileInfo(batch).fileName().startsWith(QLatin1String("kodraX-")),
             qPrintable(batch));
    // Its second line records its owner and work folder, for a later start after a kill.
    QStringList lines = fileText(batch).split('\n');
    QVERIFY(lines.size() > 2 && lines[1].startsWith("# kodra-job "));
    const auto record = kodra::readJobRecord(lines.takeAt(1).mid(2).toStdString());
    QVERIFY(record);
    QCOMPARE(record->workFolders.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(record->workFolders.front()), work.chopped(2));  // the job's, holding file 1's
    QCOMPARE(record->owner.pid, QCoreApplication::applicationPid());
    QCOMPARE(lines.join('\n'), QStringLiteral("#!/bin/sh\ncase \"$1\" in\n1)\nexec ") + expected.front() +
                                   QStringLiteral("\n;;\nesac\n"));
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(batch).permissions() & everyone,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-n"), batch}), 0);  // the shell can read it
    QCOMPARE(f.dialogs.count("error"), 0);
}

// Every rebuild starts afresh: the Command Lines tab and the batch file hold the one line of the ticks.
void PlanningTest::batchFileRebuiltFromScratch() {
    KODRA_LINUX_ONLY("the job file as /bin/sh reads it");
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    const QString out = f.folder() + QStringLiteral("o/");
    typeFolderAndGoOn(f, out);
    onPageTwo(f);
    // Row 4 is the second attachment and row 5 the chapters. The XML format isn't marked in this
    // test, so the chapters come with -s and as a .txt file.
    clickTickBox(f.form->chListTracks, 4);
    clickTickBox(f.form->chListTracks, 5);
    const QString input = testData("av_sub_chap_att.mkv");
    const QString line =
        inFolder(QStringLiteral("\"/usr/bin/mkvextract\" \"%1\" attachments 2:\"/o/cover.png\" chapters -s "
                                "\"/o/av_sub_chap_att_Chapters.txt\"")
                     .arg(input),
                 out);
    // The plan follows the ticks at once, so the line can be read before Next is pressed; the
    // batch file is looked at after it.
    QCOMPARE(jobLine(*f.form), line);
    QVERIFY(nextEnabled(*f.form));
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    const QString run = QString::fromStdString(f.form->PlannedJob().files.at(0).runs.at(0));
    QCOMPARE(memoLines(f.form->MemoExtract), QStringList{run});
    // The line break on either side makes this a match of the whole line, so nothing may follow
    // the command on it.
    QVERIFY(fileText(f.form->BatchPath()).contains("\nexec " + run + "\n"));
    // Back, another tick: the line follows, nothing of the old one is kept.
    f.form->Wizard->PressButton(bkBack);
    // Row 5 is ticked already, so this click takes the chapters out; the next one adds the tags.
    // The attachment from the first round stays ticked and is expected in the new line as well.
    clickTickBox(f.form->chListTracks, 5);
    clickTickBox(f.form->chListTracks, 6);
    f.form->Wizard->PressButton(bkNext);
    const QString tags = inFolder(QStringLiteral("\"/usr/bin/mkvextract\" \"%1\" attachments 2:\"/o/cover.png\" tags "
                                                 "\"/o/av_sub_chap_att_Tags.xml\"")
                                      .arg(input),
                                  out);
    QCOMPARE(jobLine(*f.form), tags);
    QVERIFY(
        fileText(f.form->BatchPath()).contains(QString::fromStdString(f.form->PlannedJob().files.at(0).runs.at(0))));
    // The input's name contains "chap" but not "chapters", so this word could come from nothing
    // but a leftover of the first command.
    QVERIFY(!fileText(f.form->BatchPath()).contains("chapters"));
}

// Another file after an extraction: nothing of it is ticked, so Next waits for a tick; "Check All" ticks
// every item of it, though it was the mark left from the first file.
void PlanningTest::batchFileForAnotherFile() {
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("plain.mkv"));
    onPageTwo(f);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    QVERIFY(nextEnabled(*f.form));
    // Next takes the first file through to page 3, so its job has been written before the two
    // steps back lead to page 1, where another file can be opened.
    f.form->Wizard->PressButton(bkNext);
    f.form->Wizard->PressButton(bkBack);
    f.form->Wizard->PressButton(bkBack);
    openWithButton(f, testData("ffmpeg_layout.mkv"));
    // Next is switched on by hand so that page 2 is reached here whatever opening the file did to
    // the button. What the test is about is the state of page 2.
    f.form->Wizard->SetButtonEnabled(f.form->Page1, bkNext, true);
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("0000"));
    QVERIFY(!nextEnabled(*f.form));
    QVERIFY(f.form->rb2->isChecked());
    // Opening the second file moved the mark to "Check None", so this click is a real change of
    // the mark and ticks the four items.
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("1111"));
    QVERIFY(nextEnabled(*f.form));
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    // The last of the four items is the tags, so this word shows that the written job is the
    // second file's and reaches to the end of its list.
    QVERIFY(f.form->MemoExtract->toPlainText().contains(QLatin1String(" tags ")));
}

void PlanningTest::batchFileThatCannotBeWritten() {
    KODRA_LINUX_ONLY("POSIX paths expected in the error box");
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("plain.mkv"));
    // A folder in the place of the batch file makes writing fail for whoever runs the test, which
    // taking away write permission wouldn't do for the superuser. The path is known before
    // anything is written to it.
    QVERIFY(QDir().mkdir(f.form->BatchPath()));
    onPageTwo(f);
    clickTickBox(f.form->chListTracks, 0);
    QTest::mouseClick(f.form->Wizard->Button(bkNext), Qt::LeftButton);
    const DialogCall* box = f.dialogs.last("error");
    QVERIFY(box);
    // The reason after this text comes from the system and differs in wording, so the test fixes
    // the beginning and asks just that something follows.
    const QString head = QStringLiteral("Cannot create file \"%1\". ").arg(f.form->BatchPath());
    QVERIFY2(box->text.startsWith(head), qPrintable(box->text));
    QVERIFY2(box->text.size() > head.size(), "no reason given");
    QCOMPARE(f.dialogs.count("error"), 1);
    // The failure has to keep the user on page 2, and the last check makes sure that what stood in
    // the file's place wasn't removed to make room.
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    QVERIFY(QFileInfo(f.form->BatchPath()).isDir());
}

// A row gives the state before, one action and the state after. The value of nextBefore often
// contradicts the ticks on purpose: with "001" and Next disabled, a click on the text of row 1
// changes no tick, yet Next has to come out enabled. The list's tooltip follows clicks and the
// arrow keys; the space key leaves it unset, hence -1.
void PlanningTest::nextRule_data() {
    QTest::addColumn<QString>("before");  // ticks of the three items
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("nextBefore");
    QTest::addColumn<QString>("action");  // box / text (at row), space, down, up
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("nextAfter");
    QTest::addColumn<int>("tooltip");  // row whose text the list's tooltip shows; -1: none set

    // Next follows the ticks, whatever changed them and whatever it showed before.
    QTest::newRow("box ticks one of several") << "000" << 0 << false << "box" << 1 << "010" << true << 1;
    QTest::newRow("box unticks the only tick") << "010" << 0 << true << "box" << 1 << "000" << false << 1;
    QTest::newRow("box unticks one of three") << "111" << 0 << true << "box" << 0 << "011" << true << 0;
    QTest::newRow("box ticks the last unticked") << "110" << 2 << false << "box" << 2 << "111" << true << 2;
    // One click has two effects here: the current row goes from 2 to 0, and the single tick, on
    // row 0, is taken away. Next has to judge the ticks after the click, "000", and be disabled.
    QTest::newRow("box moves the selection and unticks") << "100" << 2 << true << "box" << 0 << "000" << false << 0;
    QTest::newRow("text, another item ticked") << "001" << 0 << false << "text" << 1 << "001" << true << 1;
    QTest::newRow("text, nothing ticked, enabled") << "000" << 0 << true << "text" << 2 << "000" << false << 2;
    QTest::newRow("text, nothing ticked, disabled") << "000" << 0 << false << "text" << 2 << "000" << false << 2;
    QTest::newRow("text of the current item") << "100" << 0 << false << "text" << 0 << "100" << true << 0;
    // The space key acts on the current row, 1 here, so the row column isn't used for keys and
    // holds -1.
    QTest::newRow("space ticks one of several") << "000" << 1 << false << "space" << -1 << "010" << true << -1;
    QTest::newRow("space unticks the only tick") << "010" << 1 << true << "space" << -1 << "000" << false << -1;
    QTest::newRow("space ticks the last unticked, disabled")
        << "101" << 1 << false << "space" << -1 << "111" << true << -1;
    QTest::newRow("space ticks the last unticked, enabled")
        << "101" << 1 << true << "space" << -1 << "111" << true << -1;
    QTest::newRow("space unticks one of three") << "111" << 0 << true << "space" << -1 << "011" << true << -1;
    // The key moves the current row from 0 to 1 and changes no tick. The move alone has to put
    // Next right and to set the tooltip to the text of row 1.
    QTest::newRow("down onto an item, one ticked") << "100" << 0 << false << "down" << -1 << "100" << true << 1;
    QTest::newRow("up, nothing ticked, enabled") << "000" << 2 << true << "up" << -1 << "000" << false << 1;
    QTest::newRow("up, nothing ticked, disabled") << "000" << 2 << false << "up" << -1 << "000" << false << 1;
}

// Next checks what Extract checks: a name template the job is refused for keeps Next disabled, its reason
// shown under the list (on the General tab) and under the names box; a good one enables it again.
void PlanningTest::refusedTemplateKeepsNextDisabled_data() {
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("reason");  // empty: taken
    QTest::newRow("an unknown field") << "{file}_{bogus}.{ext}"
                                      << "{bogus}";
    QTest::newRow("a brace left open") << "{file}_{track"
                                       << "without its '}'";
    QTest::newRow("empty") << ""
                           << "is empty";
    QTest::newRow("a folder in the name") << "{file}/{track}.{ext}"
                                          << "names a folder";
    QTest::newRow("the default") << QString(kodra::kDefaultNames) << QString();
    QTest::newRow("for media players") << QString(kodra::kMediaPlayerNames) << QString();
}

void PlanningTest::refusedTemplateKeepsNextDisabled() {
    QFETCH(QString, names);
    QFETCH(QString, reason);
    FormFixture f;
    openWithButton(f, testData("live_unknown_size.mkv"));  // two tracks and tags, no listing runs
    onPageTwo(f);
    setTicks(f.form->chListTracks, "100");
    QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page2, bkNext));
    f.form->cbNames->setEditText(names);
    QCOMPARE(f.form->Wizard->IsButtonEnabled(f.form->Page2, bkNext), reason.isEmpty());
    QCOMPARE(f.form->lblSelection->isVisibleTo(f.form->Page2), !reason.isEmpty());
    if (!reason.isEmpty()) {
        QVERIFY2(f.form->lblSelection->text().contains(reason), qPrintable(f.form->lblSelection->text()));
        QCOMPARE(f.form->lblNamesResult->text(), f.form->lblSelection->text());
    }
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), reason.isEmpty() ? f.form->Page3 : f.form->Page2);
    if (!reason.isEmpty()) {
        // Mended, the template lets Next go on.
        f.form->cbNames->setEditText(QString(kodra::kDefaultNames));
        QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page2, bkNext));
        QVERIFY(!f.form->lblSelection->isVisibleTo(f.form->Page2));
    }
}

// A hidden tab (the never-shown one, the listing's of a file without a listing) can't be reached by
// Ctrl+Tab, Ctrl+Shift+Tab or the arrow keys on the tab bar: each key shows a tab that is shown.
void PlanningTest::hiddenTabsOutOfReach_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("shownTabs");
    QTest::newRow("chapters") << testData("av_sub_chap_att.mkv") << 3;
    QTest::newRow("no chapters") << testData("live_unknown_size.mkv") << 2;
}

void PlanningTest::hiddenTabsOutOfReach() {
    QFETCH(QString, file);
    QFETCH(int, shownTabs);
    FormFixture f;
    openWithButton(f, file);
    QVERIFY(runEnded(f));
    onPageTwo(f);
    QTabWidget* tabs = f.form->PageControl;
    QSet<int> reached{tabs->currentIndex()};
    const auto press = [&](QWidget* at, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(at, key, modifiers);
        QVERIFY2(tabs->isTabVisible(tabs->currentIndex()), qPrintable(QString::number(tabs->currentIndex())));
        reached << tabs->currentIndex();
    };
    for (int i = 0; i < 6; ++i) press(f.form->chListTracks, Qt::Key_Tab, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i) press(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTabBar* bar = tabs->findChild<QTabBar*>();
    bar->setFocus();
    for (int i = 0; i < 6; ++i) press(bar, Qt::Key_Right, Qt::NoModifier);
    for (int i = 0; i < 6; ++i) press(bar, Qt::Key_Left, Qt::NoModifier);
    QCOMPARE(reached.size(), shownTabs);
}

void PlanningTest::nextRule() {
    QFETCH(QString, before);
    QFETCH(int, current);
    QFETCH(bool, nextBefore);
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(QString, after);
    QFETCH(bool, nextAfter);
    QFETCH(int, tooltip);

    FormFixture f;
    f.form->show();
    openWithButton(f, testData("live_unknown_size.mkv"));  // two tracks and tags, no listing runs
    QTableView* list = f.form->chListTracks;
    QCOMPARE(rowCount(list), 3);
    onPageTwo(f);
    {
        const QSignalBlocker quiet(list), quietCurrent(list->selectionModel());
        setCurrentRow(list, current);
        list->setFocus();
    }
    setTicks(list, before);
    f.form->Wizard->SetButtonEnabled(f.form->Page2, bkNext, nextBefore);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->currentIndex().row(), current);

    if (action == QLatin1String("box"))
        clickTickBox(list, row);
    else if (action == QLatin1String("text"))
        clickText(list, row);
    else if (action == QLatin1String("space"))
        QTest::keyClick(list, Qt::Key_Space);
    else if (action == QLatin1String("down"))
        QTest::keyClick(list, Qt::Key_Down);
    else
        QTest::keyClick(list, Qt::Key_Up);

    QCOMPARE(ticks(list), after);
    QCOMPARE(nextEnabled(*f.form), nextAfter);
    QCOMPARE(list->toolTip(), tooltip < 0 ? QString() : rowText(list, tooltip));
    // The job's plan is of the ticks as they are.
    QCOMPARE(!jobLine(*f.form).isEmpty(), after.contains(QLatin1Char('1')));
    QCOMPARE(f.dialogs.calls.size(), size_t(1));  // the open dialog only
}

// The rows set a mark and a Next button that often disagree with the ticks, then visit the
// Chapters tab and return. The ticks have to come back unchanged, so before and after are equal
// throughout. With "1111110" neither mark fits, so a "Check All" left there has to go; Next needs
// just one tick.
void PlanningTest::backToGeneral_data() {
    QTest::addColumn<QString>("before");  // the seven items of av_sub_chap_att.mkv
    QTest::addColumn<QString>("marked");  // "", "all", "none"
    QTest::addColumn<bool>("nextBefore");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("markedAfter");
    QTest::addColumn<bool>("nextAfter");
    // The General tab shows the marks that fit the ticks and changes none of them.
    QTest::newRow("last unticked, nothing marked") << "1000000"
                                                   << "" << true << "1000000"
                                                   << "" << true;
    QTest::newRow("last ticked, nothing marked") << "0100001"
                                                 << "" << false << "0100001"
                                                 << "" << true;
    QTest::newRow("last unticked, Check None marked") << "1100000"
                                                      << "none" << true << "1100000"
                                                      << "" << true;
    QTest::newRow("last ticked, Check All marked") << "0100001"
                                                   << "all" << false << "0100001"
                                                   << "" << true;
    QTest::newRow("last unticked, Check All marked") << "1111110"
                                                     << "all" << true << "1111110"
                                                     << "" << true;
    QTest::newRow("last ticked, Check None marked") << "0000001"
                                                    << "none" << false << "0000001"
                                                    << "" << true;
    QTest::newRow("all ticked") << "1111111"
                                << "" << false << "1111111"
                                << "all" << true;
    // With no ticks the mark has to change from "all" to "none" and Next has to go from enabled to
    // disabled: it is the ticks that correct the mark, and not the mark that ticks the items.
    QTest::newRow("none ticked, Check All marked") << "0000000"
                                                   << "all" << true << "0000000"
                                                   << "none" << false;
}

void PlanningTest::backToGeneral() {
    QFETCH(QString, before);
    QFETCH(QString, marked);
    QFETCH(bool, nextBefore);
    QFETCH(QString, after);
    QFETCH(QString, markedAfter);
    QFETCH(bool, nextAfter);
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    onPageTwo(f);
    setTicks(f.form->chListTracks, before);
    {
        // Both buttons are held quiet, because marking one can unmark the other and either signal
        // could make the window change the ticks that were just set.
        const QSignalBlocker quiet1(f.form->rb1), quiet2(f.form->rb2);
        if (marked == QLatin1String("all")) f.form->rb1->setChecked(true);
        if (marked == QLatin1String("none")) f.form->rb2->setChecked(true);
    }
    // Next is set last, since the ticks set above make the window put it right by itself.
    f.form->Wizard->SetButtonEnabled(f.form->Page2, bkNext, nextBefore);

    clickTab(*f.form, f.form->TabSheet2);
    QVERIFY(f.form->gbChaptersFormat->isVisible());
    QVERIFY(!f.form->gbExtractOptions->isVisible());
    QCOMPARE(ticks(f.form->chListTracks), before);  // the Chapters tab touches no tick
    // The visit to the Chapters tab starts a listing; it has to end before the way back, so that
    // the checks below see a window at rest.
    QVERIFY(runEnded(f));
    clickTab(*f.form, f.form->TabSheet1);

    QVERIFY(f.form->gbExtractOptions->isVisible());
    QVERIFY(!f.form->gbChaptersFormat->isVisible());
    QCOMPARE(ticks(f.form->chListTracks), after);
    QCOMPARE(f.form->rb1->isChecked(), markedAfter == QLatin1String("all"));
    QCOMPARE(f.form->rb2->isChecked(), markedAfter == QLatin1String("none"));
    QCOMPARE(nextEnabled(*f.form), nextAfter);
    QCOMPARE(!jobLine(*f.form).isEmpty(), after.contains(QLatin1Char('1')));  // of the ticks as they are
}

void PlanningTest::chaptersTabPreview() {
    KODRA_LINUX_ONLY("compares with the real mkvextract's chapter listings");
    FormFixture f;
    f.form->show();
    const QString input = testData("av_sub_chap_att.mkv");
    openWithButton(f, input);
    QVERIFY(runEnded(f));
    onPageTwo(f);
    // The expected texts come from running the tool directly, so the test holds for the wording of
    // whichever version is installed.
    const QStringList simple = toolOutput({QStringLiteral("chapters"), input, QStringLiteral("-s")});
    const QStringList xml = toolOutput({QStringLiteral("chapters"), input});
    // The two formats have to differ in length, four lines against more, or the comparisons below
    // couldn't tell one listing from the other.
    QVERIFY(simple.size() == 4 && xml.size() > 4);
    // Opening the file has already filled the memo with the simple format, before the tab was
    // visited.
    QCOMPARE(memoLines(f.form->Memo2), simple);

    // Every visit runs the listing again, in the marked format, into an emptied memo.
    for (int visit = 0; visit < 2; ++visit) {
        // The text put in here would still be there after the visit if the run added to the memo
        // without emptying it, or if no run took place.
        f.form->Memo2->setPlainText(QStringLiteral("left over"));
        clickTab(*f.form, f.form->TabSheet2);
        // The command and the running state are checked straight after the click, before the event
        // loop gets a chance to report the end of the run; runEnded then waits for that end.
        QCOMPARE(QString::fromStdString(f.form->MKVExtractCmd.CommandLine), previewCommand(input, false));
        QVERIFY(f.form->MKVExtractCmd.IsRunning());
        QVERIFY(runEnded(f));
        QCOMPARE(memoLines(f.form->Memo2), simple);
        clickTab(*f.form, f.form->TabSheet1);
        QVERIFY(!f.form->MKVExtractCmd.IsRunning());
    }

    // Marking the other format runs it at once.
    clickTab(*f.form, f.form->TabSheet2);
    QVERIFY(runEnded(f));
    QTest::mouseClick(f.form->rbXML, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(f.form->MKVExtractCmd.CommandLine), previewCommand(input, true));
    QVERIFY(f.form->MKVExtractCmd.IsRunning());
    QVERIFY(runEnded(f));
    QCOMPARE(memoLines(f.form->Memo2), xml);
    // A click on a radio button that is marked already doesn't change it, so no new listing may
    // start.
    QTest::mouseClick(f.form->rbXML, Qt::LeftButton);  // already marked: no run
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
    QTest::mouseClick(f.form->rbOGM, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(f.form->MKVExtractCmd.CommandLine), previewCommand(input, false));
    QVERIFY(runEnded(f));
    QCOMPARE(memoLines(f.form->Memo2), simple);

    // XML stays marked for the next visit.
    QTest::mouseClick(f.form->rbXML, Qt::LeftButton);
    QVERIFY(runEnded(f));
    // Leaving the tab and returning starts a new run. Its command has no -s, which shows that the
    // format is read from the mark on the visit and not reset to the simple one.
    clickTab(*f.form, f.form->TabSheet1);
    clickTab(*f.form, f.form->TabSheet2);
    QCOMPARE(QString::fromStdString(f.form->MKVExtractCmd.CommandLine), previewCommand(input, true));
    QVERIFY(runEnded(f));
    QCOMPARE(memoLines(f.form->Memo2), xml);
    QCOMPARE(f.dialogs.count("error"), 0);
}

void PlanningTest::cueSheetTabStartsNoRun() {
    KODRA_LINUX_ONLY("compares with the real mkvextract's cue sheet");
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("flac_cue.mka"));
    QVERIFY(runEnded(f));
    onPageTwo(f);
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), QStringLiteral("Cuesheets"));
    // The cue sheet is in the memo as soon as the file has been opened. It is kept here to show
    // that visiting the tab neither empties nor refills it.
    const QString sheet = f.form->Memo2->toPlainText();
    QVERIFY(sheet.contains(QLatin1String("TRACK 02 AUDIO")));
    // That no run is in progress doesn't show that none was started, so the last command line is
    // compared as well; a run with another command would have replaced it.
    const std::string lastRun = f.form->MKVExtractCmd.CommandLine;
    clickTab(*f.form, f.form->TabSheet2);
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
    QCOMPARE(f.form->MKVExtractCmd.CommandLine, lastRun);
    // A cue sheet has no format to choose and the extraction options belong to the General tab, so
    // neither group is shown here.
    QVERIFY(!f.form->gbExtractOptions->isVisible());
    QVERIFY(!f.form->gbChaptersFormat->isVisible());
    // The wait lets the event loop work for 50 ms, so that output arriving late would have changed
    // the memo before it is compared.
    QTest::qWait(50);
    QCOMPARE(f.form->Memo2->toPlainText(), sheet);
    clickTab(*f.form, f.form->TabSheet1);
    QVERIFY(f.form->gbExtractOptions->isVisible());
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
}

void PlanningTest::checkAllAndNone() {
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    onPageTwo(f);
    QVERIFY(f.form->rb2->isChecked());  // nothing ticked yet
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("1111111"));
    QVERIFY(nextEnabled(*f.form));
    // The plan follows at once: every item of the file.
    QVERIFY2(jobLine(*f.form).contains(QLatin1String(" tags ")) && jobLine(*f.form).contains(QLatin1String(" tracks ")),
             qPrintable(jobLine(*f.form)));
    // A tick by hand leaves neither mark fitting: "Check All" acts again at once.
    clickTickBox(f.form->chListTracks, 2);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("1101111"));
    QVERIFY(!f.form->rb1->isChecked() && !f.form->rb2->isChecked());
    QVERIFY(nextEnabled(*f.form));
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("1111111"));
    QTest::mouseClick(f.form->rb2, Qt::LeftButton);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("0000000"));
    QVERIFY(!nextEnabled(*f.form));
    // Ticking every item by hand marks "Check All".
    for (int row = 0; row < rowCount(f.form->chListTracks); ++row) clickTickBox(f.form->chListTracks, row);
    QVERIFY(f.form->rb1->isChecked());
    QTest::mouseClick(f.form->rb2, Qt::LeftButton);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("1111111"));
    QVERIFY(nextEnabled(*f.form));
    QVERIFY(!f.form->MKVExtractCmd.IsRunning());
}

// The two options add to the job's line at once, for the ticked tracks only; each item shows its whole
// text as its tooltip.
void PlanningTest::timestampsAndCuesOfTheTickedTracks() {
    KODRA_LINUX_ONLY("POSIX output paths expected on the command line");
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    const QString out = f.folder() + QStringLiteral("o/");
    typeFolderAndGoOn(f, out);
    onPageTwo(f);
    QVERIFY(!f.form->cbTimestamps->isChecked() && !f.form->cbCues->isChecked());
    for (int row = 0; row < rowCount(f.form->chListTracks); ++row)
        QCOMPARE(rowToolTip(f.form->chListTracks, row), rowText(f.form->chListTracks, row));
    clickTickBox(f.form->chListTracks, 1);  // the audio track: no index entries
    clickTickBox(f.form->chListTracks, 2);  // the subtitles: indexed
    QTest::mouseClick(f.form->cbTimestamps, Qt::LeftButton, {}, QPoint(5, f.form->cbTimestamps->height() / 2));
    const QString line = jobLine(*f.form);
    QVERIFY2(line.contains(inFolder(QStringLiteral(" timestamps_v2 1:\"/o/av_sub_chap_att_track2_timestamps.txt\" "
                                                   "2:\"/o/av_sub_chap_att_track3_timestamps.txt\""),
                                    out)),
             qPrintable(line));
    QVERIFY(!line.contains(QLatin1String(" cues ")));
    QTest::mouseClick(f.form->cbCues, Qt::LeftButton, {}, QPoint(5, f.form->cbCues->height() / 2));
    const auto job = [&f] { return jobLine(*f.form); };
    QVERIFY(job().endsWith(inFolder(QStringLiteral(" cues 2:\"/o/av_sub_chap_att_track3_cues.txt\""), out)));
    QTest::mouseClick(f.form->cbTimestamps, Qt::LeftButton, {}, QPoint(5, f.form->cbTimestamps->height() / 2));
    QVERIFY(!job().contains(QLatin1String("timestamps_v2")));
    // The Command Lines tab shows the job once Next has written it.
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->MemoExtract->toPlainText(), QString::fromStdString(f.form->PlannedJob().files.at(0).runs.at(0)));
}

// A one-item list: the space key alone is enough to go on.
void PlanningTest::spaceInAOneItemList() {
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("plain.mkv"));
    QCOMPARE(rowCount(f.form->chListTracks), 1);
    onPageTwo(f);
    {
        const QSignalBlocker quiet(f.form->chListTracks), quietCurrent(f.form->chListTracks->selectionModel());
        setCurrentRow(f.form->chListTracks, 0);
        f.form->chListTracks->setFocus();
    }
    QTest::keyClick(f.form->chListTracks, Qt::Key_Space);
    QCOMPARE(ticks(f.form->chListTracks), QStringLiteral("1"));
    QVERIFY(nextEnabled(*f.form));
    QVERIFY(f.form->rb1->isChecked());
    QTest::keyClick(f.form->chListTracks, Qt::Key_Space);
    QVERIFY(!nextEnabled(*f.form));
    QVERIFY(f.form->rb2->isChecked());
}

void PlanningTest::optionsOnAnEmptyList() {
    FormFixture f;
    onPageTwo(f);
    QCOMPARE(rowCount(f.form->chListTracks), 0);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    QVERIFY(f.form->rb1->isChecked());
    QVERIFY(!nextEnabled(*f.form));
    f.form->Wizard->SetButtonEnabled(f.form->Page2, bkNext, true);
    QTest::mouseClick(f.form->rb2, Qt::LeftButton);
    QVERIFY(f.form->rb2->isChecked());
    QVERIFY(nextEnabled(*f.form));
    QCOMPARE(rowCount(f.form->chListTracks), 0);
    QCOMPARE(jobLine(*f.form), QString());
}

// A newly opened file starts page 2 afresh: the General tab with its options, nothing ticked and "Check
// None" marked, whichever tab the previous file was left on, and whether or not it was extracted; an
// audio file shows its cue sheet tab whatever came before it.
void PlanningTest::newFileStartsOnGeneral_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("cue");
    QTest::newRow("video file") << "av_sub_chap_att.mkv" << false;
    QTest::newRow("audio file") << "flac_cue.mka" << true;
}

void PlanningTest::newFileStartsOnGeneral() {
    QFETCH(QString, second);
    QFETCH(bool, cue);
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    onPageTwo(f);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    clickTab(*f.form, f.form->TabSheet2);
    QVERIFY(runEnded(f));
    QVERIFY(f.form->gbChaptersFormat->isVisible());
    f.form->Wizard->PressButton(bkNext);  // on to page 3 from the Chapters tab
    f.form->Wizard->PressButton(bkBack);
    f.form->Wizard->PressButton(bkBack);
    openWithButton(f, testData(second.toUtf8().constData()));
    QVERIFY(runEnded(f));
    QCOMPARE(f.form->PageControl->currentWidget(), f.form->TabSheet1);
    QVERIFY(f.form->gbExtractOptions->isVisibleTo(f.form->Page2));
    QVERIFY(!f.form->gbChaptersFormat->isVisibleTo(f.form->Page2));
    QVERIFY(f.form->rb2->isChecked());
    QVERIFY(!f.form->rb1->isChecked());
    QVERIFY(!ticks(f.form->chListTracks).contains(QLatin1Char('1')));
    QVERIFY(!nextEnabled(*f.form));
    QCOMPARE(tabShown(*f.form, f.form->TabSheet2), true);
    QCOMPARE(f.form->TabCaption(f.form->TabSheet2), cue ? QStringLiteral("Cuesheets") : QStringLiteral("Chapters"));
    QCOMPARE(hasRow(f.form->chListTracks, "Cuesheets"), cue);
    f.form->Wizard->SetActivePage(f.form->Page2);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    QVERIFY(!ticks(f.form->chListTracks).contains(QLatin1Char('0')));
    QVERIFY(nextEnabled(*f.form));
}

namespace {

// A season of episodes made by mkvmerge from a film with video, audio, subtitles, attachments, chapters and
// tags: in each, the audio track in German; in the files whose number is in `englishToo`, a second audio
// track in English; in those in `secondGerman`, a second German one. The paths, in order.
QStringList makeSeason(const QString& folder, int episodes, const QList<int>& englishToo,
                       const QList<int>& secondGerman) {
    QStringList paths;
    const QString film = testData("av_sub_chap_att.mkv");
    for (int n = 1; n <= episodes; ++n) {
        const QString path = folder + QStringLiteral("/E%1.mkv").arg(n, 2, 10, QLatin1Char('0'));
        QStringList arguments{"--quiet", "-o", path, "--language", "1:ger", film};
        const auto addAudio = [&](const char* language) {
            arguments << QStringList{"-D",
                                     "-S",
                                     "-B",
                                     "-M",
                                     "-T",
                                     "--no-chapters",
                                     "--no-global-tags",
                                     "--language",
                                     QStringLiteral("1:%1").arg(QLatin1String(language)),
                                     film};
        };
        if (englishToo.contains(n)) addAudio("eng");
        if (secondGerman.contains(n)) addAudio("ger");
        // 1: warnings only (the second copy of a track gets a UID of its own).
        const int status = QProcess::execute(QStringLiteral("mkvmerge"), arguments);
        if (status != 0 && status != 1) return {};
        paths << path;
    }
    return paths;
}

// The planned track outputs of every file, by file: "E01.mkv: 1 2", the track numbers.
QStringList plannedTracks(const TMainForm& form) {
    QStringList out;
    for (const kodra::FileJob& file : form.PlannedJob().files) {
        QString line = QFileInfo(QString::fromStdString(file.input)).fileName() + QLatin1Char(':');
        for (const kodra::PlannedOutput& output : file.outputs)
            if (output.isTrackData()) {
                const QString name = QFileInfo(QString::fromStdString(output.path)).completeBaseName();
                line += QLatin1Char(' ') + name.mid(name.lastIndexOf(QLatin1String("track")) + 5);
            }
        out << line;
    }
    return out;
}

}  // namespace

// The Tick line ticks, in one step, every track of the first file that its type, language and flag take,
// by the rules of kodra-extract's --tracks; each other file's like tracks follow, whatever their place.
void PlanningTest::tickLineTicksLikeTracksOfEveryFile_data() {
    QTest::addColumn<QList<int>>("englishToo");
    QTest::addColumn<QList<int>>("secondGerman");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("ticks");  // of the first file's rows
    QTest::addColumn<QStringList>("planned");
    const QStringList twoEach{"E01.mkv: 2", "E02.mkv: 2", "E03.mkv: 2", "E04.mkv: 2", "E05.mkv: 2", "E06.mkv: 2"};
    QTest::newRow("German audio, six files alike") << QList<int>{} << QList<int>{} << "audio"
                                                   << "German"
                                                   << "any flag"
                                                   << "0100000" << twoEach;
    QTest::newRow("German audio, English beside it in some") << QList<int>{1, 3, 4} << QList<int>{} << "audio"
                                                             << "German"
                                                             << "any flag"
                                                             << "01000000" << twoEach;
    QTest::newRow("two German tracks in every file")
        << QList<int>{} << QList<int>{1, 2, 3, 4, 5, 6} << "audio"
        << "German"
        << "any flag"
        << "01010000"
        << QStringList{"E01.mkv: 2 4", "E02.mkv: 2 4", "E03.mkv: 2 4", "E04.mkv: 2 4", "E05.mkv: 2 4", "E06.mkv: 2 4"};
    QTest::newRow("every type, default") << QList<int>{} << QList<int>{} << "every type"
                                         << "any language"
                                         << "default"
                                         << "1110000"
                                         << QStringList{"E01.mkv: 1 2 3", "E02.mkv: 1 2 3", "E03.mkv: 1 2 3",
                                                        "E04.mkv: 1 2 3", "E05.mkv: 1 2 3", "E06.mkv: 1 2 3"};
    QTest::newRow("forced: none") << QList<int>{} << QList<int>{} << "subtitles"
                                  << "any language"
                                  << "forced"
                                  << "0000000" << QStringList{};
}

void PlanningTest::tickLineTicksLikeTracksOfEveryFile() {
    KODRA_LINUX_ONLY("files made by mkvmerge");
    QFETCH(QList<int>, englishToo);
    QFETCH(QList<int>, secondGerman);
    QFETCH(QString, type);
    QFETCH(QString, language);
    QFETCH(QString, flag);
    QFETCH(QString, ticks);
    QFETCH(QStringList, planned);
    QTemporaryDir dir;
    const QStringList season = makeSeason(dir.path(), 6, englishToo, secondGerman);
    QCOMPARE(season.size(), 6);
    FormFixture f;
    f.form->show();
    f.dialogs.fileSets = {season};
    f.form->btnOpen->click();
    QVERIFY(runEnded(f));
    onPageTwo(f);
    QCOMPARE(::ticks(f.form->chListTracks), QString(ticks.size(), QLatin1Char('0')));
    // The languages offered are those of the files' tracks, by their names.
    QStringList languages;
    for (int i = 0; i < f.form->cbTickLanguage->count(); ++i) languages << f.form->cbTickLanguage->itemText(i);
    QCOMPARE(languages.front(), QStringLiteral("any language"));
    QVERIFY2(languages.contains("German") && (englishToo.isEmpty() || languages.contains("English")),
             qPrintable(languages.join(", ")));
    for (auto [box, text] : {std::pair{f.form->cbTickType, type}, std::pair{f.form->cbTickLanguage, language},
                             std::pair{f.form->cbTickFlag, flag}}) {
        box->setCurrentIndex(box->findText(text));
        QCOMPARE(box->currentText(), text);
    }
    f.form->btnTick->click();
    QCOMPARE(::ticks(f.form->chListTracks), ticks);
    QCOMPARE(nextEnabled(*f.form), ticks.contains(QLatin1Char('1')));
    if (planned.isEmpty()) return;
    QCOMPARE(plannedTracks(*f.form), planned);
    QCOMPARE(f.form->lblSelection->text(), QStringLiteral("6 files: %1 tracks").arg(6 * planned.front().count(' ')));
    // Pressed again, it ticks nothing more and changes nothing.
    f.form->btnTick->click();
    QCOMPARE(::ticks(f.form->chListTracks), ticks);
}

// A click on a column's header sorts the rows by it (sizes by their bytes); each item keeps its tick, and
// the job is the same. A third click gives the file's order back.
void PlanningTest::sortingKeepsEachItemsTick() {
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    onPageTwo(f);
    QTableView* table = f.form->chListTracks;
    const QStringList fileOrder = itemTexts(table);
    QCOMPARE(fileOrder.size(), 7);
    clickTickBox(table, 1);  // the audio track
    clickTickBox(table, 4);  // cover.png
    const QStringList job = plannedTracks(*f.form);
    const QString before = jobLine(*f.form);
    QHeaderView* header = table->horizontalHeader();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    clickHeader(int(kodra::ContentColumn::Codec));
    QStringList codecs;
    for (int row = 0; row < rowCount(table); ++row)
        codecs << table->model()->index(row, int(kodra::ContentColumn::Codec)).data().toString();
    QStringList sorted = codecs;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(codecs, sorted);
    QVERIFY(itemTexts(table) != fileOrder);
    for (int row = 0; row < rowCount(table); ++row)
        QCOMPARE(tickState(table, row) == Qt::Checked,
                 rowText(table, row) == fileOrder[1] || rowText(table, row) == fileOrder[4]);
    QCOMPARE(jobLine(*f.form), before);
    // Sizes by their bytes, largest first at the second click.
    clickHeader(int(kodra::ContentColumn::Size));
    clickHeader(int(kodra::ContentColumn::Size));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(rowText(table, 0), fileOrder[1]);  // the audio track's 24.59 kbps outweigh the rest
    // A tick given in the sorted table is the item's.
    const int video = int(itemTexts(table).indexOf(fileOrder[0]));
    clickTickBox(table, video);
    clickHeader(int(kodra::ContentColumn::Size));
    QCOMPARE(header->sortIndicatorSection(), -1);
    QCOMPARE(itemTexts(table), fileOrder);
    QCOMPARE(::ticks(table), QStringLiteral("1100100"));
    QCOMPARE(plannedTracks(*f.form), QStringList{"av_sub_chap_att.mkv: 1 2"});
    QVERIFY(job != plannedTracks(*f.form));
}

// A click anywhere in a row makes it the current one, its tick's column included: the space key then
// ticks that row, as in a list.
void PlanningTest::spaceTicksTheRowClickedInAnyColumn() {
    FormFixture f;
    f.form->show();
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
    onPageTwo(f);
    QTableView* table = f.form->chListTracks;
    table->setFocus();
    for (int column : {int(kodra::ContentColumn::Codec), int(kodra::ContentColumn::Size)}) {
        const QRect cell = table->visualRect(table->model()->index(2, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(table->currentIndex(), table->model()->index(2, 0));
        QCOMPARE(table->toolTip(), rowText(table, 2));
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(::ticks(table),
                 column == int(kodra::ContentColumn::Codec) ? QStringLiteral("0010000") : QStringLiteral("0000000"));
    }
    QVERIFY(!nextEnabled(*f.form));
}

// Under the names box: every output's name as the job will write it, the first 200, then how many more.
void PlanningTest::everyOutputNameUnderTheNames() {
    KODRA_LINUX_ONLY("files made by mkvmerge");
    QTemporaryDir dir;
    const QStringList season = makeSeason(dir.path(), 2, {}, {1, 2});
    QCOMPARE(season.size(), 2);
    FormFixture f;
    f.form->show();
    f.dialogs.fileSets = {season};
    f.form->btnOpen->click();
    QVERIFY(runEnded(f));
    onPageTwo(f);
    const auto names = [&] {
        QStringList out;
        for (int i = 0; i < f.form->lstNames->count(); ++i) out << f.form->lstNames->item(i)->text();
        return out;
    };
    QCOMPARE(names(), QStringList{});
    f.form->cbNames->setEditText(QString::fromLatin1(kodra::kMediaPlayerNames));
    setTickState(f.form->chListTracks, 1, Qt::Checked);
    setTickState(f.form->chListTracks, 3, Qt::Checked);
    setTickState(f.form->chListTracks, 4, Qt::Checked);
    QCOMPARE(names(),
             (QStringList{"E01.de.aac", "E01.de.2.aac", "notes.txt", "E02.de.aac", "E02.de.2.aac", "notes (2).txt"}));
    QCOMPARE(f.form->lblNamesResult->text(), QStringLiteral("E01.de.aac"));
    // A name template that names nothing: no names, its problem said.
    f.form->cbNames->setEditText(QStringLiteral("{bogus}"));
    QCOMPARE(names(), QStringList{});
    QVERIFY(f.form->lblNamesResult->text().startsWith("The name template has an unknown field {bogus}"));

    // More outputs than the list shows: the first 200 names, then the rest counted.
    const QString many = dir.path() + QStringLiteral("/many.mkv");
    QStringList arguments{"--quiet", "-o", many, testData("av_sub_chap_att.mkv")};
    for (int i = 0; i < 205; ++i)
        arguments << "--attachment-mime-type"
                  << "application/json"
                  << "--attach-file" << testData("plain.mkv.json");
    QCOMPARE(QProcess::execute(QStringLiteral("mkvmerge"), arguments), 0);
    openWithButton(f, many);
    QVERIFY(runEnded(f));
    f.form->cbNames->setEditText(QString::fromLatin1(kodra::kDefaultNames));
    f.form->rb1->click();
    std::size_t outputs = 0;
    for (const kodra::FileJob& job : f.form->PlannedJob().files) outputs += job.outputs.size();
    QVERIFY(outputs > 205);
    const QStringList shownNames = names();
    QCOMPARE(shownNames.size(), 201);
    QCOMPARE(shownNames.front(), QStringLiteral("many_track1.avi"));
    QCOMPARE(shownNames.back(), QStringLiteral("and %1 more").arg(outputs - 200));
}

// The names box offers its presets by their names; choosing one puts its template in the box.
void PlanningTest::presetsByTheirNames() {
    FormFixture f;
    f.form->show();
    QComboBox* names = f.form->cbNames;
    QCOMPARE(names->count(), 2);
    QCOMPARE(names->itemText(0), QStringLiteral("Default"));
    QCOMPARE(names->itemText(1), QStringLiteral("For media players"));
    QCOMPARE(names->currentText(), QString::fromLatin1(kodra::kDefaultNames));
    names->setFocus();
    QTest::keyClick(names, Qt::Key_Down, Qt::AltModifier);  // the list opened, as the user opens it
    QVERIFY(waitFor([&] { return names->view()->isVisible(); }));
    names->view()->setCurrentIndex(names->model()->index(1, 0));
    QTest::keyClick(names->view(), Qt::Key_Return);
    QCOMPARE(names->currentText(), QString::fromLatin1(kodra::kMediaPlayerNames));
    QCOMPARE(f.form->Choices().names, std::string(kodra::kMediaPlayerNames));
    names->setEditText(QStringLiteral("{file}-{lang}.{ext}"));  // typed: taken as it stands
    QCOMPARE(f.form->Choices().names, std::string("{file}-{lang}.{ext}"));
}

// This gives the program its main function, with the application object that widgets need. The
// class is declared in a .cpp file, so its moc output has to be included below, after the class.
QTEST_MAIN(PlanningTest)
#include "planningTest.moc"
