// Folder..., the output folder, the command lines and the batch file, and the selection page.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <algorithm>

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

#include "common/PathRules.h"
#include "planning/CommandBuilder.h"
#include "planning/CommandOptions.h"
#include "planning/ContentColumns.h"
#include "planning/ContentModel.h"
#include "planning/JobPlanner.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/FolderCheck.h"
#include "shell/Text8.h"
#include "shell/Translations.h"
#include "shell/UMain.h"
#include "shell/Wizard.h"
#include "tool/Job.h"

using namespace kodra;

namespace {

// A folder as the job names it: absolute, in the platform's separators, ending with a separator.
QString absoluteFolder(const QString& typed) {
    if (typed.isEmpty()) return typed;
    // On Windows a folder typed with "\\?\" is taken in its plain form: the program adds it where a path is
    // long.
    const QString folder =
        nativePathStyle() == PathStyle::Windows ? from8Bit(withoutExtendedLengthPrefix(to8Bit(typed))) : typed;
    const QString whole = QDir::toNativeSeparators(QDir::current().absoluteFilePath(folder));
    return from8Bit(withTrailingSeparator(to8Bit(whole), nativePathStyle()));
}

PathState pathState(const std::string& path) {
    const QFileInfo info(from8Bit(path));
    return {info.exists(), info.isDir(), info.isWritable()};
}
}  // namespace

void TMainForm::btnSaveClick() {
    // What the box holds is where the dialog starts: the folder the user typed, or the one proposed.
    const QString typed = edSave->text();
    const QString start = !typed.isEmpty() ? typed
                          : !m_lastOutputFolder.isEmpty()
                              ? m_lastOutputFolder
                              : from8Bit(folderPart(to8Bit(inputPath()), nativePathStyle()));
    const QString chosen = m_dialogs.chooseFolder(this, tr("Select an Output Folder :"), start);
    if (chosen.isEmpty()) return;
    m_outputFolder = absoluteFolder(chosen);
    m_folderChosen = true;
    rememberFolder(m_lastOutputFolder, m_outputFolder);
    m_folderLines = true;
    edSave->setText(m_outputFolder);
    showSummary();
}

QString TMainForm::outputFolder() const {
    return m_outputFolder;
}

bool TMainForm::besideEachFile() const {
    if (m_folderChosen) return false;
    const PathStyle style = nativePathStyle();
    const std::string first = folderPart(m_files.front().path, style);
    return std::any_of(m_files.begin(), m_files.end(),
                       [&](const JobFile& file) { return folderPart(file.path, style) != first; });
}

QStringList TMainForm::jobFolders() const {
    QStringList folders;
    for (const OutputFolder& folder : m_plan.folders) folders << from8Bit(folder.path);
    return folders;
}

// The file's own folder where the user can write there, else the last output folder: proposed in an
// empty box, taken when Next is pressed. Files from several folders leave the box empty: each file's
// outputs go beside it, as the box's placeholder says.
void TMainForm::proposeOutputFolder() {
    const QFileInfo folder(QFileInfo(inputPath()).absolutePath());
    m_outputFolder =
        folder.isDir() && folder.isWritable() ? absoluteFolder(folder.absoluteFilePath()) : m_lastOutputFolder;
    edSave->setText(besideEachFile() ? QString() : m_outputFolder);
}

// Page 1's Next takes the folder in the box, typed or chosen; one that can't be made or written keeps the
// user on page 1 with the reason.
void TMainForm::Page1NextButtonClick(bool& Stop) {
    if (besideEachFile() && edSave->text().trimmed().isEmpty()) {
        // Every file's own folder must take its outputs.
        for (const JobFile& file : m_files) {
            const QString folder = absoluteFolder(QFileInfo(from8Bit(file.path)).absolutePath());
            const Message problem = outputFolderProblemMessage(to8Bit(folder), pathState, nativePathStyle());
            if (problem.empty()) continue;
            m_dialogs.error(this, QStringLiteral("Kodra Wizard"),
                            tr("The output folder %1 can't be used: %2.").arg(folder, shown(problem)));
            edSave->setFocus();
            Stop = true;
            return;
        }
        showSummary();
        return;
    }
    const QString inputFolder = QFileInfo(inputPath()).absolutePath();
    const TypedFolder typed = typedFolder(to8Bit(edSave->text()), to8Bit(QDir::toNativeSeparators(QDir::homePath())),
                                          to8Bit(QDir::toNativeSeparators(inputFolder)), nativePathStyle());
    const QString folder = absoluteFolder(from8Bit(typed.path));
    if (!folder.isEmpty()) {
        const Message problem = outputFolderProblemMessage(to8Bit(folder), pathState, nativePathStyle());
        if (!problem.empty()) {
            m_dialogs.error(this, QStringLiteral("Kodra Wizard"),
                            tr("The output folder %1 can't be used: %2.").arg(folder, shown(problem)));
            edSave->setFocus();
            Stop = true;
            return;
        }
    }
    if (folder != m_outputFolder) {
        if (typed.relative)
            AddLog(to8Bit(tr("The folder %1 is taken in the input's folder %2: %3")
                              .arg(edSave->text().trimmed(), QDir::toNativeSeparators(inputFolder), folder)));
        m_outputFolder = folder;
        rememberFolder(m_lastOutputFolder, folder);
        m_folderLines = true;
    }
    edSave->setText(m_outputFolder);
    showSummary();
}

