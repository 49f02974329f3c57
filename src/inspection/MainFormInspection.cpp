// Open...: the file's summary, the content list, and the listings started at open.
#include <QFileInfo>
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

}  // namespace

void TMainForm::btnOpenClick() {
    const QStringList filters =
        dialogFilters("Matroska Audio Files (*.mka)|*.mka|Matroska Video Files (*.mkv)|*.mkv|"
                      "Matroska Subtitles Files (*.mks)|*.mks|Matroska Files (*.*)|*.mkv; *.mka; *.mks");
    const QString chosen = m_dialogs.openFile(this, filters, 3, QString(), m_lastInputFolder);
    if (chosen.isEmpty()) return;
    OpenFile(chosen);
}

void TMainForm::OpenFile(const QString& chosen) {
    if (!Memo1->isEnabled()) Memo1->setEnabled(true);
    if (!Memo1->toPlainText().isEmpty()) {
        // A listing of the previous file still going would write into the new file's preview.
        if (MKVExtractCmd.IsRunning() && !extracting()) MKVExtractCmd.Stop();
        Memo1->clear();
        clearContentList();
        clearPreview();
        SetTabShown(TabSheet2, false);
    }
    // Page 2 starts afresh for every file: the General tab, nothing ticked and "Check None" marked, so
    // that "Check All" ticks every item.
    showGeneralTab();
    showMarksForTicks();
    updatePage2Next();
    edOpen->setText(chosen);
    m_toolComplained = false;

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
    if (!file.cutShort.empty()) AddLog(file.cutShort);
    btnSave->setEnabled(true);
    m_lastInputFolder = QFileInfo(chosen).absolutePath();
    for (const auto& item : file.items) addContentItem(item);
    if (file.hasChapters) PreviewChapters();
    if (file.hasTags) addContentItem(kindItem(ItemKind::Tags));

    ToolPrefix = makeToolPrefix(to8Bit(toolPath(BrowseForm)), nativePathStyle());
    if (asciiLower(extensionPart(to8Bit(edOpen->text()), nativePathStyle())) == ".mka") PreviewCuesheet();
}

void TMainForm::PreviewChapters() {
    if (edOpen->text().isEmpty()) return;
    setPreviewKind(PreviewKind::Chapters);
    if (toolReady(toolPath(BrowseForm)))
        startRun(listingCommand(to8Bit(toolPath(BrowseForm)), to8Bit(edOpen->text()), Listing::SimpleChapters,
                                nativePathStyle()));
    SetTabShown(TabSheet2, true);
    addContentItem(kindItem(ItemKind::Chapters));
}

void TMainForm::PreviewCuesheet() {
    if (edOpen->text().isEmpty()) return;
    if (toolReady(toolPath(BrowseForm)))
        startRun(listingCommand(to8Bit(toolPath(BrowseForm)), to8Bit(edOpen->text()), Listing::Cuesheet,
                                nativePathStyle()));
    m_cuesheetListed = false;
    setPreviewKind(PreviewKind::Cuesheets);
}
