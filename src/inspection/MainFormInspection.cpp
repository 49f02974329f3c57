// Open...: the file's summary, the content list, and the listings started at open.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "common/FileSystem.h"
#include "common/PathRules.h"
#include "common/TextUtil.h"
#include "inspection/Inspection.h"
#include "planning/CommandBuilder.h"
#include "planning/Selection.h"
#include "shell/DialogFilter.h"
#include "shell/Dialogs.h"
#include "shell/Text8.h"
#include "shell/Translations.h"
#include "shell/UBrowse.h"
#include "shell/UMain.h"

using namespace kodra;

namespace {
// Why a file that isn't read as Matroska isn't: it isn't there, or it can't be read (the system's reason).
// Empty: it is there to be read (a FIFO, a device, a folder included), so it isn't Matroska.
QString unreadableReason(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return TMainForm::tr("No such file: %1").arg(path);
    // Only a regular file is opened here: a FIFO would wait for a writer.
    if (!info.isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return TMainForm::tr("Can't read %1: %2").arg(path, file.errorString());
    return {};
}
}  // namespace

void TMainForm::btnOpenClick() {
    // WebM and stereo 3D files are Matroska too; the dialog opens on the entry that shows every kind. A
    // file of any name can be chosen: what it holds decides, as for a dropped file.
    const std::pair<QString, const char*> entries[] = {
        {tr("Matroska Audio Files (*.mka)"), "*.mka"},
        {tr("Matroska Video Files (*.mkv)"), "*.mkv"},
        {tr("Matroska Subtitles Files (*.mks)"), "*.mks"},
        {tr("Matroska Files (*.*)"), "*.mkv; *.mka; *.mks"},
        {tr("Matroska and WebM files"), "*.mkv; *.mka; *.mks; *.webm; *.mk3d"},
        {tr("All files (*)"), "*"}};
    std::string filter;
    for (const auto& [label, patterns] : entries)
        filter += (filter.empty() ? "" : "|") + to8Bit(label) + "|" + patterns;
    const QStringList filters = dialogFilters(filter);
    const QStringList chosen = m_dialogs.openFiles(this, filters, 4, m_lastInputFolder);
    if (chosen.isEmpty()) return;
    OpenFiles(chosen);
}

void TMainForm::OpenFiles(const QStringList& chosenPaths) {
    // Shown, and named in the job, with the platform's separators (dialogs give '/' on Windows too).
    QStringList paths;
    for (const QString& path : chosenPaths) paths << QDir::toNativeSeparators(path);
    if (paths.isEmpty()) return;
    if (!inputPath().isEmpty()) {
        // A listing of the previous file still going would write into the new file's preview.
        if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
        clearContentList();
        clearPreview();
        SetTabShown(TabSheet2, false);
    }
    // The summary is the new file's; the folder lines come back with the next choice of a folder.
    m_files.assign(1, JobFile{});
    m_opened.assign(1, std::nullopt);
    m_ticks.clear();
    m_summary.clear();
    m_folderLines = false;
    // Page 2 starts afresh for every file: the General tab, nothing ticked and "Check None" marked, so
    // that "Check All" ticks every item.
    showGeneralTab();
    showMarksForTicks();
    updatePage2Next();
    m_toolComplained = false;

    // The first Matroska file of the set is the one listed; a file that isn't one is left out, and only
    // when none is left is the user told so in the box.
    QStringList left;
    qsizetype firstAt = 0;
    InspectionResult file;
    for (; firstAt < paths.size(); ++firstAt) {
        file = inspectMatroska(to8Bit(paths[firstAt]), numberSeparators());
        if (file.valid) break;
        left << paths[firstAt];
    }
    if (!file.valid) {
        // No file is open: nothing listed, Next disabled. While the box is up, the box above shows the
        // file it speaks of.
        showSummary();
        updatePage1Next();
        Cmdl();
        edOpen->setText(paths.front());
        // Each file once, with what is wrong with it where that isn't its kind.
        QStringList lines;
        for (const QString& path : paths) {
            const QString reason = unreadableReason(path);
            if (!lines.contains(reason.isEmpty() ? path : reason)) lines << (reason.isEmpty() ? path : reason);
        }
        const QString single = unreadableReason(paths.front());
        m_dialogs.message(
            nullptr, tr("Error"),
            lines.size() == 1
                ? (single.isEmpty() ? tr("\"%1\" does not appear to be a valid Matroska file!").arg(paths.front())
                                    : single)
                : tr("None of these files appears to be a valid Matroska file:\n%1")
                      .arg(lines.join(QLatin1Char('\n'))));
        edOpen->clear();
        return;
    }
    m_files.front().path = to8Bit(paths[firstAt]);
    m_opened.front() = fileIdentity(m_files.front().path);
    m_files.front().size = m_opened.front() ? m_opened.front()->size : -1;
    edOpen->setText(inputPath());
    for (std::size_t i = 0; i < file.summaryMessages.size(); ++i) {
        m_summary << shown(file.summaryMessages[i]);
        if (i == 1) AddLog(to8Bit(m_summary.back()));  // "Parsing NAME ..."
    }
    if (!file.cutShortMessage.empty()) AddLog(to8Bit(shown(file.cutShortMessage)));
    btnSave->setEnabled(true);
    rememberFolder(m_lastInputFolder, QFileInfo(inputPath()).absolutePath());
    for (const auto& item : file.items) addContentItem(item);
    if (file.hasChapters) PreviewChapters();
    if (file.hasTags) addContentItem(kindItem(ItemKind::Tags));

    if (asciiLower(extensionPart(m_files.front().path, nativePathStyle())) == ".mka") PreviewCuesheet();

    for (qsizetype i = firstAt + 1; i < paths.size(); ++i) {
        const std::string path = to8Bit(paths[i]);
        // A file given twice (by two names, a link, a drop of a file and its folder's list) is one file.
        const std::optional<FileIdentity> identity = fileIdentity(path);
        const auto same = std::find_if(m_opened.begin(), m_opened.end(), [&](const std::optional<FileIdentity>& o) {
            return identity && o && o->sameFile(*identity);
        });
        if (same != m_opened.end()) {
            const QString line =
                tr("Also: %1: the same file as %2, taken once")
                    .arg(QFileInfo(paths[i]).fileName(),
                         QFileInfo(from8Bit(m_files[std::size_t(same - m_opened.begin())].path)).fileName());
            m_summary << line;
            AddLog(to8Bit(line));
            continue;
        }
        const InspectionResult other = inspectMatroska(path, numberSeparators());
        if (!other.valid) {
            left << paths[i];
            continue;
        }
        m_opened.push_back(identity);
        m_files.push_back(
            {path, listedItems(other, path, nativePathStyle()), m_opened.back() ? m_opened.back()->size : -1});
        m_summary << shown(alsoMessage(to8Bit(QFileInfo(paths[i]).fileName()), m_files.back().items));
        if (!other.cutShortMessage.empty())
            //: A further file's name and what its summary says of it.
            AddLog(to8Bit(tr("%1: %2").arg(QFileInfo(paths[i]).fileName(), shown(other.cutShortMessage))));
    }
    for (const QString& path : left) {
        const QString reason = unreadableReason(path);
        const QString line = reason.isEmpty()
                                 ? tr("Also: %1: not a Matroska file, left out").arg(QFileInfo(path).fileName())
                                 //: The reason names the file: "No such file: NAME", "Can't read NAME: REASON".
                                 : tr("Also: %1, left out").arg(reason);
        m_summary << line;
        AddLog(to8Bit(line));
    }
    // The folder follows the files open until the user has chosen or typed one.
    if (!m_folderChosen) proposeOutputFolder();
    contentListFilled();
    showSummary();
    updatePage1Next();
    Cmdl();
}

void TMainForm::PreviewChapters() {
    if (m_files.front().path.empty()) return;
    setPreviewKind(PreviewKind::Chapters);
    if (toolReady(ToolPath()))
        startRun(listingCommand(to8Bit(ToolPath()), m_files.front().path, Listing::SimpleChapters, nativePathStyle()));
    SetTabShown(TabSheet2, true);
    addContentItem(kindItem(ItemKind::Chapters));
}

void TMainForm::PreviewCuesheet() {
    if (m_files.front().path.empty()) return;
    if (toolReady(ToolPath()))
        startRun(listingCommand(to8Bit(ToolPath()), m_files.front().path, Listing::Cuesheet, nativePathStyle()));
    m_cuesheetListed = false;
    setPreviewKind(PreviewKind::Cuesheets);
}
