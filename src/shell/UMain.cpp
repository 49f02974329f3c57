#include "shell/UMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <utility>

#include "common/PathRules.h"
#include "planning/ContentModel.h"
#include "shell/DialogFilter.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/Fonts.h"
#include "shell/IniFile.h"
#include "shell/LogText.h"
#include "shell/Logo.h"
#include "shell/OptionSettings.h"
#include "shell/ScreenFit.h"
#include "shell/Text8.h"
#include "shell/Translations.h"
#include "shell/UBrowse.h"
#include "shell/Wizard.h"
#include "shell/WizardRules.h"
#include "tool/Job.h"

using namespace kodra;

namespace {
// The designed size of the window's client area: its minimum.
constexpr int kDesignWidth = 492;
constexpr int kDesignHeight = 327;
// What the window system draws around a window that isn't shown yet is unknown: about this much, for
// deciding whether a stored place lies whole on a screen.
constexpr kodra::Margins kAssumedFrame{4, 30, 4, 4};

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

// The captions that show window state (see UMain.h); nothing else names them.
QString captionExtract() {
    return TMainForm::tr("&Extract");
}
QString captionAbort() {
    return TMainForm::tr("&Abort");
}
// The listing's tab has one of the two captions at a time: they share their access key.
QString captionChapters() {
    return TMainForm::tr("&Chapters");
}
QString captionCuesheets() {
    return TMainForm::tr("&Cuesheets");
}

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

// Every control carries its design name and a name for screen readers and the desktop's accessibility
// tools (its label or caption, without the access-key marker).
template <typename W>
W* named(W* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

QLabel* picture(QWidget* page, const char* name) {
    auto* label = named(new QLabel(page), name, QStringLiteral("Kodra Wizard"));
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pagePicture());
    label->setFixedSize(72, 57);
    return label;
}

// The window's views: the program writes them, the user reads, selects and copies (read-only, not
// disabled), and nothing dropped on one lands in it.
QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* m = named(new QPlainTextEdit(parent), name, accessibleName);
    m->setReadOnly(true);
    m->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setTabChangesFocus(true);  // Tab goes on to the next control, as everywhere in the window
    return m;
}

void buttonFaceColour(QPlainTextEdit* m) {
    QPalette pal = m->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Button));
    m->setPalette(pal);
}

QWidget* tab(QTabWidget* control, const char* name, const QString& caption) {
    auto* sheet = named(new QWidget, name, withoutAccessKey(caption).trimmed());
    control->addTab(sheet, caption);
    return sheet;
}

// A push button at least as wide as designed, wider where its caption needs it (a translation).
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int designWidth) {
    auto* b = named(new QPushButton(caption, parent), name, withoutAccessKey(caption));
    b->setFixedWidth(fittedWidth(*b, designWidth));
    return b;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    return named(new QRadioButton(caption, parent), name, withoutAccessKey(caption));
}

// A label whose text the program sets: a long text is cut at the label's edge rather than widening the
// window.
QLabel* statusLabel(QWidget* parent, const char* name, const QString& description) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleDescription(description);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A label beside a box, with its access key: the key moves the focus to the box.
QLabel* boxLabel(QWidget* parent, const char* name, const QString& caption, QWidget* box) {
    auto* label = named(new QLabel(caption, parent), name, withoutAccessKey(caption));
    label->setBuddy(box);
    return label;
}

// The page's header band: the picture at its right end; the band itself is the page's own drawing.
QVBoxLayout* pageLayout(QWidget* page, QLabel* pictureLabel) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 1, 4, 2);
    header->addStretch(1);
    header->addWidget(pictureLabel);
    column->addLayout(header);
    return column;
}

// A drop-down as wide as its texts where there is room; in a window at its designed size it gives way (its
// text cut, its list whole), not the window.
class ShrinkingComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize minimumSizeHint() const override {
        const QSize whole = QComboBox::minimumSizeHint();
        return {std::min(whole.width(), 6 * fontMetrics().averageCharWidth() + iconSize().width()), whole.height()};
    }
};

// The content table: as wide at first as its columns' starting widths (in characters of its own font, so a
// translation or another font keeps the rule), so that a film's items show every column.
class ContentTable : public QTableView {
public:
    using QTableView::QTableView;
    QSize sizeHint() const override {
        int columns = 0;
        for (int chars : kColumnChars) columns += fontMetrics().averageCharWidth() * chars;
        const int chrome = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return {columns + chrome, QTableView::sizeHint().height()};
    }
    // Each column's starting width: the item's line (its tick and the start of it; the tooltip has it whole),
    // type, codec, language, name, flags, details, size.
    static constexpr int kColumnChars[kContentColumns] = {24, 11, 12, 9, 16, 16, 17, 10};
};

}  // namespace

