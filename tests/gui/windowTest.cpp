// The window as a user reads and steers it: its layout at the designed size and at a large one, its place
// on the screens (two offscreen screens, see screens.json; run once more under a scale factor of 2), the
// keys Enter and Esc on every page and in the tool dialog, the first page's boxes and output folder, the
// names the desktop's accessibility tools find, and the order of the focus.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include "EbmlBuilder.h"
#include "EbmlReader.h"
#include "GuiSupport.h"
#include "shell/Wizard.h"

namespace {

const QSize kDesignSize(492, 327);
// What Finish asks when no job runs.
const QString kQuitQuestion = QStringLiteral("Are you sure you want to quit the Wizard ?");

// The window's visible controls on its active page and in the bar: every named widget but the containers
// of others (pages, tab sheets, the wizard) and Qt's own parts of a control.
QList<QWidget*> visibleControls(const TMainForm& form) {
    QList<QWidget*> out;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisible()) continue;
        if (dynamic_cast<TJvWizardInteriorPage*>(w) || dynamic_cast<TJvWizard*>(w) ||
            name == QLatin1String("WizardPages") || name.startsWith(QLatin1String("TabSheet")) ||
            name.startsWith(QLatin1String("TntTabSheet")))
            continue;
        out << w;
    }
    return out;
}

// No control overlaps another (but those inside it), each lies inside the window, none is squeezed below
// what it needs, the picture stays at the header's right end and the bar's buttons at its right end.
void verifyLayout(const TMainForm& form, const char* where) {
    const QList<QWidget*> controls = visibleControls(form);
    QVERIFY2(controls.size() >= 8, where);
    const QRect window = form.rect();
    for (QWidget* a : controls) {
        const QRect ra = inWindow(a);
        QVERIFY2(window.contains(ra),
                 qPrintable(QStringLiteral("%1: %2 outside the window").arg(where, a->objectName())));
        // A button shows its caption whole; anything else gets the room it asks for at least, but a line
        // the program writes, which is cut at its edge.
        const auto* button = qobject_cast<QPushButton*>(a);
        const int needed = button                                                       ? kodra::captionWidth(*button)
                           : a->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored ? 0
                                                                                        : a->minimumSizeHint().width();
        QVERIFY2(a->width() >= needed, qPrintable(QStringLiteral("%1: %2 squeezed").arg(where, a->objectName())));
        for (QWidget* b : controls) {
            if (a == b || a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            QVERIFY2(!ra.intersects(inWindow(b)),
                     qPrintable(QStringLiteral("%1: %2 overlaps %3").arg(where, a->objectName(), b->objectName())));
        }
    }
    for (QLabel* picture : {form.TntImage1, form.TntImage2, form.TntImage3}) {
        if (!picture->isVisible()) continue;
        QCOMPARE(inWindow(picture), QRect(form.width() - 76, 1, 72, 57));
    }
    QPushButton* last = form.Wizard->Button(form.Wizard->ActivePage() == form.Page3 ? bkFinish : bkCancel);
    QCOMPARE(inWindow(last).right() + 1, form.width() - 8);
    QCOMPARE(inWindow(last).top(), form.height() - 32);
}

void settle(TMainForm& form) {
    QCoreApplication::processEvents();
    if (form.layout()) form.layout()->activate();
    QCoreApplication::processEvents();
}

// A large window: most of the screen it is on.
QSize largeSize(const TMainForm& form) {
    const QRect screen = form.screen()->availableGeometry();
    return {screen.width() - 60, screen.height() - 80};
}

// A file whose one audio track's line in the content list is exactly `length` characters long.
QString fileWithLineOf(const QString& folder, int length, QString* line) {
    using namespace kodra::mtr;
    using namespace kodra::mtr::test;
    const auto build = [&](const std::string& name) {
        const Bytes track =
            el(id::kTrackEntry, {uintEl(id::kTrackNumber, 1), uintEl(id::kTrackUid, 31), uintEl(id::kTrackType, 2),
                                 strEl(id::kCodecId, "A_AC3"), strEl(id::kName, name), strEl(id::kLanguage, "ger"),
                                 uintEl(id::kFlagDefault, 1),
                                 el(id::kAudio, {floatEl(id::kSamplingFrequency, 48000.0), uintEl(id::kChannels, 6)})});
        const Bytes file = cat({ebmlHeader(), el(id::kSegment, {el(id::kTracks, {track})})});
        const QString path = folder + QStringLiteral("typical.mkv");
        writeBytes(path.toStdU16String(), file);
        return path;
    };
    const std::string words = "Director's commentary with the cast and the crew, recorded in Munich in the spring";
    const QString probe = build("x");
    FormFixture scout;
    openWithButton(scout, probe);
    const int others = int(rowText(scout.form->chListTracks, 0).size()) - 1;
    const QString path = build(words.substr(0, std::size_t(length - others)));
    FormFixture f;
    openWithButton(f, path);
    *line = rowText(f.form->chListTracks, 0);
    return path;
}

// Presses Enter where the focus is, as the user does.
void pressEnter(TMainForm& form) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &form, Qt::Key_Return);
}

void openFilm(FormFixture& f) {
    openWithButton(f, testData("av_sub_chap_att.mkv"));
    QVERIFY(runEnded(f));
}

void activate(FormFixture& f) {
    f.form->show();
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
}

// The main window's place at its first showing, for settings holding these [FORM] lines.
struct Shown {
    QRect frame;
    QPoint pos;
    QSize size;
};
Shown showWith(const QByteArray& formLines) {
    FormFixture f(false);
    writeFile(f.folder() + "Kodra.ini", "[PATH]\nmkvtoolnix_folder=" + kTool.toUtf8() + "\n" + formLines);
    f.form->show();
    return {f.form->frameGeometry(), f.form->pos(), f.form->size()};
}

