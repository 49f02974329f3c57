#pragma once
// A program's texts are UTF-8 inside, on Windows as on POSIX; these are the Windows boundaries of a
// command-line program without Qt (kodra-inspect, test programs). On POSIX every function here is
// the identity or does nothing, since the system's 8-bit text already is UTF-8.
//
//   boundary                 Windows                                   POSIX
//   the program's arguments  the wide command line, split as the C    argv
//                            runtime splits it, each as UTF-8
//   console output           UTF-8 while a Utf8Console lives          as is
//   the C runtime's locale   from its code page to UTF-8              as is
//   texts (localeconv)
#include <string>
#include <vector>

namespace kodra {

// argv[1..] as UTF-8 (argv itself only holds the ANSI code page's approximation on Windows).
std::vector<std::string> programArguments(int argc, char** argv);

// While one lives, UTF-8 written to a console shows as the characters it encodes; the console's
// earlier output code page comes back when it goes. Output to a pipe or file is UTF-8 in any case.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

#ifdef _WIN32
private:
    unsigned m_previousCodePage = 0;  // 0: nothing to restore
#endif
};

// A text of the C runtime's current locale (localeconv, strerror) as UTF-8; null gives "".
std::string localeTextToUtf8(const char* text);

#ifdef _WIN32
// UTF-8 to UTF-16 and back; an invalid sequence becomes U+FFFD.
std::wstring widened(const std::string& utf8);
std::string narrowed(const std::wstring& wide);
#endif

}  // namespace kodra