TMainForm::TMainForm(TMainFormOptions options)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                           Qt::CustomizeWindowHint),
      m_options(std::move(options)),
      m_dialogs(*m_options.dialogs) {
    if (!m_options.terminate) m_options.terminate = [](int status) { QCoreApplication::exit(status); };
    if (!m_options.attention) m_options.attention = [](QWidget* window) { QApplication::alert(window); };
    if (!m_options.openFolder)
        m_options.openFolder = [](const QString& folder) {
            return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        };
    m_settingsPath = chooseSettingsPath();
    // A name of its own: two wizards never run or remove each other's job.
    const QString runtime = m_options.runtimeFolder.isEmpty() ? m_options.programFolder : m_options.runtimeFolder;
    const std::string random = ownTag(QRandomGenerator::global()->generate());
    const int64_t pid = QCoreApplication::applicationPid();
    // What a wizard or kodra-extract that was killed left would stay for good: its job file and the work
    // folder that names (logged once the log is there).
    JobFileClaim claim = claimJobFile(m_disk, to8Bit(runtime), random);
    m_batchPath = from8Bit(claim.path);
    m_startNotes = std::move(claim.notes);
    m_workFolderName = ownName(kWorkFolderPrefix, pid, random);
    m_files.emplace_back();
    m_opened.emplace_back();
    setAcceptDrops(true);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("  Kodra Wizard"));
    m_title = windowTitle();
    setFont(designFont(11));

    Wizard = new TJvWizard(this);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(Wizard);
    Page1 = new TJvWizardInteriorPage(
        tr("Select Input and Output"),
        tr("First choose a Matroska File, then select an Output Folder to save your files."),
        {ButtonSet({bkBack, bkNext, bkCancel}), ButtonSet({bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp})});
    Page2 = new TJvWizardInteriorPage(
        tr("Extraction Settings"), tr("Here select tracks, attachments and/or Chapters files if they are available."),
        {ButtonSet({bkBack, bkNext, bkCancel}), ButtonSet({bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp})});
    Page3 = new TJvWizardInteriorPage(
        tr("Extracting Streams"), tr("If you wish you can abort the process and go back to adjust the settings again."),
        {ButtonSet({bkBack, bkFinish}), ButtonSet::all()});
    for (TJvWizardInteriorPage* page : {Page1, Page2, Page3}) page->setAccessibleName(page->Title);
    Page1->setObjectName(QStringLiteral("Page1"));
    Page2->setObjectName(QStringLiteral("Page2"));
    Page3->setObjectName(QStringLiteral("Page3"));
    // The focus goes through a page from its top left to its bottom right, then along the bar: each page
    // makes its controls in that order, and the bar's buttons come with the first page added, after them.
    buildPage1();
    buildPage2();
    buildPage3();
    // The file box is read-only: the first thing to do on the page is Open...
    Page1->FirstFocus = btnOpen;
    Wizard->AddPage(Page1);
    Wizard->AddPage(Page2);
    Wizard->AddPage(Page3);
    Page1->OnNextButtonClick = [this](bool& stop) { Page1NextButtonClick(stop); };
    Page2->OnNextButtonClick = [this](bool& stop) { Page2NextButtonClick(stop); };
    Page3->OnFinishButtonClick = [this](bool& stop) { Page3FinishButtonClick(stop); };
    Page3->OwnDefault = btnExtract;
    updateJobPageEnter();
    Wizard->OnFinishButtonClick = [this] { WizardFinishButtonClick(); };
    Wizard->OnCancelButtonClick = [this] { WizardCancelButtonClick(); };
    // The designed size is the smallest; a translation whose texts need more raises it.
    setMinimumSize(QSize(kDesignWidth, kDesignHeight).expandedTo(minimumSizeHint()));
    resize(minimumSize());

    connectRunner();

    FormCreate();
}