QString accessibleName(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(none)");
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAtTheDesignedAndALargeSize_data();
    void layoutAtTheDesignedAndALargeSize();
    void listsAndBoxesGrowWithTheWindow();
    void longTextsNeitherOverlapNorWidenTheWindow();
    void filmColumnsFitAtTheFirstStartSize();
    void firstStartCentredOnThePointersScreen();
    void storedPlace_data();
    void storedPlace();
    void placeAndSizeComeBackUnmoved();
    void enterPressesTheDefaultButton();
    void enterAfterAFinishedJobStartsNothing();
    void closeQuestionGoesWithTheJob();
    void toolDialogKeys();
    void firstPageLabelsAndKeys();
    void typedFolderTakenAtNext_data();
    void typedFolderTakenAtNext();
    void proposedOutputFolder();
    void proposedFolderWhereTheFilesFolderIsReadOnly();
    void fileThatIsNotMatroska();
    void summaryCanBeCopiedAndKeepsItsLines();
    void accessibleNames();
    void listItemsExposeTextAndTick();
    void tabOrderFollowsThePage_data();
    void tabOrderFollowsThePage();
};

// Every page, with what it shows when a job of two files is planned, at the designed size (the window's
// smallest) and at a large one.
void WindowTest::layoutAtTheDesignedAndALargeSize_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("chaptersTab");
    for (bool large : {false, true}) {
        const char* size = large ? "large" : "designed";
        QTest::addRow("page 1, %s", size) << 1 << large << false;
        QTest::addRow("page 2, %s", size) << 2 << large << false;
        QTest::addRow("page 2, chapters, %s", size) << 2 << large << true;
        QTest::addRow("page 3, %s", size) << 3 << large << false;
    }
}

void WindowTest::layoutAtTheDesignedAndALargeSize() {
    QFETCH(int, page);
    QFETCH(bool, large);
    QFETCH(bool, chaptersTab);
    FormFixture f;
    f.form->show();
    QCOMPARE(f.form->minimumSize(), kDesignSize);
    QVERIFY(f.form->maximumWidth() > 4000 && f.form->maximumHeight() > 4000);  // resizable, maximisable
    QVERIFY(f.form->windowFlags() & Qt::WindowMaximizeButtonHint);
    f.dialogs.fileSets = {{testData("av_sub_chap_att.mkv"), testData("plain.mkv")}};
    f.form->btnOpen->click();
    QVERIFY(runEnded(f));
    f.form->resize(large ? largeSize(*f.form) : kDesignSize);
    if (page >= 2) f.form->Wizard->PressButton(bkNext);
    if (chaptersTab) {
        f.form->PageControl->setCurrentWidget(f.form->TabSheet2);
        QVERIFY(runEnded(f));
    } else if (page >= 2) {
        QTest::mouseClick(f.form->rb1, Qt::LeftButton);  // Check All
    }
    if (page == 3) {
        f.form->Wizard->PressButton(bkNext);
        f.form->btnOpenFolder->show();  // as after a completed job
    }
    QCOMPARE(f.form->Wizard->ActivePage(), page == 1 ? f.form->Page1 : page == 2 ? f.form->Page2 : f.form->Page3);
    if (page == 2 && !chaptersTab) QVERIFY(f.form->lblSelection->isVisible());
    settle(*f.form);
    verifyLayout(*f.form, QTest::currentDataTag());
}

// The content list, the summary, the chapter preview, the log and the command lines take every pixel the
// window grows by; the rest keeps its size.
void WindowTest::listsAndBoxesGrowWithTheWindow() {
    FormFixture f;
    f.form->show();
    openFilm(f);
    struct Box {
        QWidget* widget;
        TJvWizardInteriorPage* page;
        QWidget* sheet;
    };
    const std::vector<Box> boxes = {{f.form->Memo1, f.form->Page1, nullptr},
                                    {f.form->chListTracks, f.form->Page2, f.form->TabSheet1},
                                    {f.form->Memo2, f.form->Page2, f.form->TabSheet2},
                                    {f.form->MemoLog, f.form->Page3, f.form->TntTabSheet1},
                                    {f.form->MemoExtract, f.form->Page3, f.form->TntTabSheet2}};
    const auto sizeOf = [&](const Box& box, QSize window) {
        f.form->resize(window);
        f.form->Wizard->SetActivePage(box.page);
        if (box.sheet && box.page == f.form->Page2) f.form->PageControl->setCurrentWidget(box.sheet);
        if (box.sheet && box.page == f.form->Page3) f.form->TntPageControl1->setCurrentWidget(box.sheet);
        settle(*f.form);
        return box.widget->size();
    };
    const QSize large = largeSize(*f.form);
    for (const Box& box : boxes) {
        const QSize small = sizeOf(box, kDesignSize), big = sizeOf(box, large);
        QCOMPARE(big - small, large - kDesignSize);
    }
    QCOMPARE(sizeOf({f.form->btnOpen, f.form->Page1, nullptr}, large),
             sizeOf({f.form->btnOpen, f.form->Page1, nullptr}, kDesignSize));
    QVERIFY(runEnded(f));
}

// What the program writes into page 3's lines and under the list is cut at their edge: the window keeps
// its size and its smallest size, and nothing overlaps.
void WindowTest::longTextsNeitherOverlapNorWidenTheWindow() {
    FormFixture f;
    f.form->show();
    f.form->resize(kDesignSize);
    f.form->Wizard->SetActivePage(f.form->Page3);
    const QString longName = QString(QStringLiteral("a very long file name of a season's episode ")).repeated(6);
    f.form->lblJobSize->setText(QStringLiteral("File 3 of 12: %1").arg(longName));
    f.form->lblTime->setText(QStringLiteral("1:02:03 taken, about 2:03:04 left"));
    f.form->lblSelection->setText(longName);
    settle(*f.form);
    QCOMPARE(f.form->size(), kDesignSize);
    QCOMPARE(f.form->minimumSize(), kDesignSize);
    verifyLayout(*f.form, "page 3, long lines");
    QVERIFY2(f.form->lblTime->sizeHint().width() <= f.form->lblTime->width(), "the time line is cut");
}

