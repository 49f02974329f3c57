// Stands in for mkvextract.exe in the Windows tests, where the real tool can't be had: built as
// mkvextract.exe in a folder of its own, it takes the wizard's command lines (file first, then modes)
// and answers as the tool does, in its words: the lines the window reads ("Extracting track ...",
// "Progress: NN%" with CR, "Error: ..."), the listings on standard output, and every output it is
// asked for. What it writes comes from the input: a track the bytes of StandinRanges.h's range, an
// attachment as many of the input's first bytes as the file gives the attachment, so the wizard's
// checks pass for a whole run; chapters, cue sheet and tags a short text when the file has them.
//
//   mkvextract INPUT tracks [--raw|--fullraw] P:OUT... timestamps_v2 P:OUT... cues P:OUT... attachments ID:OUT...
//              chapters [-s] OUT cuesheet OUT tags OUT          (OUT "-": standard output)
//   mkvextract --standin-child     (started by itself, see child= below) prints nothing, waits for ever
//
// What a test forces goes into standin.txt beside the program, a KEY=VALUE a line (the tool's
// environment is the window's, fixed when the window is made; the file is read at every start):
//   args=PATH     appends "call" and every argument, one a line, to PATH
//   pids=PATH     appends the process id of every process of the run (the child's too) to PATH
//   parent=PATH   appends the full path of the program that started it to PATH ("<unknown>" when it
//                 can't be told): whether a command interpreter stood between
//   child=1       starts a child process of its own first, which waits for ever: a tree to end
//   hold=PATH     at 50 % of a job (not of a listing), waits until PATH exists ("forever": never)
//   ran=PATH      makes PATH when a job (not a listing) starts
//   skip=TEXT     writes no output whose path holds TEXT (the tool still says it did)
//   warn=TEXT     at the end, "Warning: TEXT"
//   error=TEXT    at the end, "Error: TEXT" and exit code 2 (unless exit= gives another)
//   exit=N        the exit code at the end (0 otherwise)
// In pids, hold, ran, skip and warn, {name} stands for the input's file name without its extension, so that each file
// of a job can be held and told apart on its own.
// Arguments come from the wide command line; paths are opened through the wide API; everything is
// written as UTF-8.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Inc_matroska.h"
#include "StandinRanges.h"
#include "common/Utf8Program.h"