// Memo1 shows the summary lines, then the output folder once the user has chosen it.
void TMainForm::showSummary() {
    QStringList lines = m_summary;
    if (m_folderLines && !m_outputFolder.isEmpty())
        lines << tr("Output Folder selection...") << tr("Save in : %1").arg(m_outputFolder);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// Page 1's Next is enabled when both boxes are filled: a file is open and a folder is given.
void TMainForm::updatePage1Next() {
    Wizard->SetButtonEnabled(Page1, bkNext,
                             !inputPath().isEmpty() && (besideEachFile() || !edSave->text().trimmed().isEmpty()));
}

void TMainForm::edSaveEdited() {
    updatePage1Next();
}

JobOptions TMainForm::jobOptions() const {
    JobOptions options = jobOptionsFor(m_choices, to8Bit(outputFolder()), to8Bit(ToolPath()), m_files, true);
    options.besideInputs = besideEachFile();
    options.workFolder = m_workFolderName;
    return options;
}

void TMainForm::Cmdl() {
    m_plan = planJobs(m_files, m_ticks, jobOptions());
    updateSelectionLine();
    updatePage2Next();
    showNamesResult();
    showOutputNames();
    // The Command Lines tab is on page 3, where only Next leads, and Next shows them: a tick on page 2
    // doesn't lay out a line that no one can see (with 10,000 items it is most of the tick's time).
    if (MemoExtract->isVisible()) showJobLines();
}

QString TMainForm::jobLinesText() const {
    std::string lines;
    for (const FileJob& file : m_plan.files)
        for (const std::string& run : file.runs) lines += (lines.empty() ? "" : "\n") + run;
    return from8Bit(lines);
}

// Every file's runs, one after another. A line of 10,000 attachments is megabytes long: laid out whole it
// would cost more than the rest of Next; it is shown cut, and Copy All Lines takes the whole text.
void TMainForm::showJobLines() {
    std::string lines;
    for (const FileJob& file : m_plan.files)
        for (const std::string& run : file.runs)
            lines += (lines.empty() ? "" : "\n") + to8Bit(shown(shownCommandLineMessage(run)));
    MemoExtract->setPlainText(from8Bit(lines));
}

// What the selection gives in every file, under the list, when several are open; why the job is refused
// (a name template the names can't be made with), whatever the files.
void TMainForm::updateSelectionLine() {
    const bool refused = !m_plan.refusalMessage.empty();
    const bool shownLine = refused || m_files.size() > 1;
    lblSelection->setVisible(shownLine);  // the list's layout makes room for it
    if (shownLine) lblSelection->setText(shown(refused ? m_plan.refusalMessage : m_plan.selectionMessage));
}

// The template's result for the first ticked track, under the names box; the template's problem when
// it has one.
void TMainForm::showNamesResult() {
    if (!m_plan.refusalMessage.empty()) {
        lblNamesResult->setText(shown(m_plan.refusalMessage));
        return;
    }
    for (const FileJob& file : m_plan.files)
        for (const PlannedOutput& output : file.outputs)
            if (output.isTrackData()) {
                lblNamesResult->setText(from8Bit(fileNamePart(output.path, nativePathStyle())));
                return;
            }
    lblNamesResult->setText(QString());
}

// Every output's name under the names box: the first kShownNames, then how many more; none while the
// template is refused (its problem stands above).
void TMainForm::showOutputNames() {
    constexpr std::size_t kShownNames = 200;
    QStringList names;
    if (m_plan.refusalMessage.empty()) {
        const OutputNameList list = outputNameList(m_plan, kShownNames, nativePathStyle());
        names.reserve(static_cast<qsizetype>(list.names.size()) + 1);
        for (const std::string& name : list.names) names << from8Bit(name);
        if (list.more > 0) names << shown(moreNamesMessage(list.more));
    }
    // A tick changes a name or two: only the rows that change are touched.
    for (int row = 0; row < names.size(); ++row) {
        if (row >= lstNames->count())
            lstNames->addItem(names[row]);
        else if (lstNames->item(row)->text() != names[row])
            lstNames->item(row)->setText(names[row]);
    }
    while (lstNames->count() > names.size()) delete lstNames->takeItem(lstNames->count() - 1);
}

bool TMainForm::writeJobFile() {
    std::string reason;
    if (kodra::writeJobFile(m_disk, to8Bit(BatchPath()), m_plan, nativePathStyle(), reason)) return true;
    showJobFileError(reason);
    return false;
}

void TMainForm::showJobFileError(const std::string& reason) {
    m_dialogs.error(this, QStringLiteral("Kodra Wizard"),
                    tr("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(BatchPath()), from8Bit(reason)));
}

void TMainForm::Page2NextButtonClick(bool& Stop) {
    Cmdl();
    showJobLines();
    if (!writeJobFile()) {
        Stop = true;  // stay on this page
        return;
    }
    // The files that lack something of the selection, by name.
    if (m_files.size() > 1)
        for (const FileJob& file : m_plan.files)
            for (const Message& what : file.lackingMessages)
                AddLog(to8Bit(tr("%1 has %2").arg(QFileInfo(from8Bit(file.input)).fileName(), shown(what))));
    // A new job's page starts clean: no folder offered, no time, an empty bar, Enter for Extract.
    m_jobRanSinceShown = false;
    updateJobPageEnter();
    btnOpenFolder->hide();
    lblTime->clear();
    ProgressBar->setValue(0);
    showJobSize();
}

// Next checks what Extract checks: something ticked, and a job that isn't refused.
void TMainForm::updatePage2Next() {
    Wizard->SetButtonEnabled(Page2, bkNext, anyTicked() && m_plan.refusalMessage.empty());
}

void TMainForm::showMarksForTicks() {
    const auto ticked = static_cast<std::size_t>(std::count(m_ticks.begin(), m_ticks.end(), true));
    const bool all = ticked > 0 && ticked == m_ticks.size();
    const bool none = ticked == 0;
    const QSignalBlocker quiet1(rb1), quiet2(rb2);
    if (all || none) {
        (all ? rb1 : rb2)->setChecked(true);
        return;
    }
    // Neither: a radio group keeps one button marked unless told otherwise for the moment.
    for (QRadioButton* rb : {rb1, rb2}) {
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
}

void TMainForm::showGeneralTab() {
    {
        const QScopedValueRollback<bool> programChange(m_switchingTabs, true);
        PageControl->setCurrentWidget(TabSheet1);
    }
    gbExtractOptions->show();
    gbChaptersFormat->hide();
}

void TMainForm::connectSelectionPage() {
    // The user's tick (a press in a tick box, the space key) comes in through the model, which has put it
    // into m_ticks; moving the current row shows its whole line as the table's tooltip.
    m_contentModel->onUserTick = [this](std::size_t) {
        if (!m_fillingList) chListTracksClickCheck();
    };
    connect(chListTracks->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_fillingList && current.isValid()) chListTracksClick();
            });
    connect(chListTracks, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Qt leaves the current row where it was when the press lands in a tick box; the user clicked
        // this row all the same, so it becomes the current one (and its line the tooltip) first.
        // Its first column, where the tick is: the space key then ticks it.
        if (index.isValid() && chListTracks->currentIndex() != index.siblingAtColumn(0)) {
            const QScopedValueRollback<bool> programChange(m_fillingList, true);
            chListTracks->setCurrentIndex(index.siblingAtColumn(0));
        }
        chListTracksClick();
    });
    connect(btnTick, &QPushButton::clicked, this, [this] { btnTickClick(); });
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb1Click();
    });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb2Click();
    });
    connect(rbOGM, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbOGMClick();
    });
    connect(rbXML, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rbXMLClick();
    });
    connect(edSave, &QLineEdit::textChanged, this, [this] { edSaveEdited(); });
    connect(edSave, &QLineEdit::textEdited, this, [this] { m_folderChosen = true; });
    // Like a tick: the job's plan follows.
    connect(cbTimestamps, &QCheckBox::toggled, this, [this](bool on) {
        m_choices.timestamps = on;
        Cmdl();
    });
    connect(cbCues, &QCheckBox::toggled, this, [this](bool on) {
        m_choices.cues = on;
        Cmdl();
    });
    connectOutputTab();
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_switchingTabs) PageControlChange();
    });
}

