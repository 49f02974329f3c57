// One running wizard for the tests that need several at once, each in a process of its own. It goes
// through the pages as a user would (the dialogs answered from its arguments) and waits for the test:
//
//   wizard_instance PROGRAM_FOLDER CONFIG_FOLDER RUNTIME_FOLDER INPUT OUTPUT_FOLDER CONTROL_FOLDER
//
// Prints "batch PATH" once its job file is written (page 3), extracts when CONTROL_FOLDER/go appears and
// prints the log's last line, and ends (as the window's close does) when CONTROL_FOLDER/quit appears. A
// signal that ends programs ends it as it ends the program (EndingSignals, endBySignal), with the exit
// status the window gives.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <optional>

#include "GuiSupport.h"
#include "shell/EndingSignals.h"
#include "shell/Wizard.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: wizard_instance PROGRAM CONFIG RUNTIME INPUT OUTPUT CONTROL\n");
        return 2;
    }
    ScriptedDialogs dialogs;
    TMainFormOptions options;
    options.programFolder = args[1];
    options.userConfigFolder = args[2];
    options.runtimeFolder = args[3];
    options.dialogs = &dialogs;
    options.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    std::optional<int> ended;
    options.terminate = [&ended](int status) { ended = status; };
    const QString control = args[6] + QLatin1Char('/');
    {
        TMainForm form(options);
        TBrowseForm browse(form.SettingsPath(), dialogs);
        form.BrowseForm = &browse;
        const EndingSignals endingSignals([&form](int signal) { form.endBySignal(signal); });
        form.show();
        dialogs.files = {args[4]};
        form.btnOpen->click();
        waitFor([&] { return !form.MKVExtractCmd.IsRunning(); });
        dialogs.folders = {args[5]};
        form.btnSave->click();
        form.Wizard->PressButton(bkNext);
        form.rb1->click();
        form.Wizard->PressButton(bkNext);
        if (form.Wizard->ActivePage() != form.Page3) return 2;
        std::printf("batch %s\n", qPrintable(form.BatchPath()));
        std::fflush(stdout);
        waitFor([&] { return ended || QFileInfo::exists(control + QStringLiteral("go")); }, 60000);
        if (ended) return *ended;
        form.btnExtract->click();
        waitFor(
            [&] {
                return kodra::withoutAccessKey(form.btnExtract->text()) == QLatin1String("Extract") &&
                       !form.MKVExtractCmd.IsRunning();
            },
            60000);
        std::printf("log %s\n", qPrintable(form.MemoLog->toPlainText().split(QLatin1Char('\n')).back()));
        std::fflush(stdout);
        waitFor([&] { return ended || QFileInfo::exists(control + QStringLiteral("quit")); }, 60000);
    }
    return ended.value_or(0);
}
