#include "common/Utf8Program.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include <clocale>
#include <cstdio>
#endif

namespace kodra {

#ifdef _WIN32

std::wstring widened(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string narrowed(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::vector<std::string> programArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    int count = 0;
    // CommandLineToArgvW splits as the C runtime does for argv, so the two never disagree on the
    // number of arguments.
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) arguments.push_back(narrowed(wide[i]));
        ::LocalFree(wide);
        return arguments;
    }
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

Utf8Console::Utf8Console() {
    DWORD mode = 0;
    const bool console = ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
                         ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode);
    const UINT previous = console ? ::GetConsoleOutputCP() : 0;
    if (previous != 0 && previous != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) m_previousCodePage = previous;
}

Utf8Console::~Utf8Console() {
    if (m_previousCodePage == 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    ::SetConsoleOutputCP(m_previousCodePage);
}

std::string localeTextToUtf8(const char* text) {
    if (text == nullptr || *text == '\0') return {};
    // The code page of the C runtime's LC_CTYPE (the user's ANSI code page after setlocale(LC_ALL, "")).
    const UINT codePage = ___lc_codepage_func();
    if (codePage == CP_UTF8) return text;
    const int length = ::MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, text, -1, wide.data(), length);
    wide.pop_back();  // the terminating zero
    return narrowed(wide);
}

#else

std::vector<std::string> programArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

std::string localeTextToUtf8(const char* text) {
    return text ? text : "";
}

#endif

}  // namespace kodra