// At the first start on a 1024 x 768 screen the table shows every column of a film's items whole, without
// a scroll bar (the item's line is cut there: its tooltip and accessible name hold it whole); at the
// designed size the columns need more than the table has (which is why the window grows).
void WindowTest::filmColumnsFitAtTheFirstStartSize() {
    QScreen* small = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().size() == QSize(1024, 768)) small = screen;
    if (!small) QSKIP("no 1024 x 768 screen (under a scale factor the screens are smaller)");
    QCursor::setPos(small->geometry().center());
    if (QGuiApplication::screenAt(QCursor::pos()) != small) QSKIP("the pointer can't be moved here");
    QString line;
    QTemporaryDir dir;
    // A film's items, and a track whose line is about 100 characters, most of them its name: a name takes a
    // few words' room and is cut there.
    const std::pair<QString, bool> files[] = {{testData("av_sub_chap_att.mkv"), true},
                                              {fileWithLineOf(dir.path() + QLatin1Char('/'), 100, &line), false}};
    for (const auto& [file, nameWhole] : files) {
        FormFixture f;  // settings without a place: the first start's
        f.form->show();
        QCOMPARE(f.form->screen(), small);
        openWithButton(f, file);
        f.form->Wizard->SetActivePage(f.form->Page2);
        settle(*f.form);
        QTableView* table = f.form->chListTracks;
        QHeaderView* header = table->horizontalHeader();
        QVERIFY2(rowCount(table) >= 1, qPrintable(file));
        QVERIFY2(header->length() <= table->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(table->viewport()->width())));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        // What a column's cells need (QAbstractItemView's, which the table overrides).
        const auto needs = [view = static_cast<const QAbstractItemView*>(table)](int c) {
            return view->sizeHintForColumn(c);
        };
        for (int column = 1; column < header->count(); ++column)
            QVERIFY2(needs(column) <= header->sectionSize(column) || (column == 4 && !nameWhole),
                     qPrintable(QStringLiteral("%1: column %2 needs %3, has %4")
                                    .arg(file)
                                    .arg(column)
                                    .arg(needs(column))
                                    .arg(header->sectionSize(column))));
        for (int row = 0; row < rowCount(table); ++row) QCOMPARE(rowToolTip(table, row), rowText(table, row));
        if (!nameWhole) QVERIFY(header->sectionSize(4) >= 20 * table->fontMetrics().averageCharWidth());
        f.form->resize(kDesignSize);
        settle(*f.form);
        QVERIFY(header->length() > table->viewport()->width());
    }
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(10, 10));
}

// No place stored: the window opens centred on the screen that holds the pointer, as wide as its pages
// ask where the screen allows, and it lies whole on that screen.
void WindowTest::firstStartCentredOnThePointersScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVERIFY(screens.size() >= 2);
    for (QScreen* screen : screens) {
        QCursor::setPos(screen->geometry().center());
        if (QGuiApplication::screenAt(QCursor::pos()) != screen) QSKIP("the pointer can't be moved here");
        FormFixture f;
        f.form->show();
        const QRect area = screen->availableGeometry();
        QVERIFY2(area.contains(f.form->frameGeometry()), qPrintable(screen->name()));
        QVERIFY(qAbs(f.form->frameGeometry().center().x() - area.center().x()) <= 4);
        QVERIFY(qAbs(f.form->frameGeometry().center().y() - area.center().y()) <= 16);  // the title bar's guess
        // As wide as the pages ask, as high as designed.
        QCOMPARE(f.form->width(), std::min(f.form->sizeHint().width(), area.width() - 8));
        QCOMPARE(f.form->height(), kDesignSize.height());
    }
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(10, 10));
}

// A stored place is used only when the whole window then lies on a screen that is there now, otherwise it
// is centred on the primary screen, its size cut to fit. The screens: a 1600x1200 one (primary) and a
// 1024x768 one to its right; under a scale factor of 2 Qt reports them as 800x600 and 512x384, so that a
// place stored at factor 1 may no longer fit.
void WindowTest::storedPlace_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("keptAtFactor1");
    QTest::addColumn<bool>("keptAtFactor2");
    QTest::newRow("on the big screen") << QByteArray("[FORM]\nleft=100\ntop=100\nwidth=800\nheight=500\n") << true
                                       << false;
    QTest::newRow("on the small screen") << QByteArray("[FORM]\nleft=1700\ntop=100\nwidth=600\nheight=400\n") << true
                                         << false;
    QTest::newRow("small, near the corner")
        << QByteArray("[FORM]\nleft=10\ntop=10\nwidth=492\nheight=327\n") << true << true;
    QTest::newRow("across the two screens")
        << QByteArray("[FORM]\nleft=1400\ntop=100\nwidth=600\nheight=400\n") << false << false;
    QTest::newRow("its bottom below the big screen")
        << QByteArray("[FORM]\nleft=100\ntop=1000\nwidth=600\nheight=400\n") << false << false;
    QTest::newRow("off every screen") << QByteArray("[FORM]\nleft=5000\ntop=-3000\nwidth=600\nheight=400\n") << false
                                      << false;
    QTest::newRow("the first start's place of a 1024x768 screen")
        << QByteArray("[FORM]\nleft=379\ntop=442\nwidth=492\nheight=327\n") << true << false;
}

