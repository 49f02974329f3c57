// The process tree on Windows: a job object per run (ProcessTree.h has the table).
#include "tool/ProcessTree.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "common/Utf8Program.h"

namespace kodra {

static_assert(ProcessTree::kCreationFlags == CREATE_SUSPENDED, "the child must start suspended");

std::optional<StartPlan> planStart(const std::string& commandLine, const std::vector<std::string>*) {
    // Process creation finds the program itself (its own rules for quotes, blanks and ".exe"); a line
    // of blanks names nothing.
    if (commandLine.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    StartPlan plan;
    plan.commandLine = commandLine;
    return plan;
}

namespace {

// An environment block for CreateProcessW: each entry and a 0, then another 0; sorted by name without regard
// to case, as Windows keeps its own.
std::wstring environmentBlock(const std::vector<std::string>& entries) {
    std::vector<std::wstring> wide;
    for (const std::string& entry : entries) wide.push_back(widened(entry));
    const auto upperName = [](const std::wstring& entry) {
        std::wstring name = entry.substr(0, entry.find(L'=', 1));
        for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
        return name;
    };
    std::stable_sort(wide.begin(), wide.end(),
                     [&](const std::wstring& a, const std::wstring& b) { return upperName(a) < upperName(b); });
    std::wstring block;
    for (const std::wstring& entry : wide) block += entry + L'\0';
    block += L'\0';
    if (wide.empty()) block += L'\0';  // an empty block is two of them
    return block;
}

}  // namespace

ProcessTree::ProcessTree() = default;

ProcessTree::~ProcessTree() {
    // The job's only handle: closing it ends whatever of the tree is left (kill on close).
    if (m_job) ::CloseHandle(m_job);
}

namespace {

// A job that ends every process in it when its last handle is closed: by the destructor, or by the system
// when this program ends in any way (End task, a closed console, a crash), so that no tool outlives the
// program that runs it.
HANDLE killOnCloseJob() {
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        ::CloseHandle(job);
        return nullptr;
    }
    return job;
}

}  // namespace

bool ProcessTree::adopt(void* process, void* thread) {
    if (!m_job) m_job = killOnCloseJob();
    // Without JOB_OBJECT_LIMIT_BREAKAWAY_OK nothing the child starts can leave the job.
    if (!m_job || !::AssignProcessToJobObject(m_job, process)) {
        ::TerminateProcess(process, ProcessTree::kEndedExitCode);
        return false;
    }
    if (::ResumeThread(thread) == static_cast<DWORD>(-1)) {
        ::TerminateJobObject(m_job, ProcessTree::kEndedExitCode);
        return false;
    }
    return true;
}

bool ProcessTree::stop() {
    // Console programs have no polite request that reaches a whole tree without a console of its
    // own: the job ends at once, everything in it.
    endNow();
    return false;
}

void ProcessTree::endNow() {
    if (m_job) ::TerminateJobObject(m_job, ProcessTree::kEndedExitCode);
}

PipedChild::PipedChild(ProcessTree& tree, const std::string& commandLine, const std::vector<std::string>* environment) {
    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof inheritable;
    inheritable.bInheritHandle = TRUE;
    HANDLE outputRead = nullptr, outputWrite = nullptr, inputRead = nullptr, inputWrite = nullptr;
    if (!::CreatePipe(&outputRead, &outputWrite, &inheritable, 0)) return;
    if (!::CreatePipe(&inputRead, &inputWrite, &inheritable, 0)) {
        ::CloseHandle(outputRead);
        ::CloseHandle(outputWrite);
        return;
    }
    // The child gets only its ends.
    ::SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outputWrite;
    startup.hStdError = outputWrite;
    std::wstring line = widened(commandLine);  // CreateProcessW may write into it
    std::wstring block = environment ? environmentBlock(*environment) : std::wstring();
    PROCESS_INFORMATION created{};
    const BOOL ok = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                     CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | ProcessTree::kCreationFlags,
                                     environment ? block.data() : nullptr, nullptr, &startup, &created);
    // Closed here so that reads end once the tree has closed the last copy.
    ::CloseHandle(outputWrite);
    ::CloseHandle(inputRead);
    if (!ok) {
        ::CloseHandle(outputRead);
        ::CloseHandle(inputWrite);
        return;
    }
    const bool adopted = tree.adopt(created.hProcess, created.hThread);
    ::CloseHandle(created.hThread);
    if (!adopted) {
        ::CloseHandle(created.hProcess);
        ::CloseHandle(outputRead);
        ::CloseHandle(inputWrite);
        return;
    }
    m_process = created.hProcess;
    m_output = outputRead;
    m_input = inputWrite;
}

PipedChild::~PipedChild() {
    for (void* handle : {m_process, m_output, m_input})
        if (handle) ::CloseHandle(handle);
}

std::size_t PipedChild::read(char* buffer, std::size_t size) {
    if (!m_output || size == 0) return 0;
    const DWORD want = size > 0x10000U ? 0x10000U : static_cast<DWORD>(size);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(m_output, buffer, want, &got, nullptr)) return 0;  // ERROR_BROKEN_PIPE: the end
        if (got > 0) return got;  // a write of nothing reads as nothing: wait on
    }
}

std::string PipedChild::readAll() {
    std::string all;
    char chunk[4096];
    while (const std::size_t got = read(chunk, sizeof chunk)) all.append(chunk, got);
    return all;
}

uint32_t PipedChild::wait() {
    if (!m_process) return ProcessTree::kEndedExitCode;
    ::WaitForSingleObject(m_process, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(m_process, &code);
    return code;
}

}  // namespace kodra
