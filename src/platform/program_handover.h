// Handing a run of the tool over to another program of it (the printing one), with the arguments
// exactly as this run got them: bytes, not text, so that a file name that is not valid text stays
// the same name. On POSIX systems the other program takes the place of this process (exec): it has
// this process's number, signals and parent, so killing the run kills the printing too. Elsewhere it
// runs as a child that the system ends with this process (a Windows job object), and this process
// waits for it and tells how it ended.
#pragma once

#include <filesystem>
#include <system_error>

namespace axiora::platform {

struct HandOverOutcome {
    enum class Kind { NotStarted, Exited, Crashed };
    Kind kind = Kind::NotStarted;
    int status = 0;         // Exited: its exit status; Crashed: the system's code for the crash
    std::error_code error;  // NotStarted: why
};

// Runs `program` with the arguments of this run after its name (`argv[1]` on): on POSIX this returns
// only when `program` could not be started.
HandOverOutcome handOver(const std::filesystem::path& program, char** argv);

// The folder of this program's own executable file (links resolved), or empty when unknown.
std::filesystem::path ownProgramFolder(const char* argv0);

}  // namespace axiora::platform