void TMainForm::buildPage1() {
    TntImage1 = picture(Page1, "TntImage1");
    edOpen = named(new QLineEdit(Page1), "edOpen", tr("Matroska file"));
    edOpen->setReadOnly(true);  // the file open, chosen with Open... or dropped
    btnOpen = button(Page1, "btnOpen", tr("&Open..."), 73);
    edSave = named(new QLineEdit(Page1), "edSave", tr("Output folder"));
    edSave->setAcceptDrops(false);  // a drop opens files, wherever it lands
    // Empty, the box leaves each file's outputs in its own folder (files from several folders).
    edSave->setPlaceholderText(tr("Beside each file"));
    btnSave = button(Page1, "btnSave", tr("&Folder..."), 73);
    btnSave->setEnabled(false);
    btnSave->setToolTip(tr("Choose the output folder"));
    // Its lines are never broken.
    Memo1 = memo(Page1, "Memo1", tr("Summary"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    buttonFaceColour(Memo1);
    btnTool = button(Page1, "btnTool", tr("&Tool..."), 73);
    btnTool->setToolTip(tr("Choose the mkvextract program"));
    btnAbout = button(Page1, "btnAbout", tr("&About..."), 73);
    auto* lblOpen = boxLabel(Page1, "lblOpen", tr("&Matroska file:"), edOpen);
    auto* lblSave = boxLabel(Page1, "lblSave", tr("O&utput folder:"), edSave);

    QVBoxLayout* column = pageLayout(Page1, TntImage1);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 14, 6, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(lblOpen, 0, 0);
    grid->addWidget(edOpen, 0, 1);
    grid->addWidget(btnOpen, 0, 2);
    grid->addWidget(lblSave, 1, 0);
    grid->addWidget(edSave, 1, 1);
    grid->addWidget(btnSave, 1, 2);
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(Memo1, 3, 0, 1, 2);
    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    side->addWidget(btnTool);
    side->addWidget(btnAbout);
    side->addStretch(1);
    grid->addLayout(side, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    column->addLayout(grid, 1);
    connect(btnOpen, &QPushButton::clicked, this, &TMainForm::btnOpenClick);
    connect(btnSave, &QPushButton::clicked, this, &TMainForm::btnSaveClick);
    connect(btnTool, &QPushButton::clicked, this, &TMainForm::btnToolClick);
    connect(btnAbout, &QPushButton::clicked, this, &TMainForm::btnAboutClick);
}

void TMainForm::buildPage2() {
    TntImage2 = picture(Page2, "TntImage2");
    PageControl = named(new QTabWidget(Page2), "PageControl", tr("Extraction settings"));
    TabSheet1 = tab(PageControl, "TabSheet1", tr("&General"));
    TabSheet2 = tab(PageControl, "TabSheet2", QString());
    TabSheet3 = tab(PageControl, "TabSheet3", QString());
    TabSheet2->setAccessibleName(tr("Listing"));
    TabSheet3->setAccessibleName(tr("Listing"));
    // A hidden tab is disabled too: Ctrl+Tab and the arrow keys pass over disabled tabs only.
    for (int hidden : {1, 2}) {
        PageControl->setTabVisible(hidden, false);
        PageControl->setTabEnabled(hidden, false);
    }
    PageControl->setCurrentIndex(0);
    // The Tick line first, then the table: the focus goes through them in that order.
    auto* lblTick = boxLabel(TabSheet1, "lblTick", tr("Tic&k:"), nullptr);
    cbTickType = named(new ShrinkingComboBox(TabSheet1), "cbTickType", tr("Type to tick"));
    // Each choice carries what kodra-extract's --tracks takes: a track type (0: every type), a flag.
    for (const auto& [caption, type] : {std::pair{tr("every type"), 0}, std::pair{tr("video"), 1},
                                        std::pair{tr("audio"), 2}, std::pair{tr("subtitles"), 17}})
        cbTickType->addItem(caption, type);
    cbTickLanguage = named(new ShrinkingComboBox(TabSheet1), "cbTickLanguage", tr("Language to tick"));
    cbTickLanguage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbTickFlag = named(new ShrinkingComboBox(TabSheet1), "cbTickFlag", tr("Flag to tick"));
    cbTickFlag->addItem(tr("any flag"), QString());
    cbTickFlag->addItem(tr("forced"), QStringLiteral("forced"));
    cbTickFlag->addItem(tr("default"), QStringLiteral("default"));
    lblTick->setBuddy(cbTickType);
    btnTick = button(TabSheet1, "btnTick", tr("&Tick"), 57);
    btnTick->setToolTip(tr("Tick these tracks in every open file"));
    m_contentModel = new ContentModel(m_ticks, this);
    auto* table = new ContentTable(TabSheet1);
    chListTracks = named(table, "chListTracks", tr("Content"));
    chListTracks->setModel(m_contentModel);
    chListTracks->setSelectionMode(QAbstractItemView::SingleSelection);
    chListTracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    chListTracks->setTabKeyNavigation(false);  // Tab goes on to the next control, as everywhere in the window
    chListTracks->setWordWrap(false);
    chListTracks->setShowGrid(false);
    chListTracks->setTextElideMode(Qt::ElideRight);
    chListTracks->verticalHeader()->hide();
    // Rows of one height: a table of 10,000 items lays out at once.
    chListTracks->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    chListTracks->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* columns = chListTracks->horizontalHeader();
    columns->setSectionsMovable(true);
    columns->setHighlightSections(false);
    // The item's line takes what the other columns leave; they fit their texts when a file is listed.
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < kContentColumns; ++c)
        columns->resizeSection(c, fontMetrics().averageCharWidth() * ContentTable::kColumnChars[c]);
    // The item's column follows the table's width; a width the user gives another column is the user's.
    connect(columns, &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_fittingColumns && column != 0) m_columnsByUser = true;
    });
    // The file's order until the user sorts, and back to it at a third click on the same column.
    columns->setSortIndicatorClearable(true);
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    chListTracks->setSortingEnabled(true);

    lblSelection = statusLabel(TabSheet1, "lblSelection", tr("What the selection takes of every file"));
    // A line that is too long for the list's width (a translation's, one naming many files) goes on in a
    // second, which the list gives up; a longer one is cut.
    lblSelection->setWordWrap(true);
    lblSelection->setMaximumHeight(2 * lblSelection->fontMetrics().lineSpacing());
    lblSelection->hide();
    Memo2 = memo(TabSheet2, "Memo2", tr("Listing"));
    for (QWidget* sheet : {TabSheet1, TabSheet2}) {
        auto* box = new QVBoxLayout(sheet);
        box->setContentsMargins(8, 4, 8, 8);
        box->setSpacing(2);
    }
    auto* tickLine = new QHBoxLayout;
    tickLine->setSpacing(6);
    tickLine->addWidget(lblTick);
    tickLine->addWidget(cbTickType);
    tickLine->addWidget(cbTickLanguage);
    tickLine->addWidget(cbTickFlag);
    tickLine->addWidget(btnTick);
    tickLine->addStretch(1);
    static_cast<QVBoxLayout*>(TabSheet1->layout())->addLayout(tickLine);
    static_cast<QVBoxLayout*>(TabSheet1->layout())->addWidget(chListTracks, 1);
    static_cast<QVBoxLayout*>(TabSheet1->layout())->addWidget(lblSelection);
    static_cast<QVBoxLayout*>(TabSheet2->layout())->addWidget(Memo2, 1);

    gbExtractOptions = named(new QGroupBox(tr("Options"), Page2), "gbExtractOptions", tr("Options"));
    rb1 = radio(gbExtractOptions, "rb1", tr("Check &All"));
    rb2 = radio(gbExtractOptions, "rb2", tr("Check Non&e"));
    gbChaptersFormat = named(new QGroupBox(tr("Options"), Page2), "gbChaptersFormat", tr("Chapters format"));
    rbXML = radio(gbChaptersFormat, "rbXML", tr("&XML Format"));
    rbOGM = radio(gbChaptersFormat, "rbOGM", tr("OGM &Format"));
    rbOGM->setChecked(true);
    for (QGroupBox* group : {gbExtractOptions, gbChaptersFormat}) {
        auto* box = new QVBoxLayout(group);
        box->setContentsMargins(8, 4, 4, 8);
        box->setSpacing(6);
    }
    gbExtractOptions->layout()->addWidget(rb1);
    gbExtractOptions->layout()->addWidget(rb2);
    gbChaptersFormat->layout()->addWidget(rbXML);
    gbChaptersFormat->layout()->addWidget(rbOGM);
    gbChaptersFormat->hide();
    cbTimestamps = named(new QCheckBox(tr("T&imestamps"), Page2), "cbTimestamps", withoutAccessKey(tr("T&imestamps")));
    cbTimestamps->setToolTip(tr("Also extract the timestamps of every ticked track"));
    cbCues = named(new QCheckBox(tr("C&ues"), Page2), "cbCues", withoutAccessKey(tr("C&ues")));
    cbCues->setToolTip(tr("Also extract the index entries (cues) of every ticked track"));
    buildOutputTab();

    QVBoxLayout* column = pageLayout(Page2, TntImage2);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 2, 11, 4);
    row->setSpacing(15);
    row->addWidget(PageControl, 1);
    auto* options = new QVBoxLayout;
    options->setSpacing(6);
    // The option boxes are as wide as designed, or as their captions (a translation) need.
    options->addSpacerItem(new QSpacerItem(105, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    options->addSpacing(16);
    options->addWidget(gbExtractOptions);
    options->addWidget(gbChaptersFormat);
    options->addSpacing(8);
    for (QCheckBox* box : {cbTimestamps, cbCues}) {
        auto* indented = new QHBoxLayout;
        indented->setContentsMargins(8, 0, 0, 0);
        indented->addWidget(box);
        options->addLayout(indented);
    }
    options->addStretch(1);
    row->addLayout(options);
    column->addLayout(row, 1);
    connectSelectionPage();
}

// The Output tab: how the outputs are named and written, and how many files run at once.
void TMainForm::buildOutputTab() {
    TabSheet4 = tab(PageControl, "TabSheet4", tr("Out&put"));
    auto* form = new QFormLayout(TabSheet4);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto labelled = [&](const QString& caption, QWidget* field, const char* name, const char* labelName) {
        field->setObjectName(QString::fromLatin1(name));
        field->setAccessibleName(withoutAccessKey(caption).remove(QLatin1Char(':')));
        form->addRow(boxLabel(TabSheet4, labelName, caption, field), field);
    };
    cbNames = new QComboBox(TabSheet4);
    cbNames->setEditable(true);
    cbNames->setInsertPolicy(QComboBox::NoInsert);
    cbNames->lineEdit()->setAcceptDrops(false);
    // The presets by their names; choosing one puts its template in the box.
    cbNames->addItem(tr("Default"), QString::fromLatin1(kDefaultNames));
    cbNames->setItemData(0, tr("The names of old: the input's name and the track's number"), Qt::ToolTipRole);
    cbNames->addItem(tr("For media players"), QString::fromLatin1(kMediaPlayerNames));
    cbNames->setItemData(1, tr("For media players: Film.de.srt, Film.de.forced.srt"), Qt::ToolTipRole);
    //: The words in braces are the name template's fields: they stay as they are.
    cbNames->setToolTip(tr("Fields: {file} {track} {type} {lang} {lang2} {name} {codec} {forced} {ext}"));
    labelled(tr("Na&mes:"), cbNames, "cbNames", "lblNames");
    lblNamesResult = new QLabel(TabSheet4);
    lblNamesResult->setObjectName(QStringLiteral("lblNamesResult"));
    lblNamesResult->setAccessibleName(tr("Name of the first track"));
    lblNamesResult->setWordWrap(true);
    lblNamesResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString(), lblNamesResult);
    lstNames = named(new QListWidget(TabSheet4), "lstNames", tr("Names of the outputs"));
    lstNames->setUniformItemSizes(true);
    lstNames->setMinimumHeight(3 * lstNames->fontMetrics().lineSpacing());
    form->addRow(QString(), lstNames);
    cbTrackData = new QComboBox(TabSheet4);
    cbTrackData->addItems({tr("As the format"), tr("Raw"), tr("Raw with codec private data")});
    labelled(tr("Track &data:"), cbTrackData, "cbTrackData", "lblTrackData");
    cbFilesAtOnce = new QComboBox(TabSheet4);
    cbFilesAtOnce->addItem(tr("Automatic"));
    for (int n = 1; n <= mostFilesAtOnce(cores()); ++n) cbFilesAtOnce->addItem(QString::number(n));
    labelled(tr("Files at &once:"), cbFilesAtOnce, "cbFilesAtOnce", "lblFilesAtOnce");
}