void WindowTest::storedPlace() {
    QFETCH(QByteArray, lines);
    QFETCH(bool, keptAtFactor1);
    QFETCH(bool, keptAtFactor2);
    const bool scaled = QGuiApplication::primaryScreen()->devicePixelRatio() > 1.5;
    const bool kept = scaled ? keptAtFactor2 : keptAtFactor1;
    QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("left=(-?\\d+)\ntop=(-?\\d+)\nwidth=(\\d+)\nheight=(\\d+)"))
            .match(QString::fromLatin1(lines));
    QVERIFY(m.hasMatch());
    const QPoint stored(m.captured(1).toInt(), m.captured(2).toInt());
    const QSize storedSize(m.captured(3).toInt(), m.captured(4).toInt());
    const Shown shown = showWith(lines);
    if (kept) {
        QCOMPARE(shown.pos, stored);
        QCOMPARE(shown.size, storedSize);
        return;
    }
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(primary.contains(shown.frame), qPrintable(QStringLiteral("%1,%2").arg(shown.pos.x()).arg(shown.pos.y())));
    QVERIFY(qAbs(shown.frame.center().x() - primary.center().x()) <= 4);
    QCOMPARE(shown.size.width(), std::min(storedSize.width(), primary.width() - 8));
}

// Where the user left the window, at the size they gave it, it comes back: the place is stored in the unit
// Qt reports, so a scale factor does not move it.
void WindowTest::placeAndSizeComeBackUnmoved() {
    FormFixture f;
    f.form->show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint place = area.topLeft() + QPoint(40, 30);
    const QSize size(std::min(700, area.width() - 60), std::min(450, area.height() - 80));
    f.form->move(place);
    f.form->resize(size);
    QCOMPARE(f.form->pos(), place);
    f.destroy();
    const QString ini = fileTextLf(f.folder() + "Kodra.ini");
    QVERIFY2(ini.contains(QStringLiteral("[FORM]\ntop=%1\nleft=%2\nwidth=%3\nheight=%4\n")
                              .arg(place.y())
                              .arg(place.x())
                              .arg(size.width())
                              .arg(size.height())),
             qPrintable(ini));
    f.create();
    f.form->show();
    QCOMPARE(f.form->pos(), place);
    QCOMPARE(f.form->size(), size);
}

// Enter presses the page's default button, drawn as the default, wherever the focus is: after Folder...
// (the focus on it) Next, not the folder dialog again; Next on page 2 from the list; on page 3 Extract,
// never Finish.
void WindowTest::enterPressesTheDefaultButton() {
    FormFixture f;
    activate(f);
    TJvWizard* w = f.form->Wizard;
    openFilm(f);
    f.dialogs.folders = {f.folder() + "out"};
    QTest::mouseClick(f.form->btnSave, Qt::LeftButton);
    QVERIFY(f.form->btnSave->hasFocus());
    QVERIFY(w->Button(bkNext)->isDefault());
    pressEnter(*f.form);
    QCOMPARE(f.dialogs.count("folder"), 1);
    QCOMPARE(w->ActivePage(), f.form->Page2);

    // Page 2: nothing ticked, no default button: Enter does nothing; a tick, and Enter is Next.
    f.form->chListTracks->setFocus();
    QVERIFY(!w->Button(bkNext)->isDefault());
    pressEnter(*f.form);
    QCOMPARE(w->ActivePage(), f.form->Page2);
    setCurrentRow(f.form->chListTracks, 1);
    QTest::keyClick(f.form->chListTracks, Qt::Key_Space);
    QVERIFY(w->Button(bkNext)->isDefault());
    pressEnter(*f.form);
    QCOMPARE(w->ActivePage(), f.form->Page3);

    // Page 3: the focus on the log; Enter is Extract, and Finish asks nothing.
    f.form->MemoLog->setFocus();
    QVERIFY(f.form->btnExtract->isDefault());
    QVERIFY(!w->Button(bkFinish)->isDefault());
    pressEnter(*f.form);
    QCOMPARE(f.dialogs.count("confirm"), 0);
    QVERIFY(f.form->jobRunning() || logMessages(*f.form).contains(QStringLiteral("Extraction completed.")));
    QVERIFY(jobEnded(f));
    QCOMPARE(f.terminated, 0);
    // Esc presses Cancel on pages 1 and 2 (Cancel ends without a question).
    w->PressButton(bkBack);
    f.form->chListTracks->setFocus();
    QTest::keyClick(f.form->chListTracks, Qt::Key_Escape);
    QCOMPARE(f.terminated, 1);
}

