// Save..., the command lines and the batch file, and the selection page.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextDocument>

#include "common/PathRules.h"
#include "planning/CommandBuilder.h"
#include "planning/Selection.h"
#include "shell/Dialogs.h"
#include "shell/FileIO.h"
#include "shell/Text8.h"
#include "shell/UMain.h"
#include "shell/Wizard.h"

using namespace kodra;

namespace {
const QString kFolderLine = QStringLiteral("Output Folder selection...");
const QString kSaveInLine = QStringLiteral("Save in : ");
}  // namespace

void TMainForm::btnSaveClick() {
    const QString start = !edSave->text().isEmpty() ? edSave->text()
                          : !m_lastOutputFolder.isEmpty()
                              ? m_lastOutputFolder
                              : from8Bit(folderPart(to8Bit(edOpen->text()), nativePathStyle()));
    const QString chosen = m_dialogs.chooseFolder(this, QStringLiteral("Select an Output Folder :"), start);
    if (chosen.isEmpty()) return;
    if (!edSave->text().isEmpty()) {
        // The previous choice's two lines, when the summary still ends with them (a newly opened file
        // refilled the summary without them).
        QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
        if (lines.size() >= 2 && lines[lines.size() - 2] == kFolderLine && lines.back().startsWith(kSaveInLine)) {
            lines.resize(lines.size() - 2);
            Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        }
    }
    Memo1->appendPlainText(kFolderLine);
    edSave->setText(from8Bit(withTrailingSeparator(to8Bit(QDir::toNativeSeparators(chosen)), nativePathStyle())));
    Memo1->appendPlainText(kSaveInLine + edSave->text());
    m_lastOutputFolder = edSave->text();
    Wizard->SetButtonEnabled(Page1, bkNext, true);
}

QString TMainForm::outputFolder() const {
    const QString typed = edSave->text();
    if (typed.isEmpty()) return typed;
    // A folder typed by hand may lack its final separator or be relative to where the program runs.
    const QString folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(typed));
    return from8Bit(withTrailingSeparator(to8Bit(folder), nativePathStyle()));
}

// A folder typed into the box is the output folder: the summary's "Save in" line follows it.
void TMainForm::edSaveEdited() {
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines[lines.size() - 2] != kFolderLine || !lines.back().startsWith(kSaveInLine)) return;
    lines.back() = kSaveInLine + outputFolder();
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

std::vector<bool> TMainForm::ticks() const {
    std::vector<bool> out(m_contents.size(), false);
    for (int row = 0; row < chListTracks->count(); ++row)
        out[chListTracks->item(row)->data(Qt::UserRole).toULongLong()] = isTicked(row);
    return out;
}

void TMainForm::Cmdl() {
    // A folder typed by hand gets its separator in the box too: the box, the summary and the job agree.
    if (edSave->text() != outputFolder()) edSave->setText(outputFolder());
    JobInput in;
    in.ticked.reserve(m_contents.size());
    for (int row = 0; row < chListTracks->count(); ++row)
        if (isTicked(row)) in.ticked.push_back(contentItem(row));
    in.inputPath = to8Bit(edOpen->text());
    in.outputFolder = to8Bit(edSave->text());
    in.toolPrefix = ToolPrefix;
    in.xmlFormat = rbXML->isChecked();
    in.timestamps = cbTimestamps->isChecked();
    in.cues = cbCues->isChecked();
    // One job over every file: no two outputs of any of them share a path.
    TakenPaths taken(nativePathStyle());
    m_jobs.assign(1, FileJob{edOpen->text(), kodra::planJob(in, taken)});
    const std::vector<bool> ticked = m_others.empty() ? std::vector<bool>() : ticks();
    for (const OtherFile& other : m_others) {
        JobInput otherIn = in;
        otherIn.inputPath = to8Bit(other.path);
        otherIn.ticked.clear();
        for (std::size_t i : matchSelection(m_contents, ticked, other.items).items)
            otherIn.ticked.push_back(other.items[i]);
        m_jobs.push_back({other.path, kodra::planJob(otherIn, taken)});
    }
    // The Command Lines tab is on page 3, where only Next leads, and Next rebuilds: a tick on page 2
    // doesn't lay out a line that no one can see (with 10,000 items it is most of the tick's time).
    if (MemoExtract->isVisible()) showJobLines();
}

// Every file's line, one run after another.
void TMainForm::showJobLines() {
    std::string lines;
    for (const FileJob& file : m_jobs)
        if (!file.job.commandLine.empty()) lines += (lines.empty() ? "" : "\n") + file.job.commandLine;
    MemoExtract->setPlainText(from8Bit(lines));
}

