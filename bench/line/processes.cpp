/*
 * Starts, watches and ends the helper processes of a line-rate run. startChild and waitChild are
 * the base: the first hands over a process id and perhaps a pipe, the second reaps the process and
 * closes the pipe. LineSimulator builds on both, learning its device from the child's first output
 * line and giving back the trace once the child has ended. preloadUartShim puts the library into
 * this process's environment, which children inherit, so a child that must run without it needs
 * "LD_PRELOAD=" among its changes.
 */
#include "processes.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace axiora::bench {
namespace {

namespace fs = std::filesystem;

// This process's environment with `changes` applied.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    // Keyed by name, so a change replaces the inherited entry instead of adding a second one.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        // Only the first '=' separates: "A=b=c" is the name A with the value "b=c".
        const std::size_t equals = text.find('=');
        variables[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    for (const std::string& change : changes) {
        const std::size_t equals = change.find('=');
        const std::string name = change.substr(0, equals);
        const std::string value = change.substr(equals + 1);
        // An empty value means removal, so "LD_PRELOAD=" drops the variable; a change cannot set a
        // variable to an empty text.
        if (value.empty()) {
            variables.erase(name);
        } else {
            variables[name] = value;
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) {
        result.push_back(name + "=" + value);
    }
    return result;
}

// The pointers lead into the strings' own buffers, so `texts` must stay alive and unchanged while
// they are used. The closing null is the end mark that exec-style calls look for.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// One line of the child's standard output, waiting at most `timeoutMs` for it.
bool readLine(int fd, std::string& line, int timeoutMs) {
    line.clear();
    for (;;) {
        pollfd input{fd, POLLIN, 0};
        if (::poll(&input, 1, timeoutMs) <= 0) {
            return false;
        }
        char c = 0;
        // Reading single bytes leaves whatever follows the newline in the pipe for a later reader.
        // End of file returns 0 and counts as failure.
        if (::read(fd, &c, 1) != 1) {
            return false;
        }
        if (c == '\n') {
            return true;
        }
        line += c;
    }
}

}  // namespace

// On failure the Child keeps pid and output at -1, which waitChild accepts and answers with -1. On
// success the caller owns both and has to pass them to waitChild.
Child startChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 bool takeOutput, const std::string& errorPath) {
    Child child;
    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps the original pipe ends out of the child; the copy that dup2 puts on its
    // standard output does not carry the flag.
    if (takeOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (takeOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    }
    if (!errorPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // Copies, because posix_spawn takes pointers to non-const characters.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = environmentWith(environment);
    std::vector<char*> argumentPointers = pointersTo(arguments);
    std::vector<char*> variablePointers = pointersTo(variables);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, argumentPointers[0], &actions, nullptr, argumentPointers.data(),
                                     variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write end, or a read would never see end of file after the
    // child ends.
    if (takeOutput) {
        ::close(pipeEnds[1]);
    }
    if (failed != 0) {
        if (takeOutput) {
            ::close(pipeEnds[0]);
        }
        return child;
    }
    child.pid = pid;
    child.output = takeOutput ? pipeEnds[0] : -1;
    return child;
}

// Resets the Child, so a second call returns -1 without waiting. It does not read the pipe: a
// child with more output than the pipe holds must be read from first, or it never ends.
int waitChild(Child& child, rusage* usage) {
    if (child.pid <= 0) {
        return -1;
    }
    int status = 0;
    rusage ignored{};
    // wait4 reports the resources of this one child, where getrusage would add up all children
    // waited for.
    const pid_t ended = ::wait4(child.pid, &status, 0, usage != nullptr ? usage : &ignored);
    child.pid = -1;
    if (child.output >= 0) {
        ::close(child.output);
        child.output = -1;
    }
    // An exit with status 3 gives 3; a child ended by a signal gives -1.
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

LineSimulator::LineSimulator(int turnaroundMs) {
    // The trace goes to memory where it can: a write of it that waits for a disk would hold up the
    // simulator's reply bytes.
    std::string folder =
        fs::is_directory("/dev/shm") ? "/dev/shm/axiora-line-XXXXXX" : "/tmp/axiora-line-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so `folder` is the real path from here
    // on.
    if (::mkdtemp(folder.data()) == nullptr) {
        return;
    }
    tracePath_ = folder + "/trace";
    // The simulator is no program under test: it runs without the stand-in.
    child_ = startChild({simulatorProgram(), "--sample-data", "--line-rate", "--turnaround",
                         std::to_string(turnaroundMs), "--trace"},
                        {"LD_PRELOAD="}, true, tracePath_);
    std::string line;
    // The device stays empty, and running() false, unless a line beginning with "/dev/" arrives. A
    // child that did start is still ended by finish().
    if (child_.pid > 0 && readLine(child_.output, line, 5000) && line.starts_with("/dev/")) {
        device_ = line;
    }
}

LineSimulator::~LineSimulator() {
    finish();
}

std::string LineSimulator::finish() {
    // The simulator is ended and waited for before the trace is read, so nothing is added to it
    // afterwards.
    if (child_.pid > 0) {
        ::kill(child_.pid, SIGTERM);
        waitChild(child_);
    }
    device_.clear();
    // Makes a second call harmless: the destructor after an explicit finish() gets an empty text.
    if (tracePath_.empty()) {
        return {};
    }
    std::ifstream file(tracePath_);
    std::stringstream text;
    text << file.rdbuf();
    std::error_code ignored;
    fs::remove_all(fs::path(tracePath_).parent_path(), ignored);
    tracePath_.clear();
    return text.str();
}

std::string simulatorProgram() {
    return AXIORA_SIM_PROGRAM;
}

std::string cliProgram() {
    return AXIORA_CLI_PROGRAM;
}

std::string uartShim() {
    return AXIORA_UART_SHIM;
}

bool preloadUartShim(int /*argc*/, char** argv) {
    if (::dlsym(RTLD_DEFAULT, "axiora_uart_shim_loaded") != nullptr) {
        return true;
    }
    // Set just before the restart, this variable stops a process in which the library still did
    // not load from restarting itself for ever.
    if (std::getenv("AXIORA_UART_SHIM_TRIED") != nullptr) {
        return false;
    }
    ::setenv("AXIORA_UART_SHIM_TRIED", "1", 1);
    ::setenv("LD_PRELOAD", uartShim().c_str(), 1);
    ::execv("/proc/self/exe", argv);
    // Reached only if execv failed, since on success it does not return.
    return false;
}

double processCpuMs(pid_t pid) {
    double totalNs = 0;
    std::error_code error;
    // Adds up the first schedstat figure of each listed thread: 3000000 ns and 500000 ns give 3.5
    // ms. With the error code, a process that is gone gives 0 instead of an exception.
    for (const fs::directory_entry& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double runNs = 0;
        if (schedstat >> runNs) {
            totalNs += runNs;
        }
    }
    return totalNs / 1e6;
}

ScratchFolder::ScratchFolder() {
    // A writable array, as mkdtemp changes it in place. If that fails, path() stays empty.
    char folder[] = "/tmp/axiora-bench-XXXXXX";
    if (::mkdtemp(folder) != nullptr) {
        path_ = folder;
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

}  // namespace axiora::bench
