#pragma once
// The tool-location dialog: asks for the mkvextract executable and hands its path to the window, which keeps
// it; "Ok" also stores it in the settings file.
#include <QCoreApplication>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDialogs;

namespace kodra {
// What a program says when asked for its version (started directly, no shell, given a few seconds):
// `version` its first line when it answers as mkvextract does, else empty and `answer` what it did
// instead, in words for the user (its first line, that it said nothing, didn't end, or can't be started).
struct ToolAnswer {
    QString version;
    QString answer;
};
ToolAnswer askTool(const QString& tool);
inline QString askToolVersion(const QString& tool) {
    return askTool(tool).version;
}
}  // namespace kodra

class TJvgWizardHeader : public QWidget {
public:
    TJvgWizardHeader(QWidget* parent, const QString& caption, const QString& comment);
    QString Caption, Comment;
    // Where the caption and the comment are drawn, and the room they take there (a test compares them).
    QRect captionRect() const;
    QRect commentRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TBrowseForm : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TBrowseForm)

public:
    // settingsPath: the settings file the "Ok" button writes to.
    TBrowseForm(const QString& settingsPath, TDialogs& dialogs);

    // Runs the dialog with its box holding `shown`; then `tool` is the box's path, whichever way it was
    // closed. "Ok" also stores it in the settings file; the close box and Esc store nothing.
    void ask(const QString& shown, QString& tool);
    void btnBrowseClick();
    void btnOkClick();

    TJvgWizardHeader* JvgWizardHeader1;
    QLineEdit* edBrowsePath;
    QPushButton* btnBrowse;
    QPushButton* btnOk;
    // What the tool in the box said it is, once Ok has asked it.
    QLabel* lblVersion;

private:
    QString m_settingsPath;
    TDialogs& m_dialogs;
};