// The choices of the Output tab, shown as they are (from the settings) and kept as the user changes them.
void TMainForm::connectOutputTab() {
    showOutputChoices();
    connect(cbNames, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_choices.names = to8Bit(text);
        Cmdl();
    });
    // A preset is shown by its name in the list; chosen, its template goes into the box.
    connect(cbNames, &QComboBox::activated, this,
            [this](int index) { cbNames->setEditText(cbNames->itemData(index).toString()); });
    connect(cbTrackData, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_choices.trackData = index == 1 ? TrackData::Raw : index == 2 ? TrackData::FullRaw : TrackData::AsFormat;
        Cmdl();
    });
    connect(cbFilesAtOnce, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_choices.filesAtOnce = std::max(index, 0); });
}

void TMainForm::showOutputChoices() {
    const QSignalBlocker quiet1(cbNames), quiet2(cbTrackData), quiet3(cbFilesAtOnce), quiet4(cbTimestamps),
        quiet5(cbCues), quiet6(rbXML), quiet7(rbOGM);
    cbNames->setEditText(from8Bit(m_choices.names));
    cbTrackData->setCurrentIndex(m_choices.trackData == TrackData::Raw       ? 1
                                 : m_choices.trackData == TrackData::FullRaw ? 2
                                                                             : 0);
    // A choice stored on a machine with more cores than this one's takes this one's most.
    cbFilesAtOnce->setCurrentIndex(std::min(m_choices.filesAtOnce, cbFilesAtOnce->count() - 1));
    cbTimestamps->setChecked(m_choices.timestamps);
    cbCues->setChecked(m_choices.cues);
    (m_choices.xmlChapters ? rbXML : rbOGM)->setChecked(true);
}