void TMainForm::buildPage3() {
    TntImage3 = picture(Page3, "TntImage3");
    ProgressBar = named(new QProgressBar(Page3), "ProgressBar", tr("Progress"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(true);  // its percentage
    // Its name follows its caption ("Extract", "Abort"); it is as wide as the wider of the two needs.
    btnExtract = new QPushButton(captionAbort(), Page3);
    btnExtract->setObjectName(QStringLiteral("btnExtract"));
    const int abortWidth = fittedWidth(*btnExtract, 57);
    btnExtract->setText(captionExtract());
    btnExtract->setFixedWidth(std::max(abortWidth, fittedWidth(*btnExtract, 57)));
    lblJobSize = statusLabel(Page3, "lblJobSize", tr("What the job writes and the room for it"));
    lblTime = new QLabel(Page3);  // to the right edge of Extract, its text whole
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setAccessibleDescription(tr("The time the job has taken and has left"));
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnOpenFolder = button(Page3, "btnOpenFolder", tr("&Open Folder"), 77);
    btnOpenFolder->hide();
    m_jobTicker = new QTimer(this);
    // The job's figures, a few times a second: a job of a thousand small files tells thousands of lines a
    // second, and each shown would cost more than the line.
    m_jobTicker->setInterval(250);
    connect(m_jobTicker, &QTimer::timeout, this, [this] { showJobFigures(); });
    connect(btnOpenFolder, &QPushButton::clicked, this, [this] {
        const QString folder = QFileInfo(outputFolder()).absoluteFilePath();
        if (!m_options.openFolder(folder))
            AddLog(to8Bit(tr("The folder %1 could not be opened: no file manager took it.")
                              .arg(QDir::toNativeSeparators(folder))));
    });
    TntPageControl1 = named(new QTabWidget(Page3), "TntPageControl1", tr("Job"));
    // The log's caption stands a little apart, as designed.
    TntTabSheet1 = tab(TntPageControl1, "TntTabSheet1", QLatin1Char(' ') + tr("Lo&g"));
    TntTabSheet2 = tab(TntPageControl1, "TntTabSheet2", tr("&Command Lines"));
    MemoLog = memo(TntTabSheet1, "MemoLog", TntTabSheet1->accessibleName());
    MemoLog->setUndoRedoEnabled(false);  // the program writes it line by line: nothing to take back
    MemoExtract = memo(TntTabSheet2, "MemoExtract", TntTabSheet2->accessibleName());
    buttonFaceColour(MemoExtract);
    for (auto [sheet, box] : {std::pair{TntTabSheet1, MemoLog}, std::pair{TntTabSheet2, MemoExtract}}) {
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(8, 4, 8, 8);
        layout->addWidget(box);
    }

    QVBoxLayout* column = pageLayout(Page3, TntImage3);
    column->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 0, 11, 8);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(6);
    auto* lines = new QHBoxLayout;
    lines->setSpacing(8);
    lines->addWidget(lblJobSize, 1);
    lines->addWidget(lblTime);
    grid->addLayout(lines, 0, 0, 1, 2);
    grid->addWidget(ProgressBar, 1, 0);
    grid->addWidget(btnExtract, 1, 1, Qt::AlignRight);
    grid->addWidget(TntPageControl1, 2, 0);
    grid->addWidget(btnOpenFolder, 2, 1, Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    // The header band ends where the job's lines begin.
    column->setStretch(0, 0);
    column->addLayout(grid, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Clear1 = PopupMenu1->addAction(tr("Clear"));
    Clear1->setObjectName(QStringLiteral("Clear1"));
    Save1 = PopupMenu1->addAction(tr("Save"));
    Save1->setObjectName(QStringLiteral("Save1"));
    MemoLog->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoLog, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(MemoLog->viewport()->mapToGlobal(at)); });
    connect(Clear1, &QAction::triggered, this, &TMainForm::Clear1Click);
    connect(Save1, &QAction::triggered, this, &TMainForm::Save1Click);
    connect(btnExtract, &QPushButton::clicked, this, &TMainForm::btnExtractClick);

    // The command lines are shown cut where they are very long; what is copied is always the whole text.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    CopyLines1 = PopupMenu2->addAction(tr("Copy All Lines"));
    CopyLines1->setObjectName(QStringLiteral("CopyLines1"));
    MemoExtract->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoExtract, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(MemoExtract->viewport()->mapToGlobal(at)); });
    connect(CopyLines1, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(jobLinesText()); });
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
    // Only a regular file is read (readWholeFile reads nothing else): a FIFO or a device there would hold
    // the start up for good.
    const bool haveSettings = QFileInfo(path).isFile();
    if (!haveSettings && QFileInfo::exists(path))
        m_dialogs.error(nullptr, QStringLiteral("Kodra Wizard"),
                        tr("%1 is not a regular file; the settings start from their defaults.").arg(path));
    const IniFile ini(readWholeFile(path));
    placeOnScreen(ini);
    if (haveSettings) {
        m_toolPath = from8Bit(ini.readString("PATH", "mkvtoolnix_folder", ""));
        m_lastInputFolder = from8Bit(ini.readString("FOLDERS", "input", ""));
        m_lastOutputFolder = from8Bit(ini.readString("FOLDERS", "output", ""));
        m_choices = readExtractOptions(ini);
        showOutputChoices();
        // The table's columns as the user left them: widths, order and sorting.
        const QByteArray columns =
            QByteArray::fromBase64(QByteArray::fromStdString(ini.readString("FORM", "columns", "")));
        if (!columns.isEmpty() && chListTracks->horizontalHeader()->restoreState(columns)) m_columnsByUser = true;
    }
    // No settings yet, or a tool that can't be run (never chosen, moved, removed): ask, proposing the one
    // a shell would find.
    if (BrowseForm && (!haveSettings || !isExecutableFile(m_toolPath))) {
        const QString onPath = proposedTool();
        const bool propose = !onPath.isEmpty() && !isExecutableFile(m_toolPath);
        BrowseForm->ask(propose ? QDir::toNativeSeparators(onPath) : m_toolPath, m_toolPath);
        AddLog(to8Bit(tr("Kodra Wizard started.")));
        logToolVersion();
    } else {
        AddLog(to8Bit(tr("Kodra Wizard started.")));
    }
    for (const Message& note : std::exchange(m_startNotes, {})) AddLog(to8Bit(shown(note)));
}