// Two Enters on page 3 extract once and quit never: the first presses Extract, the next ones nothing,
// during the job (Finish is disabled, and Abort is no default) and after it (Finish is pressed by a click
// or Alt+F, and asks its question).
void WindowTest::enterAfterAFinishedJobStartsNothing() {
    FormFixture f;
    activate(f);
    // The tool writes a line "call" into `runs` at the start of each run of the job, and holds the run
    // until `go` is there.
    const QString runs = f.folder() + "runs";
    const QString go = f.folder() + "go";
#ifdef _WIN32
    const QString tool = copyStandInTool(f.folder() + "tool");
    planJobOf(f, testData("plain.mkv"), tool);
    // For the job, not the listings at open.
    controlStandInTool(tool, {"args=" + QDir::toNativeSeparators(runs), "hold=" + QDir::toNativeSeparators(go)});
#else
    const QString tool =
        writeStandInTool(f.folder() + "mkvextract", QStringLiteral("case \"$*\" in *' -') exit 0 ;; esac\n"
                                                                   "echo call >> '%1'\n"
                                                                   "while [ ! -e '%2' ]; do sleep 0.02; done\n"
                                                                   "printf 'Progress: 100%%\\r'\nwrite_outputs \"$@\"")
                                                        .arg(runs, go)
                                                        .toUtf8());
    planJobOf(f, testData("plain.mkv"), tool);
#endif
    const auto runCount = [&] { return fileTextLf(runs).split('\n').count(QStringLiteral("call")); };
    f.form->btnExtract->setFocus();
    pressEnter(*f.form);
    QVERIFY(waitFor([&] { return runCount() > 0; }));
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Abort"));
    f.form->btnExtract->setFocus();
    pressEnter(*f.form);
    QCOMPARE(kodra::withoutAccessKey(f.form->btnExtract->text()), QStringLiteral("Abort"));  // not aborted
    QVERIFY(f.form->jobRunning());
    QCOMPARE(f.dialogs.count("confirm"), 0);
    // A drop on page 3 while the job runs is refused, and changes no text.
    const QString logBefore = f.form->MemoLog->toPlainText(), linesBefore = f.form->MemoExtract->toPlainText();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(testData("av_sub_chap_att.mkv"))});
    data.setText(data.urls().front().toString());
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.form->MemoLog->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.form->MemoLog->viewport(), &drop);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page3);
    QCOMPARE(f.form->MemoLog->toPlainText(), logBefore);
    QCOMPARE(f.form->MemoExtract->toPlainText(), linesBefore);
    writeFile(go, "");
    QVERIFY(jobEnded(f));
    QVERIFY(f.form->btnExtract->hasFocus());
    // Every question answered Yes: a job that Enter started, replacing the outputs of the first, would run,
    // and a Finish that Enter pressed would quit.
    f.dialogs.whileOpen = [&](const DialogCall& call) {
        if (call.kind == "confirm") f.dialogs.confirms = {true};
    };
    for (QWidget* focus : std::initializer_list<QWidget*>{f.form->btnExtract, f.form->MemoLog}) {
        focus->setFocus();
        pressEnter(*f.form);
        QVERIFY(!f.form->jobRunning());
    }
    f.dialogs.whileOpen = nullptr;
    QTest::qWait(300);  // a run started by mistake would have written its line by now
    QCOMPARE(runCount(), 1);
    QCOMPARE(f.dialogs.count("confirm"), 0);
    QCOMPARE(f.terminated, 0);
    // Alt+F is Finish, which asks.
    f.dialogs.confirms = {false};
    QTest::keyClick(f.form.get(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(waitFor([&] { return f.dialogs.count("confirm") == 1; }));  // an access key animates the button first
    QCOMPARE(f.dialogs.last("confirm")->text, kQuitQuestion);
    QCOMPARE(f.terminated, 0);
    // Space on Extract is a press of it: the job runs again (replacing the outputs of the first).
    writeFile(go, "");
    f.dialogs.confirms = {true};
    QTest::keyClick(f.form->btnExtract, Qt::Key_Space);
    QVERIFY(runEnded(f));
    QCOMPARE(runCount(), 2);
    // The question that replaces the first job's outputs has No as its default.
    QVERIFY(f.dialogs.last("confirm")->text != kQuitQuestion);
    QVERIFY(!f.dialogs.last("confirm")->yesByDefault);
}

// "A job is running. Stop it and quit?" closes itself when the job ends behind it, as if answered No: the
// window stays, and nothing asks any more.
void WindowTest::closeQuestionGoesWithTheJob() {
    KODRA_LINUX_ONLY("the tool is forced by a /bin/sh script");
    FormFixture f;
    activate(f);
    const QString go = f.folder() + "go";
    const QString tool = writeStandInTool(
        f.folder() + "mkvextract", QStringLiteral("case \"$*\" in *' -') exit 0 ;; esac\n"
                                                  "while [ ! -e '%1' ]; do sleep 0.02; done\nwrite_outputs \"$@\"")
                                       .arg(go)
                                       .toUtf8());
    planJobOf(f, testData("plain.mkv"), tool);
    QTest::mouseClick(f.form->btnExtract, Qt::LeftButton);
    QVERIFY(f.form->jobRunning());
    f.dialogs.realConfirm = true;
    QString asked;
    QTimer release;
    connect(&release, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                asked = box->text();
                writeFile(go, "");  // the job ends while the question is up
                release.stop();
            }
    });
    release.start(20);
    f.form->close();
    QCOMPARE(asked, QStringLiteral("A job is running. Stop it and quit?"));
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.terminated, 0);
    QVERIFY(jobEnded(f));
    QCOMPARE(logMessages(*f.form).back(), QStringLiteral("Extraction completed."));
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<QMessageBox*>(w) || !w->isVisible());
}

