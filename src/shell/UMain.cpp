#include "shell/UMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include "common/PathRules.h"
#include "shell/DialogFilter.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/Fonts.h"
#include "shell/IniFile.h"
#include "shell/LogText.h"
#include "shell/Logo.h"
#include "shell/ScreenFit.h"
#include "shell/Text8.h"
#include "shell/UBrowse.h"
#include "shell/Wizard.h"
#include "shell/WizardRules.h"

using namespace kodra;

namespace {
constexpr int kClientWidth = 492;

// The last `count` lines of a document selected, and their text (lines joined by '\n'). The log's rules
// look at its end only, so the log is edited there and never laid out again whole.
QTextCursor selectLastLines(QTextDocument* document, int count, std::string& text) {
    QTextBlock first = document->lastBlock();
    for (int i = 1; i < count && first.previous().isValid(); ++i) first = first.previous();
    text.clear();
    for (QTextBlock block = first; block.isValid(); block = block.next())
        text += (block == first ? "" : "\n") + to8Bit(block.text());
    QTextCursor cursor(document);
    cursor.setPosition(first.position());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return cursor;
}

// The captions that carry window state (see UMain.h); nothing else names them.
const QString kCaptionExtract = QStringLiteral("Extract");
const QString kCaptionAbort = QStringLiteral("Abort");
const QString kCaptionChapters = QStringLiteral("Chapters");
const QString kCaptionCuesheets = QStringLiteral("Cuesheets");
constexpr int kClientHeight = 327;

// The tool the first start proposes: on Windows where MKVToolNix's installer puts it, else the one a
// shell would find on PATH.
QString proposedTool() {
#ifdef _WIN32
    const QString programFiles = qEnvironmentVariable("ProgramFiles");
    if (!programFiles.isEmpty()) {
        const QString installed = QDir(programFiles).filePath(QStringLiteral("MKVToolNix/mkvextract.exe"));
        if (isExecutableFile(installed)) return installed;
    }
#endif
    return QStandardPaths::findExecutable(QString::fromLatin1(toolFileName(nativePathStyle())));
}

template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* picture(QWidget* page, const char* name) {
    auto* label = place(new QLabel(page), name, 416, 1, 72, 57);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pagePicture());
    return label;
}

QPlainTextEdit* memo(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* m = place(new QPlainTextEdit(parent), name, left, top, width, height);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

void buttonFaceColour(QPlainTextEdit* m) {
    QPalette pal = m->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Button));
    m->setPalette(pal);
}

QWidget* tab(QTabWidget* control, const char* name, const QString& caption) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    control->addTab(sheet, caption);
    return sheet;
}

void tabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
}  // namespace

TMainForm::TMainForm(TMainFormOptions options)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      m_options(std::move(options)),
      m_dialogs(*m_options.dialogs) {
    if (!m_options.terminate) m_options.terminate = [] { QCoreApplication::exit(0); };
    if (!m_options.attention) m_options.attention = [](QWidget* window) { QApplication::alert(window); };
    if (!m_options.openFolder)
        m_options.openFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    m_settingsPath = chooseSettingsPath();
    // A name of its own: two wizards never run or remove each other's job.
    const QString runtime = m_options.runtimeFolder.isEmpty() ? m_options.programFolder : m_options.runtimeFolder;
    m_batchPath = runtime + QStringLiteral("kodraX-%1-%2.bat")
                                .arg(QCoreApplication::applicationPid())
                                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    setAcceptDrops(true);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("  Kodra Wizard"));
    m_title = windowTitle();
    setFixedSize(kClientWidth, kClientHeight);
    setFont(designFont(11));
    move(379, 442);

    Wizard = new TJvWizard(this, kClientWidth, kClientHeight);
    Page1 = new TJvWizardInteriorPage(
        QStringLiteral("Select Input and Output"),
        QStringLiteral("First choose a Matroska File, then select an Output Folder to save your files."),
        {ButtonSet({bkBack, bkNext, bkCancel}), ButtonSet({bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp})});
    Page2 = new TJvWizardInteriorPage(
        QStringLiteral("Extraction Settings"),
        QStringLiteral("Here select tracks, attachments and/or Chapters files if they are available."),
        {ButtonSet({bkBack, bkNext, bkCancel}), ButtonSet({bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp})});
    Page3 = new TJvWizardInteriorPage(
        QStringLiteral("Extracting Streams"),
        QStringLiteral("If you wish you can abort the process and go back to adjust the settings again."),
        {ButtonSet({bkBack, bkFinish}), ButtonSet::all()});
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2->setObjectName(QStringLiteral("Page2"));
    Page3->setObjectName(QStringLiteral("Page3"));
    buildPage1();
    buildPage2();
    buildPage3();
    Wizard->AddPage(Page1);
    Wizard->AddPage(Page2);
    Wizard->AddPage(Page3);
    Page2->OnNextButtonClick = [this](bool& stop) { Page2NextButtonClick(stop); };
    Page3->OnFinishButtonClick = [this](bool& stop) { Page3FinishButtonClick(stop); };
    Wizard->OnFinishButtonClick = [this] { WizardFinishButtonClick(); };
    Wizard->OnCancelButtonClick = [this] { WizardCancelButtonClick(); };

    connectRunner();

    FormCreate();
}