// The stored place where the whole window then lies on a screen that is there now; else centred, on the
// pointer's screen at the first start and on the primary screen after that (ScreenFit.h). A key that is
// missing or damaged takes the first start's value.
void TMainForm::placeOnScreen(const IniFile& ini) {
    Screens screens;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (const QScreen* screen : all) {
        const QRect area = screen->availableGeometry();
        screens.available.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    screens.primary = std::max(0, static_cast<int>(all.indexOf(QGuiApplication::primaryScreen())));
    screens.pointer = static_cast<int>(all.indexOf(QGuiApplication::screenAt(QCursor::pos())));
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const Margins frame =
        known.isNull() ? kAssumedFrame : Margins{known.left(), known.top(), known.right(), known.bottom()};
    // As wide as the pages ask (the content list: a typical film's item lines), as high as designed: the
    // lists grow downwards when the user wants more lines, and a taller window costs more to draw.
    const QSize preferred(std::max(sizeHint().width(), minimumWidth()), minimumHeight());
    const Size minimum{minimumWidth(), minimumHeight()};
    const Rect first = placeWindow(std::nullopt, {preferred.width(), preferred.height()}, minimum, frame, screens);
    std::optional<Rect> stored;
    constexpr int kMissing = std::numeric_limits<int>::min();
    const int values[4] = {ini.readInteger("FORM", "left", kMissing), ini.readInteger("FORM", "top", kMissing),
                           ini.readInteger("FORM", "width", kMissing), ini.readInteger("FORM", "height", kMissing)};
    if (std::any_of(std::begin(values), std::end(values), [](int v) { return v != kMissing; })) {
        const int fallback[4] = {first.left, first.top, first.width, first.height};
        int v[4];
        for (int i = 0; i < 4; ++i) v[i] = values[i] == kMissing ? fallback[i] : values[i];
        stored = Rect{v[0], v[1], v[2], v[3]};
    }
    const Rect place =
        stored ? placeWindow(stored, {preferred.width(), preferred.height()}, minimum, frame, screens) : first;
    resize(place.width, place.height);
    move(place.left, place.top);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    m_options.terminate(0);
}

bool TMainForm::FormCloseQuery() {
    if (jobRunning()) {
        const QScopedValueRollback<bool> asking(m_askingToStopJob, true);
        return m_dialogs.confirm(this, tr("A job is running. Stop it and quit?")) && jobRunning();
    }
    return m_dialogs.confirm(this, tr("Are you sure you want to quit the Wizard ?"));
}

void TMainForm::FormClose() {
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
    stopJobAndWait();
}

// A job stopped as Abort stops it, and waited for: its work folders go before the window does.
void TMainForm::stopJobAndWait() {
    if (!jobRunning()) return;
    if (!m_job->run().aborting()) m_job->run().abort();
    showJobState();
    QElapsedTimer waited;
    waited.start();
    // The tools get their grace and then are ended by force; a little longer than that is enough.
    while (jobRunning() && waited.elapsed() < 10 * TDosCommand::kStopGraceMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void TMainForm::FormDestroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    IniFile ini(readWholeFile(SettingsPath()));
    // The place as Qt reports it (ScreenFit.h); of a maximised window, the place it comes back to.
    QRect normal(pos(), size());
    if (isMaximized() || isFullScreen())
        normal = QRect(normalGeometry().topLeft() - (geometry().topLeft() - pos()), normalGeometry().size());
    ini.writeInteger("FORM", "top", normal.y());
    ini.writeInteger("FORM", "left", normal.x());
    ini.writeInteger("FORM", "width", normal.width());
    ini.writeInteger("FORM", "height", normal.height());
    ini.writeString("FORM", "columns", chListTracks->horizontalHeader()->saveState().toBase64().toStdString());
    // A section of its own: an older settings file reads as before.
    if (!m_lastInputFolder.isEmpty()) ini.writeString("FOLDERS", "input", to8Bit(m_lastInputFolder));
    if (!m_lastOutputFolder.isEmpty()) ini.writeString("FOLDERS", "output", to8Bit(m_lastOutputFolder));
    writeExtractOptions(ini, m_choices);
    if (!makeFolderFor(SettingsPath()) || !writeWholeFile(SettingsPath(), ini.text(lineEnd(nativePathStyle())))) {
        m_dialogs.error(nullptr, QStringLiteral("Kodra Wizard"),
                        tr("Unable to write to %1").arg(QDir::toNativeSeparators(SettingsPath())));
        return;
    }
    QFile::remove(BatchPath());
}

std::size_t TMainForm::cores() const {
    return static_cast<std::size_t>(std::max(m_options.cores > 0 ? m_options.cores : QThread::idealThreadCount(), 1));
}

void TMainForm::rememberFolder(QString& slot, const QString& folder) {
    if (!IniFile::fitsOnLine(to8Bit(folder))) {
        AddLog(
            to8Bit(tr("The folder %1 is not remembered for the next start: its name holds a line break.").arg(folder)));
        return;
    }
    slot = folder;
}

void TMainForm::logToolVersion() {
    const QString version = askToolVersion(m_toolPath);
    AddLog(to8Bit(!version.isEmpty()
                      ? version
                      : tr("%1 does not answer as mkvextract does.")
                            .arg(m_toolPath.isEmpty() ? tr("(no path)") : QDir::toNativeSeparators(m_toolPath))));
}

void TMainForm::btnAboutClick() {
    const QString version = askToolVersion(m_toolPath);
    const QString tool = m_toolPath.isEmpty() ? tr("(no path)") : QDir::toNativeSeparators(m_toolPath);
    m_dialogs.message(this, tr("About Kodra Wizard"),
                      tr("Kodra Wizard %1\n\nTakes tracks, attachments, chapters, cue sheets and tags out of "
                         "Matroska files with mkvextract.\n\nLicence: MIT\n\nThe tool: %2\n%3")
                          .arg(QStringLiteral(KODRA_VERSION), tool,
                               version.isEmpty() ? tr("It does not answer as mkvextract does.") : version));
}

void TMainForm::btnToolClick() {
    if (!BrowseForm) return;
    BrowseForm->ask(m_toolPath, m_toolPath);
    logToolVersion();
    // The jobs and listings of the files open now run the new choice.
    m_toolComplained = false;
    Cmdl();
}

void TMainForm::WizardCancelButtonClick() {
    m_options.terminate(0);
}

void TMainForm::WizardFinishButtonClick() {
    m_options.terminate(0);
}

void TMainForm::Page3FinishButtonClick(bool& Stop) {
    if (!FormCloseQuery()) {
        Stop = true;
        return;
    }
    stopJobAndWait();
}

void TMainForm::endBySignal(int signal) {
    if (std::exchange(m_endingBySignal, true)) return;
    // Each dialog open runs an event loop of its own under this call (the signal came through it). Closed
    // as Esc closes it, it is gone while the job is waited for and returns its No once this has returned,
    // whether or not the end asked for below ends those loops.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
    FormClose();
    m_options.terminate(128 + signal);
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
    const QString name = m_dialogs.saveFile(this, dialogFilters(to8Bit(tr("Log Files (*.log)")) + "|*.log"),
                                            QStringLiteral("Kodra Wizzard.log"));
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
                        tr("Cannot create file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), reason));
    }
}

void TMainForm::setExtracting(bool going) {
    m_jobRunning = going;
    if (going) m_jobRanSinceShown = true;
    btnExtract->setText(going ? captionAbort() : captionExtract());
    updateJobPageEnter();
}

void TMainForm::updateJobPageEnter() {
    Wizard->SetEnterClaim(Page3, jobPageEnter(m_jobRunning, m_jobRanSinceShown));
}

void TMainForm::setPreviewKind(PreviewKind kind) {
    m_previewKind = kind;
    const QString caption = kind == PreviewKind::Chapters    ? captionChapters()
                            : kind == PreviewKind::Cuesheets ? captionCuesheets()
                                                             : QString();
    PageControl->setTabText(PageControl->indexOf(TabSheet2), caption);
}

void TMainForm::setPage3Busy(bool busy) {
    Wizard->SetButtonEnabled(Page3, bkFinish, !busy);
    Wizard->SetButtonEnabled(Page3, bkBack, !busy);
}

QString TMainForm::TabCaption(QWidget* sheet) const {
    return withoutAccessKey(PageControl->tabText(PageControl->indexOf(sheet)));
}

void TMainForm::SetTabShown(QWidget* sheet, bool shown) {
    // Hiding the active tab makes another one active: that is no tab switch of the user's.
    const QScopedValueRollback<bool> programChange(m_switchingTabs, true);
    PageControl->setTabVisible(PageControl->indexOf(sheet), shown);
    PageControl->setTabEnabled(PageControl->indexOf(sheet), shown);  // out of the keys' reach when hidden
}

// Files dropped anywhere in the window are opened as on the first page, which then shows them, as long
// as no job runs. The views are read-only and the boxes the user types into take no drops, so a drop
// never types a file's address into a text.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!jobRunning() && event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    if (jobRunning() || !event->mimeData()->hasUrls()) return;
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    if (Wizard->ActivePage() != Page1) Wizard->SetActivePage(Page1);
    OpenFiles(files);
}

NumberSeparators TMainForm::numberSeparators() const {
    return {to8Bit(m_options.locale.groupSeparator()), to8Bit(m_options.locale.decimalPoint())};
}