// In the tool dialog Enter is Ok, wherever the focus is, and Esc closes it as its close box does.
void WindowTest::toolDialogKeys() {
    for (const char* focus : {"path", "browse"}) {
        FormFixture f(false);
        TBrowseForm& b = *f.browse;
        bool browsed = false;
        f.dialogs.whileOpen = [&](const DialogCall& call) { browsed = browsed || call.kind == "open"; };
        QTimer::singleShot(0, &b, [&] {
            b.edBrowsePath->setText(kTool);  // Ok takes only a tool that answers as mkvextract does
            QWidget* target = QByteArray(focus) == "path" ? static_cast<QWidget*>(b.edBrowsePath) : b.btnBrowse;
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
        });
        QCOMPARE(b.exec(), int(QDialog::Accepted));
        QVERIFY(!browsed);
        QVERIFY(fileTextLf(f.folder() + "Kodra.ini").contains("mkvtoolnix_folder=" + kTool));
    }
    FormFixture f(false);
    TBrowseForm& b = *f.browse;
    QTimer::singleShot(0, &b, [&] {
        b.edBrowsePath->setText(QStringLiteral("/opt/tools/mkvextract"));
        QTest::keyClick(b.edBrowsePath, Qt::Key_Escape);
    });
    QCOMPARE(b.exec(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(f.folder() + "Kodra.ini"));  // nothing stored
    QVERIFY(!b.isVisible());
}

// The boxes have labels with access keys that move the focus to them; the folder button says "Folder...".
// The first focus is on Open..., and Alt+O presses it.
void WindowTest::firstPageLabelsAndKeys() {
    FormFixture f;
    activate(f);
    QVERIFY(f.form->btnOpen->hasFocus());
    auto* lblOpen = f.form->findChild<QLabel*>("lblOpen");
    auto* lblSave = f.form->findChild<QLabel*>("lblSave");
    QVERIFY(lblOpen && lblSave);
    QCOMPARE(lblOpen->text(), QStringLiteral("&Matroska file:"));
    QCOMPARE(lblSave->text(), QStringLiteral("O&utput folder:"));
    QCOMPARE(lblOpen->buddy(), f.form->edOpen);
    QCOMPARE(lblSave->buddy(), f.form->edSave);
    QCOMPARE(f.form->btnSave->text(), QStringLiteral("&Folder..."));
    QVERIFY(inWindow(lblOpen).right() < inWindow(f.form->edOpen).left());
    QVERIFY(inWindow(lblSave).right() < inWindow(f.form->edSave).left());
    f.form->btnTool->setFocus();
    QTest::keyClick(f.form.get(), Qt::Key_U, Qt::AltModifier);
    QVERIFY(f.form->edSave->hasFocus());
    QTest::keyClick(f.form.get(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(f.form->edOpen->hasFocus());
    QTest::keyClick(f.form.get(), Qt::Key_O, Qt::AltModifier);
    QVERIFY(waitFor([&] { return f.dialogs.count("open") == 1; }));
    openFilm(f);
    f.dialogs.folders = {f.folder() + "by key"};
    QTest::keyClick(f.form.get(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(waitFor([&] { return f.dialogs.count("folder") == 1; }));  // an access key animates the button first
    QCOMPARE(f.form->edSave->text(), QDir::toNativeSeparators(f.folder() + "by key/"));
}

// A folder typed into the box is taken when Next is pressed; one that can't be made or written is refused
// then, with the reason, and the window stays on page 1.
void WindowTest::typedFolderTakenAtNext_data() {
    QTest::addColumn<QString>("typed");  // '@' stands for the fixture's folder
    QTest::addColumn<QString>("taken");  // empty: refused
    QTest::addColumn<QString>("reason");
    QTest::newRow("a new folder") << "@new/films"
                                  << "@new/films/" << QString();
    QTest::newRow("a folder that is there") << "@there/"
                                            << "@there/" << QString();
    QTest::newRow("a file") << "@notes.txt" << QString() << "@notes.txt is a file, not a folder";
    QTest::newRow("under a file") << "@notes.txt/out" << QString() << "it can't be made: @notes.txt is a file";
    // '~' is the home folder (here the fixture's); a relative folder is the input's folder's ('#'), and the
    // log says so.
    QTest::newRow("in the home folder") << "~/new/films"
                                        << "@new/films/" << QString();
    QTest::newRow("relative") << "new/films"
                              << "#new/films/" << QString();
#ifdef _WIN32
    // The prefix that lifts Windows' length limit: taken in the plain form, the program adds it where needed.
    QTest::newRow("typed with the long-path prefix") << "\\\\?\\@there"
                                                     << "@there/" << QString();
#endif
}

void WindowTest::typedFolderTakenAtNext() {
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, reason);
    FormFixture f;
    activate(f);
    const QString folder = QDir(f.folder()).canonicalPath() + QLatin1Char('/');
    typed.replace('@', folder);
    taken.replace('@', folder);
    reason.replace('@', folder);
    const QString inputFolder = QFileInfo(testData("plain.mkv")).absolutePath() + QLatin1Char('/');
    taken.replace('#', inputFolder);
    if (typed.startsWith('~')) KODRA_LINUX_ONLY("the home folder is HOME's");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder.toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    QVERIFY(QDir().mkpath(folder + "there"));
    writeFile(folder + "notes.txt", "notes");
    openWithButton(f, testData("plain.mkv"));
    f.form->edSave->clear();
    QVERIFY(!f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));  // an empty box
    f.form->edSave->setFocus();
    QTest::keyClicks(f.form->edSave, typed);
    QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));  // both boxes filled
    QTest::keyClick(f.form->edSave, Qt::Key_Return);
    if (taken.isEmpty()) {
        QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page1);
        const DialogCall* box = f.dialogs.last("error");
        QVERIFY(box);
        const QString named = typed.endsWith('/') ? typed : typed + '/';
        QCOMPARE(box->text, QStringLiteral("The output folder %1 can't be used: %2.")
                                .arg(QDir::toNativeSeparators(named), QDir::toNativeSeparators(reason)));
        QVERIFY(f.form->edSave->hasFocus());
        QCOMPARE(f.form->edSave->text(), typed);  // as typed, to mend
        return;
    }
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    QCOMPARE(f.dialogs.count("error"), 0);
    taken = QDir::toNativeSeparators(taken);  // as the window shows a folder
    QCOMPARE(f.form->edSave->text(), taken);
    QCOMPARE(memoLines(f.form->Memo1).mid(memoLines(f.form->Memo1).size() - 2),
             (QStringList{"Output Folder selection...", "Save in : " + taken}));
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QVERIFY2(jobLine(*f.form).contains("0:\"" + taken + "plain_track1.avi\""), qPrintable(jobLine(*f.form)));
    QVERIFY(!QFileInfo::exists(folder + "new"));  // nothing is made before the job
    QVERIFY(!QFileInfo::exists(inputFolder + "new"));
    const bool relative = !typed.startsWith('~') && QDir::isRelativePath(typed);
    QCOMPARE(logMessages(*f.form).contains(QStringLiteral("The folder %1 is taken in the input's folder %2: %3")
                                               .arg(typed, QDir::toNativeSeparators(inputFolder.chopped(1)), taken)),
             relative);
}

