// Kodra Wizard: the program's main block.
//
//   kodra-wizard [--] [FILE...]    the FILEs are opened as Open... would open them (the first one listed,
//                                  the others taking its selection).
//   kodra-wizard --help | --version
//
// Exit status: 0 after Finish, Cancel or a confirmed close, --help or --version; 2 a usage error; 128 + N
// after signal N (SIGTERM, SIGHUP, SIGINT) ended it, its job stopped and cleaned up first.
//
// On Windows it is a program of the GUI subsystem: it has no console, and takes none of the one it was
// started from (closing that console must not end a job). Qt's messages go to standard error when the
// program was given one (a redirection, a pipe), and otherwise to the debugger's output, as a window
// program's do.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#ifdef _WIN32
#include <windows.h>
#endif

#include "common/ProgramFiles.h"
#include "shell/Dialogs.h"
#include "shell/EndingSignals.h"
#include "shell/Translations.h"
#include "shell/UBrowse.h"
#include "shell/UMain.h"
#include "shell/WizardArguments.h"

namespace {
// --help and --version answer without a display: before Qt is started.
std::optional<int> answeredAtOnce(int argc, char* argv[]) {
    const kodra::WizardArguments parsed = kodra::parseWizardArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.action == kodra::WizardArguments::Action::Help) {
        std::fputs(kodra::kWizardUsage, stdout);
        return 0;
    }
    if (parsed.action == kodra::WizardArguments::Action::Version) {
        std::printf("kodra-wizard %s\n", KODRA_VERSION);
        return 0;
    }
    return std::nullopt;
}
}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    const HANDLE standardError = ::GetStdHandle(STD_ERROR_HANDLE);
    if (standardError != nullptr && standardError != INVALID_HANDLE_VALUE &&
        ::GetFileType(standardError) != FILE_TYPE_UNKNOWN)
        qputenv("QT_FORCE_STDERR_LOGGING", "1");
#endif
    if (const std::optional<int> status = answeredAtOnce(argc, argv)) return *status;
    QApplication app(argc, argv);
    // Qt has taken its own options out.
    std::vector<std::string> rest;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) rest.push_back(argument.toStdString());
    const kodra::WizardArguments arguments = kodra::parseWizardArguments(rest);
    if (arguments.action == kodra::WizardArguments::Action::UsageError) {
        std::fprintf(stderr, "kodra-wizard: %s\nTry 'kodra-wizard --help'.\n", arguments.error.c_str());
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Kodra Wizard"));
    // The desktop entry's name, so that a Wayland desktop shows the entry's icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kodrawizard.KodraWizard"));
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/kodra-wizard.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    TQtDialogs dialogs;
    TMainFormOptions options;
    options.programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    // The window speaks the user's language where it can, Qt's dialogs with it.
    kodra::installTranslations(QLocale::system(), kodra::translationFolders(options.programFolder));
#ifdef _WIN32
    // The user's roaming folder (%APPDATA%) takes the settings of an installed copy.
    QString config = qEnvironmentVariable("APPDATA");
    if (config.isEmpty()) config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    options.userConfigFolder = QDir::fromNativeSeparators(config) + QStringLiteral("/kodra-wizard/");
#else
    options.userConfigFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kodra-wizard/");
#endif
    // The job file is private to the user: where kodra-extract puts its own.
    options.runtimeFolder = QDir::fromNativeSeparators(QString::fromStdString(kodra::jobFileFolder()));
    options.dialogs = &dialogs;
    options.locale = QLocale::system();
    // A signal may end the program before the main loop runs (while the first start asks for the tool):
    // the loop then never runs.
    std::optional<int> ended;
    options.terminate = [&ended](int status) {
        ended = status;
        QCoreApplication::exit(status);
    };
    TMainForm MainForm(options);
    TBrowseForm BrowseForm(MainForm.SettingsPath(), dialogs);
    MainForm.BrowseForm = &BrowseForm;
    const EndingSignals endingSignals([&MainForm](int signal) { MainForm.endBySignal(signal); });

    MainForm.show();  // the first showing reads the settings, or asks for the tool
    if (!ended) {
        QStringList files;
        for (const std::string& file : arguments.files)
            files << QFileInfo(QString::fromStdString(file)).absoluteFilePath();
        MainForm.OpenFiles(files);
    }
    return ended ? *ended : app.exec();
}