void TMainForm::buildPage1() {
    TntImage1 = picture(Page1, "TntImage1");
    edOpen = place(new QLineEdit(Page1), "edOpen", 16, 78, 385, 21);
    btnOpen = place(new QPushButton(QStringLiteral("Open..."), Page1), "btnOpen", 413, 76, 73, 25);
    edSave = place(new QLineEdit(Page1), "edSave", 16, 110, 385, 21);
    btnSave = place(new QPushButton(QStringLiteral("Save..."), Page1), "btnSave", 413, 109, 73, 25);
    btnSave->setEnabled(false);
    btnTool = place(new QPushButton(QStringLiteral("Tool..."), Page1), "btnTool", 413, 157, 73, 25);
    btnTool->setToolTip(QStringLiteral("Choose the mkvextract program"));
    Memo1 = memo(Page1, "Memo1", 16, 157, 385, 116);
    Memo1->setEnabled(false);
    buttonFaceColour(Memo1);
    tabOrder({edSave, btnOpen, edOpen, btnSave, Memo1, btnTool});
    connect(btnOpen, &QPushButton::clicked, this, &TMainForm::btnOpenClick);
    connect(btnSave, &QPushButton::clicked, this, &TMainForm::btnSaveClick);
    connect(btnTool, &QPushButton::clicked, this, &TMainForm::btnToolClick);
}

void TMainForm::buildPage2() {
    TntImage2 = picture(Page2, "TntImage2");
    PageControl = place(new QTabWidget(Page2), "PageControl", 8, 64, 353, 217);
    TabSheet1 = tab(PageControl, "TabSheet1", QStringLiteral("General"));
    TabSheet2 = tab(PageControl, "TabSheet2", QString());
    TabSheet3 = tab(PageControl, "TabSheet3", QString());
    PageControl->setTabVisible(1, false);
    PageControl->setTabVisible(2, false);
    PageControl->setCurrentIndex(0);
    chListTracks = place(new QListWidget(TabSheet1), "chListTracks", 8, 4, 329, 181);
    chListTracks->setSelectionMode(QAbstractItemView::SingleSelection);
    chListTracks->setUniformItemSizes(true);  // a list of 10,000 items lays out at once
    lblSelection = place(new QLabel(TabSheet1), "lblSelection", 8, 168, 329, 16);
    lblSelection->hide();
    Memo2 = memo(TabSheet2, "Memo2", 8, 4, 329, 181);

    gbExtractOptions = place(new QGroupBox(QStringLiteral("Options"), Page2), "gbExtractOptions", 376, 80, 105, 74);
    rb1 = place(new QRadioButton(QStringLiteral("Check All"), gbExtractOptions), "rb1", 8, 20, 81, 17);
    rb2 = place(new QRadioButton(QStringLiteral("Check None"), gbExtractOptions), "rb2", 8, 44, 89, 17);
    gbChaptersFormat = place(new QGroupBox(QStringLiteral("Options"), Page2), "gbChaptersFormat", 376, 80, 105, 74);
    // The system font is wider than the design font: the format radios take the group's whole width so
    // that their captions show whole.
    rbXML = place(new QRadioButton(QStringLiteral("XML Format"), gbChaptersFormat), "rbXML", 8, 20, 94, 17);
    rbOGM = place(new QRadioButton(QStringLiteral("OGM Format"), gbChaptersFormat), "rbOGM", 8, 44, 94, 17);
    rbOGM->setChecked(true);
    gbChaptersFormat->hide();
    cbTimestamps = place(new QCheckBox(QStringLiteral("Timestamps"), Page2), "cbTimestamps", 384, 168, 97, 17);
    cbTimestamps->setToolTip(QStringLiteral("Also extract the timestamps of every ticked track"));
    cbCues = place(new QCheckBox(QStringLiteral("Cues"), Page2), "cbCues", 384, 192, 97, 17);
    cbCues->setToolTip(QStringLiteral("Also extract the index entries (cues) of every ticked track"));
    tabOrder({PageControl, gbExtractOptions, gbChaptersFormat, cbTimestamps, cbCues});
    tabOrder({rb1, rb2});
    tabOrder({rbXML, rbOGM});
    connectSelectionPage();
}

