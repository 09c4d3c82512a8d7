#include "platform/program_handover.h"

#include <cerrno>
#include <string>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace axiora::platform {
namespace fs = std::filesystem;

#if defined(_WIN32)

namespace {

// The arguments of this run after the program's name, as the system keeps them: the command line
// without its first word (quoted or not), so that nothing is converted on the way.
std::wstring argumentsAfterName() {
    const wchar_t* line = ::GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line != L'\0' && *line != L'"') {
            ++line;
        }
        if (*line == L'"') {
            ++line;
        }
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    return line;
}

std::error_code lastError() {
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

// Codes of the form 0xC0000000 and up are the system's exceptions (an access violation, a stack
// overflow): the program crashed rather than ending with a status of its own.
constexpr DWORD kFirstExceptionCode = 0xC0000000;

}  // namespace

HandOverOutcome handOver(const fs::path& program, char**) {
    HandOverOutcome outcome;
    // Every process of the job ends when the last handle to it closes: when this process ends.
    HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job == nullptr ||
        !::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        outcome.error = lastError();
        if (job != nullptr) {
            ::CloseHandle(job);
        }
        return outcome;
    }
    std::wstring commandLine = L"\"" + program.wstring() + L"\"" + argumentsAfterName();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                          nullptr, nullptr, &startup, &process)) {
        outcome.error = lastError();
        ::CloseHandle(job);
        return outcome;
    }
    // In the job before it runs a single instruction, so that it can start nothing outside it.
    if (!::AssignProcessToJobObject(job, process.hProcess)) {
        outcome.error = lastError();
        ::TerminateProcess(process.hProcess, 1);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(job);
        return outcome;
    }
    ::ResumeThread(process.hThread);
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(job);
    outcome.kind =
        code >= kFirstExceptionCode ? HandOverOutcome::Kind::Crashed : HandOverOutcome::Kind::Exited;
    outcome.status = static_cast<int>(code);
    return outcome;
}

fs::path ownProgramFolder(const char*) {
    std::wstring name(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

#else

HandOverOutcome handOver(const fs::path& program, char** argv) {
    std::vector<char*> arguments;
    std::string name = program.string();
    arguments.push_back(name.data());
    for (char** argument = argv + 1; *argument != nullptr; ++argument) {
        arguments.push_back(*argument);
    }
    arguments.push_back(nullptr);
    ::execv(name.c_str(), arguments.data());
    HandOverOutcome outcome;
    outcome.error = {errno, std::generic_category()};
    return outcome;
}

fs::path ownProgramFolder(const char* argv0) {
    std::error_code error;
    const fs::path own = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        return own.parent_path();
    }
    // Without /proc: the name it was started by, where that names a file rather than a search.
    if (argv0 == nullptr || std::string(argv0).find('/') == std::string::npos) {
        return {};
    }
    const fs::path started = fs::canonical(argv0, error);
    return error ? fs::path() : started.parent_path();
}

#endif

}  // namespace axiora::platform