// What the selection gives in every file, under the list, when several are open.
void TMainForm::updateSelectionLine() {
    lblSelection->setVisible(!m_others.empty());
    chListTracks->resize(chListTracks->width(), m_others.empty() ? 181 : 163);
    if (m_others.empty()) return;
    const std::vector<bool> ticked = ticks();
    std::vector<ContentItem> selected;
    for (std::size_t i = 0; i < m_contents.size(); ++i)
        if (ticked[i]) selected.push_back(m_contents[i]);
    std::vector<std::size_t> lacking(m_contents.size(), 0);
    for (const OtherFile& other : m_others) {
        const Match match = matchSelection(m_contents, ticked, other.items);
        for (std::size_t i : match.items) selected.push_back(other.items[i]);
        for (std::size_t i : match.unmatched) ++lacking[i];
    }
    std::vector<std::pair<ContentItem, std::size_t>> missing;
    for (std::size_t i = 0; i < m_contents.size(); ++i)
        if (lacking[i] > 0) missing.emplace_back(m_contents[i], lacking[i]);
    lblSelection->setText(from8Bit(selectionLine(m_others.size() + 1, selected, missing)));
}

void TMainForm::Page2NextButtonClick(bool& Stop) {
    Cmdl();
    showJobLines();
    // One job file for the whole job: a job of several files runs its files one after another, each
    // followed by its end mark.
    std::string bytes;
    if (m_jobs.size() == 1) {
        bytes = batchFileText(m_jobs.front().job.commandLine, nativePathStyle());
    } else {
        m_batchToken = QString::number(QRandomGenerator::system()->generate64(), 16).toStdString();
        std::vector<std::string> lines;
        for (const FileJob& file : m_jobs) lines.push_back(file.job.commandLine);
        bytes = batchFileText(lines, m_batchToken, nativePathStyle());
    }
    QString reason;
    // Owner-only: the script holds the user's paths and is run as a program.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!writeWholeFile(BatchPath(), bytes, &reason, permissions)) {
        m_dialogs.error(
            this, QStringLiteral("Kodra Wizard"),
            QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(BatchPath()), reason));
        Stop = true;  // stay on this page
        return;
    }
    // The files that lack something of the selection, by name.
    if (!m_others.empty()) {
        const std::vector<bool> ticked = ticks();
        for (const OtherFile& other : m_others)
            for (std::size_t i : matchSelection(m_contents, ticked, other.items).unmatched)
                AddLog(to8Bit(QFileInfo(other.path).fileName()) + " has no " + missingName(m_contents[i]));
    }
    showJobSize();
}

void TMainForm::updatePage2Next() {
    Wizard->SetButtonEnabled(Page2, bkNext, anyTicked());
}

void TMainForm::showMarksForTicks() {
    int ticked = 0;
    for (int row = 0; row < chListTracks->count(); ++row) ticked += isTicked(row);
    const bool all = ticked > 0 && ticked == chListTracks->count();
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
    // A press in a tick box flips the tick on release (itemChanged), then reports the click (itemClicked);
    // the space key flips the tick alone; the arrow keys move the current item alone. A press on an
    // item's text moves the current item at once, which reports a click before the release does: the
    // click handler only ever enables Next for ticked items, so running it an extra time cannot change
    // the outcome.
    connect(chListTracks, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!m_fillingList) chListTracksClickCheck();
    });
    connect(chListTracks, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Qt leaves the current item where it was when the press lands in a tick box; the user clicked
        // this item all the same, so it becomes the selected one (and its text the tooltip) first.
        if (item && chListTracks->currentItem() != item) {
            const QScopedValueRollback<bool> programChange(m_fillingList, true);
            chListTracks->setCurrentItem(item);
        }
        chListTracksClick();
    });
    connect(chListTracks, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_fillingList && row >= 0) chListTracksClick();
    });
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
    connect(edSave, &QLineEdit::textEdited, this, [this] { edSaveEdited(); });
    // Like a tick: the job's line follows.
    for (QCheckBox* option : {cbTimestamps, cbCues}) connect(option, &QCheckBox::toggled, this, [this] { Cmdl(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_switchingTabs) PageControlChange();
    });
}

void TMainForm::chListTracksClick() {
    if (QListWidgetItem* current = chListTracks->currentItem()) chListTracks->setToolTip(current->text());
    updatePage2Next();
}

void TMainForm::chListTracksClickCheck() {
    updatePage2Next();
    showMarksForTicks();
    Cmdl();
    updateSelectionLine();
}

void TMainForm::rb1Click() {
    tickAll(true);
}

void TMainForm::rb2Click() {
    tickAll(false);
}

// "Check All" and "Check None": only on the General tab; an empty list stays as it is, Next included.
void TMainForm::tickAll(bool ticked) {
    if (PageControl->currentWidget() != TabSheet1 || chListTracks->count() == 0) return;
    for (int row = 0; row < chListTracks->count(); ++row) setTick(row, ticked);
    updatePage2Next();
    updateSelectionLine();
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
    listChapters(Listing::SimpleChapters);
}

void TMainForm::rbXMLClick() {
    listChapters(Listing::XmlChapters);
}

// The selection page's chapters listing in a format, into an emptied preview.
void TMainForm::listChapters(Listing format) {
    if (!Memo2->document()->isEmpty() || !m_previewPending.isEmpty()) clearPreview();
    if (toolReady(jobTool()))
        startRun(listingCommand(to8Bit(jobTool()), to8Bit(edOpen->text()), format, nativePathStyle()));
}