void TMainForm::buildPage3() {
    TntImage3 = picture(Page3, "TntImage3");
    ProgressBar = place(new QProgressBar(Page3), "ProgressBar", 8, 78, 401, 23);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(true);  // its percentage
    btnExtract = place(new QPushButton(kCaptionExtract, Page3), "btnExtract", 424, 77, 57, 25);
    lblJobSize = place(new QLabel(Page3), "lblJobSize", 8, 60, 260, 16);
    lblTime = place(new QLabel(Page3), "lblTime", 270, 60, 211, 16);  // to the right edge of Extract
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnOpenFolder = place(new QPushButton(QStringLiteral("Open Folder"), Page3), "btnOpenFolder", 412, 110, 77, 25);
    btnOpenFolder->hide();
    m_jobTicker = new QTimer(this);
    m_jobTicker->setInterval(1000);
    connect(m_jobTicker, &QTimer::timeout, this, [this] { showJobClock(); });
    connect(btnOpenFolder, &QPushButton::clicked, this,
            [this] { m_options.openFolder(QFileInfo(outputFolder()).absoluteFilePath()); });
    TntPageControl1 = place(new QTabWidget(Page3), "TntPageControl1", 8, 108, 401, 169);
    TntTabSheet1 = tab(TntPageControl1, "TntTabSheet1", QStringLiteral(" Log"));
    TntTabSheet2 = tab(TntPageControl1, "TntTabSheet2", QStringLiteral("Command Lines"));
    MemoLog = memo(TntTabSheet1, "MemoLog", 8, 4, 377, 133);
    MemoLog->setUndoRedoEnabled(false);  // the program writes it line by line: nothing to take back
    MemoExtract = memo(TntTabSheet2, "MemoExtract", 8, 4, 377, 133);
    buttonFaceColour(MemoExtract);
    tabOrder({ProgressBar, btnExtract, btnOpenFolder, TntPageControl1});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Clear1 = PopupMenu1->addAction(QStringLiteral("Clear"));
    Clear1->setObjectName(QStringLiteral("Clear1"));
    Save1 = PopupMenu1->addAction(QStringLiteral("Save"));
    Save1->setObjectName(QStringLiteral("Save1"));
    MemoLog->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoLog, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(MemoLog->viewport()->mapToGlobal(at)); });
    connect(Clear1, &QAction::triggered, this, &TMainForm::Clear1Click);
    connect(Save1, &QAction::triggered, this, &TMainForm::Save1Click);
    connect(btnExtract, &QPushButton::clicked, this, &TMainForm::btnExtractClick);
}

TMainForm::~TMainForm() {
    hide();
    FormDestroy();
}