// The output box proposes the file's own folder when a file is opened; a folder the user typed stays.
void WindowTest::proposedOutputFolder() {
    FormFixture f;
    f.form->show();
    QCOMPARE(f.form->edSave->text(), QString());
    openWithButton(f, testData("plain.mkv"));
    const QString own = QDir::toNativeSeparators(QFileInfo(testData("plain.mkv")).absolutePath() + QLatin1Char('/'));
    QCOMPARE(f.form->edSave->text(), own);
    QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));
    f.form->edSave->selectAll();
    QTest::keyClicks(f.form->edSave, f.folder() + "mine/");  // typed: it stays
    openWithButton(f, testData("ffmpeg_layout.mkv"));
    QCOMPARE(f.form->edSave->text(), f.folder() + "mine/");
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page2);
    QTest::mouseClick(f.form->rb1, Qt::LeftButton);
    f.form->Wizard->PressButton(bkNext);
    QVERIFY2(jobLine(*f.form).contains("\"" + QDir::toNativeSeparators(f.folder() + "mine/ffmpeg_layout")),
             qPrintable(jobLine(*f.form)));
}

// A file whose folder the user can't write in: the last output folder is proposed instead.
void WindowTest::proposedFolderWhereTheFilesFolderIsReadOnly() {
    KODRA_LINUX_ONLY("the folder the user can't write to is made by POSIX permissions or a read-only mount");
    QTemporaryDir work;
    const QString films = work.path() + "/films/";
    QVERIFY(QDir().mkpath(films));
    QVERIFY(QFile::copy(testData("plain.mkv"), films + "plain.mkv"));
    struct Unmount {
        QString at;
        ~Unmount() {
            if (!at.isEmpty()) QProcess::execute("umount", {at});
        }
    } unmount;
    QFile::setPermissions(films, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(films).isWritable()) {
        // root writes everywhere: a read-only mount stands in for the folder the user can't write to
        if (QProcess::execute("mount", {"-o", "bind,ro", films, films}) != 0) QSKIP("no read-only mount here");
        unmount.at = films;
    }
    FormFixture f;
    writeFile(f.folder() + "Kodra.ini",
              "[PATH]\nmkvtoolnix_folder=" + kTool.toUtf8() + "\n[FOLDERS]\noutput=" + f.folder().toUtf8() + "last/\n");
    f.destroy();
    f.create();
    f.form->show();
    openWithButton(f, films + "plain.mkv");
    QCOMPARE(f.form->edSave->text(), f.folder() + "last/");
    QFile::setPermissions(films, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file that isn't Matroska, after a file and a folder: the message names it, no file is open, the list
// stays empty and Next is disabled (it led to an empty page 2).
void WindowTest::fileThatIsNotMatroska() {
    FormFixture f;
    f.form->show();
    openFilm(f);
    QVERIFY(f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));
    const QString text = testData("README.md");
    openWithButton(f, text);
    QCOMPARE(f.dialogs.last("message")->text,
             QStringLiteral("\"%1\" does not appear to be a valid Matroska file!").arg(text));
    QCOMPARE(f.form->edOpen->text(), QString());
    QCOMPARE(rowCount(f.form->chListTracks), 0);
    QCOMPARE(f.form->Memo1->toPlainText(), QString());
    QVERIFY(!f.form->Wizard->IsButtonEnabled(f.form->Page1, bkNext));
    f.form->Wizard->PressButton(bkNext);
    QCOMPARE(f.form->Wizard->ActivePage(), f.form->Page1);
    // Several, none of them Matroska: each is named.
    f.dialogs.fileSets = {{text, testData("plain.mkv.json")}};
    f.form->btnOpen->click();
    QCOMPARE(f.dialogs.last("message")->text,
             QStringLiteral("None of these files appears to be a valid Matroska file:\n%1\n%2")
                 .arg(text, testData("plain.mkv.json")));
}

// The summary is read-only but enabled, so that its text can be selected and copied, and no line of it is
// broken, even at the designed size where the longest one doesn't fit ("64-bit" stayed whole).
void WindowTest::summaryCanBeCopiedAndKeepsItsLines() {
    using namespace kodra::mtr;
    using namespace kodra::mtr::test;
    FormFixture f;
    activate(f);
    const Bytes file = cat(
        {ebmlHeader(),
         el(id::kSegment, {el(id::kInfo, {uintEl(id::kTimestampScale, 1000000), strEl(id::kMuxingApp, "libebml v1.4.4"),
                                          strEl(id::kWritingApp,
                                                "mkvmerge v74.0.0 ('You Oughta Know') built for a "
                                                "distribution with a long name 64-bit")})})});
    const QString path = f.folder() + "long writing app.mkv";
    QVERIFY(writeBytes(path.toStdU16String(), file));
    openWithButton(f, path);
    f.form->resize(kDesignSize);
    settle(*f.form);
    QPlainTextEdit* memo = f.form->Memo1;
    QVERIFY(memo->isEnabled() && memo->isReadOnly());
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    const QString writing = memoLines(memo).filter(QStringLiteral("64-bit")).value(0);
    QVERIFY2(memo->fontMetrics().horizontalAdvance(writing) > memo->viewport()->width(), qPrintable(writing));
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.layout()->lineCount(), 1);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'), memo->toPlainText());
}

