#pragma once
// Every dialog and message box of the program goes through this interface, so that tests can answer
// them without a modal loop. TQtDialogs is the real one.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // The chosen file's full path, or empty when cancelled. filters are Qt filter entries; selected is
    // the 0-based entry shown at start; startFolder, when not empty, the folder it shows first.
    virtual QString openFile(QWidget* parent, const QStringList& filters, int selected, const QString& proposedName,
                             const QString& startFolder) = 0;
    // As openFile, taking one file or several; empty when cancelled.
    virtual QStringList openFiles(QWidget* parent, const QStringList& filters, int selected,
                                  const QString& startFolder) = 0;
    // As openFile, for a file to write; the dialog asks before it replaces an existing file.
    virtual QString saveFile(QWidget* parent, const QStringList& filters, const QString& proposedName) = 0;
    // The chosen folder, or empty when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& statusText, const QString& startFolder) = 0;
    // Box titled "Information" with one button "OK".
    virtual void information(QWidget* parent, const QString& text) = 0;
    // Box titled "Confirm" with "&Yes" and "&No", Yes the default unless told otherwise (a question whose
    // Yes replaces files has No); true only for Yes.
    enum class Default { Yes, No };
    virtual bool confirm(QWidget* parent, const QString& text, Default pressed = Default::Yes) = 0;
    // A plain box with one OK button and no icon (the invalid-file box).
    virtual void message(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The platform's error box.
    virtual void error(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// A filter of the form "Label (*.a)|*.a|..." as the Qt dialogs take it.
QStringList dialogFilters(const std::string& filter);

class TQtDialogs : public TDialogs {
    Q_DECLARE_TR_FUNCTIONS(TQtDialogs)

public:
    QString openFile(QWidget* parent, const QStringList& filters, int selected, const QString& proposedName,
                     const QString& startFolder) override;
    QStringList openFiles(QWidget* parent, const QStringList& filters, int selected,
                          const QString& startFolder) override;
    QString saveFile(QWidget* parent, const QStringList& filters, const QString& proposedName) override;
    QString chooseFolder(QWidget* parent, const QString& statusText, const QString& startFolder) override;
    void information(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text, Default pressed = Default::Yes) override;
    void message(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& caption, const QString& text) override;
};