QString TMainForm::chooseSettingsPath() const {
    const QString portable = m_options.programFolder + QStringLiteral("Kodra.ini");
    // A build tree or an unpacked copy keeps its settings beside the program, as long as they can be
    // written there; an installed copy can't, and the user's configuration folder takes them.
    const QFileInfo file(portable);
#ifdef _WIN32
    // Windows' rights are access lists that QFileInfo doesn't read (it sees only the read-only
    // attribute, which Program Files doesn't have): the settings file is opened for writing, or a file
    // made there, to know.
    bool usable = false;
    if (file.exists()) {
        QFile probe(portable);
        usable = file.isFile() && probe.open(QIODevice::ReadWrite | QIODevice::Append);
    } else {
        QTemporaryFile probe(m_options.programFolder + QStringLiteral("kodra-XXXXXX.tmp"));
        usable = probe.open();
    }
#else
    const bool usable =
        file.exists() ? file.isFile() && file.isWritable() : QFileInfo(m_options.programFolder).isWritable();
#endif
    if (usable || m_options.userConfigFolder.isEmpty()) return portable;
    return m_options.userConfigFolder + QStringLiteral("Kodra.ini");
}

// Nothing to do at creation: the window is built by the constructor and the settings are read when the
// window is first shown.
void TMainForm::FormCreate() {}

void TMainForm::setVisible(bool visible) {
    if (visible && !m_shown) {
        m_shown = true;
        FormShow();
    }
    QWidget::setVisible(visible);
}

void TMainForm::FormShow() {
    const QString path = SettingsPath();
    const bool haveSettings = QFileInfo::exists(path);
    if (haveSettings) {
        const IniFile ini(readWholeFile(path));
        Rect frame{x(), y(), frameGeometry().width(), frameGeometry().height()};
        frame.top = ini.readInteger("FORM", "top", y());
        frame.left = ini.readInteger("FORM", "left", x());
        std::vector<Rect> screens;
        for (const QScreen* s : QGuiApplication::screens()) {
            const QRect g = s->availableGeometry();
            screens.push_back({g.x(), g.y(), g.width(), g.height()});
        }
        bringOntoScreens(frame, screens);
        move(frame.left, frame.top);
        if (BrowseForm) {
            const std::string tool =
                ini.readString("PATH", "mkvtoolnix_folder", to8Bit(BrowseForm->edBrowsePath->text()));
            BrowseForm->edBrowsePath->setText(from8Bit(tool));
        }
        m_lastInputFolder = from8Bit(ini.readString("FOLDERS", "input", ""));
        m_lastOutputFolder = from8Bit(ini.readString("FOLDERS", "output", ""));
    }
    // No settings yet, or a tool that can't be run (never chosen, moved, removed): ask, proposing the one
    // a shell would find.
    if (BrowseForm && (!haveSettings || !isExecutableFile(BrowseForm->edBrowsePath->text()))) {
        const QString onPath = proposedTool();
        if (!onPath.isEmpty() && !isExecutableFile(BrowseForm->edBrowsePath->text()))
            BrowseForm->edBrowsePath->setText(QDir::toNativeSeparators(onPath));
        BrowseForm->exec();
    }
    AddLog("Kodra Wizard started.");
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    m_options.terminate();
}

bool TMainForm::FormCloseQuery() {
    return m_dialogs.confirm(this, QStringLiteral("Are you sure you want to quit the Wizard ?"));
}

void TMainForm::FormClose() {
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}

void TMainForm::FormDestroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    IniFile ini(readWholeFile(SettingsPath()));
    ini.writeInteger("FORM", "top", y());
    ini.writeInteger("FORM", "left", x());
    // A section of its own: an older settings file reads as before.
    if (!m_lastInputFolder.isEmpty()) ini.writeString("FOLDERS", "input", to8Bit(m_lastInputFolder));
    if (!m_lastOutputFolder.isEmpty()) ini.writeString("FOLDERS", "output", to8Bit(m_lastOutputFolder));
    if (!makeFolderFor(SettingsPath()) || !writeWholeFile(SettingsPath(), ini.text(lineEnd(nativePathStyle())))) {
        m_dialogs.error(nullptr, QStringLiteral("Kodra Wizard"),
                        QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(SettingsPath())));
        return;
    }
    QFile::remove(BatchPath());
}

void TMainForm::btnToolClick() {
    if (!BrowseForm) return;
    BrowseForm->exec();
    // The jobs and listings of the file open now use the new choice.
    if (!edOpen->text().isEmpty())
        ToolPrefix = makeToolPrefix(to8Bit(BrowseForm->edBrowsePath->text()), nativePathStyle());
    m_toolComplained = false;
}