namespace {

using kodra::narrowed;
using kodra::widened;

void put(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::wstring programFolder() {
    wchar_t self[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::map<std::string, std::string> controls() {
    std::map<std::string, std::string> out;
    std::FILE* file = ::_wfopen((programFolder() + L"standin.txt").c_str(), L"rb");
    if (!file) return out;
    std::string text;
    char chunk[4096];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) text.append(chunk, got);
    std::fclose(file);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return out;
}

bool append(const std::string& path, const std::string& text) {
    std::FILE* file = ::_wfopen(widened(path).c_str(), L"ab");
    if (!file) return false;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return true;
}

bool exists(const std::string& path) {
    return ::GetFileAttributesW(widened(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The program that started this one, by its path.
std::string parentProgram() {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return "<unknown>";
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == ::GetCurrentProcessId()) parent = entry.th32ParentProcessID;
    ::CloseHandle(snapshot);
    const HANDLE process = parent ? ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, parent) : nullptr;
    if (!process) return "<unknown>";
    wchar_t path[MAX_PATH * 4];
    DWORD size = sizeof path / sizeof path[0];
    const BOOL ok = ::QueryFullProcessImageNameW(process, 0, path, &size);
    ::CloseHandle(process);
    return ok ? narrowed(std::wstring(path, size)) : "<unknown>";
}

// The child of child=1: part of the run's tree, it ends only when the tree is ended.
int waitForEver() {
    ::Sleep(INFINITE);
    return 0;
}

bool startChild(const std::string& pids) {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --standin-child";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                          &created))
        return false;
    if (!pids.empty()) append(pids, std::to_string(created.dwProcessId) + "\n");
    ::CloseHandle(created.hThread);
    ::CloseHandle(created.hProcess);
    return true;
}

struct Output {
    std::string mode;
    std::string selector;  // the number before ':' (empty for chapters, cue sheet, tags)
    std::string path;      // "-": standard output
    bool simple = false;   // chapters -s
};

class Input {
public:
    explicit Input(const std::string& path) : m_path(path) {
        mtrOpenRead(path.c_str(), &m_handle);
        if (m_handle) m_size = mtrGetSegmentProperty(m_handle, mtrSegmentFileSize, nullptr);
    }
    ~Input() {
        if (m_handle) mtrClose(&m_handle);
    }
    bool matroska() const { return m_handle != 0; }
    int64_t size() const { return m_size; }
    int64_t attachmentSize(int64_t id) const {
        return mtrGetAttachmentProperty(m_handle, mtrAttachmentDataSize, static_cast<int32_t>(id - 1), nullptr);
    }
    int64_t trackCount() const { return mtrGetSegmentProperty(m_handle, mtrSegmentTrackCount, nullptr); }
    std::string codec(int64_t position) const {
        std::vector<char> buffer(mtrTextBufferSize, 0);
        mtrGetTrackProperty(m_handle, mtrTrackCodecId, static_cast<int32_t>(position), buffer.data());
        return buffer.data();
    }
    bool hasChapters() const {
        const int64_t one = 1;
        TMtrChapterQuery query{};
        query.Size = sizeof query;
        query.One = &one;
        query.OneFlag = 1;
        mtrGetChapter(m_handle, &query);
        return query.ChapterIndicator > 0;
    }
    bool hasTags() const { return mtrGetSegmentProperty(m_handle, mtrSegmentTagCount, nullptr) > 0; }
    // The input's bytes [offset, offset + length).
    std::string bytes(int64_t offset, int64_t length) const {
        std::string out;
        std::FILE* file = ::_wfopen(widened(m_path).c_str(), L"rb");
        if (!file) return out;
        if (::_fseeki64(file, offset, SEEK_SET) == 0) {
            out.resize(static_cast<std::size_t>(length));
            out.resize(std::fread(out.data(), 1, out.size(), file));
        }
        std::fclose(file);
        return out;
    }

private:
    std::string m_path;
    TMtrHandle m_handle = 0;
    int64_t m_size = 0;
};

std::string simpleChapters() {
    return "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Stand-in\n";
}

std::string xmlChapters() {
    return "<?xml version=\"1.0\"?>\n<Chapters>\n  <EditionEntry>\n    <ChapterAtom>\n"
           "      <ChapterTimeStart>00:00:00.000000000</ChapterTimeStart>\n    </ChapterAtom>\n"
           "  </EditionEntry>\n</Chapters>\n";
}

std::string cueSheet(const std::string& input) {
    const std::string name = input.substr(input.find_last_of("\\/") + 1);
    return "FILE \"" + name + "\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
}

// The outputs of the command line after the input, in their order; false for a word the tool refuses.
bool parse(const std::vector<std::string>& words, std::vector<Output>& outputs, std::string& refused) {
    std::string mode;
    bool simple = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "tracks" || w == "timestamps_v2" || w == "cues" || w == "attachments" || w == "chapters" ||
            w == "cuesheet" || w == "tags") {
            mode = w;
            simple = false;
            continue;
        }
        if (w == "-s" && mode == "chapters") {
            simple = true;
            continue;
        }
        if ((w == "--raw" || w == "--fullraw") && mode == "tracks") continue;  // the next track's data, as any
        if (mode.empty()) {
            refused = w;
            return false;
        }
        const bool selected = mode == "tracks" || mode == "timestamps_v2" || mode == "cues" || mode == "attachments";
        const std::size_t colon = w.find(':');
        if (selected && (colon == std::string::npos || colon == 0)) {
            refused = w;
            return false;
        }
        if (selected)
            outputs.push_back({mode, w.substr(0, colon), w.substr(colon + 1), false});
        else
            outputs.push_back({mode, {}, w, simple});
    }
    return true;
}

bool write(const std::string& path, const std::string& bytes) {
    std::FILE* file = ::_wfopen(widened(path).c_str(), L"wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

int run(const std::vector<std::string>& words) {
    const std::map<std::string, std::string> c = controls();
    std::string name = words.empty() ? std::string() : words[0].substr(words[0].find_last_of("\\/") + 1);
    name = name.substr(0, name.rfind('.'));
    const auto control = [&](const char* key) {
        std::string value = c.count(key) ? c.at(key) : std::string();
        for (std::size_t at; (at = value.find("{name}")) != std::string::npos;) value.replace(at, 6, name);
        return value;
    };
    if (c.count("args")) {
        std::string record = "call\n";
        for (const std::string& w : words) record += w + "\n";
        append(c.at("args"), record);
    }
    const std::string pids = control("pids");
    if (!pids.empty()) append(pids, std::to_string(::GetCurrentProcessId()) + "\n");
    if (c.count("parent")) append(c.at("parent"), parentProgram() + "\n");
    if (c.count("child") && !startChild(pids)) {
        put("Error: the stand-in's child could not be started.\n");
        return 2;
    }
    if (words.empty()) {
        put("Error: no input file given.\n");
        return 2;
    }
    const Input input(words[0]);
    if (!input.matroska()) {
        put("Error: The file '" + words[0] + "' could not be opened for reading: open file error.\n");
        return 2;
    }
    std::vector<Output> outputs;
    std::string refused;
    if (!parse(words, outputs, refused)) {
        put("Error: Unrecognized command line option '" + refused + "'.\n");
        return 2;
    }

    const std::string skip = control("skip"), hold = control("hold");
    const bool listing = outputs.size() == 1 && outputs[0].path == "-";
    if (!listing && c.count("ran")) append(control("ran"), "");
    bool held = false;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output& o = outputs[i];
        std::string bytes;
        if (o.mode == "tracks") {
            const int64_t position = std::strtoll(o.selector.c_str(), nullptr, 10);
            if (position < 0 || position >= input.trackCount()) {
                put("Error: No track with the ID " + o.selector + " was found.\n");
                return 2;
            }
            const kodra::standin::ByteRange range = kodra::standin::trackRange(position, input.size());
            bytes = input.bytes(range.offset, range.length);
            put("Extracting track " + o.selector + " with the CodecID '" + input.codec(position) + "' to the file '" +
                o.path + "'. Container format: stand-in\n");
        } else if (o.mode == "timestamps_v2") {
            bytes = "# timestamp format v2\n0\n";
        } else if (o.mode == "cues") {
            bytes = "timestamp=00:00:00.000000000 duration=- cluster_position=0 relative_position=0\n";
        } else if (o.mode == "attachments") {
            const int64_t id = std::strtoll(o.selector.c_str(), nullptr, 10);
            const int64_t size = input.attachmentSize(id);
            if (size < 0) {
                put("Error: No attachment with the ID " + o.selector + " was found.\n");
                return 2;
            }
            bytes = input.bytes(0, size);
            put("The attachment #" + o.selector + ", ID 0, MIME type stand-in, size " + std::to_string(size) +
                ", is written to '" + o.path + "'.\n");
        } else if (o.mode == "chapters") {
            if (input.hasChapters()) bytes = o.simple ? simpleChapters() : xmlChapters();
        } else if (o.mode == "cuesheet") {
            if (input.hasChapters() && input.hasTags()) bytes = cueSheet(words[0]);
        } else if (o.mode == "tags") {
            if (input.hasTags()) bytes = "<?xml version=\"1.0\"?>\n<Tags>\n</Tags>\n";
        }
        if (o.path == "-") {
            put(bytes);
        } else if (!bytes.empty() && (skip.empty() || o.path.find(skip) == std::string::npos)) {
            if (!write(o.path, bytes)) {
                put("Error: The file '" + o.path + "' could not be opened for writing: open file error.\n");
                return 2;
            }
        }
        const std::size_t percent = (i + 1) * 100 / outputs.size();
        if (!hold.empty() && !held && percent >= 50 && o.path != "-") {
            held = true;
            put("Progress: 50%\r");
            while (hold == "forever" || !exists(hold)) ::Sleep(20);
        }
        if (i + 1 < outputs.size()) put("Progress: " + std::to_string(percent) + "%\r");
    }
    if (c.count("warn")) put("Warning: " + control("warn") + "\n");
    if (c.count("error")) {
        put("Error: " + c.at("error") + "\n");
        return c.count("exit") ? std::atoi(c.at("exit").c_str()) : 2;
    }
    // The listings print no progress; a job's last line is the whole.
    if (!listing) put("Progress: 100%\r\n");
    return c.count("exit") ? std::atoi(c.at("exit").c_str()) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    const std::vector<std::string> arguments = kodra::programArguments(argc, argv);
    if (!arguments.empty() && arguments[0] == "--standin-child") return waitForEver();
    // Asked what it is, it answers as the tool does.
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::fputs("mkvextract v74.0.0 ('stand-in') 64-bit\n", stdout);
        return 0;
    }
    return run(arguments);
}
