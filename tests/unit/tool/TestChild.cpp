// A small Windows program that the Windows tests start in place of a tool (no Qt, no shell):
//   TestChild tree N        prints "pid P", starts "TestChild tree N-1" (N > 1) and waits for it;
//                           N = 1 waits for ever: a tree of N processes, each writing to the same pipe
//   TestChild lines N       "out i" on standard output and "err i" on standard error, i = 1..N, in turn
//   TestChild exit N        ends with exit code N
//   TestChild env NAME      prints the value of the environment variable NAME, or "unset"
//   TestChild ARGS...       (any other first word: stands in for mkvextract) appends "call" and each
//                           argument, one a line, to the file KODRA_ARGS_LOG names; prints "listed"
// Arguments come from the wide command line and everything is written as UTF-8, unchanged (binary).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/Utf8Program.h"

namespace {

void put(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

int tree(long levels) {
    put(stdout, "pid " + std::to_string(::GetCurrentProcessId()) + "\n");
    if (levels <= 1) {
        ::Sleep(INFINITE);
        return 0;
    }
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" tree " + std::to_wstring(levels - 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &created))
        return 90;
    ::WaitForSingleObject(created.hProcess, INFINITE);
    return 0;
}

int recordArguments(const std::vector<std::string>& arguments) {
    std::string record = "call\n";
    for (const std::string& argument : arguments) record += argument + "\n";
    const wchar_t* log = ::_wgetenv(L"KODRA_ARGS_LOG");
    if (log == nullptr) return 91;
    std::FILE* file = ::_wfopen(log, L"ab");
    if (file == nullptr) return 92;
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
    put(stdout, "listed\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    const std::vector<std::string> arguments = kodra::programArguments(argc, argv);
    const std::string mode = arguments.empty() ? "" : arguments[0];
    const long number = arguments.size() > 1 ? std::strtol(arguments[1].c_str(), nullptr, 10) : 0;
    if (mode == "tree") return tree(number);
    if (mode == "exit") return static_cast<int>(number);
    if (mode == "env" && arguments.size() > 1) {
        const wchar_t* value = ::_wgetenv(kodra::widened(arguments[1]).c_str());
        put(stdout, (value ? kodra::narrowed(value) : std::string("unset")) + "\n");
        return 0;
    }
    if (mode == "lines") {
        for (long i = 1; i <= number; ++i) {
            put(stdout, "out " + std::to_string(i) + "\n");
            put(stderr, "err " + std::to_string(i) + "\n");
        }
        return 0;
    }
    return recordArguments(arguments);
}