void TMainForm::WizardCancelButtonClick() {
    m_options.terminate();
}

void TMainForm::WizardFinishButtonClick() {
    m_options.terminate();
}

void TMainForm::Page3FinishButtonClick(bool& Stop) {
    if (!m_dialogs.confirm(this, QStringLiteral("Are you sure you want to quit the Wizard ?"))) Stop = true;
}

void TMainForm::AddLog(const std::string& message) {
    const QString format = from8Bit(timeFormatWithoutZone(to8Bit(m_options.locale.timeFormat(QLocale::LongFormat))));
    const std::string time = to8Bit(m_options.locale.toString(m_options.clock(), format));
    std::string last;
    selectLastLines(MemoLog->document(), 1, last).insertText(from8Bit(appendLine(last, logLine(time, message))));
    MemoLog->moveCursor(QTextCursor::End);
    MemoLog->ensureCursorVisible();
}

void TMainForm::RemoveLastLogLine() {
    // Two lines: the last one may be the empty line after a final break.
    std::string last;
    selectLastLines(MemoLog->document(), 2, last).insertText(from8Bit(removeLastLine(last)));
    MemoLog->moveCursor(QTextCursor::End);
}

void TMainForm::Clear1Click() {
    MemoLog->clear();
}

void TMainForm::Save1Click() {
    // The default name is spelt as the wizard has always proposed it.
    const QString name =
        m_dialogs.saveFile(this, dialogFilters("Log Files (*.log)|*.log"), QStringLiteral("Kodra Wizzard.log"));
    if (name.isEmpty()) return;
    const std::string end = lineEnd(nativePathStyle());
    std::string bytes;
    for (char c : to8Bit(MemoLog->toPlainText())) {
        if (c == '\n')
            bytes += end;
        else
            bytes += c;
    }
    bytes += end;
    QString reason;
    if (!writeWholeFile(name, bytes, &reason)) {
        m_dialogs.error(this, QStringLiteral("Kodra Wizard"),
                        QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), reason));
    }
}

bool TMainForm::extracting() const {
    return btnExtract->text() == kCaptionAbort;
}

void TMainForm::setExtracting(bool going) {
    btnExtract->setText(going ? kCaptionAbort : kCaptionExtract);
}

TMainForm::PreviewKind TMainForm::previewKind() const {
    const QString caption = TabCaption(TabSheet2);
    return caption == kCaptionChapters    ? PreviewKind::Chapters
           : caption == kCaptionCuesheets ? PreviewKind::Cuesheets
                                          : PreviewKind::None;
}

void TMainForm::setPreviewKind(PreviewKind kind) {
    SetTabCaption(TabSheet2, kind == PreviewKind::Chapters    ? kCaptionChapters
                             : kind == PreviewKind::Cuesheets ? kCaptionCuesheets
                                                              : QString());
}

void TMainForm::setPage3Busy(bool busy) {
    Wizard->SetButtonEnabled(Page3, bkFinish, !busy);
    Wizard->SetButtonEnabled(Page3, bkBack, !busy);
}

QString TMainForm::TabCaption(QWidget* sheet) const {
    return PageControl->tabText(PageControl->indexOf(sheet));
}

void TMainForm::SetTabCaption(QWidget* sheet, const QString& caption) {
    PageControl->setTabText(PageControl->indexOf(sheet), caption);
}

void TMainForm::SetTabShown(QWidget* sheet, bool shown) {
    // Hiding the active tab makes another one active: that is no tab switch of the user's.
    const QScopedValueRollback<bool> programChange(m_switchingTabs, true);
    PageControl->setTabVisible(PageControl->indexOf(sheet), shown);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Files dropped on the first page are opened, as long as no extraction is going.
    if (Wizard->ActivePage() == Page1 && !extracting() && event->mimeData()->hasUrls() &&
        !event->mimeData()->urls().isEmpty() && event->mimeData()->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    if (Wizard->ActivePage() != Page1 || extracting() || !event->mimeData()->hasUrls()) return;
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    OpenFiles(files);
}

NumberSeparators TMainForm::numberSeparators() const {
    return {to8Bit(m_options.locale.groupSeparator()), to8Bit(m_options.locale.decimalPoint())};
}
