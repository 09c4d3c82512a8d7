// The command-line tool's fixed cost per run: from the moment it is started to its first request on
// the line, and from the last reply byte it is given to its exit. The helper starts axiora-sim on its
// pseudo-terminal, pacing the line at its baud rate as a real line does (--line-rate: the tool's wait
// for a reply then ends with the reply's last byte, as it would on a UART), and puts a
// pseudo-terminal of its own between the tool and the simulator, passing every byte on as it comes
// and noting when the first request byte arrives and when the last reply byte is handed to the tool.
// The tool is started with posix_spawn and its end is seen through a process descriptor in the same
// poll, so that no sleep of the helper's blurs the figures.
//   cli_fixed_cost SIM CLI RUNS [--awake] [--profile] -- ARGS...
//   cli_fixed_cost --flush-cost FOLDER RUNS    the disk's flushes of one save there, the median
// ARGS are the tool's, after "--device RELAY"; "--awake" holds the processors out of their deep idle
// states meanwhile (bench/line/processors_awake.h); "--profile" gives no --device but a profile of
// its own (XDG_CONFIG_HOME) whose COM ports all name the relay, as the program writes it, so that the
// tool opens a COM port of the profile. Prints one line per run, then the medians.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "line/processors_awake.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

void makeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(fd, TCSANOW, &settings);
    }
}

// axiora-sim on its pseudo-terminal; its first line names the device.
struct Simulator {
    pid_t pid = -1;
    std::string device;

    bool start(const std::string& program) {
        int out[2];
        if (pipe(out) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{program, "--line-rate"};
        const int spawned =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, pointersTo(args).data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            return false;
        }
        char c = 0;
        pollfd wait{out[0], POLLIN, 0};
        while (poll(&wait, 1, 5000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') {
            device += c;
        }
        close(out[0]);  // it writes nothing more to standard output
        return !device.empty();
    }
    ~Simulator() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

struct RunFigures {
    double toFirstRequestMs = 0;
    double lastByteToExitMs = 0;
    int status = -1;
};

// A profile folder of the run's own whose COM ports all name `device`; removed with it.
struct RelayProfile {
    std::string folder;
    std::string file;

    bool write(const std::string& device) {
        char pattern[] = "/tmp/axiora-cost-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return false;
        }
        folder = pattern;
        const std::string organisation = folder + "/Local AppWizard-Generated Applications";
        if (mkdir(organisation.c_str(), 0700) != 0) {
            return false;
        }
        file = organisation + "/Motara.conf";
        std::string text = "[COMM]\n";
        for (int port = 1; port <= 4; ++port) {
            text += "COM" + std::to_string(port) + "=" + device + "\n";
        }
        text += "PORTNO=0\n";  // COM1
        FILE* out = std::fopen(file.c_str(), "w");
        const bool written = out != nullptr && std::fputs(text.c_str(), out) >= 0;
        return out != nullptr && std::fclose(out) == 0 && written;
    }
    ~RelayProfile() {
        if (!file.empty()) {
            unlink(file.c_str());
            rmdir((folder + "/Local AppWizard-Generated Applications").c_str());
        }
        if (!folder.empty()) {
            rmdir(folder.c_str());
        }
    }
};

// This process's environment, with XDG_CONFIG_HOME naming `configHome` where one is given.
std::vector<std::string> environmentWith(const std::string& configHome) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (configHome.empty() || std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0) {
            variables.emplace_back(*variable);
        }
    }
    if (!configHome.empty()) {
        variables.push_back("XDG_CONFIG_HOME=" + configHome);
    }
    return variables;
}

