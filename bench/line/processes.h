// The programs a line-rate benchmark runs beside itself: the simulated module on its pseudo-terminal
// in line-rate mode, tracing to a file, and the command-line tool, with the stand-in for a UART's
// transmit queue preloaded.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace axiora::bench {

struct Child {
    pid_t pid = -1;
    int output = -1;  // its standard output, when taken
};

// Starts `argv` with `environment` added to this process's (NAME=VALUE; "NAME=" removes NAME);
// standard output into a pipe when `takeOutput`, standard error into `errorPath` when given.
Child startChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 bool takeOutput, const std::string& errorPath = {});
// Waits for it to end: its exit status (-1 if it did not exit), and its resources when asked.
int waitChild(Child& child, rusage* usage = nullptr);

// axiora-sim --sample-data --line-rate --turnaround MS --trace, its trace in a file of its own.
class LineSimulator {
  public:
    explicit LineSimulator(int turnaroundMs);
    ~LineSimulator();
    LineSimulator(const LineSimulator&) = delete;
    LineSimulator& operator=(const LineSimulator&) = delete;

    bool running() const { return !device_.empty(); }
    const std::string& device() const { return device_; }
    // Ends the simulator and gives its trace.
    std::string finish();

  private:
    Child child_;
    std::string device_;
    std::string tracePath_;
};

// Where the programs beside this one are, and the stand-in's library.
std::string simulatorProgram();
std::string cliProgram();
std::string uartShim();
// Makes sure this process runs with the stand-in preloaded (starting itself again if it does not);
// false if it cannot.
bool preloadUartShim(int argc, char** argv);

// CPU time of all threads of a running process so far, in ms (nanosecond counts of the scheduler).
double processCpuMs(pid_t pid);

// A folder of its own for a run's files (profile, documents), removed with it.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace axiora::bench
