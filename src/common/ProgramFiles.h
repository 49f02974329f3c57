#pragma once
// What the programs ask of the file system about the files they are given and their own: whether a tool
// can be run, where the tool is, a path made absolute, why a file can't be read, where job files go. UTF-8
// paths.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kodra {

// A regular file that can be run (Windows: anything at the path but a folder).
bool isExecutableFile(const std::string& path);
// The tool as a shell would find it: the first executable file of that name in a PATH folder; on
// Windows first %ProgramFiles%\MKVToolNix\mkvextract.exe. Empty when there is none.
std::string toolOnPath();
// The path made absolute against the current folder (as it stands when it already is).
std::string absolutePath(const std::string& path);
// Why a file can't be read at all ("No such file or directory"); empty when it can be opened. Opened
// without blocking: a FIFO must not hang us.
std::string openFailure(const std::string& path);

// Where job files go: the user's runtime folder (XDG_RUNTIME_DIR) where there is one, else the temporary
// folder (TMPDIR, else /tmp; Windows: the user's temporary folder); absolute, with its separator.
std::string jobFileFolder();

// The memory available to programs now, in bytes (Linux: MemAvailable); 0 when it can't be asked.
uint64_t availableMemory();

// The longest command line a job may hand the system, in bytes: POSIX the space exec takes for the
// arguments and the environment (sysconf's ARG_MAX) less this program's environment and a margin;
// Windows the command interpreter's line (8191 characters), which runs the job file's lines.
std::size_t commandLineLimit();

}  // namespace kodra