void TMainForm::chListTracksClick() {
    const QModelIndex current = chListTracks->currentIndex();
    if (current.isValid()) chListTracks->setToolTip(current.siblingAtColumn(0).data().toString());
    updatePage2Next();
}

void TMainForm::chListTracksClickCheck() {
    updatePage2Next();
    showMarksForTicks();
    Cmdl();
}

void TMainForm::rb1Click() {
    tickAll(true);
}

void TMainForm::rb2Click() {
    tickAll(false);
}

// "Check All" and "Check None": only on the General tab; an empty list stays as it is, Next included.
void TMainForm::tickAll(bool ticked) {
    if (PageControl->currentWidget() != TabSheet1 || contents().empty()) return;
    std::fill(m_ticks.begin(), m_ticks.end(), ticked);
    m_contentModel->ticksChanged();
    updatePage2Next();
    Cmdl();
}

void TMainForm::PageControlChange() {
    QWidget* active = PageControl->currentWidget();
    if (active == TabSheet1) {
        showGeneralTab();
        showMarksForTicks();
        updatePage2Next();
    } else if (active == TabSheet2 && previewKind() == PreviewKind::Chapters) {
        gbExtractOptions->hide();
        gbChaptersFormat->show();
        if (rbOGM->isChecked())
            rbOGMClick();
        else
            rbXMLClick();
    } else {
        gbExtractOptions->hide();
        gbChaptersFormat->hide();
    }
}

void TMainForm::rbOGMClick() {
    m_choices.xmlChapters = false;
    Cmdl();
    listChapters(Listing::SimpleChapters);
}

void TMainForm::rbXMLClick() {
    m_choices.xmlChapters = true;
    Cmdl();
    listChapters(Listing::XmlChapters);
}

// The selection page's chapters listing in a format, into an emptied preview.
void TMainForm::listChapters(Listing format) {
    if (!Memo2->document()->isEmpty() || !m_previewPending.isEmpty()) clearPreview();
    if (toolReady(ToolPath()))
        startRun(listingCommand(to8Bit(ToolPath()), m_files.front().path, format, nativePathStyle()));
}