// One run of the tool through the relay: named with --device, or the COM port of the profile in
// `configHome`.
std::optional<RunFigures> runOnce(const std::string& cli, const std::vector<std::string>& toolArgs,
                                  const std::string& relayDevice, const std::string& configHome, int relay,
                                  int simulator) {
    std::vector<std::string> args{cli};
    if (configHome.empty()) {
        args.insert(args.end(), {"--device", relayDevice});
    }
    args.insert(args.end(), toolArgs.begin(), toolArgs.end());
    std::vector<std::string> environment = environmentWith(configHome);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = -1;
    const Clock::time_point started = Clock::now();
    const int spawned = posix_spawn(&pid, cli.c_str(), &actions, nullptr, pointersTo(args).data(),
                                    pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }

    std::optional<Clock::time_point> firstRequest;
    Clock::time_point lastReply = started;
    Clock::time_point ended = started;
    std::array<std::uint8_t, 4096> buffer{};
    const Clock::time_point limit = started + std::chrono::seconds(20);
    for (;;) {
        std::array<pollfd, 3> watched{{{relay, POLLIN, 0}, {simulator, POLLIN, 0}, {process, POLLIN, 0}}};
        if (poll(watched.data(), watched.size(), 100) < 0 || Clock::now() > limit) {
            break;
        }
        // An end seen in the same wait as more bytes comes first: the bytes came after it.
        if (watched[2].revents & POLLIN) {
            ended = Clock::now();
            break;
        }
        if (watched[0].revents & POLLIN) {
            const ssize_t n = read(relay, buffer.data(), buffer.size());
            if (n > 0) {
                if (!firstRequest) {
                    firstRequest = Clock::now();
                }
                [[maybe_unused]] const ssize_t w =
                    write(simulator, buffer.data(), static_cast<std::size_t>(n));
            }
        }
        if (watched[1].revents & POLLIN) {
            const ssize_t n = read(simulator, buffer.data(), buffer.size());
            if (n > 0) {
                [[maybe_unused]] const ssize_t w = write(relay, buffer.data(), static_cast<std::size_t>(n));
                lastReply = Clock::now();
            }
        }
    }
    int status = 0;
    if (ended == started) {
        kill(pid, SIGKILL);
    }
    waitpid(pid, &status, 0);
    close(process);
    if (ended == started || !firstRequest) {
        return std::nullopt;
    }
    return RunFigures{msBetween(started, *firstRequest), msBetween(lastReply, ended),
                      WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What the disk's part of a save takes here, apart from any program, done as the tool saves a read
// over its last one: the old document held open and locked, a new file of a document's size written
// and flushed, renamed over the old one, the folder flushed, and the old one let go (its blocks freed
// then). One every 300 ms, `runs` times in `folder` (back to back the disk answers faster than it does
// for a save now and then); the median in ms.
double flushCostMs(const std::string& folder, int runs) {
    const std::string bytes(7584, 'd');
    const std::string temporary = folder + "/.flush-probe.tmp";
    const std::string target = folder + "/flush-probe.pls";
    const auto writeFile = [&bytes](const std::string& path) {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = file >= 0 &&
                             write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                             fsync(file) == 0;
        if (file >= 0) {
            close(file);
        }
        return written;
    };
    if (!writeFile(target)) {
        return -1;
    }
    std::vector<double> costs;
    for (int run = 0; run < runs; ++run) {
        usleep(300 * 1000);
        const Clock::time_point started = Clock::now();
        const int old = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        const bool locked = old >= 0 && flock(old, LOCK_EX) == 0;
        const bool replaced =
            locked && writeFile(temporary) && rename(temporary.c_str(), target.c_str()) == 0;
        const int directory = replaced ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        const bool flushed = directory >= 0 && fsync(directory) == 0;
        if (directory >= 0) {
            close(directory);
        }
        if (old >= 0) {
            close(old);
        }
        if (!flushed) {
            return -1;
        }
        costs.push_back(msBetween(started, Clock::now()));
    }
    unlink(target.c_str());
    return median(costs);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--flush-cost") {
        // cli_fixed_cost --flush-cost FOLDER RUNS
        const double ms = flushCostMs(args[1], std::max(1, std::atoi(args[2].c_str())));
        if (ms < 0) {
            std::fprintf(stderr, "cli_fixed_cost: %s can not be written and flushed\n", args[1].c_str());
            return 1;
        }
        std::printf("%.3f\n", ms);
        return 0;
    }
    const auto separator = std::find(args.begin(), args.end(), "--");
    if (separator == args.end() || separator - args.begin() < 3) {
        std::fprintf(stderr, "usage: cli_fixed_cost SIM CLI RUNS [--awake] [--profile] -- ARGS...\n");
        return 2;
    }
    const std::string simProgram = args[0];
    const std::string cli = args[1];
    const int runs = std::max(1, std::atoi(args[2].c_str()));
    const bool awake = std::find(args.begin() + 3, separator, "--awake") != separator;
    const bool viaProfile = std::find(args.begin() + 3, separator, "--profile") != separator;
    const std::vector<std::string> toolArgs(separator + 1, args.end());

    std::unique_ptr<axiora::bench::ProcessorsAwake> held;
    if (awake) {
        held = std::make_unique<axiora::bench::ProcessorsAwake>();
        if (!held->held()) {
            std::fprintf(stderr, "cli_fixed_cost: the processors can not be held awake here\n");
        }
    }

    Simulator sim;
    if (!sim.start(simProgram)) {
        std::fprintf(stderr, "cli_fixed_cost: %s did not name its terminal\n", simProgram.c_str());
        return 1;
    }
    const int simulator = open(sim.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const int relay = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (simulator < 0 || relay < 0 || grantpt(relay) != 0 || unlockpt(relay) != 0) {
        std::fprintf(stderr, "cli_fixed_cost: no pseudo-terminal for the relay\n");
        return 1;
    }
    makeRaw(simulator);
    const std::string relayDevice = ptsname(relay);
    // Held open, so that the relay's side never sees the line hang up between two runs.
    const int relayKeeper = open(relayDevice.c_str(), O_RDWR | O_NOCTTY);
    makeRaw(relayKeeper);

    RelayProfile profile;
    if (viaProfile && !profile.write(relayDevice)) {
        std::fprintf(stderr, "cli_fixed_cost: no profile for the relay\n");
        return 1;
    }

    std::vector<double> toFirst;
    std::vector<double> toExit;
    for (int run = 1; run <= runs; ++run) {
        const std::optional<RunFigures> figures =
            runOnce(cli, toolArgs, relayDevice, profile.folder, relay, simulator);
        if (!figures) {
            std::fprintf(stderr, "cli_fixed_cost: run %d did not reach the line or did not end\n", run);
            return 1;
        }
        if (figures->status != 0) {
            std::fprintf(stderr, "cli_fixed_cost: run %d ended with status %d\n", run, figures->status);
            return 1;
        }
        toFirst.push_back(figures->toFirstRequestMs);
        toExit.push_back(figures->lastByteToExitMs);
        std::printf(
            "run %d: start to first request %.3f ms, last reply byte to exit %.3f ms, fixed cost %.3f ms\n",
            run, figures->toFirstRequestMs, figures->lastByteToExitMs,
            figures->toFirstRequestMs + figures->lastByteToExitMs);
    }
    std::vector<double> total;
    for (std::size_t i = 0; i < toFirst.size(); ++i) {
        total.push_back(toFirst[i] + toExit[i]);
    }
    std::printf(
        "median over %d runs: start to first request %.3f ms, last reply byte to exit %.3f ms, fixed cost "
        "%.3f ms\n",
        runs, median(toFirst), median(toExit), median(total));
    close(relayKeeper);
    close(relay);
    close(simulator);
    return 0;
}
