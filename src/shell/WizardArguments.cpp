#include "shell/WizardArguments.h"

namespace kodra {

const char kWizardUsage[] =
    "Usage: kodra-wizard [--] [FILE...]\n"
    "\n"
    "Opens the window of Kodra Wizard, which extracts tracks, attachments, chapters, cue sheets and tags\n"
    "from Matroska files with mkvextract. The FILEs are opened as Open... opens them: the first Matroska\n"
    "file is listed, the others take its selection.\n"
    "\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --                  end of options: every later argument is a FILE\n"
    "\n"
    "Exit status: 0 after Finish, Cancel or a confirmed close; 2 a usage error; 128 + N after signal N\n"
    "(SIGTERM, SIGHUP, SIGINT) ended it, its job stopped and cleaned up first.\n";

WizardArguments parseWizardArguments(const std::vector<std::string>& args) {
    WizardArguments out;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            out.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "--version") {
            out.action = arg == "--help" ? WizardArguments::Action::Help : WizardArguments::Action::Version;
            out.files.clear();
            out.error.clear();
            return out;
        } else if (out.error.empty()) {
            out.error = "unknown option " + arg;
        }
    }
    if (!out.error.empty()) {
        out.action = WizardArguments::Action::UsageError;
        out.files.clear();
    }
    return out;
}

}  // namespace kodra
