// The runner's two handlers and the Extract / Abort button.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "common/PathRules.h"
#include "shell/Text8.h"
#include "shell/UMain.h"
#include "shell/Wizard.h"
#include "tool/OutputRules.h"

using namespace kodra;

namespace {
const QString kAbort = QStringLiteral("Abort");
}

void TMainForm::startRun(const std::string& commandLine) {
    MKVExtractCmd.CommandLine = commandLine;
    MKVExtractCmd.Execute();
}

bool TMainForm::extracting() const { return btnExtract->text() == kAbort; }

void TMainForm::MKVExtractCmdNewLine(TDosCommand*, const std::string& NewLine, TOutputType OutputType) {
    if (extracting()) {
        const bool error = isToolError(NewLine);
        m_extractionError = m_extractionError || error;
        m_unfinishedErrorLine = error && OutputType == otBeginningOfLine ? NewLine : std::string();
        if (error && OutputType == otEntireLine) logToolError(NewLine);
    }
    Parse_mkvextract(NewLine);
}

// The tool's complaint goes into the log before the transient "running" line, which the end of the
// extraction replaces.
void TMainForm::logToolError(const std::string& line) {
    RemoveLastLogLine();
    AddLog(line);
    AddLog("Extraction is running...");
}

void TMainForm::Parse_mkvextract(const std::string& line) {
    const ToolLine parts = readToolLine(line);
    // The listing copies are for the listings only; an extraction's output has no place in the preview.
    const bool preview = !extracting();
    if (!parts.chapterTail.empty()) Memo2->appendPlainText(from8Bit("CHAP" + parts.chapterTail));
    if (!parts.tagTail.empty()) SetTabCaption(TabSheet3, QStringLiteral("Tags"));
    if (preview && TabCaption(TabSheet2) == QLatin1String("Cuesheets")) Memo2->appendPlainText(from8Bit(line));
    if (!parts.progressText.empty()) {
        const auto percent = progressNumber(parts.progressText);
        if (!percent) return;
        ProgressBar->setValue(std::clamp(*percent, 0, 100));
        ProgressBar->setMaximum(100);
        Wizard->SetButtonEnabled(Page3, bkFinish, false);
        Wizard->SetButtonEnabled(Page3, bkBack, false);
    }
    if (preview && rbXML->isChecked()) Memo2->appendPlainText(from8Bit(line));
}

bool TMainForm::hasContentItem(const QString& text) const {
    return !chListTracks->findItems(text, Qt::MatchExactly).isEmpty();
}

void TMainForm::MKVExtractCmdTerminated(TDosCommand* Sender, uint32_t ExitCode) {
    if (TabCaption(TabSheet3) == QLatin1String("Tags") && !hasContentItem(QStringLiteral("Tags")))
        addContentItem(QStringLiteral("Tags"));
    // The end of a run that a newer Execute replaced belongs to the past: the newer run goes on.
    const bool replaced = Sender->TerminatedRunWasReplaced();
    // The caption outlives the file it was set for: only the cue-sheet listing's own end (a listing, not
    // stopped, not replaced) means that the file in the list has a cue sheet.
    const bool listingEnded = !replaced && !extracting() && ExitCode != TDosCommand::kStoppedExitCode;
    if (listingEnded && TabCaption(TabSheet2) == QLatin1String("Cuesheets")) {
        SetTabShown(TabSheet2, true);
        if (!hasContentItem(QStringLiteral("Cuesheets"))) addContentItem(QStringLiteral("Cuesheets"));
    }
    if (replaced) return;
    if (extracting()) {
        if (!m_unfinishedErrorLine.empty()) logToolError(m_unfinishedErrorLine);
        m_unfinishedErrorLine.clear();
        const bool failed = m_extractionError || ExitCode >= 2;
        RemoveLastLogLine();
        AddLog(failed ? "Extraction failed." : "Extraction completed.");
        btnExtract->setText(QStringLiteral("Extract"));
        Wizard->SetButtonEnabled(Page3, bkFinish, true);
        Wizard->SetButtonEnabled(Page3, bkBack, true);
        ProgressBar->setValue(0);
    }
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}

void TMainForm::btnExtractClick() {
    if (!extracting()) {
        Wizard->SetButtonEnabled(Page3, bkFinish, false);
        Wizard->SetButtonEnabled(Page3, bkBack, false);
        btnExtract->setText(kAbort);
        m_extractionError = false;
        // Started by its quoted path, so blanks and shell characters in the folder do no harm (on
        // Windows a user name with a blank puts one in the temporary folder).
        startRun(quoted(to8Bit(BatchPath()), nativePathStyle()));
        AddLog("Extraction started.");
        AddLog("Extraction is running...");
        return;
    }
    RemoveLastLogLine();
    AddLog("Extraction aborted.");
    ProgressBar->setValue(0);
    btnExtract->setText(QStringLiteral("Extract"));
    Wizard->SetButtonEnabled(Page3, bkFinish, true);
    Wizard->SetButtonEnabled(Page3, bkBack, true);
    if (MKVExtractCmd.IsRunning()) MKVExtractCmd.Stop();
}
