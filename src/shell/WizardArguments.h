#pragma once
// The window's command line: kodra-wizard [--help | --version] [--] [FILE...]. Qt's own options (-style,
// -platform ...) are taken out by Qt before these rules see the rest.
#include <string>
#include <vector>

namespace kodra {

struct WizardArguments {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    std::vector<std::string> files;  // as given, in their order
    std::string error;               // the usage error, for "kodra-wizard: ERROR"
};

// The arguments after the program's name. --help and --version anywhere before "--" win over any file;
// a word that starts with '-' before "--" is a usage error (a file of such a name follows "--").
WizardArguments parseWizardArguments(const std::vector<std::string>& args);

// What --help prints.
extern const char kWizardUsage[];

}  // namespace kodra
