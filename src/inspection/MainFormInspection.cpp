// Open...: the file's summary, the content list, and the listings started at open.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/PathRules.h"
#include "common/TextUtil.h"
#include "inspection/Inspection.h"
#include "planning/CommandBuilder.h"
#include "planning/Selection.h"
#include "shell/DialogFilter.h"
#include "shell/Dialogs.h"
#include "shell/Text8.h"
#include "shell/UBrowse.h"
#include "shell/UMain.h"

using namespace kodra;

namespace {
QString toolPath(const TBrowseForm* browse) {
    return browse ? browse->edBrowsePath->text() : QString();
}

}  // namespace

void TMainForm::btnOpenClick() {
    const QStringList filters = dialogFilters(
        "Matroska Audio Files (*.mka)|*.mka|Matroska Video Files (*.mkv)|*.mkv|"
        "Matroska Subtitles Files (*.mks)|*.mks|Matroska Files (*.*)|*.mkv; *.mka; *.mks");
    const QStringList chosen = m_dialogs.openFiles(this, filters, 3, m_lastInputFolder);
    if (chosen.isEmpty()) return;
    OpenFiles(chosen);
}

void TMainForm::OpenFiles(const QStringList& chosenPaths) {
    // Shown, and named in the job, with the platform's separators (dialogs give '/' on Windows too).
    QStringList paths;
    for (const QString& path : chosenPaths) paths << QDir::toNativeSeparators(path);
    if (paths.isEmpty()) return;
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
    m_others.clear();
    m_toolComplained = false;

    // The first Matroska file of the set is the one listed; a file that isn't one is left out, and only
    // when none is left is the user told so in the box.
    QStringList left;
    qsizetype firstAt = 0;
    InspectionResult file;
    for (; firstAt < paths.size(); ++firstAt) {
        edOpen->setText(paths[firstAt]);
        file = inspectMatroska(to8Bit(edOpen->text()), numberSeparators());
        if (file.valid) break;
        left << paths[firstAt];
    }
    if (!file.valid) {
        m_dialogs.message(nullptr, QStringLiteral("Error"),
                          QStringLiteral("File does not appear to be a valid Matroska file!"));
        edOpen->clear();
        updateSelectionLine();
        return;
    }
    const QString chosen = paths[firstAt];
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

    for (qsizetype i = firstAt + 1; i < paths.size(); ++i) {
        const InspectionResult other = inspectMatroska(to8Bit(paths[i]), numberSeparators());
        if (!other.valid) {
            left << paths[i];
            continue;
        }
        m_others.push_back({paths[i], listedItems(other, to8Bit(paths[i]), nativePathStyle())});
        Memo1->appendPlainText(from8Bit(alsoLine(to8Bit(QFileInfo(paths[i]).fileName()), m_others.back().items)));
        if (!other.cutShort.empty()) AddLog(to8Bit(QFileInfo(paths[i]).fileName()) + ": " + other.cutShort);
    }
    for (const QString& path : left) {
        const std::string line = "Also: " + to8Bit(QFileInfo(path).fileName()) + ": not a Matroska file, left out";
        Memo1->appendPlainText(from8Bit(line));
        AddLog(line);
    }
    updateSelectionLine();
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
        startRun(
            listingCommand(to8Bit(toolPath(BrowseForm)), to8Bit(edOpen->text()), Listing::Cuesheet, nativePathStyle()));
    m_cuesheetListed = false;
    setPreviewKind(PreviewKind::Cuesheets);
}
