// Open...: the file's summary, the content list, and the listings started at open.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/PathRules.h"
#include "common/TextUtil.h"
#include "inspection/Inspection.h"
#include "planning/CommandBuilder.h"
#include "shell/DialogFilter.h"
#include "shell/Dialogs.h"
#include "shell/Text8.h"
#include "shell/UBrowse.h"
#include "shell/UMain.h"

using namespace kodra;

namespace {
QString toolPath(const TBrowseForm* browse) { return browse ? browse->edBrowsePath->text() : QString(); }

void addItem(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);  // set before the item joins the list: no tick event
    list->addItem(item);
}
}  // namespace

void TMainForm::addContentItem(const QString& text) {
    const bool filling = m_fillingList;
    m_fillingList = true;
    addItem(chListTracks, text);
    m_fillingList = filling;
}

void TMainForm::btnOpenClick() {
    QStringList filters;
    for (const auto& f : toQtFilters("Matroska Audio Files (*.mka)|*.mka|Matroska Video Files (*.mkv)|*.mkv|"
                                     "Matroska Subtitles Files (*.mks)|*.mks|Matroska Files (*.*)|*.mkv; *.mka; *.mks"))
        filters << from8Bit(f);
    const QString chosen = m_dialogs.openFile(this, filters, 3, QString());
    if (chosen.isEmpty()) return;

    if (!Memo1->isEnabled()) Memo1->setEnabled(true);
    if (!Memo1->toPlainText().isEmpty()) {
        // A listing of the previous file still going would write into the new file's preview.
        if (MKVExtractCmd.IsRunning() && !extracting()) MKVExtractCmd.Stop();
        m_fillingList = true;
        Memo1->clear();
        chListTracks->clear();
        m_fillingList = false;
        Memo2->clear();
        SetTabShown(TabSheet2, false);
    }
    edOpen->setText(chosen);

    const InspectionResult file = inspectMatroska(to8Bit(edOpen->text()), numberSeparators());
    if (!file.valid) {
        m_dialogs.message(nullptr, QStringLiteral("Error"), QStringLiteral("File does not appear to be a valid Matroska file!"));
        edOpen->clear();
        return;
    }
    for (std::size_t i = 0; i < file.summary.size(); ++i) {
        Memo1->appendPlainText(from8Bit(file.summary[i]));
        if (i == 1) AddLog(file.summary[i]);  // "Parsing NAME ..."
    }
    btnSave->setEnabled(true);
    for (const auto& item : file.items) addContentItem(from8Bit(item));
    if (file.hasChapters) PreviewChapters();

    ToolPrefix = makeToolPrefix(to8Bit(toolPath(BrowseForm)), nativePathStyle());
    if (asciiLower(extensionPart(to8Bit(edOpen->text()), nativePathStyle())) == ".mka") PreviewCuesheet();
}

void TMainForm::PreviewChapters() {
    if (edOpen->text().isEmpty()) return;
    SetTabCaption(TabSheet2, QStringLiteral("Chapters"));
    startRun(previewChaptersCommand(to8Bit(toolPath(BrowseForm)), to8Bit(edOpen->text()), nativePathStyle()));
    SetTabShown(TabSheet2, true);
    addContentItem(QStringLiteral("Chapters"));
}

void TMainForm::PreviewCuesheet() {
    if (edOpen->text().isEmpty()) return;
    startRun(previewCuesheetCommand(to8Bit(toolPath(BrowseForm)), to8Bit(edOpen->text()), nativePathStyle()));
    SetTabCaption(TabSheet2, QStringLiteral("Cuesheets"));
}
