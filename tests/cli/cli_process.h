// Running axiora-cli and axiora-sim as processes, as a script would: the tool with its arguments,
// its standard output and error collected and its exit status taken; the simulator on its
// pseudo-terminal, whose device path is its first line, with console commands written to its
// standard input. Every wait is bounded.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/axis_data_set.h"
#include "data/document_file.h"

#ifndef AXIORA_CLI_PROGRAM
#define AXIORA_CLI_PROGRAM ""
#endif
#ifndef AXIORA_SIM_PROGRAM
#define AXIORA_SIM_PROGRAM ""
#endif

namespace axiora::test {

inline constexpr int kProcessLimitMs = 20000;

struct RunResult {
    int exitCode = -1;  // -1: ended by a signal or still running at the limit (then killed)
    std::string out;
    std::string err;
};

namespace process_detail {

inline std::vector<char*> argvOf(const std::string& program, std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// The environment of the child: ours, with `extra` ("NAME=value") set over it.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : extra) {
            replaced = replaced || entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1);
        }
        if (!replaced) {
            entries.push_back(entry);
        }
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

inline std::chrono::steady_clock::time_point deadlineIn(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

inline int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace process_detail

// Starts `program`; `stdinFd`, `stdoutFd`, `stderrFd` become its standard streams.
inline pid_t spawnProgram(const std::string& program, std::vector<std::string> args, int stdinFd,
                          int stdoutFd, int stderrFd, const std::vector<std::string>& extraEnvironment = {}) {
    std::vector<std::string> environment = process_detail::environmentWith(extraEnvironment);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<char*> argv = process_detail::argvOf(program, args);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(stdinFd, 0);
        dup2(stdoutFd, 1);
        dup2(stderrFd, 2);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Runs the program to its end (or kills it at the limit) and collects what it wrote.
// Its standard input is `stdinFd` (which it closes), or the null device.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnvironment = {},
                            int limitMs = kProcessLimitMs, int stdinFd = -1) {
    RunResult result;
    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return result;
    }
    const int devNull = stdinFd >= 0 ? stdinFd : open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = spawnProgram(program, args, devNull, out[1], err[1], extraEnvironment);
    close(devNull);
    close(out[1]);
    close(err[1]);
    const auto deadline = process_detail::deadlineIn(limitMs);
    std::vector<pollfd> fds{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    while (open > 0) {
        const int ready = poll(fds.data(), fds.size(), process_detail::remainingMs(deadline));
        if (ready <= 0) {
            ADD_FAILURE() << program << " did not end within " << limitMs << " ms";
            kill(pid, SIGKILL);
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) {
            close(fd.fd);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The program with a terminal as its standard error (a pseudo-terminal whose other end is read
// here) and standard output discarded: what a person at a terminal would see on standard error.
// `onError`, if given, sees the program and all it wrote so far after each piece of it.
inline RunResult runWithTerminal(const std::string& program, const std::vector<std::string>& args,
                                 int limitMs = kProcessLimitMs,
                                 const std::function<void(pid_t, const std::string&)>& onError = {}) {
    RunResult result;
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return result;
    }
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = spawnProgram(program, args, devNull, devNull, terminal);
    close(terminal);
    close(devNull);
    const auto deadline = process_detail::deadlineIn(limitMs);
    while (true) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, process_detail::remainingMs(deadline)) <= 0) {
            ADD_FAILURE() << program << " did not end within " << limitMs << " ms";
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) {
            break;  // the program closed its end: EIO on Linux
        }
        result.err.append(buffer, static_cast<std::size_t>(n));
        if (onError) {
            onError(pid, result.err);
        }
    }
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The program with its standard output going to `outputPath` (a file, or a device such as
// /dev/full) and its standard error collected.
inline RunResult runWithOutputTo(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& outputPath, int limitMs = kProcessLimitMs) {
    RunResult result;
    int err[2];
    const int output = open(outputPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (output < 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot open " << outputPath;
        return result;
    }
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = spawnProgram(program, args, devNull, output, err[1]);
    close(devNull);
    close(output);
    close(err[1]);
    const auto deadline = process_detail::deadlineIn(limitMs);
    while (true) {
        pollfd fd{err[0], POLLIN, 0};
        if (poll(&fd, 1, process_detail::remainingMs(deadline)) <= 0) {
            ADD_FAILURE() << program << " did not end within " << limitMs << " ms";
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        result.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// axiora-cli with its arguments.
inline RunResult cli(const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnvironment = {}) {
    return runProgram(AXIORA_CLI_PROGRAM, args, extraEnvironment);
}

// axiora-cli with its arguments, `input` coming through a pipe on its standard input (at most what
// a pipe holds, 64 KiB, so that it is all written before the program starts).
inline RunResult cliWithInput(const std::vector<std::string>& args, const std::string& input) {
    int in[2];
    if (pipe2(in, O_CLOEXEC) != 0 || input.size() > 65536 ||
        write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        ADD_FAILURE() << "no pipe for the input";
        return {};
    }
    close(in[1]);
    return runProgram(AXIORA_CLI_PROGRAM, args, {}, kProcessLimitMs, in[0]);
}

// axiora-sim on its pseudo-terminal for the life of the object.
class SimProgram {
  public:
    SimProgram() = default;
    ~SimProgram() { stop(); }
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

    // Starts the simulator with its options; true once it has named its terminal.
    bool start(const std::vector<std::string>& options) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
            return false;
        }
        const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        pid_ = spawnProgram(AXIORA_SIM_PROGRAM, options, in[0], out[1], devNull);
        close(devNull);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
        return readLine(device_) && device_.starts_with("/dev/");
    }

    const std::string& device() const { return device_; }

    // A console command ("fault read*1:garbage", "run"); returns the simulator's answer line.
    std::string console(const std::string& command) {
        const std::string line = command + "\n";
        if (write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return {};
        }
        std::string answer;
        readLine(answer);
        return answer;
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        for (int* fd : {&input_, &output_}) {
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
        }
    }

  private:
    bool readLine(std::string& line) {
        line.clear();
        const auto deadline = process_detail::deadlineIn(5000);
        while (true) {
            const std::size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return true;
            }
            pollfd fd{output_, POLLIN, 0};
            if (poll(&fd, 1, process_detail::remainingMs(deadline)) <= 0) {
                return false;
            }
            char buffer[512];
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string device_;
    std::string pending_;
};

// A folder of its own for the files of one test, removed with it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "axiora-cli-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // The names of the files in the folder.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            found.push_back(entry.path().filename().string());
        }
        return found;
    }

  private:
    std::filesystem::path path_;
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// A data set in which every byte that travels has a value of its own (the reserved step bytes,
// which never travel, stay 0), saved as a document.
inline AxisDataSet distinctDataSet(std::uint32_t seed) {
    AxisDataSet data = makeDefaultDataSet();
    std::uint32_t value = seed;
    const auto next = [&value] {
        value = value * 1103515245U + 12345U;
        return value >> 8;
    };
    for (const Axis axis : {Axis::X, Axis::Y}) {
        auto bytes = std::as_writable_bytes(std::span(&data.params(axis), 1));
        for (std::byte& b : bytes) {
            b = static_cast<std::byte>(next());
        }
        for (PositionStep& step : data.steps(axis)) {
            step.flags = static_cast<std::uint8_t>(next());
            step.mode = static_cast<std::uint8_t>(next());
            step.address = next() & 0x01FFFFFFU;
            step.mCode = static_cast<std::uint8_t>(next());
            step.speedNumber = static_cast<std::uint8_t>(next());
            step.dwell = static_cast<std::uint16_t>(next());
        }
    }
    for (std::uint16_t& speed : data.speeds) {
        speed = static_cast<std::uint16_t>(next());
    }
    return data;
}

inline bool programsBuilt() {
    return std::string(AXIORA_CLI_PROGRAM).size() > 0 && std::string(AXIORA_SIM_PROGRAM).size() > 0;
}

}  // namespace axiora::test