// Every control has a name for screen readers and the desktop's accessibility tools: its label or caption
// without the access-key marker.
void WindowTest::accessibleNames() {
    FormFixture f;
    f.form->show();
    const std::vector<std::pair<QWidget*, QString>> expected = {
        {f.form->edOpen, "Matroska file"},
        {f.form->edSave, "Output folder"},
        {f.form->btnOpen, "Open..."},
        {f.form->btnSave, "Folder..."},
        {f.form->btnTool, "Tool..."},
        {f.form->Memo1, "Summary"},
        {f.form->chListTracks, "Content"},
        {f.form->btnTick, "Tick"},
        {f.form->lstNames, "Names of the outputs"},
        {f.form->Memo2, "Listing"},
        {f.form->rb1, "Check All"},
        {f.form->rb2, "Check None"},
        {f.form->rbXML, "XML Format"},
        {f.form->rbOGM, "OGM Format"},
        {f.form->cbTimestamps, "Timestamps"},
        {f.form->cbCues, "Cues"},
        {f.form->ProgressBar, "Progress"},
        {f.form->btnExtract, "Extract"},
        {f.form->btnOpenFolder, "Open Folder"},
        {f.form->MemoLog, "Log"},
        {f.form->MemoExtract, "Command Lines"},
        {f.form->Wizard->Button(bkBack), "< Back"},
        {f.form->Wizard->Button(bkNext), "Next >"},
        {f.form->Wizard->Button(bkFinish), "Finish"},
        {f.form->Wizard->Button(bkCancel), "Cancel"},
        {f.browse->edBrowsePath, "Path of mkvextract"},
        {f.browse->btnBrowse, "Browse"},
        {f.browse->btnOk, "Ok"},
    };
    for (const auto& [widget, name] : expected) QCOMPARE(accessibleName(widget), name);
    // A drop-down's accessible name is its current text (Qt's): the Tick line's carry theirs beside it, and
    // its label names them all.
    for (const auto& [box, name] :
         {std::pair{f.form->cbTickType, "Type to tick"}, std::pair{f.form->cbTickLanguage, "Language to tick"},
          std::pair{f.form->cbTickFlag, "Flag to tick"}})
        QCOMPARE(box->accessibleName(), QString::fromLatin1(name));
    QCOMPARE(f.form->findChild<QLabel*>("lblTick")->buddy(), f.form->cbTickType);
    // And every other control of the window has one too.
    for (QWidget* w : f.form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QTabWidget*>(w) || qobject_cast<QProgressBar*>(w) ||
                             qobject_cast<QGroupBox*>(w) || dynamic_cast<TJvWizardInteriorPage*>(w);
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        QVERIFY2(!accessibleName(w).isEmpty(), qPrintable(w->objectName()));
    }
    for (QLabel* label : f.form->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("qt_"))) continue;
        QVERIFY2(!accessibleName(label).isEmpty() || !label->accessibleDescription().isEmpty(),
                 qPrintable(label->objectName()));
    }
}

// The content list's items expose their text and their tick to the accessibility tools.
void WindowTest::listItemsExposeTextAndTick() {
    FormFixture f;
    f.form->show();
    openFilm(f);
    f.form->Wizard->SetActivePage(f.form->Page2);
    QTableView* list = f.form->chListTracks;
    setTickState(list, 2, Qt::Checked);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    QAccessibleTableInterface* table = iface->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), rowCount(list));
    for (int row = 0; row < rowCount(list); ++row) {
        QAccessibleInterface* cell = table->cellAt(row, 0);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), rowText(list, row));
        QVERIFY(cell->state().checkable);
        QCOMPARE(bool(cell->state().checked), row == 2);
    }
}

// Tab goes through the page from its top left to its bottom right, then along the bar.
void WindowTest::tabOrderFollowsThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("page 1") << 1 << QStringList{"edOpen",  "btnOpen",  "edSave", "btnSave", "Memo1",
                                                "btnTool", "btnAbout", "bkNext", "bkCancel"};
    // One stop in the options group, on "Check All".
    QTest::newRow("page 2") << 2 << QStringList{"PageControl",  "cbTickType", "cbTickLanguage", "cbTickFlag", "btnTick",
                                                "chListTracks", "rb1",        "cbTimestamps",   "cbCues",     "bkBack",
                                                "bkNext",       "bkCancel"};
    QTest::newRow("page 3") << 3 << QStringList{"btnExtract", "TntPageControl1", "MemoLog", "bkBack", "bkFinish"};
}

void WindowTest::tabOrderFollowsThePage() {
    QFETCH(int, page);
    QFETCH(QStringList, expected);
    FormFixture f;
    activate(f);
    openFilm(f);
    setTickState(f.form->chListTracks, 0, Qt::Checked);  // Next enabled on page 2
    f.form->Wizard->SetActivePage(page == 1 ? f.form->Page1 : page == 2 ? f.form->Page2 : f.form->Page3);
    QWidget* first = f.form->findChild<QWidget*>(expected.front());
    first->setFocus(Qt::TabFocusReason);

    QStringList visited;
    QRect previous;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // A tab control takes the focus on its tab bar.
        QWidget* control = qobject_cast<QTabBar*>(focus) ? focus->parentWidget() : focus;
        visited << control->objectName();
        const QRect at = inWindow(focus);
        // Each next control is to the right of the one before on its row, or below it.
        if (i > 0)
            QVERIFY2(at.top() >= previous.bottom() || (at.left() >= previous.right() && at.top() < previous.bottom()),
                     qPrintable(visited.join(", ")));
        previous = at;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
    QCOMPARE(QApplication::focusWidget(), first->focusProxy() ? first->focusProxy() : first);  // round again
    QVERIFY(runEnded(f));
}

QTEST_MAIN(WindowTest)
#include "windowTest.moc"
