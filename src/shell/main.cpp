// Kodra Wizard: the program's main block.
#include <QApplication>
#include <QDir>

#include "shell/Dialogs.h"
#include "shell/UBrowse.h"
#include "shell/UMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kodra Wizard"));

    TQtDialogs dialogs;
    TMainFormOptions options;
    options.programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    options.dialogs = &dialogs;
    options.locale = QLocale::system();
    TMainForm MainForm(options);
    TBrowseForm BrowseForm(MainForm.SettingsPath(), dialogs);
    MainForm.BrowseForm = &BrowseForm;

    MainForm.show();  // the first showing reads the settings, or asks for the tool
    return app.exec();
}
