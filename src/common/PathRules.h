#pragma once
// Path and quoting rules of both platforms. Every rule takes the path style, so the Windows
// rules stay testable on Linux; the program passes nativePathStyle().
//
//   concern                 Windows                      Posix
//   separators              last '\', '/' or ':'         last '/' only
//   tool file name          mkvextract.exe               mkvextract
//   line end of text files  CR LF                        LF
//   a quoted argument       CommandLineToArgvW's rules   '\' before " $ ` and '\'
//   a job file's line       cmd's: % doubled, ^ before   (the line as it is: /bin/sh reads it)
//                           operators outside quotes
#include <cstddef>
#include <string>

namespace kodra {

enum class PathStyle { Windows, Posix };

constexpr PathStyle nativePathStyle() {
#ifdef _WIN32
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

bool isPathSeparator(char c, PathStyle style);
// The separator appended to folders ('\' or '/'). Windows paths may use '/' as well: Windows and
// Qt's dialogs give it.
char folderSeparator(PathStyle style);
// Up to and including the last separator; empty when there is none.
std::string folderPart(const std::string& path, PathStyle style);
// After the last separator (the whole path when there is none).
std::string fileNamePart(const std::string& path, PathStyle style);
// From the last dot of the file name to the end; empty when the file name has no dot.
std::string extensionPart(const std::string& path, PathStyle style);
// The file name without its last extension ("film.part1.mkv" -> "film.part1"; "film" -> "film").
std::string baseNamePart(const std::string& path, PathStyle style);
// The folder with a separator appended, unless it is empty or already ends with one ('\' or '/' on
// Windows; a drive "D:" gets one).
std::string withTrailingSeparator(const std::string& folder, PathStyle style);

const char* toolFileName(PathStyle style);
const char* lineEnd(PathStyle style);

// Text wrapped in double quotes so that the platform's reader of a command line gives back exactly text:
// on Posix (the shell's words, ShellWords.h) '\' goes before '"', '$', '`' and '\'; on Windows by the rules
// of CommandLineToArgvW, which the C runtime's startup follows too: '"' becomes '\"', and the backslashes
// right before a '"' of the text or before the closing quote are doubled (others stand as they are). The
// quoted text may follow other text in the same argument (a selector: 0:"D:\out\a.h264"). On Windows it
// is not an argument 0 (the program's name, which takes no escapes): a program's path, which can't hold
// '"', quotes the same either way.
std::string quoted(const std::string& text, PathStyle style);

// A Windows command line (quoted() arguments) as a line of a job file that cmd reads: '%' doubled
// everywhere ('%%' is one '%' in a batch file, in quotes or not) and '^' before cmd's operators
// (& | < > ( ) ^) where cmd sees them outside quotes (it toggles at every '"', backslashes or not). The
// batch file turns delayed expansion off first, so '!' needs nothing. A line holds no line break.
std::string cmdBatchLine(const std::string& commandLine);

// A text from the file (or the input's name) made fit to stand in a file name, whatever it holds:
// control characters and Unicode's bidirectional controls (U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069, which can make "invoice\u202Efdp.exe" show as "invoice exe.pdf") become '_', and on Windows so
// do the characters its file systems refuse (< > : " | ? *). Separators are left to lastComponent.
std::string cleanNameText(const std::string& text, PathStyle style);

// The last path component of a text from the file ('/' and the style's separators count).
std::string lastComponent(const std::string& text, PathStyle style);

// Windows' wide API takes a path of MAX_PATH (260) units or more, or a folder's of 248 or more (room for an
// 8.3 name in it), only with "\\?\" in front, which turns the system's parsing of the path off.
inline constexpr std::size_t kLongPathFrom = 248;
// A whole Windows path (from a drive's root, "D:\...", or a share, "\\server\share\...", '\' only, no "."
// or ".." parts) as the wide API takes it at any length: "\\?\D:\..." and "\\?\UNC\server\share\..." when
// it is `longFrom` UTF-16 units or longer, else as it is; a path that has "\\?\" or "\\.\" already, or
// that isn't whole, stays as it is.
std::string extendedLengthPath(const std::string& wholePath, std::size_t longFrom = kLongPathFrom);
// A path without the "\\?\" that extendedLengthPath adds ("\\?\D:\q" -> "D:\q", "\\?\UNC\s\share" ->
// "\\s\share"): what the user types or the system gives back is taken in its plain form, the prefix being
// the program's to add where it is needed. Other paths, and "\\?\" before what is no drive or share (a
// volume's GUID name), as they are.
std::string withoutExtendedLengthPrefix(const std::string& path);

}  // namespace kodra
